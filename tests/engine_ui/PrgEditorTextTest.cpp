// The program editor's text model without a widget: which operations make
// an undo step of their own, and the byte budget of the undo list.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/prgEditorText.h"

namespace vidoka::engine::ui {
namespace {

using Op = std::function<void(TEditorText&)>;

// Typing as the keyboard does it: one character at a time.
Op Type(std::string text) {
  // The text is captured by value, so the Op stays valid after the argument is gone. Each
  // character goes to TypeText alone, so the word grouping under test sees single keystrokes
  // rather than one string.
  return [text](TEditorText& t) {
    for (const char c : text) t.TypeText(std::string(1, c));
  };
}
// Several characters at once, as an input method commits them.
Op Commit(std::string text) {
  // The whole string goes to TypeText in one call. ACommitWithABlankIsOneStepAndEndsTheWord shows
  // that such a call is a single step even when it holds a blank.
  return [text](TEditorText& t) { t.TypeText(text); };
}
const Op kEnter = [](TEditorText& t) { t.TypeEnter(); };
const Op kTab = [](TEditorText& t) { t.TypeTab(); };
const Op kBackspace = [](TEditorText& t) { t.Backspace(); };
const Op kDelete = [](TEditorText& t) { t.DeleteForward(); };
const Op kLeft = [](TEditorText& t) { t.CharLeft(false); };
const Op kRight = [](TEditorText& t) { t.CharRight(false); };
const Op kOverwrite = [](TEditorText& t) { t.ToggleInsertMode(); };
Op Paste(std::string text) {
  return [text](TEditorText& t) { t.InsertText(text); };
}
// Goes through MoveCaret. ClickAtTheCaretEndsTheWord shows that this ends the current word even
// when the point, {3, 0} there, is where the caret already stands.
Op Click(TTextPoint p) {
  return [p](TEditorText& t) { t.MoveCaret(p, false); };
}
Op Select(TTextPoint anchor, TTextPoint end) {
  return [anchor, end](TEditorText& t) { t.SetSelection(anchor, end); };
}
const Op kCut = [](TEditorText& t) { t.EraseSelection(); };
Op ReplaceAll(std::string text) {
  return [text](TEditorText& t) { t.ReplaceAll(text); };
}

// One table row. The caret is {column, row}: in the ReplaceAll case, {4, 1} stands after "RT 2" on
// the second line. Expected texts end in \r\n once anything is typed, even from an empty start.
struct StepCase {
  const char* name;
  std::string start;
  TTextPoint caret;
  std::vector<Op> ops;
  // The text after the operations, then after each undo until none is left.
  std::vector<std::string> texts;
};

// gtest prints a parameter through a PrintTo overload found by argument lookup, so a failure names
// the case instead of dumping the struct's bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class UndoSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(UndoSteps, EachUndoRestoresTheTextBeforeOneStep) {
  const StepCase& c = GetParam();
  TEditorText text;
  // SetText empties the undo list (see AWordCostsOneSnapshot), so every step counted below comes
  // from the ops.
  text.SetText(c.start);
  text.SetCaret(c.caret);
  for (const Op& op : c.ops) op(text);
  // Guards the front() call below against a case with no expected texts.
  ASSERT_FALSE(c.texts.empty());
  EXPECT_EQ(text.Text(), c.texts.front());
  for (std::size_t i = 1; i < c.texts.size(); ++i) {
    ASSERT_TRUE(text.Undo()) << "undo " << i;
    EXPECT_EQ(text.Text(), c.texts[i]) << "after undo " << i;
  }
  // A case with n expected texts must allow exactly n - 1 undos. After them UndoBytes must be
  // zero, so no snapshot is left counted.
  EXPECT_FALSE(text.Undo()) << "more steps than expected";
  EXPECT_EQ(text.UndoBytes(), 0u);
}

// Worked example, ABlankIsAStepAndEndsTheWord: typing "FD 10" makes three steps (FD, the blank and
// 10), so three undos give "FD ", "FD" and "". In UndoEndsTheWord the undone cd step is gone, so
// ef is a new step and three undos remain. The last argument names each test after its case, so
// the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, UndoSteps,
    ::testing::Values(
        StepCase{"AWordIsOneStep", "", {0, 0}, {Type("REPEAT")}, {"REPEAT\r\n", ""}},
        StepCase{"ABlankIsAStepAndEndsTheWord", "", {0, 0}, {Type("FD 10")},
                 {"FD 10\r\n", "FD \r\n", "FD\r\n", ""}},
        StepCase{"PunctuationBelongsToTheWord", "", {0, 0}, {Type("[FD]:X")}, {"[FD]:X\r\n", ""}},
        StepCase{"EnterIsAStep", "", {0, 0}, {Type("TO"), kEnter, Type("FD")},
                 {"TO\r\nFD\r\n", "TO\r\n\r\n", "TO\r\n", ""}},
        StepCase{"TabIsAStep", "", {0, 0}, {Type("a"), kTab, Type("b")}, {"a   b\r\n", "a   \r\n", "a\r\n", ""}},
        StepCase{"CaretMoveEndsTheWordEvenWhenItComesBack", "", {0, 0}, {Type("ab"), kLeft, kRight, Type("cd")},
                 {"abcd\r\n", "ab\r\n", ""}},
        StepCase{"ClickAtTheCaretEndsTheWord", "x\r\n", {1, 0}, {Type("ab"), Click({3, 0}), Type("cd")},
                 {"xabcd\r\n", "xab\r\n", "x\r\n"}},
        StepCase{"PasteIsOneStepAndEndsTheWord", "", {0, 0}, {Type("ab"), Paste("XY\r\nZ"), Type("cd")},
                 {"abXY\r\nZcd\r\n", "abXY\r\nZ\r\n", "ab\r\n", ""}},
        StepCase{"CutIsAStep", "", {0, 0}, {Type("abc"), Select({1, 0}, {2, 0}), kCut, Type("x")},
                 {"axc\r\n", "ac\r\n", "abc\r\n", ""}},
        StepCase{"TypingOverASelectionIsOneStepWithItsWord", "abc\r\n", {0, 0}, {Select({0, 0}, {3, 0}), Type("xyz")},
                 {"xyz\r\n", "abc\r\n"}},
        StepCase{"BackspaceAndDeleteAreStepsAndEndTheWord", "", {0, 0},
                 {Type("abc"), kBackspace, Type("d"), kLeft, kDelete},
                 {"ab\r\n", "abd\r\n", "ab\r\n", "abc\r\n", ""}},
        StepCase{"OverwriteTypingGroupsLikeInsert", "abcd\r\n", {0, 0}, {kOverwrite, Type("XY"), Type(" Z")},
                 {"XY Z\r\n", "XY d\r\n", "XYcd\r\n", "abcd\r\n"}},
        StepCase{"ACommitWithABlankIsOneStepAndEndsTheWord", "", {0, 0}, {Type("a"), Commit("b c"), Type("d")},
                 {"ab cd\r\n", "ab c\r\n", "a\r\n", ""}},
        StepCase{"ReplacingTheWholeTextIsOneStepAndEndsTheWord", "FD 1\r\nRT 2\r\n", {4, 1},
                 {Type("0"), ReplaceAll("ELORE 1\r\nJ 200\r\n"), Type("x")},
                 {"ELORE 1\r\nJ 200x\r\n", "ELORE 1\r\nJ 200\r\n", "FD 1\r\nRT 20\r\n",
                  "FD 1\r\nRT 2\r\n"}},
        StepCase{"UndoEndsTheWord", "", {0, 0},
                 {Type("ab "), Type("cd"), [](TEditorText& t) { t.Undo(); }, Type("ef")},
                 {"ab ef\r\n", "ab \r\n", "ab\r\n", ""}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(UndoSteps, UndoRestoresCaretAndSelectionOfTheStepsStart) {
  TEditorText text;
  text.SetText("abc def\r\n");
  // The selected "def" is replaced by the typed x and y, which form one step with their word. A
  // single undo therefore brings back the anchor, caret and selection as they were before x.
  text.SetSelection({4, 0}, {7, 0});
  text.TypeText("x");
  text.TypeText("y");
  EXPECT_EQ(text.Text(), "abc xy\r\n");
  ASSERT_TRUE(text.Undo());
  EXPECT_EQ(text.Anchor(), (TTextPoint{4, 0}));
  EXPECT_EQ(text.Caret(), (TTextPoint{7, 0}));
  EXPECT_EQ(text.SelectedText(), "def");
}

TEST(ReplaceAll, KeepsCaretAndSelectionWhereTheNewTextAllows) {
  TEditorText text;
  text.SetText("ab\r\ncdef\r\nghi\r\n");
  text.SetSelection({1, 0}, {4, 1});
  // The new second line "xy" has two characters, so the caret at column 4 is limited to {2, 1}.
  // The anchor {1, 0} fits and stays.
  text.ReplaceAll("abcd\r\nxy\r\n");
  EXPECT_EQ(text.Anchor(), (TTextPoint{1, 0}));
  EXPECT_EQ(text.Caret(), (TTextPoint{2, 1}));  // limited to the shorter line
  text.SetCaret({3, 2});
  text.ReplaceAll("z");
  EXPECT_EQ(text.Caret(), (TTextPoint{1, 0}));  // past the last line: its end
  // Undo returns the caret to {2, 1}, not the {3, 2} asked for before. So the point kept for this
  // step is one that fits "abcd\r\nxy\r\n".
  ASSERT_TRUE(text.Undo());
  EXPECT_EQ(text.Caret(), (TTextPoint{2, 1}));
}

// ---- Budget -----------------------------------------------------------------------

TEST(UndoBudget, OldestSnapshotsAreDroppedBeyondTheBudget) {
  constexpr std::size_t kBudget = 100;
  TEditorText text(kBudget);
  text.SetText(std::string(28, 'a'));  // 30 bytes with its line end
  text.SetCaret({28, 0});
  constexpr int kSteps = 12;           // each blank a step, each snapshot 30 + i bytes
  for (int i = 0; i < kSteps; ++i) {
    text.TypeText(" ");
    // This is checked after every step, so the list may never be over budget at any point, not
    // only at the end.
    EXPECT_TRUE(text.UndoBytes() <= kBudget) << "after step " << i;
  }
  const std::size_t kept = text.UndoCount();
  EXPECT_EQ(kept, 2u);  // 40 + 41 bytes; a third (39) would pass the budget
  EXPECT_EQ(text.UndoBytes(), 81u);
  // The newest are kept: undoing all of them leaves the older blanks.
  while (text.Undo()) {
  }
  // Two of the twelve blanks are undone, so 28 a and ten blanks remain.
  EXPECT_EQ(text.Text(), std::string(28, 'a') + std::string(kSteps - kept, ' ') + "\r\n");
}

TEST(UndoBudget, TheNewestSnapshotStaysEvenBeyondTheBudget) {
  TEditorText text(10);
  text.SetText(std::string(50, 'a'));
  text.SetCaret({50, 0});
  // The 52-byte snapshot (50 a and \r\n) is over the budget of 10, yet it stays because it is the
  // only one.
  text.TypeText(" ");
  EXPECT_EQ(text.UndoCount(), 1u);
  text.TypeText(" ");
  EXPECT_EQ(text.UndoCount(), 1u);  // the older one went
  // The kept snapshot was taken before the second blank, so undo leaves one blank.
  ASSERT_TRUE(text.Undo());
  EXPECT_EQ(text.Text(), std::string(50, 'a') + " \r\n");
}

TEST(UndoBudget, AWordCostsOneSnapshot) {
  TEditorText text;
  text.SetText("FD 10\r\n");
  text.SetCaret({5, 0});
  // The ten zeros extend the word 10, so they cost one snapshot: the 7 bytes of "FD 10\r\n" as it
  // was before typing.
  for (const char c : std::string("0000000000")) text.TypeText(std::string(1, c));
  EXPECT_EQ(text.UndoCount(), 1u);
  EXPECT_EQ(text.UndoBytes(), 7u);
  text.Clear();  // keeps the list
  EXPECT_EQ(text.UndoCount(), 1u);
  text.SetText("x");  // empties it
  EXPECT_EQ(text.UndoCount(), 0u);
  EXPECT_EQ(text.UndoBytes(), 0u);
}

}  // namespace
}  // namespace vidoka::engine::ui
