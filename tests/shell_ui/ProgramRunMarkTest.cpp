// The program window watching the command line: the marked line follows it
// into procedures, a failed step is marked in red and named in the error
// row, and the step button runs one pass at a time.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

#include "LogoWindowFixture.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"
#include "world/Turtle.h"

namespace vidoka::shell::ui::testing {
namespace {

using TRowMark = engine::ui::TPrgEditor::TRowMark;

class ProgramRunMarkTest : public ProgramWindowTest {
 protected:

  void SetProgram(const char* text) { program->SetProgramText(text); }
  int RunMark() const { return program->Editor()->RowMark(TRowMark::Run); }
  int ErrorMark() const { return program->Editor()->RowMark(TRowMark::Error); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Form().TimerProgramTimer();
  }
  // The error rows of the history, without their leading "!".
  QStringList ErrorRows() const {
    QStringList rows;
    for (int i = 0; i < form_->History()->count(); ++i) {
      const QString item = form_->History()->ItemAt(i);
      if (item.startsWith(u'!')) rows << item.mid(1);
    }
    return rows;
  }
  QToolButton* StepButton() const { return program->Button("btnStep"); }

};

// Two procedures, the second calling the first; both lines of interest
// hold long REPEATs, so that a few ticks leave the command line inside.
constexpr const char* kProcedures =
    "TO NEGYZET\r\n"
    "REPEAT 100000 [FD 1 RT 1]\r\n"
    "END\r\n"
    "\r\n"
    "TO KETTO\r\n"
    "FD 1\r\n"
    "NEGYZET\r\n"
    "END\r\n";

TEST_F(ProgramRunMarkTest, TheMarkedLineFollowsTheCommandLineIntoProcedures) {
  struct Case {
    const char* what;
    const char* command;
    int row;  // -1: nothing marked
  };
  const Case cases[] = {
      {"a procedure's long REPEAT", "NEGYZET", 1},
      {"through a call from a procedure", "KETTO", 1},
      {"a procedure called from a block of the command line", "REPEAT 3 [NEGYZET]", 1},
      {"the command line's own REPEAT", "REPEAT 100000 [FD 1]", -1},
  };
  SetProgram(kProcedures);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(QString::fromUtf8(c.command));
    Ticks(5);
    EXPECT_TRUE(program->MarkTimerActive());
    // The mark timer asks where the command line stands.
    EXPECT_TRUE(QTest::qWaitFor([&] { return RunMark() == c.row; }, 2000)) << RunMark();
    Ticks(5);
    QTest::qWait(3 * engine::ui::TFormProgram::kMarkInterval);
    EXPECT_EQ(RunMark(), c.row);
  }
}

TEST_F(ProgramRunMarkTest, TheMarkGoesWhenTheCommandLineEnds) {
  SetProgram(kProcedures);
  Type(QStringLiteral("NEGYZET"));
  Ticks(5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return RunMark() == 1; }, 2000));
  Form().Button(QStringLiteral("btnRunStop"))->click();
  Ticks(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !program->MarkTimerActive(); }, 2000));
  EXPECT_EQ(RunMark(), -1);
}

TEST_F(ProgramRunMarkTest, NothingIsMarkedWhileTheWindowIsHidden) {
  SetProgram(kProcedures);
  program->hide();
  Type(QStringLiteral("NEGYZET"));
  Ticks(5);
  EXPECT_FALSE(program->MarkTimerActive());
  EXPECT_EQ(RunMark(), -1);
  // Shown again while the command line runs, it follows from the next tick.
  // (Showing through F9 stops every run, so the window is shown directly.)
  program->show();
  Ticks(1);
  EXPECT_EQ(RunMark(), 1);
}

TEST_F(ProgramRunMarkTest, AFailedStepInAProcedureIsMarkedAndNamed) {
  struct Case {
    const char* language;
    const char* program;
    const char* command;
    const char* expected;
  };
  const Case cases[] = {
      {"HUN", "TO NEGYZET\r\nFD 10 XYZ\r\nEND\r\n", "NEGYZET",
       "A parancsot még nem ismerem! (XYZ) – NEGYZET, 2. sor"},
      // The procedure is named as the program writes it.
      {"ENG", "to Square\r\nFD 10 XYZ\r\nEND\r\n", "SQUARE", "A parancsot még nem ismerem! (XYZ) – Square, line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    LoadLanguage(QString::fromLatin1(c.language));
    SetProgram(c.program);
    Type(QString::fromUtf8(c.command));
    RunUntilIdle();
    ASSERT_FALSE(ErrorRows().isEmpty());
    EXPECT_EQ(ErrorRows().last(), QString::fromUtf8(c.expected));
    EXPECT_EQ(ErrorMark(), 1);
    EXPECT_EQ(RunMark(), -1);
    // The caret is on the failing word.
    EXPECT_EQ(program->Editor()->Caret().Row, 1);
    EXPECT_EQ(program->Editor()->Caret().Col, 6);
  }
}

TEST_F(ProgramRunMarkTest, AFailureOutsideTheProgramIsNeitherMarkedNorPlaced) {
  SetProgram("TO NEGYZET\r\nFD 10\r\nEND\r\n");
  Type(QStringLiteral("NEGYZET XYZ"));
  RunUntilIdle();
  ASSERT_FALSE(ErrorRows().isEmpty());
  EXPECT_EQ(ErrorRows().last(), QStringLiteral("A parancsot még nem ismerem! (XYZ)"));
  EXPECT_EQ(ErrorMark(), -1);
}

TEST_F(ProgramRunMarkTest, TheRedMarkStaysUntilTheTextChangesOrAnotherLineRuns) {
  const char* failing = "TO NEGYZET\r\nFD 10 XYZ\r\nEND\r\nTO HOSSZU\r\nREPEAT 100000 [FD 1]\r\nEND\r\n";
  SetProgram(failing);
  Type(QStringLiteral("NEGYZET"));
  RunUntilIdle();
  ASSERT_EQ(ErrorMark(), 1);

  // Shown again (F9) on the same text: mark and caret stay.
  program->Editor()->SetCaret({0, 0});
  Form().btnPrgClick();
  EXPECT_EQ(ErrorMark(), 1);
  EXPECT_EQ(program->Editor()->Caret().Row, 1);

  // Another command line that runs in the program store.
  Type(QStringLiteral("HOSSZU"));
  Ticks(5);
  EXPECT_EQ(ErrorMark(), -1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return RunMark() == 4; }, 2000)) << RunMark();
  Form().btnRunStopClick();
  Ticks(2);

  // Typing in the editor.
  Type(QStringLiteral("NEGYZET"));
  RunUntilIdle();
  ASSERT_EQ(ErrorMark(), 1);
  program->Editor()->setFocus();
  QTest::keyClick(program->Editor(), Qt::Key_End);
  QTest::keyClicks(program->Editor(), QStringLiteral(" "));
  EXPECT_EQ(ErrorMark(), -1);
}

// A procedure of one command a line: each step moves the marked line on.
constexpr const char* kSteps =
    "TO LEPCSO\r\n"
    "FD 10\r\n"
    "RT 90\r\n"
    "FD 20\r\n"
    "END\r\n";

TEST_F(ProgramRunMarkTest, TheStepButtonRunsOnePassAPress) {
  SetProgram(kSteps);
  // Step mode first: the command line then waits for the presses.
  StepButton()->click();
  EXPECT_TRUE(Form().StepMode());
  EXPECT_TRUE(StepButton()->isChecked());
  EXPECT_FALSE(program->findChild<QStatusBar*>()->currentMessage().isEmpty());
  Type(QStringLiteral("LEPCSO"));
  Ticks(20);
  EXPECT_TRUE(Logo().CommandRun->Running);
  EXPECT_EQ(Logo().StepCount, 0);

  std::vector<int> rows;
  for (int press = 0; press < 12 && Logo().CommandRun->Running; ++press) {
    const int64_t passes = Logo().StepCount;
    StepButton()->click();
    EXPECT_EQ(Logo().StepCount, passes + 1);
    if (rows.empty() || rows.back() != RunMark()) rows.push_back(RunMark());
  }
  // Into the procedure, line by line, out again.
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, -1}));
  EXPECT_EQ(Form().Turtles().TurtleByIndex(0)->Heading, 90);
  EXPECT_TRUE(Form().StepMode());
}

TEST_F(ProgramRunMarkTest, RunStopAndHidingEndStepMode) {
  struct Case {
    const char* what;
    std::function<void(TFormLogo&, engine::ui::TFormProgram&)> leave;
    bool goesOn;  // the paused command line runs on
  };
  const Case cases[] = {
      {"Run", [](TFormLogo& f, engine::ui::TFormProgram&) { f.Button(QStringLiteral("btnRun"))->click(); }, true},
      {"Stop", [](TFormLogo& f, engine::ui::TFormProgram&) { f.Button(QStringLiteral("btnRunStop"))->click(); },
       false},
      {"hiding the window", [](TFormLogo&, engine::ui::TFormProgram& p) { p.hide(); }, true},
  };
  SetProgram(kProcedures);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program->show();
    StepButton()->click();
    Type(QStringLiteral("NEGYZET"));
    StepButton()->click();
    StepButton()->click();
    ASSERT_TRUE(Logo().CommandRun->Running);
    c.leave(Form(), *program);
    Ticks(1);
    EXPECT_FALSE(Form().StepMode());
    EXPECT_FALSE(StepButton()->isChecked());
    const int64_t passes = Logo().StepCount;
    Ticks(1);
    EXPECT_EQ(Logo().StepCount > passes, c.goesOn);
    Form().btnRunStopClick();
    Ticks(2);
  }
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
