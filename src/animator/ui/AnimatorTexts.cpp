/*
 * Keeps one process-wide table of the Animator's texts. It is filled from the language file in the
 * System folder, or falls back to the built-in texts. LoadAnimatorLanguageOfVidokaLogo reads the
 * configuration for the folder and the code, then calls LoadAnimatorLanguage. Text::Tr and
 * OkCancelButtons read the table at call time, so widgets built before a load keep their earlier
 * texts.
 */
#include "animator/ui/AnimatorTexts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>

#include "appkit/Config.h"
#include "appkit/Language.h"

namespace vidoka::animator::ui {

QString AnimatorLanguageFileName(const QString& code) {
  return QStringLiteral("animator_") + code + QStringLiteral(".lng");
}

appkit::LanguageTable& AnimatorLanguage() {
  // A function-local static: created on first use and shared by every caller.
  static appkit::LanguageTable table;
  return table;
}

bool LoadAnimatorLanguage(const QString& systemFolder, const QString& code) {
  appkit::LanguageTable& table = AnimatorLanguage();
  // A code that could name a file elsewhere is not looked up.
  if (code.isEmpty() || code.contains(u'/') || code.contains(u'\\') || code.contains(u':')) {
    table.UseBuiltIn();
    return false;
  }
  const QDir folder(systemFolder);
  QString path = folder.filePath(AnimatorLanguageFileName(code));
  // The exact name is tried first; the folder is scanned only when that fails. Example: code "en"
  // also finds "Animator_EN.lng".
  if (!QFileInfo(path).isFile()) {
    // As on the original file system, the letter case of the name does not matter.
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    path.clear();
    for (const QString& name : names) {
      if (name.compare(AnimatorLanguageFileName(code), Qt::CaseInsensitive) == 0) {
        path = folder.filePath(name);
        break;
      }
    }
  }
  // No matching file (empty path) and an unreadable file both fall back to the built-in texts.
  const std::optional<QStringList> lines =
      path.isEmpty() ? std::nullopt : appkit::ReadLanguageLines(path);
  if (!lines) {
    table.UseBuiltIn();
    return false;
  }
  table.SetLines(*lines, code);
  return true;
}

bool LoadAnimatorLanguageOfVidokaLogo(const QString& programFolder) {
  const appkit::Config config = appkit::ReadConfig(programFolder);
  return LoadAnimatorLanguage(config.SystemFolder, config.LanguageCode);
}

QString Text::Tr(const char* key, const char* hungarian) {
  // The key is ASCII and is read as Latin-1; the default is read as UTF-8 so its accented letters
  // survive.
  return AnimatorLanguage().Text(QString::fromLatin1(key), QString::fromUtf8(hungarian));
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  box->button(QDialogButtonBox::Ok)->setText(Text::Ok());
  // The object names stay fixed whatever the language, so lookups by name work in every language.
  box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
  box->button(QDialogButtonBox::Cancel)->setText(Text::Cancel());
  box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  // OK accepts and Cancel rejects, so exec() returns Accepted or Rejected.
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

}  // namespace vidoka::animator::ui
