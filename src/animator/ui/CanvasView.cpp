/*
 * Draws the editor's current picture in a scroll area at zoom_ screen pixels per picture pixel and
 * passes the mouse on to the editor. Scroll bar values are offsets in zoomed viewport pixels.
 * PicturePoint and ViewportPoint convert between viewport and picture points, and UpdateRanges
 * must run whenever the picture size, the zoom or the viewport size changes, or the ranges no
 * longer fit. In fit mode ApplyFit recomputes the zoom on each resize, and SetZoom leaves fit
 * mode. Painting asks the editor to compose only the visible rectangle, then scales it once
 * without smoothing.
 */
#include "animator/ui/CanvasView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "animator/Editor.h"
#include "animator/StartOptions.h"

namespace vidoka::animator::ui {

namespace {

// Rounds toward minus infinity, so points left of or above the picture map to negative cells.
// Example: FloorDiv(-1, 8) is -((1+7)/8) = -1, where plain -1/8 would give 0, the first column. b
// must be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

TCanvasView::TCanvasView(TEditor& editor, QWidget* parent) : QAbstractScrollArea(parent), editor_(editor) {
  setObjectName(QStringLiteral("pbCanvas"));
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  UpdateRanges();
}

QSize TCanvasView::PictureSize() const {
  const QImage* picture = editor_.Picture();
  return picture == nullptr ? QSize(0, 0) : picture->size();
}

void TCanvasView::SetZoom(int zoom) {
  // Fit mode is switched off even when the zoom stays the same.
  fit_ = false;
  zoom = std::clamp(zoom, 1, kMaxZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  UpdateRanges();
  viewport()->update();
  emit ZoomChanged(zoom_);
}

void TCanvasView::SetFitToWindow(bool on) {
  fit_ = on;
  if (on) {
    ApplyFit();
  } else if (zoom_ != 1) {
    zoom_ = 1;
    UpdateRanges();
    viewport()->update();
    emit ZoomChanged(zoom_);
  }
}

void TCanvasView::ApplyFit() {
  const QSize p = PictureSize();
  const QSize v = viewport()->size();
  int zoom = 1;
  if (p.width() > 0 && p.height() > 0) {
    // The largest zoom at which the whole picture fits both ways. Example: viewport 600x400 and
    // picture 32x32 give min(18, 12) = 12. A picture larger than the viewport still gets 1.
    zoom = std::clamp(std::min(v.width() / p.width(), v.height() / p.height()), 1, kMaxZoom);
  }
  // ZoomChanged is emitted only on a real change. The ranges and the repaint always follow,
  // because the viewport size may have changed.
  if (zoom != zoom_) {
    zoom_ = zoom;
    emit ZoomChanged(zoom_);
  }
  UpdateRanges();
  viewport()->update();
}

void TCanvasView::SetGrid(bool on) {
  grid_ = on;
  viewport()->update();
}

bool TCanvasView::GridShown() const { return grid_ && zoom_ > 3; }

// Adds the scroll offset, then divides by the zoom, rounding down.
QPoint TCanvasView::PicturePoint(QPoint p) const {
  return {FloorDiv(p.x() + horizontalScrollBar()->value(), zoom_),
          FloorDiv(p.y() + verticalScrollBar()->value(), zoom_)};
}

QPoint TCanvasView::ViewportPoint(QPoint p) const {
  // The exact inverse for cell corners: (p * zoom_) minus the scroll offset.
  return {p.x() * zoom_ - horizontalScrollBar()->value(), p.y() * zoom_ - verticalScrollBar()->value()};
}

void TCanvasView::PictureResized() {
  if (fit_) {
    ApplyFit();
  } else {
    UpdateRanges();
    viewport()->update();
  }
}

void TCanvasView::UpdateRanges() {
  const QSize p = PictureSize();
  const QSize v = viewport()->size();
  // The content is one picture pixel wider and taller than the picture, plus 4 pixels. Example: 32
  // wide at zoom 8 gives 33*8+4 = 268, so a 200-wide viewport can scroll 0..68.
  const int w = (p.width() + 1) * zoom_ + 4;
  const int h = (p.height() + 1) * zoom_ + 4;
  horizontalScrollBar()->setRange(0, std::max(0, w - v.width()));
  horizontalScrollBar()->setPageStep(v.width());
  // One arrow step scrolls one picture pixel.
  horizontalScrollBar()->setSingleStep(std::max(1, zoom_));
  verticalScrollBar()->setRange(0, std::max(0, h - v.height()));
  verticalScrollBar()->setPageStep(v.height());
  verticalScrollBar()->setSingleStep(std::max(1, zoom_));
}

void TCanvasView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), QColor::fromRgb(kBackColor));
  const QSize size = PictureSize();
  if (size.isEmpty()) return;
  const int sx = horizontalScrollBar()->value();
  const int sy = verticalScrollBar()->value();
  // The visible part of the picture: the window size div zoom, rounded up,
  // from the scroll offset, no more than the picture.
  const int x0 = sx / zoom_;
  const int y0 = sy / zoom_;
  // The +1 covers a cell cut off at the left edge. Example: zoom 8 and sx 20 give x0 = 2, and at.x
  // is -4; a 100-wide viewport then needs (100+7)/8 + 1 = 14 columns, capped at what remains of
  // the picture.
  const int w = std::min(size.width() - x0, (viewport()->width() + zoom_ - 1) / zoom_ + 1);
  const int h = std::min(size.height() - y0, (viewport()->height() + zoom_ - 1) / zoom_ + 1);
  // Scrolled past the picture's end: only the background shows.
  if (w <= 0 || h <= 0) return;
  const QImage part = editor_.Compose(QRect(x0, y0, w, h));
  const QPoint at(x0 * zoom_ - sx, y0 * zoom_ - sy);
  if (zoom_ == 1) {
    p.drawImage(at, part);
  } else {
    // FastTransformation scales without smoothing, so each picture pixel stays a sharp zoom-sized
    // square.
    p.drawImage(at, part.scaled(w * zoom_, h * zoom_, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
  if (GridShown()) {
    p.setPen(QColor(128, 128, 128));
    // w+1 lines close the last column; rows likewise.
    for (int i = 0; i <= w; ++i) p.drawLine(at.x() + i * zoom_, at.y(), at.x() + i * zoom_, at.y() + h * zoom_);
    for (int j = 0; j <= h; ++j) p.drawLine(at.x(), at.y() + j * zoom_, at.x() + w * zoom_, at.y() + j * zoom_);
  }
}

void TCanvasView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  PictureResized();
}

// Scrolling only repaints; paintEvent reads the scroll values itself.
void TCanvasView::scrollContentsBy(int, int) { viewport()->update(); }

void TCanvasView::mousePressEvent(QMouseEvent* event) {
  // The point is not limited to the picture; the editor gets points outside it too.
  const QPoint p = PicturePoint(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    editor_.Press(p, TPaintButton::Left);
  } else if (event->button() == Qt::RightButton) {
    editor_.Press(p, TPaintButton::Right);
  }
  viewport()->update();
}

void TCanvasView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = PicturePoint(event->position().toPoint());
  const QSize size = PictureSize();
  const bool inside = QRect(QPoint(0, 0), size).contains(p);
  // (-1,-1) marks the pointer as off the picture.
  editor_.Hover = inside ? p : QPoint(-1, -1);
  // Either held button counts as a drag, matching the press, which handles both.
  if ((event->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0) editor_.Drag(p);
  UpdateCursor(p);
  emit PointerMoved(p, inside);
  viewport()->update();
}

void TCanvasView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    editor_.Release(PicturePoint(event->position().toPoint()));
  }
  viewport()->update();
}

void TCanvasView::leaveEvent(QEvent* event) {
  editor_.Hover = QPoint(-1, -1);
  emit PointerMoved(QPoint(-1, -1), false);
  QAbstractScrollArea::leaveEvent(event);
}

void TCanvasView::UpdateCursor(QPoint picturePoint) {
  Qt::CursorShape shape = Qt::CrossCursor;
  switch (editor_.Tool()) {
    case TToolCode::Point:
      shape = Qt::ArrowCursor;
      break;
    case TToolCode::Select:
      // Over an active selection the hand cursor shows; elsewhere the cross shows, as for a new
      // selection.
      shape = editor_.Selection.active && editor_.Selection.rect.contains(picturePoint) ? Qt::OpenHandCursor
                                                                                        : Qt::CrossCursor;
      break;
    case TToolCode::Fill:
      shape = Qt::PointingHandCursor;
      break;
    default:
      break;
  }
  viewport()->setCursor(shape);
}

}  // namespace vidoka::animator::ui
