// End to end: VidokaLogo's new-costume button runs the real Animator next to
// it, which draws a scripted shape and saves; the gallery shows the new
// costume and a turtle wears it after SETSHAPE; a double click on the
// gallery edits it there again.
#include <QFile>
#include <QFileInfo>

#include "LogoWindowFixture.h"
#include "world/Gallery.h"
#include "world/Turtle.h"

namespace vidoka::shell::ui::testing {
namespace {

TEST_F(LogoWindowTest, NewAndEditedCostumesDrawnInTheRealAnimatorReachTheGalleryAndATurtle) {
  const QString animator = program_ + QStringLiteral("Animator");
  ASSERT_TRUE(QFile::copy(QStringLiteral(ANIMATOR_EXE), animator));
  ASSERT_TRUE(QFile::setPermissions(animator, QFile::permissions(animator) | QFileDevice::ExeOwner));
  ASSERT_TRUE(QDir().mkpath(AppConfig().ClothesFolder));
  qputenv("VIDOKA_ANIMATOR_SCRIPT", "tool 109; color 255,0,0; drag 10,10 60,50; save");

  // The real Run and wait this time.
  TFormLogo::Hooks hooks = RecordingHooks();
  hooks.runProgram = nullptr;
  form_ = std::make_unique<TFormLogo>(hooks);
  StopTimers();
  TFormLogo& f = *form_;
  f.btnNewClothesClick();
  qunsetenv("VIDOKA_ANIMATOR_SCRIPT");

  const QString costume = AppConfig().ClothesFolder + QStringLiteral("figure1.bmp");
  ASSERT_TRUE(QFileInfo(costume).isFile());
  ASSERT_EQ(f.Gallery().Count(), 1);

  Type(QStringLiteral("SETSHAPE \"figure1"));
  RunUntilIdle();
  ASSERT_FALSE(f.Turtles().List.empty());
  const world::TTurtle& turtle = *f.Turtles().List.front();
  ASSERT_NE(turtle.Costume, nullptr);
  EXPECT_TRUE(QString::fromStdString(turtle.Costume->FileName).endsWith(QStringLiteral("figure1.bmp")));
  const QImage& picture = turtle.Costume->Picture;
  ASSERT_EQ(picture.size(), QSize(100, 100));
  EXPECT_EQ(picture.pixel(10, 10), qRgb(255, 0, 0));  // the rectangle's outline

  // A double click on the gallery edits it in the Animator again.
  qputenv("VIDOKA_ANIMATOR_SCRIPT", "tool 101; color 0,0,255; width 5; drag 80,80 90,90; save");
  QTest::mouseClick(f.ClothesBox(), Qt::LeftButton, {}, QPoint(10, 20));
  ASSERT_EQ(f.ClothesSelection(), 0);
  QTest::mouseDClick(f.ClothesBox(), Qt::LeftButton, {}, QPoint(10, 20));
  qunsetenv("VIDOKA_ANIMATOR_SCRIPT");
  Type(QStringLiteral("SETSHAPE \"figure1"));
  RunUntilIdle();
  const QImage& edited = f.Turtles().List.front()->Costume->Picture;
  ASSERT_EQ(edited.size(), QSize(100, 100));
  EXPECT_EQ(edited.pixel(85, 85), qRgb(0, 0, 255));
  EXPECT_EQ(edited.pixel(10, 10), qRgb(255, 0, 0));  // the first drawing is still there
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
