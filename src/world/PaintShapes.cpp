/*
 * Draws the paint tools' shapes without antialiasing. Each shape is first drawn into grayscale
 * masks sized to the part of its bounds that lies over the bitmap. The opaque pen and fill colours
 * are then written wherever the masks are set. ShapeBounds and DrawShape derive the figure's box
 * from the same rectangle, so they agree on which pixels may change.
 */
#include "world/PaintShapes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

namespace vidoka::world {

namespace {

constexpr int kMaxPenWidth = 4096;

// A mask of the figure: 255 where it covers, 0 elsewhere.
QImage Mask(TShapeKind kind, QSize size, const QRectF& box, QPointF a, QPointF b, int w, bool filled) {
  QImage mask(size, QImage::Format_Grayscale8);
  mask.fill(0);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Lines get round caps, rectangles get mitred corners, and ellipses get round joins.
  QPen pen(Qt::white, w, Qt::SolidLine, kind == TShapeKind::Line ? Qt::RoundCap : Qt::SquareCap,
           kind == TShapeKind::Rectangle ? Qt::MiterJoin : Qt::RoundJoin);
  p.setPen(w > 0 ? pen : QPen(Qt::NoPen));
  p.setBrush(filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
  switch (kind) {
    case TShapeKind::Ellipse:
      p.drawEllipse(box);
      break;
    case TShapeKind::Rectangle:
      p.drawRect(box);
      break;
    case TShapeKind::Line:
      p.drawLine(a, b);
      // For a zero-length line an explicit point is drawn as well, so a click leaves a mark.
      if (a == b) p.drawPoint(a);
      break;
  }
  return mask;
}

}  // namespace

QRect ShapeBounds(QPoint from, QPoint to, int penWidth) {
  // The pen width is clamped to 1..4096, so a zero or negative width still spans one pixel.
  const int w = std::clamp(penWidth, 1, kMaxPenWidth);
  const int left = std::min(from.x(), to.x()) - w / 2;
  const int top = std::min(from.y(), to.y()) - w / 2;
  // For example, from (10,10) to (20,30) with width 5 gives a left of 8, a top of 8 and a size of
  // 15 x 25.
  return {left, top, std::abs(to.x() - from.x()) + w, std::abs(to.y() - from.y()) + w};
}

void DrawShape(QImage& bitmap, TShapeKind kind, QPoint from, QPoint to, int penWidth, QRgb color, bool filled,
               QRgb fill) {
  if (bitmap.isNull()) return;
  if (bitmap.format() != QImage::Format_ARGB32) bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
  const int w = std::clamp(penWidth, 1, kMaxPenWidth);
  const QRect bounds = ShapeBounds(from, to, w);
  // Only the part of the mask over the bitmap matters; a shape dragged far
  // off the page costs no more than the page.
  const QRect visible = bounds.intersected(bitmap.rect());
  if (visible.isEmpty()) return;
  const QPointF shift(-visible.left(), -visible.top());
  const QPointF origin(bounds.left(), bounds.top());
  // With the example above, the box runs from page (10,10) to (20,30), which are the two points
  // themselves, so the pen is centred on them. The w % 2 term only matters for odd widths. The
  // shift then moves the box into mask coordinates.
  const QRectF box(origin + QPointF(w / 2, w / 2) + shift,
                   origin + QPointF(bounds.width() - w / 2 - w % 2, bounds.height() - w / 2 - w % 2) + shift);
  const QPointF a = QPointF(from) + shift;
  const QPointF b = QPointF(to) + shift;
  // The outline mask is drawn without a fill, so the filled mask's extra pixels are the inside.
  // Outline pixels are tested first and win over the fill.
  const QImage outline = Mask(kind, visible.size(), box, a, b, w, false);
  const QImage inside = filled ? Mask(kind, visible.size(), box, a, b, w, true) : QImage();
  // The alpha byte is forced to 255, so every pixel set is opaque whatever alpha the colours
  // carry.
  const QRgb line = color | 0xFF000000u;
  const QRgb area = fill | 0xFF000000u;
  for (int y = 0; y < visible.height(); ++y) {
    const uchar* o = outline.constScanLine(y);
    const uchar* in = filled ? inside.constScanLine(y) : nullptr;
    auto* target = reinterpret_cast<QRgb*>(bitmap.scanLine(visible.top() + y)) + visible.left();
    for (int x = 0; x < visible.width(); ++x) {
      if (o[x] != 0) {
        target[x] = line;
      } else if (in && in[x] != 0) {
        target[x] = area;
      }
    }
  }
}

}  // namespace vidoka::world
