// The program editor's view: mouse selection, wheel and drag scrolling,
// colouring, drawing, caret blink and the completion list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

#include "EditorFixture.h"

namespace vidoka::engine::ui {
namespace {

using namespace test;

// ---- Mouse ---------------------------------------------------------------------------

TEST_F(EditorTest, MousePressDragAndShiftClickSelect) {
  ed.SetText(Join({"FD 10 RT 90", "REPEAT 4 [FD 50]"}));
  // Press at column 3 of row 0, then drag to column 6 of row 1. The selection runs from "10 RT
  // 90", over the line end, to "REPEAT", so the end column is not included.
  Press(CellPoint(3, 0));
  EXPECT_EQ(ed.Caret(), (TTextPoint{3, 0}));
  EXPECT_FALSE(ed.HasSelection());
  Drag(CellPoint(6, 1));
  Release(CellPoint(6, 1));
  EXPECT_EQ(ed.SelectedText(), "10 RT 90\r\nREPEAT");

  Press(CellPoint(2, 0), Qt::ShiftModifier);  // the anchor stays
  Release(CellPoint(2, 0));
  EXPECT_EQ(ed.Anchor(), (TTextPoint{3, 0}));
  // With the anchor at column 3 and the caret at 2, only the blank between FD and 10 is selected.
  EXPECT_EQ(ed.SelectedText(), " ");

  // A click right of the text lands at the line end; below it on the last line.
  Press(QPoint(ed.BufferRect().width() - 5, ed.LineHeight() / 2));
  // The first line "FD 10 RT 90" has 11 characters, so its end is column 11.
  EXPECT_EQ(ed.Caret(), (TTextPoint{11, 0}));
  // Two pixels above the bottom of the buffer lies below the second line, which is the last, so
  // the caret lands on row 1.
  Press(QPoint(5, ed.BufferRect().height() - 2));
  EXPECT_EQ(ed.Caret().Row, 1);
}

TEST_F(EditorTest, MouseCellRoundsToTheNearestCharacterBoundary) {
  ed.SetText("abcdef\r\n");
  const int cw = ed.CharWidth();
  // kMargin + 2 * cw + cw / 2 is the middle of column 2's cell. With cw = 8, offsets 19 and 21
  // from the margin are 2.375 and 2.625 cells, which round to boundaries 2 and 3.
  Press(QPoint(TPrgEditor::kMargin + 2 * cw + cw / 2 - 1, 3));
  EXPECT_EQ(ed.Caret().Col, 2);
  Press(QPoint(TPrgEditor::kMargin + 2 * cw + cw / 2 + 1, 3));
  EXPECT_EQ(ed.Caret().Col, 3);
}

TEST_F(EditorTest, DoubleClickSelectsTheWordAndIgnoresItsRelease) {
  ed.SetText("FD 10 REPEAT:4 X\r\n");
  const QPoint at = CellPoint(8, 0);
  // Qt delivers a double click as press, release, then the double-click event, so the sequence is
  // replayed in that order.
  Press(at);
  Release(at);
  Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  // Column 8 lies in "REPEAT:4" (columns 6 to 13); the colon does not split the word.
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
  // Ten pixels outside the text area scroll one row per tick, sixty pixels scroll five, upward or
  // downward.
  for (const Case c : {Case{-10, -1}, Case{-60, -5}, Case{10, 1}, Case{60, 5}}) {
    SCOPED_TRACE(c.dy);
    ed.SetText(NumberedLines(200));
    // Row 100 of 200 leaves room for three ticks of five rows in either direction.
    ed.GoToRow(100, true, true);
    const int startRow = ed.FirstRow();
    Press(CellPoint(2, 100));
    const int y = c.dy < 0 ? c.dy : ed.BufferRect().height() + c.dy;
    std::vector<int> seen{startRow};
    // seen records each new first row. Four entries mean three scroll ticks, and each difference
    // between them must equal the expected step.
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
    // After the release, the first row must stay put for 150 ms, so scrolling stops with the
    // button.
    const int stopped = ed.FirstRow();
    QTest::qWait(150);
    EXPECT_EQ(ed.FirstRow(), stopped);
  }
}

TEST_F(EditorTest, WheelScrollsThreeRowsPerNotchWithinLimits) {
  ed.SetText(NumberedLines(100));
  // -120 is one notch toward the end of the text and scrolls three rows, so two notches give row
  // 6.
  Wheel(-120);
  Wheel(-120);
  EXPECT_EQ(ed.FirstRow(), 6);
  Wheel(-60);  // half a notch waits for the other half
  EXPECT_EQ(ed.FirstRow(), 6);
  Wheel(-60);
  EXPECT_EQ(ed.FirstRow(), 9);
  // Four notches back would reach row -3; the first row stops at 0.
  Wheel(3 * 120 + 120);
  EXPECT_EQ(ed.FirstRow(), 0);
  // A hundred notches forward stop at the last first row the view allows, 100 - VisibleRows() + 1.
  Wheel(-100 * 120);
  EXPECT_EQ(ed.FirstRow(), 100 - ed.VisibleRows() + 1);
}

// ---- Colouring -----------------------------------------------------------------------

TEST_F(EditorTest, KeywordsAreBoldInEverySpelling) {
  // The line is single-byte text, one byte per character, so the columns below count bytes.
  ed.SetKeywords(PrimitiveKeywords());
  // REPEAT repeat ISMÉTLÉS ismétlés Ism előre REPEATS
  const std::string line = "REPEAT repeat ISM\xC9TL\xC9S ism\xE9tl\xE9s Ism el\xF5re REPEATS";
  for (const THighLightMode mode : {THighLightMode::hmLogo, THighLightMode::hmPascal}) {
    ed.SetHighLightMode(mode);
    ed.SetText(line + "\r\n");
    // Each listed column starts a word: 0, 7, 14, 23, 32 and 36, while REPEATS starts at 42. All
    // six words must be keywords, bold and in the text colour, in both highlight modes and
    // whatever their case.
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
  // Columns: MAKE 0, "A 5, :B 8, 12 11, ; 14, FD 16, :C 19. The line is 21 characters long.
  ed.SetText("MAKE \"A :B 12 ; FD :C\r\n");
  struct Expect {
    int col;
    QColor color;
    bool bold;
  };
  // After the ; everything is comment-coloured. Yet the keyword FD at 16 keeps its bold, while :C
  // at 19 loses the bold that a variable has outside a comment.
  for (const Expect& e : {Expect{0, ed.ColorText(), true}, Expect{5, ed.ColorString(), false},
                          Expect{8, ed.ColorVar(), true}, Expect{11, ed.ColorNumber(), false},
                          Expect{14, ed.ColorComment(), false}, Expect{16, ed.ColorComment(), true},
                          Expect{19, ed.ColorComment(), false}}) {
    SCOPED_TRACE(e.col);
    const TStyleRun run = RunAt(0, e.col);
    EXPECT_EQ(run.Color, e.color);
    EXPECT_EQ(run.Bold, e.bold);
  }
  // Without highlighting, the whole line is one run of 21 characters, plain and in the text
  // colour.
  ed.SetHighLightMode(THighLightMode::hmNone);
  const TStyleRun all = RunAt(0, 0);
  EXPECT_EQ(all.Len, 21);
  EXPECT_FALSE(all.Bold);
  EXPECT_EQ(all.Color, ed.ColorText());
}

TEST_F(EditorTest, BlockCommentStateComesFromTheLinesAboveTheView) {
  Lines lines;
  for (int i = 0; i < 15; ++i) lines.push_back("FD " + std::to_string(i));
  // The { on row 3 and the } on row 10 open and close a block comment. So rows 4 to 10 begin
  // inside it, and row 3 does not.
  lines[3] = "FD 3 { from here";
  lines[10] = "to here } FD 10";
  ed.SetText(Join(lines));
  for (const int first : {0, 5}) {
    SCOPED_TRACE(first);
    // From row 5 the opening brace is above the view, yet the rows must be styled exactly as when
    // the view starts at 0.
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
  // In "to here } FD 10" the brace is at column 8 and FD starts at 10.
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
    // These are the states seen from row 0, indexed by row. An empty row counts as inside a
    // comment on both sides of the comparison, so empty rows compare equal.
    for (const TRowStyle& row : ed.VisibleStyles()) fromTop.push_back(row.Runs.empty() || row.Runs.front().Comment);
    for (int first = 1; first < static_cast<int>(lines.size()) - 1; ++first) {  // all rows but the last
      ed.SetFirstRow(first);
      ASSERT_EQ(ed.FirstRow(), first);
      const std::vector<TRowStyle> rows = ed.VisibleStyles();
      for (const TRowStyle& row : rows) {
        // Each row's state seen from a later first row must match the state seen from the top.
        EXPECT_EQ(row.Runs.empty() || row.Runs.front().Comment, fromTop[static_cast<std::size_t>(row.Row)])
            << "row " << row.Row << " seen from row " << first;
      }
    }
  }
}

TEST_F(EditorTest, DrawingShowsSelectionAndCaretInTheirCells) {
  // Row 10 is "x      y". With the view starting at row 8 it is the third visible row, hence y is
  // two line heights plus half of one.
  ed.SetText(NumberedLines(10) + "x      y\r\n");
  ed.SetFirstRow(8);
  // Columns 1 to 4 are selected and the caret ends at {4, 10}. Column 2 must show the selection
  // colour, and the blank at column 5 the background.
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

TEST_F(EditorTest, MarkedRowsAreDrawnBehindSelectionAndText) {
  using TRowMark = TPrgEditor::TRowMark;
  ed.SetText(NumberedLines(30));
  ed.SetFirstRow(5);
  // Row 7's selection covers columns 0 to 3 only, so the far right of that row can still show its
  // mark.
  ed.SetSelection({0, 7}, {3, 7});
  const QColor run = TPrgEditor::RowMarkColor(TRowMark::Run);
  const QColor error = TPrgEditor::RowMarkColor(TRowMark::Error);
  ASSERT_NE(run, error);
  struct Case {
    const char* what;
    int runRow;
    int errorRow;
    int row;       // the row looked at
    QColor color;  // far right of the row, where no text is
  };
  const Case cases[] = {
      {"the run mark", 6, -1, 6, run},
      {"the error mark", -1, 6, 6, error},
      {"the error mark covers the run mark", 6, 6, 6, error},
      {"a row without a mark", 6, 8, 7, ed.ColorBack()},
      {"the selection's row keeps its mark beside the selection", 7, -1, 7, run},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ed.SetRowMark(TRowMark::Run, c.runRow);
    ed.SetRowMark(TRowMark::Error, c.errorRow);
    const QImage& buffer = ed.RenderBuffer();
    const int y = (c.row - ed.FirstRow()) * ed.LineHeight() + ed.LineHeight() / 2;
    EXPECT_EQ(buffer.pixelColor(buffer.width() - 3, y), c.color);
  }
  // The selection is drawn over the mark.
  ed.SetRowMark(TRowMark::Run, 7);
  const QImage& buffer = ed.RenderBuffer();
  const int cw = ed.CharWidth();
  const int y = (7 - 5) * ed.LineHeight() + ed.LineHeight() / 2;
  // Column 2 of row 7 is inside the selection, so there the selection colour wins over the run
  // mark.
  EXPECT_EQ(buffer.pixelColor(TPrgEditor::kMargin + 2 * cw + cw / 2, y), ed.ColorSelect());
}

TEST_F(EditorTest, MarksOutsideTheViewOrTheTextDrawNothing) {
  using TRowMark = TPrgEditor::TRowMark;
  ed.SetText(NumberedLines(3));
  ed.SetRowMark(TRowMark::Run, -7);
  // A negative row is stored as -1, meaning no mark.
  EXPECT_EQ(ed.RowMark(TRowMark::Run), -1);
  // A row beyond the text is kept, so that it shows when the text grows,
  // but nothing below the last line is painted.
  ed.SetRowMark(TRowMark::Error, 10);
  EXPECT_EQ(ed.RowMark(TRowMark::Error), 10);
  const QImage& buffer = ed.RenderBuffer();
  // Only rows whose full height fits in the buffer are checked, up to 12. None may show the error
  // colour at the far right.
  for (int row = 0; row < 12 && (row + 1) * ed.LineHeight() < buffer.height(); ++row) {
    const int y = row * ed.LineHeight() + ed.LineHeight() / 2;
    EXPECT_EQ(buffer.pixelColor(buffer.width() - 3, y), ed.ColorBack()) << "row " << row;
  }
}

// ---- Caret blink and completion -------------------------------------------------------

TEST_F(EditorTest, UnfocusedCaretStaysHiddenOnceHidden) {
  ed.clearFocus();
  ASSERT_FALSE(ed.hasFocus());
  ASSERT_TRUE(ed.CaretShown());
  // The caret must go out within 2 s and then stay out for 600 ms more, so without focus the blink
  // does not bring it back.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ed.CaretShown(); }, 2000));
  QTest::qWait(600);
  EXPECT_FALSE(ed.CaretShown());
}

TEST_F(EditorTest, CtrlSpaceAsksTheOwnerAndInsertsTheChosenItem) {
  ed.SetText("FD 10\r\n");
  ed.SetCaret({3, 0});
  QStringList offer;
  // Each Query fills the completion list with the current offer. The test shows the list emptied
  // after a choice or Escape, so the next request fills an empty list.
  QObject::connect(&ed, &TPrgEditor::Query, [&] { ed.CompletionList()->addItems(offer); });

  QTest::keyClick(&ed, Qt::Key_Space, Qt::ControlModifier);  // nothing offered: no list
  EXPECT_FALSE(ed.CompletionList()->isVisible());
  EXPECT_EQ(ed.Text(), "FD 10\r\n");

  offer = {QStringLiteral("REPEAT"), QString::fromUtf8("ELŐRE")};
  QTest::keyClick(&ed, Qt::Key_Space, Qt::ControlModifier);
  ASSERT_TRUE(ed.CompletionList()->isVisible());
  EXPECT_EQ(ed.CompletionList()->size(), QSize(100, 200));
  // Down moves to the second item, which Return inserts at {3, 0}, before "10".
  QTest::keyClick(ed.CompletionList(), Qt::Key_Down);
  QTest::keyClick(ed.CompletionList(), Qt::Key_Return);
  EXPECT_FALSE(ed.CompletionList()->isVisible());
  EXPECT_EQ(ed.CompletionList()->count(), 0);
  EXPECT_EQ(ed.Text(), "FD EL\xD5RE" "10\r\n");
  // The item's five characters move the caret from column 3 to column 8.
  EXPECT_EQ(ed.Caret(), (TTextPoint{8, 0}));

  offer = {QStringLiteral("X")};
  QTest::keyClick(&ed, Qt::Key_Space, Qt::ControlModifier);
  ASSERT_TRUE(ed.CompletionList()->isVisible());
  // Escape closes and empties the list without inserting anything.
  QTest::keyClick(ed.CompletionList(), Qt::Key_Escape);
  EXPECT_FALSE(ed.CompletionList()->isVisible());
  EXPECT_EQ(ed.CompletionList()->count(), 0);
  EXPECT_EQ(ed.Text(), "FD EL\xD5RE" "10\r\n");

  QTest::keyClick(&ed, Qt::Key_Space, Qt::ControlModifier);
  QListWidget* list = ed.CompletionList();
  const QPoint item = list->visualItemRect(list->item(0)).center();
  // A click then a double click on the first item, the order in which a real double click arrives,
  // inserts X at column 8.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(ed.Text(), "FD EL\xD5REX10\r\n");
}

}  // namespace
}  // namespace vidoka::engine::ui
