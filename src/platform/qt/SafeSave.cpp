/*
 * Wraps QSaveFile so that a file is replaced only after every byte was written and flushed. Open
 * checks the target and opens the temporary file, Write loops until all bytes are taken, and
 * Commit flushes and renames. Every failure goes through Fail, which records the message naming
 * the path and drops the temporary file. SaveWholeFile runs Open, Write and Commit in that order
 * and stops at the first failure.
 */
#include "platform/qt/SafeSave.h"

#include <QFileInfo>

#include <cerrno>

namespace vidoka::platform {

bool CheckSaveTarget(const QString& path, QString* reason) {
  const QFileInfo target(path);
  // A dangling link or another special file is not followed either.
  if (!target.exists() && !target.isSymLink()) return true;
  // QFileInfo::isFile follows links, so a symbolic link to a regular file is accepted here.
  if (target.isFile()) return true;
  if (reason) {
    *reason = target.isDir() ? QStringLiteral("it is a folder")
                             : QStringLiteral("it is not a regular file (a pipe, a device or a broken link)");
  }
  return false;
}

TSafeSave::TSafeSave(const QString& path) : path_(path), file_(path) {}

TSafeSave::~TSafeSave() {
  if (file_.isOpen()) file_.cancelWriting();
}

bool TSafeSave::Fail(const QString& reason) {
  error_ = QStringLiteral("cannot write %1: %2").arg(path_, reason);
  if (file_.isOpen()) file_.cancelWriting();
  return false;
}

bool TSafeSave::Open() {
  QString reason;
  if (!CheckSaveTarget(path_, &reason)) return Fail(reason);
  // errno is cleared first so that a value left over from an earlier call is not reported as this
  // failure's reason.
  errno = 0;
  if (!file_.open(QIODevice::WriteOnly)) return Fail(errno != 0 ? qt_error_string(errno) : file_.errorString());
  return true;
}

bool TSafeSave::Write(QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    errno = 0;
    const qint64 wrote = file_.write(bytes.data() + done, bytes.size() - done);
    // A zero return also counts as a failure; without that the loop would repeat the same write
    // forever.
    if (wrote <= 0) {
      // The system's reason of the short write, read at once: Qt reports a
      // full disk as an unknown error.
      const int code = errno;
      return Fail(code != 0 ? qt_error_string(code) : file_.errorString());
    }
    done += wrote;
  }
  return true;
}

bool TSafeSave::Seek(qint64 position) {
  if (file_.seek(position)) return true;
  return Fail(file_.errorString());
}

bool TSafeSave::Commit() {
  errno = 0;
  if (!file_.flush()) {
    const int code = errno;
    return Fail(code != 0 ? qt_error_string(code) : file_.errorString());
  }
  // The rename is tried only after the flush succeeded, so buffered bytes that never reached the
  // disk do not replace the target.
  if (!file_.commit()) return Fail(file_.errorString());
  return true;
}

void TSafeSave::Cancel() {
  if (file_.isOpen()) file_.cancelWriting();
}

bool SaveWholeFile(const QString& path, QByteArrayView bytes, QString* error) {
  TSafeSave file(path);
  if (file.Open() && file.Write(bytes) && file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

}  // namespace vidoka::platform
