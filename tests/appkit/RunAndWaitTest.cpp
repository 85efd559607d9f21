// Run and wait: the caller waits for the outside program with its event
// loop running, the owner hidden meanwhile.
#include "appkit/RunAndWait.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

namespace vidoka::appkit {
namespace {

TEST(RunAndWait, WaitsWithTheEventLoopRunningAndTheOwnerHidden) {
  const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
  if (sh.isEmpty()) GTEST_SKIP() << "no sh";
  QTemporaryDir dir;
  const QString marker = dir.filePath(QStringLiteral("done"));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  std::vector<bool> owner;
  // The arguments are split like a command line: the quoted script is one.
  const bool started = RunAndWait(sh, QStringLiteral("-c \"sleep 0.3; touch '%1'\"").arg(marker), kShowNormal,
                                  [&](bool visible) { owner.push_back(visible); });
  EXPECT_TRUE(started);
  EXPECT_TRUE(QFile::exists(marker));  // it waited for the end
  EXPECT_GT(ticks, 5);                 // timers went on meanwhile
  EXPECT_EQ(owner, std::vector<bool>({false, true}));
}

TEST(RunAndWait, AProgramThatCannotStartGivesFalseAndLeavesTheOwnerAlone) {
  QTemporaryDir dir;
  std::vector<bool> owner;
  EXPECT_FALSE(RunAndWait(dir.filePath(QStringLiteral("Animator")), QStringLiteral("\"x.bmp\" /LOGO"), kShowMaximized,
                          [&](bool visible) { owner.push_back(visible); }));
  EXPECT_TRUE(owner.empty());
}

}  // namespace
}  // namespace vidoka::appkit
