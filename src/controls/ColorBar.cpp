/*
 * Draws and drives a one-row colour bar. SetColors and SetTransparentCell store the state and
 * repaint. CellRect and CellAt convert between cell indexes and pixels through the same
 * proportional split of the width, and paintEvent fills each cell from ColorOfCell. The mouse
 * handlers turn presses, moves and releases into signals; a Ctrl+left press enters a picking state
 * that lasts until the left button is released, and while it lasts moves emit PickMoved instead of
 * Hovered.
 */
#include "controls/ColorBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace vidoka::controls {

void DrawTransparencyGlyph(QPainter& p, const QRect& area) {
  // The square size is a quarter of the shorter side but at least 2, so a 16 x 16 area gives s = 4
  // and a 4 x 4 chequer of 16 pixels.
  const int s = std::max(2, std::min(area.width(), area.height()) / 4);
  const QRect box(area.center().x() - 2 * s + 1, area.center().y() - 2 * s + 1, 4 * s, 4 * s);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      p.fillRect(box.x() + x * s, box.y() + y * s, s, s, (x + y) % 2 == 0 ? QColor(255, 255, 255) : QColor(190, 190, 190));
    }
  }
  p.setPen(QPen(QColor(220, 0, 0), std::max(1, s / 2)));
  p.drawLine(box.bottomLeft(), box.topRight());
  p.setPen(Qt::black);
  p.drawRect(box.adjusted(0, 0, -1, -1));
}

TColorBar::TColorBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ImgColor"));
  setMouseTracking(true);
  setMinimumHeight(16);
}

void TColorBar::SetColors(const QList<QRgb>& colors) {
  colors_ = colors;
  update();
}

void TColorBar::SetTransparentCell(bool shown, QRgb color) {
  transparentCell_ = shown;
  // Alpha is forced to 255, so the cell is painted opaque whatever the caller passed.
  transparentColor_ = color | 0xFF000000u;
  update();
}

QRect TColorBar::CellRect(int index) const {
  const int n = CellCount();
  if (n == 0 || index < (transparentCell_ ? -1 : 0) || index >= static_cast<int>(colors_.size())) return {};
  const int position = Position(index);
  // Cell edges come from position * width / n in 64-bit arithmetic. With 5 cells over 100 pixels,
  // position 2 spans 40 to 60, and neighbouring cells share their edges exactly.
  const int x0 = static_cast<int>(static_cast<qint64>(position) * width() / n);
  const int x1 = static_cast<int>(static_cast<qint64>(position + 1) * width() / n);
  return {x0, 0, x1 - x0, height()};
}

int TColorBar::CellAt(QPoint point) const {
  const int n = CellCount();
  if (n == 0 || !rect().contains(point)) return kNoCell;
  // This is the inverse of CellRect: x = 59 with 5 cells over 100 pixels gives 2. The clamp keeps
  // the result at most n - 1, and with the transparent cell shown, position 0 maps back to -1.
  const int position = std::min(n - 1, static_cast<int>(static_cast<qint64>(point.x()) * n / std::max(1, width())));
  return transparentCell_ ? position - 1 : position;
}

QRgb TColorBar::ColorOfCell(int index) const {
  if (index == kTransparentCell && transparentCell_) return transparentColor_;
  if (index < 0 || index >= colors_.size()) return 0;
  return colors_[index] | 0xFF000000u;
}

void TColorBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const int first = transparentCell_ ? -1 : 0;
  for (int i = first; i < colors_.size(); ++i) {
    // Trimming one pixel off the right and bottom lets the white background show through as the
    // lines between cells.
    const QRect cell = CellRect(i).adjusted(0, 0, -1, -1);
    p.fillRect(cell, QColor::fromRgb(ColorOfCell(i)));
    if (i == kTransparentCell) DrawTransparencyGlyph(p, cell);
  }
}

void TColorBar::mousePressEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
    // Picking starts even outside any cell, because it is checked before the cell test; picking_
    // stays set until mouseReleaseEvent sees the left button.
    picking_ = true;
    emit PickStarted();
    emit PickMoved(event->globalPosition().toPoint());
    return;
  }
  if (cell == kNoCell) return;
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) emit CellClicked(cell, event->button());
}

void TColorBar::mouseMoveEvent(QMouseEvent* event) {
  if (picking_) {
    emit PickMoved(event->globalPosition().toPoint());
    return;
  }
  emit Hovered(CellAt(event->position().toPoint()));
}

void TColorBar::mouseReleaseEvent(QMouseEvent* event) {
  if (picking_ && event->button() == Qt::LeftButton) {
    picking_ = false;
    emit PickEnded();
  }
}

void TColorBar::mouseDoubleClickEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && cell != kNoCell) emit CellDoubleClicked(cell);
}

void TColorBar::leaveEvent(QEvent* event) {
  emit Hovered(kNoCell);
  QWidget::leaveEvent(event);
}

}  // namespace vidoka::controls
