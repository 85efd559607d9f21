// Programs that make a great deal of work with a few words: thousands of
// turtles, timers made in loops, long single commands. Each row must end
// with the results a small program gives, and well within the fixture's
// minute.
#include <vector>

#include "RunFixture.h"

namespace vidoka::run::test {
namespace {

class ScaleTest : public RunTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(ScaleTest, PrintsAndReports) { ExpectOutput(GetParam()); }

// DRAWLAYER is a name a turtle never takes, so each NEWTURTLE below makes a
// turtle with a name of its own ("Teki" and the lowest free number).
const OutputCase kScaleCases[] = {
    // 4096 turtles in all (Teki1 and 4095 more); the name and the number a
    // deleted turtle had are the lowest free ones and are handed out again.
    {"ThousandsOfTurtlesKeepNamesAndNumbers",
     {"REPEAT 4095 [NEWTURTLE \"DRAWLAYER [REPCOUNT 0 0]] ERASETURTLE \"TEKI2000 "
      "NEWTURTLE \"DRAWLAYER [-5 6 0]",
      "NOTELL ALL TELL [TEKI2000] PRINT XCOR", "NOTELL ALL ASK 2000 PRINT YCOR",
      "NOTELL ALL TELL [TEKI4096] PRINT XCOR"},
     "-5\n6\n4095\n", "", 0},
    // At most 4096 timers: the SETTIMER beyond them fails and names
    // itself; the timers made stay until NEWWORK clears them all.
    {"TimersMadeInALoopStopAtTheirBound",
     {"MAKE \"N 0 REPEAT 100000 [SETTIMER REPCOUNT 100000000 [MAKE \"N :N + 1]] PRINT 0",
      "PRINT :N NEWWORK"},
     "4096\n", "A parancsvégrehajtás megszakadt! (SETTIMER)\n", 1},
    // Re-arming one id in a loop keeps one timer.
    {"ReArmingOneTimerInALoop",
     {"MAKE \"N 0 REPEAT 100000 [CLEARTIMER [1] SETTIMER 1 100000000 [MAKE \"N :N + 1]]",
      "PRINT :N CLEARTIMER [1]"},
     "100000\n", "", 0},
    // Twenty walks round the page two thousand million steps long each,
    // with the pen up: where the step-by-step walk ends.
    {"VeryLongWalksWithThePenUp", {"PU REPEAT 20 [FD 2147483647] PRINT YCOR RT 90 BK 2147483647 PRINT XCOR"},
     "90\n-247\n", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Scale, ScaleTest, ::testing::ValuesIn(kScaleCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) {
                           return std::string(info.param.name);
                         });

// Timer blocks that make timers when they fire: the number of timers grows
// with every firing until the bound stops it. The first failure is the
// SETTIMER beyond the bound; as with every error, the code stays set and
// the steps after it fail with it too, until the pass limit ends the run.
TEST_F(RunTest, TimersMadeByTimerBlocksStopAtTheirBound) {
  const Result r = Run({QStringLiteral("--passes"), QStringLiteral("25000"),
                        QStringLiteral("SETTIMER 1 100 [SETTIMER 2 100 [SETTIMER 3 100 [MAKE \"X 1]]]")});
  EXPECT_EQ(r.out, QString()) << r;
  EXPECT_EQ(r.exit, 3) << r;
  QStringList rows = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(rows.size(), 2) << r;
  EXPECT_TRUE(rows.takeLast().startsWith(QStringLiteral("vidoka-run: "))) << r;
  EXPECT_EQ(rows.front(), QStringLiteral("A parancsvégrehajtás megszakadt! (SETTIMER)")) << r;
  for (const QString& row : rows) {
    EXPECT_TRUE(row.startsWith(QStringLiteral("A parancsvégrehajtás megszakadt! ("))) << r;
  }
}

// Blocks nested a hundred thousand deep, in the program store: each REPEAT
// finds its block's end without reading the rest of the text again.
TEST_F(RunTest, BlocksNestedAHundredThousandDeep) {
  QString program = QStringLiteral("TO DEEP\r\n");
  program += QStringLiteral("REPEAT 1 [").repeated(100000) + QStringLiteral("PRINT 1") + QStringLiteral("]").repeated(100000);
  program += QStringLiteral("\r\nEND\r\n");
  const Result r = Run({QStringLiteral("DEEP PRINT 2")}, program);
  EXPECT_EQ(r.out, Lines({"1", "2"})) << r;
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

}  // namespace
}  // namespace vidoka::run::test
