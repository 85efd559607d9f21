// animator-convert as teachers and scripts use it: real files in a private
// folder, the real program.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "AnimatorTestUtil.h"
#include "animator/Document.h"
#include "platform/qt/BmpFile.h"

using namespace vidoka::animator;
using namespace vidoka::animator::test;

namespace {

// The result of one run; code stays -1 when the program did not finish in time.
struct ConvertRun {
  int code = -1;
  QByteArray out;
  QByteArray err;
};

// Starts the program whose path ANIMATOR_CONVERT names and waits up to 60000 ms. A timeout or a
// failed start returns code -1 with empty outputs.
ConvertRun Convert(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(ANIMATOR_CONVERT), args);
  ConvertRun run;
  if (!process.waitForFinished(60000)) return run;
  run.code = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

// --help exits 0 with the usage on standard output. Each faulty command line below exits 1 and
// prints the usage on standard error.
TEST(AnimatorConvert, HelpAndBadCommandLines) {
  const ConvertRun help = Convert({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.startsWith("usage: animator-convert IN OUT"));
  for (const QStringList& args : {QStringList{}, QStringList{"a.lgf"}, QStringList{"a.lgf", "b.bmp", "--phases", "0"},
                                  QStringList{"a.lgf", "b.bmp", "--colour"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const ConvertRun run = Convert(args);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("usage:"));
  }
}

// Each failing conversion must exit 2 and write exactly one line to standard error naming the
// problem. The PNG case shows that the same input converts fine.
TEST(AnimatorConvert, FailuresExitWithTwoAndOneLine) {
  QTemporaryDir dir;
  TPhaseList film(8, 8);
  Fill(film, 3, 8, 8);
  ASSERT_TRUE(SaveDocument(film, dir.filePath("three.lgf")));
  ASSERT_TRUE(WriteAll(dir.filePath("broken.cur"), "not a cursor"));
  const std::vector<std::pair<QStringList, const char*>> cases = {
      {{dir.filePath("missing.lgf"), dir.filePath("x.bmp")}, "missing.lgf"},
      {{dir.filePath("broken.cur"), dir.filePath("x.bmp")}, "broken.cur"},
      {{dir.filePath("three.lgf"), dir.filePath("x.ico")}, "one phase"},
      {{dir.filePath("three.lgf"), dir.filePath("x.gif")}, "unknown file kind"},
      {{dir.filePath("three.lgf"), dir.filePath("x.png")}, nullptr},  // fine: the control case
      {{dir.filePath("three.lgf"), dir.filePath("no/such/folder/x.bmp")}, "cannot write"},
  };
  for (const auto& [args, says] : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const ConvertRun run = Convert(args);
    if (says == nullptr) {
      EXPECT_EQ(run.code, 0) << run.err.toStdString();
      continue;
    }
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(says)) << run.err.toStdString();
  }
  // The failed runs must leave no output file behind.
  EXPECT_FALSE(QFile::exists(dir.filePath("x.ico")));
  EXPECT_FALSE(QFile::exists(dir.filePath("x.bmp")));
}

// A PNG target becomes one file per phase, numbered from 1, with no walk.png. Transparent-colour
// pixels come out with alpha 0, and every other pixel is equal.
TEST(AnimatorConvert, PngPerPhaseWithRealTransparency) {
  QTemporaryDir dir;
  TPhaseList film(6, 4);
  Fill(film, 3, 6, 4, true);
  ASSERT_TRUE(SaveDocument(film, dir.filePath("walk.lgf")));
  const ConvertRun run = Convert({dir.filePath("walk.lgf"), dir.filePath("walk.png")});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("walk.png")));
  for (int i = 0; i < 3; ++i) {
    const QImage png(dir.filePath(QStringLiteral("walk_%1.png").arg(i + 1)));
    ASSERT_EQ(png.size(), QSize(6, 4)) << i;
    const QImage argb = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const QRgb want = film.Phase(i).Picture.pixel(x, y);
        if (want == kTransparentPixel) {
          EXPECT_EQ(qAlpha(argb.pixel(x, y)), 0);
        } else {
          EXPECT_EQ(argb.pixel(x, y), want);
        }
      }
    }
  }
}

// A 30 by 7 strip with --phases 3 gives three 10 by 7 phases, so phase 2 is columns 20 to 29.
// Converting back to BMP must rebuild the strip exactly.
TEST(AnimatorConvert, StripBitmapsWithAPhaseCountBecomeFilmsAndBack) {
  QTemporaryDir dir;
  const QImage strip = Pattern(30, 7, 2);
  ASSERT_TRUE(vidoka::platform::WriteBmpFile(dir.filePath("costume.bmp"), strip, 24));
  ASSERT_EQ(Convert({dir.filePath("costume.bmp"), dir.filePath("costume.lgf"), "--phases", "3"}).code, 0);
  TPhaseList list;
  ASSERT_EQ(OpenDocument(dir.filePath("costume.lgf"), list), TLoadStatus::Ok);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Phase(2).Picture, strip.copy(20, 0, 10, 7));
  ASSERT_EQ(Convert({dir.filePath("costume.lgf"), dir.filePath("again.bmp")}).code, 0);
  EXPECT_EQ(vidoka::platform::ReadBmpFile(dir.filePath("again.bmp")).convertToFormat(QImage::Format_RGB32), strip);
  // Stacked.
  ASSERT_EQ(Convert({dir.filePath("costume.lgf"), dir.filePath("tall.bmp"), "--vertical"}).code, 0);
  // --vertical stacks the three 10 by 7 phases into 10 by 21.
  EXPECT_EQ(vidoka::platform::ReadBmpFile(dir.filePath("tall.bmp")).size(), QSize(10, 21));
  // The --phases=3 spelling is accepted as well as the separate argument.
  ASSERT_EQ(Convert({dir.filePath("tall.bmp"), dir.filePath("tall.ani"), "--phases=3", "--vertical"}).code, 0);
  ASSERT_EQ(OpenDocument(dir.filePath("tall.ani"), list), TLoadStatus::Ok);
  EXPECT_EQ(list.Count(), 3);
  // Phase 1 after the vertical round trip is still columns 10 to 19, so the phase order survives
  // stacking.
  EXPECT_EQ(list.Phase(1).Picture, strip.copy(10, 0, 10, 7));
}

}  // namespace
