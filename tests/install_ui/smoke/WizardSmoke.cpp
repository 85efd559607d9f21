// Screenshots of the product's installer wizard on a real X server (Xvfb):
// the start page with its picture and the association page, as a teacher
// sees them. The pictures are kept as test artefacts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "install/ui/InstallPages.h"
#include "install/ui/frmInstall.h"

namespace vidoka::install::ui {
namespace {

QImage Shot(QWidget& window) {
  QScreen* screen = window.screen();
  const qreal ratio = screen->devicePixelRatio();
  const QImage all = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  const QRect client(QPointF(window.mapToGlobal(QPoint(0, 0)) * ratio).toPoint(), QSizeF(window.size() * ratio).toSize());
  return all.copy(client).scaled(window.size());
}

// How many different colours a part of the picture has.
int Colours(const QImage& image, const QRect& area) {
  QSet<QRgb> seen;
  for (int y = area.top(); y <= area.bottom(); y += 2) {
    for (int x = area.left(); x <= area.right(); x += 2) seen.insert(image.pixel(x, y));
  }
  return static_cast<int>(seen.size());
}

TEST(InstallWizardSmoke, TheProductsPagesOnTheScreen) {
  if (!qApp || QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "no X display: run under xvfb-run";
  }
  QTemporaryDir world;
  SessionOptions options;
  options.executable = QStringLiteral(VIDOKA_SETUP);
  options.environment = QProcessEnvironment();
  options.environment.insert(QStringLiteral("HOME"), world.filePath(QStringLiteral("home")));
  options.environment.insert(QStringLiteral("XDG_DATA_HOME"), world.filePath(QStringLiteral("home/data")));
  options.registryFolder = world.filePath(QStringLiteral("registry"));
  TFormVidokaInstall wizard(options);
  wizard.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard, 10000));
  QTest::qWait(300);
  const QString artifacts = QStringLiteral(VIDOKA_ARTIFACT_DIR);
  QDir().mkpath(artifacts);

  QImage start = Shot(wizard);
  EXPECT_TRUE(start.save(artifacts + QStringLiteral("/install_wizard_start.png")));
  // The narrowest strip, in front, shows COLOR_STRIP1 ($FF8080: red 128,
  // green 128, blue 255); the start picture is a picture, not a blank.
  EXPECT_EQ(start.pixel(5, 290), qRgb(128, 128, 255));
  EXPECT_EQ(start.pixel(52, 290), qRgb(0xDF, 0xDF, 0xFF));
  EXPECT_GT(Colours(start, QRect(30, 40, 150, 180)), 20);

  QTest::mouseClick(wizard.btnNext, Qt::LeftButton);
  static_cast<TEulaPage*>(wizard.Page(QStringLiteral("EULA")))->cbLicence->setChecked(true);
  QTest::qWait(200);
  EXPECT_TRUE(Shot(wizard).save(artifacts + QStringLiteral("/install_wizard_eula.png")));
}

}  // namespace
}  // namespace vidoka::install::ui

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    app = std::make_unique<QApplication>(argc, argv);
  }
  return RUN_ALL_TESTS();
}
