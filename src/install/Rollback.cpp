/*
 * Undoes one carried-out step using its undo-form log entry, its parsed fields and its UndoRecord.
 * Files are restored from backup or deleted, created folders are removed, created registry keys
 * are deleted, and registry values are written back or deleted. Each handled item is reported
 * through onLabel with the remove label in front, even when nothing needs undoing.
 */
#include "install/Rollback.h"

#include <QFileInfo>
#include <QThread>

#include "install/FileOps.h"
#include "install/InstallPaths.h"
#include "install/StepRunner.h"
#include "install/UninstallLog.h"
#include "platform/qt/Registry.h"

namespace vidoka::install {
namespace {

constexpr int kFolderTries = 5;

void SetError(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

Rollback::Rollback(QString registryFolder, QString destination, QString removeLabel)
    : registryFolder_(std::move(registryFolder)),
      destination_(std::move(destination)),
      removeLabel_(std::move(removeLabel)) {}

void Rollback::Label(const QString& item) const {
  if (onLabel) onLabel(removeLabel_ + u' ' + item);
}

bool Rollback::Undo(const Step& step, qint64* progress, QString* error) {
  *progress = 1;
  const QString entry = LogEntry(step.text, true);
  const UndoRecord& undo = step.undo;
  const StepFields f = ParseStep(step.text);
  if (entry.startsWith(QStringLiteral("FILE("))) {
    const qsizetype bar = entry.lastIndexOf(u'|');
    bool numeric = false;
    const qint64 size = entry.mid(bar + 1).toLongLong(&numeric);
    *progress = numeric ? size : 1;
    // Without a recorded written file, the path is the entry text after "FILE(", with its last
    // character, the closing bracket, removed.
    const QString path = undo.writtenFile.isEmpty() ? EntryOf(entry.left(bar)).mid(5).chopped(1)
                                                    : undo.writtenFile;
    Label(RelativeTo(path, destination_));
    // A step not carried out, or one that wrote no file, has nothing to undo.
    if (!undo.done || undo.writtenFile.isEmpty()) return true;
    if (!undo.backup.isEmpty()) {
      if (!CopyFileAtomically(undo.backup, path, error)) return false;
      QFile::setPermissions(path, QFile::permissions(undo.backup));
      return true;
    }
    if (undo.existed) return true;  // an earlier file we could not keep stays
    return RemoveFile(path, error);
  }
  if (f.command == QStringLiteral("MAKEDIR")) {
    const QString folder = WithoutSeparator(DiskPath(f.Field(0)));
    Label(RelativeTo(folder, destination_));
    if (!undo.done || !undo.createdFolder) return true;
    // Removal is retried only while the folder is still empty. Once the folder holds something,
    // further tries cannot succeed, so the loop stops and the step fails.
    for (int attempt = 0; attempt < kFolderTries; ++attempt) {
      if (RemoveEmptyFolder(folder)) return true;
      if (!IsEmptyFolder(folder)) break;  // waiting does not empty it
      if (wait) {
        wait();
      } else {
        QThread::msleep(100);
      }
    }
    SetError(error, QStringLiteral("the folder %1 is not empty").arg(folder));
    return false;
  }
  platform::RegistryRoot root{};
  if ((f.command == QStringLiteral("SETKEY") || f.command == QStringLiteral("CREATEKEY")) &&
      ParseRegistryRoot(f.Field(0), &root)) {
    platform::Registry registry(root, registryFolder_);
    const QString key = f.Field(1);
    if (f.command == QStringLiteral("CREATEKEY")) {
      Label(key);
      // A key is deleted only if this installation created it and it still exists.
      if (!undo.done || undo.existed || !registry.KeyExists(key)) return true;
      if (!registry.DeleteKey(key)) {
        SetError(error, QStringLiteral("cannot delete the registry key %1").arg(key));
        return false;
      }
      return true;
    }
    const QString name = f.Field(2);
    Label(name);
    if (!undo.done || !registry.OpenKey(key, false)) return true;
    bool ok = true;
    if (undo.existed) {
      // The earlier value is written back with its earlier type: string, bool (nonzero is true),
      // or otherwise integer.
      ok = undo.oldType == platform::RegistryType::String  ? registry.WriteString(name, undo.oldText)
           : undo.oldType == platform::RegistryType::Bool  ? registry.WriteBool(name, undo.oldNumber != 0)
                                                           : registry.WriteInteger(name, undo.oldNumber);
    } else if (registry.ValueExists(name)) {
      ok = registry.DeleteValue(name);
    }
    // A key created just for this value is deleted once it holds no values.
    if (ok && undo.createdKey && registry.GetValueNames().isEmpty()) ok = registry.DeleteKey(key);
    if (!ok) SetError(error, QStringLiteral("cannot restore the registry value %1 of %2").arg(name, key));
    return ok;
  }
  // Other commands, and registry commands whose root does not parse, need no undo.
  return true;
}

}  // namespace vidoka::install
