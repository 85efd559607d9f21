// Turtle motion and the pens: the wrapping page, the pen modes and what
// marks the page modified.
#include <QPainter>

#include <cmath>
#include <functional>
#include <string>

#include "WorldFixture.h"
#include "world/PenStroke.h"

namespace vidoka::world::test {
namespace {

Points Column(int x, int fromY, int toY) {
  Points points;
  for (int y = fromY; y <= toY; ++y) points.insert({x, y});
  return points;
}

TEST_F(WorldTest, ForwardAcrossTheTopEdgeWrapsAndDrawsTwoSegments) {
  turtles.SetPenDown(true, 0);
  turtles.Forward(200, 0);

  EXPECT_DOUBLE_EQ(first->X, 0.0);
  EXPECT_DOUBLE_EQ(first->Y, -150.0);
  // (300, 175) - (300, 0), then (300, 350) - (300, 325); row 350 is off the page.
  Points expected = Column(300, 0, 175);
  const Points second = Column(300, 325, 349);
  expected.insert(second.begin(), second.end());
  EXPECT_EQ(OpaquePixels(Drawing()), expected);
  EXPECT_EQ(Drawing().pixel(300, 100), 0xFF000000u);
  // The turtle's layer follows its fractional position.
  const TLayer* layer = turtles.FindLayer(first->Name);
  EXPECT_DOUBLE_EQ(layer->X, 300.0);
  EXPECT_DOUBLE_EQ(layer->Y, 325.0);
}

TEST_F(WorldTest, WrapsOnEveryEdge) {
  struct Case {
    int heading;
    int distance;
    double x, y;
  };
  const Case cases[] = {
      {90, 400, -200, 0},    // right edge: 300 + 400 - 600
      {270, 400, 200, 0},    // left edge
      {180, 200, 0, 150},    // bottom edge
      {0, 350, 0, 0},        // once round the page height
      {90, 600 * 3, 0, 0},   // three times round the width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    first->SetXY(0, 0);
    first->SetHeading(c.heading);
    turtles.Forward(c.distance, 0);
    EXPECT_NEAR(first->X, c.x, 1e-6);
    EXPECT_NEAR(first->Y, c.y, 1e-6);
  }
}

TEST_F(WorldTest, TurningKeepsTheRemainderWithTheDividendsSign) {
  turtles.Turn(-90, 0);
  EXPECT_EQ(first->Heading, -90);
  EXPECT_EQ(first->Costume->Angle, -90.0);
  // The picture turns counter-clockwise on screen by the negated heading.
  EXPECT_EQ(turtles.FindLayer(first->Name)->Angle, 90.0);
  turtles.Turn(-300, 0);
  EXPECT_EQ(first->Heading, -30);
  turtles.Turn(1000, 0);
  EXPECT_EQ(first->Heading, (-30 + 1000) % 360);
  turtles.Turn(2147483647, 0);  // no overflow
  EXPECT_EQ(first->Heading, static_cast<int>((int64_t{250} + 2147483647) % 360));
  turtles.SetHeadingOf(-725, 0);
  EXPECT_EQ(first->Heading, -5);
}

TEST_F(WorldTest, DiagonalMoveKeepsTheFractionalPosition) {
  turtles.Turn(45, 0);
  turtles.Forward(10, 0);
  EXPECT_NEAR(first->X, 7.0710678, 1e-6);
  EXPECT_NEAR(first->Y, 7.0710678, 1e-6);
  engine::TTurtleState state;
  ASSERT_TRUE(turtles.FirstAddressed(0, state));
  EXPECT_NEAR(state.X, 7.0710678, 1e-6);
}

TEST_F(WorldTest, OnlyAddressedTurtlesWithThePenDownDraw) {
  TTurtle* second = turtles.NewTurtle("", 50, 0, 0);
  turtles.Forward(20, 0);  // pens are up after creation
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
  EXPECT_DOUBLE_EQ(second->Y, 20.0);

  turtles.SetPenDown(true, 0);
  second->Active = false;
  turtles.Forward(20, 0);
  EXPECT_DOUBLE_EQ(first->Y, 40.0);
  EXPECT_DOUBLE_EQ(second->Y, 20.0);
  EXPECT_TRUE(OpaquePixels(Drawing()).count({350, 175 - 30}) == 0);
  EXPECT_TRUE(OpaquePixels(Drawing()).count({300, 175 - 30}) == 1);

  // A turtle's own program addresses only that turtle.
  second->Active = true;
  turtles.Forward(5, second->Number);
  EXPECT_DOUBLE_EQ(first->Y, 40.0);
  EXPECT_DOUBLE_EQ(second->Y, 25.0);
}

TEST_F(WorldTest, EraseMakesPixelsTransparent) {
  turtles.SetPenDown(true, 0);
  turtles.SetPenSize(5, 0);
  turtles.Forward(50, 0);
  ASSERT_FALSE(OpaquePixels(Drawing()).empty());
  turtles.SetPenMode(pmErase, 0);
  turtles.SetPenSize(9, 0);
  turtles.Forward(-50, 0);
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
}

TEST_F(WorldTest, ReverseTwiceRestoresTheDrawingLayer) {
  // Something to reverse: a coloured band and transparent space around it.
  turtles.SetPenDown(true, 0);
  turtles.SetPenColor(0x0000C0FF, 0);
  turtles.SetPenSize(7, 0);
  turtles.Turn(90, 0);
  turtles.Forward(100, 0);
  const QImage before = Drawing().copy();

  turtles.SetPenMode(pmReverse, 0);
  turtles.SetPenSize(4, 0);
  auto path = [&] {
    first->SetXY(-20, -30);
    first->SetHeading(60);
    turtles.Forward(120, 0);
    turtles.Turn(100, 0);
    turtles.Forward(400, 0);  // wraps and crosses itself
  };
  path();
  const QImage once = Drawing().copy();
  EXPECT_NE(once, before);
  // Covered coloured pixels turned to their complement, alpha unchanged.
  const QRgb band = before.pixel(330, 175);
  ASSERT_EQ(band, 0xFFFFC000u);
  bool sawComplement = false;
  for (int x = 300; x < 400 && !sawComplement; ++x) {
    for (int y = 165; y < 186; ++y) {
      if (before.pixel(x, y) == band && once.pixel(x, y) == 0xFF003FFFu) sawComplement = true;
    }
  }
  EXPECT_TRUE(sawComplement);
  path();
  EXPECT_EQ(Drawing(), before);
}

TEST_F(WorldTest, PenWidthSetsTheLineThickness) {
  // A vertical line of width w covers the tip's widest row: the interior of
  // a circle in a (w + 2)-pixel square.
  struct Case {
    int width;
    int columns;
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 5}, Case{20, 20}, Case{0, 0}}) {
    SCOPED_TRACE(c.width);
    turtles.ClearScreen();
    first->SetXY(0, 0);
    turtles.SetPenDown(true, 0);
    turtles.SetPenSize(c.width, 0);
    turtles.Forward(40, 0);
    int columns = 0;
    for (int x = 0; x < 600; ++x) {
      if (qAlpha(Drawing().pixel(x, 155)) != 0) ++columns;
    }
    EXPECT_EQ(columns, c.columns);
  }
}

TEST_F(WorldTest, DotSizes) {
  // Width < 2: one pixel. Else the circle's interior in the square whose
  // top-left is (px - a - 1, py - a - 1), a = (w + 1) div 2, side w + 2.
  struct Case {
    int width;
    QRect box;  // the dot's bounding box, in page pixels
    int count;
  };
  const Case cases[] = {
      {1, QRect(300, 175, 1, 1), 1},
      {0, QRect(300, 175, 1, 1), 1},
      {2, QRect(299, 174, 2, 2), 4},
      {3, QRect(298, 173, 3, 3), 9},
      {6, QRect(297, 172, 6, 6), 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    turtles.ClearScreen();
    turtles.SetPenSize(c.width, 0);
    turtles.SetPenColor(0x000000FF, 0);
    turtles.Dot(0);
    const Points dot = PixelsNot(Page(), 0xFFFFFFFFu);
    ASSERT_EQ(static_cast<int>(dot.size()), c.count);
    QRect box;
    for (const auto& [x, y] : dot) box |= QRect(x, y, 1, 1);
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(Page().pixel(dot.begin()->first, dot.begin()->second), 0xFFFF0000u);
  }
  // Hidden turtles make no dots unless hidden turtles are shown.
  turtles.ClearScreen();
  turtles.SetShown(false, 0);
  turtles.Dot(0);
  EXPECT_TRUE(PixelsNot(Page(), 0xFFFFFFFFu).empty());
  turtles.ShowHidden = true;
  turtles.Dot(0);
  EXPECT_FALSE(PixelsNot(Page(), 0xFFFFFFFFu).empty());
}

TEST_F(WorldTest, FillIsBoundedByThePageBitmapOnly) {
  // A closed square drawn by the turtle lies on the drawing layer: the fill
  // ignores it and floods the whole white page.
  turtles.SetPenDown(true, 0);
  first->SetXY(-20, -20);
  for (int i = 0; i < 4; ++i) {
    turtles.Forward(40, 0);
    turtles.Turn(90, 0);
  }
  first->SetXY(0, 0);
  turtles.SetPenColor(0x0000FF00, 0);
  turtles.Fill(0);
  EXPECT_TRUE(PixelsNot(Page(), 0xFF00FF00u).empty());

  // A frame on the page bitmap bounds it; a colour one step away is a wall.
  turtles.ClearScreen();
  {
    QPainter p(&Page());
    p.setPen(QColor(0xFE, 0xFF, 0xFF));
    p.drawRect(QRect(280, 150, 40, 40));
  }
  turtles.Fill(0);
  const Points green = PixelsNot(Page(), 0xFFFFFFFFu);
  int inside = 0;
  for (const auto& [x, y] : green) {
    if (Page().pixel(x, y) == 0xFF00FF00u) {
      ++inside;
      EXPECT_TRUE(QRect(281, 151, 39, 39).contains(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(inside, 39 * 39);
  // Outside the page nothing is filled.
  first->SetXY(1000, 1000);
  turtles.SetPenColor(0x000000FF, 0);
  turtles.Fill(0);
  EXPECT_EQ(Page().pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(WorldTest, HomeDrawsOnThePageBitmapAndResetsTheTurtle) {
  first->SetXY(0, 50);
  first->SetHeading(77);
  turtles.Home(0);  // pen up: no line
  EXPECT_TRUE(PixelsNot(Page(), 0xFFFFFFFFu).empty());
  EXPECT_EQ(first->Heading, 0);

  first->SetXY(0, 50);
  turtles.SetPenDown(true, 0);
  turtles.SetPenColor(0x000000FF, 0);
  turtles.Home(0);
  EXPECT_EQ(Page().pixel(300, 150), 0xFFFF0000u);
  EXPECT_EQ(Page().pixel(300, 175), 0xFFFF0000u);
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
  EXPECT_DOUBLE_EQ(first->Y, 0.0);

  // The reverse pen draws with not-xor: a black pen complements the page.
  turtles.SetPenMode(pmReverse, 0);
  turtles.SetPenColor(0x00000000, 0);
  first->SetXY(0, 50);
  turtles.Home(0);
  EXPECT_EQ(Page().pixel(300, 150), 0xFF00FFFFu);
  EXPECT_EQ(Page().pixel(310, 150), 0xFFFFFFFFu);
}

TEST_F(WorldTest, ClearKeepsTheDrawingLayerClearScreenEmptiesIt) {
  turtles.SetPenDown(true, 0);
  turtles.Forward(30, 0);
  turtles.FillBackground(0x00FF0000);
  EXPECT_EQ(turtles.BackColor, 0x00FF0000u);
  EXPECT_EQ(Page().pixel(5, 5), 0xFF0000FFu);
  turtles.Clear();
  EXPECT_EQ(Page().pixel(5, 5), 0xFFFFFFFFu);
  EXPECT_FALSE(OpaquePixels(Drawing()).empty());
  turtles.ClearScreen();
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
}

TEST_F(WorldTest, WhatMarksThePageModified) {
  struct Case {
    const char* name;
    std::function<void(TTurtles&)> command;
    bool modifies;
  };
  const Case cases[] = {
      {"FORWARD 10", [](TTurtles& t) { t.Forward(10, 0); }, true},
      {"FORWARD 0", [](TTurtles& t) { t.Forward(0, 0); }, false},
      {"FORWARD unaddressed", [](TTurtles& t) { t.Forward(10, 99); }, true},
      {"RIGHT 0", [](TTurtles& t) { t.Turn(0, 0); }, true},
      {"SETHEADING same", [](TTurtles& t) { t.SetHeadingOf(0, 0); }, false},
      {"SETHEADING other", [](TTurtles& t) { t.SetHeadingOf(10, 0); }, true},
      {"SETX", [](TTurtles& t) { t.SetXOf(0, 0); }, true},
      {"SETXY", [](TTurtles& t) { t.SetXYOf(1, 2, 0); }, true},
      {"HOME", [](TTurtles& t) { t.Home(0); }, true},
      {"HIDETURTLE", [](TTurtles& t) { t.SetShown(false, 0); }, true},
      {"FILL", [](TTurtles& t) { t.Fill(0); }, true},
      {"LABEL", [](TTurtles& t) { t.Label("x", 0); }, true},
      {"CLEAR", [](TTurtles& t) { t.Clear(); }, true},
      {"CLEARSCREEN", [](TTurtles& t) { t.ClearScreen(); }, true},
      {"SETGRAPHICSIZE", [](TTurtles& t) { t.SetGraphicSize(600, 350); }, true},
      {"PENDOWN", [](TTurtles& t) { t.SetPenDown(true, 0); }, false},
      {"PENERASE", [](TTurtles& t) { t.SetPenMode(pmErase, 0); }, false},
      {"SETPENCOLOR", [](TTurtles& t) { t.SetPenColor(255, 0); }, false},
      {"SETPENSIZE", [](TTurtles& t) { t.SetPenSize(3, 0); }, false},
      {"SETHOME", [](TTurtles& t) { t.SetHomeOf(3, 4, 0); }, false},
      {"STAMP", [](TTurtles& t) { t.Stamp(0); }, false},
      {"DOT", [](TTurtles& t) { t.Dot(0); }, false},
      {"TELL", [](TTurtles& t) { t.SetAllActive(true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    turtles.Modified = false;
    c.command(turtles);
    EXPECT_EQ(turtles.Modified, c.modifies);
  }
}

TEST_F(WorldTest, LabelWritesOnThePageBitmapBelowRightOfTheTurtle) {
  turtles.Label("Szia \xE9s \xF5", 0);  // 1250 bytes
  const Points ink = PixelsNot(Page(), 0xFFFFFFFFu);
  ASSERT_FALSE(ink.empty());
  for (const auto& [x, y] : ink) {
    EXPECT_GE(x, 300);
    EXPECT_GE(y, 175);
  }
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
}

}  // namespace
}  // namespace vidoka::world::test
