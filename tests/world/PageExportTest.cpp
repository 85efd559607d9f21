// The page as a picture to keep or print: what it shows, its enlargements,
// the PNG file and the fitting onto a sheet.
#include "world/PageExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "WorldFixture.h"

namespace vidoka::world::test {
namespace {

constexpr QRgb kGreen = 0xFF00FF00u;
constexpr QRgb kRed = 0xFFFF0000u;

class PageExportTest : public WorldTest {
 protected:
  // A green page, a red line at page row 150 and the turtle at the centre.
  void SetUp() override {
    WorldTest::SetUp();
    // Colours passed to the world are in blue-green-red order, so 0x0000FF00 gives a kGreen page
    // and the 0x000000FF pen below draws kRed.
    turtles.FillBackground(0x0000FF00);
    turtles.SetPenDown(true, 0);
    turtles.SetPenColor(0x000000FF, 0);
    turtles.SetPenSize(3, 0);
    // From (-100, 25) the turtle goes 50 up to (-100, 75): page column 200, rows 150 up to 100, so
    // page pixel (200, 125) lies on the line.
    first->SetXY(-100, 25);
    turtles.Forward(50, 0);
    // Back at the origin, page (300, 175), so the turtle's picture covers the page centre.
    first->SetXY(0, 0);
  }
  // The costume pixel that the composition shows at page (300, 175) when the turtle stands at (0,
  // 0) with zoom 1.
  QRgb TurtlePixel() const { return first->Costume->Picture.pixel(13, 13); }
};

TEST_F(PageExportTest, TheTurtlesAreInThePictureOnlyWhenAsked) {
  const QImage with = ExportPicture(turtles, true);
  const QImage without = ExportPicture(turtles, false);
  for (const QImage* picture : {&with, &without}) {
    EXPECT_EQ(picture->size(), QSize(600, 350));
    EXPECT_EQ(picture->format(), QImage::Format_ARGB32);
    EXPECT_EQ(picture->pixel(200, 125), kRed);  // the drawing is always there
    EXPECT_EQ(picture->pixel(10, 10), kGreen);
  }
  // Without this, the check on the picture without turtles could pass even if the turtle were
  // drawn.
  ASSERT_NE(TurtlePixel(), kGreen);
  EXPECT_EQ(with.pixel(300, 175), TurtlePixel());
  EXPECT_EQ(without.pixel(300, 175), kGreen);
  // With the turtles it is the page as shown.
  EXPECT_EQ(with, turtles.ComposePage());

  // A hidden turtle stays hidden.
  turtles.SetShown(false, 0);
  EXPECT_EQ(ExportPicture(turtles, true).pixel(300, 175), kGreen);
}

TEST_F(PageExportTest, EditingMarksAreLeftOut) {
  for (TLayer* mark : {turtles.TempLayer(), turtles.SelectLayer()}) {
    ASSERT_NE(mark, nullptr);
    SCOPED_TRACE(mark->Name);
    // The bitmap is put back at the end of each pass, so the second mark is tried on a page
    // without the first one.
    const QImage kept = mark->Bitmap;
    QImage marked(600, 350, QImage::Format_ARGB32);
    marked.fill(Qt::transparent);
    marked.setPixel(5, 5, 0xFF0000FFu);
    mark->Bitmap = marked;
    // At (0, 0), bitmap pixel (5, 5) falls on page pixel (5, 5).
    mark->X = mark->Y = 0;
    mark->Visible = true;
    // Only a mark that the window really shows makes its absence from the export mean something.
    ASSERT_EQ(turtles.ComposePage().pixel(5, 5), 0xFF0000FFu) << "the mark is shown in the window";
    EXPECT_EQ(ExportPicture(turtles, true).pixel(5, 5), kGreen);
    EXPECT_EQ(ExportPicture(turtles, false).pixel(5, 5), kGreen);
    mark->Bitmap = kept;
  }
}

TEST(Enlarged, EveryPixelBecomesASquareOfItsOwnColour) {
  QImage picture(3, 2, QImage::Format_ARGB32);
  const QRgb colours[2][3] = {{0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u}, {0xFF00FF00u, 0xFF0000FFu, 0xFF808080u}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) picture.setPixel(x, y, colours[y][x]);
  }
  for (const int scale : kExportScales) {
    SCOPED_TRACE(scale);
    const QImage big = Enlarged(picture, scale);
    ASSERT_EQ(big.size(), QSize(3 * scale, 2 * scale));
    for (int y = 0; y < big.height(); ++y) {
      // Integer division maps each enlarged pixel back to its source: at scale 2, (5, 3) reads
      // colours[1][2].
      for (int x = 0; x < big.width(); ++x) ASSERT_EQ(big.pixel(x, y), colours[y / scale][x / scale]) << x << "," << y;
    }
  }
  // A scale of 0 leaves the size unchanged.
  EXPECT_EQ(Enlarged(picture, 0).size(), picture.size());
}

TEST_F(PageExportTest, PngFileHoldsThePictureAndFailuresNameTheReason) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("oldal.png"));
  const QImage picture = Enlarged(ExportPicture(turtles, true), 2);
  QString error;
  ASSERT_TRUE(SavePngFile(path, picture, &error)) << error.toStdString();
  QImage read;
  ASSERT_TRUE(read.load(path, "PNG"));
  EXPECT_EQ(read.size(), QSize(1200, 700));
  // The loaded PNG may come back in another format, so it is converted before the pixel
  // comparison.
  EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), picture);
  // Nothing is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("oldal.png")});

  struct Case {
    const char* name;
    QString path;
  };
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("mappa")));
  const Case failures[] = {
      {"missing folder", dir.filePath(QStringLiteral("nincs/oldal.png"))},
      {"a folder", dir.filePath(QStringLiteral("mappa"))},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.name);
    error.clear();
    EXPECT_FALSE(SavePngFile(c.path, picture, &error));
    EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
    // The message must name the path and then go on after it with a reason.
    EXPECT_FALSE(error.endsWith(c.path)) << "no reason given: " << error.toStdString();
  }
  // A null picture cannot be saved, and the file already at the path must still load afterwards.
  EXPECT_FALSE(SavePngFile(path, QImage(), &error));
  EXPECT_TRUE(read.load(path, "PNG")) << "a failed save destroyed the earlier file";
}

TEST(FitInto, KeepsTheProportionsAndCentres) {
  struct Case {
    QSize picture;
    QRect area;
    QRect want;
  };
  // Scale is the smaller ratio and the leftover is split: 600x350 into 1200x1200 scales by 2 to
  // 1200x700, leaving 500 rows, 250 above; 3x3 into 10x7 becomes 7x7, leaving 3 columns, 1 on the
  // left.
  const Case cases[] = {
      {{600, 350}, {0, 0, 1200, 1200}, {0, 250, 1200, 700}},     // wide picture on a tall sheet
      {{100, 200}, {10, 20, 400, 200}, {160, 20, 100, 200}},     // tall picture on a wide sheet
      {{600, 350}, {50, 50, 300, 175}, {50, 50, 300, 175}},      // exactly half the size
      {{3, 3}, {0, 0, 10, 7}, {1, 0, 7, 7}},
      {{0, 350}, {0, 0, 100, 100}, {}},
      {{600, 350}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
    const QRect got = FitInto(c.picture, c.area);
    EXPECT_EQ(got, c.want);
    // An empty result, from an empty picture or area, has nothing to place.
    if (!got.isEmpty()) {
      EXPECT_TRUE(c.area.contains(got));
    }
  }
}

}  // namespace
}  // namespace vidoka::world::test
