// Recovery copies of unsaved work: while the work in a window is modified,
// the window hands the bytes of its project file to a TRecoveryStore every
// few minutes, and the store keeps them in the recovery folder. A normal
// exit, a save or new work removes the copy; after a crash or a killed
// process the copy stays, and the next start offers it.
//
// Files, for a store whose id is <id> (a random 32-digit hex name, new for
// every process, so that a program started after a reboot never takes a
// dead program's copy for its own):
//   <id>.lgx    the work, a complete project file
//   <id>.name   the project file the work belongs to (UTF-8, one line);
//               missing for untitled work
//   <id>.lock   a QLockFile held for as long as the store owns the copy
// Each file is written to a temporary name and renamed over the old one.
//
// Ownership. A store takes its own lock when it first saves, and keeps it
// until it is destroyed. A copy whose lock can be taken (its owner died: the
// lock file names a process that no longer runs, or there is no lock file)
// is an orphan. ClaimOrphans takes the lock of every orphan, so of two
// programs started at once only one offers a copy; a copy whose owner still
// runs (another window open at the same time) is never touched.
//
// Writing happens on a worker thread: Save and Discard only queue, and a
// queued operation that has not started yet is replaced by a newer one (the
// newest state is the only one worth writing). The destructor waits for the
// queue; it leaves the copy in place, since only Discard means that the work
// is safe.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QLockFile;

namespace vidoka::appkit {

// The longest original file name read from a ".name" file.
inline constexpr qint64 kMaxRecoveryNameBytes = 4096;

// A copy left behind by a program that ended without removing it.
struct TRecoveryCopy {
  QString Id;
  QString ProjectPath;   // <folder>/<id>.lgx
  QString OriginalFile;  // empty: untitled work
  QDateTime Saved;       // when the copy was written
};

class TRecoveryStore {
 public:
  // A store in `folder` (made when the first copy is written). Nothing is
  // created on disk until then.
  explicit TRecoveryStore(const QString& folder);
  ~TRecoveryStore();
  TRecoveryStore(const TRecoveryStore&) = delete;
  TRecoveryStore& operator=(const TRecoveryStore&) = delete;

  const QString& Folder() const { return folder_; }
  const QString& Id() const { return id_; }
  // This store's copy: <folder>/<id>.lgx.
  QString ProjectPath() const;
  QString NamePath() const;
  QString LockPath() const;

  // Queues writing `project` (the bytes of a project file) as this store's
  // copy, remembering `originalFile` (empty for untitled work). The same
  // bytes and name as the last save queued are not written again. False
  // when the folder cannot be made or the lock cannot be taken (nothing is
  // queued then).
  bool Save(const QByteArray& project, const QString& originalFile);
  // Queues removing this store's copy, after every write queued before it.
  // Nothing when no copy was saved since the last Discard.
  void Discard();
  // Waits until every queued write and removal has been done.
  void WaitIdle();
  // Why the last write failed; empty after one that worked.
  QString LastError() const;

  // The orphans in the folder, newest first, each claimed (its lock is held
  // by this store until Remove or Release). A copy whose owner still runs,
  // and this store's own copy, are left alone.
  std::vector<TRecoveryCopy> ClaimOrphans();
  // Deletes a claimed copy's files and gives up its lock.
  void Remove(const TRecoveryCopy& copy);
  // Gives up a claimed copy's lock and leaves its files for a later start.
  void Release(const TRecoveryCopy& copy);

 private:
  struct Job {
    bool remove = false;
    QByteArray project;
    QString originalFile;
  };

  QString PathOf(const QString& id, const char* suffix) const;
  bool TakeOwnLock();
  void Work();
  void Run(const Job& job);

  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> ownLock_;
  std::map<QString, std::unique_ptr<QLockFile>> claimed_;
  // What the last queued save held, so an unchanged work is not rewritten.
  bool saved_ = false;
  QByteArray lastProject_;
  QString lastOriginal_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Job> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  QString lastError_;
  std::thread worker_;
};

}  // namespace vidoka::appkit
