// The pointer mode of the page: a press picks the element under the
// pointer (objects before turtles), a drag moves it, a release close to the
// press is a click on it. Positions arrive in page pixels.
#pragma once

#include <QPoint>

namespace vidoka::world {

class TLogoItem;
class TTurtle;
class TTurtles;

// What a release amounted to.
struct TPointerClick {
  TTurtle* Turtle = nullptr;  // a click on this turtle
  int ItemIndex = -1;         // or on the object at this list position
  bool IsClick() const { return Turtle != nullptr || ItemIndex >= 0; }
};

// Page pixel -> turtle coordinates.
QPoint PageToTurtle(const TTurtles& turtles, QPoint page);

class TPagePointer {
 public:
  explicit TPagePointer(TTurtles& turtles) : turtles_(turtles) {}

  // The element under the page pixel: its turtle or its object (not both);
  // false when nothing is there.
  bool ElementAt(QPoint page, TTurtle** turtle, TLogoItem** item) const;

  // Forgets the last pick, then picks what is under the pointer: a turtle
  // becomes the current one, an object the set's SelectedItem; a button is
  // shown pressed.
  void Press(QPoint page);
  // With the button held: the current turtle goes to the pointer less the
  // grab offset, its home with it; a selected object that is not Locked
  // follows the same way. With `snap` (Shift) the pointer's turtle
  // coordinates are first cut to multiples of 10, toward zero.
  void Drag(QPoint page, bool snap);
  // A pressed button comes up again. A release within 2 pixels of the
  // press, in x and in y, is a click on the element picked.
  TPointerClick Release(QPoint page);

  TTurtle* CurrentTurtle() const { return turtle_; }
  // The turtle or object about to be freed must be forgotten first.
  void Forget() {
    turtle_ = nullptr;
    pressed_ = false;
  }
  bool Pressed() const { return pressed_; }

 private:
  // The turtle picked is still one of the set.
  bool Alive() const;

  TTurtles& turtles_;
  TTurtle* turtle_ = nullptr;
  QPoint press_;
  QPoint offset_;
  bool pressed_ = false;
};

}  // namespace vidoka::world
