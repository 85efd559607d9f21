/*
 * Draws each tool's glyph with QPainter into any rectangle, so one drawing serves both the
 * tool-bar icons and the canvas pointers. ToolIcon paints the glyph onto a transparent 24×24
 * pixmap. ToolCursor and PointerCursor paint it into an 18×18 box beside a two-tone cross, whose
 * centre is the cursor's hot spot. The arrow tool, the hand and the plain tool pointer use
 * standard Qt cursors instead.
 */
#include "animator/ui/ToolArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace vidoka::animator::ui {

namespace {

const QColor kInk(30, 30, 30);
const QColor kWood(214, 160, 60);
const QColor kPaint(200, 40, 40);

}  // namespace

void DrawToolGlyph(QPainter& p, TToolCode code, const QRect& a) {
  // Saving and restoring around the drawing leave the caller's pen, brush and render hints as they
  // were.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(Qt::NoBrush);
  const QRectF r = QRectF(a).adjusted(2, 2, -2, -2);
  const qreal w = r.width();
  const qreal h = r.height();
  // Maps fractions of the inset rectangle to points, so each glyph scales with the area. In a
  // 24×24 icon the inset is 20×20, and at(0.5, 0.5) is (12, 12).
  const auto at = [&](qreal fx, qreal fy) { return QPointF(r.left() + fx * w, r.top() + fy * h); };
  switch (code) {
    case TToolCode::Point: {
      QPainterPath arrow;
      arrow.moveTo(at(0.2, 0.05));
      arrow.lineTo(at(0.2, 0.85));
      arrow.lineTo(at(0.4, 0.65));
      arrow.lineTo(at(0.55, 0.95));
      arrow.lineTo(at(0.67, 0.9));
      arrow.lineTo(at(0.52, 0.6));
      arrow.lineTo(at(0.8, 0.6));
      arrow.closeSubpath();
      p.setBrush(Qt::white);
      p.drawPath(arrow);
      break;
    }
    case TToolCode::Pen: {
      QPainterPath pencil;
      pencil.moveTo(at(0.1, 0.9));
      pencil.lineTo(at(0.2, 0.62));
      pencil.lineTo(at(0.72, 0.1));
      pencil.lineTo(at(0.9, 0.28));
      pencil.lineTo(at(0.38, 0.8));
      pencil.closeSubpath();
      p.setBrush(kWood);
      p.drawPath(pencil);
      p.drawLine(at(0.2, 0.62), at(0.38, 0.8));
      break;
    }
    case TToolCode::Brush:
      p.setPen(QPen(kWood, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(at(0.9, 0.1), at(0.45, 0.55));
      p.setPen(QPen(kInk, 1));
      p.setBrush(kPaint);
      p.drawEllipse(QRectF(at(0.1, 0.5), at(0.5, 0.9)));
      break;
    case TToolCode::Select:
      p.setPen(QPen(kInk, 1.5, Qt::DashLine));
      p.drawRect(QRectF(at(0.1, 0.2), at(0.9, 0.8)));
      break;
    case TToolCode::Spray:
      p.setBrush(QColor(120, 140, 200));
      p.drawRoundedRect(QRectF(at(0.45, 0.35), at(0.85, 0.95)), 2, 2);
      p.drawRect(QRectF(at(0.55, 0.2), at(0.75, 0.35)));
      p.setPen(QPen(kPaint, 2, Qt::SolidLine, Qt::RoundCap));
      for (const QPointF& d : {at(0.1, 0.1), at(0.25, 0.25), at(0.1, 0.35), at(0.3, 0.05), at(0.2, 0.45)}) {
        p.drawPoint(d);
      }
      break;
    case TToolCode::Fill: {
      QPainterPath bucket;
      bucket.moveTo(at(0.15, 0.35));
      bucket.lineTo(at(0.65, 0.35));
      bucket.lineTo(at(0.58, 0.9));
      bucket.lineTo(at(0.22, 0.9));
      bucket.closeSubpath();
      p.setBrush(QColor(200, 200, 210));
      p.drawPath(bucket);
      p.setPen(Qt::NoPen);
      p.setBrush(kPaint);
      p.drawEllipse(QRectF(at(0.72, 0.45), at(0.92, 0.7)));
      break;
    }
    case TToolCode::Ellipse:
    case TToolCode::FilledEllipse:
      // The filled and empty variants share one outline; only the brush differs.
      if (code == TToolCode::FilledEllipse) p.setBrush(kPaint);
      p.drawEllipse(QRectF(at(0.08, 0.2), at(0.92, 0.8)));
      break;
    case TToolCode::Rectangle:
    case TToolCode::FilledRectangle:
      if (code == TToolCode::FilledRectangle) p.setBrush(kPaint);
      p.drawRect(QRectF(at(0.1, 0.2), at(0.9, 0.8)));
      break;
    case TToolCode::Line:
      p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(at(0.1, 0.9), at(0.9, 0.1));
      break;
    case TToolCode::HotSpot:
      p.drawLine(at(0.5, 0.05), at(0.5, 0.95));
      p.drawLine(at(0.05, 0.5), at(0.95, 0.5));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 0, 0));
      // The dot's radius is 12% of each side, so the red dot scales with the glyph.
      p.drawEllipse(at(0.5, 0.5), w * 0.12, h * 0.12);
      break;
  }
  p.restore();
}

QIcon ToolIcon(TToolCode code) {
  // The pixmap is filled with transparency first, since a new QPixmap's contents are
  // uninitialized.
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  DrawToolGlyph(p, code, pixmap.rect());
  return QIcon(pixmap);
}

namespace {

// A 32 x 32 pointer: a cross at (7, 7), the hot spot, with a glyph beside it.
QCursor CrossWith(const std::function<void(QPainter&, const QRect&)>& glyph) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Each arm is drawn 3 pixels wide in white and then 1 pixel wide in black on top, so the cross
  // shows on both dark and light pictures. The arms leave a gap around (7, 7), the hot spot
  // itself.
  for (const QColor& c : {QColor(Qt::white), QColor(Qt::black)}) {
    p.setPen(QPen(c, c == Qt::white ? 3 : 1));
    p.drawLine(7, 0, 7, 5);
    p.drawLine(7, 9, 7, 14);
    p.drawLine(0, 7, 5, 7);
    p.drawLine(9, 7, 14, 7);
  }
  // The glyph box runs from (13, 13) to (30, 30), clear of the cross, whose arms end at 14.
  glyph(p, QRect(13, 13, 18, 18));
  return QCursor(pixmap, 7, 7);
}

}  // namespace

QCursor ToolCursor(TToolCode code) {
  // The rest position uses the system arrow, without the cross.
  if (code == TToolCode::Point) return QCursor(Qt::ArrowCursor);
  return CrossWith([code](QPainter& p, const QRect& area) { DrawToolGlyph(p, code, area); });
}

QCursor PointerCursor(TPointerKind kind) {
  switch (kind) {
    case TPointerKind::Hand:
      return QCursor(Qt::OpenHandCursor);
    case TPointerKind::Picker:
      // The picker and the capture pointer draw their own small glyphs instead of a tool's.
      return CrossWith([](QPainter& p, const QRect& area) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(200, 230, 255));
        p.drawRoundedRect(QRectF(area).adjusted(6, 0, -6, -4), 2, 2);
        p.drawLine(area.center().x(), area.bottom() - 4, area.center().x(), area.bottom());
      });
    case TPointerKind::Capture:
      return CrossWith([](QPainter& p, const QRect& area) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(area.adjusted(1, 4, -2, -3));
        p.setBrush(Qt::white);
        p.drawEllipse(area.center(), 3, 3);
      });
    case TPointerKind::Tool:
      break;
  }
  // Tool, and any kind not handled above, gets the standard cross.
  return QCursor(Qt::CrossCursor);
}

}  // namespace vidoka::animator::ui
