/*
 * Handles the page's pointer gestures. Page pixels are turned into turtle coordinates and
 * hit-tested against the turtle set. Press records the turtle or object picked and the grab
 * offset, Drag moves it by that offset, and Release decides whether the gesture was a click. The
 * picked turtle is checked against the set's list before it is used again, because it may have
 * been removed in between.
 */
#include "world/PagePointer.h"

#include <cstdlib>

#include "world/LogoItem.h"
#include "world/Turtle.h"

namespace vidoka::world {

QPoint PageToTurtle(const TTurtles& turtles, QPoint page) {
  // Turtle y grows upward: with OriginY 200, page y 150 becomes turtle y 50.
  return {page.x() - turtles.OriginX, turtles.OriginY - page.y()};
}

bool TPagePointer::ElementAt(QPoint page, TTurtle** turtle, TLogoItem** item) const {
  *turtle = nullptr;
  *item = nullptr;
  const QPoint t = PageToTurtle(turtles_, page);
  // HitTest gives its answer in the sign: a positive value is a turtle index plus one, a negative
  // one is minus (object index plus one), and zero means nothing was hit. The object index is also
  // checked against ItemCount.
  const int hit = turtles_.HitTest(t.x(), t.y());
  if (hit > 0) *turtle = turtles_.TurtleByIndex(hit - 1);
  if (hit < 0 && -hit - 1 < turtles_.ItemCount()) *item = turtles_.ItemByIndex(-hit - 1);
  return *turtle != nullptr || *item != nullptr;
}

void TPagePointer::Press(QPoint page) {
  turtle_ = nullptr;
  turtles_.SelectedItem = nullptr;
  press_ = page;
  pressed_ = true;
  TTurtle* turtle = nullptr;
  TLogoItem* item = nullptr;
  ElementAt(page, &turtle, &item);
  const QPoint t = PageToTurtle(turtles_, page);
  if (turtle) {
    turtle_ = turtle;
    // The offset keeps the grabbed point under the pointer while dragging, so the turtle does not
    // jump to centre on it. The turtle's position is truncated to whole units here.
    offset_ = t - QPoint(static_cast<int>(turtle->X), static_cast<int>(turtle->Y));
  } else if (item) {
    turtles_.SelectedItem = item;
    offset_ = t - QPoint(item->X, item->Y);
    if (item->Kind() == TItemKind::Button) turtles_.PressButton(static_cast<TButtonItem&>(*item), true);
  }
}

bool TPagePointer::Alive() const {
  if (!turtle_) return true;
  for (const auto& t : turtles_.List) {
    if (t.get() == turtle_) return true;
  }
  return false;
}

void TPagePointer::Drag(QPoint page, bool snap) {
  if (!pressed_) return;
  // A program may have erased the turtle since the press.
  if (!Alive()) turtle_ = nullptr;
  QPoint t = PageToTurtle(turtles_, page);
  // Integer division truncates toward zero, so 17 snaps to 10 and -17 snaps to -10.
  if (snap) t = QPoint(t.x() / 10 * 10, t.y() / 10 * 10);
  const QPoint to = t - offset_;
  if (turtle_) {
    turtle_->SetXY(to.x(), to.y());
    turtle_->HomeX = to.x();
    turtle_->HomeY = to.y();
    turtles_.Modified = true;
  } else if (TLogoItem* item = turtles_.SelectedItem; item && !item->Locked) {
    turtles_.MoveItem(*item, to.x(), to.y());
    turtles_.Modified = true;
  }
}

TPointerClick TPagePointer::Release(QPoint page) {
  TPointerClick click;
  if (!pressed_) return click;
  pressed_ = false;
  if (!Alive()) turtle_ = nullptr;
  TLogoItem* item = turtles_.SelectedItem;
  if (item && item->Kind() == TItemKind::Button) turtles_.PressButton(static_cast<TButtonItem&>(*item), false);
  // A move of 3 pixels or more on either axis counts as a drag and yields no click. A pressed
  // button has already come up by this point.
  if (std::abs(page.x() - press_.x()) > 2 || std::abs(page.y() - press_.y()) > 2) return click;
  if (turtle_) {
    click.Turtle = turtle_;
  } else if (item) {
    click.ItemIndex = turtles_.ItemIndex(item);
  }
  return click;
}

}  // namespace vidoka::world
