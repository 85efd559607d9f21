// The page shown larger: presentation (Shift+F5) fills the screen with the page,
// the view zoom enlarges it in the normal window; the mouse, the paint tools
// and the status bar follow both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

#include "LogoWindowFixture.h"
#include "world/Turtle.h"
#include "world/ui/PageView.h"

namespace vidoka::shell::ui::testing {
namespace {

using TPage = TFormLogo::TPage;

// Reaches the main window's page view and sends it synthetic mouse events and screenshots. Settle
// lets the platform finish its resizing before the checks.
class PresentationTest : public LogoWindowTest {
 protected:
  world::ui::TPageView* View() { return Form().PageView(); }

  // A mouse event at a viewport pixel.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // Events go to the viewport, not the view, because ViewportToPage works in viewport
    // coordinates.
    QWidget* viewport = View()->viewport();
    const QPointF local(at);
    // The global position is mapped from the local one, so handlers that read either get the same
    // point.
    QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }

  // Every viewport pixel (on a grid of `step`) shows the composed page's
  // pixel under it, or the surrounding colour.
  int WronglyShownPixels(int step) {
    // Grabbing renders the viewport as it is shown. Converting to ARGB32 makes its pixels
    // comparable with the composed page's.
    const QImage shot = View()->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage page = Form().Turtles().ComposePage();
    int wrong = 0;
    for (int y = 0; y < shot.height(); y += step) {
      for (int x = 0; x < shot.width(); x += step) {
        const QPoint p = View()->ViewportToPage({x, y});
        // ViewportToPage can land outside the page rectangle, for example in the margin around a
        // page fitted to the screen. There the view paints kSurround.
        const QRgb expected = page.rect().contains(p) ? page.pixel(p) : world::ui::TPageView::kSurround;
        // Only every step-th row and column is checked: step 3 on a 1920 × 1080 viewport compares
        // 640 × 360 points.
        wrong += shot.pixel(x, y) != expected;
      }
    }
    return wrong;
  }

  bool FullScreen() { return Form().windowState() & Qt::WindowFullScreen; }
  // The platform resizes the window with events of its own.
  void Settle() {
    // Three passes leave room for the resize and show events that the window manager posts after a
    // state change.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
};

TEST_F(PresentationTest, ShiftF5FillsTheScreenWithThePageAndEscOrF5Return) {
  TFormLogo& f = Form();
  // A 400 × 300 page makes the fit scale easy to predict. On a 1920 × 1080 screen it is min(4.8,
  // 3.6) = 3.6.
  f.Turtles().SetGraphicSize(400, 300);
  Type(QStringLiteral("PD REPEAT 4 [FD 80 RT 90] SETPC 4 FD 30"));
  RunUntilIdle();
  const QSize normal = f.size();
  const QRect screen = f.screen()->geometry();
  // Both leaving keys start from the same normal window, which also shows that presentation can be
  // entered again after leaving it.
  for (int leave : {int{Qt::Key_Escape}, int{Qt::Key_F5}}) {
    SCOPED_TRACE(leave == Qt::Key_Escape ? "Esc" : "F5");
    QTest::keyClick(f.CommandLine(), Qt::Key_F5, Qt::ShiftModifier);
    Settle();
    ASSERT_TRUE(f.Presenting());
    EXPECT_TRUE(FullScreen());
    EXPECT_FALSE(ChromeVisible());
    EXPECT_TRUE(View()->FitToView());
    EXPECT_EQ(f.size(), screen.size());
    EXPECT_DOUBLE_EQ(View()->Scale(), std::min(screen.width() / 400.0, screen.height() / 300.0));
    EXPECT_EQ(WronglyShownPixels(3), 0);

    // The leaving key is sent to the window itself, not to the command line.
    QTest::keyClick(&f, static_cast<Qt::Key>(leave));
    Settle();
    EXPECT_FALSE(f.Presenting());
    EXPECT_FALSE(FullScreen());
    EXPECT_TRUE(ChromeVisible());
    EXPECT_FALSE(View()->FitToView());
    // Leaving restores the window size from before presentation and resets the scale to 1.0.
    EXPECT_EQ(f.size(), normal);
    EXPECT_DOUBLE_EQ(View()->Scale(), 1.0);
  }
}

TEST_F(PresentationTest, F5AndThePresentButtonOnlyHideTheChromeAndTheWindowKeepsItsSize) {
  TFormLogo& f = Form();
  const QSize normal = f.size();
  // F5 toggles the chrome; the button turns it off; Esc brings it back.
  QTest::keyClick(f.CommandLine(), Qt::Key_F5);
  Settle();
  EXPECT_FALSE(ChromeVisible());
  EXPECT_FALSE(f.Presenting());
  EXPECT_FALSE(FullScreen());
  EXPECT_FALSE(View()->FitToView());
  EXPECT_EQ(f.size(), normal);
  QTest::keyClick(&f, Qt::Key_F5);
  Settle();
  EXPECT_TRUE(ChromeVisible());
  // The present button hides the chrome but does not go full screen, unlike Shift+F5.
  f.findChild<QToolButton*>(QStringLiteral("btnPresent"))->click();
  Settle();
  EXPECT_FALSE(ChromeVisible());
  EXPECT_FALSE(FullScreen());
  EXPECT_EQ(f.size(), normal);
  QTest::keyClick(&f, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(ChromeVisible());
}

TEST_F(PresentationTest, LogoFullScreenOnlyHidesTheChromeAndSplitScreenEndsAPresentation) {
  TFormLogo& f = Form();
  Type(QStringLiteral("FULLSCREEN"));
  RunUntilIdle();
  QCoreApplication::processEvents();  // the request is posted
  EXPECT_FALSE(ChromeVisible());
  EXPECT_FALSE(FullScreen());
  EXPECT_FALSE(View()->FitToView());
  // F5 then shows the chrome again, as before.
  QTest::keyClick(&f, Qt::Key_F5);
  EXPECT_TRUE(ChromeVisible());
  EXPECT_FALSE(f.Presenting());

  // Shift+F5 enters presentation, and the SPLITSCREEN command run by the engine must end it.
  QTest::keyClick(&f, Qt::Key_F5, Qt::ShiftModifier);
  ASSERT_TRUE(f.Presenting());
  Type(QStringLiteral("SPLITSCREEN"));
  RunUntilIdle();
  QCoreApplication::processEvents();
  EXPECT_FALSE(f.Presenting());
  EXPECT_FALSE(FullScreen());
  EXPECT_TRUE(ChromeVisible());
}

// The pencil draws where the page pixel under the mouse is, however large
// the page is shown, and the status bar tells that pixel's turtle
// coordinates.
TEST_F(PresentationTest, ThePencilDrawsUnderTheMouseAtAnyEnlargement) {
  struct Case {
    const char* what;
    int zoom;  // 0: presentation
  };
  // Each case gets a fresh window. form_.reset() at the end makes the next Form() call build a new
  // one, so zoom and presentation do not carry over.
  for (const Case& c : {Case{"presentation", 0}, Case{"zoom 200 %", 200}, Case{"zoom 150 %", 150}, Case{"zoom 400 %", 400}}) {
    SCOPED_TRACE(c.what);
    TFormLogo& f = Form();
    f.ShowPage(TPage::Paint);
    f.Button(QStringLiteral("btnPen"))->click();
    if (c.zoom == 0) {
      f.SetPresentation(true);
      Settle();
    } else {
      View()->SetZoom(c.zoom);
    }
    // The offsets of 1 and 3 move the point off the exact centre, so the rounding in the
    // viewport-to-page mapping is exercised.
    const QPoint middle(View()->viewport()->width() / 2 + 1, View()->viewport()->height() / 2 + 3);
    const QPoint from = middle - QPoint(40, 0);
    const QPoint to = middle + QPoint(40, 0);
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const QImage& drawing = f.Turtles().DrawLayer()->Bitmap;
    // Both ends are mapped back to page pixels. Every pixel between them must be opaque in the
    // draw layer, and a pixel 3 rows above must stay transparent.
    const QPoint a = View()->ViewportToPage(from);
    const QPoint b = View()->ViewportToPage(to);
    ASSERT_EQ(a.y(), b.y());
    for (int x = a.x(); x <= b.x(); ++x) EXPECT_EQ(qAlpha(drawing.pixel(x, a.y())), 255) << x;
    EXPECT_EQ(qAlpha(drawing.pixel(a.x(), a.y() - 3)), 0);
    // Turtle coordinates grow rightwards and upwards from the origin, so y is OriginY minus the
    // page row. For example, row 100 with OriginY 175 gives 75.
    EXPECT_EQ(f.StatusBar()->PanelText(2), QString::number(b.x() - f.Turtles().OriginX));
    EXPECT_EQ(f.StatusBar()->PanelText(3), QString::number(f.Turtles().OriginY - b.y()));
    EXPECT_EQ(WronglyShownPixels(5), 0);
    form_.reset();
  }
}

TEST_F(PresentationTest, CtrlPlusMinusAndCtrlWheelZoomAndTheStatusBarTellsIt) {
  TFormLogo& f = Form();
  EXPECT_EQ(f.StatusBar()->ZoomText(), QString()) << "nothing at 100 %";
  // Sends a Ctrl+wheel event with a vertical angle delta, where 120 is one notch.
  const auto wheel = [&](int delta) {
    const QPointF at(20, 20);
    QWheelEvent event(at, View()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View()->viewport(), &event);
  };
  struct Step {
    std::function<void()> action;
    int zoom;
    const char* text;
  };
  // The zoom steps run 100, 150, 200, 300 and 400. A third notch up stays at 400, the top, and
  // Ctrl+= works like Ctrl+Plus.
  const Step steps[] = {
      {[&] { QTest::keyClick(f.CommandLine(), Qt::Key_Plus, Qt::ControlModifier); }, 150, "Nagyítás: 150%"},
      {[&] { QTest::keyClick(f.CommandLine(), Qt::Key_Equal, Qt::ControlModifier); }, 200, "Nagyítás: 200%"},
      {[&] { wheel(120); }, 300, "Nagyítás: 300%"},
      {[&] { wheel(120); }, 400, "Nagyítás: 400%"},
      {[&] { wheel(120); }, 400, "Nagyítás: 400%"},
      {[&] { QTest::keyClick(f.CommandLine(), Qt::Key_Minus, Qt::ControlModifier); }, 300, "Nagyítás: 300%"},
      {[&] { wheel(-120); }, 200, "Nagyítás: 200%"},
  };
  for (const Step& s : steps) {
    s.action();
    EXPECT_EQ(View()->Zoom(), s.zoom);
    EXPECT_EQ(f.StatusBar()->ZoomText(), QString::fromUtf8(s.text));
  }
  // Plus and minus without Ctrl are typed into the command line.
  f.CommandLine()->clear();
  // Without Ctrl the key reaches the line edit as text, and the zoom stays at 200.
  QTest::keyClick(f.CommandLine(), Qt::Key_Minus);
  EXPECT_EQ(f.CommandLine()->text(), QStringLiteral("-"));
  EXPECT_EQ(View()->Zoom(), 200);
  // The text follows the language.
  f.ChooseLanguage(QStringLiteral("ENG"));
  EXPECT_EQ(f.StatusBar()->ZoomText(), QStringLiteral("Zoom: 200%"));
  // Two notches down go from 200 to 150 to 100. At 100% the status bar's zoom text is empty again.
  wheel(-120);
  wheel(-120);
  EXPECT_EQ(View()->Zoom(), 100);
  EXPECT_EQ(f.StatusBar()->ZoomText(), QString());
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
