// The page composed frame by frame: after every kind of change the kept
// picture equals a whole composition pixel for pixel, and the region it
// reports holds every pixel that changed on screen.
#include <functional>

#include "WorldFixture.h"
#include "world/LogoItem.h"
#include "world/PageComposer.h"

namespace vidoka::world::test {
namespace {

// Pixels that differ between two pictures of one size and lie outside `region`.
int ChangedOutside(const QImage& before, const QImage& after, const QRegion& region) {
  int missed = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (before.pixel(x, y) != after.pixel(x, y) && !region.contains(QPoint(x, y))) ++missed;
    }
  }
  return missed;
}

class ComposerTest : public WorldTest {
 protected:
  ComposerTest() {
    second = turtles.NewTurtle("", 40.5, -20.25, 30);
    third = turtles.NewTurtle("", -100, 60, 200);
  }

  TTurtle* second = nullptr;
  TTurtle* third = nullptr;
  TPageComposer composer;
};

TEST_F(ComposerTest, EveryFrameEqualsAWholeCompositionAndItsRegionHoldsEveryChange) {
  TLogoItem* label = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"first frame", [] {}},
      {"turtles move by fractions and turn",
       [&] {
         turtles.Forward(7, 0);
         turtles.Turn(33, 0);
         second->SetX(second->X + 0.375);
       }},
      {"a turtle moves by whole pixels only", [&] { third->SetXY(-97, 58); }},
      {"a turtle is zoomed",
       [&] {
         second->Costume->Zoom = 2.5;
         turtles.UpdateTurtleLayer(*second);
       }},
      {"a turtle is hidden", [&] { turtles.SetShown(false, third->Number); }},
      {"a hidden turtle moves", [&] { third->SetXY(0, -100); }},
      {"the pen draws",
       [&] {
         turtles.SetPenDown(true, 0);
         turtles.SetPenSize(5, 0);
         turtles.Forward(60, 0);
       }},
      {"dots on the page bitmap", [&] { turtles.Dot(0); }},
      {"a turtle is stamped", [&] { turtles.Stamp(second->Number); }},
      {"an object is added",
       [&] {
         auto made = std::make_unique<TLabelItem>();
         made->Text = "Hello";
         made->Refresh();
         label = turtles.AddItem(std::move(made));
         turtles.MoveItem(*label, -50, 20);
       }},
      {"the object moves", [&] { turtles.MoveItem(*label, 30, -40); }},
      {"a floating selection piece appears",
       [&] {
         QImage piece(30, 20, QImage::Format_ARGB32);
         piece.fill(0x80FF0000u);
         turtles.SelectLayer()->Bitmap = piece;
         turtles.SelectLayer()->X = 100;
         turtles.SelectLayer()->Y = 120;
       }},
      {"the piece moves", [&] { turtles.SelectLayer()->X = 140.0; }},
      {"a turtle is deleted", [&] { turtles.DeleteTurtle(third); }},
      {"the object is deleted", [&] { turtles.DeleteItem(label); }},
      {"a zoom too large to keep a turned picture",
       [&] {
         second->Costume->Zoom = 400.0;
         turtles.UpdateTurtleLayer(*second);
       }},
      {"a turtle far off the page",
       [&] {
         second->Costume->Zoom = 1.0;
         second->SetXY(2000000000, -2000000000);
         turtles.UpdateTurtleLayer(*second);
       }},
      {"the background colour", [&] { turtles.FillBackground(0x00336699); }},
      {"the page grows", [&] { turtles.SetGraphicSize(700, 400); }},
      {"a turtle turns on the grown page", [&] { turtles.Turn(-71, first->Number); }},
      {"the screen is cleared", [&] { turtles.ClearScreen(); }},
  };
  QImage before;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const QRegion changed = composer.Update(turtles.View);
    const QImage whole = turtles.ComposePage();
    ASSERT_EQ(composer.Picture(), whole);
    if (!before.isNull() && before.size() == whole.size()) {
      EXPECT_EQ(ChangedOutside(before, whole, changed), 0);
    } else {
      EXPECT_EQ(changed, QRegion(whole.rect()));
    }
    // Nothing more happened: nothing to repaint.
    EXPECT_TRUE(composer.Update(turtles.View).isEmpty());
    before = whole;
  }
}

TEST_F(ComposerTest, SmallChangesRepaintOnlyTheirTiles) {
  composer.Update(turtles.View);
  // A turtle that moves a pixel: its old and new places, a few tiles.
  second->SetXY(41, -20);
  const QRect moved = composer.Update(turtles.View).boundingRect();
  EXPECT_LE(moved.width(), 4 * TPageComposer::kTile);
  EXPECT_LE(moved.height(), 4 * TPageComposer::kTile);
  // One dot on the drawing of a large page: one tile.
  turtles.SetGraphicSize(1024, 768);
  composer.Update(turtles.View);
  turtles.DrawLayer()->Bitmap.setPixel(500, 300, 0xFF000000u);
  const QRegion dot = composer.Update(turtles.View);
  EXPECT_EQ(dot, QRegion(496, 288, TPageComposer::kTile, TPageComposer::kTile));
  // A write that leaves every pixel as it was: nothing.
  turtles.DrawLayer()->Bitmap.setPixel(500, 300, 0xFF000000u);
  EXPECT_TRUE(composer.Update(turtles.View).isEmpty());
  EXPECT_EQ(composer.Picture(), turtles.ComposePage());
}

TEST_F(ComposerTest, ResetComposesEverythingAgain) {
  composer.Update(turtles.View);
  composer.Reset();
  EXPECT_EQ(composer.Update(turtles.View), QRegion(0, 0, 600, 350));
}

// What lets a turned turtle keep its picture while it moves: moved by whole
// pixels it shows exactly the same pixels, moved.
TEST_F(WorldTest, ATurnedTurtleMovedByWholePixelsShowsTheSamePixelsMoved) {
  struct Case {
    double x, y;
    int heading;
    double zoom;
  };
  const Case cases[] = {{0.25, 0.75, 33, 1.0}, {-10.5, 3.125, 181, 2.5}, {7, 7, 90, 0.5}, {0.1, -0.9, 359, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.heading << " " << c.zoom);
    first->Costume->Zoom = c.zoom;
    first->SetHeading(c.heading);
    first->SetX(c.x);
    first->SetY(c.y);
    const QImage here = turtles.ComposePage();
    first->SetX(c.x + 37);
    first->SetY(c.y - 21);  // 21 pixels down the page
    const QImage there = turtles.ComposePage();
    EXPECT_EQ(there.copy(337 - 60, 196 - 60, 120, 120), here.copy(300 - 60, 175 - 60, 120, 120));
  }
}

}  // namespace
}  // namespace vidoka::world::test
