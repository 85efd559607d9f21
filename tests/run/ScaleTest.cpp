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
};

INSTANTIATE_TEST_SUITE_P(Scale, ScaleTest, ::testing::ValuesIn(kScaleCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vidoka::run::test
