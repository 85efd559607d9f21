// The command line and its history, driven through the real widgets.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "LogoWindowFixture.h"
#include "engine/LogoVar.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Turtle.h"

namespace vidoka::shell::ui::testing {
namespace {

// Drives the command line and its history list through real key and mouse events. A typed line
// runs and becomes a row prefixed with ".", placed above an empty last row that stays selected;
// engine errors add "!" rows. Up and Down move only between command rows, and a double click or
// Enter on a row runs it again. ErrorRow builds the expected error row from the engine's Cp1250
// error text and the offending word in parentheses: code eUnknownCommand with "NINCSILYEN" gives
// "!" + text + " (NINCSILYEN)". Row colours are checked by counting pixels in a grab of the list.
QString ErrorRow(int32_t code, const QString& bracket) {
  return QStringLiteral("!") + platform::FromCp1250(engine::ErrorText(code)) + QStringLiteral(" (") + bracket +
         u')';
}

TEST_F(LogoWindowTest, TypedLineRunsAndBecomesAHistoryRow) {
  // The surrounding spaces are trimmed before the row is made. The selected row is the empty one,
  // row 1.
  Type(QStringLiteral("  FD 50  "));
  EXPECT_EQ(Form().History()->Items(), QStringList({QStringLiteral(".FD 50"), QString()}));
  EXPECT_EQ(Form().History()->currentRow(), 1);
  EXPECT_TRUE(Form().CommandLine()->text().isEmpty());
  // The line is only queued by Type, so the turtle moves once the program runs until idle. At the
  // starting heading, FD 50 raises Y to 50.
  RunUntilIdle();
  world::TTurtle* turtle = Form().Turtles().TurtleByIndex(0);
  ASSERT_NE(turtle, nullptr);
  EXPECT_DOUBLE_EQ(turtle->Y, 50.0);

  // A second line goes above the empty row, which stays selected.
  Type(QStringLiteral("JOBBRA 90"));
  EXPECT_EQ(Form().History()->Items(),
            QStringList({QStringLiteral(".FD 50"), QStringLiteral(".JOBBRA 90"), QString()}));
  EXPECT_EQ(Form().History()->currentRow(), 2);
}

TEST_F(LogoWindowTest, BlankLinesAddNothing) {
  // A line of blanks or a lone tab adds neither a command row nor the empty row.
  for (const char* blank : {"", "   ", "\t"}) {
    Type(QString::fromLatin1(blank));
    EXPECT_EQ(Form().History()->count(), 0) << '"' << blank << '"';
  }
}

TEST_F(LogoWindowTest, ErrorsComeBackAsRedRowsWithTheNameOrWord) {
  struct Case {
    const char* line;
    int32_t code;
    const char* bracket;
  };
  const Case cases[] = {
      {"NINCSILYEN 5", engine::eUnknownCommand, "NINCSILYEN"},
      {"PRINT :SEHOL + 1", engine::eVariableNotFound, ":SEHOL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The history is cleared for each case, so the expected rows start at row 0.
    Form().History()->clear();
    Type(QString::fromLatin1(c.line));
    RunUntilIdle();
    EXPECT_EQ(Form().History()->Items(),
              QStringList({u'.' + QString::fromLatin1(c.line), ErrorRow(c.code, QString::fromLatin1(c.bracket)),
                           QString()}));
  }

  // The error row is drawn in red, the command row in black.
  TCommandList* list = Form().History();
  list->resize(500, 3 * 16 + 4);
  const QImage shot = list->grab().toImage();
  auto count = [&](int row, auto pred) {
    // visualItemRect is in viewport coordinates. It is shifted by the viewport's position to match
    // the grab of the whole list, frame included.
    const QRect r = list->visualItemRect(list->item(row)).translated(list->viewport()->pos());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) n += pred(shot.pixelColor(x, y)) ? 1 : 0;
    }
    return n;
  };
  // The colour limits are loose so that smoothed glyph edges still count. More than 20 matching
  // pixels means real text rather than stray pixels.
  const auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
  const auto dark = [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
  EXPECT_GT(count(1, red), 20);
  EXPECT_EQ(count(0, red), 0);
  EXPECT_GT(count(0, dark), 20);
}

TEST_F(LogoWindowTest, UpAndDownWalkTheCommandsAndSkipErrorRows) {
  Type(QStringLiteral("FD 1"));
  Logo().CurrentWord = "HUH";
  // OnError adds an error row directly, using CurrentWord as the bracket and running nothing. The
  // rows are then FD 1, the error, RT 2 and the empty row.
  Form().Workspace().OnError(Logo(), engine::eUnknownCommand);
  Type(QStringLiteral("RT 2"));
  ASSERT_EQ(Form().History()->count(), 4);  // FD 1, error, RT 2, empty

  QLineEdit* e = Form().CommandLine();
  struct Step {
    Qt::Key key;
    int row;
    const char* text;
  };
  // From the empty row 3: Up goes to 2, and Up again skips error row 1 to reach 0. Down from 0
  // skips 1 to reach 2, then goes to 3 with an empty edit; further Down keeps it at 3.
  const Step steps[] = {
      {Qt::Key_Up, 2, "RT 2"},  {Qt::Key_Up, 0, "FD 1"},   // the error row is skipped
      {Qt::Key_Up, 0, "FD 1"},                              // the top stays the top
      {Qt::Key_Down, 2, "RT 2"}, {Qt::Key_Down, 3, ""},     // past the last command: the empty row
      {Qt::Key_Down, 3, ""},
  };
  for (const Step& s : steps) {
    QTest::keyClick(e, s.key);
    EXPECT_EQ(Form().History()->currentRow(), s.row);
    EXPECT_EQ(e->text(), QString::fromLatin1(s.text));
  }
}

TEST_F(LogoWindowTest, UpStopsAtTheFirstRowEvenWhenItIsAnError) {
  QLineEdit* e = Form().CommandLine();
  e->setText(QStringLiteral("félig gépelt"));
  // Up on an empty history throws away the half-typed text.
  QTest::keyClick(e, Qt::Key_Up);  // empty history: the edit empties
  EXPECT_TRUE(e->text().isEmpty());

  Logo().CurrentWord = "A";
  Form().Workspace().OnError(Logo(), engine::eUnknownCommand);
  Form().Workspace().OnError(Logo(), engine::eUnknownCommand);
  e->setText(QStringLiteral("x"));
  // Only error rows exist, so Up stops on row 0. The error text is not copied into the edit, which
  // is left empty.
  QTest::keyClick(e, Qt::Key_Up);
  EXPECT_EQ(Form().History()->currentRow(), 0);
  EXPECT_TRUE(e->text().isEmpty());
}

TEST_F(LogoWindowTest, RowsRunAgainFromTheHistoryCutTo255Characters) {
  const QString longLine = QStringLiteral("PRINT ") + QString(300, u'1');
  // The line is 306 characters long, and its history row keeps all of them.
  Type(longLine);
  EXPECT_EQ(Form().History()->ItemAt(0), u'.' + longLine);
  // The run that Type queued is stopped, so the later Running check shows only the effect of the
  // double click.
  Logo().StopAll();
  Logo().CurrentWord = "X";
  Form().Workspace().OnError(Logo(), engine::eUnknownCommand);  // row 1 is an error

  TCommandList* list = Form().History();
  list->resize(500, 80);
  // A double click as the window system delivers it: press, release, double
  // click, release.
  auto doubleClick = [&](int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  };

  // An error row runs nothing.
  Logo().CommandRun->Source = "unchanged";
  doubleClick(1);
  EXPECT_EQ(Logo().CommandRun->Source, "unchanged");

  doubleClick(0);
  // The re-run source is cut to its first 255 characters. It is converted from Cp1250 back to
  // QString for the comparison.
  EXPECT_EQ(platform::FromCp1250(Logo().CommandRun->Source), longLine.left(255));
  EXPECT_TRUE(Logo().CommandRun->Running);
  // Nothing is added and the command line is left alone.
  EXPECT_EQ(list->count(), 3);

  // Enter in the list does the same.
  Logo().StopAll();
  Logo().CommandRun->Source = "unchanged";
  list->setCurrentRow(0);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(platform::FromCp1250(Logo().CommandRun->Source), longLine.left(255));
}

TEST_F(LogoWindowTest, PrintFillsTheCommandLineAndEnterRunsIt) {
  Type(QStringLiteral("PRINT 12"));
  RunUntilIdle();
  EXPECT_EQ(Form().CommandLine()->text(), QStringLiteral("12"));
  QTest::keyClick(Form().CommandLine(), Qt::Key_Return);
  // Enter runs the printed text as a new line, which takes row 1 above the empty row.
  EXPECT_EQ(Form().History()->ItemAt(1), QStringLiteral(".12"));
}

TEST_F(LogoWindowTest, ClearCommandEmptiesTheHistory) {
  Type(QStringLiteral("FD 1"));
  RunUntilIdle();
  Type(QStringLiteral("CLEARCOMMAND"));
  RunUntilIdle();
  // CLEARCOMMAND removes every row, including the row for its own line and the empty row.
  EXPECT_EQ(Form().History()->count(), 0);
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
