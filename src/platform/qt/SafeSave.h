// Writing a file safely: into a temporary file in the target's folder that
// is renamed over the target only when everything was written (QSaveFile),
// so a failed save never destroys the earlier file. Only a regular file or a
// new name is ever replaced: a folder, a pipe or a device is refused, never
// turned into a regular file. Every failure names the file and gives the
// system's own reason ("No space left on device"), never "Unknown error".
#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace vidoka::platform {

// False, with the reason, when `path` names something other than a regular
// file: such a target is never written.
bool CheckSaveTarget(const QString& path, QString* reason = nullptr);

// A file written in pieces.
class TSafeSave {
 public:
  explicit TSafeSave(const QString& path);
  ~TSafeSave();
  TSafeSave(const TSafeSave&) = delete;
  TSafeSave& operator=(const TSafeSave&) = delete;

  // Checks the target and opens the temporary file.
  bool Open();
  // Writes all of the bytes, or fails.
  bool Write(QByteArrayView bytes);
  // Moves to a position of what was written (to fill in a header).
  bool Seek(qint64 position);
  // Renames the temporary file over the target.
  bool Commit();
  // Drops the temporary file; the target stays as it was.
  void Cancel();
  // "cannot write <path>: <reason>" after a failure.
  const QString& Error() const { return error_; }

 private:
  bool Fail(const QString& reason);

  QString path_;
  QSaveFile file_;
  QString error_;
};

// Writes the bytes as the whole file `path`. False with the reason (naming
// the file) in `error`.
bool SaveWholeFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);

}  // namespace vidoka::platform
