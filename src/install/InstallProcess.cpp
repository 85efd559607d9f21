// The PROCESS and ABORT pages of InstallSession: expanding the script,
// carrying out the steps, writing the uninstall information, and the
// rollback.
#include <QFileInfo>

#include "install/FileOps.h"
#include "install/InstallPaths.h"
#include "install/InstallSession.h"
#include "install/JobExpander.h"
#include "install/Rollback.h"
#include "install/UninstallInfo.h"
#include "install/UninstallLog.h"
#include "platform/qt/Registry.h"

namespace vidoka::install {
namespace {

const QString kProcess = QStringLiteral("PROCESS");

}  // namespace

// The backup folder is "kept" in the temporary folder, and empty when there is no valid temporary
// folder.
RunnerSettings InstallSession::Settings() const {
  RunnerSettings settings;
  settings.macros = macros_;
  settings.selectedModules = SelectedModules().split(u',', Qt::SkipEmptyParts);
  settings.registryFolder = options_.registryFolder;
  settings.backupFolder = temp_.isValid() ? temp_.path() + QStringLiteral("/kept") : QString();
  settings.texts = processTexts_;
  return settings;
}

// Resets the process counters and reads the PROCESS page labels. It then recomputes the macros and
// builds the expander and the step runner that ProcessNext uses. ShowPage calls it when PROCESS is
// shown.
void InstallSession::BeginProcess() {
  phase_ = ProcessPhase::Expanding;
  job_ = 0;
  step_ = 0;
  progress_ = 0;
  progressMax_ = 0;
  failure_.clear();
  const PageContent content = Content(kProcess);
  processTexts_.copy = content.labels.value(QStringLiteral("LabelCOPY"));
  processTexts_.makeDir = content.labels.value(QStringLiteral("MAKEDIR"));
  processTexts_.registry = content.labels.value(QStringLiteral("REGISTRY"));
  processTexts_.unzip = content.labels.value(QStringLiteral("LabelUnZIP"));
  ComputeMacros();
  Label(processTexts_.unzip);
  if (onProgress) onProgress();
  ExpansionContext context;
  context.macros = macros_;
  context.folders = folders_;
  context.selectedModules = SelectedModules().split(u',', Qt::SkipEmptyParts);
  for (const AssociationItem& item : associations_) context.associationsChecked << item.checked;
  expander_ = std::make_unique<JobExpander>(files_, context);
  // The kept folder is made before the runner is built on Settings(), which points its backups
  // there.
  if (temp_.isValid()) QDir().mkpath(temp_.path() + QStringLiteral("/kept"));
  runner_ = std::make_unique<StepRunner>(files_, Settings());
  runner_->onLabel = [this](const QString& text) { Label(text); };
}

void InstallSession::Fail(const QString& reason) {
  failure_ = reason;
  phase_ = ProcessPhase::Failed;
}

// Does one unit of work per call and returns true while more remains; false means finished, failed
// or aborted. Expanding turns one script job into steps per call; Running runs one step per call.
// At the end of the steps, BeginFinishing appends the uninstall steps, Finishing runs them, and
// then the log is written and READY is shown.
bool InstallSession::ProcessNext() {
  if (aborted_) return false;
  switch (phase_) {
    case ProcessPhase::Expanding: {
      const auto& jobs = script_.Jobs();
      if (job_ < jobs.size()) {
        QString error;
        if (!expander_->Expand(jobs[job_], steps_, &error)) {
          Fail(error);
          return false;
        }
        ++job_;
        return true;
      }
      // progressMax_ is fixed from the planned steps before finishing steps exist, so those are
      // never part of the total.
      progressMax_ = steps_.PlannedWeight();
      Label(processTexts_.copy);
      phase_ = ProcessPhase::Running;
      step_ = 0;
      return true;
    }
    case ProcessPhase::Running:
    case ProcessPhase::Finishing: {
      if (step_ >= steps_.size()) {
        if (phase_ == ProcessPhase::Running) {
          BeginFinishing();
          return phase_ != ProcessPhase::Failed;
        }
        if (!WriteLog()) return false;
        phase_ = ProcessPhase::Finished;
        finishedAt_ = Now();
        ShowPage(page::kReady);
        return false;
      }
      // Steps already done are skipped, such as the folders made by ConfirmCreateFolder.
      if (steps_[step_].undo.done) {
        // Done already (the destination made on PLACE): its weight counts.
        if (phase_ == ProcessPhase::Running) progress_ += ParseStep(steps_[step_].text).Weight();
        ++step_;
        return true;
      }
      const StepOutcome outcome = runner_->Run(steps_, step_);
      // The runner's inserted count is added before the failure check, so a later
      // ContinueAfterFailure's ++step_ moves past both the inserted steps and the failed one.
      step_ += outcome.inserted;
      if (!outcome.ok) {
        Fail(outcome.error);
        return false;
      }
      // Finishing steps move the gauge only through onProgress; they add nothing to progress_,
      // matching progressMax_.
      if (phase_ == ProcessPhase::Running) progress_ += outcome.progress;
      if (onProgress) onProgress();
      ++step_;
      return true;
    }
    case ProcessPhase::NotStarted:
    case ProcessPhase::Finished:
    case ProcessPhase::Failed:
      break;
  }
  return false;
}

// Records the failure and picks where to resume. A failure while expanding (progressMax_ still 0
// and step_ 0) skips that job. A failed step is skipped, staying in Finishing when it lay past
// finishFrom_. Anything else, such as a failed log write, ends the session on READY.
void InstallSession::ContinueAfterFailure() {
  if (phase_ != ProcessPhase::Failed) return;
  failures_ << failure_;
  failure_.clear();
  if (job_ < script_.Jobs().size() && progressMax_ == 0 && step_ == 0) {
    ++job_;  // the refused job adds nothing
    phase_ = ProcessPhase::Expanding;
  } else if (step_ < steps_.size()) {
    ++step_;  // the failed step stays undone
    phase_ = step_ > finishFrom_ && finishFrom_ > 0 ? ProcessPhase::Finishing : ProcessPhase::Running;
  } else {
    phase_ = ProcessPhase::Finished;
    ShowPage(page::kReady);
  }
}

// Appends steps after the script's own: the system folder, the uninstaller copy, the documents
// folder, the project key and its values, PackageVersion, and the uninstall list entry.
// finishFrom_ marks where these begin. A patch gets no uninstaller copy, install values or
// uninstall list entry.
void InstallSession::BeginFinishing() {
  Label(Text(QStringLiteral("1010"), QStringLiteral("Saving uninstall information ...")));
  phase_ = ProcessPhase::Finishing;
  finishFrom_ = steps_.size();
  const MacroValues& m = macros_;
  const QString one = QStringLiteral("1");
  const QString machine = QStringLiteral("MACHINE");
  const QString setKey = QStringLiteral("SETKEY");
  const QString str = QStringLiteral("STR");
  const QString systemFolder = SystemFolderOf(destination_);
  steps_.Add(MakeStep(QStringLiteral("MAKEDIR"), {WithoutSeparator(systemFolder), one}));
  if (!patch_) {
    const QString name = QString::fromLatin1(kUninstallerName);
    const QString target = systemFolder + name;
    // The uninstaller comes from the package when it has an entry of that name, else from a loose
    // file. With neither, the session fails before step_ is reset.
    if (const PackageEntry* entry = files_.PackageOpen() ? files_.package().Find(name) : nullptr) {
      steps_.Add(MakeCopyStep(QStringLiteral("COPY"), PackageName(entry->name), target, entry->size));
    } else if (const QString loose = files_.LooseFile(name); !loose.isEmpty()) {
      steps_.Add(MakeCopyStep(QStringLiteral("COPY"), loose, target, QFileInfo(loose).size()));
    } else {
      Fail(QStringLiteral("the installer carries no uninstaller (%1)").arg(name));
      return;
    }
  }
  const QString documents = DocumentsFolder();
  if (!documents.isEmpty()) steps_.Add(MakeStep(QStringLiteral("MAKEDIR"), {WithoutSeparator(documents), one}));
  platform::Registry registry(platform::RegistryRoot::Machine, options_.registryFolder);
  const QString key = ProjectKey(m.projectGroup, m.projectId, m.projectVer);
  // The registry is checked when finishing begins, and CREATEKEY is added only for a key missing
  // at that moment.
  if (!registry.KeyExists(key)) steps_.Add(MakeStep(QStringLiteral("CREATEKEY"), {machine, key, one}));
  if (!patch_) {
    const QString installed = LogDateTime(Now());
    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("RootPath"), destination_},  {QStringLiteral("Program"), m.projectId},
        {QStringLiteral("Installed"), installed},    {QStringLiteral("Language"), m.language},
        {QStringLiteral("InstalledLanguage"), m.language}};
    for (const auto& [name, value] : values) steps_.Add(MakeStep(setKey, {machine, key, name, str, value, one}));
  }
  if (packVersion_ > 0) {
    const qsizetype before = steps_.size();
    steps_.Add(MakeStep(setKey, {machine, key, QStringLiteral("PackageVersion"), QStringLiteral("INT"),
                                 QString::number(packVersion_), one}));
    // Add may add no step, hence the size check. In a patch the PackageVersion step is not logged,
    // so WriteLog leaves it out of the entries.
    if (patch_ && steps_.size() > before) steps_[before].logged = false;
  }
  const QString section = QStringLiteral("UNINSTALL_INFO");
  if (!patch_ && ini_.HasSection(section)) {
    // For example, a projectId of "Demo" gives UninstallListKey() + "Demo\".
    const QString listKey = UninstallListKey() + m.projectId + u'\\';
    if (!registry.KeyExists(listKey)) steps_.Add(MakeStep(QStringLiteral("CREATEKEY"), {machine, listKey, one}));
    QList<std::pair<QString, QString>> values;
    values.append({QStringLiteral("DisplayName"),
                   language_.Expand(ini_.Value(section, QStringLiteral("DisplayName"), m.projectName))});
    const QString version = ini_.Value(section, QStringLiteral("DisplayVersion"));
    if (!version.isEmpty()) values.append({QStringLiteral("DisplayVersion"), version});
    const QString icon = ini_.Value(section, QStringLiteral("DisplayIcon"));
    if (!icon.isEmpty()) values.append({QStringLiteral("DisplayIcon"), DiskPath(ExpandMacros(icon, m))});
    QString command = ini_.Value(section, QStringLiteral("UninstallString"));
    // When install.ini gives no UninstallString, the command is built for the uninstaller copied
    // into the system folder; a given one only has its macros expanded.
    command = command.isEmpty() ? UninstallCommand(systemFolder + QString::fromLatin1(kUninstallerName), m)
                                : ExpandMacros(command, m);
    values.append({QStringLiteral("UninstallString"), command});
    for (const auto& [name, value] : values) steps_.Add(MakeStep(setKey, {machine, listKey, name, str, value, one}));
  }
  // step_ moves to the first appended step, so the next ProcessNext call runs the finishing steps.
  step_ = finishFrom_;
}

// Collects a log entry for each step that was done and is logged, in step order, adding a Modules
// value for a full install. The existing log is read, and the entries are appended as a patch or
// merged as an installation. A read or write failure fails the session.
bool InstallSession::WriteLog() {
  QStringList entries;
  const QString key = ProjectKey(macros_.projectGroup, macros_.projectId, macros_.projectVer);
  const QStringList modules = SelectedModules().split(u',', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < steps_.size(); ++i) {
    if (!steps_[i].undo.done || !steps_[i].logged) continue;
    const QString entry = LogEntry(steps_[i].text, false);
    if (!entry.isEmpty()) entries << entry;
  }
  if (!patch_ && !modules.isEmpty()) {
    entries << QStringLiteral("SETKEY(MACHINE|%1|Modules|STR|%2)").arg(key, modules.join(u','));
  }
  const QString logFile = LogFile();
  QStringList log;
  QString error;
  if (!ReadLogFile(logFile, &log, &error)) {
    Fail(error);
    return false;
  }
  const QString logEntry = QStringLiteral("FILE(%1)").arg(logFile);
  // The log file lists itself as a FILE entry, except in a patch whose log already exists.
  if ((!patch_ || !QFileInfo::exists(logFile)) && !entries.contains(logEntry)) entries << logEntry;
  const QDateTime when = Now();
  QStringList lines;
  if (patch_) {
    lines = AppendPatch(log, PatchHeader(macros_.projectId, when), entries);
  } else {
    InstallHeader header{macros_.projectName, macros_.projectGroup, macros_.projectId, macros_.projectVer,
                         destination_, modules, when};
    lines = MergeInstallation(log, InstallationHeader(header), entries, macros_.projectId);
  }
  if (!WriteLogFile(logFile, lines, &error)) {
    Fail(error);
    return false;
  }
  return true;
}

// Looks from undo_ downward; an undo_ of -1, as with no steps, gives false.
bool InstallSession::HasUndoWork() const {
  for (qsizetype i = undo_; i >= 0; --i) {
    if (steps_[i].undo.done) return true;
  }
  return false;
}

// Undoes the nearest done step at or below undo_ and subtracts what it reports from removal_. It
// returns whether another done step remains below. A failed undo is recorded in rollbackFailures_
// and does not stop the walk.
bool InstallSession::UndoNext() {
  Rollback rollback(options_.registryFolder, destination_,
                    Content(QStringLiteral("REMOVE")).labels.value(QStringLiteral("LabelRemove")));
  rollback.onLabel = [this](const QString& text) { Label(text); };
  rollback.wait = wait;
  while (undo_ >= 0 && !steps_[undo_].undo.done) --undo_;
  if (undo_ < 0) return false;
  qint64 down = 0;
  QString error;
  if (!rollback.Undo(steps_[undo_], &down, &error)) rollbackFailures_ << error;
  // The step is marked undone even when Undo failed, so the walk always moves on.
  steps_[undo_].undo.done = false;
  removal_ -= down;
  if (onProgress) onProgress();
  --undo_;
  while (undo_ >= 0 && !steps_[undo_].undo.done) --undo_;
  return undo_ >= 0;
}

}  // namespace vidoka::install
