// One run of the installer: everything the wizard shows and does, without
// the window. The wizard window (and the unattended mode) only drive it:
//
//   Start()            opens the package, reads install.ini and install.inf
//                      and loads the first language
//   Next(), Back(),    walk the pages by the next-page rule (WizardPages.h);
//   Abort()            Next on START first runs the preparation with the
//                      version check, which may replace the next page by
//                      VER_TOO_LOW, VER_TOO_HIGH or NOT_INSTALLED
//   ProcessNext()      on PROCESS: one unit of work per call (one job
//                      expanded, one step carried out, or the uninstall
//                      information), so that the window can repaint and
//                      take the Abort button between them
//   UndoNext()         on ABORT: undoes one carried-out step, the last first
//
// Leaving PLACE checks the destination folder: a missing one needs the
// user's yes (ConfirmCreateFolder), an unwritable one keeps PLACE.
//
// Failures are never passed over: a step that fails stops the installation
// with the file and the reason (ProcessPhase::Failed), and the user may
// abort with rollback or go on; an installation with a failed step, or whose
// uninstall information could not be written, is never reported finished;
// an empty script ends at START with text 1009 instead of reaching READY.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <functional>
#include <memory>

#include "install/InstallIni.h"
#include "install/InstallLanguage.h"
#include "install/InstallerFiles.h"
#include "install/Macros.h"
#include "install/Script.h"
#include "install/StepRunner.h"
#include "install/Steps.h"
#include "install/UserFolders.h"
#include "install/WizardPages.h"

namespace vidoka::install {

class JobExpander;

struct SessionOptions {
  QString executable;       // the installer's own file, which carries the package
  QString installerFolder;  // "" for the executable's folder
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QString registryFolder;   // "" for the registry's default folder
  std::function<QDateTime()> clock;  // the time recorded; default: now
};

// The colours of [GENERAL] as Windows colour values (0x00BBGGRR).
struct WizardColours {
  uint32_t page = 0xFFFFFF;
  uint32_t strips[4] = {0xFF8080, 0xFFA6A6, 0xFFC1C1, 0xFFDFDF};
  uint32_t gaugeBack = 0xFFFFFF;
  uint32_t gauge = 0xFFC1C1;
};

// A page's texts and picture from its install.ini section.
struct PageContent {
  QString caption;  // the group box's caption with a blank on each side, or ""
  QImage picture;
  QString memo;     // line breaks as "\n"
  QHash<QString, QString> labels;  // the section's own keys (LICENCE, RB1, BUTTON, ...)
};

struct ModuleItem {
  QString name;
  QString description;
  QString id;  // upper case
  bool checked = true;
};

struct AssociationItem {
  QString extension;    // "." + extension in lower case
  QString description;
  bool taken = false;   // the classes root has a key for it already
  bool checked = true;
};

enum class DocumentsChoice { ProgramFolder, UserDocuments, SharedDocuments };

enum class NavResult {
  Shown,              // the page asked for is shown (CurrentPage)
  Closed,             // CLOSE was reached: the window closes
  AskCreateFolder,    // leaving PLACE: the folder does not exist (text 1006)
  FolderNotWritable,  // leaving PLACE: not usable (text 1007); PLACE stays
  ScriptMissing,      // Next on START without a script (text 1009); START stays
};

enum class ProcessPhase { NotStarted, Expanding, Running, Finishing, Finished, Failed };

class InstallSession {
 public:
  explicit InstallSession(SessionOptions options);
  ~InstallSession();
  InstallSession(const InstallSession&) = delete;
  InstallSession& operator=(const InstallSession&) = delete;

  // ---- Start and languages ------------------------------------------------
  void Start();
  InstallerFiles& files() { return files_; }
  const InstallIni& ini() const { return ini_; }
  const Script& script() const { return script_; }
  // [LANGUAGES]: codes and display names, the first being the default.
  QStringList LanguageCodes() const { return languageCodes_; }
  QStringList LanguageNames() const { return languageNames_; }
  // Loads a language (one of LanguageCodes, or "" without any); false when
  // the code is not offered.
  bool LoadLanguage(const QString& code);
  QString LanguageCode() const { return language_.Code(); }
  const InstallLanguage& language() const { return language_; }
  QString Text(const QString& id, const QString& defaultText) const;
  // " " + text 1000 ("%s") applied to the project name.
  QString Caption() const;
  WizardColours Colours() const { return colours_; }
  QString ProjectName() const { return macros_.projectName; }
  QString ResourcePrefix() const { return prefix_; }
  // The help file for a language (a package or loose name), or "".
  QString HelpFile(const QString& code) const;
  // The help file of a language on disk, ready to open: the loose file, or
  // the packed one unpacked into the installer's private temporary folder
  // (removed when the session ends). "" when there is none.
  QString HelpPath(const QString& code);

  // ---- Pages ----------------------------------------------------------------
  PageContent Content(const QString& page);
  QString CurrentPage() const { return history_.isEmpty() ? QString() : history_.back(); }
  QStringList History() const { return history_; }
  QString BackTarget() const { return back_; }
  QString NextTarget() const { return next_; }
  NavResult ShowPage(const QString& name);
  NavResult Next();
  NavResult Back();
  // Sets the aborted flag and shows ABORT.
  NavResult Abort();
  bool Aborted() const { return aborted_; }

  // EULA
  void SetLicenceAccepted(bool accepted) { licenceAccepted_ = accepted; }
  bool LicenceAccepted() const { return licenceAccepted_; }
  // PLACE
  QString PathText() const { return pathText_; }
  void SetPathText(const QString& text) { pathText_ = text; }
  // The folder waiting for the answer to text 1006.
  QString PendingFolder() const { return pendingFolder_; }
  // The answer: no keeps PLACE; yes creates the folder (recorded as the
  // first steps, so that an abort removes it last) and goes on.
  NavResult ConfirmCreateFolder(bool yes);
  QString Destination() const { return destination_; }
  // MODULES
  const QVector<ModuleItem>& Modules() const { return modules_; }
  void SetModuleChecked(int index, bool checked);
  // The checked modules' IDs, each followed by ",".
  QString SelectedModules() const;
  // DOCUMENTS
  void SetDocumentsChoice(DocumentsChoice choice) { documentsChoice_ = choice; }
  DocumentsChoice GetDocumentsChoice() const { return documentsChoice_; }
  QString DocumentsFolder() const;
  // ASSOC
  const QVector<AssociationItem>& Associations() const { return associations_; }
  void SetAssociationChecked(int index, bool checked);

  // ---- Versions (after the preparation) ----------------------------------
  bool Installed() const { return installed_; }
  int32_t InstalledVersion() const { return installedVersion_; }
  int32_t PackVersion() const { return packVersion_; }
  int32_t RequiredVersion() const { return requiredVersion_; }
  bool IsPatch() const { return patch_; }

  // ---- PROCESS ------------------------------------------------------------
  // Does the next piece of work; false when there is none left (finished,
  // failed or aborted).
  bool ProcessNext();
  ProcessPhase Phase() const { return phase_; }
  // The reason of the failure that stopped PROCESS.
  QString FailureText() const { return failure_; }
  // Goes on after a failed step (the step stays undone and is left out of
  // the log); the installation then never counts as finished.
  void ContinueAfterFailure();
  QStringList Failures() const { return failures_; }
  bool Finished() const { return phase_ == ProcessPhase::Finished && failures_.isEmpty(); }
  qint64 ProgressMaximum() const { return progressMax_; }
  qint64 ProgressPosition() const { return progress_; }
  const StepList& Steps() const { return steps_; }
  const MacroValues& Macros() const { return macros_; }
  QString LogFile() const;

  // ---- ABORT --------------------------------------------------------------
  // Undoes the next carried-out step, the last first; false when none is
  // left. Failures are collected in RollbackFailures.
  bool UndoNext();
  qint64 RemovalPosition() const { return removal_; }
  // True when a carried-out step is waiting to be undone (otherwise the
  // ABORT page closes the window at once).
  bool HasUndoWork() const;
  QStringList RollbackFailures() const { return rollbackFailures_; }

  // Called with each progress label text, and after each change of the
  // progress position.
  std::function<void(const QString&)> onLabel;
  std::function<void()> onProgress;
  // Waits between tries of removing a folder in the rollback.
  std::function<void()> wait;

  const UserFolders& Folders() const { return folders_; }

 private:
  void ApplyGeneral();
  void ComputeMacros();
  void Prepare();
  bool CheckDestination(NavResult* result);
  void BeginProcess();
  void BeginFinishing();
  bool WriteLog();
  void Fail(const QString& reason);
  void Label(const QString& text);
  QString ResourceName(const QString& name) const { return prefix_ + name; }
  RunnerSettings Settings() const;
  QDateTime Now() const;

  SessionOptions options_;
  UserFolders folders_;
  QTemporaryDir temp_;
  InstallerFiles files_;
  InstallIni ini_;
  InstallLanguage language_;
  Script script_;
  QString prefix_;
  QStringList languageCodes_;
  QStringList languageNames_;
  WizardColours colours_;
  MacroValues macros_;
  QString regRoot_ = QStringLiteral("MACHINE");
  QString regKey_;

  QStringList history_;
  QString back_;
  QString next_;
  bool aborted_ = false;
  bool licenceAccepted_ = false;
  bool prepared_ = false;
  QString pathText_;
  QString pendingFolder_;
  QString pendingPage_;
  QString destination_;
  QString userDocuments_;
  QString sharedDocuments_;
  DocumentsChoice documentsChoice_ = DocumentsChoice::ProgramFolder;
  QVector<ModuleItem> modules_;
  QVector<AssociationItem> associations_;

  bool installed_ = false;
  int32_t installedVersion_ = 0;
  int32_t packVersion_ = 0;
  int32_t requiredVersion_ = 0;
  bool patch_ = false;

  StepList steps_;
  std::unique_ptr<JobExpander> expander_;
  std::unique_ptr<StepRunner> runner_;
  ProcessPhase phase_ = ProcessPhase::NotStarted;
  size_t job_ = 0;
  qsizetype step_ = 0;
  qsizetype finishFrom_ = 0;
  qint64 progress_ = 0;
  qint64 progressMax_ = 0;
  QString failure_;
  QStringList failures_;
  ProcessTexts processTexts_;
  QDateTime finishedAt_;

  qsizetype undo_ = -1;
  qint64 removal_ = 0;
  QStringList rollbackFailures_;
};

}  // namespace vidoka::install
