// Screenshot of the melody editor on a real X server (Xvfb), as a pupil
// sees it with a short tune entered on its keyboard: the keyboard, the
// staff with its notes, and the buttons. The picture is kept as a test
// artefact.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <memory>

#include "appkit/Language.h"
#include "media/PianoKeyboard.h"
#include "media/ui/frmMidi.h"
#include "world/LogoItem.h"

namespace vidoka::media::ui {
namespace {

// Dark pixels of the shot inside a rectangle of screen pixels.
int DarkPixels(const QImage& shot, const QRect& area) {
  int n = 0;
  const QRect r = area.intersected(shot.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
  }
  return n;
}

QRect ScreenRect(QWidget* w, qreal ratio) {
  const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
  return QRect(QPointF(r.topLeft() * ratio).toPoint(), QSizeF(r.size() * ratio).toSize());
}

TEST(MelodyEditorSmoke, TuneOnTheScreen) {
  if (!qApp || QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "no X display: run under xvfb-run";
  }
  appkit::CurrentLanguage().UseBuiltIn();
  TFormMidi form;
  form.SetMsgDialogHook([](QWidget*, const QString&, const QString&, unsigned, int, int, const QString&) {
    return 1;
  });
  world::TMidiItem item;
  item.Name = "Boci";
  // A tune with a sharp, a dotted note, rests and notes above the staff.
  item.Song = "50_32\r\n54_32\r\n57_48\r\n-1_16\r\n51_16\r\n62_64\r\n-1_32\r\n66_132\r\n38_32\r\n";
  form.Fill(item);
  form.Prepare(1);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 10000));
  // A key held down: it shows red.
  QTest::mousePress(form.Piano(), Qt::LeftButton, {}, QPoint(260, 80));
  QTest::qWait(300);

  QScreen* screen = form.screen();
  const qreal ratio = screen->devicePixelRatio();
  const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  const QRect window(QPointF(form.frameGeometry().topLeft() * ratio).toPoint(),
                     QSizeF(form.frameGeometry().size() * ratio).toSize());
  const QString artifacts = QStringLiteral(VIDOKA_ARTIFACT_DIR);
  QDir().mkpath(artifacts);
  EXPECT_TRUE(shot.copy(window).save(artifacts + QStringLiteral("/melody_editor.png")));

  // The staff shows lines and notes, the keyboard its keys with one red.
  const QRect staff = ScreenRect(form.StaffScroll()->viewport(), ratio);
  EXPECT_GT(DarkPixels(shot, staff), 1500);
  const QRect piano = ScreenRect(form.Piano(), ratio);
  EXPECT_GT(DarkPixels(shot, piano), 2000) << "black keys";
  const QPoint red = piano.topLeft() + QPointF(QPointF(260, 80) * ratio).toPoint();
  EXPECT_EQ(shot.pixel(red), qRgb(255, 0, 0));
  QTest::mouseRelease(form.Piano(), Qt::LeftButton, {}, QPoint(260, 80));
  EXPECT_EQ(form.SongText().count(QStringLiteral("\r\n")), 10);
}

}  // namespace
}  // namespace vidoka::media::ui

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    app = std::make_unique<QApplication>(argc, argv);
  }
  return RUN_ALL_TESTS();
}
