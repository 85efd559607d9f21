// The page: its size, the background picture and the composition of the
// layers.
#include <QPainter>
#include <QTemporaryDir>

#include "WorldFixture.h"
#include "platform/qt/BmpFile.h"

namespace vidoka::world::test {
namespace {

TEST_F(WorldTest, SetGraphicSizeClampsToTheAllowedRange) {
  struct Case {
    int w, h;
    int expectW, expectH;
  };
  const Case cases[] = {
      {50, 2000, 100, 768}, {1024, 768, 1024, 768}, {2000, 50, 1024, 100},
      {-5, -5, 100, 100},   {301, 201, 301, 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    turtles.SetGraphicSize(c.w, c.h);
    EXPECT_EQ(turtles.PageWidth, c.expectW);
    EXPECT_EQ(turtles.PageHeight, c.expectH);
    EXPECT_EQ(turtles.OriginX, c.expectW / 2);
    EXPECT_EQ(turtles.OriginY, c.expectH / 2);
    EXPECT_EQ(Page().size(), QSize(c.expectW, c.expectH));
    EXPECT_EQ(Drawing().size(), QSize(c.expectW, c.expectH));
    EXPECT_EQ(turtles.TempLayer()->Bitmap.size(), QSize(c.expectW, c.expectH));
    EXPECT_EQ(turtles.ComposePage().size(), QSize(c.expectW, c.expectH));
  }
}

TEST_F(WorldTest, GrowingThePageKeepsTheDrawingAndMovesTurtlesWithTheOrigin) {
  turtles.SetPenDown(true, 0);
  turtles.Forward(20, 0);  // (300, 175) - (300, 155)
  first->SetXY(10, 20);
  turtles.SetGraphicSize(1000, 700);
  EXPECT_EQ(qAlpha(Drawing().pixel(300, 160)), 255);
  EXPECT_EQ(qAlpha(Drawing().pixel(900, 600)), 0);
  EXPECT_EQ(Page().pixel(900, 600), 0xFFFFFFFFu);
  const TLayer* layer = turtles.FindLayer(first->Name);
  EXPECT_DOUBLE_EQ(layer->X, 510.0);
  EXPECT_DOUBLE_EQ(layer->Y, 330.0);
  // Drawing goes on all over the grown page.
  first->SetXY(480, 0);
  turtles.Forward(10, 0);
  EXPECT_EQ(qAlpha(Drawing().pixel(980, 345)), 255);
}

TEST_F(WorldTest, BackgroundIsCentredAndAPictureLargerThanThePageOverhangs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // 800 x 600, each pixel's colour tells its coordinates.
  QImage picture(800, 600, QImage::Format_ARGB32);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8)));
  }
  const QString bmp = dir.filePath("big.bmp");
  ASSERT_TRUE(platform::WriteBmpFile(bmp, picture, 24));
  ASSERT_TRUE(turtles.LoadBackground(bmp));
  // Drawn at (-100, -125): page (0, 0) is picture (100, 125).
  EXPECT_EQ(Page().pixel(0, 0), picture.pixel(100, 125));
  EXPECT_EQ(Page().pixel(599, 349), picture.pixel(699, 474));
  EXPECT_EQ(turtles.BackPicture.size(), QSize(800, 600));

  // SETBG covers it; CLEAR brings it back; CLEARSCREEN shows white only.
  turtles.FillBackground(0x000000FF);
  EXPECT_EQ(Page().pixel(10, 10), 0xFFFF0000u);
  turtles.Clear();
  EXPECT_EQ(Page().pixel(10, 10), picture.pixel(110, 135));
  turtles.ClearScreen();
  EXPECT_EQ(Page().pixel(10, 10), 0xFFFFFFFFu);

  // A smaller picture is centred; where it does not reach, CLEAR shows white.
  QImage small(100, 50, QImage::Format_ARGB32);
  small.fill(qRgb(1, 2, 3));
  const QString jpg = dir.filePath("small.png");
  ASSERT_TRUE(small.save(jpg));
  ASSERT_TRUE(turtles.LoadBackground(jpg));
  turtles.Clear();
  EXPECT_EQ(Page().pixel(250, 150), 0xFF010203u);
  EXPECT_EQ(Page().pixel(349, 199), 0xFF010203u);
  EXPECT_EQ(Page().pixel(249, 150), 0xFFFFFFFFu);
  EXPECT_EQ(Page().pixel(350, 200), 0xFFFFFFFFu);
}

TEST_F(WorldTest, BackgroundFormatsAndFailures) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A PNG with transparency becomes a 24-bit picture: transparent parts white.
  QImage png(2, 1, QImage::Format_ARGB32);
  png.setPixel(0, 0, 0x00000000u);
  png.setPixel(1, 0, 0xFF00FF00u);
  ASSERT_TRUE(png.save(dir.filePath("a.png")));
  ASSERT_TRUE(turtles.LoadBackground(dir.filePath("a.png")));
  EXPECT_EQ(turtles.BackPicture.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(turtles.BackPicture.pixel(1, 0), 0xFF00FF00u);

  // A JPEG under the .JPG extension, in any letter case.
  QImage photo(40, 20, QImage::Format_RGB32);
  photo.fill(qRgb(200, 200, 200));
  ASSERT_TRUE(photo.save(dir.filePath("Photo.JPG"), "JPEG"));
  ASSERT_TRUE(turtles.LoadBackground(dir.filePath("Photo.JPG")));
  EXPECT_EQ(turtles.BackPicture.size(), QSize(40, 20));

  // Missing and unreadable files report failure and change nothing.
  const QImage page = Page().copy();
  const QImage back = turtles.BackPicture;
  QFile broken(dir.filePath("broken.jpg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\xFF\xD8 not really a jpeg");
  broken.close();
  QFile badBmp(dir.filePath("bad.bmp"));
  ASSERT_TRUE(badBmp.open(QIODevice::WriteOnly));
  badBmp.write("BM\x10\x00");
  badBmp.close();
  for (const char* name : {"missing.bmp", "broken.jpg", "bad.bmp"}) {
    SCOPED_TRACE(name);
    QString error;
    EXPECT_FALSE(turtles.LoadBackground(dir.filePath(name), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(turtles.BackPicture, back);
  }
}

TEST_F(WorldTest, CompositionStacksPageDrawingAndTurtles) {
  turtles.FillBackground(0x0000FF00);  // green page bitmap
  turtles.SetPenDown(true, 0);
  turtles.SetPenColor(0x000000FF, 0);
  turtles.SetPenSize(3, 0);
  first->SetXY(-100, 0);
  turtles.Forward(50, 0);
  first->SetXY(0, 0);
  // The page bitmap's alpha is never shown.
  Page().setPixel(0, 0, 0x000000FFu);

  const QImage composed = turtles.ComposePage();
  EXPECT_EQ(composed.format(), QImage::Format_ARGB32);
  EXPECT_EQ(composed.pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(composed.pixel(10, 10), 0xFF00FF00u);
  EXPECT_EQ(composed.pixel(200, 150), 0xFFFF0000u);            // the red line
  EXPECT_EQ(composed.pixel(300, 175), first->Costume->Picture.pixel(13, 13));  // the turtle on top
  EXPECT_EQ(composed.pixel(288, 163), 0xFF00FF00u);            // its transparent corner

  // Hidden layers are left out.
  turtles.SetShown(false, 0);
  turtles.DrawLayer()->Visible = false;
  EXPECT_TRUE(PixelsNot(turtles.ComposePage(), 0xFF00FF00u).count({200, 150}) == 0);
  EXPECT_EQ(turtles.ComposePage().pixel(300, 175), 0xFF00FF00u);
}

TEST_F(WorldTest, PageToTurtleConvertsCoordinates) {
  EXPECT_EQ(turtles.PageToTurtle(0, 0), QPointF(-300, 175));
  EXPECT_EQ(turtles.PageToTurtle(300, 175), QPointF(0, 0));
  EXPECT_EQ(turtles.PageToTurtle(599, 349), QPointF(299, -174));
}

}  // namespace
}  // namespace vidoka::world::test

namespace vidoka::world::test {
namespace {

TEST_F(WorldTest, SavePictureWritesTheComposedPageAsJpeg) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  turtles.FillBackground(0x00FF0000);  // blue
  const std::string path = dir.filePath("kep.jpg").toStdString();
  ASSERT_TRUE(turtles.SavePicture(path));
  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(path), "JPEG"));
  EXPECT_EQ(saved.size(), QSize(600, 350));
  const QRgb corner = saved.pixel(5, 5);
  EXPECT_LT(qRed(corner), 16);
  EXPECT_GT(qBlue(corner), 235);
  // The turtle is in the picture as shown.
  EXPECT_LT(qBlue(saved.pixel(300, 175)), 200);
  // A folder that does not exist: failure, nothing written.
  EXPECT_FALSE(turtles.SavePicture(dir.filePath("nincs/kep.jpg").toStdString()));
}

}  // namespace
}  // namespace vidoka::world::test
