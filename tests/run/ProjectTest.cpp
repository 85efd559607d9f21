// Projects through the runner: --save and --project, LOAD and SAVE from
// Logo in the project folder next to the executable (a copy of the runner in
// a temporary folder, so that it finds its Logo folder there).
#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>

#include <cstring>

#include "RunFixture.h"
#include "world/Project.h"

namespace vidoka::run::test {
namespace {

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.width()) * 4) !=
        0) {
      return false;
    }
  }
  return true;
}

class ProjectRunTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    exe = QDir(bin).filePath(QStringLiteral("vidoka-run"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VIDOKA_RUN_EXE), exe));
    QFile(exe).setPermissions(QFile::permissions(QStringLiteral(VIDOKA_RUN_EXE)));
    logo = QDir(bin).filePath(QStringLiteral("Logo"));
    ASSERT_TRUE(QDir().mkpath(logo));
  }

  // Runs the copy with --png and returns the page.
  QImage RunCopy(QStringList args, Result& r) {
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QFile::remove(png);
    r = Run(QStringList{QStringLiteral("--png"), png} + args, {}, exe);
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
  }

  // A project whose one turtle prints 7 by its own program and whose page
  // has a black square drawn at the top-left.
  void WriteProject(const QString& file) {
    world::TTurtles turtles;
    world::TTurtle* t = turtles.NewTurtle("Hetes", 0, 0, 0);
    t->SetCommand("PRINT 7");
    QImage& drawing = turtles.DrawLayer()->Bitmap;
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) drawing.setPixel(x, y, kBlack);
    }
    QString error;
    ASSERT_TRUE(
        world::SaveProjectFile(turtles, "TO HELLO\r\nPRINT \"szia\r\nEND\r\n", file, &error))
        << error.toStdString();
  }

  QString bin;
  QString exe;
  QString logo;
};

// A work saved at the end of one run opens as it was in the next: the same
// page, and the program store with it.
TEST_F(RunTest, SaveThenOpenProject) {
  const QString program = QStringLiteral(
      "TO SQ :N\r\nREPEAT 4 [FD :N RT 90]\r\nEND\r\nTO HELLO\r\nPRINT \"szia\r\nEND\r\n");
  const QString project = dir.filePath(QStringLiteral("work.lgx"));
  const QString first = dir.filePath(QStringLiteral("first.png"));
  const Result saved = Run({QStringLiteral("--save"), project, QStringLiteral("--png"), first,
                            QStringLiteral("PD SETPC 4 SQ 60 PU SETXY 40 -30"),
                            QStringLiteral("NEWTURTLE \"ANNA [-100 50 45] NOTELL TEKI1 PD FD 30 "
                                           "SETPS 5 FD 10 SETXY -70 20")},
                           program);
  ASSERT_EQ(saved.exit, 0) << saved;
  ASSERT_EQ(saved.err, QString()) << saved;

  // Teki1 was told not to listen: XCOR reads ANNA until Teki1 listens again.
  const QImage page = RunPng({QStringLiteral("--project"), project, QStringLiteral("HELLO")});
  const QImage before = QImage(first).convertToFormat(QImage::Format_ARGB32);
  EXPECT_TRUE(SamePixels(page, before));
  // The square is there, not just a blank page twice.
  EXPECT_NE(page.pixel(300, 145), kWhite);
  const Result r = Run({QStringLiteral("--project"), project, QStringLiteral("HELLO PRINT XCOR"),
                        QStringLiteral("TELL [TEKI1] PRINT XCOR PRINT YCOR")});
  EXPECT_EQ(r.out, Lines({"SZIA", "-70", "40", "-30"})) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

// --project with a file that is missing or damaged is an unreadable input.
TEST_F(RunTest, ProjectFileThatCannotBeRead) {
  const QString missing = dir.filePath(QStringLiteral("none.lgx"));
  Result r = Run({QStringLiteral("--project"), missing, QStringLiteral("PRINT 1")});
  EXPECT_EQ(r.exit, 2) << r;
  EXPECT_EQ(r.out, QString()) << r;
  EXPECT_THAT(r.err.toStdString(), ::testing::HasSubstr("none.lgx"));

  const QString damaged = dir.filePath(QStringLiteral("bad.lgx"));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(world::ProjectHeader() + QByteArray("!DRAW\0\0\0\0.DRAW\xFF\xFF\xFF\x7F", 18));
  file.close();
  r = Run({QStringLiteral("--project"), damaged, QStringLiteral("PRINT 1")});
  EXPECT_EQ(r.exit, 2) << r;
  EXPECT_THAT(r.err.toStdString(), ::testing::HasSubstr("bad.lgx is damaged"));
}

// LOAD finds the project in the Logo folder without regard to letter case;
// the turtles' own programs start after it, and its program store is there.
TEST_F(ProjectRunTest, LoadFindsTheFileWhateverItsCase) {
  WriteProject(QDir(logo).filePath(QStringLiteral("MINTA.lgx")));
  WriteProject(QDir(logo).filePath(QStringLiteral("kicsi.lgx")));
  for (const char* line : {"LOAD \"minta", "LOAD \"Kicsi", "BETÖLT \"KICSI.lgx"}) {
    SCOPED_TRACE(line);
    Result r;
    const QImage page = RunCopy({QString::fromUtf8(line), QStringLiteral("HELLO")}, r);
    EXPECT_EQ(r.out, Lines({"7", "SZIA"})) << r;
    EXPECT_EQ(r.err, QString()) << r;
    EXPECT_EQ(r.exit, 0) << r;
    EXPECT_EQ(page.pixel(5, 5), kBlack);
    EXPECT_EQ(page.pixel(15, 5), kWhite);
  }

  Result r;
  RunCopy({QStringLiteral("LOAD \"nincs"), QStringLiteral("PRINT 1")}, r);
  EXPECT_EQ(r.out, Lines({"1"})) << r;
  EXPECT_THAT(r.err.toStdString(), ::testing::HasSubstr("NINCS.lgx"));
  EXPECT_EQ(r.exit, 1) << r;
}

// SAVE writes the work into the Logo folder under the upper-cased name, or
// over the file whose name differs from it only in letter case.
TEST_F(ProjectRunTest, SaveFromLogo) {
  Result r;
  const QImage drawn = RunCopy({QStringLiteral("PD FD 50 RT 90 FD 20 SAVE \"rajz")}, r);
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(r.exit, 0) << r;
  const QString saved = QDir(logo).filePath(QStringLiteral("RAJZ.lgx"));
  ASSERT_TRUE(QFileInfo::exists(saved));
  const QImage opened = RunCopy({QStringLiteral("--project"), saved}, r);
  EXPECT_EQ(r.exit, 0) << r;
  EXPECT_TRUE(SamePixels(opened, drawn));

  const QString lower = QDir(logo).filePath(QStringLiteral("kep.lgx"));
  WriteProject(lower);
  RunCopy({QStringLiteral("FD 10 SAVE \"kep")}, r);
  EXPECT_EQ(r.exit, 0) << r;
  EXPECT_FALSE(QFileInfo::exists(QDir(logo).filePath(QStringLiteral("KEP.lgx"))));
  RunCopy({QStringLiteral("--project"), lower, QStringLiteral("PRINT YCOR")}, r);
  EXPECT_EQ(r.out, Lines({"10"})) << r;

  // A project folder that cannot be written to: the run goes on, the
  // failure is reported.
  ASSERT_TRUE(QDir().mkpath(QDir(logo).filePath(QStringLiteral("DIR.lgx"))));
  RunCopy({QStringLiteral("SAVE \"dir PRINT 2")}, r);
  EXPECT_EQ(r.out, Lines({"2"})) << r;
  EXPECT_THAT(r.err.toStdString(), ::testing::HasSubstr("DIR.lgx"));
  EXPECT_EQ(r.exit, 1) << r;
}

// A turtle faster than 100 (only a project can make one) runs its program
// to the end like one of speed 100, and the run ends there.
TEST_F(ProjectRunTest, ATurtleAboveSpeed100RunsToItsEnd) {
  world::TTurtles turtles;
  world::TTurtle* t = turtles.NewTurtle("Gyors", 0, 0, 0);
  t->Speed = 150;
  t->SetCommand("REPEAT 3 [PRINT 1]");
  const QString file = dir.filePath(QStringLiteral("gyors.lgx"));
  QString error;
  ASSERT_TRUE(world::SaveProjectFile(turtles, "", file, &error)) << error.toStdString();
  const Result r = Run({QStringLiteral("--project"), file, QStringLiteral("RUN")}, {}, exe);
  EXPECT_EQ(r.out, Lines({"1", "1", "1"})) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

}  // namespace
}  // namespace vidoka::run::test
