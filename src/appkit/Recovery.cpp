/*
 * Queues this process's recovery copy for a worker thread and manages the lock files that mark
 * which copies belong to a running program. Save and Discard run on the caller's thread: they keep
 * the last queued state in saved_, lastProject_ and lastOriginal_, then put a job in pending_
 * under mutex_ and wake the worker. Work takes one job at a time, marks busy_, runs it without the
 * mutex, and signals idle_ once nothing new has been queued. WaitIdle waits on idle_. claimed_ and
 * ownLock_ are touched only by the caller's methods and the destructor, never by the worker, so
 * they are used without the mutex.
 */
#include "appkit/Recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <algorithm>

#include "platform/qt/SafeSave.h"

namespace vidoka::appkit {
namespace {

// Ids are the store's own random names; any other ".lgx" in the folder is
// somebody else's file and is never touched.
bool IsStoreId(const QString& id) {
  // Only 32 lowercase hex digits pass, the form QUuid::Id128 produces, so a name with capitals is
  // skipped.
  if (id.size() != 32) return false;
  return std::all_of(id.cbegin(), id.cend(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
  });
}

std::unique_ptr<QLockFile> MakeLock(const QString& path) {
  auto lock = std::make_unique<QLockFile>(path);
  // Held for hours: only a dead owner makes a lock stale, never its age.
  lock->setStaleLockTime(0);
  return lock;
}

QString ReadOriginalName(const QString& path) {
  QFile file(path);
  // An unreadable file, or one over the limit, gives an empty name, and the copy then looks
  // untitled.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRecoveryNameBytes) return QString();
  const QByteArray bytes = file.read(kMaxRecoveryNameBytes);
  // Only the first line counts; trimming drops the '\n' that Run writes after the name, and any
  // CR.
  return QString::fromUtf8(bytes).section(u'\n', 0, 0).trimmed();
}

}  // namespace

TRecoveryStore::TRecoveryStore(const QString& folder)
    : folder_(folder), id_(QUuid::createUuid().toString(QUuid::Id128)) {
  // The slash lets PathOf simply concatenate. An empty folder stays empty, and TakeOwnLock and
  // ClaimOrphans then refuse to work.
  if (!folder_.isEmpty() && !folder_.endsWith(u'/') && !folder_.endsWith(QDir::separator())) folder_ += u'/';
  worker_ = std::thread([this] { Work(); });
}

TRecoveryStore::~TRecoveryStore() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // stopping_ is set under the mutex so that the worker's wait predicate sees it. Work returns
    // only when no job is pending, so a queued save is still written before join returns.
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
  claimed_.clear();
  // The own lock is released last and the files stay, so the next start finds them as an orphan.
  ownLock_.reset();
}

QString TRecoveryStore::PathOf(const QString& id, const char* suffix) const {
  return folder_ + id + QLatin1String(suffix);
}

QString TRecoveryStore::ProjectPath() const { return PathOf(id_, ".lgx"); }
QString TRecoveryStore::NamePath() const { return PathOf(id_, ".name"); }
QString TRecoveryStore::LockPath() const { return PathOf(id_, ".lock"); }

bool TRecoveryStore::TakeOwnLock() {
  // Once taken, the lock is kept, and later saves do not touch the lock file again.
  if (ownLock_) return true;
  if (folder_.isEmpty() || !QDir().mkpath(folder_)) return false;
  auto lock = MakeLock(LockPath());
  if (!lock->tryLock(0)) return false;
  ownLock_ = std::move(lock);
  return true;
}

bool TRecoveryStore::Save(const QByteArray& project, const QString& originalFile) {
  if (!TakeOwnLock()) {
    std::lock_guard<std::mutex> guard(mutex_);
    lastError_ = QStringLiteral("cannot use the recovery folder %1").arg(folder_);
    return false;
  }
  // An unchanged save is skipped only while the last write worked; after a failure the same bytes
  // are queued again. LastError may still describe an earlier job that was already run.
  if (saved_ && project == lastProject_ && originalFile == lastOriginal_ && LastError().isEmpty()) return true;
  saved_ = true;
  lastProject_ = project;
  lastOriginal_ = originalFile;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // Assigning replaces a job that has not started. A job that Work has already taken keeps
    // running, and this one follows it.
    pending_ = Job{false, project, originalFile};
  }
  wake_.notify_all();
  return true;
}

void TRecoveryStore::Discard() {
  if (!saved_) return;
  saved_ = false;
  lastProject_.clear();
  lastOriginal_.clear();
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // A removal replaces any pending save, since that copy is about to be deleted anyway.
    pending_ = Job{true, {}, {}};
  }
  wake_.notify_all();
}

void TRecoveryStore::WaitIdle() {
  std::unique_lock<std::mutex> guard(mutex_);
  // An empty pending_ is not enough on its own, because Run may still be writing the job it took.
  idle_.wait(guard, [this] { return !pending_ && !busy_; });
}

QString TRecoveryStore::LastError() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return lastError_;
}

void TRecoveryStore::Work() {
  std::unique_lock<std::mutex> guard(mutex_);
  for (;;) {
    wake_.wait(guard, [this] { return pending_.has_value() || stopping_; });
    // When stopping_ is set but a job is still pending, the loop runs that job before returning.
    if (!pending_) return;  // stopping with nothing left to do
    const Job job = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    // The mutex is free during disk work, so Save and Discard can queue without waiting.
    guard.unlock();
    Run(job);
    guard.lock();
    busy_ = false;
    // When a new job arrived during Run, idle_ is not signalled; the next pass of the loop runs
    // that job first.
    if (!pending_) idle_.notify_all();
  }
}

void TRecoveryStore::Run(const Job& job) {
  QString error;
  if (job.remove) {
    QFile::remove(ProjectPath());
    QFile::remove(NamePath());
  } else {
    bool ok = true;
    if (job.originalFile.isEmpty()) {
      // Untitled work removes any ".name" left by an earlier save that had a name.
      QFile::remove(NamePath());
    } else {
      // When the name cannot be written, the project is not written either, and error holds the
      // reason.
      ok = platform::SaveWholeFile(NamePath(), job.originalFile.toUtf8() + '\n', &error);
    }
    if (ok) platform::SaveWholeFile(ProjectPath(), job.project, &error);
  }
  std::lock_guard<std::mutex> guard(mutex_);
  // Every job sets the error, so a job that works clears an earlier failure; removals always leave
  // it empty.
  lastError_ = error;
}

std::vector<TRecoveryCopy> TRecoveryStore::ClaimOrphans() {
  std::vector<TRecoveryCopy> copies;
  if (folder_.isEmpty()) return copies;
  const QFileInfoList files =
      QDir(folder_).entryInfoList({QStringLiteral("*.lgx")}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& file : files) {
    const QString id = file.completeBaseName();
    if (!IsStoreId(id) || id == id_) continue;
    // A copy already claimed by this store is listed again without taking a second lock.
    if (claimed_.count(id) == 0) {
      auto lock = MakeLock(PathOf(id, ".lock"));
      if (!lock->tryLock(0)) continue;  // its program still runs
      claimed_.emplace(id, std::move(lock));
    }
    // Saved is the modification time of the ".lgx" file.
    copies.push_back({id, file.filePath(), ReadOriginalName(PathOf(id, ".name")), file.lastModified()});
  }
  std::stable_sort(copies.begin(), copies.end(),
                   [](const TRecoveryCopy& a, const TRecoveryCopy& b) { return a.Saved > b.Saved; });
  return copies;
}

void TRecoveryStore::Remove(const TRecoveryCopy& copy) {
  const auto claim = claimed_.find(copy.Id);
  // A copy that was never claimed is left untouched.
  if (claim == claimed_.end()) return;
  QFile::remove(PathOf(copy.Id, ".lgx"));
  QFile::remove(PathOf(copy.Id, ".name"));
  claimed_.erase(claim);  // unlocking deletes the lock file
}

// Erasing destroys the QLockFile, which unlocks it; the files remain for a later start.
void TRecoveryStore::Release(const TRecoveryCopy& copy) { claimed_.erase(copy.Id); }

}  // namespace vidoka::appkit
