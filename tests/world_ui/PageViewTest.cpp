// The page view: the composed page centred on the surrounding colour,
// scrolling when the page is larger, and mouse positions in page pixels.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QPaintEvent>
#include <QWheelEvent>

#include <cmath>

#include "world/Turtle.h"
#include "world/ui/PageView.h"

namespace vidoka::world::ui::test {
namespace {

// Each test gets a turtle collection holding one turtle at the origin with heading 0, and a view
// wired to that collection; tests that need another page build their own pair.
class PageViewTest : public ::testing::Test {
 protected:
  PageViewTest() {
    first = turtles.NewTurtle("", 0, 0, 0);
    view.SetTurtles(&turtles);
  }
  // Grabs only the viewport, without scroll bars or frame, and converts to ARGB32 so that pixel()
  // returns values with the alpha byte the expectations spell out as 0xFF.
  QImage Shot() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

  // Declared before the view, so it is built first and destroyed after it, and the view never
  // points at a destroyed collection.
  TTurtles turtles;
  TTurtle* first = nullptr;
  TPageView view;
};

TEST_F(PageViewTest, SmallPageIsCentredOnTheSurroundingColour) {
  view.resize(800, 500);
  view.show();
  turtles.FillBackground(0x0000FF00);
  const QImage shot = Shot();
  const QSize vp = view.viewport()->size();
  // The default page is 600 by 350 and smaller than the viewport, so it is centred; with a
  // viewport of 798 by 498, for instance, the origin would be (99, 74).
  const QPoint origin((vp.width() - 600) / 2, (vp.height() - 350) / 2);
  EXPECT_EQ(view.PageOrigin(), origin);
  EXPECT_EQ(shot.pixel(2, 2), TPageView::kSurround);
  EXPECT_EQ(shot.pixel(origin + QPoint(5, 5)), 0xFF00FF00u);
  // The column just left of the page and the column at x = 600, one past its last, both show the
  // surround, so the page is exactly 600 pixels wide.
  EXPECT_EQ(shot.pixel(origin + QPoint(-1, 5)), TPageView::kSurround);
  EXPECT_EQ(shot.pixel(origin + QPoint(600, 5)), TPageView::kSurround);
  // The turtle shows at the page centre.
  EXPECT_NE(shot.pixel(origin + QPoint(300, 175)), 0xFF00FF00u);
  // At 100 % a viewport point maps to a page point by subtracting the origin only.
  EXPECT_EQ(view.ViewportToPage(origin + QPoint(10, 20)), QPoint(10, 20));
}

TEST_F(PageViewTest, LargePageScrollsAndMapsThroughTheOffsets) {
  // The page is enlarged and the view told of it before it is shown, so the first layout already
  // has scroll bars.
  turtles.SetGraphicSize(1024, 768);
  view.PageResized();
  view.resize(400, 300);
  view.show();
  EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
  view.horizontalScrollBar()->setValue(100);
  view.verticalScrollBar()->setValue(50);
  // A page larger than the viewport is not centred: its origin is the negated scroll values, here
  // (-100, -50).
  EXPECT_EQ(view.PageOrigin(), QPoint(-100, -50));
  EXPECT_EQ(view.ViewportToPage(QPoint(0, 0)), QPoint(100, 50));

  QSignalSpy pressed(&view, &TPageView::PagePressed);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 20));
  ASSERT_EQ(pressed.count(), 1);
  // The click at (10, 20) plus the scroll offsets (100, 50) gives page point (110, 70).
  EXPECT_EQ(pressed.at(0).at(0).toPoint(), QPoint(110, 70));
}

TEST_F(PageViewTest, AGrownPageUpdatesTheScrollBarsOnTheNextPaint) {
  view.resize(700, 450);
  view.show();
  // The default page fits this viewport, so there is nothing to scroll yet.
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
  // No PageResized call here, unlike the test above, so only the paint path can pick up the new
  // size.
  turtles.SetGraphicSize(1024, 768);
  Shot();  // a repaint notices the new size
  EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
}

// The thumb of a scroll bar is drawn darker than its track, where the value
// puts it: at the start while the view shows the page's top-left corner, at
// the end after scrolling to the end.
TEST_F(PageViewTest, ScrollBarThumbsShowWhereTheViewIs) {
  turtles.SetGraphicSize(1024, 768);
  view.PageResized();
  view.resize(400, 300);
  view.show();
  // Gray level of one pixel on the bar's centre line at fraction `at` of its length; on a
  // 380-pixel-wide horizontal bar, 0.2 samples x = 76.
  const auto lightness = [](QScrollBar* bar, double at) {
    const QImage picture = bar->grab().toImage();
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    const int x = horizontal ? static_cast<int>(at * picture.width()) : picture.width() / 2;
    const int y = horizontal ? picture.height() / 2 : static_cast<int>(at * picture.height());
    return qGray(picture.pixel(x, y));
  };
  for (QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()}) {
    SCOPED_TRACE(bar->orientation() == Qt::Horizontal ? "horizontal" : "vertical");
    ASSERT_EQ(bar->value(), 0);
    // A margin of 40 gray levels is demanded, so a faint shading difference between thumb and
    // track does not pass.
    EXPECT_LT(lightness(bar, 0.2) + 40, lightness(bar, 0.9)) << "the thumb at the start is dark";
    // The maximum moves the thumb to the far end, so the light and dark samples swap.
    bar->setValue(bar->maximum());
    EXPECT_LT(lightness(bar, 0.9) + 40, lightness(bar, 0.2)) << "the thumb at the end is dark";
  }
  // With both bars at their maxima the origin is their negation, so the view shows the page's
  // bottom-right corner.
  EXPECT_EQ(view.PageOrigin(), QPoint(-view.horizontalScrollBar()->maximum(), -view.verticalScrollBar()->maximum()));
}

// ---- Enlarged views ------------------------------------------------------------------------

// A page whose every pixel tells its coordinates, no turtle on it.
void PaintCoordinates(TTurtles& turtles) {
  // The turtle is hidden so it covers no coordinate pixel; the page image is then written
  // directly.
  turtles.SetShown(false, 0);
  QImage& page = turtles.View.Page;
  for (int y = 0; y < page.height(); ++y) {
    // Red holds x mod 256, green y mod 256, blue x / 256 in its high nibble and y / 256 in its low
    // one, so pixel (300, 20) is (44, 20, 16) and every pixel of a page under 4096 by 4096 is
    // distinct.
    for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)));
  }
}

TEST_F(PageViewTest, EnlargedPagesShowEachPagePixelAsASharpBlock) {
  struct Case {
    const char* what;
    QSize page;
    QSize view;
    int zoom;   // 0: fitted to the view
    // The scale the view must report; when fitted it is the smaller of view width over page width
    // and view height over page height, e.g. 900 / 600 = 1.5 against 500 / 350 ≈ 1.43 gives 1.43.
    double scale;
  };
  const Case cases[] = {
      {"zoom 200 %, scrolled", {600, 350}, {500, 400}, 200, 2.0},
      {"zoom 150 %", {200, 150}, {500, 400}, 150, 1.5},
      {"zoom 400 %", {100, 100}, {500, 450}, 400, 4.0},
      {"fitted, twice the page", {400, 300}, {800, 600}, 0, 2.0},
      {"fitted, the height decides", {600, 350}, {900, 500}, 0, 500.0 / 350.0},
      {"fitted, the width decides", {300, 100}, {700, 500}, 0, 700.0 / 300.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTurtles own;
    own.SetPageSize(c.page.width(), c.page.height());
    PaintCoordinates(own);
    TPageView v;
    // Without scroll bars the viewport is the whole view, so fitting uses the full size the case
    // gives.
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.SetTurtles(&own);
    v.resize(c.view);
    v.show();
    if (c.zoom == 0) {
      v.SetFitToView(true);
    } else {
      v.SetZoom(c.zoom);
    }
    // The scroll bar clamps to its range, so this only scrolls the 200 % case, whose
    // 1200-pixel-wide enlargement exceeds the 500-pixel view; elsewhere the value stays 0.
    v.horizontalScrollBar()->setValue(37);
    EXPECT_DOUBLE_EQ(v.Scale(), c.scale);
    const QImage shot = v.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint origin = v.PageOrigin();
    const QImage& page = own.View.Page;
    int wrong = 0;
    int pagePixels = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        // Viewport pixel centres are mapped: at scale 1.5 and origin 0, x = 1 gives floor(1.5 /
        // 1.5) = 1 and x = 2 gives floor(2.5 / 1.5) = 1, so page column 1 covers two viewport
        // columns.
        const QPoint p = v.ViewportToPage({x, y});
        // The mapping is the nearest-neighbour one.
        ASSERT_EQ(p.x(), static_cast<int>(std::floor((x - origin.x() + 0.5) / c.scale)));
        const bool onPage = page.rect().contains(p);
        pagePixels += onPage;
        // The grab is opaque, so page pixels are compared with alpha forced to 0xFF; anything off
        // the page must be the surround colour.
        const QRgb expected = onPage ? page.pixel(p) | 0xFF000000u : TPageView::kSurround;
        // Mismatches are counted rather than asserted, so one fault does not report every pixel.
        wrong += shot.pixel(x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
    // Fitted: the page fills the view in one direction.
    if (c.zoom == 0) {
      // The page's shown size, rounded: a 300 by 100 page at 700 / 300 shows as 700 by 233, so
      // exactly 163100 viewport pixels must map onto the page.
      const QSize shown(static_cast<int>(std::lround(c.page.width() * c.scale)),
                        static_cast<int>(std::lround(c.page.height() * c.scale)));
      EXPECT_TRUE(shown.width() == c.view.width() || shown.height() == c.view.height());
      EXPECT_EQ(pagePixels, shown.width() * shown.height());
    }
  }
}

// A repaint of what changed must reach every viewport pixel that shows it.
TEST_F(PageViewTest, ChangedPagePixelsMapToEveryViewportPixelShowingThem) {
  view.resize(640, 480);
  view.show();
  // Changes at the first and last page pixels, an ordinary block and a thin tall strip, which test
  // the rounding at both edges.
  const QRect changes[] = {{0, 0, 1, 1}, {17, 33, 16, 16}, {599, 349, 1, 1}, {100, 40, 3, 200}};
  for (int zoom : {100, 150, 200, 300, 400, 0}) {
    SCOPED_TRACE(zoom);
    // Fitting is switched off before each fixed zoom and on for the final 0.
    view.SetFitToView(zoom == 0);
    if (zoom != 0) view.SetZoom(zoom);
    for (const QRect& changed : changes) {
      // The viewport rectangle the view would repaint for this change.
      const QRect repainted = view.PageToViewport(changed);
      int missed = 0;
      // The scan reaches eight pixels beyond that rectangle, so a rectangle that rounding left too
      // small shows up as missed pixels.
      for (int y = repainted.top() - 8; y <= repainted.bottom() + 8; ++y) {
        for (int x = repainted.left() - 8; x <= repainted.right() + 8; ++x) {
          if (changed.contains(view.ViewportToPage({x, y})) && !repainted.contains(x, y)) ++missed;
        }
      }
      EXPECT_EQ(missed, 0) << changed.x() << "," << changed.y();
    }
  }
}

TEST_F(PageViewTest, ZoomMovesThroughItsStepsAndStopsAtTheEnds) {
  view.resize(400, 300);
  view.show();
  QSignalSpy changed(&view, &TPageView::ZoomChanged);
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    view.ZoomIn();
    seen.push_back(view.Zoom());
  }
  // The steps run 100, 150, 200, 300, 400; from 100 four steps reach the top and further calls
  // leave it there.
  EXPECT_EQ(seen, (std::vector<int>{150, 200, 300, 400, 400, 400}));
  EXPECT_EQ(changed.count(), 4) << "no signal when nothing changed";
  seen.clear();
  for (int i = 0; i < 6; ++i) {
    view.ZoomOut();
    seen.push_back(view.Zoom());
  }
  EXPECT_EQ(seen, (std::vector<int>{300, 200, 150, 100, 100, 100}));
  struct Case {
    int asked, step;
  };
  // SetZoom snaps to the nearest step and clamps: 120 is 20 from 100 and 30 from 150, 130 the
  // reverse, and 250, equally far from 200 and 300, goes down to 200; 1000 and -5 take the ends.
  for (const Case& c : {Case{120, 100}, Case{130, 150}, Case{250, 200}, Case{1000, 400}, Case{-5, 100}, Case{300, 300}}) {
    view.SetZoom(c.asked);
    EXPECT_EQ(view.Zoom(), c.step) << c.asked;
  }
  // Ctrl + wheel steps it; the wheel alone scrolls.
  view.SetZoom(100);
  // Sends a wheel event at viewport point (50, 50) with a vertical angle delta; 120 is one notch
  // in Qt's units.
  const auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
    QWheelEvent event(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
  };
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(view.Zoom(), 150);
  wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(view.Zoom(), 100);
  wheel(120, Qt::NoModifier);
  EXPECT_EQ(view.Zoom(), 100);
}

TEST_F(PageViewTest, AtTwoHundredPercentMiceAndScrollBarsWorkInPagePixels) {
  view.resize(500, 400);
  view.show();
  // The page point in the middle stays there.
  const QPoint middle(view.viewport()->width() / 2, view.viewport()->height() / 2);
  // Taken at 100 %, so the zoom below must keep this page point under the same viewport pixel to
  // within one pixel of rounding.
  const QPoint before = view.ViewportToPage(middle);
  view.SetZoom(200);
  EXPECT_LE((view.ViewportToPage(middle) - before).manhattanLength(), 1);
  // At 200 % the 600 by 350 page takes 1200 by 700 viewport pixels, which sets the scroll ranges.
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 1200 - view.viewport()->width());
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 700 - view.viewport()->height());
  view.horizontalScrollBar()->setValue(100);
  view.verticalScrollBar()->setValue(50);
  // Scroll values count viewport pixels, not page pixels, so the origin is still their negation.
  EXPECT_EQ(view.PageOrigin(), QPoint(-100, -50));
  QSignalSpy pressed(&view, &TPageView::PagePressed);
  struct Case {
    QPoint at, page;
  };
  // Each page point is floor((viewport + scroll + 0.5) / 2): (3, 2) gives floor(103.5 / 2) = 51
  // and floor(52.5 / 2) = 26, and (2, 3) lands on the same page pixel.
  for (const Case& c : {Case{{1, 1}, {50, 25}}, Case{{3, 2}, {51, 26}}, Case{{2, 3}, {51, 26}}, Case{{301, 200}, {200, 125}}}) {
    pressed.clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, c.at);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toPoint(), c.page) << c.at.x() << "," << c.at.y();
  }
  // The selection frame follows the zoom: its outline on the enlarged page.
  turtles.FillBackground(0x00FF0000);  // blue, as Windows colours go
  view.SetSelectionFrame(QRect(60, 30, 10, 10), 0);
  const QImage shot = Shot();
  const QRect outline = view.PageToViewport(QRect(60, 30, 10, 10));
  // Page (60, 30) doubles to (120, 60) and loses the scroll (100, 50), giving (20, 10); the
  // 10-pixel sides become 20.
  EXPECT_EQ(outline, QRect(20, 10, 20, 20));
  const QRgb corner = shot.pixel(outline.topLeft());
  // The corner is black or white while the pixels one step diagonally inside and outside still
  // show the page, so the frame line is one pixel wide and lies on the outline.
  EXPECT_TRUE(corner == 0xFF000000u || corner == 0xFFFFFFFFu);
  EXPECT_EQ(shot.pixel(outline.topLeft() + QPoint(1, 1)), 0xFF0000FFu);
  EXPECT_EQ(shot.pixel(outline.topLeft() - QPoint(1, 1)), 0xFF0000FFu);
}

// ---- Repainting what changed ----------------------------------------------------------------

// Records the regions the viewport paints.
class PaintRecorder : public QObject {
 public:
  // Installed as an event filter, so it sees every event the widget receives from then on.
  explicit PaintRecorder(QWidget* target) { target->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    // Each paint event's region is added; returning false lets the widget still paint.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

TEST_F(PageViewTest, RefreshRepaintsOnlyWhatChangedAndNothingWhenNothingDid) {
  view.resize(800, 500);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // A first refresh and a three-frame wait let the initial paint finish before recording starts,
  // so it is not counted below.
  view.RefreshPage();
  QTest::qWait(3 * TPageView::kFrameMs);
  PaintRecorder recorder(view.viewport());
  const QPoint origin = view.PageOrigin();

  // Nothing changed: nothing is painted, however often it is asked.
  for (int i = 0; i < 5; ++i) view.RefreshPage();
  QTest::qWait(3 * TPageView::kFrameMs);
  // Five refreshes of an unchanged page leave the recorded region empty.
  EXPECT_TRUE(recorder.painted.isEmpty());

  // The turtle moves: its old and new places are painted, not the page.
  first->SetXY(40, 0);
  for (int i = 0; i < 5; ++i) view.RefreshPage();
  QTest::qWait(3 * TPageView::kFrameMs);
  // A 16 by 16 box around each place must lie inside what was painted.
  EXPECT_TRUE(recorder.painted.contains(QRect(origin + QPoint(300 - 8, 175 - 8), QSize(16, 16))));
  EXPECT_TRUE(recorder.painted.contains(QRect(origin + QPoint(340 - 8, 175 - 8), QSize(16, 16))));
  EXPECT_FALSE(recorder.painted.contains(origin + QPoint(5, 5)));
  // The bounding width covers the two boxes and the 40 pixels between them, not the 600-pixel
  // page.
  EXPECT_LT(recorder.painted.boundingRect().width(), 120);
}

// A paint of one part of the view also brings the rest of what changed to
// the screen.
TEST_F(PageViewTest, APartialPaintLeavesNoChangeUnpainted) {
  view.resize(800, 500);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.ShownPage();
  PaintRecorder recorder(view.viewport());
  // Turtle (-200, 100) is page (100, 75): x counts right from centre 300 and y up from centre 175.
  first->SetXY(-200, 100);
  // Only where the turtle was.
  view.viewport()->repaint(QRect(view.PageOrigin() + QPoint(300 - 20, 175 - 20), QSize(40, 40)));
  QTest::qWait(3 * TPageView::kFrameMs);
  const QPoint turtle = view.PageOrigin() + QPoint(100, 75);
  // The new place is painted too, although the repaint asked only for the old one.
  EXPECT_TRUE(recorder.painted.contains(QRect(turtle - QPoint(8, 8), QSize(16, 16))));
}

}  // namespace
}  // namespace vidoka::world::ui::test
