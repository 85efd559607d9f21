// The program editor driven through real key events on the offscreen
// platform: editing keys, undo, the text and selection interface, the
// clipboard, refusals and saving.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

#include "EditorFixture.h"

namespace vidoka::engine::ui {

// Lets googletest print a point as column then row, in that order, so a failed caret check reads
// "(col 2, row 0)". Points throughout this file are written {column, row}. It is declared in the
// editor's namespace so that argument-dependent lookup can find it.
void PrintTo(const TTextPoint& p, std::ostream* os) { *os << "(col " << p.Col << ", row " << p.Row << ")"; }

namespace {

using namespace test;

// ---- Editing keys ---------------------------------------------------------------

struct KeyCase {
  // Shown only as the generated test name and in failure output.
  const char* name;
  // The starting text as separate lines, without line ends.
  Lines start;
  // The caret position set before the steps run.
  TTextPoint caret;
  std::vector<Step> steps;
  // The expected lines and caret after every step has been played.
  Lines expected;
  TTextPoint expectedCaret;
};

// Prints only the case name, so googletest does not dump the whole struct when it lists
// parameters.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class EditingKeys : public ::testing::TestWithParam<KeyCase> {};

// Builds and shows its own editor, sets the text and caret, then plays the steps. Each case also
// requires zero beeps, so no key in the table may be refused.
TEST_P(EditingKeys, ChangeTextAndCaret) {
  const KeyCase& c = GetParam();
  TestEditor ed;
  ed.resize(400, 300);
  ed.show();
  ed.SetText(Join(c.start));
  ed.SetCaret(c.caret);
  // If SetCaret had clamped or ignored the start point, every later check would measure from the
  // wrong place, so the test stops here.
  ASSERT_EQ(ed.Caret(), c.caret);
  Play(&ed, c.steps);
  EXPECT_EQ(ed.Lines(), c.expected);
  EXPECT_EQ(ed.Caret(), c.expectedCaret);
  EXPECT_EQ(ed.beeps, 0);
}

// The name generator uses each case's name, so names must be unique identifiers. Traces:
// "CtrlRightByWords" stops at column 3, then at 7, jumping the double blank. "UpDownClamp" lands
// at column 2 on "ab" and keeps 2 on the next row. "SkipsDeeperAndBlankLines" passes over "    ",
// "" and the six-blank line to reach the two-blank indent. "EnterKeepsIndent" moves " 10" below a
// three-blank indent. Tab adds three blanks, so the caret goes from 1 to 4.
INSTANTIATE_TEST_SUITE_P(
    Table, EditingKeys,
    ::testing::Values(
        // Movement.
        KeyCase{"LeftAtLineStartGoesToPreviousLineEnd", {"ab", "cd"}, {0, 1}, {K(Qt::Key_Left)}, {"ab", "cd"}, {2, 0}},
        KeyCase{"RightAtLineEndGoesToNextLineStart", {"ab", "cd"}, {2, 0}, {K(Qt::Key_Right)}, {"ab", "cd"}, {0, 1}},
        KeyCase{"RightAtTextEndStays", {"ab"}, {2, 0}, {K(Qt::Key_Right)}, {"ab"}, {2, 0}},
        KeyCase{"LeftAtTextStartStays", {"ab"}, {0, 0}, {K(Qt::Key_Left)}, {"ab"}, {0, 0}},
        KeyCase{"CtrlRightByWords", {"FD 10  RT 90"}, {0, 0}, {K(Qt::Key_Right, kCtrl), K(Qt::Key_Right, kCtrl)},
                {"FD 10  RT 90"}, {7, 0}},
        KeyCase{"CtrlRightAtLineEndToNextLine", {"FD", "RT"}, {2, 0}, {K(Qt::Key_Right, kCtrl)}, {"FD", "RT"}, {0, 1}},
        KeyCase{"CtrlLeftByWords", {"FD 10  RT 90"}, {12, 0}, {K(Qt::Key_Left, kCtrl), K(Qt::Key_Left, kCtrl)},
                {"FD 10  RT 90"}, {7, 0}},
        KeyCase{"UpDownClampColumnToShortLine", {"abcdef", "ab", "abcdef"}, {5, 0},
                {K(Qt::Key_Down), K(Qt::Key_Down)}, {"abcdef", "ab", "abcdef"}, {2, 2}},
        KeyCase{"UpAtFirstRowStays", {"abc"}, {1, 0}, {K(Qt::Key_Up)}, {"abc"}, {1, 0}},
        KeyCase{"PageDownTenRowsClampedAtEnd", {"a", "b", "c"}, {0, 0}, {K(Qt::Key_PageDown)}, {"a", "b", "c"}, {0, 2}},
        KeyCase{"HomeEnd", {"  abc", "x"}, {2, 0}, {K(Qt::Key_End)}, {"  abc", "x"}, {5, 0}},
        KeyCase{"HomeToColumnZero", {"  abc"}, {4, 0}, {K(Qt::Key_Home)}, {"  abc"}, {0, 0}},
        KeyCase{"CtrlEndAndCtrlHome", {"ab", "cde"}, {1, 0}, {K(Qt::Key_End, kCtrl)}, {"ab", "cde"}, {3, 1}},
        KeyCase{"CtrlHome", {"ab", "cde"}, {2, 1}, {K(Qt::Key_Home, kCtrl)}, {"ab", "cde"}, {0, 0}},
        // Backspace.
        KeyCase{"BackspaceDeletesOneCharacter", {"abc"}, {2, 0}, {K(Qt::Key_Backspace)}, {"ac"}, {1, 0}},
        KeyCase{"BackspaceAtColumnZeroJoinsLines", {"ab", "cd"}, {0, 1}, {K(Qt::Key_Backspace)}, {"abcd"}, {2, 0}},
        KeyCase{"BackspaceAtTextStartDoesNothing", {"ab"}, {0, 0}, {K(Qt::Key_Backspace)}, {"ab"}, {0, 0}},
        KeyCase{"BackspaceAfterIndentGoesToOuterIndent",
                {"TO A", "   FD 1", "      RT 2"}, {6, 2}, {K(Qt::Key_Backspace)},
                {"TO A", "   FD 1", "   RT 2"}, {3, 2}},
        KeyCase{"BackspaceAfterIndentSkipsDeeperAndBlankLines",
                {"  X", "      Y", "", "    ", "      Z"}, {6, 4}, {K(Qt::Key_Backspace)},
                {"  X", "      Y", "", "    ", "  Z"}, {2, 4}},
        KeyCase{"BackspaceAfterIndentWithoutOuterLineGoesToZero", {"   A"}, {3, 0}, {K(Qt::Key_Backspace)}, {"A"},
                {0, 0}},
        KeyCase{"BackspaceInsideIndentDeletesOne", {"TO A", "     X"}, {2, 1}, {K(Qt::Key_Backspace)},
                {"TO A", "    X"}, {1, 1}},
        KeyCase{"BackspaceDeletesSelection", {"abc", "def"}, {1, 0},
                {K(Qt::Key_Down, kShift), K(Qt::Key_Backspace)}, {"aef"}, {1, 0}},
        // Delete.
        KeyCase{"DeleteCharacterAtCaret", {"abc"}, {1, 0}, {K(Qt::Key_Delete)}, {"ac"}, {1, 0}},
        KeyCase{"DeleteAtLineEndJoinsNext", {"ab", "cd"}, {2, 0}, {K(Qt::Key_Delete)}, {"abcd"}, {2, 0}},
        KeyCase{"DeleteAtTextEndDoesNothing", {"ab"}, {2, 0}, {K(Qt::Key_Delete)}, {"ab"}, {2, 0}},
        KeyCase{"DeleteSelectionBackwards", {"abcdef"}, {4, 0},
                {K(Qt::Key_Left, kShift), K(Qt::Key_Left, kShift), K(Qt::Key_Delete)}, {"abef"}, {2, 0}},
        // Enter and Tab.
        KeyCase{"EnterKeepsIndentAndMovesTheRest", {"   FD 10"}, {5, 0}, {K(Qt::Key_Return)}, {"   FD", "    10"},
                {3, 1}},
        KeyCase{"EnterCopiesTabsAndBlanks", {"\t X"}, {3, 0}, {K(Qt::Key_Enter)}, {"\t X", "\t "}, {2, 1}},
        KeyCase{"EnterAtColumnZero", {"ab"}, {0, 0}, {K(Qt::Key_Return)}, {"", "ab"}, {0, 1}},
        KeyCase{"EnterInEmptyEditor", {}, {0, 0}, {K(Qt::Key_Return)}, {"", ""}, {0, 1}},
        KeyCase{"TabInsertsThreeBlanks", {"ab"}, {1, 0}, {K(Qt::Key_Tab)}, {"a   b"}, {4, 0}},
        // Typing.
        KeyCase{"TypingInserts", {"ab"}, {1, 0}, {T("xy")}, {"axyb"}, {3, 0}},
        KeyCase{"TypingIntoEmptyEditor", {}, {0, 0}, {T("a")}, {"a"}, {1, 0}},
        KeyCase{"TypingReplacesSelection", {"abcd"}, {1, 0},
                {K(Qt::Key_Right, kShift), K(Qt::Key_Right, kShift), T("z")}, {"azd"}, {2, 0}},
        KeyCase{"TypingOverWholeSelection", {"ab", "cd"}, {0, 0}, {K(Qt::Key_A, kCtrl), T("x")}, {"x"}, {1, 0}},
        KeyCase{"HungarianAndEuroAsCodePageBytes", {""}, {0, 0}, {T("ő€Ű")}, {"\xF5\x80\xDB"}, {3, 0}},
        KeyCase{"CtrlLetterTypesNothing", {"ab"}, {1, 0}, {K(Qt::Key_B, kCtrl)}, {"ab"}, {1, 0}},
        // Overwrite mode.
        KeyCase{"OverwriteReplacesCharacters", {"abc"}, {1, 0}, {K(Qt::Key_Insert), T("XY")}, {"aXY"}, {3, 0}},
        KeyCase{"OverwritePastLineEndAppends", {"ab"}, {1, 0}, {K(Qt::Key_Insert), T("XYZ")}, {"aXYZ"}, {4, 0}},
        KeyCase{"InsertTwiceIsInsertModeAgain", {"ab"}, {1, 0}, {K(Qt::Key_Insert), K(Qt::Key_Insert), T("X")},
                {"aXb"}, {2, 0}},
        KeyCase{"OverwriteEnterOpensIndentedLineBelow", {"  ab", "c"}, {3, 0}, {K(Qt::Key_Insert), K(Qt::Key_Return)},
                {"  ab", "  ", "c"}, {2, 1}},
        KeyCase{"OverwriteTabOnlyMoves", {"abcdef"}, {1, 0}, {K(Qt::Key_Insert), K(Qt::Key_Tab)}, {"abcdef"},
                {4, 0}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// Both a 60-pixel and a 900-pixel editor move exactly ten rows per page key. From row 15 that
// gives 25 going down, and 5 after two steps up.
TEST_F(EditorTest, PageKeysMoveTenRowsWhateverTheHeight) {
  for (const int height : {60, 900}) {
    SCOPED_TRACE(height);
    ed.resize(300, height);
    ed.SetText(NumberedLines(40));
    ed.SetCaret({0, 15});
    QTest::keyClick(&ed, Qt::Key_PageDown);
    EXPECT_EQ(ed.Caret(), (TTextPoint{0, 25}));
    QTest::keyClick(&ed, Qt::Key_PageUp);
    QTest::keyClick(&ed, Qt::Key_PageUp);
    EXPECT_EQ(ed.Caret(), (TTextPoint{0, 5}));
  }
}

TEST_F(EditorTest, InsertKeyRaisesModeChange) {
  // Insert mode is the starting state, and one toggle must emit exactly one ModeChange.
  QSignalSpy spy(&ed, &TPrgEditor::ModeChange);
  EXPECT_TRUE(ed.InsertMode());
  QTest::keyClick(&ed, Qt::Key_Insert);
  EXPECT_FALSE(ed.InsertMode());
  EXPECT_EQ(spy.count(), 1);
}

// ---- Undo ---------------------------------------------------------------------------

TEST_F(EditorTest, AltBackspaceUndoesEveryEditBackToTheLastText) {
  // The text that every undo must finally lead back to.
  const std::string original = Join({"TO KOR", "   FD 10", "END"});
  // Typing into other text first leaves an undo entry. The SetText below has to discard it, or the
  // final undo checks would reach "something else".
  ed.SetText("something else\r\n");
  Type(&ed, "x");
  ed.SetText(original);  // empties the undo list
  ed.SetCaret({8, 1});

  // Holds the text before each edit, so undo steps can be checked in reverse order.
  std::vector<std::string> before;  // the text before each edit
  auto edit = [&](const std::vector<Step>& steps) {
    before.push_back(ed.Text());
    Play(&ed, steps);
    // Each edit must really change the text. Otherwise its undo step would be indistinguishable
    // from the previous one.
    ASSERT_NE(ed.Text(), before.back());
  };
  edit({T("0")});
  edit({K(Qt::Key_Return)});
  edit({K(Qt::Key_Tab)});
  edit({K(Qt::Key_Backspace)});
  edit({K(Qt::Key_Up), K(Qt::Key_Delete)});
  // Shift+Home selects back to column zero and Ctrl+X cuts it. The next edit pastes that cut text
  // back in.
  edit({K(Qt::Key_Home, kShift), K(Qt::Key_X, kCtrl)});
  edit({K(Qt::Key_V, kCtrl)});
  // Insert switches to overwrite mode, so "O" replaces a character rather than inserting one.
  edit({K(Qt::Key_Insert), T("O")});

  // Each Alt+Backspace must restore exactly the text saved before the matching edit, newest first.
  while (!before.empty()) {
    QTest::keyClick(&ed, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(ed.Text(), before.back());
    before.pop_back();
  }
  EXPECT_EQ(ed.Text(), original);
  EXPECT_EQ(ed.UndoCount(), 0u);
  // With the list empty, one more undo must leave the text alone.
  QTest::keyClick(&ed, Qt::Key_Backspace, Qt::AltModifier);  // nothing left to undo
  EXPECT_EQ(ed.Text(), original);
}

TEST_F(EditorTest, UndoRestoresCaretAndSelection) {
  ed.SetText("abcdef\r\n");
  // The anchor is at column 1 and the end at column 4. Typing replaces "bcd" with "Z", and undo
  // must bring back the anchor, the end and the caret at the end.
  ed.SetSelection({1, 0}, {4, 0});
  Type(&ed, "Z");
  EXPECT_EQ(ed.Text(), "aZef\r\n");
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(ed.Text(), "abcdef\r\n");
  EXPECT_EQ(ed.Anchor(), (TTextPoint{1, 0}));
  EXPECT_EQ(ed.SelEnd(), (TTextPoint{4, 0}));
  EXPECT_EQ(ed.Caret(), (TTextPoint{4, 0}));
  EXPECT_EQ(ed.SelectedText(), "bcd");
}

// Ctrl + Z and Alt + Backspace undo the same steps: a word being typed, a
// blank, a paste; a mouse click between letters ends the word.
TEST_F(EditorTest, CtrlZAndAltBackspaceUndoAWordOrAPasteAtATime) {
  // The same scenario is run once per undo key, expecting identical steps.
  const Step undoKeys[] = {K(Qt::Key_Z, kCtrl), K(Qt::Key_Backspace, Qt::AltModifier)};
  for (const Step& undo : undoKeys) {
    SCOPED_TRACE(undo.key == Qt::Key_Z ? "Ctrl+Z" : "Alt+Backspace");
    ed.SetText("");
    Type(&ed, "REPEAT 4");
    QApplication::clipboard()->setText(QStringLiteral(" [FD 10\r\nRT 90]"));
    QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
    Type(&ed, "x");
    // After the paste, row 1 is "RT 90]x", seven characters long, so cell (7, 1) is the caret's
    // own spot. The click still splits "x" from "yz".
    Press(CellPoint(7, 1));  // where the caret already is: still a new step
    Release(CellPoint(7, 1));
    Type(&ed, "yz");
    ASSERT_EQ(ed.Text(), "REPEAT 4 [FD 10\r\nRT 90]xyz\r\n");

    // From newest to oldest: "yz", "x", the paste, then "4", the blank, and "REPEAT". Typing is
    // split at each blank, so "REPEAT 4" costs three undos.
    const char* const expected[] = {"REPEAT 4 [FD 10\r\nRT 90]x\r\n", "REPEAT 4 [FD 10\r\nRT 90]\r\n",
                                    "REPEAT 4\r\n", "REPEAT \r\n", "REPEAT\r\n", ""};
    for (const char* text : expected) {
      Play(&ed, {undo});
      EXPECT_EQ(ed.Text(), text);
    }
    // After six undos nothing remains, not even the typing before the paste.
    EXPECT_EQ(ed.UndoCount(), 0u);
  }
}

TEST(EditorShortcuts, CtrlZIsTheEditorsOwnKeyAndReadOnlyRefusesIt) {
  // A window's Ctrl + Z shortcut does not take the key from the editor; its
  // Ctrl + B shortcut (a key the editor leaves alone) shows the shortcuts
  // are live.
  QWidget window;
  // Parenting to the stack window means the window deletes the editor when it is destroyed, so no
  // explicit delete follows.
  auto* ed = new TestEditor;
  ed->setParent(&window);
  QAction undoAction(&window);
  undoAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction otherAction(&window);
  otherAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  window.addActions({&undoAction, &otherAction});
  QSignalSpy undoTriggered(&undoAction, &QAction::triggered);
  QSignalSpy otherTriggered(&otherAction, &QAction::triggered);
  window.resize(400, 300);
  window.show();
  window.activateWindow();
  // Shortcuts only fire for the active window, so the Ctrl+B check below would fail without this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ed->setFocus();

  ed->SetText("ab\r\n");
  ed->SetCaret({2, 0});
  Type(ed, "c");
  // Ctrl+B reaches the window action, proving that window shortcuts are live while the editor has
  // focus.
  QTest::keyClick(ed, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(otherTriggered.count(), 1);
  // The editor consumes Ctrl+Z itself: it undoes the typed "c" and the window's undo action never
  // triggers.
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ed->Text(), "ab\r\n");
  EXPECT_EQ(undoTriggered.count(), 0);

  Type(ed, "c");
  // Once read-only, Ctrl+Z must neither undo nor drop the single step left by retyping "c".
  ed->SetReadOnly(true);
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ed->Text(), "abc\r\n");
  EXPECT_EQ(ed->UndoCount(), 1u);
}

TEST_F(EditorTest, UndoSnapshotsStayWithinTheirBudget) {
  // Each snapshot holds the whole text: with a large text the oldest ones
  // are dropped, the newest are kept. Home after each letter makes every
  // letter an undo step of its own (and puts the next one before it).
  const std::size_t size = 4u << 20;
  ed.SetText(std::string(size, 'a'));
  const int edits = static_cast<int>(TPrgEditor::kUndoBudget / size) + 4;
  for (int i = 0; i < edits; ++i) {
    Type(&ed, "b");
    // Home puts the caret at column zero, so each new "b" goes before the previous ones and no two
    // letters merge into one step.
    QTest::keyClick(&ed, Qt::Key_Home);
  }
  // Some old snapshots must have been dropped.
  EXPECT_LT(ed.UndoCount(), static_cast<std::size_t>(edits));
  // No snapshot exceeds size + edits bytes, so at least budget divided by that, less one, must
  // remain.
  EXPECT_GE(ed.UndoCount(), TPrgEditor::kUndoBudget / (size + edits) - 1);
  ASSERT_TRUE(ed.Undo());
  const std::string& line = ed.Lines().front();
  // The line began with `edits` b's. One undo removes the newest, so the first `edits` characters
  // are edits - 1 b's and then an "a".
  EXPECT_EQ(line.substr(0, static_cast<std::size_t>(edits)), std::string(static_cast<std::size_t>(edits - 1), 'b') + "a");
}

// ---- Text, view and selection interfaces ---------------------------------------------

TEST_F(EditorTest, TextSplitsAtAnyLineEndAndJoinsWithCrLf) {
  struct Case {
    std::string in;
    Lines lines;
  };
  // A final line end adds no empty line, but "A\r\n\r\n" keeps one empty second line. Empty input
  // gives zero lines. CR, LF and CRLF each split lines.
  for (const Case& c : {Case{"", {}}, Case{"A", {"A"}}, Case{"A\r\nB\r\n", {"A", "B"}}, Case{"A\nB", {"A", "B"}},
                        Case{"A\rB\r", {"A", "B"}}, Case{"A\r\n\r\n", {"A", ""}}, Case{"\r\n", {""}}}) {
    SCOPED_TRACE(c.in);
    ed.SetText(c.in);
    EXPECT_EQ(ed.Lines(), c.lines);
    EXPECT_EQ(ed.LineCount(), static_cast<int>(c.lines.size()));
    // Text() must equal Join of the split lines for every input form, whatever line ends came in.
    EXPECT_EQ(ed.Text(), Join(c.lines));
  }
}

TEST_F(EditorTest, SettingTextResetsCaretSelectionAndView) {
  ed.SetText(NumberedLines(100));
  ed.SetSelection({2, 60}, {4, 70});
  // The selection deep in the text must have scrolled the view. Otherwise the FirstRow reset below
  // would prove nothing.
  ASSERT_GT(ed.FirstRow(), 0);
  ed.SetText("A\r\nB\r\n");
  EXPECT_EQ(ed.Caret(), (TTextPoint{0, 0}));
  EXPECT_FALSE(ed.HasSelection());
  EXPECT_EQ(ed.FirstRow(), 0);
}

TEST_F(EditorTest, ClearLeavesNoLinesButKeepsUndo) {
  ed.SetText("ab\r\n");
  Type(&ed, "x");
  // Clear empties the lines but keeps the undo entry from typing "x", and that entry restores
  // "ab".
  ed.Clear();
  EXPECT_EQ(ed.LineCount(), 0);
  EXPECT_EQ(ed.Text(), "");
  EXPECT_EQ(ed.UndoCount(), 1u);
  ASSERT_TRUE(ed.Undo());  // back to before the typing
  EXPECT_EQ(ed.Text(), "ab\r\n");
}

TEST_F(EditorTest, FirstRowIgnoresTheLastLineAndBeyond) {
  ed.SetText(NumberedLines(20));
  // With 20 lines, row 19 is the last, and it and anything past it leave the first row unchanged.
  // A negative row is clamped to 0 instead.
  ed.SetFirstRow(7);
  EXPECT_EQ(ed.FirstRow(), 7);
  ed.SetFirstRow(19);
  EXPECT_EQ(ed.FirstRow(), 7);
  ed.SetFirstRow(500);
  EXPECT_EQ(ed.FirstRow(), 7);
  ed.SetFirstRow(-4);
  EXPECT_EQ(ed.FirstRow(), 0);
}

TEST_F(EditorTest, GoToRowCentresTheRowAndMovesTheCaret) {
  ed.SetText(NumberedLines(100));
  ed.SetSelection({0, 1}, {3, 2});
  // Half the rows that fit in the widget's height. Row 50 must sit that many rows below the top.
  const int half = ed.height() / ed.LineHeight() / 2;
  ed.GoToRow(50, true, true);
  EXPECT_EQ(ed.FirstRow(), 50 - half);
  EXPECT_EQ(ed.Caret(), (TTextPoint{0, 50}));
  EXPECT_FALSE(ed.HasSelection());

  // Row 2 minus half the rows goes below zero, so the first row clamps to 0. With the second
  // argument false, the caret stays at row 50.
  ed.GoToRow(2, false, true);  // limited to the first line; caret stays
  EXPECT_EQ(ed.FirstRow(), 0);
  EXPECT_EQ(ed.Caret(), (TTextPoint{0, 50}));
  // Unlike SetFirstRow, a row past the end is clamped to the last line, 99.
  ed.GoToRow(500, false, false);
  EXPECT_EQ(ed.FirstRow(), 99);
}

TEST_F(EditorTest, CaretMovesKeepItVisible) {
  // Fifty short lines followed by a 200-character line, making row 50 the last.
  ed.SetText(NumberedLines(50) + std::string(200, 'w') + "\r\n");
  const int rows = ed.VisibleRows();
  ASSERT_GT(rows, 2);
  // Going down `rows` times from row 0 puts the caret one row below the visible area, so the view
  // scrolls by exactly one.
  for (int i = 0; i < rows; ++i) QTest::keyClick(&ed, Qt::Key_Down);
  EXPECT_EQ(ed.FirstRow(), 1);  // scrolled just one row
  QTest::keyClick(&ed, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(ed.Caret(), (TTextPoint{200, 50}));
  // Ctrl+End leaves the caret on the last visible row and column rather than centring it.
  EXPECT_EQ(ed.FirstRow(), 50 - rows + 1);
  EXPECT_EQ(ed.FirstColumn(), 200 - ed.VisibleColumns() + 1);
  QTest::keyClick(&ed, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(ed.FirstRow(), 0);
  EXPECT_EQ(ed.FirstColumn(), 0);
}

TEST_F(EditorTest, ScrollBarsFollowTheTextAndMoveTheView) {
  ed.SetText(NumberedLines(100) + std::string(300, 'w') + "\r\n");
  const int lh = ed.LineHeight();
  const int cw = ed.CharWidth();
  const QRect area = ed.BufferRect();
  // The text is 101 lines and its widest line is 300 columns. The bar ranges allow one row and one
  // column beyond that.
  EXPECT_EQ(ed.VerticalBar()->maximum(), 102 * lh - area.height());
  EXPECT_EQ(ed.HorizontalBar()->maximum(), 301 * cw - area.width());
  EXPECT_EQ(ed.VerticalBar()->width(), TPrgEditor::kBarSize);
  EXPECT_EQ(ed.HorizontalBar()->height(), TPrgEditor::kBarSize);

  // A pixel value partway into a row or column rounds down to that row or column: 12.5 rows gives
  // row 12.
  ed.VerticalBar()->setValue(12 * lh + lh / 2);
  EXPECT_EQ(ed.FirstRow(), 12);
  ed.HorizontalBar()->setValue(7 * cw + 1);
  EXPECT_EQ(ed.FirstColumn(), 7);
  ed.SetFirstRow(30);
  // Setting the first row in code moves the scroll bar to match, in pixels.
  EXPECT_EQ(ed.VerticalBar()->value(), 30 * lh);
}

TEST_F(EditorTest, ReplaceSelectionSelectsTheNewText) {
  struct Case {
    const char* name;
    Lines start;
    TTextPoint anchor, end;
    std::string text;
    Lines expected;
    TTextPoint selStart, selEnd;
  };
  // In the first case, anchor (2, 0) and end (1, 1) cover "cdef" and "g". Replacing gives "abX"
  // and "Yhi", with the new text selected from (2, 0) to (1, 1).
  const Case cases[] = {
      {"MidLineByLines", {"abcdef", "ghi"}, {2, 0}, {1, 1}, "X\r\nY", {"abX", "Yhi"}, {2, 0}, {1, 1}},
      {"AtCaretWithLineEnd", {"TO A", "END"}, {0, 1}, {0, 1}, "FD 1\r\n", {"TO A", "FD 1", "END"}, {0, 1}, {0, 2}},
      {"EmptyEditor", {}, {0, 0}, {0, 0}, "A\r\nB\r\n", {"A", "B", ""}, {0, 0}, {0, 2}},
      {"WholeTextByNothing", {"ab", "cd"}, {0, 0}, {2, 1}, "", {""}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed.SetText(Join(c.start));
    ed.SetSelection(c.anchor, c.end);
    ed.ReplaceSelection(c.text);
    EXPECT_EQ(ed.Lines(), c.expected);
    EXPECT_EQ(ed.Anchor(), c.selStart);
    // The caret ends at the selection end, after the inserted text. SelectedText must then return
    // the inserted text unchanged, line ends included.
    EXPECT_EQ(ed.Caret(), c.selEnd);
    EXPECT_EQ(ed.SelectedText(), c.text);
    // One undo reverts the whole replacement.
    ASSERT_TRUE(ed.Undo());
    EXPECT_EQ(ed.Lines(), c.start);
  }
}

TEST_F(EditorTest, TextEditedOnlyForChangesTheUserMakes) {
  QSignalSpy spy(&ed, &TPrgEditor::TextEdited);
  // Setting the text and moving or selecting with keys are not user edits, so the count stays
  // zero.
  ed.SetText("ab\r\n");
  QTest::keyClick(&ed, Qt::Key_Right);
  QTest::keyClick(&ed, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(spy.count(), 0);
  Type(&ed, "x");  // over the selected "b"
  EXPECT_EQ(spy.count(), 1);
  QTest::keyClick(&ed, Qt::Key_Backspace);
  QTest::keyClick(&ed, Qt::Key_Backspace, Qt::AltModifier);
  // The Backspace and its Alt+Backspace undo each count as an edit, and the undo restores "ax".
  EXPECT_EQ(spy.count(), 3);
  EXPECT_EQ(ed.Text(), "ax\r\n");
  // The caret is at the end of the single line, so neither Delete changes anything or emits.
  QTest::keyClick(&ed, Qt::Key_Delete);  // at the text end: no change
  QTest::keyClick(&ed, Qt::Key_End);
  QTest::keyClick(&ed, Qt::Key_Delete);
  EXPECT_EQ(spy.count(), 3);
}

// ---- Selection --------------------------------------------------------------------

TEST_F(EditorTest, ShiftKeysExtendFromTheAnchorAndPlainKeysCollapse) {
  ed.SetText(Join({"abc", "defg", "hi"}));
  ed.SetCaret({1, 0});
  QTest::keyClick(&ed, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&ed, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(ed.Anchor(), (TTextPoint{1, 0}));
  EXPECT_EQ(ed.SelectedText(), "bc\r\ndefg");
  // Ctrl+Shift+Home moves the caret to (0, 0), before the anchor at (1, 0), so the selection flips
  // to cover just "a".
  QTest::keyClick(&ed, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);  // back over the anchor
  EXPECT_EQ(ed.SelectedText(), "a");
  // A plain arrow key drops the selection and leaves anchor and caret together.
  QTest::keyClick(&ed, Qt::Key_Right);
  EXPECT_FALSE(ed.HasSelection());
  EXPECT_EQ(ed.Anchor(), ed.Caret());

  QTest::keyClick(&ed, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(ed.SelectedText(), "abc\r\ndefg\r\nhi");
}

// ---- Clipboard ---------------------------------------------------------------------

TEST_F(EditorTest, CopyPutsTheSelectionWithLineBreaksOnTheClipboard) {
  ed.SetText(Join({"el\xF5re 10", "jobbra 90"}));  // előre
  // The clipboard gets Unicode text with CRLF between lines, while the editor's lines keep their
  // original bytes.
  ed.SetSelection({2, 0}, {6, 1});
  QTest::keyClick(&ed, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("őre 10\r\njobbra"));
  ed.SetSelection({0, 0}, {2, 0});
  // Ctrl+Insert copies like Ctrl+C and does not change the text.
  QTest::keyClick(&ed, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("el"));
  EXPECT_EQ(ed.Lines(), (Lines{"el\xF5re 10", "jobbra 90"}));
}

TEST_F(EditorTest, CutRemovesTheSelectionAndAWholeTextCutEmptiesTheEditor) {
  ed.SetText(Join({"ab", "cd", "ef"}));
  ed.SetSelection({1, 0}, {1, 1});
  // Cutting from (1, 0) to (1, 1) joins "a" and "d" and leaves the caret at the join.
  QTest::keyClick(&ed, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\r\nc"));
  EXPECT_EQ(ed.Lines(), (Lines{"ad", "ef"}));
  EXPECT_EQ(ed.Caret(), (TTextPoint{1, 0}));

  QTest::keyClick(&ed, Qt::Key_A, Qt::ControlModifier);
  // Shift+Delete cuts like Ctrl+X. Cutting everything leaves zero lines, not one empty line.
  QTest::keyClick(&ed, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(ed.LineCount(), 0);
  EXPECT_EQ(ed.Text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ad\r\nef"));
}

TEST_F(EditorTest, PasteReplacesTheSelectionAndLeavesTheCaretAfterIt) {
  struct Case {
    const char* name;
    QString clip;
    Lines expected;
    TTextPoint caret;
  };
  // Clipboard text with a trailing line break ends the paste on a new line, so the caret lands at
  // column 0 of row 2. Each case replaces "bc".
  const Case cases[] = {
      {"OneLine", QStringLiteral("XY"), {"aXYd", "ef"}, {3, 0}},
      {"CrLfLines", QStringLiteral("X\r\nYZ"), {"aX", "YZd", "ef"}, {2, 1}},
      {"LfLines", QStringLiteral("X\nY\n"), {"aX", "Y", "d", "ef"}, {0, 2}},
      {"CodePageCharacters", QString::fromUtf8("ő€"), {"a\xF5\x80" "d", "ef"}, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed.SetText(Join({"abcd", "ef"}));
    ed.SetSelection({1, 0}, {3, 0});
    QApplication::clipboard()->setText(c.clip);
    QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed.Lines(), c.expected);
    EXPECT_EQ(ed.Caret(), c.caret);
    EXPECT_FALSE(ed.HasSelection());
  }
  ed.SetText("ab\r\n");
  QApplication::clipboard()->setText(QStringLiteral("Q"));
  // SetText put the caret at (0, 0), so Shift+Insert pastes "Q" at the start.
  QTest::keyClick(&ed, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(ed.Lines(), (Lines{"Qab"}));
  EXPECT_EQ(ed.beeps, 0);
}

// ---- Refusals ----------------------------------------------------------------------

TEST_F(EditorTest, CharactersOutsideTheCodePageAreRefusedWithABeep) {
  ed.SetText("ab\r\n");
  ed.SetCaret({1, 0});
  // A character outside the code page is refused with one beep, changing nothing and adding no
  // undo step.
  Type(&ed, QString::fromUtf8("中"));
  EXPECT_EQ(ed.beeps, 1);
  EXPECT_EQ(ed.Text(), "ab\r\n");
  EXPECT_EQ(ed.UndoCount(), 0u);

  QApplication::clipboard()->setText(QString::fromUtf8("x中y"));
  // The paste is refused as a whole even though "x" and "y" would fit.
  QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ed.beeps, 2);
  EXPECT_EQ(ed.Text(), "ab\r\n");

  Type(&ed, QString::fromUtf8("€"));  // in the code page: accepted
  EXPECT_EQ(ed.beeps, 2);
  EXPECT_EQ(ed.Text(), "a\x80" "b\r\n");
}

TEST_F(EditorTest, ReadOnlyIgnoresEditsAndBeepsOnPaste) {
  ed.SetText(Join({"ab", "cd"}));
  ed.SetReadOnly(true);
  ed.SetSelection({1, 0}, {1, 1});
  // In read-only mode, typing, editing keys and undo are ignored silently, without beeps.
  Play(&ed, {T("x"), K(Qt::Key_Return), K(Qt::Key_Tab), K(Qt::Key_Backspace), K(Qt::Key_Delete),
             K(Qt::Key_Backspace, Qt::AltModifier)});
  EXPECT_EQ(ed.beeps, 0);
  QTest::keyClick(&ed, Qt::Key_X, Qt::ControlModifier);  // copies only
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\r\nc"));
  // A paste, unlike the keys above, beeps when refused.
  QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ed.beeps, 1);
  EXPECT_EQ(ed.Lines(), (Lines{"ab", "cd"}));
  // The selection left the caret at (1, 1), so Home moves it to the start of row 1.
  QTest::keyClick(&ed, Qt::Key_Home);  // moving still works
  EXPECT_EQ(ed.Caret(), (TTextPoint{0, 1}));
}

// ---- Files ---------------------------------------------------------------------------

TEST_F(EditorTest, SaveToFileWritesCrLfLinesAndReportsFailure) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString name = dir.filePath(QStringLiteral("PROG.LGO"));
  // Mixed LF and CRLF line ends, with no final line end. The file must get CRLF after every line,
  // including the last.
  ed.SetText("TO A\n\xF5\r\nEND");
  ASSERT_TRUE(ed.SaveToFile(name));
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("TO A\r\n\xF5\r\nEND\r\n"));
  file.close();

  ed.Clear();
  // A cleared editor writes an empty file, not a lone line end.
  ASSERT_TRUE(ed.SaveToFile(name));
  EXPECT_EQ(QFile(name).size(), 0);

  QString error;
  // A path in a missing directory makes the save fail and fills in the error text.
  EXPECT_FALSE(ed.SaveToFile(dir.filePath(QStringLiteral("missing/PROG.LGO")), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace vidoka::engine::ui
