/*
 * Maps points of the dial to directions and draws the dial's picture. TDirectionDial keeps that
 * picture in picture_ and rebuilds it only in its constructor and in SetDirection. A left press or
 * drag only emits DirectionChosen and does not change the dial itself, so the picture turns only
 * when a receiver calls SetDirection.
 */
#include "world/ui/DirectionDial.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <numbers>

#include "world/Turtle.h"

namespace vidoka::world::ui {

namespace {

constexpr int kCentre = kDialSide / 2;
constexpr int kHand = 24;
constexpr int kTurtleSide = 49;

// The built-in turtle centred in a transparent 49 x 49 picture, so that it
// turns about the dial's centre without leaving the dial.
const QImage& DialTurtle() {
  // Built once, on the first call, and shared by every later call and every dial.
  static const QImage picture = [] {
    QImage image(kTurtleSide, kTurtleSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QImage& turtle = BuiltInTurtlePicture();
    QPainter p(&image);
    // Integer halving centres the turtle, rounding towards the top-left when the size difference
    // is odd.
    p.drawImage((kTurtleSide - turtle.width()) / 2, (kTurtleSide - turtle.height()) / 2, turtle);
    return image;
  }();
  return picture;
}

}  // namespace

int DialDirection(QPoint point) {
  const int x = point.x();
  const int y = point.y();
  // The atan quotient below would divide by zero on the centre row, so that row is handled here.
  if (y == kCentre) return x <= kCentre ? -90 : 90;
  // Example: point (35, 15) gives atan(10 / 10) = 45; point (35, 35) gives atan(10 / -10) = -45,
  // and because it lies below the centre this becomes 135.
  const double a = std::atan(static_cast<double>(x - kCentre) / (kCentre - y)) * 180.0 / std::numbers::pi;
  const int rounded = static_cast<int>(std::lround(a));
  return y < kCentre ? rounded : rounded + 180;
}

QImage DrawDial(int direction, QColor background) {
  QImage image(kDialSide, kDialSide, QImage::Format_ARGB32);
  image.fill(background);
  QPainter p(&image);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawEllipse(QRect(0, 0, kDialSide - 1, kDialSide - 1));
  // The 90-degree shift makes direction 0 point up: alpha = -90 degrees gives a tip at (25, 1),
  // because y grows downwards.
  const double alpha = (direction - 90) * std::numbers::pi / 180.0;
  const QPoint tip(static_cast<int>(std::lround(kHand * std::cos(alpha))) + kCentre,
                   static_cast<int>(std::lround(kHand * std::sin(alpha))) + kCentre);
  p.setPen(QColor(192, 192, 192));
  p.drawLine(QPoint(kCentre, kCentre), tip);
  // Smooth scaling is turned off so the rotated turtle keeps hard pixel edges.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.translate(kCentre, kCentre);
  p.rotate(direction);
  p.drawImage(QPoint(-kTurtleSide / 2, -kTurtleSide / 2), DialTurtle());
  p.end();
  return image;
}

TDirectionDial::TDirectionDial(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pbTeki"));
  setFixedSize(kDialSide, kDialSide);
  setCursor(Qt::PointingHandCursor);
  // The background comes from the palette at this moment, and a later palette change shows only
  // after the next SetDirection.
  picture_ = DrawDial(direction_, palette().color(QPalette::Window));
}

void TDirectionDial::SetDirection(int direction) {
  direction_ = direction;
  picture_ = DrawDial(direction_, palette().color(QPalette::Window));
  update();
}

void TDirectionDial::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void TDirectionDial::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DirectionChosen(DialDirection(event->position().toPoint()));
}

void TDirectionDial::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) emit DirectionChosen(DialDirection(event->position().toPoint()));
}

}  // namespace vidoka::world::ui
