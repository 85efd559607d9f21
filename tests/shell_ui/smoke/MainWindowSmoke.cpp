// Smoke test on a real X server (Xvfb): the program starts as it does for a
// pupil, a typed REPEAT draws a star, and the screen shows it. The
// screenshot is kept as a test artefact.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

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

TEST(MainWindowSmoke, TypedRepeatDrawsAStarOnTheScreen) {
  if (!qApp || QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "no X display: run under xvfb-run";
  }
  QTemporaryDir registry;
  QTemporaryDir programDir;
  qputenv("VIDOKA_REGISTRY_DIR", registry.path().toLocal8Bit());
  const QString program = programDir.path() + u'/';
  QDir(program).mkpath(QStringLiteral("System"));
  for (const char* code : {"HUN", "ENG"}) {
    const QString name = QStringLiteral("vidokalogo_%1.lng").arg(QLatin1String(code));
    QFile::copy(QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/") + name, program + QStringLiteral("System/") + name);
  }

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
  const QString artifacts = QStringLiteral(VIDOKA_ARTIFACT_DIR);
  QDir().mkpath(artifacts);
  EXPECT_TRUE(shot.save(artifacts + QStringLiteral("/main_window_smoke.png")));
  const int darkAfter = DarkPixels(shot, pagePixels);
  // 36 strokes of 100 pixels: thousands of new dark pixels on the page.
  EXPECT_GT(darkAfter - darkBefore, 1500) << "before " << darkBefore << ", after " << darkAfter;
  EXPECT_EQ(form->History()->ItemAt(1), QStringLiteral(".REPEAT 36 [FD 100 RT 170]"));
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
