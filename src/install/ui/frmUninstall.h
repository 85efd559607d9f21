// The uninstaller's window: started without /SILENT (the registered
// UninstallString), it asks once whether the product should go (title 1043,
// question 1044 with the product's name, Yes 1050 / No 1051), then shows
// each item as it is removed ("Removing:" 1045) and ends with one message:
// removed (1046, and 1049 with the folders kept because they hold the
// user's own files), or what could not be removed (1047). A log that cannot
// be found is reported with 1048. The texts come from the installer's
// language file beside the uninstaller, in the language the product was
// installed in (the product key's Language value), else the first there is.
#pragma once

#include <QDialog>
#include <QProcessEnvironment>
#include <QString>

#include "install/CommandLine.h"
#include "install/InstallLanguage.h"

class QLabel;
class QPlainTextEdit;

namespace vidoka::install::ui {

class TFormUninstall : public QDialog {
  Q_OBJECT

 public:
  // `registryFolder` "" for the registry's default folder.
  TFormUninstall(UninstallOptions options, QString uninstallerFolder, QString registryFolder,
                 QProcessEnvironment environment, QWidget* parent = nullptr);

  // Asks, removes and reports; answers the exit status (0 removed, 1 not
  // removed or not everything, as the unattended mode answers).
  int Run();

  QString LanguageCode() const { return language_.Code(); }

  QLabel* lblItem = nullptr;
  QPlainTextEdit* mRemoved = nullptr;

 private:
  QString Text(const char* id, const char* defaultText) const;
  void LoadTexts();
  int Message(const QString& text, unsigned style);

  UninstallOptions options_;
  QString uninstallerFolder_;
  QString registryFolder_;
  QProcessEnvironment environment_;
  InstallLanguage language_;
};

}  // namespace vidoka::install::ui
