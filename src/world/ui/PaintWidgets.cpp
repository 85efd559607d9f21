/*
 * Supplies the fixed 32-colour paint palette and a pen-size picker drawn as five stacked bars. The
 * picker splits its height into five equal bands. A press maps its y to a band and so to an odd
 * size from 1 to 9, stores it, repaints and emits SizeChosen. paintEvent outlines the bar whose
 * size equals the stored one.
 */
#include "world/ui/PaintWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "controls/Frames.h"

namespace vidoka::world::ui {

using controls::DrawSunkenFrame;
using controls::kButtonFace;

const std::array<QRgb, 32>& PaintPalette() {
  // Initialised once, on the first call, and returned by reference, so every caller shares the
  // same array.
  static const std::array<QRgb, 32> palette = {
      qRgb(0, 0, 0),       qRgb(64, 64, 64),    qRgb(128, 128, 128), qRgb(192, 192, 192),
      qRgb(224, 224, 224), qRgb(255, 255, 255), qRgb(128, 0, 0),     qRgb(255, 0, 0),
      qRgb(255, 128, 0),   qRgb(255, 255, 0),   qRgb(0, 80, 32),     qRgb(0, 128, 0),
      qRgb(0, 160, 64),    qRgb(0, 255, 0),     qRgb(0, 0, 128),     qRgb(0, 0, 255),
      qRgb(0, 160, 255),   qRgb(0, 255, 255),   qRgb(128, 0, 128),   qRgb(255, 0, 255),
      qRgb(255, 160, 155), qRgb(255, 192, 192), qRgb(128, 64, 0),    qRgb(192, 112, 0),
      qRgb(224, 224, 192), qRgb(128, 128, 0),   qRgb(160, 192, 144), qRgb(128, 224, 180),
      qRgb(0, 128, 128),   qRgb(96, 160, 192),  qRgb(128, 64, 112),  qRgb(224, 0, 112),
  };
  return palette;
}

TPenSizePicker::TPenSizePicker(QWidget* parent) : QWidget(parent) {}

void TPenSizePicker::SetPenSize(int size) {
  penSize_ = size;
  update();
}

int TPenSizePicker::SizeAt(int y) const {
  // max(1, …) avoids a division by zero when the widget is under five pixels tall. Example: height
  // 100 gives bands of 20, so y = 45 → 45 / 20 = 2 → size 5. A y above the widget clamps to 1 and
  // one past the last band clamps to 9.
  const int band = std::max(1, height() / 5);
  return 1 + 2 * std::clamp(y / band, 0, 4);
}

void TPenSizePicker::mousePressEvent(QMouseEvent* event) {
  const int size = SizeAt(event->position().toPoint().y());
  SetPenSize(size);
  emit SizeChosen(size);
}

void TPenSizePicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kButtonFace);
  DrawSunkenFrame(p, rect());
  const int h = height();
  for (int n = 0; n < 5; ++n) {
    const int size = 1 + 2 * n;
    const int barHeight = 4 + 2 * n;
    // Each bar is centred in its fifth of the height: for n = 2 and h = 100 the centre is 50 and
    // the bar is 8 high, so it spans rows 46 to 53.
    const int centre = (2 * n + 1) * h / 10;
    const QRect bar(3, centre - barHeight / 2, width() - 4 - 3, barHeight);
    p.fillRect(bar, Qt::black);
    // A 2-pixel outline: yellow for the current size.
    p.setPen(QPen(size == penSize_ ? QColor(Qt::yellow) : kButtonFace, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar.adjusted(0, 0, -1, -1));
  }
}

}  // namespace vidoka::world::ui
