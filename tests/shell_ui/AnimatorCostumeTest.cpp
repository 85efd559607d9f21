// End to end: VidokaLogo's new-costume button runs the real Animator next to
// it, which draws a scripted shape and saves; the gallery shows the new
// costume and a turtle wears it after SETSHAPE.
#include <QFile>
#include <QFileInfo>

#include "LogoWindowFixture.h"
#include "world/Gallery.h"
#include "world/Turtle.h"

namespace vidoka::shell::ui::testing {
namespace {

TEST_F(LogoWindowTest, NewCostumeDrawnInTheRealAnimatorReachesTheGalleryAndATurtle) {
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
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
