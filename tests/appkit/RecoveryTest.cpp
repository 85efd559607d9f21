#include "appkit/Recovery.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>

namespace vidoka::appkit {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// The id of a process that has ended: its lock is what a killed program
// leaves behind.
qint64 DeadProcessId() {
  QProcess p;
  p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
  EXPECT_TRUE(p.waitForStarted(10000));
  const qint64 pid = p.processId();
  EXPECT_TRUE(p.waitForFinished(10000));
  return pid;
}

class RecoveryStoreTest : public ::testing::Test {
 protected:
  QString Folder() const { return dir_.filePath(QStringLiteral("data/vidoka/recovery")); }
  QString FileIn(const QString& name) const { return Folder() + u'/' + name; }

  // A copy as a crashed program leaves it: the project, the name file and
  // a lock naming a process that has died.
  void LeaveCrashedCopy(const QString& id, const QByteArray& project, const QByteArray& name) {
    QDir().mkpath(Folder());
    WriteAll(FileIn(id + QStringLiteral(".lgx")), project);
    if (!name.isNull()) WriteAll(FileIn(id + QStringLiteral(".name")), name);
    const qint64 pid = DeadProcessId();
    ASSERT_GT(pid, 0);
    WriteAll(FileIn(id + QStringLiteral(".lock")), QByteArray::number(pid) + "\nVidokaLogo\n" +
                                                       QSysInfo::machineHostName().toUtf8() + "\n");
  }

  QTemporaryDir dir_;
};

const QString kIdA = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kIdB = QStringLiteral("fedcba9876543210fedcba9876543210");

TEST_F(RecoveryStoreTest, NothingIsCreatedBeforeTheFirstSave) {
  {
    TRecoveryStore store(Folder());
    store.Discard();
    store.WaitIdle();
    EXPECT_TRUE(store.ClaimOrphans().empty());
  }
  EXPECT_FALSE(QFileInfo::exists(Folder()));
}

TEST_F(RecoveryStoreTest, SaveWritesTheWorkAndItsNameAndDiscardRemovesThem) {
  struct Case {
    const char* what;
    QString original;
  };
  const Case cases[] = {
      {"titled work", QStringLiteral("/home/anna/Logo/kert árvíztűrő.lgx")},
      {"untitled work", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRecoveryStore store(Folder());
    ASSERT_TRUE(store.Save(QByteArray("project bytes\0with a zero", 25), c.original));
    store.WaitIdle();
    EXPECT_EQ(store.LastError(), QString());
    EXPECT_EQ(ReadAll(store.ProjectPath()), QByteArray("project bytes\0with a zero", 25));
    EXPECT_EQ(QFileInfo::exists(store.NamePath()), !c.original.isEmpty());
    if (!c.original.isEmpty()) {
      EXPECT_EQ(QString::fromUtf8(ReadAll(store.NamePath())), c.original + u'\n');
    }
    EXPECT_TRUE(QFileInfo::exists(store.LockPath()));

    store.Discard();
    store.WaitIdle();
    EXPECT_FALSE(QFileInfo::exists(store.ProjectPath()));
    EXPECT_FALSE(QFileInfo::exists(store.NamePath()));
  }
}

TEST_F(RecoveryStoreTest, TheNewestSaveWinsAndUntitledWorkLosesItsOldName) {
  TRecoveryStore store(Folder());
  ASSERT_TRUE(store.Save("first", QStringLiteral("/a/kert.lgx")));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.Save("step " + QByteArray::number(i), QStringLiteral("/a/kert.lgx")));
  ASSERT_TRUE(store.Save("last", QString()));
  store.WaitIdle();
  EXPECT_EQ(ReadAll(store.ProjectPath()), QByteArray("last"));
  EXPECT_FALSE(QFileInfo::exists(store.NamePath()));
  // A save after a discard writes again, even the same bytes.
  store.Discard();
  ASSERT_TRUE(store.Save("last", QString()));
  store.WaitIdle();
  EXPECT_EQ(ReadAll(store.ProjectPath()), QByteArray("last"));
}

TEST_F(RecoveryStoreTest, AFolderThatCannotBeMadeRefusesTheSave) {
  WriteAll(dir_.filePath(QStringLiteral("data")), "a file where the folder should be");
  TRecoveryStore store(Folder());
  EXPECT_FALSE(store.Save("work", QString()));
  EXPECT_FALSE(store.LastError().isEmpty());
  store.Discard();
  store.WaitIdle();
}

// A program that ends without discarding (the window was destroyed, not
// closed) leaves its copy, and the next store finds it.
TEST_F(RecoveryStoreTest, ACopyLeftBehindIsFoundByTheNextStore) {
  QString leftId;
  {
    TRecoveryStore first(Folder());
    ASSERT_TRUE(first.Save("old work", QStringLiteral("/a/kert.lgx")));
    leftId = first.Id();
  }
  TRecoveryStore next(Folder());
  const std::vector<TRecoveryCopy> copies = next.ClaimOrphans();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].Id, leftId);
  EXPECT_EQ(copies[0].OriginalFile, QStringLiteral("/a/kert.lgx"));
  EXPECT_EQ(ReadAll(copies[0].ProjectPath), QByteArray("old work"));
  EXPECT_NE(next.Id(), leftId);
}

// Every copy whose program died is offered newest first, with its name;
// a broken name file means untitled, and foreign files are left alone.
TEST_F(RecoveryStoreTest, CrashedCopiesAreClaimedNewestFirstAndForeignFilesAreLeftAlone) {
  LeaveCrashedCopy(kIdA, "older", "/a/older.lgx\nrest is ignored\n");
  LeaveCrashedCopy(kIdB, "newer", QByteArray(kMaxRecoveryNameBytes + 1, 'x'));
  QFile(FileIn(kIdA + QStringLiteral(".lgx"))).setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                                            QFileDevice::FileModificationTime);
  WriteAll(FileIn(QStringLiteral("notes.lgx")), "a pupil's own file");
  WriteAll(FileIn(QStringLiteral("0123456789ABCDEF0123456789ABCDEF.lgx")), "not one of ours");

  TRecoveryStore store(Folder());
  const std::vector<TRecoveryCopy> copies = store.ClaimOrphans();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].Id, kIdB);
  EXPECT_EQ(copies[0].OriginalFile, QString());  // the name file is too long to be one
  EXPECT_EQ(copies[1].Id, kIdA);
  EXPECT_EQ(copies[1].OriginalFile, QStringLiteral("/a/older.lgx"));

  store.Remove(copies[0]);
  store.Release(copies[1]);
  EXPECT_FALSE(QFileInfo::exists(FileIn(kIdB + QStringLiteral(".lgx"))));
  EXPECT_FALSE(QFileInfo::exists(FileIn(kIdB + QStringLiteral(".name"))));
  EXPECT_FALSE(QFileInfo::exists(FileIn(kIdB + QStringLiteral(".lock"))));
  EXPECT_TRUE(QFileInfo::exists(FileIn(kIdA + QStringLiteral(".lgx"))));
  EXPECT_TRUE(QFileInfo::exists(FileIn(QStringLiteral("notes.lgx"))));
  // Released, it is offered again.
  TRecoveryStore later(Folder());
  ASSERT_EQ(later.ClaimOrphans().size(), 1u);
}

// Two windows open at once: neither takes the other's copy, and of two
// programs starting at once only one gets a dead program's copy.
TEST_F(RecoveryStoreTest, ALiveOwnersCopyIsNeverTakenAndAClaimIsExclusive) {
  TRecoveryStore running(Folder());
  ASSERT_TRUE(running.Save("live work", QString()));
  running.WaitIdle();
  // A window open for hours: its lock is old, but its owner runs.
  QFile lockFile(running.LockPath());
  ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-5 * 3600), QFileDevice::FileModificationTime));
  lockFile.close();
  LeaveCrashedCopy(kIdA, "dead work", QByteArray());

  TRecoveryStore first(Folder());
  TRecoveryStore second(Folder());
  const std::vector<TRecoveryCopy> claimed = first.ClaimOrphans();
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_EQ(claimed[0].Id, kIdA);
  EXPECT_TRUE(second.ClaimOrphans().empty());
  // Removing or releasing what it does not hold does nothing.
  second.Remove(claimed[0]);
  EXPECT_TRUE(QFileInfo::exists(claimed[0].ProjectPath));

  first.Remove(claimed[0]);
  EXPECT_FALSE(QFileInfo::exists(claimed[0].ProjectPath));
  EXPECT_EQ(ReadAll(running.ProjectPath()), QByteArray("live work"));
  EXPECT_TRUE(second.ClaimOrphans().empty());
}

}  // namespace
}  // namespace vidoka::appkit
