// The program window: the editing-pause refresh of the program store, the
// procedure list, jumping to a procedure and the program files, driven
// through key and mouse events, the window's slots and its dialog hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Logo.h"
#include "engine/ui/frmProgram.h"
#include "platform/core/TextLines.h"
#include "engine/ui/prgEditor.h"
#include "appkit/Config.h"
#include "controls/frmMsgBox.h"

namespace vidoka::engine::ui {

// Defined with the editor's tests.
void PrintTo(const TTextPoint& p, std::ostream* os);

namespace {

using controls::kIdNo;
using controls::kIdYes;
using Kind = TFormProgram::TFileDialog;
using namespace std::string_literals;

// Each given line is followed by CR LF, so an empty entry adds a bare "\r\n". Lines({"TO SQ",
// "END", ""}) gives "TO SQ\r\nEND\r\n\r\n", which is the text of an editor whose last typed key
// was Enter.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text.append(line).append("\r\n");
  return text;
}

// `count` procedures P0, P1, ... of three lines each.
std::string Procedures(int count) {
  // Procedures(2) gives "TO P0\r\nFD 0\r\nEND\r\nTO P1\r\nFD 1\r\nEND\r\n", so procedure i's TO
  // line is row 3 * i and its list item is row i. A count of zero gives an empty text.
  // Procedures(n) is always a prefix of Procedures(m) for n < m.
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "TO P" + std::to_string(i) + "\r\nFD " + std::to_string(i) + "\r\nEND\r\n";
  }
  return text;
}

// A file that cannot be opened gives "<unreadable>" rather than "". A failed read therefore never
// passes for the empty file that an empty program is expected to write.
std::string ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
  const QByteArray bytes = f.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// ASSERT inside a void helper ends only this helper on failure. The calling test carries on, with
// the gtest failure already recorded.
void WriteBytes(const QString& path, std::string_view bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// One recorded call of the message dialog hook: what the window asked, under which title, with
// which buttons and style.
struct MsgCall {
  QString text, title, buttons;
  unsigned style = 0;
};

class ProgramWindowTest : public ::testing::Test {
 protected:
  // Settings and dialogs are pointed into the temporary folder before the window exists. Its
  // dialogs, message boxes and sounds are replaced by hooks that record each call and answer with
  // nextFile and answer.
  void SetUp() override {
    // Every path the tests use, including the registry and the project folder, is built from dir,
    // so nothing may go on without it.
    ASSERT_TRUE(dir.isValid());
    // The old value is kept for TearDown. A null QByteArray means the variable was unset, and
    // TearDown unsets it again rather than setting it empty.
    savedRegistry_ = qgetenv("VIDOKA_REGISTRY_DIR");
    qputenv("VIDOKA_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toLocal8Bit());
    savedProjectFolder_ = appkit::AppConfig().ProjectFolder;
    // The trailing slash is part of the folder as the dialogs receive it; the folder test compares
    // the first open dialog's folder with this exact string.
    appkit::AppConfig().ProjectFolder = dir.path() + QLatin1Char('/');

    // Created only after the environment and the project folder are set, so the window starts from
    // the temporary registry.
    form = std::make_unique<TFormProgram>(logo);
    // The hook returns nextFile as the chosen file. An empty nextFile stands for a cancelled
    // dialog, after which the window must change nothing.
    form->SetFileDialogHook([this](QWidget*, Kind kind, const QString& folder, const QString& filter) {
      dialogs.push_back({kind, folder, filter});
      return nextFile;
    });
    // The hook returns answer as the button pressed. It starts as kIdNo, so a question a test does
    // not expect is answered No.
    form->SetMsgDialogHook([this](QWidget*, const QString& text, const QString& title, unsigned style, int,
                                  int, const QString& buttons) {
      messages.push_back({text, title, buttons, style});
      return answer;
    });
    form->SetSoundHook([this](TFormProgram::TSound s) { sounds.push_back(s); });
    form->resize(600, 400);
    // The window is shown and exposed before any test, because mouse clicks on the list and
    // grabbing its viewport need a laid-out, painted window.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void TearDown() override {
    // The window goes first, while the temporary registry and project folder are still in force.
    // Only then are the saved values put back.
    form.reset();
    appkit::AppConfig().ProjectFolder = savedProjectFolder_;
    if (savedRegistry_.isNull()) qunsetenv("VIDOKA_REGISTRY_DIR");
    else qputenv("VIDOKA_REGISTRY_DIR", savedRegistry_);
  }

  TPrgEditor& ed() { return *form->Editor(); }
  QListWidget& list() { return *form->ProcList(); }
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  // Typed as a keyboard would: one key event per character, "\n" as Enter.
  void Type(const char* utf8) {
    // Each character becomes a key press and release carrying that text with Key_unknown. Only
    // "\n" is turned into a real Return key click; "\r" would be typed as a character.
    for (const QChar c : QString::fromUtf8(utf8)) {
      if (c == u'\n') {
        QTest::keyClick(&ed(), Qt::Key_Return);
        continue;
      }
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&ed(), &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&ed(), &release);
    }
  }

  void Ticks(int n) {
    // Calls the timer slot directly, one editing-pause tick per call, so the tests never wait for
    // the real timer.
    for (int i = 0; i < n; ++i) form->TimerUpdateTimer();
  }

  // The list as the window shows it: name, and "*" after a second definition.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (int i = 0; i < list().count(); ++i) {
      const QListWidgetItem* item = list().item(i);
      // Each item's text has a nine-character prefix: an eight-wide right-aligned position, then a
      // flag. mid(9) leaves the name, e.g. "       40SQ" gives "SQ". The second-definition mark is
      // read from kSecondDefRole rather than from that flag.
      std::string name = item->text().mid(9).toStdString();
      if (item->data(kSecondDefRole).toBool()) name += "*";
      out.push_back(name);
    }
    return out;
  }

  int SelectedRow() {
    const auto items = list().selectedItems();
    // Gives -1 unless exactly one item is selected, so neither an empty nor a multiple selection
    // passes for a row.
    return items.size() == 1 ? list().row(items.front()) : -1;
  }
  // The vertical scroll bar's value, which the selection tests set and compare in list rows.
  int TopRow() { return list().verticalScrollBar()->value(); }

  // A command line that keeps running until it is stopped.
  void StartEndlessCommand() {
    // A million repetitions keep the run busy for the whole test. Five steps get it under way, and
    // the assertion confirms it is running before the action under test.
    logo.RunCommand("REPEAT 1000000 [MAKE \"X 1]");
    for (int i = 0; i < 5; ++i) logo.DoRunStep();
    ASSERT_TRUE(logo.Busy());
  }
  bool StillRunsAfterAStep() {
    // Busy is read only after one more run step, so an action that stops programs has had a step
    // in which to end the run.
    logo.DoRunStep();
    return logo.Busy();
  }

  struct DialogCall {
    Kind kind;
    QString folder, filter;
  };

  // Members are destroyed in reverse order, so the window, which is built on logo, goes before
  // logo, and the temporary folder goes last.
  QTemporaryDir dir;
  TLogo logo;
  std::unique_ptr<TFormProgram> form;
  QString nextFile;
  // Also the answer to the export question and to the unsaved-changes question, unless a test sets
  // it.
  int answer = kIdNo;
  std::vector<DialogCall> dialogs;
  std::vector<MsgCall> messages;
  std::vector<TFormProgram::TSound> sounds;

 private:
  QByteArray savedRegistry_;
  QString savedProjectFolder_;
};

// ---- Editing pause ------------------------------------------------------------------

TEST_F(ProgramWindowTest, TheStoreFollowsTheEditorFiveQuietTicksAfterTheLastEdit) {
  // Ending with Enter leaves an empty last row, yet the store below holds only the five typed
  // lines.
  Type("TO SQ\nFD 10\nEND\n");
  // Each edit sets the countdown to the full pause; the ticks below count it down.
  EXPECT_EQ(form->EditCountdown(), TFormProgram::kEditPauseTicks);

  // Four ticks leave the pause unfinished, so neither the store nor the list has changed.
  Ticks(4);
  EXPECT_EQ(logo.StoreRun->Source, "") << "refreshed before the pause was over";
  EXPECT_EQ(list().count(), 0);

  // Typing on starts the pause again.
  Type("TO TRI\nEND");
  // The second edit reset the countdown, so the first four ticks are lost and four more are again
  // not enough.
  Ticks(4);
  EXPECT_EQ(logo.StoreRun->Source, "");
  Ticks(1);
  // The store takes the editor's whole text. The last line, "END", was typed without Enter, yet it
  // ends in CR LF here.
  EXPECT_EQ(logo.StoreRun->Source, Lines({"TO SQ", "FD 10", "END", "TO TRI", "END"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SQ", "TRI"}));
  EXPECT_EQ(form->EditCountdown(), 0);

  // Quiet ticks after the refresh change nothing.
  logo.StoreRun->SetText("TO OTHER\r\nEND\r\n");
  // With the countdown at zero, ticks do not copy the editor into the store, so a store text set
  // from elsewhere survives.
  Ticks(20);
  EXPECT_EQ(logo.StoreRun->Source, "TO OTHER\r\nEND\r\n");
}

TEST_F(ProgramWindowTest, TheRealTimerRefreshesAboutASecondAfterTyping) {
  Type("TO SQ\nEND\n");
  // Waits on the real timer for up to five seconds, well over the pause the test name gives.
  EXPECT_TRUE(QTest::qWaitFor([&] { return list().count() == 1; }, 5000));
  EXPECT_EQ(logo.StoreRun->Source, Lines({"TO SQ", "END", ""}));
}

TEST_F(ProgramWindowTest, ThePauseRefreshStopsRunningProgramsAndClearsStoreData) {
  // The DDAT line leaves the store variable OLD behind, which the refresh must remove.
  form->SetProgramText("DDAT OLD 5\r\nTO SQ\r\nEND\r\n");
  ASSERT_NE(logo.StoreRun->Variables->Find("OLD"), nullptr);
  StartEndlessCommand();

  // Removing the data line: the stale entry must not survive the re-read.
  ed().SetSelection({0, 0}, {0, 1});
  QTest::keyClick(&ed(), Qt::Key_Delete);
  Ticks(TFormProgram::kEditPauseTicks);

  EXPECT_FALSE(StillRunsAfterAStep());
  EXPECT_EQ(logo.StoreRun->Variables->Find("OLD"), nullptr);
  // SQ, now the store's only procedure, is still found after the re-read.
  EXPECT_EQ(logo.FindProc("SQ"), 0);
}

TEST_F(ProgramWindowTest, FlushEditsRefreshesOnlyWhenAnEditIsPending) {
  form->SetProgramText(Lines({"TO SQ", "END"}));
  StartEndlessCommand();
  // No edit is pending (countdown zero), so FlushEdits must neither refresh nor stop the endless
  // run.
  form->FlushEdits();  // nothing pending: the program goes on
  EXPECT_TRUE(StillRunsAfterAStep());

  // Column 3 of row 1 is the end of "END", so the typing below appends a new procedure.
  ed().SetCaret({3, 1});
  Type("\nTO TRI\nEND");
  // Refreshes at once without ticks, clears the countdown and, as a refresh, stops the run.
  form->FlushEdits();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SQ", "TRI"}));
  EXPECT_EQ(form->EditCountdown(), 0);
  EXPECT_FALSE(StillRunsAfterAStep());
}

// ---- The procedure list -------------------------------------------------------------

struct ListCase {
  const char* name;
  std::string text;
  std::vector<std::string> shown;  // "*" marks a second definition
};

// gtest prints a parameter through this, so a failing case is shown by name instead of as raw
// bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// Each case loads its text and compares the list; "*" marks an item whose name was defined before.
class ProcedureListTest : public ProgramWindowTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ProcedureListTest, ListsTheStoresProcedures) {
  form->SetProgramText(GetParam().text);
  EXPECT_EQ(Shown(), GetParam().shown);
}

// The name generator turns each case's name into the test name, so names must stay valid
// identifiers. "to kor" repeats KOR regardless of case, while "K\xD6R" (KÖR in code page 1250) is
// a different name. Underscore names are neither shown nor counted, so "HELP" is the first shown
// and "help" the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcedureListTest,
    ::testing::Values(
        ListCase{"InOrderOfTheirEnds", Lines({"TO TWO", "END", "TO ONE :X :Y", "FD :X", "END"}), {"TWO", "ONE"}},
        ListCase{"SecondDefinitionOfANameInAnyCase", Lines({"TO KOR", "END", "to kor", "END", "TO K\xD6R", "END"}),
                 {"KOR", "KOR*", "KÖR"}},
        ListCase{"UnderscoreNamesHiddenAndNotCountedAsFirst",
                 Lines({"TO _HELP", "END", "TO _help", "END", "TO HELP", "END", "TO help", "END"}),
                 {"HELP", "HELP*"}},
        ListCase{"EndWithoutToIsNoItem", Lines({"END", "TO SQ", "END"}), {"SQ"}},
        ListCase{"SecondEndRepeatsTheProcedure", Lines({"TO SQ", "END", "END"}), {"SQ", "SQ*"}},
        ListCase{"ToWithoutNameDefinesNothingListed", Lines({"TO", "END"}), {}},
        ListCase{"EmptyStore", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramWindowTest, AnUnderscoreProcedureIsCallableThoughNotListed) {
  // The list stays empty for an underscore name, yet FindProc finds it just as it finds SQ as a
  // store's only procedure.
  form->SetProgramText(Lines({"TO _SETX", "MAKE \"X 7", "END"}));
  EXPECT_EQ(list().count(), 0);
  EXPECT_EQ(logo.FindProc("_SETX"), 0);
}

TEST_F(ProgramWindowTest, ItemTextIsThePositionTheFlagAndTheName) {
  form->SetProgramText(Lines({"TO SQ", "END", "TO SQ", "END"}));
  ASSERT_EQ(list().count(), 2);
  // "TO SQ" CR LF "END" CR LF "TO SQ": the second name starts at character 16.
  EXPECT_EQ(list().item(0)->text(), QStringLiteral("       40SQ"));
  EXPECT_EQ(list().item(1)->text(), QStringLiteral("      161SQ"));
}

// Counts the clearly red pixels and the dark (text-coloured) pixels of a row.
struct RowInk {
  int red = 0;
  int dark = 0;
};
// Both loops run to bottom() and right() inclusive, which for a QRect covers exactly its pixels. A
// red pixel needs red above 180 and a dark one red below 100, so no pixel counts as both.
RowInk InkOf(const QImage& image, const QRect& row) {
  RowInk ink;
  for (int y = row.top(); y <= row.bottom(); ++y) {
    for (int x = row.left(); x <= row.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++ink.red;
      if (c.red() < 100 && c.green() < 100 && c.blue() < 100) ++ink.dark;
    }
  }
  return ink;
}

TEST_F(ProgramWindowTest, SecondDefinitionsAreDrawnRedAndOneLetterNamesAreDrawn) {
  form->SetProgramText(Lines({"TO KOR", "END", "TO kor", "END", "TO A", "END"}));
  ASSERT_EQ(list().count(), 3);
  // Without a selection no highlight colours the rows, and processEvents lets the list repaint
  // before the grab.
  list().clearSelection();
  QApplication::processEvents();
  const QImage shot = list().viewport()->grab().toImage();
  auto rowRect = [&](int row) { return list().visualItemRect(list().item(row)); };
  for (int row = 0; row < 3; ++row) EXPECT_EQ(rowRect(row).height(), TProcItemDelegate::kItemHeight);

  const RowInk first = InkOf(shot, rowRect(0));
  const RowInk second = InkOf(shot, rowRect(1));
  const RowInk letter = InkOf(shot, rowRect(2));
  EXPECT_EQ(first.red, 0);
  EXPECT_GT(first.dark, 0);
  EXPECT_GT(second.red, 0);
  // A second definition is wholly red: it has no text-coloured pixels at all.
  EXPECT_EQ(second.dark, 0);
  // The test's name says one-letter names must be drawn, and only dark ink on the third row shows
  // it.
  EXPECT_GT(letter.dark, 0) << "a one-letter name must not be left blank";
}

// ---- Selection across refreshes ------------------------------------------------------

struct KeepCase {
  const char* name;
  // A row of the first store, in which P20 is always at row 20.
  int selectRow;     // selected before, among P0 .. P59
  int topRow;        // top row before
  std::string text;  // the new store
  int wantSelected;  // -1: nothing selected
  int wantTop;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class SelectionKeptTest : public ProgramWindowTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(SelectionKeptTest, KeepsTheNameAndItsDistanceFromTheTop) {
  const KeepCase& c = GetParam();
  form->SetProgramText(Procedures(60));
  // Forces the layout so the scroll bar's maximum is known before it is checked and set.
  list().doItemsLayout();
  ASSERT_GT(list().verticalScrollBar()->maximum(), 30) << "the list must scroll for this test";
  list().setCurrentRow(c.selectRow);
  list().verticalScrollBar()->setValue(c.topRow);
  ASSERT_EQ(TopRow(), c.topRow);

  form->SetProgramText(c.text);
  EXPECT_EQ(SelectedRow(), c.wantSelected);
  // Both conditions are needed: a wrong -1 would otherwise lead to item(-1), which gives a null
  // item, and a crash on text().
  if (c.wantSelected >= 0 && SelectedRow() >= 0) {
    EXPECT_EQ(list().item(SelectedRow())->text().mid(9), QStringLiteral("P20"));
    EXPECT_EQ(TopRow(), c.wantTop);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionKeptTest,
    ::testing::Values(
        // Two procedures more before P20: it moves down two rows, so does the top.
        KeepCase{"MovesWithItsName", 20, 15, Lines({"TO NEW1", "END", "TO NEW2", "END"}) + Procedures(60), 22, 17},
        // P20 becomes the second item: it cannot stay five rows below the top.
        KeepCase{"ToTheTopWhenTheDistanceCannotBeKept", 20, 15, Procedures(60).substr(Procedures(19).size()), 1,
                 0},
        // A second definition added in front: the first item of the name is chosen.
        KeepCase{"FirstItemOfTheName", 20, 15, Lines({"TO P20", "END"}) + Procedures(60), 0, 0},
        KeepCase{"NameGoneNothingSelected", 20, 15, Procedures(10), -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Reloading with no item selected must not select one.
TEST_F(ProgramWindowTest, NothingSelectedStaysUnselected) {
  form->SetProgramText(Procedures(5));
  form->SetProgramText(Procedures(6));
  EXPECT_EQ(SelectedRow(), -1);
}

// ---- Jump to a procedure --------------------------------------------------------------

struct JumpCase {
  const char* name;
  int item;            // the list item double-clicked
  bool commandBefore;  // a command line ran just before
  int toRow;           // the TO line of that item's definition
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpTest : public ProgramWindowTest, public ::testing::WithParamInterface<JumpCase> {};

// Text rows: 0 to 39 are FD lines, 40 to 42 hold KOR, 43 to 89 are 47 filler lines, and 90 to 92
// hold the second kor.
TEST_P(JumpTest, CentresTheToLineAndPutsTheCaretBelowIt) {
  const JumpCase& c = GetParam();
  // Filler, then KOR at row 40 and a second KOR at row 90.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "FD " + std::to_string(i) + "\r\n";
  text += Lines({"TO KOR", "RT 10", "END"});
  for (int i = 0; i < 47; ++i) text += "; filler\r\n";
  text += Lines({"TO kor", "LT 10", "END"});
  form->SetProgramText(text);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"KOR", "KOR*"}));
  // Runs a short command line first, so the jump is checked after a run has used the editor's
  // state.
  if (c.commandBefore) {
    logo.RunCommand("PRINT 1 PRINT 2 PRINT 3");
    for (int i = 0; i < 5; ++i) logo.DoRunStep();
  }
  // The caret and focus start far from the target, so the checks below show the jump moved both.
  ed().SetCaret({0, 0});
  form->activateWindow();
  list().setFocus();

  const QRect r = list().visualItemRect(list().item(c.item));
  // A widget double click: press and release, then the double-click event.
  QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QTest::mouseDClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, r.center());

  // The caret lands at column 0 of the row below the TO line: 41 for the first item, 91 for the
  // second.
  EXPECT_EQ(ed().Caret(), (TTextPoint{0, c.toRow + 1}));
  EXPECT_LE(ed().FirstRow(), c.toRow);
  EXPECT_GT(ed().FirstRow() + ed().VisibleRows(), c.toRow + 1);
  EXPECT_GT(ed().FirstRow(), 0) << "the row is centred, not just made visible";
  EXPECT_TRUE(ed().hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpTest,
                         ::testing::Values(JumpCase{"FirstDefinition", 0, false, 40},
                                           JumpCase{"SecondDefinitionGoesToItsOwnLine", 1, false, 90},
                                           JumpCase{"AfterACommandLineRan", 1, true, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramWindowTest, JumpWithoutSelectionDoesNothing) {
  form->SetProgramText(Procedures(3));
  ed().SetCaret({1, 4});
  // Called directly with nothing selected in the list, so the caret set above must not move.
  form->LBDblClick();
  EXPECT_EQ(ed().Caret(), (TTextPoint{1, 4}));
}

// ---- New, ShowStoreText -----------------------------------------------------------------

TEST_F(ProgramWindowTest, NewEmptiesEditorStoreAndListAndStopsPrograms) {
  form->SetProgramText(Procedures(3));
  StartEndlessCommand();
  // Clicked through the button: the list, the store and its procedures all empty, and the endless
  // run stops.
  form->Button("btnNew")->click();
  EXPECT_EQ(ed().Text(), "");
  EXPECT_EQ(logo.StoreRun->Source, "");
  EXPECT_TRUE(logo.StoreRun->Procs.empty());
  EXPECT_EQ(list().count(), 0);
  EXPECT_FALSE(StillRunsAfterAStep());
}

TEST_F(ProgramWindowTest, ShowStoreTextReloadsTheEditorFromTheStore) {
  // The edit is pending and has not reached the store. ShowStoreText must discard it, so the ticks
  // below do not bring it back.
  Type("TO TYPED\nEND\n");  // not yet handed over
  logo.StoreRun->SetText(Lines({"TO LOADED", "END"}));  // as a project load does
  form->ShowStoreText();
  EXPECT_EQ(ed().Text(), Lines({"TO LOADED", "END"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"LOADED"}));
  Ticks(TFormProgram::kEditPauseTicks);  // the typed text does not come back
  EXPECT_EQ(logo.StoreRun->Source, Lines({"TO LOADED", "END"}));
}

// ---- Program files ------------------------------------------------------------------------

struct OpenCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenTest : public ProgramWindowTest, public ::testing::WithParamInterface<OpenCase> {};

// The editor holds two other procedures first, so the test shows that open replaces them. Any mix
// of line ends comes out as CR LF lines, both in the editor and in the store.
TEST_P(OpenTest, AnyLineEndsGiveTheSameStore) {
  WriteBytes(Path("prog.LGO"), GetParam().bytes);
  form->SetProgramText(Procedures(2));
  nextFile = Path("prog.LGO");
  form->Button("btnOpen")->click();
  // "K\xD6R" is KÖR in code page 1250.
  const std::string want = Lines({"TO K\xD6R :A", "FD :A", "END"});
  EXPECT_EQ(ed().Text(), want);
  EXPECT_EQ(logo.StoreRun->Source, want);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"KÖR"}));
  EXPECT_TRUE(sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenTest,
                         ::testing::Values(OpenCase{"CrLf", "TO K\xD6R :A\r\nFD :A\r\nEND\r\n"},
                                           OpenCase{"LfOnly", "TO K\xD6R :A\nFD :A\nEND\n"},
                                           OpenCase{"CrOnly", "TO K\xD6R :A\rFD :A\rEND\r"},
                                           OpenCase{"MixedWithoutFinalLineEnd", "TO K\xD6R :A\nFD :A\r\nEND"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramWindowTest, OpenStopsProgramsAndClearsStoreData) {
  form->SetProgramText(Lines({"DDAT OLD 5"}));
  ASSERT_NE(logo.StoreRun->Variables->Find("OLD"), nullptr);
  StartEndlessCommand();
  // DDAT OLD was in the store before. After the open, the stale variable must be gone and the
  // endless run stopped.
  WriteBytes(Path("p.LGO"), "TO SQ\r\nEND\r\n");
  nextFile = Path("p.LGO");
  form->btnOpenClick();
  EXPECT_FALSE(StillRunsAfterAStep());
  EXPECT_EQ(logo.StoreRun->Variables->Find("OLD"), nullptr);
}

TEST_F(ProgramWindowTest, OpenThatCannotReadBeepsAndKeepsTheProgram) {
  // Three unreadable sources: a file that does not exist, a folder named like a program file, and
  // a file one byte over kMaxProgramTextBytes.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.LGO")));
  QFile big(Path("big.LGO"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(static_cast<qint64>(platform::kMaxProgramTextBytes) + 1));
  big.close();
  form->SetProgramText(Procedures(2));
  StartEndlessCommand();

  for (const char* name : {"missing.LGO", "folder.LGO", "big.LGO"}) {
    SCOPED_TRACE(name);
    sounds.clear();
    nextFile = Path(name);
    form->btnOpenClick();
    // Each failure gives exactly one Error sound and leaves the editor, the list and the running
    // program as they were.
    EXPECT_EQ(sounds, (std::vector<TFormProgram::TSound>{TFormProgram::TSound::Error}));
    EXPECT_EQ(ed().Text(), Procedures(2));
    EXPECT_EQ(list().count(), 2);
  }
  EXPECT_TRUE(StillRunsAfterAStep()) << "a failed open must not stop the running program";
}

TEST_F(ProgramWindowTest, CancelledDialogsChangeNothing) {
  form->SetProgramText(Procedures(3));
  ed().SetSelection({0, 0}, {0, 3});
  // An empty nextFile cancels each dialog. The selection covers the first procedure and answer is
  // Yes, so export reaches its dialog without asking.
  nextFile.clear();
  answer = kIdYes;
  for (const char* b : {"btnOpen", "btnSave", "btnImport", "btnExport"}) form->Button(b)->click();
  EXPECT_EQ(ed().Text(), Procedures(3));
  // Each of the four buttons opened its dialog exactly once, and nothing further happened.
  EXPECT_EQ(dialogs.size(), 4u);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ProgramWindowTest, DialogsStartInTheProjectFolderThenInTheirOwn) {
  const QString project = appkit::AppConfig().ProjectFolder;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
  WriteBytes(Path("elsewhere/a.LGO"), "TO A\r\nEND\r\n");
  nextFile = Path("elsewhere/a.LGO");
  // The open from "elsewhere" moves the open dialog's folder there. The cancelled open shows that,
  // and import still starts in the project folder.
  form->btnOpenClick();
  nextFile.clear();
  form->btnOpenClick();
  form->btnImportClick();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].folder, project);
  EXPECT_EQ(dialogs[1].folder, Path("elsewhere"));
  EXPECT_EQ(dialogs[2].folder, project) << "each dialog keeps its own folder";
  EXPECT_EQ(dialogs[0].filter, QStringLiteral("Vidoka Logo (*.LGO);;Text File (*.TXT)"));
  EXPECT_EQ(dialogs[2].filter, QString::fromUtf8("Vidoka Logo eljárás (*.LGE);;Text File (*.TXT)"));
}

TEST_F(ProgramWindowTest, SaveWritesCrLfLinesInCodePage1250OverTheEarlierFile) {
  WriteBytes(Path("p.LGO"), "old content that is longer than the new one\r\n");
  Type("TO KŐ\nFD 1\nEND");  // no line end after the last line
  nextFile = Path("p.LGO");
  form->Button("btnSave")->click();
  // Ő is written as byte 0xD5, a CR LF is added after the last line, and the longer earlier
  // content is cut away rather than left at the end.
  EXPECT_EQ(ReadBytes(Path("p.LGO")), "TO K\xD5\r\nFD 1\r\nEND\r\n");
  EXPECT_TRUE(messages.empty());

  form->btnNewClick();
  // nextFile still names p.LGO, so the save of the now empty program goes over it.
  form->btnSaveClick();
  EXPECT_EQ(ReadBytes(Path("p.LGO")), "") << "an empty program gives an empty file";
}

class SaveFailureTest : public ProgramWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Runs the button's save to `target`: one error message naming it.
  void ExpectReportedFailure(const QString& target) {
    // Yes is pre-set in case a question comes before the file dialog. With Procedures(1), a single
    // procedure, export asks nothing.
    answer = kIdYes;
    nextFile = target;
    form->Button(GetParam())->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, controls::kMbOk | controls::kMbIconError);
    EXPECT_EQ(messages[0].title, QStringLiteral("Hiba!"));
    EXPECT_EQ(messages[0].buttons, QStringLiteral("&OK"));
    // "\r" breaks the message lines, and the path is shown with the platform's own separators.
    EXPECT_EQ(messages[0].text,
              QString::fromUtf8("A mentés nem lehetséges, a megadott fájl\rírásvédett vagy használatban van:\r") +
                  QDir::toNativeSeparators(target));
  }
};

TEST_P(SaveFailureTest, AFolderAsTargetIsReportedAndKeptIntact) {
  form->SetProgramText(Procedures(1));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("target")));
  WriteBytes(Path("target/inner.txt"), "inner");
  ExpectReportedFailure(Path("target"));
  EXPECT_TRUE(QFileInfo(Path("target")).isDir());
  EXPECT_EQ(ReadBytes(Path("target/inner.txt")), "inner");
}

TEST_P(SaveFailureTest, AReadOnlyTargetIsReportedAndKeptIntact) {
  form->SetProgramText(Procedures(1));
  WriteBytes(Path("ro.LGO"), "earlier\r\n");
  QFile::setPermissions(Path("ro.LGO"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
  // Where permissions do not stop this user, for example a root account, the failure cannot
  // happen, so the test is skipped.
  if (QFileInfo(Path("ro.LGO")).isWritable()) GTEST_SKIP() << "this user may write read-only files";
  ExpectReportedFailure(Path("ro.LGO"));
  EXPECT_EQ(ReadBytes(Path("ro.LGO")), "earlier\r\n");
}

TEST_P(SaveFailureTest, AMissingFolderIsReported) {
  form->SetProgramText(Procedures(1));
  ExpectReportedFailure(Path("no/such/folder/p.LGO"));
  // A failed save must not create any of the missing folders.
  EXPECT_FALSE(QFileInfo::exists(Path("no")));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SaveFailureTest, ::testing::Values("btnSave", "btnExport"));

// ---- Import ------------------------------------------------------------------------------------

struct ImportCase {
  const char* name;
  TTextPoint anchor, end;  // the selection (or the caret when equal)
  std::string want;
  TTextPoint selStart, selEnd;
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class ImportTest : public ProgramWindowTest, public ::testing::WithParamInterface<ImportCase> {};

// The file has LF line ends and no final line end, yet it is inserted as the CR LF lines "TO
// C\r\nEND\r\n".
TEST_P(ImportTest, ReplacesTheSelectionAndRefreshesAtOnce) {
  const ImportCase& c = GetParam();
  // LF-only and without a final line end: inserted as CR LF lines.
  WriteBytes(Path("c.LGE"), "TO C\nEND");
  form->SetProgramText(Lines({"TO A", "END", "TO B", "END"}));
  ed().SetSelection(c.anchor, c.end);
  nextFile = Path("c.LGE");
  form->Button("btnImport")->click();

  EXPECT_EQ(ed().Text(), c.want);
  EXPECT_EQ(ed().SelectedText(), "TO C\r\nEND\r\n");
  // min and max are needed because the anchor may come after the selection's end.
  EXPECT_EQ(std::min(ed().Anchor(), ed().SelEnd()), c.selStart);
  EXPECT_EQ(std::max(ed().Anchor(), ed().SelEnd()), c.selEnd);
  // Import hands the text to the store at once, without the editing pause.
  EXPECT_EQ(logo.StoreRun->Source, c.want) << "no pause before the store takes it";
  EXPECT_TRUE(sounds.empty());
  // The import is one edit that Alt + Backspace takes back.
  ASSERT_TRUE(ed().Undo());
  EXPECT_EQ(ed().Text(), Lines({"TO A", "END", "TO B", "END"}));
}

// Replacing "TO B\r\nEND" (columns 0 of row 2 to 3 of row 3) leaves B's last CR LF after the
// inserted text, hence the empty last row. At the caret, C goes in before B.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportTest,
    ::testing::Values(ImportCase{"IntoTheSelection", {0, 2}, {3, 3}, Lines({"TO A", "END", "TO C", "END", ""}),
                                 {0, 2}, {0, 4}},
                      ImportCase{"AtTheCaret", {0, 2}, {0, 2}, Lines({"TO A", "END", "TO C", "END", "TO B", "END"}),
                                 {0, 2}, {0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramWindowTest, ImportShowsTheNewProceduresInTheList) {
  WriteBytes(Path("c.LGE"), "TO C\r\nEND\r\nTO D\r\nEND\r\n");
  form->SetProgramText(Lines({"TO A", "END"}));
  ed().SetCaret({0, 0});
  nextFile = Path("c.LGE");
  form->btnImportClick();
  // The list follows the text order: the imported C and D come before A.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"C", "D", "A"}));
}

TEST_F(ProgramWindowTest, ImportOfAnEmptyFileChangesNothingAndAFailureBeeps) {
  WriteBytes(Path("empty.LGE"), "");
  form->SetProgramText(Lines({"TO A", "END"}));
  ed().SetSelection({0, 0}, {0, 1});
  nextFile = Path("empty.LGE");
  // An empty file is no failure: no sound, and both the text and the selection of row 0 stay.
  form->btnImportClick();
  EXPECT_EQ(ed().Text(), Lines({"TO A", "END"}));
  EXPECT_EQ(ed().SelectedText(), "TO A\r\n");
  EXPECT_TRUE(sounds.empty());

  nextFile = Path("missing.LGE");
  form->btnImportClick();
  // A missing file gives one Error sound and leaves the text as it was.
  EXPECT_EQ(sounds, (std::vector<TFormProgram::TSound>{TFormProgram::TSound::Error}));
  EXPECT_EQ(ed().Text(), Lines({"TO A", "END"}));
}

// ---- Export ------------------------------------------------------------------------------------

struct ExportCase {
  const char* name;
  std::string text;
  bool select;          // rows 3 .. 5 selected (the second procedure)
  int answer;           // to the question, if asked
  bool asked;
  const char* written;  // nullptr: no file dialog, nothing written
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class ExportTest : public ProgramWindowTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportTest, ExportsTheRightText) {
  const ExportCase& c = GetParam();
  form->SetProgramText(c.text);
  // Column 3 of row 5 is the end of P1's "END". The exported text still ends in CR LF, because
  // whole lines are written.
  if (c.select) ed().SetSelection({0, 3}, {3, 5});  // up to the end of "END", no line break
  answer = c.answer;
  nextFile = Path("out.LGE");
  form->Button("btnExport")->click();

  ASSERT_EQ(messages.size(), c.asked ? 1u : 0u);
  if (c.asked) {
    EXPECT_EQ(messages[0].style, controls::kMbYesNo | controls::kMbIconQuestion);
    EXPECT_EQ(messages[0].title, QStringLiteral("Figyelem"));
    EXPECT_EQ(messages[0].buttons, QStringLiteral("&Igen\r&Nem"));
    EXPECT_EQ(messages[0].text, QString::fromUtf8("Az egész programtárat egy eljárásként mentsük el?\rHa nem ez a "
                                                  "cél, akkor a mentés előtt ki kell \rjelölni a menteni kívánt "
                                                  "program részletet."));
  }
  if (c.written) {
    ASSERT_EQ(dialogs.size(), 1u);
    // Export uses the SDE kind of file dialog.
    EXPECT_EQ(dialogs[0].kind, Kind::SDE);
    EXPECT_EQ(ReadBytes(Path("out.LGE")), c.written);
  } else {
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(QFileInfo::exists(Path("out.LGE")));
  }
}

// Defined before the cases that use it, so it is built before them. Its c_str() pointer stays
// valid for the whole run.
const std::string kThree = Procedures(3);

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportTest,
    ::testing::Values(
        ExportCase{"OneProcedureIsTheWholeTextEvenWithASelection", "; note\r\n" + Procedures(1), true, kIdNo, false,
                   "; note\r\nTO P0\r\nFD 0\r\nEND\r\n"},
        ExportCase{"SeveralWithASelectionExportTheSelectionAsLines", kThree, true, kIdNo, false,
                   "TO P1\r\nFD 1\r\nEND\r\n"},
        ExportCase{"SeveralWithoutSelectionAskNoSavesNothing", kThree, false, kIdNo, true, nullptr},
        ExportCase{"SeveralWithoutSelectionAskYesSavesAll", kThree, false, kIdYes, true, kThree.c_str()},
        ExportCase{"EscapeIsNotYes", kThree, false, controls::kIdCancel, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramWindowTest, ExportWithAnEmptyListOnlySounds) {
  // The only procedure is an underscore one, so the list is empty and export just gives a Warning
  // sound.
  form->SetProgramText(Lines({"FD 10", "TO _HIDDEN", "END"}));
  nextFile = Path("out.LGE");
  form->btnExportClick();
  EXPECT_EQ(sounds, (std::vector<TFormProgram::TSound>{TFormProgram::TSound::Warning}));
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(messages.empty());
}

// ---- The window ------------------------------------------------------------------------------

TEST_F(ProgramWindowTest, CloseOnlyHidesAndCtrlSpaceOffersNothing) {
  form->SetProgramText(Procedures(1));
  QTest::keyClick(&ed(), Qt::Key_Space, Qt::ControlModifier);
  // Ctrl+Space must not open the completion list in this window.
  EXPECT_FALSE(ed().CompletionList()->isVisible());

  form->Button("btnClose")->click();
  EXPECT_FALSE(form->isVisible());
  form->show();
  // Close only hid the window, so the text is still there when it is shown again.
  EXPECT_EQ(ed().Text(), Procedures(1));
}

TEST_F(ProgramWindowTest, IsATopmostToolWindowCentredOnItsOwnerAtFirstShow) {
  QWidget owner;
  owner.setGeometry(100, 100, 900, 700);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  // This local form shadows the fixture's window. The owner is its parent, so it is deleted with
  // the owner at the end of the test.
  auto* form = new TFormProgram(logo, &owner);
  form->resize(300, 200);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  const QPoint delta = form->frameGeometry().center() - owner.frameGeometry().center();
  // Two pixels of slack allow for rounding when the window is centred.
  EXPECT_LE(delta.manhattanLength(), 2);
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// New and Open ask before a text the pupil changed goes unsaved: Cancel
// keeps it, No lets it go, Yes saves it first.
TEST_F(ProgramWindowTest, ChangedTextIsOfferedForSavingBeforeNewOrOpen) {
  form->btnNewClick();  // an unchanged text goes without a question
  EXPECT_TRUE(messages.empty());
  Type("TO A\nEND\n");
  ASSERT_TRUE(form->ProgramModified());

  answer = controls::kIdCancel;
  // Cancel keeps the text, and the next Open asks again but never reaches its file dialog.
  form->btnNewClick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("A program megváltozott.\rElmentsük a változásokat?"));
  EXPECT_EQ(messages[0].style, controls::kMbYesNoCancel | controls::kMbIconQuestion);
  EXPECT_EQ(ed().Text(), Lines({"TO A", "END", ""}));
  form->btnOpenClick();
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_TRUE(dialogs.empty()) << "Cancel must not go on to the open dialog";

  answer = controls::kIdYes;
  nextFile = Path("kept.LGO");
  // Yes saves through the file dialog to kept.LGO, then empties the editor and clears the modified
  // state.
  form->btnNewClick();
  EXPECT_EQ(ReadBytes(Path("kept.LGO")), Lines({"TO A", "END", ""}));
  EXPECT_TRUE(ed().Text().empty());
  EXPECT_FALSE(form->ProgramModified());

  Type("TO B\nEND\n");
  answer = controls::kIdNo;
  // No drops the changed text without saving it.
  form->btnNewClick();
  EXPECT_TRUE(ed().Text().empty());
  // Text saved with the work counts as saved.
  Type("TO C\nEND\n");
  // MarkSaved counts the current text as saved, so New asks nothing.
  form->MarkSaved();
  messages.clear();
  form->btnNewClick();
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace vidoka::engine::ui
