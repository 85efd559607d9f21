/*
 * Two self-drawn colour widgets. TColorShape paints one colour in a black frame, puts the
 * transparency glyph on top when flagged, and reports left clicks. TPaletteBox lays a palette out
 * in rows and columns, paints it, and forwards raw mouse positions so the receiver can map them
 * back with IndexAt.
 */
#include "controls/ColorControls.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "controls/ColorBar.h"
#include "controls/Frames.h"

namespace vidoka::controls {

TColorShape::TColorShape(QWidget* parent) : QWidget(parent) {}

void TColorShape::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void TColorShape::SetTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}

void TColorShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), color_);
  // The glyph sits one pixel inside, so the black frame drawn afterwards stays visible.
  if (transparent_) DrawTransparencyGlyph(p, rect().adjusted(1, 1, -1, -1));
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorShape::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Clicked();
  QWidget::mousePressEvent(event);
}

TPaletteBox::TPaletteBox(QWidget* parent) : QWidget(parent) { setCursor(Qt::CrossCursor); }

void TPaletteBox::SetPalette(std::span<const QRgb> colors, int rows) {
  colors_.assign(colors.begin(), colors.end());
  // There is at least one row, so Columns never divides by zero.
  rows_ = std::max(1, rows);
  update();
}

int TPaletteBox::Columns() const {
  // This is a ceiling division: 20 colours in 3 rows need 7 columns, and an empty palette gives 0.
  return static_cast<int>((colors_.size() + static_cast<std::size_t>(rows_) - 1) / static_cast<std::size_t>(rows_));
}

QRect TPaletteBox::CellRect(int index) const {
  const int columns = Columns();
  if (columns == 0 || index < 0 || index >= static_cast<int>(colors_.size())) return {};
  const int r = index / columns;
  const int c = index % columns;
  const double w = width();
  const double h = height();
  // Edges are rounded proportional shares: 100 pixels in 3 columns give 0-33, 33-67 and 67-100, so
  // the cells tile the width without gaps.
  const int x0 = static_cast<int>(std::lround(c * w / columns));
  const int x1 = static_cast<int>(std::lround((c + 1) * w / columns));
  const int y0 = static_cast<int>(std::lround(r * h / rows_));
  const int y1 = static_cast<int>(std::lround((r + 1) * h / rows_));
  return {x0, y0, x1 - x0, y1 - y0};
}

void TPaletteBox::mousePressEvent(QMouseEvent* event) {
  emit Pressed(event->position().toPoint(), event->button());
}

void TPaletteBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked(event->position().toPoint());
}

int TPaletteBox::IndexAt(QPoint point) const {
  // A linear scan over the same rectangles paintEvent uses; a point outside every cell gives -1.
  for (int i = 0; i < static_cast<int>(colors_.size()); ++i) {
    if (CellRect(i).contains(point)) return i;
  }
  return -1;
}

void TPaletteBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int i = 0; i < static_cast<int>(colors_.size()); ++i) {
    const QRect cell = CellRect(i);
    p.fillRect(cell, QColor::fromRgb(colors_[static_cast<std::size_t>(i)]));
    p.setPen(Qt::white);
    p.drawRect(cell.adjusted(0, 0, -1, -1));
  }
  // The frame is drawn last, over the outer edges of the border cells.
  DrawSunkenFrame(p, rect());
}

}  // namespace vidoka::controls
