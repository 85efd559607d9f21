// The main window: its file commands (new work, projects, background
// pictures), help, about, the web program, and the dialogs they use.
#include "shell/ui/frmLogo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

#include "appkit/Commands.h"
#include "appkit/Config.h"
#include "appkit/Language.h"
#include "appkit/RunAndWait.h"
#include "controls/frmMsgBox.h"
#include "engine/Logo.h"
#include "engine/ui/frmProgram.h"
#include "platform/qt/PictureFile.h"
#include "platform/qt/Registry.h"
#include "shell/ui/frmLogoAbout.h"
#include "world/PagePointer.h"
#include "world/Turtle.h"
#include "world/Workspace.h"
#include "world/ui/PageView.h"

namespace vidoka::shell::ui {

namespace {

// Returns an absolute name unchanged and otherwise puts the folder in front by plain joining, with
// no separator added, so "a.jpg" with the folder "C:/Pics/" gives "C:/Pics/a.jpg".
QString WithFolder(const QString& name, const QString& folder) {
  return appkit::IsAbsoluteFileName(name) ? name : folder + name;
}

// The extension of a file filter's first pattern ("Pictures (*.jpg)|*.jpg"
// gives ".jpg"); `fallback` when it has none.
QString DefaultExtension(const QString& filter, const QString& fallback) {
  // Splits the filter into its "|" parts; the second part holds the patterns, and only the first
  // of its ";"-separated patterns counts, so "All (*.png;*.jpg)|*.png;*.jpg" gives ".png".
  const QStringList parts = filter.split(u'|');
  if (parts.size() < 2) return fallback;
  const QString pattern = parts[1].split(u';').constFirst().trimmed();
  const qsizetype dot = pattern.lastIndexOf(u'.');
  // A pattern with no dot, such as "*", or with a wildcard after its last dot, such as "*.*",
  // names no single extension, so the fallback is used.
  if (dot < 0 || pattern.indexOf(u'*', dot) >= 0) return fallback;
  return pattern.mid(dot);
}

// The product's update identifier, written at installation ("Update" of
// the settings key); empty when there is none.
QString UpdateIdentifier() {
  // Reads the machine-wide root; when the key cannot be opened or holds no value, `value` stays
  // empty and the empty string is returned.
  platform::Registry machine(platform::RegistryRoot::Machine);
  QString value;
  if (machine.OpenKeyReadOnly(appkit::SettingsKey())) machine.ReadString(QStringLiteral("Update"), value);
  return value;
}

}  // namespace

// ---- Buttons --------------------------------------------------------------------------------

void TFormLogo::btnNewClick() {
  // New work starts only when the pupil agrees to give up the unsaved changes, or has saved them.
  if (ConfirmDiscard()) NewWork();
}

void TFormLogo::btnOpenClick() {
  if (ConfirmDiscard()) OpenProject();
}

// Returns true when the caller may drop the current work. Unmodified work needs no question. No
// drops it, and Yes saves it first, going ahead only if the save call reports success. With no
// project file yet, the save dialog opens, and cancelling it stops the command. Cancel, or any
// other answer, keeps the work.
bool TFormLogo::ConfirmDiscard() {
  if (!workModified_) return true;
  const int answer =
      ShowMessage(appkit::LangText("2002", "A munka megváltozott.|Elmentsük a változásokat?"),
                  appkit::LangText("101", "Figyelem"), controls::kMbYesNoCancel | controls::kMbIconQuestion,
                  QStringLiteral("MB_YESNOCANCEL"));
  if (answer == controls::kIdNo) return true;
  if (answer != controls::kIdYes) return false;
  return SaveProject(projectFile_);
}

void TFormLogo::SetWorkModified(bool modified) { workModified_ = modified; }
void TFormLogo::btnSaveClick() { SaveProject(); }
void TFormLogo::btnOpenBackClick() { OpenBackground(); }
void TFormLogo::btnSaveBackClick() { SaveBackground(); }
void TFormLogo::btnPresentClick() { SetChrome(false); }

// Looks up the guide for the current interface language again, so a language change is picked up;
// the Help button is disabled while none is found.
void TFormLogo::UpdateHelpFile() {
  const appkit::Config& config = appkit::AppConfig();
  helpFile_ = appkit::FindHelpFile(config.HelpFolder, config.LanguageCode);
  btnHelp->setEnabled(!helpFile_.isEmpty());
}

void TFormLogo::btnHelpClick() {
  // The guide of the language in use now.
  UpdateHelpFile();
  bool opened = false;
  if (!helpFile_.isEmpty()) {
    const QUrl url = QUrl::fromLocalFile(helpFile_);
    // When the hook is set it opens the guide in place of the desktop service, and its result
    // decides whether the error below is shown.
    opened = hooks_.openUrl ? hooks_.openUrl(url) : QDesktopServices::openUrl(url);
  }
  if (opened) return;
  const appkit::Config& config = appkit::AppConfig();
  // With no guide found, the message names the file that was expected, built from the help folder,
  // "VidokaLogo_", the language code and ".html"; the code "en" gives ".../VidokaLogo_en.html".
  const QString file = helpFile_.isEmpty()
                           ? config.HelpFolder + QStringLiteral("VidokaLogo_") + config.LanguageCode + QStringLiteral(".html")
                           : helpFile_;
  ShowMessage(appkit::LangText("2001", "A súgót nem sikerült megnyitni:") + u'\r' + QDir::toNativeSeparators(file),
              appkit::LangText("103", "Hiba!"), controls::kMbIconError, QStringLiteral("MB_OK"));
}

void TFormLogo::btnAboutClick() {
  // The About form is given the window and the About button, switched to its About mode and run
  // modally.
  auto* about = new TFormLogoAbout(this, btnAbout);
  about->SetAboutMode();
  about->exec();
}

void TFormLogo::btnDownloadClick() {
  const QString program = appkit::ProgramPath(appkit::AppConfig().ProgramFolder, QStringLiteral("VidokaWEB"));
  // With the web program absent from the program folder the button does nothing, not even a
  // message.
  if (!QFileInfo(program).isFile()) return;
  // The call waits for the program to end; it is given this window's native id, the settings key,
  // the installed update identifier and the language code.
  RunProgram(program,
             appkit::WebArguments(static_cast<quint64>(winId()), appkit::SettingsKey(), UpdateIdentifier(),
                          appkit::AppConfig().LanguageCode),
             appkit::kShowNormal);
  // The web program may have brought new costumes.
  ReloadGallery();
}

// A set hook runs the program in place of RunAndWait; otherwise RunAndWait gets a callback through
// which it can hide and show this window while it waits.
bool TFormLogo::RunProgram(const QString& program, const QString& arguments, int showMode) {
  if (hooks_.runProgram) return hooks_.runProgram(program, arguments, showMode);
  return appkit::RunAndWait(program, arguments, showMode, [this](bool visible) { setVisible(visible); });
}

// ---- Messages and dialogs ---------------------------------------------------------------------

int TFormLogo::ShowMessage(const QString& text, const QString& title, unsigned style, const QString& buttonsKey) {
  // Button captions come from the language table under the buttons key, with a built-in Hungarian
  // set for the yes/no keys; any other key, such as "MB_OK", falls back to "&OK". The returned
  // value is compared by callers with kIdYes and kIdNo.
  QString builtIn = QStringLiteral("&OK");
  if (buttonsKey == QLatin1String("MB_YESNO")) builtIn = QStringLiteral("&Igen|&Nem");
  if (buttonsKey == QLatin1String("MB_YESNOCANCEL")) builtIn = QStringLiteral("&Igen|&Nem|Mégsem");
  const QString buttons = appkit::LangText(buttonsKey, builtIn);
  if (hooks_.msgDialog) return hooks_.msgDialog(this, text, title, style, 0, appkit::InterfaceCharSet(), buttons);
  return controls::ShowMsgDialog(this, text, title, style, 0, appkit::InterfaceCharSet(), buttons);
}

// Each dialog kind picks its title, its "|"-separated filter and its starting folder from the
// configuration; the filter is converted to Qt's form before use. An empty result means the pupil
// cancelled, and every caller treats it as no choice.
QString TFormLogo::AskFile(TFileDialog kind, const QString& preset) {
  const appkit::Config& config = appkit::AppConfig();
  QString title;
  QString filter;
  QString folder;
  switch (kind) {
    case TFileDialog::OpenProject:
      title = appkit::LangText("451", "Project megnyitása");
      filter = appkit::LangText("452", "Vidoka Logo Projekt (*.lgx)|*.lgx");
      folder = config.ProjectFolder;
      break;
    case TFileDialog::SaveProject:
      title = appkit::LangText("453", "Project elmentése");
      filter = appkit::LangText("452", "Vidoka Logo Projekt (*.lgx)|*.lgx");
      folder = config.ProjectFolder;
      break;
    case TFileDialog::OpenBackground:
      // When text "454" is missing, the title falls back to the translation of "404a".
      title = appkit::LangText(QStringLiteral("454"), appkit::LangText("404a", "Háttérkép megnyitása"));
      filter = appkit::LangText("455",
                    "All (*.dib;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.dib;*.png;*.jpg;*.jpeg;*.bmp;*.ico;"
                    "*.emf;*.wmf|PNG képek (*.png)|*.png|JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitképek "
                    "(*.bmp;*.dib)|*.bmp;*.dib|Ikonok (*.ico)|*.ico|Metafájlok |*.emf;*.wmf");
      folder = config.BackgroundFolder;
      break;
    case TFileDialog::SaveBackground:
      title = appkit::LangText(QStringLiteral("456"), appkit::LangText("404b", "Háttérkép mentése"));
      filter = appkit::LangText("457", "Háttérképek (*.jpg)|*.jpg");
      folder = config.BackgroundFolder;
      break;
  }
  const QString qtFilter = appkit::FileDialogFilter(filter);
  // A set hook gets everything the real dialog would and answers in its place.
  if (hooks_.fileDialog) return hooks_.fileDialog(this, kind, title, folder, qtFilter, preset);

  const bool save = kind == TFileDialog::SaveProject || kind == TFileDialog::SaveBackground;
  QFileDialog dialog(this, title, folder, qtFilter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Opening accepts only existing files; saving accepts new names.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (kind == TFileDialog::OpenProject || kind == TFileDialog::SaveProject) {
    // Only project dialogs add ".lgx" to a bare name; a background without an extension gets one
    // later in SaveBackground.
    dialog.setDefaultSuffix(QStringLiteral("lgx"));
  }
  // The preset, the current project file for projects, selects that file in the dialog.
  if (!preset.isEmpty()) dialog.selectFile(preset);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}

// ---- File commands -------------------------------------------------------------------------------

void TFormLogo::NewWork() { workspace_->NewWork(); }

// Brings the window in line with new work: the pointer lets go of old elements, the program window
// is marked saved, and the empty project file makes the next Save ask for a name. The recovery
// copy of the old work is dropped.
void TFormLogo::OnNewWork() {
  NoteActivity();
  pointer_->Forget();
  if (programWindow_) {
    programWindow_->ShowStoreText();
    programWindow_->MarkSaved();
  }
  workModified_ = false;
  projectFile_.clear();
  DiscardRecovery();
  UpdateCaption();
  img->viewport()->update();
}

// An empty name opens the dialog only when `askWhenEmpty` is set; otherwise it returns false at
// once. Relative names are resolved against the program folder, and the result is only whether the
// whole project was read.
bool TFormLogo::OpenProject(const QString& name, bool askWhenEmpty) {
  QString chosen = name;
  if (chosen.isEmpty()) {
    if (!askWhenEmpty) return false;
    chosen = AskFile(TFileDialog::OpenProject, projectFile_);
    if (chosen.isEmpty()) return false;
  }
  return workspace_->OpenProject(appkit::ProjectFileName(chosen, appkit::AppConfig().ProgramFolder)).Opened;
}

// The outcome has three cases: Opened, where the whole file was read; Replaced without Opened,
// where a damaged file was read in part; and neither, where the page is unchanged and an error is
// reported.
void TFormLogo::OnProjectOpened(const world::TProjectOutcome& outcome) {
  NoteActivity();
  if (outcome.Replaced) pointer_->Forget();
  // A project opened whole is the work as saved; the readable part of a
  // damaged one is new work.
  if (outcome.Replaced) workModified_ = !outcome.Opened;
  if (outcome.Opened) {
    projectFile_ = outcome.File;
    // Only a complete open discards the recovery copy; partial work still needs one.
    DiscardRecovery();
  } else if (outcome.Replaced) {
    // What was read of a damaged file is on the page now: it is not the
    // earlier project any more, and must not be saved over it by Ctrl+S.
    projectFile_.clear();
  }
  if (outcome.Replaced && programWindow_) programWindow_->ShowStoreText();
  if (outcome.Opened && programWindow_) programWindow_->MarkSaved();
  UpdateCaption();
  img->viewport()->update();
  if (outcome.Opened) return;
  if (!outcome.Replaced) {
    ReportOpenFailure(outcome.File);
    return;
  }
  // A damaged file: what was read of it is the work now, and the pupil is
  // told how much that is.
  ShowMessage(appkit::LangText("2000", "A projekt fájl sérült, csak egy része olvasható.|Ami olvasható volt, azt "
                                       "megnyitottam: %1 teknős, %2 objektum.")
                      .arg(outcome.KeptTurtles)
                      .arg(outcome.KeptItems) +
                  u'\r' + QDir::toNativeSeparators(outcome.File),
              appkit::LangText("102", "Vigyázat!"), controls::kMbIconWarning, QStringLiteral("MB_OK"));
}

// An empty name opens the save dialog, preset with the current project file. Whether writing
// succeeded is reported later through OnProjectSaved.
bool TFormLogo::SaveProject(const QString& name) {
  QString chosen = name;
  if (chosen.isEmpty()) {
    chosen = AskFile(TFileDialog::SaveProject, projectFile_);
    if (chosen.isEmpty()) return false;
  }
  return workspace_->SaveProject(appkit::ProjectFileName(chosen, appkit::AppConfig().ProgramFolder));
}

// On an error, the file name, the modified flag and the recovery copy are left untouched, so the
// work still counts as unsaved.
void TFormLogo::OnProjectSaved(const QString& file, const QString& error) {
  if (!error.isEmpty()) {
    ReportSaveFailure(file);
    return;
  }
  projectFile_ = file;
  workModified_ = false;
  DiscardRecovery();
  if (programWindow_) programWindow_->MarkSaved();
  UpdateCaption();
}

void TFormLogo::ReportSaveFailure(const QString& file) {
  ShowMessage(appkit::LangText("113", "A mentés nem lehetséges, a megadott fájl|írásvédett vagy használatban van:") + u'\r' +
                  QDir::toNativeSeparators(file),
              appkit::LangText("103", "Hiba!"), controls::kMbIconError, QStringLiteral("MB_OK"));
}

void TFormLogo::ReportOpenFailure(const QString& file) {
  ShowMessage(appkit::LangText("114", "A megnyitás nem sikerült, a megadott fájl|nem olvasható vagy nem Vidoka Logo projekt:") +
                  u'\r' + QDir::toNativeSeparators(file),
              appkit::LangText("103", "Hiba!"), controls::kMbIconError, QStringLiteral("MB_OK"));
}

// The open dialog for backgrounds gets no preset file.
bool TFormLogo::OpenBackground(const QString& name, bool askWhenEmpty) {
  QString chosen = name;
  if (chosen.isEmpty()) {
    if (!askWhenEmpty) return false;
    chosen = AskFile(TFileDialog::OpenBackground, QString());
    if (chosen.isEmpty()) return false;
  }
  return workspace_->OpenBackground(chosen);
}

// A background that failed to open is signalled only by a beep.
void TFormLogo::OnBackgroundOpened(const QString&, const QString& error) {
  NoteActivity();
  if (!error.isEmpty()) QApplication::beep();
  img->viewport()->update();
}

// Writes the page picture straight to disk, not through the workspace, and leaves the modified
// flag and the project file unchanged.
bool TFormLogo::SaveBackground(const QString& name) {
  QString chosen = name;
  if (chosen.isEmpty()) {
    chosen = AskFile(TFileDialog::SaveBackground, QString());
    if (chosen.isEmpty()) return false;
  }
  // A name without extension takes the dialog's (the first pattern of its
  // filter, ".jpg"); the extension decides the format.
  if (appkit::FileExtension(chosen).isEmpty()) {
    chosen += DefaultExtension(appkit::LangText("457", "Háttérképek (*.jpg)|*.jpg"), QStringLiteral(".jpg"));
  }
  // A relative name lands in the configured background folder.
  const QString file = WithFolder(chosen, appkit::AppConfig().BackgroundFolder);
  QString error;
  // The error text is collected, but the message shown names only the file.
  if (!platform::WritePictureFile(file, Turtles().View.Page, &error)) {
    ReportSaveFailure(file);
    return false;
  }
  return true;
}

}  // namespace vidoka::shell::ui
