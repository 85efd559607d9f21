// Stop and Esc stop everything, timers included; what the pupil typed into
// the program window is the program as soon as it is used.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "LogoWindowFixture.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"

namespace vidoka::shell::ui::testing {
namespace {

TEST_F(LogoWindowTest, StopAndEscStopTimersToo) {
  struct Case {
    const char* how;
    bool esc;
  };
  for (const Case c : {Case{"Stop button", false}, Case{"Esc", true}}) {
    SCOPED_TRACE(c.how);
    Type(QStringLiteral("SETTIMER 1 100 [FD 1] SETTIMER 2 50 [RT 1]"));
    for (int i = 0; i < 20; ++i) Form().TimerProgramTimer();
    ASSERT_EQ(Logo().Timers.size(), 2u);
    if (c.esc) {
      QTest::keyClick(Form().CommandLine(), Qt::Key_Escape);
    } else {
      Form().Button(QStringLiteral("btnRunStop"))->click();
    }
    Form().TimerProgramTimer();
    EXPECT_TRUE(Logo().Timers.empty());
    EXPECT_FALSE(Logo().Busy());
  }
}

class ProgramEditsTest : public ProgramWindowTest {
 protected:
  // Types a procedure into the editor as a pupil does; the editing pause has
  // not ended yet.
  void TypeProcedure() {
    program->Editor()->setFocus();
    QTest::keyClicks(program->Editor(), QStringLiteral("TO NEGY\rPRINT 4\rEND\r"));
    ASSERT_GT(program->EditCountdown(), 0);
    ASSERT_EQ(Logo().FindProc("NEGY"), -1);
  }
};

TEST_F(ProgramEditsTest, HidingTheWindowKeepsTheLastEdit) {
  TypeProcedure();
  program->hide();
  EXPECT_GE(Logo().FindProc("NEGY"), 0);
}

TEST_F(ProgramEditsTest, ACommandLineUsesTheLastEdit) {
  TypeProcedure();
  Type(QStringLiteral("NEGY"));
  RunUntilIdle();
  EXPECT_EQ(Form().CommandLine()->text(), QStringLiteral("4"));
}

TEST_F(ProgramEditsTest, SavingKeepsTheLastEdit) {
  TypeProcedure();
  ASSERT_TRUE(Form().SaveProject(QStringLiteral("mentett")));
  EXPECT_NE(Logo().StoreRun->Source.find("PRINT 4"), std::string::npos);
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
