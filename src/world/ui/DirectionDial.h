// The direction dial of the turtle dialog (`pbTeki`): a 50 x 50 picture of
// a white disc with a silver hand and a small turtle pointing the same way;
// dragging on it with the left button chooses the direction.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace vidoka::world::ui {

inline constexpr int kDialSide = 50;

// The direction a point of the dial gives: level with the centre -90 to
// the left (x <= 25) and 90 to the right; else the angle of the point from
// the centre, 0 straight up, growing clockwise, between -90 and 270.
int DialDirection(QPoint point);

// The dial's picture for a direction: the background colour, a white disc
// with a black outline, the silver hand from the centre 24 pixels towards
// the direction (0 up, 90 right) and over it the turtle turned the same way.
QImage DrawDial(int direction, QColor background);

class TDirectionDial : public QWidget {
  Q_OBJECT

 public:
  explicit TDirectionDial(QWidget* parent = nullptr);
  // Redraws for the direction.
  void SetDirection(int direction);
  int Direction() const { return direction_; }
  const QImage& Picture() const { return picture_; }

 signals:
  // A press or a drag with the left button chose a direction.
  void DirectionChosen(int direction);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int direction_ = 0;
  QImage picture_;
};

}  // namespace vidoka::world::ui
