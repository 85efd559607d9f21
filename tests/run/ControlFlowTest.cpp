// Command lines through the whole engine: what PRINT shows, which error rows
// appear, and how control flow and errors decide what runs.
#include <vector>

#include "RunFixture.h"

namespace vidoka::run::test {
namespace {

// Error rows as the runner writes them.
#define CALCULATOR "A számológépem hibát talált!\n"
#define UNKNOWN(word) "A parancsot még nem ismerem! (" word ")\n"
#define BAD_REPEAT "Ismétlés parancs hibás!\n"
#define BAD_COUNT "Ismétlési szám hibás!\n"
#define NO_VARIABLE(name) "Nem található változó! (" name ")\n"
#define NEGATIVE_ROOT "Negatív számból nem lehet gyököt vonni!\n"
#define LOAD_FAILED "Fájl betöltési hiba\n"
#define SAVE_FAILED "Fájl mentési hiba\n"

class OutputTest : public RunTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputTest, PrintsAndReports) { ExpectOutput(GetParam()); }

const OutputCase kOutputCases[] = {
    // Numbers in the 15-digit general format: integer division with `/`,
    // fixed notation only for exponents -4 .. 14.
    {"NumbersInDisplayFormat",
     {"PRINT 3 + 4", "PRINT 10 - 2 - 3", "PRINT 7 / 2", "PRINT QUOTIENT 1 3", "PRINT 1E15",
      "PRINT 0.00001", "PRINT 2.5 * 4"},
     "7\n5\n3\n0.333333333333333\n1E15\n1E-5\n10\n", "", 0},
    // The reader upper-cases quoted words, accented letters included.
    {"WordsAndTruthValues",
     {"PRINT \"alma", "PRINT \"árvíztűrő", "PRINT 3 = 3", "PRINT 3 = 4"},
     "ALMA\nÁRVÍZTŰRŐ\nIGAZ\nHAMIS\n", "", 0},
    // A lone variable reference is looked up without a not-found check; in a
    // longer expression the lookup fails with the reference's text. PRINT
    // shows the display text of whatever was read, so the failed read still
    // prints an empty line before the step fails.
    {"UnknownVariable", {"PRINT :NINCS", "PRINT :nincs + 1"}, "\n\n", NO_VARIABLE(":NINCS"), 1},
    // SQRT reports at once; with nothing left to read the step then fails
    // with -1. Inside a sum the reporter's item is dropped and 2 remains.
    {"ReporterErrorsAreReportedAtOnce",
     {"PRINT SQRT -4", "PRINT 2 + SQRT -4"},
     "\n2\n", NEGATIVE_ROOT CALCULATOR NEGATIVE_ROOT, 1},

    {"RepeatRunsItsBlock", {"REPEAT 3 [PRINT 1]"}, "1\n1\n1\n", "", 0},
    {"RepeatZeroSkipsItsBlock", {"REPEAT 0 [PRINT 1] PRINT 2"}, "2\n", "", 0},
    {"NegativeRepeatCount", {"REPEAT -1 [PRINT 1] PRINT 2"}, "", BAD_COUNT, 1},
    // No block, or a count that is not a number.
    {"FaultyRepeat", {"REPEAT 4 FD 100", "REPEAT \"X [PRINT 1]"}, "", BAD_REPEAT BAD_REPEAT, 1},
    // REPCOUNT reads the innermost frame.
    {"NestedRepeat",
     {"REPEAT 2 [PRINT \"A REPEAT 3 [PRINT REPCOUNT]]"},
     "A\n1\n2\n3\nA\n1\n2\n3\n", "", 0},

    // The command after the blocks runs whichever block ran.
    {"IfTrue", {"IF 1 = 1 [PRINT 1] [PRINT 2] PRINT 3", "IF 1 = 1 [PRINT 1] PRINT 3"}, "1\n3\n1\n3\n",
     "", 0},
    {"IfFalse", {"IF 1 = 2 [PRINT 1] [PRINT 2] PRINT 3", "IF 1 = 2 [PRINT 1] PRINT 3"}, "2\n3\n3\n", "",
     0},
    // IFELSE runs its first block when the condition is NOT true.
    {"IfelseIsInverted",
     {"IFELSE 1 = 1 [PRINT 1] [PRINT 2]", "IFELSE 1 = 2 [PRINT 1] [PRINT 2]",
      "IFELSE 1 = 1 [PRINT 1] PRINT 3"},
     "2\n1\n3\n", "", 0},
    // Only a truth value equal to 1 is true: numbers never are, the bare
    // words TRUE/IGAZ/HAMIS are truth values, a quoted word is just a word.
    {"Conditions",
     {"IF 1 [PRINT 1]", "IF 1 [PRINT 1] [PRINT 2]", "IFELSE 0 [PRINT 3]", "IF TRUE [PRINT 4]",
      "IF HAMIS [PRINT 5] [PRINT 6]", "IF \"TRUE [PRINT 7]"},
     "2\n3\n4\n6\n", "", 0},

    {"UnknownWord", {"foo", "ELOREMEGY 10"}, "", UNKNOWN("FOO") UNKNOWN("ELOREMEGY"), 1},
    {"ValuesAtCommandPosition",
     {"OUTPUT", "XCOR", "5", "\"ALMA"},
     "", UNKNOWN("OUTPUT") UNKNOWN("XCOR") UNKNOWN("5") UNKNOWN("ALMA"), 1},
    // A failing step stops its command line only; the next one runs.
    {"ErrorStopsOnlyItsLine", {"PRINT 1 FOO PRINT 2", "PRINT 3"}, "1\n3\n", UNKNOWN("FOO"), 1},
    {"ErrorInsideABlockStopsTheLine",
     {"REPEAT 3 [PRINT 1 FD :X + 1] PRINT 2", "PRINT 3"},
     "1\n3\n", NO_VARIABLE(":X"), 1},
    // A TO typed on the command line: the body runs at once and END ends the
    // line (the first END only lowers the level and stays put); parameter
    // words become commands.
    {"ToOnTheCommandLine", {"TO FOO PRINT 1 END PRINT 2", "TO BAR :A PRINT 3"}, "1\n", UNKNOWN(":A"), 1},
    // STOP stops every run, so the rest of the line is skipped; it is no error.
    {"StopEndsTheLine", {"REPEAT 3 [PRINT 1 STOP PRINT 2] PRINT 3", "PRINT 4"}, "1\n4\n", "", 0},

    // The phase commands only beep.
    {"PhaseBeepsAndGoesOn", {"PHASE PRINT 1", "FÁZIS NEXTPHASE PREVPHASE PRINT 2"}, "1\n2\n", "", 0},
    // Without brackets CLEARTIMER passes over the number and finds no value.
    {"ClearTimerNeedsBrackets", {"CLEARTIMER 1", "PRINT 2"}, "2\n", CALCULATOR, 1},
    // SETTIMER's block runs once at once as part of the line; cleared before
    // it ever fires, nothing is left waiting.
    {"TimerBlockRunsAtOnce", {"SETTIMER 1 100 [PRINT \"T] CLEARTIMER [1] PRINT 2"}, "T\n2\n", "", 0},

    {"HungarianKeywords",
     {"ISMÉTLÉS 2 [KIÍR \"A]", "ismétlés 2 [ki 1]", "NÉV \"SZÁM 5 KI :SZÁM * 2",
      "HA 1 = 1 [PR \"IGEN] [PR \"NEM]"},
     "A\nA\n1\n1\n10\nIGEN\n", "", 0},

    // File names from Logo text stay inside their folders: a parent part
    // fails loading with -8 and saving with -16. (A back-slash belongs to
    // the word; a slash would split it.)
    {"FileNamesStayInTheirFolders",
     {"LOADPIC \"..\\X", "SAVEPIC \"..\\X", "SAVE \"..\\X", "LOAD \"..\\X", "PRINT 1"},
     "1\n", LOAD_FAILED SAVE_FAILED SAVE_FAILED LOAD_FAILED, 1},
    // LOAD and SAVE reaching the runner: ProjectTest.cpp, with a copy of the
    // runner whose project folder is private to the test.
};

INSTANTIATE_TEST_SUITE_P(CommandLines, OutputTest, ::testing::ValuesIn(kOutputCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(RunTest, DecimalSeparatorFollowsTheLocale) {
  locale = QStringLiteral("hu_HU.UTF-8");
  const Result r = Run({QStringLiteral("PRINT QUOTIENT 7 2"), QStringLiteral("PRINT 2 * 3")});
  EXPECT_EQ(r.out, Lines({"3,5", "6"})) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

// The rest of the line after the limit is not run, nor are later lines.
TEST_F(RunTest, PassLimitEndsTheRun) {
  const Result r = Run({QStringLiteral("--passes"), QStringLiteral("1000"),
                        QStringLiteral("REPEAT 100000000 [MAKE \"X 1] PRINT 1"),
                        QStringLiteral("PRINT 2")});
  EXPECT_EQ(r.exit, 3) << r;
  EXPECT_EQ(r.out, QString()) << r;
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("vidoka-run: "))) << r;
  EXPECT_TRUE(r.err.contains(QStringLiteral("1000"))) << r;
}

}  // namespace
}  // namespace vidoka::run::test
