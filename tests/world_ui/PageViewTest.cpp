// The page view: the composed page centred on the surrounding colour,
// scrolling when the page is larger, and mouse positions in page pixels.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "world/Turtle.h"
#include "world/ui/PageView.h"

namespace vidoka::world::ui::test {
namespace {

class PageViewTest : public ::testing::Test {
 protected:
  PageViewTest() {
    first = turtles.NewTurtle("", 0, 0, 0);
    view.SetTurtles(&turtles);
  }
  QImage Shot() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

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
  const QPoint origin((vp.width() - 600) / 2, (vp.height() - 350) / 2);
  EXPECT_EQ(view.PageOrigin(), origin);
  EXPECT_EQ(shot.pixel(2, 2), TPageView::kSurround);
  EXPECT_EQ(shot.pixel(origin + QPoint(5, 5)), 0xFF00FF00u);
  EXPECT_EQ(shot.pixel(origin + QPoint(-1, 5)), TPageView::kSurround);
  EXPECT_EQ(shot.pixel(origin + QPoint(600, 5)), TPageView::kSurround);
  // The turtle shows at the page centre.
  EXPECT_NE(shot.pixel(origin + QPoint(300, 175)), 0xFF00FF00u);
  EXPECT_EQ(view.ViewportToPage(origin + QPoint(10, 20)), QPoint(10, 20));
}

TEST_F(PageViewTest, LargePageScrollsAndMapsThroughTheOffsets) {
  turtles.SetGraphicSize(1024, 768);
  view.PageResized();
  view.resize(400, 300);
  view.show();
  EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
  view.horizontalScrollBar()->setValue(100);
  view.verticalScrollBar()->setValue(50);
  EXPECT_EQ(view.PageOrigin(), QPoint(-100, -50));
  EXPECT_EQ(view.ViewportToPage(QPoint(0, 0)), QPoint(100, 50));

  QSignalSpy pressed(&view, &TPageView::PagePressed);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 20));
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed.at(0).at(0).toPoint(), QPoint(110, 70));
}

TEST_F(PageViewTest, AGrownPageUpdatesTheScrollBarsOnTheNextPaint) {
  view.resize(700, 450);
  view.show();
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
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
    EXPECT_LT(lightness(bar, 0.2) + 40, lightness(bar, 0.9)) << "the thumb at the start is dark";
    bar->setValue(bar->maximum());
    EXPECT_LT(lightness(bar, 0.9) + 40, lightness(bar, 0.2)) << "the thumb at the end is dark";
  }
  EXPECT_EQ(view.PageOrigin(), QPoint(-view.horizontalScrollBar()->maximum(), -view.verticalScrollBar()->maximum()));
}

}  // namespace
}  // namespace vidoka::world::ui::test
