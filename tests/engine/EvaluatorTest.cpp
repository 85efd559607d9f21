/*
 * Tests the engine's expression reader through the EngineTest fixture. Each test loads UTF-8 text
 * into the command run with Start or Eval, then calls GetNextValue, ReadCondition or ReadColour.
 * It checks the value, ErrorCode, the token position and the errors and beeps the listener
 * recorded. Parameterised suites hold expressions with their display text, error and beep count,
 * stop positions, and colour forms. Other tests first put variables, turtles or repeat frames on
 * the command run, because value words and variable references read them. The last test reads each
 * binary form twice, with the expression shortcut off and then on, and requires identical results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/EvalShortcut.h"

namespace vidoka::engine::test {
namespace {

using Kind = TDataKind;

// ---- Expressions that evaluate, and those that do not ----------------------

struct ExprCase {
  // UTF-8 expression; Eval converts it to code page 1250 before the engine sees it.
  const char* text;
  const char* shown;    // display text of the result
  int32_t error;        // ErrorCode afterwards
  int beeps;            // default beeps during the read
};

// gtest builds a fresh fixture for every parameter, so the listener's beep and error records start
// empty for each case.
class ExpressionTest : public EngineTest, public ::testing::WithParamInterface<ExprCase> {};

// ok is expected true for every row, even rows that end with an error. For these, GetNextValue
// still reports success, and the failure shows only in ErrorCode, an empty display text or a beep.
TEST_P(ExpressionTest, EvaluatesAsTheLanguageDoes) {
  const ExprCase& c = GetParam();
  EvalResult r = Eval(c.text);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(vidoka::platform::Cp1250ToUtf8(DisplayText(r.value, '.')), c.shown) << c.text;
  EXPECT_EQ(r.error, c.error) << c.text;
  EXPECT_EQ(events.beeps, c.beeps) << c.text;
}

// Worked contrasts: 7 / 2 and 7 DIV 2 both give 3, while QUOTIENT 7 2 gives 3.5. ROUND 2.5 + 1
// rounds 3.5 to 4, since the reporter takes the whole sum. ROUND 2.5 alone gives 2, to the even
// neighbour. Division by zero with an operator (1 / 0, 5 MOD 0) and overflow (1E300 * 1E300) leave
// no value and ErrorCode 0, with only one default beep. REMAINDER 5 0 yields 0 and sets
// eDivByZero.
INSTANTIATE_TEST_SUITE_P(
    Reduction, ExpressionTest,
    ::testing::Values(
        // Chains and the binding of products before sums.
        ExprCase{"2 * 3 + 4", "10", 0, 0}, ExprCase{"10 - 2 - 3", "5", 0, 0},
        ExprCase{"7 / 2", "3", 0, 0}, ExprCase{"7 DIV 2", "3", 0, 0},
        ExprCase{"-7 / 2", "-3", 0, 0}, ExprCase{"2 * 3 * 4", "24", 0, 0},
        ExprCase{"100 / 5 / 2", "10", 0, 0}, ExprCase{"1 + 2 + 3 + 4", "10", 0, 0},
        ExprCase{"2*-3", "-6", 0, 0}, ExprCase{"3-5", "3", 0, 0},
        ExprCase{"-7 MOD 2", "-1", 0, 0}, ExprCase{"7 MOD -2", "1", 0, 0},
        ExprCase{"2.5 MOD 2", "0", 0, 0},
        // Parentheses group anything.
        ExprCase{"(1 + 2) * 3", "9", 0, 0}, ExprCase{"2 * (3 + 4)", "14", 0, 0},
        ExprCase{"((1 + 2) * (3 + 4))", "21", 0, 0}, ExprCase{"1 + (2 * 3)", "7", 0, 0},
        // A lone value in parentheses reads before the start of the list.
        ExprCase{"(2)", "", 0, 1},
        // Reporters read the whole expression after them.
        ExprCase{"ROUND 2.5 + 1", "4", 0, 0}, ExprCase{"1 + ROUND 2.5", "3", 0, 0},
        ExprCase{"ROUND 3.5", "4", 0, 0}, ExprCase{"ROUND -2.5", "-2", 0, 0},
        ExprCase{"SUM 1 2 + 3", "6", 0, 0}, ExprCase{"DIFFERENCE 10 4", "6", 0, 0},
        ExprCase{"PRODUCT 6 7", "42", 0, 0}, ExprCase{"QUOTIENT 7 2", "3.5", 0, 0},
        ExprCase{"REMAINDER 7.5 2", "1.5", 0, 0}, ExprCase{"REMAINDER -7 2", "-1", 0, 0},
        ExprCase{"REMAINDER 10000000001 3", "2", 0, 0},
        ExprCase{"SIN 90", "0.893996663600558", 0, 0}, ExprCase{"COS 0", "1", 0, 0},
        ExprCase{"SIN 1E300", "0", 0, 0}, ExprCase{"ARCTAN 1 * 4", "1.32581766366803", 0, 0},
        ExprCase{"ABS -3.5", "3.5", 0, 0}, ExprCase{"SQRT 16", "4", 0, 0},
        ExprCase{"INT -3.7", "-3", 0, 0}, ExprCase{"FRAC 3.25", "0.25", 0, 0},
        ExprCase{"LOG 1000", "3", 0, 0}, ExprCase{"LN 1", "0", 0, 0}, ExprCase{"EXP 0", "1", 0, 0},
        ExprCase{"PI", "3.14159265358979", 0, 0}, ExprCase{"FIRST -5", "5", 0, 0},
        ExprCase{"EQUAL 2 2", "IGAZ", 0, 0}, ExprCase{"LESS? 3 2", "HAMIS", 0, 0},
        ExprCase{"GREATHER? 3 2", "IGAZ", 0, 0}, ExprCase{"EQUAL \"A \"A", "HAMIS", 0, 0},
        // Hungarian spellings.
        ExprCase{"NÉGYZETGYÖK 9", "3", 0, 0}, ExprCase{"ÖSSZEG 2 3", "5", 0, 0},
        ExprCase{"kerekítés 2.5", "2", 0, 0},
        // Comparisons and logic when they are the only operator.
        ExprCase{"3 = 3", "IGAZ", 0, 0}, ExprCase{"3 < 2", "HAMIS", 0, 0},
        ExprCase{"3 <> 2", "IGAZ", 0, 0}, ExprCase{"2 <= 2", "IGAZ", 0, 0},
        ExprCase{"1 >= 2", "HAMIS", 0, 0},
        ExprCase{"(3 > 1) AND (2 > 5)", "HAMIS", 0, 0}, ExprCase{"(3 > 1) OR (2 > 5)", "IGAZ", 0, 0},
        ExprCase{"IGAZ XOR HAMIS", "IGAZ", 0, 0}, ExprCase{"TRUE", "IGAZ", 0, 0},
        ExprCase{"6 AND 3", "2", 0, 0}, ExprCase{"NOT IGAZ", "HAMIS", 0, 0},
        ExprCase{"NOT HAMIS", "IGAZ", 0, 0}, ExprCase{"NOT 5", "-6", 0, 0},
        // A quoted word alone, and a bare word alone.
        ExprCase{"\"ALMA", "ALMA", 0, 0}, ExprCase{"KÖRTE", "KÖRTE", 0, 0},
        // Mixed precedence without parentheses reaches a round that reduces nothing.
        ExprCase{"1 + 2 * 3", "", eCalculator, 0}, ExprCase{"1 + 2 < 4", "", eCalculator, 0},
        ExprCase{"7 MOD 3 * 2", "", eCalculator, 0}, ExprCase{"1 = \"ALMA", "", eCalculator, 1},
        // A quoted word is no left operand: each round beeps once per quoted word.
        ExprCase{"\"A = \"A", "", eCalculator, 4},
        // Errors.
        ExprCase{"", "", eCalculator, 0}, ExprCase{"(1 + 2", "", eMissingClose, 0},
        ExprCase{"1 + 2)", "", eMissingOpen, 0}, ExprCase{"ALMA + 1", "", eGeneric, 1},
        ExprCase{"1 / 0", "", 0, 1}, ExprCase{"5 MOD 0", "", 0, 1},
        ExprCase{"1E300 * 1E300", "", 0, 1}, ExprCase{"REMAINDER 5 0", "0", eDivByZero, 0}));

// ---- Reporter errors raise their event at once -------------------------------

TEST_F(EngineTest, SquareRootOfNegativeRaisesAtOnceAndLeavesNoValue) {
  // The reporter raises eNegativeSqrt through OnError straight away. The read then ends with
  // ErrorCode eCalculator and no value.
  EvalResult r = Eval("SQRT -4");
  EXPECT_EQ(r.value.Kind, Kind::dkNone);
  EXPECT_EQ(r.error, eCalculator);
  EXPECT_EQ(events.errors, (std::vector<int32_t>{eNegativeSqrt}));
}

TEST_F(EngineTest, SquareRootErrorInsideSumKeepsTheValueReadSoFar) {
  // The same event fires as for SQRT alone, but here the sum keeps its left operand 2 as the value
  // and ErrorCode ends at 0.
  EvalResult r = Eval("2 + SQRT -4");
  EXPECT_EQ(DisplayText(r.value, '.'), "2");
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(events.errors, (std::vector<int32_t>{eNegativeSqrt}));
}

TEST_F(EngineTest, ExpOverflowRaisesExponentError) {
  // exp(1000) is beyond the double range, so the reporter raises eExponent and yields no value
  // rather than an infinite number.
  EvalResult r = Eval("EXP 1000");
  EXPECT_EQ(events.errors, (std::vector<int32_t>{eExponent}));
  EXPECT_EQ(r.value.Kind, Kind::dkNone);
}

TEST_F(EngineTest, QuotientByZeroAddsAnEmptyItemAndKeepsTheError) {
  // REMAINDER 5 0 in the table yields 0, but QUOTIENT by zero yields no value. It keeps eDivByZero
  // both in ErrorCode and as the single reported event.
  EvalResult r = Eval("QUOTIENT 1 0");
  EXPECT_EQ(r.value.Kind, Kind::dkNone);
  EXPECT_EQ(r.error, eDivByZero);
  EXPECT_EQ(events.errors, (std::vector<int32_t>{eDivByZero}));
}

TEST_F(EngineTest, FaultInsideAReporterFailsTheWholeRead) {
  // Each text fails inside a reporter: a logarithm of zero or a negative number, or a rounding
  // beyond the integer range. GetNextValue must return false with exactly one beep.
  for (const char* text : {"LN 0", "LOG -1", "1 + LN 0", "ROUND 1E300"}) {
    // The fixture is shared by every iteration of this loop, so the beep count is reset before
    // each text.
    events.beeps = 0;
    TDataRec sentinel = NewDataRec();
    // The marker text proves that a failed read leaves the caller's record unwritten.
    sentinel.Text = "untouched";
    Start(text);
    EXPECT_FALSE(logo.GetNextValue(sentinel)) << text;
    EXPECT_EQ(sentinel.Text, "untouched") << text;
    EXPECT_EQ(events.beeps, 1) << text;
  }
}

// ---- Where the read stops ------------------------------------------------------

struct StopCase {
  const char* text;
  int32_t pos;  // token index after the read
};

class ReadStopTest : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ReadStopTest, LeavesThePositionOnTheFirstUnusedToken) {
  // Pos is a token index counted from 0, so the expected value names the first token the read left
  // unused.
  EXPECT_EQ(Eval(GetParam().text).pos, GetParam().pos) << GetParam().text;
}

// Worked stops: in 2 + 3 FD 10 the read ends on FD at index 3. Two adjacent values such as 2 3, "A
// "B or :X :Y do not combine, so the read stops at index 1. SUM 1 2 3 takes two arguments and
// stops at 3, and FIRST 7 8 takes one and stops at 1. (1 + 2) 3 stops at 5, just after the closing
// parenthesis. A detached minus, as in - 3, reads nothing and stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Positions, ReadStopTest,
    ::testing::Values(StopCase{"2 + 3 FD 10", 3}, StopCase{"2 3", 1}, StopCase{"3 -5", 1},
                      StopCase{"[0 0 255]", 2}, StopCase{"\"A \"B", 1}, StopCase{":X :Y", 1},
                      StopCase{"- 3", 0}, StopCase{"SUM 1 2 3", 3}, StopCase{"FIRST 7 8", 1},
                      StopCase{"TIME 4", 2}, StopCase{"(1 + 2) 3", 5}, StopCase{"1 + FD", 2},
                      StopCase{"5\r\nFD 1", 1}));

// ---- Variables inside expressions ----------------------------------------------

TEST_F(EngineTest, UnknownVariableAloneIsEmptyButInsideAnExpressionIsAnError) {
  // An unknown variable alone reads as empty with no error.
  EvalResult alone = Eval(":NINCS");
  EXPECT_EQ(alone.value.Kind, Kind::dkNone);
  EXPECT_EQ(alone.error, 0);

  // Only when an operation needs its value is eVariableNotFound set, with the name, colon
  // included, kept in MissingName.
  EvalResult inside = Eval(":NINCS + 1");
  EXPECT_EQ(inside.error, eVariableNotFound);
  EXPECT_EQ(logo.MissingName, ":NINCS");
}

TEST_F(EngineTest, VariablesCombineLikeTheirValues) {
  TDataRec a = NewDataRec();
  a.Name = "A";
  a.Kind = Kind::dkNumber;
  a.Code = cNumber;
  a.Value = 4;
  a.Level = 0;
  logo.CommandRun->Variables->Store(a);
  TDataRec w = NewDataRec();
  w.Name = "W";
  w.Kind = Kind::dkWord;
  w.Code = cQuoted;
  w.Text = "ALMA";
  w.Level = 0;
  logo.CommandRun->Variables->Store(w);

  // :A is 4, so 4 * 2 = 8 binds first, then + 1 gives 9.
  EXPECT_EQ(Show(":A * 2 + 1"), "9");
  // The lookup ignores letter case: :a finds the variable stored as A.
  EXPECT_EQ(Show(":a > 3"), "IGAZ");
  EXPECT_EQ(Show("(:A > 1) AND (:A < 10)"), "IGAZ");
  // Successful lookups leave MissingName empty.
  EXPECT_TRUE(logo.MissingName.empty());
  // Comparing with a quoted word costs one beep even though the comparison succeeds. The table's 1
  // = "ALMA row also beeps once, but fails.
  events.beeps = 0;
  EXPECT_EQ(Show(":W = \"ALMA"), "IGAZ");
  EXPECT_EQ(events.beeps, 1);
}

TEST_F(EngineTest, ProcedureNamesGiveNoValueInsideExpressions) {
  // With HAROM defined in the store, it is no longer a bare word like KÖRTE. It yields no value
  // with code 0, and the read moves past it to index 1.
  SetStore("TO HAROM\r\nEND");
  EvalResult r = Eval("HAROM");
  EXPECT_EQ(r.value.Kind, Kind::dkNone);
  EXPECT_EQ(r.value.Code, 0);
  EXPECT_EQ(r.pos, 1);
}

// ---- Conditions and colours ----------------------------------------------------

TEST_F(EngineTest, OnlyATrueTruthValueIsACondition) {
  // Only a boolean true is a condition: the number 1, the quoted word IGAZ and empty text all read
  // as false.
  for (auto [text, expected] : std::vector<std::pair<const char*, bool>>{
           {"3 = 3", true}, {"3 = 4", false}, {"1", false}, {"IGAZ", true}, {"\"IGAZ", false}, {"", false}}) {
    Start(text);
    EXPECT_EQ(logo.ReadCondition(), expected) << text;
  }
}

struct ColourCase {
  const char* text;
  uint32_t colour;
  // Token index on the command run after ReadColour returns.
  int32_t pos;
};

class ColourTest : public EngineTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, ReadsEveryColourForm) {
  Start(GetParam().text);
  EXPECT_EQ(logo.ReadColour(), GetParam().colour) << GetParam().text;
  EXPECT_EQ(logo.CommandRun->Pos, GetParam().pos) << GetParam().text;
}

// Worked forms: 12 and "KÉK both give 0xFF0000 from the colour table. [1 2 3] puts the first item
// in the lowest byte, 0x030201. [256 257 -1] keeps each item's low byte, 0x00, 0x01 and 0xFF,
// giving 0xFF0100. Lists of the wrong length, numbers past 15, unknown names and other reporters
// give 0. A list that starts with a quoted word stops at index 2.
INSTANTIATE_TEST_SUITE_P(
    Forms, ColourTest,
    ::testing::Values(ColourCase{"12", 0xFF0000, 1}, ColourCase{"\"KÉK", 0xFF0000, 1},
                      ColourCase{"\"kék", 0xFF0000, 1}, ColourCase{"[0 0 255]", 0xFF0000, 4},
                      ColourCase{"4", 0x800000, 1}, ColourCase{"\"GREEN", 0x008000, 1},
                      ColourCase{"\"SÖTÉTZÖLD", 0x008000, 1}, ColourCase{"\"ZÖLD", 0x00FF00, 1},
                      ColourCase{"10", 0x00FF00, 1}, ColourCase{"\"LIME", 0, 1},
                      ColourCase{"99", 0, 1}, ColourCase{"[1 2 3]", 0x030201, 4},
                      ColourCase{"[256 257 -1]", 0xFF0100, 4}, ColourCase{"[1 2]", 0, 4},
                      ColourCase{"[1 2 3 4]", 0, 4}, ColourCase{"SUM 1 2", 0, 3},
                      ColourCase{"[\"A 2 3]", 0, 2}));

// ---- Value words -----------------------------------------------------------------

TEST_F(EngineTest, ValueWordsWithoutAnAddressedTurtle) {
  // With no turtle set, HEADING and YCOR give no value. XCOR gives a number 0 whose code is 0
  // rather than cNumber.
  EXPECT_EQ(Eval("HEADING").value.Kind, Kind::dkNone);
  EXPECT_EQ(Eval("YCOR").value.Kind, Kind::dkNone);
  EvalResult x = Eval("XCOR");
  EXPECT_EQ(x.value.Kind, Kind::dkNumber);
  EXPECT_EQ(x.value.Code, 0);
  EXPECT_EQ(x.value.Value, 0.0);
  // With code 0 the value stops a reduction: XCOR + 1 cannot be reduced.
  EXPECT_EQ(Eval("XCOR + 1").error, eCalculator);
}

TEST_F(EngineTest, ValueWordsReadTheFirstAddressedTurtle) {
  FixedTurtles turtles;
  // Turtle 1 is inactive, so the unfiltered value words skip it and read turtle B.
  turtles.Add(1, "A").active = false;
  turtles.turtles[0].state = {5, 6, 7};
  // State holds x, y and heading in that order: B gives XCOR 10.5, YCOR * 2 = -6 and HEADING 90.
  turtles.Add(2, "B").state = {10.5, -3, 90};
  turtles.Add(3, "C").state = {1, 2, 180};
  logo.SetTurtles(&turtles);

  EXPECT_EQ(Show("HEADING"), "90");
  EXPECT_EQ(Show("IRÁNY? + 1"), "91");
  EXPECT_EQ(Show("XCOR"), "10.5");
  EXPECT_EQ(Show("YCOR * 2"), "-6");

  Start("HEADING");
  // Filter picks the turtle by its number, so 3 reads C's heading 180.
  logo.CommandRun->Filter = 3;
  TDataRec v = NewDataRec();
  logo.GetNextValue(v);
  EXPECT_EQ(v.Value, 180);

  Start("HEADING");
  // Filtering to an inactive turtle gives no value instead of falling back to another turtle.
  logo.CommandRun->Filter = 1;  // turtle 1 is not active
  v = NewDataRec();
  logo.GetNextValue(v);
  EXPECT_EQ(v.Kind, Kind::dkNone);
}

TEST_F(EngineTest, RepCountComesFromTheInnermostFrame) {
  // With no frame REPCOUNT gives no value. With two frames, the one pushed last is read, and its
  // Count 3, not InitialCount 5, is returned as a cNumber.
  EXPECT_EQ(Eval("REPCOUNT").value.Kind, Kind::dkNone);
  TRun& run = Start("REPCOUNT");
  run.Frames.push_back(TRangeFrame{});
  TRangeFrame inner;
  inner.InitialCount = 5;
  inner.Count = 3;
  run.Frames.push_back(inner);
  TDataRec v = NewDataRec();
  logo.GetNextValue(v);
  EXPECT_EQ(v.Value, 3);
  EXPECT_EQ(v.Code, cNumber);
}

// ---- Random numbers ------------------------------------------------------------

TEST_F(EngineTest, RandomStaysInRangeAndTreatsEmptyRangesAsZero) {
  // The fixture seeds the generator with 12345, so these 200 draws are the same on every run; each
  // must be a whole number from 0 to 9.
  for (int i = 0; i < 200; ++i) {
    const double v = Eval("RANDOM 10").value.Value;
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 9);
    ASSERT_EQ(v, std::floor(v));
  }
  EXPECT_EQ(Show("RANDOM 1"), "0");
  // Ranges of 1 or less all give 0 rather than failing.
  EXPECT_EQ(Show("RANDOM 0"), "0");
  EXPECT_EQ(Show("RANDOM -5"), "0");
  // The reporter takes 6 + 1 as its whole argument, and its result carries code cNumber, which
  // lets it take part in further reductions.
  EXPECT_EQ(Eval("RANDOM 6 + 1").value.Code, cNumber);
  const double v = Eval("RERANDOM 3").value.Value;
  EXPECT_TRUE(v >= 0 && v <= 2);
}

// ---- Robustness -----------------------------------------------------------------

TEST_F(EngineTest, DeeplyNestedReportersAreRefusedWithoutExhaustingTheStack) {
  std::string text;
  // 5000 nested reporters would recurse that deep if unchecked. The test requires only at least
  // one beep and no crash; the result is ignored.
  for (int i = 0; i < 5000; ++i) text += "ABS ";
  text += "1";
  EvalResult r = Eval(text);
  EXPECT_GE(events.beeps, 1);
  (void)r;
  // A shallow chain still works after the refusal: three ABS of -2 give 2.
  EXPECT_EQ(Show("ABS ABS ABS -2"), "2");
}

// Any sequence of tokens ends: every round either shortens the list, sets an
// error or ends the evaluation.
TEST_F(EngineTest, RandomTokenSoupAlwaysTerminates) {
  // Mixes every token class, including unmatched brackets, quoted and bare words, variables, zero
  // divisors and TO, so random texts reach every error path.
  const std::vector<std::string> vocabulary = {
      "1", "-2", "3.5", "+", "-", "*", "/", "DIV", "MOD", "AND", "OR", "XOR", "NOT", "=", "<", ">",
      "<=", ">=", "<>", "(", ")", "[", "]", "\"A", "B", ":X", ":Y", "SUM", "QUOTIENT", "REMAINDER",
      "SQRT", "ROUND", "ABS", "FIRST", "EQUAL", "IGAZ", "HAMIS", "XCOR", "HEADING", "REPCOUNT", "PI",
      "TIME", "RANDOM", "0", "LN", "EXP", "TO"};
  TDataRec x = NewDataRec();
  x.Name = "X";
  x.Kind = Kind::dkNumber;
  x.Code = cNumber;
  x.Value = 2;
  logo.CommandRun->Variables->Store(x);
  // A fixed seed makes the 20000 texts reproducible when one fails.
  std::mt19937 gen(7);
  std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
  std::uniform_int_distribution<int> length(1, 12);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int n = length(gen);
    for (int i = 0; i < n; ++i) text += vocabulary[pick(gen)] + " ";
    TRun& run = Start(text);
    TDataRec v = NewDataRec();
    logo.GetNextValue(v);
    // The only requirement is termination with the position never past the last token.
    ASSERT_LE(run.Pos, logo.TokenCount()) << text;
  }
}

}  // namespace
}  // namespace vidoka::engine::test

namespace vidoka::engine::test {
namespace {

// The shortcut for "a op b" must give exactly what the general reduction
// gives: every field of the value, the error code, the missing name and the
// position, for every shape it takes and every shape next to it.
TEST_F(EngineTest, BinaryShortcutMatchesTheGeneralReduction) {
  // Each binary form appears alone and with neighbours that could extend or end it: a closing or
  // opening bracket, a value, an operator of either binding, a parenthesis, an unknown or
  // valueless variable, a word, a boolean and an overflow.
  const char* texts[] = {
      "1 + 2", ":A + 1", "1 + :A", ":A - :B", ":A * 3", "2 * :B", "5 - 7 PRINT 1",
      ":A + 1 ]", ":A + 1 [", ":A + 1 :B", ":A + 1 \"X", ":A + 1 XCOR", ":A + 1 NOT 1",
      ":A + 1 + 2", ":A + 1 * 2", ":A + 1 TIME", ":A + 1 (2)", ":A + 1 = 2", ":A + :NONE",
      ":NONE + 1", ":W + 1", "1 + :W", ":T + 1", "1E300 * 1E300", ":A / 2", ":A MOD 2",
      "- 1 + 2", ":A + 1.5", ":L + 1", "1 + 2 3",
      ":A > 0", "0 > :A", ":A < :B", ":A = 4", "4 = :A", ":A <> 4", ":A <= 4", ":B >= :A", "1 < 2",
      ":A > 0 ]", ":A > 0 = 1", ":A > 0 + 1", ":A = :W", ":W = 1", ":T = 1", "1 = :T", ":A = :NONE",
      "1E300 * 1E300 > 0", ":A > 1 AND 1",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Rebuilds the same variables before each read. A and B are numbers with Level 1 and a Text
    // "kept" that must pass through unchanged. W is a word, T a boolean and L has no value.
    // MissingName and ErrorCode get non-default values, so any field that one path leaves alone
    // can be told apart from one it resets.
    auto prepare = [&] {
      logo.CommandRun->Variables->Clear();
      for (const auto& [name, value] : {std::pair{"A", 4.0}, std::pair{"B", -2.5}}) {
        TDataRec v = NewDataRec();
        v.Name = name;
        v.Kind = TDataKind::dkNumber;
        v.Code = cNumber;
        v.Value = value;
        v.Level = 1;
        v.Text = "kept";
        logo.CommandRun->Variables->Store(v);
      }
      TDataRec w = NewDataRec();
      w.Name = "W";
      w.Kind = TDataKind::dkWord;
      w.Code = cQuoted;
      w.Text = "ALMA";
      logo.CommandRun->Variables->Store(w);
      TDataRec t = NewDataRec();
      t.Name = "T";
      t.Kind = TDataKind::dkBoolean;
      t.Code = cBoolean;
      t.Value = 1;
      logo.CommandRun->Variables->Store(t);
      TDataRec l = NewDataRec();
      l.Name = "L";
      l.Level = 0;
      logo.CommandRun->Variables->Store(l);  // LOCAL: no value
      logo.MissingName = "BEFORE";
      logo.ErrorCode = -3;
    };
    // Same steps as Eval, but the shortcut setting is applied first and MissingName is returned
    // with the result.
    auto read = [&](bool shortcut) {
      SetExpressionShortcut(shortcut);
      prepare();
      TRun& run = *logo.CommandRun;
      run.SetText(L(text));
      run.Pos = 0;
      run.Mode = mCommand;
      logo.CurrentRun = &run;
      logo.ErrorCode = -3;
      EvalResult r;
      r.ok = logo.GetNextValue(r.value);
      r.error = logo.ErrorCode;
      r.pos = run.Pos;
      return std::pair{r, logo.MissingName};
    };
    const auto [slow, slowMissing] = read(false);
    const auto [fast, fastMissing] = read(true);
    // The shortcut setting lives outside the fixture, so it is restored to on before the
    // comparisons and later tests see it enabled.
    SetExpressionShortcut(true);
    EXPECT_EQ(fast.ok, slow.ok);
    EXPECT_EQ(fast.error, slow.error);
    EXPECT_EQ(fast.pos, slow.pos);
    EXPECT_EQ(fastMissing, slowMissing);
    EXPECT_EQ(fast.value.Name, slow.value.Name);
    EXPECT_EQ(fast.value.Level, slow.value.Level);
    EXPECT_EQ(fast.value.Kind, slow.value.Kind);
    EXPECT_EQ(fast.value.Code, slow.value.Code);
    EXPECT_EQ(fast.value.Text, slow.value.Text);
    // NaN never compares equal to itself, so when either path yields NaN both must be NaN.
    if (std::isnan(slow.value.Value)) {
      EXPECT_TRUE(std::isnan(fast.value.Value));
    } else {
      EXPECT_EQ(fast.value.Value, slow.value.Value);
    }
  }
}

}  // namespace
}  // namespace vidoka::engine::test
