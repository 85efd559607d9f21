/*
 * Carries out one step of the step list at a time. Run parses the step, skips it when its
 * condition selects no module, and hands it to the handler for its command. The handler does the
 * work and fills the step's UndoRecord. Handlers that write a file first call EnsureFolder, which
 * inserts a done MAKEDIR step before the current step for each folder it created. Every handler
 * therefore moves its index down by outcome.inserted before it touches its own undo record.
 * KeepEarlierFile copies a file that is about to be replaced into the backup folder, under a
 * running number in backups_ that every step of one runner shares.
 */
#include "install/StepRunner.h"

#include <QFileInfo>

#include "install/DesktopFiles.h"
#include "install/FileOps.h"
#include "install/InstallIni.h"
#include "install/InstallPaths.h"
#include "install/InstallerFiles.h"
#include "install/Script.h"

namespace vidoka::install {
namespace {

// Builds a failed outcome with no progress and nothing inserted; only RunRegistry uses it, and
// that handler never creates folders.
StepOutcome Failed(const QString& error) {
  StepOutcome outcome;
  outcome.ok = false;
  outcome.error = error;
  return outcome;
}

}  // namespace

// Trims and upper-cases the name before comparing, so " machine" and "Machine" both give Machine;
// any other name leaves *root untouched and answers false.
bool ParseRegistryRoot(const QString& name, platform::RegistryRoot* root) {
  const QString n = name.trimmed().toUpper();
  if (n == QStringLiteral("USER")) {
    *root = platform::RegistryRoot::User;
  } else if (n == QStringLiteral("CLASSES")) {
    *root = platform::RegistryRoot::Classes;
  } else if (n == QStringLiteral("MACHINE")) {
    *root = platform::RegistryRoot::Machine;
  } else {
    return false;
  }
  return true;
}

StepRunner::StepRunner(InstallerFiles& files, RunnerSettings settings)
    : files_(files), settings_(std::move(settings)) {}

// onLabel is optional; when none is set, the label text is dropped.
void StepRunner::Label(const QString& text) const {
  if (onLabel) onLabel(text);
}

// Whatever CreateFolderChain lists in `created` is recorded, even when it then fails, so folders
// made before the failure are still in the step list for an abort.
bool StepRunner::EnsureFolder(const QString& folder, StepList& steps, qsizetype index,
                              StepOutcome& outcome) {
  QStringList created;
  QString error;
  const bool ok = CreateFolderChain(folder, &created, &error);
  for (const QString& f : created) {
    // Each insertion goes at index + inserted, so the folders keep their order and all stay ahead
    // of the running step: with index 5 and two new folders they land at 5 and 6, and the step
    // moves to 7. The "1" field is the MAKEDIR weight.
    steps.Insert(index + outcome.inserted, MakeStep(QStringLiteral("MAKEDIR"), {f, QStringLiteral("1")}));
    UndoRecord& undo = steps[index + outcome.inserted].undo;
    undo.done = true;
    undo.createdFolder = true;
    ++outcome.inserted;
  }
  if (!ok) {
    outcome.ok = false;
    outcome.error = error;
  }
  return ok;
}

// Answers true without keeping anything when the path is absent, and fails when a folder is in the
// file's place. With no backup folder set, only `existed` is recorded and undo.backup stays empty.
bool StepRunner::KeepEarlierFile(const QString& path, UndoRecord& undo, QString* error) {
  const QFileInfo info(path);
  if (!info.exists()) return true;
  if (info.isDir()) {
    *error = QStringLiteral("%1 is a folder").arg(path);
    return false;
  }
  undo.existed = true;
  if (settings_.backupFolder.isEmpty()) return true;
  // Backups are named by the runner's counter (1, 2, 3 ...), so they are distinct within one
  // runner whatever the replaced files are called.
  const QString backup = WithSeparator(settings_.backupFolder) + QString::number(++backups_);
  if (!CopyFileAtomically(path, backup, error)) return false;
  // The owner-write bit is added so the kept copy can later be overwritten or removed even when
  // the replaced file was read-only.
  QFile::setPermissions(backup, info.permissions() | QFileDevice::WriteOwner);
  undo.backup = backup;
  return true;
}

// A command none of the handlers knows is marked done and answers a plain successful outcome with
// no progress.
StepOutcome StepRunner::Run(StepList& steps, qsizetype index) {
  const StepFields f = ParseStep(steps[index].text);
  // A skipped step keeps undo.done false, so an abort has nothing to put back for it.
  if (!ConditionHolds(f.modules, settings_.selectedModules)) {
    StepOutcome outcome;
    outcome.skipped = true;
    return outcome;
  }
  if (f.command == QStringLiteral("COPY") || f.command == QStringLiteral("UPD")) return RunCopy(steps, index, f);
  if (f.command == QStringLiteral("MAKEDIR")) return RunMakeDir(steps, index, f);
  if (f.command == QStringLiteral("CREATEKEY") || f.command == QStringLiteral("SETKEY")) {
    return RunRegistry(steps, index, f);
  }
  if (f.command == QStringLiteral("SHORTCUT") || f.command == QStringLiteral("MIMETYPE") ||
      f.command == QStringLiteral("MIMEAPP")) {
    return RunFileWrite(steps, index, f);
  }
  steps[index].undo.done = true;
  return StepOutcome();
}

// The source is looked up in the package when one is open, and it is otherwise read from disk as a
// loose file. Progress is the step's weight, which is its size field.
StepOutcome StepRunner::RunCopy(StepList& steps, qsizetype index, const StepFields& f) {
  const QString source = f.Field(0);
  const QString destination = DiskPath(f.Field(1));
  Label(settings_.texts.copy + u' ' + RelativeTo(source, files_.InstallerFolder()));
  StepOutcome outcome;
  if (!EnsureFolder(FolderOf(destination), steps, index, outcome)) return outcome;
  // From here on the step itself sits at index + inserted; keeping the old index would put the
  // undo record on an inserted MAKEDIR step.
  index += outcome.inserted;
  UndoRecord& undo = steps[index].undo;
  QString error;
  if (!KeepEarlierFile(destination, undo, &error)) {
    outcome.ok = false;
    outcome.error = error;
    return outcome;
  }
  const PackageEntry* entry = files_.PackageOpen() ? files_.package().Find(source) : nullptr;
  const bool copied = entry != nullptr ? files_.package().Unpack(*entry, destination, &error)
                                       : CopyFileAtomically(DiskPath(source), destination, &error);
  if (!copied) {
    outcome.ok = false;
    outcome.error = error;
    return outcome;
  }
  // done and writtenFile are set only after a successful copy; if the copy fails, the backup of an
  // earlier file is already in undo.
  undo.done = true;
  undo.writtenFile = destination;
  outcome.progress = f.Weight();
  return outcome;
}

StepOutcome StepRunner::RunMakeDir(StepList& steps, qsizetype index, const StepFields& f) {
  // The trailing separator is removed so that FolderOf gives the parent and not the folder itself.
  const QString folder = WithoutSeparator(DiskPath(f.Field(0)));
  Label(settings_.texts.makeDir + u' ' + RelativeTo(folder, settings_.macros.dstRoot));
  StepOutcome outcome;
  // Read before anything is created, so createdFolder is true only for a folder this step made.
  // The parents go to EnsureFolder as separate MAKEDIR steps, and the folder itself to a second
  // CreateFolderChain call whose list is not used.
  const bool existed = QFileInfo(folder).isDir();
  if (!EnsureFolder(FolderOf(folder), steps, index, outcome)) return outcome;
  index += outcome.inserted;
  QStringList created;
  QString error;
  if (!CreateFolderChain(folder, &created, &error)) {
    outcome.ok = false;
    outcome.error = error;
    return outcome;
  }
  UndoRecord& undo = steps[index].undo;
  undo.done = true;
  undo.createdFolder = !existed;
  outcome.progress = 1;
  return outcome;
}

StepOutcome StepRunner::RunRegistry(StepList& steps, qsizetype index, const StepFields& f) {
  Label(settings_.texts.registry);
  platform::RegistryRoot root{};
  if (!ParseRegistryRoot(f.Field(0), &root)) {
    return Failed(QStringLiteral("not a registry root: %1").arg(f.Field(0)));
  }
  const QString key = f.Field(1);
  platform::Registry registry(root, settings_.registryFolder);
  UndoRecord& undo = steps[index].undo;
  // One check before any write serves both commands: CREATEKEY records it as existed, and SETKEY
  // records its negation as createdKey.
  const bool keyExisted = registry.KeyExists(key);
  if (f.command == QStringLiteral("CREATEKEY")) {
    if (!registry.OpenKey(key, true)) {
      return Failed(QStringLiteral("cannot create the registry key %1\\%2").arg(f.Field(0), key));
    }
    undo.done = true;
    undo.existed = keyExisted;
    StepOutcome outcome;
    outcome.progress = 1;
    return outcome;
  }
  const QString name = f.Field(2);
  const QString type = f.Field(3).toUpper();
  const QString value = ExpandMacros(f.Field(4), settings_.macros);
  std::optional<int32_t> number;
  // An INT value is parsed before anything is written, so a bad number fails without touching the
  // registry.
  if (type == QStringLiteral("INT")) {
    number = ParseIniInteger(value);
    if (!number) return Failed(QStringLiteral("%1: not a number: %2").arg(name, value));
  }
  // The old value is kept only when the key and the value both exist already. Its stored type
  // decides whether text or number is read, and every non-string type is read as an integer.
  if (registry.OpenKeyReadOnly(key) && registry.ValueExists(name)) {
    undo.existed = true;
    undo.oldType = registry.GetDataType(name);
    if (undo.oldType == platform::RegistryType::String) {
      registry.ReadString(name, undo.oldText);
    } else {
      registry.ReadInteger(name, undo.oldNumber);
    }
  }
  if (!registry.OpenKey(key, true)) {
    return Failed(QStringLiteral("cannot create the registry key %1\\%2").arg(f.Field(0), key));
  }
  undo.createdKey = !keyExisted;
  bool written = true;
  if (type == QStringLiteral("STR")) {
    written = registry.WriteString(name, value);
  } else if (type == QStringLiteral("INT")) {
    written = registry.WriteInteger(name, *number);
  } else if (type == QStringLiteral("BOOL")) {
    // Only the exact text "0" writes false; any other value writes true.
    written = registry.WriteBool(name, value != QStringLiteral("0"));
  }
  if (!written) return Failed(QStringLiteral("cannot write the registry value %1 of %2").arg(name, key));
  undo.done = true;
  // The step is rewritten only when macro expansion changed the value. The condition is added back
  // after "->" because MakeStep builds only the body, and Replace leaves the undo record in place.
  if (value != f.Field(4) && f.fields.size() > 4) {
    // The step records the value as written, so that the uninstall log
    // names it as the registry holds it.
    QStringList fields = f.fields;
    fields[4] = value;
    QString text = MakeStep(f.command, fields);
    if (!f.modules.isEmpty()) text += QStringLiteral("->") + f.modules.join(u',');
    steps.Replace(index, text);
  }
  StepOutcome outcome;
  outcome.progress = 1;
  return outcome;
}

// Builds the path and content for the command first, then follows RunCopy's order: folders, the
// earlier file, then an atomic write. Progress is set up front and reset to 0 if the backup or the
// write fails.
StepOutcome StepRunner::RunFileWrite(StepList& steps, qsizetype index, const StepFields& f) {
  QString path;
  QByteArray bytes;
  bool executable = false;
  StepOutcome outcome;
  if (f.command == QStringLiteral("SHORTCUT")) {
    const QString folder = WithSeparator(DiskPath(f.Field(0)));
    path = folder + ChangeExtension(f.Field(1), QStringLiteral(".desktop"));
    bytes = ShortcutEntry(f.Field(1), f.Field(2));
    executable = true;  // a launcher on the desktop must be executable
    outcome.progress = 1;  // its weight is planned, so the bar reaches its end
  } else if (f.command == QStringLiteral("MIMETYPE")) {
    path = DiskPath(f.Field(0));
    bytes = MimeTypeDefinition(f.Field(1), f.Field(2), f.Field(3));
    outcome.progress = 1;
  } else {
    path = DiskPath(f.Field(0));
    // Passes the description, command, icon and MIME type fields, in that order.
    bytes = AssociationEntry(f.Field(2), f.Field(4), f.Field(3), f.Field(1));
    outcome.progress = 1;
  }
  if (!EnsureFolder(FolderOf(path), steps, index, outcome)) return outcome;
  index += outcome.inserted;
  UndoRecord& undo = steps[index].undo;
  QString error;
  if (!KeepEarlierFile(path, undo, &error) || !WriteFileAtomically(path, bytes, executable, &error)) {
    outcome.ok = false;
    outcome.error = error;
    outcome.progress = 0;
    return outcome;
  }
  undo.done = true;
  undo.writtenFile = path;
  return outcome;
}

}  // namespace vidoka::install
