// The window sleeps while nothing runs and wakes for every way a run can
// begin. These tests use the window's real timers, as the program has them.
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <ostream>

#include "LogoWindowFixture.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"
#include "world/LogoItem.h"
#include "world/Turtle.h"
#include "world/ui/PageView.h"

namespace vidoka::shell::ui::testing {
namespace {

class IdleWindowTest : public LogoWindowTest {
 protected:
  // The window as start-up makes it, with its (hidden) program window and
  // its timers left running.
  TFormLogo& Started() {
    form_ = std::make_unique<TFormLogo>(RecordingHooks());
    form_->SetProgramWindow(new engine::ui::TFormProgram(form_->Logo(), form_.get()));
    return *form_;
  }

  // The timers of the window and of every window it owns that are running.
  // The recovery timer is left out: it wakes once in two minutes.
  QStringList RunningTimers() const {
    QStringList running;
    for (const QTimer* timer : form_->findChildren<QTimer*>()) {
      if (!timer->isActive() || timer->objectName() == QLatin1String("TimerRecovery")) continue;
      const QObject* owner = timer->parent();
      running << (owner ? owner->objectName() + u'/' : QString()) + timer->objectName();
    }
    return running;
  }

  // Waits until every timer has stopped by itself.
  void ExpectAsleep(const char* when) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return RunningTimers().isEmpty(); }, 5000))
        << when << ": still running: " << RunningTimers().join(u' ').toStdString();
  }


 public:
  world::TTurtle& FirstTurtle() { return *form_->Turtles().TurtleByIndex(0); }
  void TypeLine(const QString& line) { Type(line); }
  // A click of the left button on a page pixel.
  void ClickPage(QPoint page) {
    world::ui::TPageView* view = form_->PageView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, page + view->PageOrigin());
  }
};

TEST_F(IdleWindowTest, AWindowWithNothingToDoRunsNoTimer) {
  TFormLogo& form = Started();
  ExpectAsleep("after start");
  EXPECT_FALSE(form.ProgramTimerActive());
  // Input alone wakes the page refresh, which falls asleep again.
  QTest::mouseClick(form.CommandLine(), Qt::LeftButton);
  EXPECT_TRUE(form.findChild<QTimer*>(QStringLiteral("TimerUpdate"))->isActive());
  ExpectAsleep("after a click");
}

struct WakeCase {
  const char* name;
  // Starts a run in the sleeping window.
  std::function<void(IdleWindowTest&, TFormLogo&)> start;
  // True once the run has done its work.
  std::function<bool(TFormLogo&)> done;
};

void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class WakeTest : public IdleWindowTest, public ::testing::WithParamInterface<WakeCase> {};

double TurtleY(TFormLogo& form) { return form.Turtles().TurtleByIndex(0)->Y; }

const WakeCase kWakeCases[] = {
    {"TypedLine", [](IdleWindowTest& t, TFormLogo&) { t.TypeLine(QStringLiteral("FD 10")); },
     [](TFormLogo& f) { return TurtleY(f) == 10; }},
    {"LineFromTheHistory",
     [](IdleWindowTest& t, TFormLogo& f) {
       t.TypeLine(QStringLiteral("FD 5"));
       ASSERT_TRUE(QTest::qWaitFor([&] { return TurtleY(f) == 5 && !f.Logo().Busy(); }, 5000));
       auto* history = f.findChild<QListWidget*>(QStringLiteral("ListCommand"));
       ASSERT_NE(history, nullptr);
       // The last row is the empty one after the line typed.
       ASSERT_GE(history->count(), 2);
       history->setCurrentRow(history->count() - 2);
       QTest::keyClick(history, Qt::Key_Return);
     },
     [](TFormLogo& f) { return TurtleY(f) == 10; }},
    {"RunButtonStartsTheOwnPrograms",
     [](IdleWindowTest& t, TFormLogo& f) {
       t.FirstTurtle().SetCommand("FD 10");
       f.Button(QStringLiteral("btnRun"))->click();
     },
     [](TFormLogo& f) { return TurtleY(f) == 10; }},
    {"ClickOnATurtle",
     [](IdleWindowTest& t, TFormLogo& f) {
       t.FirstTurtle().SetCommand("FD 10");
       t.ClickPage(QPoint(f.Turtles().PageWidth / 2, f.Turtles().PageHeight / 2));
     },
     [](TFormLogo& f) { return TurtleY(f) == 10; }},
    {"PageButton",
     [](IdleWindowTest& t, TFormLogo& f) {
       world::TTurtles& turtles = f.Turtles();
       auto button = std::make_unique<world::TButtonItem>(&turtles);
       button->Name = "Gomb1";
       button->Procedure = "FD 10";
       button->Width = 60;
       button->Height = 24;
       button->Refresh();
       turtles.PlaceItem(std::move(button), 100, 60);
       t.ClickPage(QPoint(100, 60));
     },
     [](TFormLogo& f) { return TurtleY(f) == 10; }},
    // The block runs once with the line, then from the engine timer.
    {"TimerBlocksKeepFiring", [](IdleWindowTest& t, TFormLogo&) { t.TypeLine(QStringLiteral("SETTIMER 1 50 [FD 1]")); },
     [](TFormLogo& f) {
       if (TurtleY(f) < 3) return false;
       f.Button(QStringLiteral("btnRunStop"))->click();
       return true;
     }},
    // LOAD is carried out by the engine timer after the line has ended.
    {"Load", [](IdleWindowTest& t, TFormLogo&) { t.TypeLine(QStringLiteral("SAVE \"ALVO FD 10 LOAD \"ALVO")); },
     [](TFormLogo& f) { return f.ProjectFile().endsWith(QLatin1String("ALVO.lgx")) && TurtleY(f) == 0; }},
};

TEST_P(WakeTest, TheRunAdvancesAndTheWindowSleepsAgain) {
  TFormLogo& form = Started();
  ExpectAsleep("before");
  GetParam().start(*this, form);
  EXPECT_TRUE(QTest::qWaitFor([&] { return GetParam().done(form); }, 5000)) << "turtle at " << TurtleY(form);
  ExpectAsleep("after");
  EXPECT_FALSE(form.Logo().Busy());
}

INSTANTIATE_TEST_SUITE_P(EveryWayARunBegins, WakeTest, ::testing::ValuesIn(kWakeCases),
                         [](const ::testing::TestParamInfo<WakeCase>& info) { return info.param.name; });

// Between its firings a timer needs only the engine timer; each firing
// wakes the passes for its block.
TEST_F(IdleWindowTest, BetweenTimerFiringsOnlyTheEngineTimerRuns) {
  TFormLogo& form = Started();
  ExpectAsleep("before");
  auto* engineTimer = form.findChild<QTimer*>(QStringLiteral("EngineTimer"));
  TypeLine(QStringLiteral("SETTIMER 1 1000 [FD 1]"));  // about 0.86 s
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.ProgramTimerActive(); }, 5000));
  EXPECT_EQ(FirstTurtle().Y, 1) << "the block ran once with its line";
  EXPECT_TRUE(engineTimer->isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return FirstTurtle().Y == 2; }, 5000)) << "the first firing";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.ProgramTimerActive(); }, 5000));
  form.Button(QStringLiteral("btnRunStop"))->click();
  ExpectAsleep("after Stop");
}

TEST_F(IdleWindowTest, AnEditInTheProgramWindowIsTakenAfterItsPauseAndItsTimerStops) {
  TFormLogo& form = Started();
  engine::ui::TFormProgram* program = form.ProgramWindow();
  ASSERT_NE(program, nullptr);
  program->show();
  program->activateWindow();
  auto* editor = program->findChild<engine::ui::TPrgEditor*>();
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  QTest::keyClicks(editor, QStringLiteral("TO UP FD 10 END"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return program->EditCountdown() == 0; }, 5000));
  EXPECT_NE(form.Logo().StoreRun->Source.find("TO UP"), std::string::npos);
  auto* pause = program->findChild<QTimer*>(QStringLiteral("TimerUpdate"));
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->isActive());
  // Hidden, the window and its editor sleep too.
  program->hide();
  form.CommandLine()->setFocus();
  ExpectAsleep("after the program window was hidden");
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
