// The pointer on the page: picking, dragging and clicking turtles and
// objects.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/LogoItem.h"
#include "world/PagePointer.h"

namespace vidoka::world::test {
namespace {

// An object's rectangle runs from (X, Y) to (X + Width, Y + Height) in turtle
// coordinates, y upwards.
class PointerTest : public WorldTest {
 protected:
  // A page point in turtle coordinates.
  QPoint At(int x, int y) const { return {turtles.OriginX + x, turtles.OriginY - y}; }
  TButtonItem* AddButton(int x, int y, const char* procedure) {
    auto button = std::make_unique<TButtonItem>(&turtles);
    button->Procedure = procedure;
    button->RenderButton();
    auto* added = static_cast<TButtonItem*>(turtles.AddItem(std::move(button)));
    turtles.MoveItem(*added, x, y);
    return added;
  }
  TPagePointer pointer{turtles};
};

TEST_F(PointerTest, DraggingATurtleMovesItAndItsHome) {
  pointer.Press(At(2, 3));
  EXPECT_EQ(pointer.CurrentTurtle(), first);
  pointer.Drag(At(52, -37), false);
  EXPECT_EQ(first->X, 50);
  EXPECT_EQ(first->Y, -40);
  EXPECT_EQ(first->HomeX, 50);
  EXPECT_EQ(first->HomeY, -40);
  EXPECT_FALSE(pointer.Release(At(52, -37)).IsClick());
  // Shift cuts the pointer to tens, toward zero, before the offset.
  pointer.Press(At(50, -40));
  pointer.Drag(At(77, -33), true);
  EXPECT_EQ(first->X, 70);
  EXPECT_EQ(first->Y, -30);
}

// A release within 2 pixels of the press is a click; 3 is a drag.
TEST_F(PointerTest, OnlyAReleaseNearThePressIsAClick) {
  struct Case {
    int dx, dy;
    bool click;
  };
  for (const Case c : {Case{0, 0, true}, Case{2, -2, true}, Case{3, 0, false}, Case{0, -5, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    first->SetXY(0, 0);
    pointer.Press(At(0, 0));
    const TPointerClick click = pointer.Release(At(0, 0) + QPoint(c.dx, c.dy));
    EXPECT_EQ(click.Turtle, c.click ? first : nullptr);
  }
}

TEST_F(PointerTest, AButtonShowsPressedAndALockedOneStaysPut) {
  TButtonItem* button = AddButton(100, 100, "FD 10");
  button->Locked = true;
  pointer.Press(At(110, 110));
  EXPECT_EQ(turtles.SelectedItem, button);
  EXPECT_TRUE(button->Pressed);
  pointer.Drag(At(150, 50), false);
  EXPECT_EQ(button->X, 100);
  EXPECT_EQ(button->Y, 100);
  const TPointerClick click = pointer.Release(At(111, 111));
  EXPECT_FALSE(button->Pressed);
  EXPECT_EQ(click.ItemIndex, 0);
  EXPECT_EQ(click.Turtle, nullptr);
  // Unlocked, it follows; moved 5 pixels, the release is no click.
  button->Locked = false;
  pointer.Press(At(110, 110));
  pointer.Drag(At(115, 110), false);
  EXPECT_EQ(button->X, 105);
  EXPECT_FALSE(pointer.Release(At(115, 110)).IsClick());
}

TEST_F(PointerTest, TheLaterOfTwoObjectsWinsAndHiddenOnesNeedShowHidden) {
  TButtonItem* lower = AddButton(100, 100, "");
  TButtonItem* upper = AddButton(120, 110, "");
  TTurtle* turtle = nullptr;
  TLogoItem* item = nullptr;
  ASSERT_TRUE(pointer.ElementAt(At(130, 115), &turtle, &item));
  EXPECT_EQ(item, upper);
  upper->Visible = false;
  turtles.SetVisibility('A');
  pointer.ElementAt(At(130, 115), &turtle, &item);
  EXPECT_EQ(item, lower);
  turtles.ShowHidden = true;
  turtles.SetVisibility('A');
  pointer.ElementAt(At(130, 115), &turtle, &item);
  EXPECT_EQ(item, upper);
  // Nothing there.
  EXPECT_FALSE(pointer.ElementAt(At(-200, -100), &turtle, &item));
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(turtle, nullptr);
}

TEST_F(PointerTest, ATransparentPixelOfALabelFallsThroughToTheTurtle) {
  auto label = std::make_unique<TLabelItem>(&turtles);
  label->Text = "...";
  label->Refresh();
  TLogoItem* added = turtles.AddItem(std::move(label));
  turtles.MoveItem(*added, -5, 5);
  // The label's rectangle covers the turtle; find a clear pixel in it.
  TLayer* layer = turtles.View.FindLayer(added->Name);
  ASSERT_NE(layer, nullptr);
  QPoint clear(-1, -1);
  QPoint inked(-1, -1);
  for (int y = 0; y < layer->Bitmap.height(); ++y) {
    for (int x = 0; x < layer->Bitmap.width(); ++x) {
      const QPoint page(layer->X + x, layer->Y + y);
      if (!first->HitTest(page.x(), page.y())) continue;
      (qAlpha(layer->Bitmap.pixel(x, y)) == 0 ? clear : inked) = page;
    }
  }
  ASSERT_NE(clear, QPoint(-1, -1));
  TTurtle* turtle = nullptr;
  TLogoItem* item = nullptr;
  pointer.ElementAt(clear, &turtle, &item);
  EXPECT_EQ(turtle, first);
  if (inked != QPoint(-1, -1)) {
    pointer.ElementAt(inked, &turtle, &item);
    EXPECT_EQ(item, added);
  }
}

}  // namespace
}  // namespace vidoka::world::test
