// Costumes on the page: zoom and mirrors of a turtle's costume, the clothes
// gallery and the name of a new costume.
#include <QFile>
#include <QTemporaryDir>

#include "WorldFixture.h"
#include "platform/qt/BmpFile.h"
#include "world/Gallery.h"

namespace vidoka::world::test {
namespace {

TEST_F(WorldTest, ZoomStepsAreClamped) {
  // Each ZoomIn multiplies the zoom by 1.25, so six steps reach 1.25^6 = 3.814697265625; the
  // seventh would give about 4.77 and is held at 4.0, and so is the eighth.
  const double in[] = {1.25, 1.5625, 1.953125, 2.44140625, 3.0517578125, 3.814697265625, 4.0, 4.0};
  for (double expected : in) {
    ZoomIn(turtles, *first);
    EXPECT_DOUBLE_EQ(first->Costume->Zoom, expected);
  }
  // The turtle's layer takes the same zoom as its costume.
  EXPECT_DOUBLE_EQ(turtles.FindLayer(first->Name)->Zoom, 4.0);
  first->Costume->Zoom = 1.0;
  // Seven ZoomOut steps from 1.0 divide by 1.25 each time: 0.8^7 = 0.2097152, still above the
  // lower limit of 0.2.
  for (int i = 0; i < 7; ++i) ZoomOut(turtles, *first);
  EXPECT_NEAR(first->Costume->Zoom, 0.2097152, 1e-12);
  ZoomOut(turtles, *first);  // 0.16777216 is below the limit
  EXPECT_DOUBLE_EQ(first->Costume->Zoom, 0.2);
  EXPECT_TRUE(turtles.Modified);
  EXPECT_EQ(first->Width, 25);  // the picture's size, not the zoomed one
}

TEST_F(WorldTest, MirrorsMoveThePixelsWithTheirAlpha) {
  QImage& picture = first->Costume->Picture;
  const QRgb topLeft = picture.pixel(0, 0);
  const QRgb probe = picture.pixel(3, 8);
  MirrorLeftRight(turtles, *first);
  // The costume is 25 pixels wide, so a left-right mirror sends column x to 24 - x and an up-down
  // mirror sends row y to 24 - y; whole pixels move, alpha included, and the corner pixel lands at
  // (24, 0).
  EXPECT_EQ(picture.pixel(24 - 3, 8), probe);
  EXPECT_EQ(picture.pixel(24, 0), topLeft);
  MirrorUpDown(turtles, *first);
  EXPECT_EQ(picture.pixel(24 - 3, 24 - 8), probe);
  // After both mirrors the turtle's layer shows the mirrored picture itself.
  EXPECT_EQ(turtles.FindLayer(first->Name)->Bitmap, picture);
  EXPECT_EQ(first->Width, 25);
}

TEST(Gallery, ReloadScrollAndPick) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage picture(10, 5, QImage::Format_ARGB32);
  picture.fill(qRgb(255, 255, 255));
  picture.setPixel(5, 2, qRgb(0, 0, 255));
  ASSERT_TRUE(platform::WriteBmpFile(dir.filePath("b.bmp"), picture, 24));
  ASSERT_TRUE(platform::WriteBmpFile(dir.filePath("A.BMP"), picture, 24));
  QFile broken(dir.filePath("c.bmp"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("BM not a bitmap");
  broken.close();
  QFile other(dir.filePath("d.png"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();

  TClothesGallery gallery;
  gallery.ReloadGallery(dir.path());
  // Three of the four files end in .bmp in either letter case and are listed, the unreadable c.bmp
  // among them; the empty d.png is not.
  ASSERT_EQ(gallery.Count(), 3);
  // The loaded flags show the order A.BMP, b.bmp, c.bmp, with the broken file last.
  EXPECT_TRUE(QString::fromStdString(gallery.Entries[0]->FileName).endsWith("A.BMP"));
  EXPECT_EQ(gallery.Entries[0]->Loaded, 1);
  EXPECT_EQ(gallery.Entries[1]->Loaded, 1);
  EXPECT_EQ(gallery.Entries[2]->Loaded, 0);  // kept, with its default picture
  // The thumbnail shows the picture centred in the 40 x 40 box, at
  // (round(15), round(17.5)) = (15, 18).
  EXPECT_EQ(gallery.Entries[0]->Thumbnail.pixel(20, 20), 0xFF0000FFu);
  // Outside the scaled picture the thumbnail stays fully transparent.
  EXPECT_EQ(qAlpha(gallery.Entries[0]->Thumbnail.pixel(0, 0)), 0);

  struct Case {
    int entries;
    int bar;
    int max;
  };
  // With a 436-pixel bar, 20 entries give 11 and 3 or no entries give 0; with a 45-pixel bar, 10
  // entries give 9; the numbers fit the count less the whole cells that fit the bar (9 and 1),
  // never below 0.
  for (const Case c : {Case{3, 436, 0}, Case{20, 436, 11}, Case{0, 436, 0}, Case{10, 45, 9}}) {
    TClothesGallery g;
    for (int i = 0; i < c.entries; ++i) g.Entries.push_back(std::make_unique<TClothesItem>());
    EXPECT_EQ(g.ScrollMax(c.bar), c.max) << c.entries << " entries, bar " << c.bar;
  }
  // The second argument moves the first cell shown: with it at 1, x = 10 falls on entry 1; an
  // empty gallery answers -1.
  EXPECT_EQ(gallery.EntryAt(0, 0), 0);
  EXPECT_EQ(gallery.EntryAt(50, 0), 1);
  EXPECT_EQ(gallery.EntryAt(500, 0), 2);  // beyond the last cell: the last entry
  EXPECT_EQ(gallery.EntryAt(10, 1), 1);
  EXPECT_EQ(TClothesGallery().EntryAt(10, 0), -1);
}

TEST(Gallery, NewCostumeTakesTheFirstFreeFigureName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_EQ(NewCostumePath(dir.path()), dir.filePath("figure1.bmp"));
  for (const char* name : {"figure1.bmp", "figure3.bmp"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The lowest free number is taken, so the gap at figure2 is filled even though figure3 exists.
  EXPECT_EQ(NewCostumePath(dir.path()), dir.filePath("figure2.bmp"));
}

}  // namespace
}  // namespace vidoka::world::test
