// Smoke test on a real X server (Xvfb): the Animator starts as VidokaLogo
// starts it for a new costume, a filled rectangle and a pencil stroke are
// drawn with the mouse at zoom 4, and the screen shows them. The screenshot
// is kept as a test artefact.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "animator/StartOptions.h"
#include "animator/Document.h"
#include "animator/ui/CanvasView.h"
#include "animator/ui/PhaseStrip.h"
#include "animator/ui/frmAnimator.h"
#include "controls/ColorBar.h"

namespace vidoka::animator::ui {
namespace {

// Pixels of the screenshot inside `area` that are pure enough red.
int RedPixels(const QImage& shot, const QRect& area) {
  int n = 0;
  const QRect r = area.intersected(shot.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb c = shot.pixel(x, y);
      n += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60 ? 1 : 0;
    }
  }
  return n;
}

TEST(AnimatorSmoke, DrawingWithTheMouseShowsOnTheScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display: run under xvfb-run";
  QTemporaryDir dir;
  qputenv("VIDOKA_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toLocal8Bit());
  TAnimatorPlace place;
  place.programFolder = dir.path() + u'/';
  place.executablePath = dir.filePath(QStringLiteral("Animator"));
  const QString costume = dir.filePath(QStringLiteral("figure1.bmp"));
  TFormAnimator window(
      ParseAnimatorArguments({costume, "/LOGO", "/NOSPLASH", "/W=100", "/H=100", "/FIXWH", "/GRID", "/Z=4"}), place);
  window.resize(900, 700);
  window.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
  window.activateWindow();
  QTest::qWait(200);

  // Red from the colour bar, then a filled rectangle and a pencil stroke.
  controls::TColorBar* bar = window.ColorBar();
  const int red = window.Editor().Quick.IndexOf(qRgb(255, 0, 0));
  ASSERT_GE(red, 0);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->CellRect(red).center());
  TCanvasView* canvas = window.Canvas();
  QWidget* viewport = canvas->viewport();
  const auto at = [&](QPoint p) { return canvas->ViewportPoint(p) + QPoint(2, 2); };
  QTest::mouseClick(window.ToolButton(TToolCode::FilledRectangle), Qt::LeftButton);
  QTest::mousePress(viewport, Qt::LeftButton, {}, at({10, 10}));
  for (int i = 1; i <= 10; ++i) QTest::mouseMove(viewport, at({10 + 4 * i, 10 + 3 * i}));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at({50, 40}));
  QTest::mouseClick(window.ToolButton(TToolCode::Pen), Qt::LeftButton);
  QTest::mousePress(viewport, Qt::LeftButton, {}, at({10, 70}));
  for (int i = 1; i <= 20; ++i) QTest::mouseMove(viewport, at({10 + 4 * i, 70}));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at({90, 70}));
  QTest::qWait(300);

  QScreen* screen = window.screen();
  const qreal ratio = screen->devicePixelRatio();
  const QRect canvasRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
  const QRect pixels(QPointF(canvasRect.topLeft() * ratio).toPoint(), QSizeF(canvasRect.size() * ratio).toSize());
  const QImage shot = screen->grabWindow(0).toImage();
  const QString artifacts = QStringLiteral(VIDOKA_ARTIFACT_DIR);
  QDir().mkpath(artifacts);
  EXPECT_TRUE(shot.save(artifacts + QStringLiteral("/animator_smoke.png")));
  // The rectangle's outline (41 x 31 picture pixels) and the 81-pixel
  // stroke: 221 cells of 3 x 3 red screen pixels each between the grid lines.
  EXPECT_GT(RedPixels(shot, pixels), 1500);
  EXPECT_EQ(window.List().Phase(0).Picture.pixel(30, 70), qRgb(255, 0, 0));
  EXPECT_TRUE(window.List().Modified);
  window.List().Modified = false;
}

// A film of three phases: the phase strip beside the canvas shows them, and
// a click on a row of the strip puts that phase on the canvas.
TEST(AnimatorSmoke, FilmShowsItsPhaseStrip) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display: run under xvfb-run";
  QTemporaryDir dir;
  qputenv("VIDOKA_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toLocal8Bit());
  TPhaseList film;
  film.NewDocument(TDocType::Film, TColorDepth::Bits24, 40, 30);
  film.Clear();
  const QRgb colors[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)};
  for (QRgb c : colors) {
    TPhaseItem& phase = film.AddBlankPhase();
    phase.Picture.fill(c);
    phase.Delay = 100;
  }
  const QString path = dir.filePath(QStringLiteral("three.lgf"));
  ASSERT_TRUE(SaveDocument(film, path));
  TAnimatorPlace place;
  place.programFolder = dir.path() + u'/';
  TFormAnimator window(ParseAnimatorArguments({path, "/NOSPLASH", "/Z=4"}), place);
  window.resize(700, 500);
  window.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
  ASSERT_EQ(window.List().Count(), 3);
  TPhaseStrip* strip = window.Strip();
  ASSERT_TRUE(strip->isVisible());
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->RowCentre(2));
  EXPECT_EQ(window.List().CurrentIndex(), 2);
  QTest::qWait(300);
  const QImage shot = window.screen()->grabWindow(0).toImage();
  EXPECT_TRUE(shot.save(QStringLiteral(VIDOKA_ARTIFACT_DIR) + QStringLiteral("/animator_film_smoke.png")));
  // The canvas shows the third phase: blue.
  QWidget* viewport = window.Canvas()->viewport();
  const QPoint centre = viewport->mapToGlobal(window.Canvas()->ViewportPoint({20, 15}) + QPoint(2, 2));
  const qreal ratio = window.screen()->devicePixelRatio();
  EXPECT_EQ(shot.pixel((QPointF(centre) * ratio).toPoint()) | 0xFF000000u, qRgb(0, 0, 255));
}

}  // namespace
}  // namespace vidoka::animator::ui

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Only with a display, and always on it: the test is about the real
  // window system, even when the suite runs with QT_QPA_PLATFORM=offscreen.
  std::unique_ptr<QApplication> app;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    app = std::make_unique<QApplication>(argc, argv);
  }
  return RUN_ALL_TESTS();
}
