// Files are replaced only when they are regular files, and a failed write
// names its real cause.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/qt/SafeSave.h"

namespace vidoka::platform {
namespace {

TEST(SafeSave, WritesANewFileAndReplacesARegularOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.bin"));
  QString error;
  ASSERT_TRUE(SaveWholeFile(path, QByteArray("one"), &error)) << error.toStdString();
  ASSERT_TRUE(SaveWholeFile(path, QByteArray("two"), &error)) << error.toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("two"));
}

// A pipe, a device or a folder is never turned into a regular file.
TEST(SafeSave, RefusesTargetsThatAreNotRegularFiles) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = dir.filePath(QStringLiteral("folder"));
  ASSERT_TRUE(QDir().mkdir(folder));
  for (const QString& target : {fifo, folder, QStringLiteral("/dev/null")}) {
    SCOPED_TRACE(target.toStdString());
    QString error;
    EXPECT_FALSE(SaveWholeFile(target, QByteArray("x"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot write ") + target)) << error.toStdString();
  }
  EXPECT_FALSE(QFileInfo(fifo).isFile());
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A write the system refuses part-way (here the process's file size limit
// standing in for a full disk) gives the system's reason and leaves the
// earlier file as it was.
TEST(SafeSave, AFailedWriteNamesTheSystemsReason) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.bin"));
  ASSERT_TRUE(SaveWholeFile(path, QByteArray("earlier")));
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  QString error;
  const bool ok = SaveWholeFile(path, QByteArray(100000, 'x'), &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("Unknown error"))) << error.toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("earlier"));
}

}  // namespace
}  // namespace vidoka::platform
