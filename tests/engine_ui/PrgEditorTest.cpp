// The program editor driven through real key, mouse and wheel events on the
// offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/prgEditor.h"

namespace vidoka::engine::ui {

void PrintTo(const TTextPoint& p, std::ostream* os) { *os << "(col " << p.Col << ", row " << p.Row << ")"; }

namespace {

using Lines = std::vector<std::string>;

// An editor whose beeps are counted instead of sounded.
class TestEditor : public TPrgEditor {
 public:
  int beeps = 0;

 protected:
  void Beep() override { ++beeps; }
};

std::string Join(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// One step of a key sequence: a key with modifiers, or typed text.
struct Step {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  QString text;
};
Step K(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return {key, mods, {}}; }
Step T(const char* utf8) { return {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(utf8)}; }

// Typed characters arrive as key events carrying their text, one per
// character, as a keyboard produces them.
void Type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

void Play(QWidget* w, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.key == Qt::Key_unknown) {
      Type(w, s.text);
    } else {
      QTest::keyClick(w, s.key, s.mods);
    }
  }
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ed.resize(400, 300);
    ed.show();
    QApplication::clipboard()->clear();
  }

  // The left edge of a text cell at half its height, in widget coordinates
  // (the view's first row and column taken into account).
  QPoint CellPoint(int col, int row) const {
    return {TPrgEditor::kMargin + (col - ed.FirstColumn()) * ed.CharWidth(),
            (row - ed.FirstRow()) * ed.LineHeight() + ed.LineHeight() / 2};
  }

  void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(pos), QPointF(ed.mapToGlobal(pos)), button, held, mods);
    QApplication::sendEvent(&ed, &e);
  }
  void Press(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, mods);
  }
  void Drag(QPoint pos) { Mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton); }
  void Release(QPoint pos) { Mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
  void Wheel(int angle) {
    const QPoint at(50, 50);
    QWheelEvent e(QPointF(at), QPointF(ed.mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&ed, &e);
  }

  // The run of `row` among the visible rows that starts at column `col`.
  TStyleRun RunAt(int row, int col) const {
    for (const TRowStyle& r : ed.VisibleStyles()) {
      if (r.Row != row) continue;
      for (const TStyleRun& run : r.Runs) {
        if (run.Start == col) return run;
      }
    }
    ADD_FAILURE() << "no run at row " << row << " column " << col;
    return {};
  }

  TestEditor ed;
};

// ---- Editing keys ---------------------------------------------------------------

struct KeyCase {
  const char* name;
  Lines start;
  TTextPoint caret;
  std::vector<Step> steps;
  Lines expected;
  TTextPoint expectedCaret;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class EditingKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditingKeys, ChangeTextAndCaret) {
  const KeyCase& c = GetParam();
  TestEditor ed;
  ed.resize(400, 300);
  ed.show();
  ed.SetText(Join(c.start));
  ed.SetCaret(c.caret);
  ASSERT_EQ(ed.Caret(), c.caret);
  Play(&ed, c.steps);
  EXPECT_EQ(ed.Lines(), c.expected);
  EXPECT_EQ(ed.Caret(), c.expectedCaret);
  EXPECT_EQ(ed.beeps, 0);
}

const auto kShift = Qt::ShiftModifier;
const auto kCtrl = Qt::ControlModifier;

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
  QSignalSpy spy(&ed, &TPrgEditor::ModeChange);
  EXPECT_TRUE(ed.InsertMode());
  QTest::keyClick(&ed, Qt::Key_Insert);
  EXPECT_FALSE(ed.InsertMode());
  EXPECT_EQ(spy.count(), 1);
}

// ---- Undo ---------------------------------------------------------------------------

TEST_F(EditorTest, AltBackspaceUndoesEveryEditBackToTheLastText) {
  const std::string original = Join({"TO KOR", "   FD 10", "END"});
  ed.SetText("something else\r\n");
  Type(&ed, "x");
  ed.SetText(original);  // empties the undo list
  ed.SetCaret({8, 1});

  std::vector<std::string> before;  // the text before each edit
  auto edit = [&](const std::vector<Step>& steps) {
    before.push_back(ed.Text());
    Play(&ed, steps);
    ASSERT_NE(ed.Text(), before.back());
  };
  edit({T("0")});
  edit({K(Qt::Key_Return)});
  edit({K(Qt::Key_Tab)});
  edit({K(Qt::Key_Backspace)});
  edit({K(Qt::Key_Up), K(Qt::Key_Delete)});
  edit({K(Qt::Key_Home, kShift), K(Qt::Key_X, kCtrl)});
  edit({K(Qt::Key_V, kCtrl)});
  edit({K(Qt::Key_Insert), T("O")});

  while (!before.empty()) {
    QTest::keyClick(&ed, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(ed.Text(), before.back());
    before.pop_back();
  }
  EXPECT_EQ(ed.Text(), original);
  EXPECT_EQ(ed.UndoCount(), 0u);
  QTest::keyClick(&ed, Qt::Key_Backspace, Qt::AltModifier);  // nothing left to undo
  EXPECT_EQ(ed.Text(), original);
}

TEST_F(EditorTest, UndoRestoresCaretAndSelection) {
  ed.SetText("abcdef\r\n");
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
  const Step undoKeys[] = {K(Qt::Key_Z, kCtrl), K(Qt::Key_Backspace, Qt::AltModifier)};
  for (const Step& undo : undoKeys) {
    SCOPED_TRACE(undo.key == Qt::Key_Z ? "Ctrl+Z" : "Alt+Backspace");
    ed.SetText("");
    Type(&ed, "REPEAT 4");
    QApplication::clipboard()->setText(QStringLiteral(" [FD 10\r\nRT 90]"));
    QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
    Type(&ed, "x");
    Press(CellPoint(7, 1));  // where the caret already is: still a new step
    Release(CellPoint(7, 1));
    Type(&ed, "yz");
    ASSERT_EQ(ed.Text(), "REPEAT 4 [FD 10\r\nRT 90]xyz\r\n");

    const char* const expected[] = {"REPEAT 4 [FD 10\r\nRT 90]x\r\n", "REPEAT 4 [FD 10\r\nRT 90]\r\n",
                                    "REPEAT 4\r\n", "REPEAT \r\n", "REPEAT\r\n", ""};
    for (const char* text : expected) {
      Play(&ed, {undo});
      EXPECT_EQ(ed.Text(), text);
    }
    EXPECT_EQ(ed.UndoCount(), 0u);
  }
}

TEST(EditorShortcuts, CtrlZIsTheEditorsOwnKeyAndReadOnlyRefusesIt) {
  // A window's Ctrl + Z shortcut does not take the key from the editor; its
  // Ctrl + B shortcut (a key the editor leaves alone) shows the shortcuts
  // are live.
  QWidget window;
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
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ed->setFocus();

  ed->SetText("ab\r\n");
  ed->SetCaret({2, 0});
  Type(ed, "c");
  QTest::keyClick(ed, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(otherTriggered.count(), 1);
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ed->Text(), "ab\r\n");
  EXPECT_EQ(undoTriggered.count(), 0);

  Type(ed, "c");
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
    QTest::keyClick(&ed, Qt::Key_Home);
  }
  EXPECT_LT(ed.UndoCount(), static_cast<std::size_t>(edits));
  EXPECT_GE(ed.UndoCount(), TPrgEditor::kUndoBudget / (size + edits) - 1);
  ASSERT_TRUE(ed.Undo());
  const std::string& line = ed.Lines().front();
  EXPECT_EQ(line.substr(0, static_cast<std::size_t>(edits)), std::string(static_cast<std::size_t>(edits - 1), 'b') + "a");
}

// ---- Text, view and selection interfaces ---------------------------------------------

TEST_F(EditorTest, TextSplitsAtAnyLineEndAndJoinsWithCrLf) {
  struct Case {
    std::string in;
    Lines lines;
  };
  for (const Case& c : {Case{"", {}}, Case{"A", {"A"}}, Case{"A\r\nB\r\n", {"A", "B"}}, Case{"A\nB", {"A", "B"}},
                        Case{"A\rB\r", {"A", "B"}}, Case{"A\r\n\r\n", {"A", ""}}, Case{"\r\n", {""}}}) {
    SCOPED_TRACE(c.in);
    ed.SetText(c.in);
    EXPECT_EQ(ed.Lines(), c.lines);
    EXPECT_EQ(ed.LineCount(), static_cast<int>(c.lines.size()));
    EXPECT_EQ(ed.Text(), Join(c.lines));
  }
}

TEST_F(EditorTest, SettingTextResetsCaretSelectionAndView) {
  ed.SetText(NumberedLines(100));
  ed.SetSelection({2, 60}, {4, 70});
  ASSERT_GT(ed.FirstRow(), 0);
  ed.SetText("A\r\nB\r\n");
  EXPECT_EQ(ed.Caret(), (TTextPoint{0, 0}));
  EXPECT_FALSE(ed.HasSelection());
  EXPECT_EQ(ed.FirstRow(), 0);
}

TEST_F(EditorTest, ClearLeavesNoLinesButKeepsUndo) {
  ed.SetText("ab\r\n");
  Type(&ed, "x");
  ed.Clear();
  EXPECT_EQ(ed.LineCount(), 0);
  EXPECT_EQ(ed.Text(), "");
  EXPECT_EQ(ed.UndoCount(), 1u);
  ASSERT_TRUE(ed.Undo());  // back to before the typing
  EXPECT_EQ(ed.Text(), "ab\r\n");
}

TEST_F(EditorTest, FirstRowIgnoresTheLastLineAndBeyond) {
  ed.SetText(NumberedLines(20));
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
  const int half = ed.height() / ed.LineHeight() / 2;
  ed.GoToRow(50, true, true);
  EXPECT_EQ(ed.FirstRow(), 50 - half);
  EXPECT_EQ(ed.Caret(), (TTextPoint{0, 50}));
  EXPECT_FALSE(ed.HasSelection());

  ed.GoToRow(2, false, true);  // limited to the first line; caret stays
  EXPECT_EQ(ed.FirstRow(), 0);
  EXPECT_EQ(ed.Caret(), (TTextPoint{0, 50}));
  ed.GoToRow(500, false, false);
  EXPECT_EQ(ed.FirstRow(), 99);
}

TEST_F(EditorTest, CaretMovesKeepItVisible) {
  ed.SetText(NumberedLines(50) + std::string(200, 'w') + "\r\n");
  const int rows = ed.VisibleRows();
  ASSERT_GT(rows, 2);
  for (int i = 0; i < rows; ++i) QTest::keyClick(&ed, Qt::Key_Down);
  EXPECT_EQ(ed.FirstRow(), 1);  // scrolled just one row
  QTest::keyClick(&ed, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(ed.Caret(), (TTextPoint{200, 50}));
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
  EXPECT_EQ(ed.VerticalBar()->maximum(), 102 * lh - area.height());
  EXPECT_EQ(ed.HorizontalBar()->maximum(), 301 * cw - area.width());
  EXPECT_EQ(ed.VerticalBar()->width(), TPrgEditor::kBarSize);
  EXPECT_EQ(ed.HorizontalBar()->height(), TPrgEditor::kBarSize);

  ed.VerticalBar()->setValue(12 * lh + lh / 2);
  EXPECT_EQ(ed.FirstRow(), 12);
  ed.HorizontalBar()->setValue(7 * cw + 1);
  EXPECT_EQ(ed.FirstColumn(), 7);
  ed.SetFirstRow(30);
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
    EXPECT_EQ(ed.Caret(), c.selEnd);
    EXPECT_EQ(ed.SelectedText(), c.text);
    ASSERT_TRUE(ed.Undo());
    EXPECT_EQ(ed.Lines(), c.start);
  }
}

TEST_F(EditorTest, TextEditedOnlyForChangesTheUserMakes) {
  QSignalSpy spy(&ed, &TPrgEditor::TextEdited);
  ed.SetText("ab\r\n");
  QTest::keyClick(&ed, Qt::Key_Right);
  QTest::keyClick(&ed, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(spy.count(), 0);
  Type(&ed, "x");  // over the selected "b"
  EXPECT_EQ(spy.count(), 1);
  QTest::keyClick(&ed, Qt::Key_Backspace);
  QTest::keyClick(&ed, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(spy.count(), 3);
  EXPECT_EQ(ed.Text(), "ax\r\n");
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
  QTest::keyClick(&ed, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);  // back over the anchor
  EXPECT_EQ(ed.SelectedText(), "a");
  QTest::keyClick(&ed, Qt::Key_Right);
  EXPECT_FALSE(ed.HasSelection());
  EXPECT_EQ(ed.Anchor(), ed.Caret());

  QTest::keyClick(&ed, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(ed.SelectedText(), "abc\r\ndefg\r\nhi");
}

TEST_F(EditorTest, MousePressDragAndShiftClickSelect) {
  ed.SetText(Join({"FD 10 RT 90", "REPEAT 4 [FD 50]"}));
  Press(CellPoint(3, 0));
  EXPECT_EQ(ed.Caret(), (TTextPoint{3, 0}));
  EXPECT_FALSE(ed.HasSelection());
  Drag(CellPoint(6, 1));
  Release(CellPoint(6, 1));
  EXPECT_EQ(ed.SelectedText(), "10 RT 90\r\nREPEAT");

  Press(CellPoint(2, 0), Qt::ShiftModifier);  // the anchor stays
  Release(CellPoint(2, 0));
  EXPECT_EQ(ed.Anchor(), (TTextPoint{3, 0}));
  EXPECT_EQ(ed.SelectedText(), " ");

  // A click right of the text lands at the line end; below it on the last line.
  Press(QPoint(ed.BufferRect().width() - 5, ed.LineHeight() / 2));
  EXPECT_EQ(ed.Caret(), (TTextPoint{11, 0}));
  Press(QPoint(5, ed.BufferRect().height() - 2));
  EXPECT_EQ(ed.Caret().Row, 1);
}

TEST_F(EditorTest, MouseCellRoundsToTheNearestCharacterBoundary) {
  ed.SetText("abcdef\r\n");
  const int cw = ed.CharWidth();
  Press(QPoint(TPrgEditor::kMargin + 2 * cw + cw / 2 - 1, 3));
  EXPECT_EQ(ed.Caret().Col, 2);
  Press(QPoint(TPrgEditor::kMargin + 2 * cw + cw / 2 + 1, 3));
  EXPECT_EQ(ed.Caret().Col, 3);
}

TEST_F(EditorTest, DoubleClickSelectsTheWordAndIgnoresItsRelease) {
  ed.SetText("FD 10 REPEAT:4 X\r\n");
  const QPoint at = CellPoint(8, 0);
  Press(at);
  Release(at);
  Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(ed.SelectedText(), "REPEAT:4");
  Drag(CellPoint(1, 0));  // still held after the double click: no new selection
  Release(CellPoint(1, 0));
  EXPECT_EQ(ed.SelectedText(), "REPEAT:4");
  Press(CellPoint(1, 0));  // the next click behaves normally again
  Release(CellPoint(1, 0));
  EXPECT_EQ(ed.Caret(), (TTextPoint{1, 0}));
  EXPECT_FALSE(ed.HasSelection());
}

TEST_F(EditorTest, DraggingOutsideScrollsByOneOrFiveRowsPerTick) {
  struct Case {
    int dy;  // pixels above (negative) or below the text area
    int step;
  };
  for (const Case c : {Case{-10, -1}, Case{-60, -5}, Case{10, 1}, Case{60, 5}}) {
    SCOPED_TRACE(c.dy);
    ed.SetText(NumberedLines(200));
    ed.GoToRow(100, true, true);
    const int startRow = ed.FirstRow();
    Press(CellPoint(2, 100));
    const int y = c.dy < 0 ? c.dy : ed.BufferRect().height() + c.dy;
    std::vector<int> seen{startRow};
    const bool moved = QTest::qWaitFor([&] {
      Drag(QPoint(CellPoint(2, 100).x(), y));  // a hand is never still: moves keep coming
      if (ed.FirstRow() != seen.back()) seen.push_back(ed.FirstRow());
      return seen.size() >= 4;
    }, 5000);
    ASSERT_TRUE(moved);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i] - seen[i - 1], c.step);
    // The caret follows the edge of the view; the anchor stays.
    const int edgeRow = c.step < 0 ? ed.FirstRow() : ed.FirstRow() + ed.VisibleRows() - 1;
    EXPECT_EQ(ed.Caret().Row, edgeRow);
    EXPECT_EQ(ed.Anchor(), (TTextPoint{2, 100}));
    Release(QPoint(CellPoint(2, 100).x(), y));
    const int stopped = ed.FirstRow();
    QTest::qWait(150);
    EXPECT_EQ(ed.FirstRow(), stopped);
  }
}

TEST_F(EditorTest, WheelScrollsThreeRowsPerNotchWithinLimits) {
  ed.SetText(NumberedLines(100));
  Wheel(-120);
  Wheel(-120);
  EXPECT_EQ(ed.FirstRow(), 6);
  Wheel(-60);  // half a notch waits for the other half
  EXPECT_EQ(ed.FirstRow(), 6);
  Wheel(-60);
  EXPECT_EQ(ed.FirstRow(), 9);
  Wheel(3 * 120 + 120);
  EXPECT_EQ(ed.FirstRow(), 0);
  Wheel(-100 * 120);
  EXPECT_EQ(ed.FirstRow(), 100 - ed.VisibleRows() + 1);
}

// ---- Clipboard ---------------------------------------------------------------------

TEST_F(EditorTest, CopyPutsTheSelectionWithLineBreaksOnTheClipboard) {
  ed.SetText(Join({"el\xF5re 10", "jobbra 90"}));  // előre
  ed.SetSelection({2, 0}, {6, 1});
  QTest::keyClick(&ed, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("őre 10\r\njobbra"));
  ed.SetSelection({0, 0}, {2, 0});
  QTest::keyClick(&ed, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("el"));
  EXPECT_EQ(ed.Lines(), (Lines{"el\xF5re 10", "jobbra 90"}));
}

TEST_F(EditorTest, CutRemovesTheSelectionAndAWholeTextCutEmptiesTheEditor) {
  ed.SetText(Join({"ab", "cd", "ef"}));
  ed.SetSelection({1, 0}, {1, 1});
  QTest::keyClick(&ed, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\r\nc"));
  EXPECT_EQ(ed.Lines(), (Lines{"ad", "ef"}));
  EXPECT_EQ(ed.Caret(), (TTextPoint{1, 0}));

  QTest::keyClick(&ed, Qt::Key_A, Qt::ControlModifier);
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
  QTest::keyClick(&ed, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(ed.Lines(), (Lines{"Qab"}));
  EXPECT_EQ(ed.beeps, 0);
}

// ---- Refusals ----------------------------------------------------------------------

TEST_F(EditorTest, CharactersOutsideTheCodePageAreRefusedWithABeep) {
  ed.SetText("ab\r\n");
  ed.SetCaret({1, 0});
  Type(&ed, QString::fromUtf8("中"));
  EXPECT_EQ(ed.beeps, 1);
  EXPECT_EQ(ed.Text(), "ab\r\n");
  EXPECT_EQ(ed.UndoCount(), 0u);

  QApplication::clipboard()->setText(QString::fromUtf8("x中y"));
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
  Play(&ed, {T("x"), K(Qt::Key_Return), K(Qt::Key_Tab), K(Qt::Key_Backspace), K(Qt::Key_Delete),
             K(Qt::Key_Backspace, Qt::AltModifier)});
  EXPECT_EQ(ed.beeps, 0);
  QTest::keyClick(&ed, Qt::Key_X, Qt::ControlModifier);  // copies only
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\r\nc"));
  QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ed.beeps, 1);
  EXPECT_EQ(ed.Lines(), (Lines{"ab", "cd"}));
  QTest::keyClick(&ed, Qt::Key_Home);  // moving still works
  EXPECT_EQ(ed.Caret(), (TTextPoint{0, 1}));
}

// ---- Colouring -----------------------------------------------------------------------

TEST_F(EditorTest, KeywordsAreBoldInEverySpelling) {
  ed.SetKeywords(PrimitiveKeywords());
  // REPEAT repeat ISMÉTLÉS ismétlés Ism előre REPEATS
  const std::string line = "REPEAT repeat ISM\xC9TL\xC9S ism\xE9tl\xE9s Ism el\xF5re REPEATS";
  for (const THighLightMode mode : {THighLightMode::hmLogo, THighLightMode::hmPascal}) {
    ed.SetHighLightMode(mode);
    ed.SetText(line + "\r\n");
    for (const int col : {0, 7, 14, 23, 32, 36}) {
      SCOPED_TRACE(col);
      const TStyleRun run = RunAt(0, col);
      EXPECT_EQ(run.Class, TTokenClass::Keyword);
      EXPECT_TRUE(run.Bold);
      EXPECT_EQ(run.Color, ed.ColorText());
    }
    EXPECT_FALSE(RunAt(0, 42).Bold);  // REPEATS is no keyword
  }
}

TEST_F(EditorTest, StylesFollowTheTokenClasses) {
  ed.SetKeywords(PrimitiveKeywords());
  ed.SetHighLightMode(THighLightMode::hmLogo);
  ed.SetText("MAKE \"A :B 12 ; FD :C\r\n");
  struct Expect {
    int col;
    QColor color;
    bool bold;
  };
  for (const Expect& e : {Expect{0, ed.ColorText(), true}, Expect{5, ed.ColorString(), false},
                          Expect{8, ed.ColorVar(), true}, Expect{11, ed.ColorNumber(), false},
                          Expect{14, ed.ColorComment(), false}, Expect{16, ed.ColorComment(), true},
                          Expect{19, ed.ColorComment(), false}}) {
    SCOPED_TRACE(e.col);
    const TStyleRun run = RunAt(0, e.col);
    EXPECT_EQ(run.Color, e.color);
    EXPECT_EQ(run.Bold, e.bold);
  }
  ed.SetHighLightMode(THighLightMode::hmNone);
  const TStyleRun all = RunAt(0, 0);
  EXPECT_EQ(all.Len, 21);
  EXPECT_FALSE(all.Bold);
  EXPECT_EQ(all.Color, ed.ColorText());
}

TEST_F(EditorTest, BlockCommentStateComesFromTheLinesAboveTheView) {
  Lines lines;
  for (int i = 0; i < 15; ++i) lines.push_back("FD " + std::to_string(i));
  lines[3] = "FD 3 { from here";
  lines[10] = "to here } FD 10";
  ed.SetText(Join(lines));
  for (const int first : {0, 5}) {
    SCOPED_TRACE(first);
    ed.SetFirstRow(first);
    ASSERT_EQ(ed.FirstRow(), first);
    for (const TRowStyle& row : ed.VisibleStyles()) {
      SCOPED_TRACE(row.Row);
      const TStyleRun& head = row.Runs.front();
      const bool inside = row.Row > 3 && row.Row <= 10;
      EXPECT_EQ(head.Comment, inside);
      EXPECT_EQ(head.Color, inside ? ed.ColorComment() : ed.ColorText());
    }
  }
  ed.SetFirstRow(5);
  EXPECT_TRUE(RunAt(5, 0).Comment);
  EXPECT_TRUE(RunAt(10, 8).Comment);   // the closing brace itself
  EXPECT_FALSE(RunAt(10, 10).Comment); // FD after it
  EXPECT_FALSE(RunAt(11, 0).Comment);
}

TEST_F(EditorTest, CommentStateDoesNotDependOnWhereTheViewStarts) {
  // Braces in strings, after // and after an apostrophe inside a comment.
  const Lines cases[] = {
      {"PRINT '{'", "FD 1"},
      {"FD 1 // {", "FD 2"},
      {"{ it's }", "FD 3"},
      {"{ a", "  'b' } {", "c", "} FD 4"},
      {"x := '}' { y", "z"},
  };
  for (Lines lines : cases) {
    SCOPED_TRACE(lines.front());
    lines.insert(lines.end(), {"FD 8", "FD 9"});  // room to start the view on every case line
    ed.SetText(Join(lines));
    ed.SetFirstRow(0);
    std::vector<bool> fromTop;
    for (const TRowStyle& row : ed.VisibleStyles()) fromTop.push_back(row.Runs.empty() || row.Runs.front().Comment);
    for (int first = 1; first < static_cast<int>(lines.size()) - 1; ++first) {  // all rows but the last
      ed.SetFirstRow(first);
      ASSERT_EQ(ed.FirstRow(), first);
      const std::vector<TRowStyle> rows = ed.VisibleStyles();
      for (const TRowStyle& row : rows) {
        EXPECT_EQ(row.Runs.empty() || row.Runs.front().Comment, fromTop[static_cast<std::size_t>(row.Row)])
            << "row " << row.Row << " seen from row " << first;
      }
    }
  }
}

TEST_F(EditorTest, DrawingShowsSelectionAndCaretInTheirCells) {
  ed.SetText(NumberedLines(10) + "x      y\r\n");
  ed.SetFirstRow(8);
  ed.SetSelection({1, 10}, {4, 10});
  ASSERT_TRUE(ed.CaretShown());
  const QImage& buffer = ed.RenderBuffer();
  const int cw = ed.CharWidth();
  const int y = (10 - 8) * ed.LineHeight() + ed.LineHeight() / 2;
  auto at = [&](int col) { return buffer.pixelColor(TPrgEditor::kMargin + col * cw + cw / 2, y); };
  EXPECT_EQ(at(2), ed.ColorSelect());
  EXPECT_EQ(at(5), ed.ColorBack());
  // The caret: two pixels wide at the left edge of its cell.
  EXPECT_EQ(buffer.pixelColor(TPrgEditor::kMargin + 4 * cw, y), ed.ColorText());
  EXPECT_EQ(buffer.pixelColor(TPrgEditor::kMargin + 4 * cw + 1, y), ed.ColorText());
}

// ---- Caret blink and completion -------------------------------------------------------

TEST_F(EditorTest, UnfocusedCaretStaysHiddenOnceHidden) {
  ed.clearFocus();
  ASSERT_FALSE(ed.hasFocus());
  ASSERT_TRUE(ed.CaretShown());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ed.CaretShown(); }, 2000));
  QTest::qWait(600);
  EXPECT_FALSE(ed.CaretShown());
}

TEST_F(EditorTest, CtrlSpaceAsksTheOwnerAndInsertsTheChosenItem) {
  ed.SetText("FD 10\r\n");
  ed.SetCaret({3, 0});
  QStringList offer;
  QObject::connect(&ed, &TPrgEditor::Query, [&] { ed.CompletionList()->addItems(offer); });

  QTest::keyClick(&ed, Qt::Key_Space, Qt::ControlModifier);  // nothing offered: no list
  EXPECT_FALSE(ed.CompletionList()->isVisible());
  EXPECT_EQ(ed.Text(), "FD 10\r\n");

  offer = {QStringLiteral("REPEAT"), QString::fromUtf8("ELŐRE")};
  QTest::keyClick(&ed, Qt::Key_Space, Qt::ControlModifier);
  ASSERT_TRUE(ed.CompletionList()->isVisible());
  EXPECT_EQ(ed.CompletionList()->size(), QSize(100, 200));
  QTest::keyClick(ed.CompletionList(), Qt::Key_Down);
  QTest::keyClick(ed.CompletionList(), Qt::Key_Return);
  EXPECT_FALSE(ed.CompletionList()->isVisible());
  EXPECT_EQ(ed.CompletionList()->count(), 0);
  EXPECT_EQ(ed.Text(), "FD EL\xD5RE" "10\r\n");
  EXPECT_EQ(ed.Caret(), (TTextPoint{8, 0}));

  offer = {QStringLiteral("X")};
  QTest::keyClick(&ed, Qt::Key_Space, Qt::ControlModifier);
  ASSERT_TRUE(ed.CompletionList()->isVisible());
  QTest::keyClick(ed.CompletionList(), Qt::Key_Escape);
  EXPECT_FALSE(ed.CompletionList()->isVisible());
  EXPECT_EQ(ed.CompletionList()->count(), 0);
  EXPECT_EQ(ed.Text(), "FD EL\xD5RE" "10\r\n");

  QTest::keyClick(&ed, Qt::Key_Space, Qt::ControlModifier);
  QListWidget* list = ed.CompletionList();
  const QPoint item = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(ed.Text(), "FD EL\xD5REX10\r\n");
}

// ---- Files ---------------------------------------------------------------------------

TEST_F(EditorTest, SaveToFileWritesCrLfLinesAndReportsFailure) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString name = dir.filePath(QStringLiteral("PROG.LGO"));
  ed.SetText("TO A\n\xF5\r\nEND");
  ASSERT_TRUE(ed.SaveToFile(name));
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("TO A\r\n\xF5\r\nEND\r\n"));
  file.close();

  ed.Clear();
  ASSERT_TRUE(ed.SaveToFile(name));
  EXPECT_EQ(QFile(name).size(), 0);

  QString error;
  EXPECT_FALSE(ed.SaveToFile(dir.filePath(QStringLiteral("missing/PROG.LGO")), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace vidoka::engine::ui
