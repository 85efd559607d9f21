// Opening a damaged or foreign project never destroys the work on the page:
// a file of which nothing can be read changes nothing, and the readable part
// of a damaged one is offered as what it is, never without a turtle.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "LogoWindowFixture.h"
#include "controls/frmMsgBox.h"
#include "world/Project.h"

namespace vidoka::shell::ui::testing {
namespace {

class DamagedProjectTest : public LogoWindowTest {
 protected:
  // A drawing by the first turtle: a line 50 pixels up from the centre.
  void Draw() {
    Type(QStringLiteral("PD FD 50"));
    RunUntilIdle();
  }
  bool LineThere() {
    world::TTurtles& t = Form().Turtles();
    return qAlpha(t.DrawLayer()->Bitmap.pixel(t.OriginX, t.OriginY - 25)) != 0;
  }
  // A project of two turtles (KETTO has its own program) and a drawing.
  QByteArray TwoTurtleProject() {
    world::TTurtles source;
    source.NewTurtle("EGY", 10, 0, 0);
    world::TTurtle* two = source.NewTurtle("KETTO", -10, 0, 0);
    two->SetCommand("FD 1");
    QString error;
    const QString file = program_ + QStringLiteral("ket.lgx");
    EXPECT_TRUE(world::SaveProjectFile(source, "", file, &error)) << error.toStdString();
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
};

TEST_F(DamagedProjectTest, AFileOfWhichNothingCanBeReadChangesNothing) {
  Draw();
  const QString before = Form().windowTitle();
  const QString file = program_ + QStringLiteral("x.lgx");
  Touch(file, QByteArray("this is not a VidokaLogo fi"));  // 28 bytes with the NUL-free text
  EXPECT_FALSE(Form().OpenProject(file));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].text.startsWith(QStringLiteral("A megnyitás nem sikerült")));
  EXPECT_EQ(Form().windowTitle(), before);
  ASSERT_EQ(Form().Turtles().Count(), 1);
  EXPECT_TRUE(LineThere());
  // The turtle goes on drawing from where it stands.
  Type(QStringLiteral("PRINT YCOR"));
  RunUntilIdle();
  EXPECT_EQ(Form().CommandLine()->text(), QStringLiteral("50"));
}

TEST_F(DamagedProjectTest, TheReadablePartIsOfferedAndKeepsATurtle) {
  const QByteArray whole = TwoTurtleProject();
  const qsizetype second = whole.lastIndexOf("!TEKI");
  const qsizetype first = whole.indexOf("!TEKI");
  ASSERT_GT(second, first);
  struct Case {
    const char* what;
    qsizetype cut;
    int kept;
    const char* firstName;
  };
  const Case cases[] = {
      {"cut inside the second turtle", second + 20, 1, "EGY"},
      {"cut before any turtle", first + 3, 0, "Teki1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.clear();
    const QString file = program_ + QStringLiteral("fel.lgx");
    Touch(file, whole.left(c.cut));
    EXPECT_FALSE(Form().OpenProject(file));
    ASSERT_EQ(messages_.size(), 1u);
    SCOPED_TRACE(messages_[0].text.toStdString());
    EXPECT_TRUE(messages_[0].text.startsWith(QStringLiteral("A projekt fájl sérült"))) << messages_[0].text.toStdString();
    EXPECT_TRUE(messages_[0].text.contains(QStringLiteral("%1 teknős").arg(c.kept)));
    EXPECT_TRUE(messages_[0].text.endsWith(QDir::toNativeSeparators(file)));
    EXPECT_EQ(messages_[0].style, controls::kMbIconWarning);
    // Not the file's project any more: Ctrl+S must not write over it.
    EXPECT_TRUE(Form().ProjectFile().isEmpty());
    ASSERT_GE(Form().Turtles().Count(), 1);
    EXPECT_EQ(Form().Turtles().TurtleByIndex(0)->Name, c.firstName);
    Type(QStringLiteral("PD FD 50 PRINT YCOR"));
    RunUntilIdle();
    EXPECT_EQ(Form().CommandLine()->text(), QStringLiteral("50"));
  }
}

// LOAD of a file that cannot be opened leaves the turtles' own programs
// alone.
TEST_F(DamagedProjectTest, AFailedLoadStartsNoProgram) {
  world::TTurtle* t = Form().Turtles().TurtleByIndex(0);
  t->SetCommand("FD 10");
  Touch(AppConfig().ProjectFolder + QStringLiteral("ROSSZ.lgx"), QByteArray("nem projekt"));
  Type(QStringLiteral("LOAD \"rossz"));
  // The command line asks for the project; the engine timer carries it out.
  for (int i = 0; i < 100 && Logo().CommandRun->Running; ++i) Form().TimerProgramTimer();
  ASSERT_FALSE(Logo().PendingLoad.empty());
  Form().EngineTimerTimer();
  EXPECT_TRUE(Logo().PendingLoad.empty());
  RunUntilIdle();
  EXPECT_DOUBLE_EQ(Form().Turtles().TurtleByIndex(0)->Y, 0.0);
  EXPECT_FALSE(t->Run->Running);
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
