/*
 * Carries out the file steps of installing and removing: writing and copying files, making and
 * removing folders, and changing write permission. Writes go through QSaveFile, which fills a
 * temporary file and replaces the target only on commit, so a failed write leaves an earlier file
 * in place. Failing functions answer false and put a one-line reason in `error` when one is given.
 * RemoveFile and RemoveEmptyFolder treat an already missing target as done.
 */
#include "install/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "install/InstallPaths.h"

namespace vidoka::install {
namespace {

void SetError(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

// Read and write for the owner, read for group and others; kExecutable adds execute for everyone.
constexpr QFileDevice::Permissions kReadable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kExecutable =
    QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, bool executable,
                         QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    SetError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return false;
  }
  // Applied after commit, so the permissions land on the final file.
  QFile::setPermissions(path, executable ? kReadable | kExecutable : kReadable);
  return true;
}

bool CopyFileAtomically(const QString& source, const QString& destination, QString* error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    SetError(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    return false;
  }
  QSaveFile out(destination);
  if (!out.open(QIODevice::WriteOnly)) {
    SetError(error, QStringLiteral("cannot write %1: %2").arg(destination, out.errorString()));
    return false;
  }
  char buffer[64 * 1024];
  for (;;) {
    const qint64 got = in.read(buffer, sizeof buffer);
    if (got < 0) {
      // Without a commit the temporary file is discarded and the old destination stays untouched.
      out.cancelWriting();
      SetError(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
      return false;
    }
    if (got == 0) break;
    if (out.write(buffer, got) != got) {
      out.cancelWriting();
      SetError(error, QStringLiteral("cannot write %1: %2").arg(destination, out.errorString()));
      return false;
    }
  }
  if (!out.commit()) {
    SetError(error, QStringLiteral("cannot write %1: %2").arg(destination, out.errorString()));
    return false;
  }
  // Only the source owner's execute bit decides whether the copy is executable.
  const bool executable = in.permissions() & QFileDevice::ExeOwner;
  QFile::setPermissions(destination, executable ? kReadable | kExecutable : kReadable);
  return true;
}

bool CreateFolderChain(const QString& folder, QStringList* created, QString* error) {
  const QString target = WithoutSeparator(DiskPath(folder));
  if (target.isEmpty()) {
    SetError(error, QStringLiteral("no folder given"));
    return false;
  }
  QStringList missing;
  // Walks up until an existing folder or "/" and collects the missing folders outermost first.
  // Example: for /opt/a/b with /opt present, /opt/a is made, then /opt/a/b.
  for (QString f = target; !f.isEmpty() && f != QStringLiteral("/");
       f = WithoutSeparator(FolderOf(f))) {
    const QFileInfo info(f);
    if (info.exists()) {
      // An existing file in the chain stops the call before any folder is made.
      if (!info.isDir()) {
        SetError(error, QStringLiteral("%1 is a file, not a folder").arg(f));
        return false;
      }
      break;
    }
    missing.prepend(f);
    if (FolderOf(f).isEmpty()) break;
  }
  for (const QString& f : missing) {
    // A folder that exists despite a failed mkdir counts as made.
    if (!QDir().mkdir(f) && !QFileInfo(f).isDir()) {
      SetError(error, QStringLiteral("cannot create the folder %1").arg(f));
      return false;
    }
    if (created != nullptr) created->append(f);
  }
  return true;
}

bool RemoveFile(const QString& path, QString* error) {
  const QFileInfo info(path);
  // Nothing there is success. A broken symbolic link fails exists() but is still removed.
  if (!info.exists() && !info.isSymLink()) return true;
  if (info.isDir() && !info.isSymLink()) {
    SetError(error, QStringLiteral("%1 is a folder, not a file").arg(path));
    return false;
  }
  QFile file(path);
  // Write permission is added first so that a read-only file can be deleted.
  file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
  if (!file.remove()) {
    SetError(error, QStringLiteral("cannot delete %1: %2").arg(path, file.errorString()));
    return false;
  }
  return true;
}

bool IsEmptyFolder(const QString& folder) {
  const QDir dir(folder);
  // Hidden and system entries count, so a folder holding only dotfiles is not empty; a missing
  // folder is not empty either.
  return dir.exists() &&
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

bool RemoveEmptyFolder(const QString& folder) {
  const QString path = WithoutSeparator(DiskPath(folder));
  // For a path that is not a folder: true when nothing exists there, false when a file stands in
  // its place.
  if (!QFileInfo(path).isDir()) return !QFileInfo::exists(path);
  if (!IsEmptyFolder(path)) return false;
  return QDir().rmdir(path);
}

void SetReadOnly(const QString& path, bool readOnly) {
  QFileDevice::Permissions p = QFile::permissions(path);
  if (readOnly) {
    p &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup |
           QFileDevice::WriteOther);
  } else {
    // Making a file read-only clears write for everyone, but undoing it gives write back only to
    // the owner.
    p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
  }
  QFile::setPermissions(path, p);
}

QString SystemFolderOf(const QString& destination) {
  const QString root = WithSeparator(DiskPath(destination));
  // An existing subfolder named system in any letter case is reused, the first in name order.
  // Otherwise System/ is answered, which may not exist yet.
  const QStringList entries = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : entries) {
    if (name.compare(QStringLiteral("system"), Qt::CaseInsensitive) == 0) return root + name + u'/';
  }
  return root + QStringLiteral("System/");
}

}  // namespace vidoka::install
