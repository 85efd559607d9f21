// The content through the real vidoka-run from the staged tree, as a pupil
// meets it: every sample program runs cleanly and draws, every costume is
// worn by its name, every background opens by its name, every project opens,
// its turtles run and its buttons work, and the game can be won.
#include <gtest/gtest.h>

#include <QImage>

#include "ContentFixture.h"
#include "RunFixture.h"
#include "platform/core/Cp1250.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Costume.h"
#include "world/Project.h"
#include "world/Turtle.h"

namespace vidoka::content::test {
namespace {

using run::test::Result;

QString Utf8(const std::string& cp1250) { return QString::fromStdString(platform::Cp1250ToUtf8(cp1250)); }

int DifferentPixels(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return count;
}

class ContentRunTest : public run::test::RunTest {
 protected:
  // The page vidoka-run shows when nothing has run: white, with Teki1.
  QImage StartPage() { return RunPng({}); }

  // Runs and expects a clean end: exit 0, nothing on standard error.
  QImage RunClean(const QStringList& args) {
    Result r;
    const QImage page = RunPng(args, &r);
    EXPECT_EQ(r.err, QString()) << r;
    EXPECT_EQ(r.exit, 0) << r;
    return page;
  }

  static QString Staged(const QString& relative) { return kStage + relative; }
};

// Each sample, with the lines its header tells the pupil to type, ends by
// itself without an error row and leaves a drawing on the page.
TEST_F(ContentRunTest, SampleProgramsRunCleanlyAndDraw) {
  const QImage start = StartPage();
  for (const TSample& sample : Samples()) {
    SCOPED_TRACE(sample.File);
    QStringList args{QStringLiteral("--program"), Staged(QStringLiteral("Logo/") + QLatin1String(sample.File))};
    for (const char* line : sample.Lines) args << QString::fromUtf8(line);
    const QImage page = RunClean(args);
    ASSERT_EQ(page.size(), start.size());
    EXPECT_GT(DifferentPixels(page, start, page.rect()), 2000) << "the page stayed (nearly) blank";
  }
}

// SETSHAPE with a costume's name dresses the turtle in exactly that
// picture: all costumes at once, one turtle each on a large page.
TEST_F(ContentRunTest, EveryCostumeIsWornByItsName) {
  const QStringList files = FilesOf(QStringLiteral("Clothes"), QStringLiteral("*.bmp"));
  ASSERT_LE(files.size(), 25) << "the grid below has 25 cells";
  QStringList lines{QStringLiteral("HT")};
  QList<QRect> cells;
  for (int i = 0; i < files.size(); ++i) {
    const int column = i % 5;
    const int row = i / 5;
    const QRect cell(12 + 200 * column, 9 + 150 * row, 200, 150);
    cells << cell;
    const QString name = QFileInfo(files[i]).completeBaseName();
    // The centre of the cell in turtle coordinates (origin 512, 384).
    lines << QStringLiteral("NEWTURTLE \"C%1 [%2 %3 0] NOTELL ALL TELL C%1 SETSHAPE \"%4")
                 .arg(i)
                 .arg(cell.center().x() + 1 - 512)
                 .arg(384 - cell.center().y() - 1)
                 .arg(name);
  }
  const QImage page = RunClean(QStringList{QStringLiteral("--size"), QStringLiteral("1024x768")} + lines);
  ASSERT_EQ(page.size(), QSize(1024, 768));
  QImage white(page.size(), QImage::Format_ARGB32);
  white.fill(run::test::kWhite);
  for (int i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].toStdString());
    QImage costume = platform::ReadBmpFile(kData + QStringLiteral("Clothes/") + files[i]);
    world::MakeCornerTransparent(costume);
    int opaque = 0;
    for (int y = 0; y < costume.height(); ++y) {
      for (int x = 0; x < costume.width(); ++x) opaque += qAlpha(costume.pixel(x, y)) != 0 ? 1 : 0;
    }
    const int shown = DifferentPixels(page, white, cells[i]);
    EXPECT_NEAR(shown, opaque, opaque / 20 + 2) << "the turtle does not show the costume";
  }
}

// LOADPIC and HÁTTÉR find a background by its bare name and show it on the
// whole page.
TEST_F(ContentRunTest, BackgroundsOpenByTheirName) {
  for (const QString& file : FilesOf(QStringLiteral("Background"), QStringLiteral("*.jpg"))) {
    SCOPED_TRACE(file.toStdString());
    const QString name = QFileInfo(file).completeBaseName();
    world::TTurtles reference;
    ASSERT_TRUE(reference.LoadBackground(kData + QStringLiteral("Background/") + file));
    for (const QString& line : {QStringLiteral("HT LOADPIC \"") + name, QStringLiteral("REJT HÁTTÉR \"") + name}) {
      SCOPED_TRACE(line.toStdString());
      const QImage page = RunClean({line});
      EXPECT_EQ(DifferentPixels(page, reference.View.Page, page.rect()), 0);
    }
  }
}

// Each project opens from the staged tree; RUN sets its turtles going and
// comes to an end; then every button's procedure runs, as a click runs it,
// without an error.
TEST_F(ContentRunTest, ProjectsRunAndTheirButtonsWork) {
  for (const TProjectCase& project : Projects()) {
    SCOPED_TRACE(project.File);
    const QString file = Staged(QStringLiteral("Logo/") + QLatin1String(project.File));
    world::TTurtles turtles;
    world::TProjectLoad load;
    ASSERT_TRUE(world::OpenProject(turtles, file, load)) << load.Error.toStdString();
    QStringList clicks;
    for (const auto& item : turtles.Items) {
      if (const auto* button = dynamic_cast<const world::TButtonItem*>(item.get())) clicks << Utf8(button->Procedure);
    }
    ASSERT_FALSE(clicks.isEmpty());

    // Stopped on the way, the turtles are elsewhere than where the project
    // put them (their trips may end where they began).
    const QImage opened = RunClean({QStringLiteral("--project"), file});
    Result r;
    const QImage flying =
        RunPng({QStringLiteral("--passes"), QStringLiteral("3000"), QStringLiteral("--project"), file,
                QStringLiteral("RUN")},
               &r);
    EXPECT_EQ(r.exit, 3) << r;
    EXPECT_GT(DifferentPixels(opened, flying, opened.rect()), 500) << "RUN moved nothing";
    RunClean(QStringList{QStringLiteral("--project"), file, QStringLiteral("RUN")} + clicks);
  }
}

// LOAD opens a project of the Logo folder by its bare name (read in capitals)
// and starts its turtles at once.
TEST_F(ContentRunTest, LoadOpensAProjectByItsName) {
  const QImage start = StartPage();
  for (const TProjectCase& project : Projects()) {
    SCOPED_TRACE(project.File);
    const QString name = QFileInfo(QString::fromLatin1(project.File)).completeBaseName();
    const QString line = (project.Language == TLanguage::Hungarian ? QStringLiteral("BETÖLT \"")
                                                                    : QStringLiteral("LOAD \"")) +
                         name;
    const QImage page = RunClean({line});
    EXPECT_GT(DifferentPixels(page, start, page.rect()), 100000) << "the project's page does not show";
  }
}

// The dog-walk game in both languages: twenty-six steps take the dog to
// its house; the game cheers and a star lights up above the house.
TEST_F(ContentRunTest, TheGameCanBeWon) {
  struct TGame {
    const char* File;
    const char* Right;
    const char* Up;
    const char* WhereIsTheDog;
  };
  const TGame games[] = {
      {"kutyaseta.lgx", "LÉPJ 90", "LÉPJ 0", "NEFIGYELJ MINDENKI FIGYELJ Bodri KIÍR XHELY KIÍR YHELY"},
      {"dogwalk.lgx", "STEP 90", "STEP 0", "NOTELL ALL TELL REX PRINT XCOR PRINT YCOR"},
  };
  for (const TGame& game : games) {
    SCOPED_TRACE(game.File);
    const QString file = Staged(QStringLiteral("Logo/") + QLatin1String(game.File));
    QStringList args{QStringLiteral("--project"), file};
    for (int i = 0; i < 18; ++i) args << QString::fromUtf8(game.Right);
    const QImage before = RunClean(args);
    for (int i = 0; i < 8; ++i) args << QString::fromUtf8(game.Up);
    args << QString::fromUtf8(game.WhereIsTheDog);
    Result r;
    const QImage won = RunPng(args, &r);
    // At home the dog sits down in front of the house (210, 75).
    EXPECT_EQ(r.out, run::test::Lines({"210", "75"})) << r;
    EXPECT_EQ(r.err, QString()) << r;
    EXPECT_EQ(r.exit, 0) << r;
    // The cheer is black text written in the sky from the page point
    // (220, 75); the pictures there have no pure black.
    const QRect cheer(215, 70, 100, 25);
    int black = 0;
    for (int y = cheer.top(); y <= cheer.bottom(); ++y) {
      for (int x = cheer.left(); x <= cheer.right(); ++x) black += won.pixel(x, y) == run::test::kBlack ? 1 : 0;
    }
    EXPECT_GT(black, 10) << "no cheer";
    // The star above the house (page point 460, 45) lights up.
    EXPECT_GT(DifferentPixels(before, won, QRect(440, 25, 40, 40)), 300) << "no star";
  }
}

}  // namespace
}  // namespace vidoka::content::test
