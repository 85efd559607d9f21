// Smoke test on a real X server (Xvfb): the program starts as it does for a
// pupil, a typed REPEAT draws a star, and the screen shows it. The
// screenshot is kept as a test artefact.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <memory>

#include "engine/Logo.h"
#include "appkit/Config.h"
#include "appkit/StartUp.h"
#include "shell/ui/AppStart.h"
#include "world/ui/PageView.h"

namespace vidoka::shell::ui {
using namespace vidoka::appkit;
namespace {

// Dark pixels of the screenshot inside a rectangle of screen pixels.
int DarkPixels(const QImage& shot, const QRect& area) {
  int n = 0;
  const QRect r = area.intersected(shot.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
  }
  return n;
}

// A program folder with the language files, and the registry in a
// temporary folder.
class SmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qApp || QGuiApplication::platformName() != QLatin1String("xcb")) {
      GTEST_SKIP() << "no X display: run under xvfb-run";
    }
    qputenv("VIDOKA_REGISTRY_DIR", registry.path().toLocal8Bit());
    program = programDir.path() + u'/';
    QDir(program).mkpath(QStringLiteral("System"));
    for (const char* code : {"HUN", "ENG"}) {
      const QString name = QStringLiteral("vidokalogo_%1.lng").arg(QLatin1String(code));
      QFile::copy(QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/") + name, program + QStringLiteral("System/") + name);
    }
  }
  // Types a line and waits until everything it started has ended.
  static void TypeAndWait(TFormLogo* form, const QString& text) {
    QLineEdit* line = form->CommandLine();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Logo().Busy(); }, 20000));
  }
  static QString Artifact(const char* name) {
    const QString artifacts = QStringLiteral(VIDOKA_ARTIFACT_DIR);
    QDir().mkpath(artifacts);
    return artifacts + u'/' + QLatin1String(name);
  }

  QTemporaryDir registry;
  QTemporaryDir programDir;
  QString program;
};

TEST_F(SmokeTest, TypedRepeatDrawsAStarOnTheScreen) {
  TStartUp::ReadSettings(program);
  TStartUp start;
  ASSERT_TRUE(start.Start(ParseCommandLine({QStringLiteral("/NOSPLASH")}, program, program + "VidokaLogo")));
  TFormLogo* form = start.MainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form, 10000));
  form->activateWindow();
  QTest::qWait(200);
  world::ui::TPageView* view = form->PageView();
  QScreen* screen = form->screen();
  const QRect page(view->viewport()->mapToGlobal(view->PageOrigin()), QSize(600, 350));
  const qreal ratio = screen->devicePixelRatio();
  const QRect pagePixels(QPointF(page.topLeft() * ratio).toPoint(), QSizeF(page.size() * ratio).toSize());
  const int darkBefore = DarkPixels(screen->grabWindow(0).toImage(), pagePixels);

  QLineEdit* line = form->CommandLine();
  form->ShowPage(TFormLogo::TPage::Command);
  // A turtle starts with its pen up.
  for (const QString& text : {QStringLiteral("PENDOWN"), QStringLiteral("REPEAT 36 [FD 100 RT 170]")}) {
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Logo().Busy(); }, 20000));
  }
  QTest::qWait(300);  // the 50 ms refresh and the last repaint

  const QImage shot = screen->grabWindow(0).toImage();
  EXPECT_TRUE(shot.save(Artifact("main_window_smoke.png")));
  const int darkAfter = DarkPixels(shot, pagePixels);
  // 36 strokes of 100 pixels: thousands of new dark pixels on the page.
  EXPECT_GT(darkAfter - darkBefore, 1500) << "before " << darkBefore << ", after " << darkAfter;
  EXPECT_EQ(form->History()->ItemAt(1), QStringLiteral(".REPEAT 36 [FD 100 RT 170]"));
}

// A foreign file opened over a drawing: the message box says so, and the
// drawing and the turtle are still there behind it and after it.
TEST_F(SmokeTest, ADamagedProjectLeavesTheDrawingOnTheScreen) {
  TStartUp::ReadSettings(program);
  TStartUp start;
  ASSERT_TRUE(start.Start(ParseCommandLine({QStringLiteral("/NOSPLASH")}, program, program + "VidokaLogo")));
  TFormLogo* form = start.MainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form, 10000));
  form->activateWindow();
  TypeAndWait(form, QStringLiteral("PENDOWN"));
  TypeAndWait(form, QStringLiteral("REPEAT 4 [FD 120 RT 90]"));
  QTest::qWait(300);
  world::ui::TPageView* view = form->PageView();
  QScreen* screen = form->screen();
  const qreal ratio = screen->devicePixelRatio();
  const QRect page(view->viewport()->mapToGlobal(view->PageOrigin()), QSize(600, 350));
  const QRect pagePixels(QPointF(page.topLeft() * ratio).toPoint(), QSizeF(page.size() * ratio).toSize());
  const int drawn = DarkPixels(screen->grabWindow(0).toImage(), pagePixels);

  const QString file = program + QStringLiteral("x.lgx");
  QFile foreign(file);
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("this is not a project at all");  // 28 bytes
  foreign.close();
  // The message box is modal: the picture is taken while it shows, then it
  // is closed.
  QImage shot;
  bool boxShown = false;
  QTimer::singleShot(800, [&] {
    QWidget* box = QApplication::activeModalWidget();
    boxShown = box != nullptr;
    shot = screen->grabWindow(0).toImage();
    if (box) box->close();
  });
  EXPECT_FALSE(form->OpenProject(file));
  EXPECT_TRUE(boxShown);
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(Artifact("damaged_project.png")));
  // Behind the box the drawing is still on the page (the box covers part
  // of it), and it is all there once the box has gone.
  EXPECT_GT(DarkPixels(shot, pagePixels), drawn / 3);
  QTest::qWait(300);
  EXPECT_GE(DarkPixels(screen->grabWindow(0).toImage(), pagePixels), drawn - 10);
  EXPECT_EQ(form->Turtles().Count(), 1);
}


// A pupil paints with the mouse: a filled ellipse and a spray stroke on the
// "Paint" page, and both are on the screen in the chosen colours.
TEST_F(SmokeTest, FilledEllipseAndSprayPaintedWithTheMouse) {
  TStartUp::ReadSettings(program);
  TStartUp start;
  ASSERT_TRUE(start.Start(ParseCommandLine({QStringLiteral("/NOSPLASH")}, program, program + "VidokaLogo")));
  TFormLogo* form = start.MainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form, 10000));
  form->activateWindow();
  QTest::qWait(200);
  QTest::keyClick(form, Qt::Key_F2);
  ASSERT_EQ(form->CurrentPage(), TFormLogo::TPage::Paint);
  world::ui::TPageView* view = form->PageView();
  QWidget* viewport = view->viewport();
  const QPoint origin = view->PageOrigin();
  // The right button on the palette's yellow chooses the fill colour.
  QWidget* palette = form->findChild<QWidget*>(QStringLiteral("imgColor"));
  ASSERT_NE(palette, nullptr);
  QTest::mouseClick(palette, Qt::RightButton, Qt::NoModifier,
                    QPoint(palette->width() * 17 / 32, palette->height() / 4));
  QTest::mouseClick(form->Button(QStringLiteral("btnEllipseFill")), Qt::LeftButton);
  // A real drag: press, several moves with the button held, release.
  auto drag = [&](QPoint from, QPoint to, int steps) {
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, origin + from);
    for (int i = 1; i <= steps; ++i) {
      const QPoint p = from + (to - from) * i / steps;
      QMouseEvent move(QEvent::MouseMove, QPointF(origin + p), viewport->mapToGlobal(QPointF(origin + p)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
      QTest::qWait(5);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, origin + to);
  };
  drag(QPoint(60, 60), QPoint(220, 160), 10);
  QTest::mouseClick(form->Button(QStringLiteral("btnSpray")), Qt::LeftButton);
  drag(QPoint(300, 250), QPoint(500, 250), 40);
  QTest::qWait(300);

  QScreen* screen = form->screen();
  const qreal ratio = screen->devicePixelRatio();
  const QImage shot = screen->grabWindow(0).toImage();
  EXPECT_TRUE(shot.save(Artifact("paint_smoke.png")));
  auto onScreen = [&](QPoint page) {
    const QPoint global = viewport->mapToGlobal(origin + page);
    return shot.pixel(QPointF(QPointF(global) * ratio).toPoint()) & 0xFFFFFFu;
  };
  const QRgb back = form->Palette()[static_cast<std::size_t>(form->BackIndex)] & 0xFFFFFFu;
  const QRgb pen = form->Palette()[static_cast<std::size_t>(form->PenIndex)] & 0xFFFFFFu;
  ASSERT_NE(back, 0xFFFFFFu);
  EXPECT_EQ(onScreen(QPoint(140, 110)), back) << "the ellipse is filled";
  EXPECT_EQ(onScreen(QPoint(61, 110)), pen) << "its outline";
  EXPECT_EQ(onScreen(QPoint(40, 40)), 0xFFFFFFu) << "outside it the page is white";
  // The spray leaves pen-coloured dots along its path, none far from it.
  int dots = 0;
  int stray = 0;
  for (int x = 280; x < 520; ++x) {
    for (int y = 200; y < 300; ++y) {
      if (onScreen(QPoint(x, y)) != pen) continue;
      (std::abs(y - 250) <= 20 && x >= 285 && x <= 515) ? ++dots : ++stray;
    }
  }
  EXPECT_GT(dots, 100);
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace vidoka::shell::ui

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Only with a display: the test is about the real window system.
  std::unique_ptr<QApplication> app;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    app = std::make_unique<QApplication>(argc, argv);
    app->setApplicationVersion(QStringLiteral("2.0.0"));
  }
  return RUN_ALL_TESTS();
}
