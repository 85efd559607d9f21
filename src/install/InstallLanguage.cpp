/*
 * Holds a language's texts in a table keyed by case-folded ID. SetLines builds the table and the
 * language code, Text and Contains look entries up, and Expand uses both the code and the table to
 * rewrite install.ini values.
 */
#include "install/InstallLanguage.h"

namespace vidoka::install {

QString InstallLanguageFileName(const QString& code) {
  return QStringLiteral("install_") + code + QStringLiteral(".lng");
}

void InstallLanguage::SetLines(const QStringList& lines, const QString& code) {
  texts_.clear();
  code_ = code;
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString key = line.left(eq).toCaseFolded();
    // Only the first line of a duplicate ID is kept.
    if (!texts_.contains(key)) texts_.insert(key, line.mid(eq + 1));
  }
}

void InstallLanguage::Clear() {
  texts_.clear();
  code_.clear();
}

bool InstallLanguage::Contains(const QString& id) const { return texts_.contains(id.toCaseFolded()); }

QString InstallLanguage::Text(const QString& id, const QString& defaultText) const {
  QString text = texts_.value(id.toCaseFolded());
  // An ID present with an empty text falls back to defaultText just like a missing one.
  if (text.isEmpty()) text = defaultText;
  text.replace(u'|', u'\r');
  return text;
}

QString InstallLanguage::Expand(const QString& value) const {
  QString text = value;
  text.replace(QStringLiteral("[LNG]"), code_, Qt::CaseInsensitive);
  if (text.startsWith(u'#')) {
    const QString id = text.mid(1, 255);
    // When the ID is unknown, the value is returned with its leading '#'.
    if (Contains(id)) return Text(id, QString());
  }
  return text;
}

}  // namespace vidoka::install
