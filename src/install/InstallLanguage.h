// The installer's own texts: the language file resource prefix + "install_"
// + code + ".lng" (code page 1250, one ID "=" text a line, "|" for a line
// break), and the text expansion applied to the values of install.ini.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace vidoka::install {

// "install_" + code + ".lng".
QString InstallLanguageFileName(const QString& code);

class InstallLanguage {
 public:
  // The table of a language file's lines (the first line of a key counts),
  // loaded for `code` ("" when texts are loaded without a language).
  void SetLines(const QStringList& lines, const QString& code);
  void Clear();
  QString Code() const { return code_; }

  bool Contains(const QString& id) const;
  // The text of an ID, or `defaultText` when it is missing or empty; in
  // either case every "|" becomes a CR.
  QString Text(const QString& id, const QString& defaultText) const;

  // The text expansion of an install.ini value: every "[LNG]" (letter case
  // ignored) becomes the language code; then a value beginning with "#" is
  // replaced by the text whose ID follows (at most 255 characters), unless
  // that ID is missing, when the value stays as it is, "#" included.
  QString Expand(const QString& value) const;

 private:
  QHash<QString, QString> texts_;  // case-folded ID -> text
  QString code_;
};

}  // namespace vidoka::install
