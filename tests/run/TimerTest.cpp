// SETTIMER blocks firing on the runner's clocks, and the runner waiting for
// them.
#include "RunFixture.h"

namespace vidoka::run::test {
namespace {

const QString kCountToThree = QStringLiteral(
    "MAKE \"N 0 SETTIMER 1 100 [MAKE \"N :N + 1 PRINT :N IF :N = 3 [CLEARTIMER [1]]]");

// The block runs once at once (1), then at each firing (2, 3) until it
// clears its own timer; the line that made the timer and the block share
// one variable store. The next line starts as soon as the line that made
// the timer has ended (it sees N = 1), and after the last line the runner
// waits for the timer.
TEST_F(RunTest, TimerFiresUntilItClearsItself) {
  for (const bool paced : {false, true}) {
    SCOPED_TRACE(paced ? "paced" : "virtual clock");
    QStringList args{kCountToThree, QStringLiteral("PRINT :N")};
    if (paced) args.prepend(QStringLiteral("--paced"));
    const Result r = Run(args);
    EXPECT_EQ(r.out, Lines({"1", "1", "2", "3"})) << r;
    EXPECT_EQ(r.err, QString()) << r;
    EXPECT_EQ(r.exit, 0) << r;
  }
}

// A timer that nobody clears keeps the runner busy after the last line until
// the pass limit; the lines after the one that set it run meanwhile.
TEST_F(RunTest, TimerLeftRunningEndsAtThePassLimit) {
  const Result r = Run({QStringLiteral("--passes"), QStringLiteral("3000"),
                        QStringLiteral("SETTIMER 1 100 [PRINT \"T]"), QStringLiteral("PRINT 2")});
  EXPECT_EQ(r.exit, 3) << r;
  QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_GE(lines.size(), 3) << r;  // at once, 2, then fired at least once
  EXPECT_EQ(lines.count(QStringLiteral("2")), 1) << r;
  EXPECT_EQ(lines.count(QStringLiteral("T")), lines.size() - 1) << r;
  EXPECT_TRUE(r.err.contains(QStringLiteral("3000"))) << r;
}

// The next line starts when the line before it has ended, with its timers
// going on; a later line may clear them.
TEST_F(RunTest, ALaterLineClearsATimer) {
  const Result r = Run({QStringLiteral("SETTIMER 1 100 [FD 1]"), QStringLiteral("CLEARTIMER [1]"),
                        QStringLiteral("PRINT 1")});
  EXPECT_EQ(r.out, Lines({"1"})) << r;
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

// A due timer fires while the command line is still busy. The REPEAT takes
// 4000 passes, that is 20 ticks of the engine timer on the virtual clock,
// and the interval (86.4 ms) is shorter than a tick.
TEST_F(RunTest, TimerFiresWhileTheCommandLineRuns) {
  const Result r = Run({QStringLiteral("MAKE \"N 0 SETTIMER 1 100 [MAKE \"N :N + 1] "
                                       "REPEAT 2000 [MAKE \"X 1] CLEARTIMER [1] PRINT :N")});
  EXPECT_EQ(r.exit, 0) << r;
  bool ok = false;
  const int n = r.out.trimmed().toInt(&ok);
  ASSERT_TRUE(ok) << r;
  EXPECT_GE(n, 10) << r;
  EXPECT_LE(n, 21) << r;
}

TEST_F(RunTest, PacedRunGivesTheSameOutput) {
  const Result r = Run({QStringLiteral("--paced"), QStringLiteral("REPEAT 3 [PRINT REPCOUNT]"),
                        QStringLiteral("FOO")});
  EXPECT_EQ(r.out, Lines({"1", "2", "3"})) << r;
  EXPECT_EQ(r.err, Lines({"A parancsot még nem ismerem! (FOO)"})) << r;
  EXPECT_EQ(r.exit, 1) << r;
}

}  // namespace
}  // namespace vidoka::run::test
