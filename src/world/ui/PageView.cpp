#include "world/ui/PageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "world/PaintTools.h"
#include "world/Turtle.h"

// The arrow pictures of the scroll bars live in this static library;
// nothing else refers to them, so they are registered by hand.
static void InitPageViewResources() { Q_INIT_RESOURCE(pageview); }

namespace vidoka::world::ui {

TPageView::TPageView(QWidget* parent) : QAbstractScrollArea(parent) {
  static const bool registered = (InitPageViewResources(), true);
  (void)registered;
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameShape(QFrame::NoFrame);
  frameTimer_ = new QTimer(this);
  frameTimer_->setSingleShot(true);
  connect(frameTimer_, &QTimer::timeout, this, &TPageView::ComposeFrame);
  // The scroll bars show a dark thumb on a light track: with the plain
  // style the thumb is lighter than its track and reads as an empty track,
  // so pupils drag the wrong part.
  setStyleSheet(QStringLiteral(
      "QScrollBar { background: #e9e9e9; border: 1px solid #c8c8c8; }"
      "QScrollBar:horizontal { height: 15px; margin: 0 15px 0 15px; }"
      "QScrollBar:vertical { width: 15px; margin: 15px 0 15px 0; }"
      "QScrollBar::handle { background: #8a8a8a; border: 1px solid #6f6f6f; border-radius: 3px; }"
      "QScrollBar::handle:hover { background: #6f6f6f; }"
      "QScrollBar::handle:horizontal { min-width: 24px; margin: 2px 0; }"
      "QScrollBar::handle:vertical { min-height: 24px; margin: 0 2px; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
      "QScrollBar::add-line, QScrollBar::sub-line { background: #dcdcdc; border: 1px solid #c8c8c8; "
      "subcontrol-origin: margin; }"
      "QScrollBar::add-line:horizontal { width: 14px; subcontrol-position: right; }"
      "QScrollBar::sub-line:horizontal { width: 14px; subcontrol-position: left; }"
      "QScrollBar::add-line:vertical { height: 14px; subcontrol-position: bottom; }"
      "QScrollBar::sub-line:vertical { height: 14px; subcontrol-position: top; }"
      "QScrollBar::left-arrow { image: url(:/pageview/arrow-left.svg); width: 10px; height: 10px; }"
      "QScrollBar::right-arrow { image: url(:/pageview/arrow-right.svg); width: 10px; height: 10px; }"
      "QScrollBar::up-arrow { image: url(:/pageview/arrow-up.svg); width: 10px; height: 10px; }"
      "QScrollBar::down-arrow { image: url(:/pageview/arrow-down.svg); width: 10px; height: 10px; }"));
}

void TPageView::SetTurtles(TTurtles* turtles) {
  turtles_ = turtles;
  composer_.Reset();
  PageResized();
}

void TPageView::RefreshPage() {
  if (!turtles_ || frameTimer_->isActive()) return;
  const qint64 since = lastFrame_.isValid() ? lastFrame_.elapsed() : kFrameMs;
  if (since >= kFrameMs) {
    ComposeFrame();
  } else {
    frameTimer_->start(static_cast<int>(kFrameMs - since));
  }
}

void TPageView::ComposeFrame() {
  lastFrame_.start();
  if (!turtles_) return;
  if (PageSize() != lastPageSize_) {
    PageResized();
    return;
  }
  const QRegion changed = composer_.Update(turtles_->View);
  if (!changed.isEmpty()) viewport()->update(changed.translated(PageOrigin()));
}

const QImage& TPageView::ShownPage() {
  if (turtles_) composer_.Update(turtles_->View);
  return composer_.Picture();
}

QSize TPageView::PageSize() const {
  return turtles_ ? QSize(turtles_->PageWidth, turtles_->PageHeight) : QSize();
}

void TPageView::PageResized() {
  lastPageSize_ = PageSize();
  UpdateScrollBars();
  viewport()->update();
}

void TPageView::UpdateScrollBars() {
  const QSize page = PageSize();
  const QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, page.width() - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, page.height() - view.height()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

QPoint TPageView::PageOrigin() const {
  const QSize page = PageSize();
  const QSize view = viewport()->size();
  // Centred when smaller than the view, else scrolled.
  const int x = page.width() < view.width() ? (view.width() - page.width()) / 2
                                            : -horizontalScrollBar()->value();
  const int y = page.height() < view.height() ? (view.height() - page.height()) / 2
                                              : -verticalScrollBar()->value();
  return {x, y};
}

QPoint TPageView::ViewportToPage(QPoint point) const { return point - PageOrigin(); }

void TPageView::paintEvent(QPaintEvent* event) {
  if (turtles_ && PageSize() != lastPageSize_) {
    lastPageSize_ = PageSize();
    UpdateScrollBars();
  }
  QPainter painter(viewport());
  const QRegion asked = event->region();
  if (!turtles_) {
    painter.fillRect(viewport()->rect(), QColor::fromRgb(kSurround));
    return;
  }
  // The picture is brought up to date first; what changed outside the part
  // asked for is painted by a paint of its own.
  const QPoint origin = PageOrigin();
  const QRegion changed = composer_.Update(turtles_->View).translated(origin);
  if (!changed.isEmpty() && !asked.contains(changed.boundingRect())) viewport()->update(changed - asked);
  const QImage& picture = composer_.Picture();
  const QRect pageRect(origin, picture.size());
  for (const QRect& r : asked - QRegion(pageRect)) painter.fillRect(r, QColor::fromRgb(kSurround));
  // The composed page is opaque: copied, not blended.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& r : asked & QRegion(pageRect)) painter.drawImage(r.topLeft(), picture, r.translated(-origin));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!frame_.isEmpty()) {
    // The marching frame: an 8 x 8 black and white pattern that moves up
    // two rows a step.
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) pattern.setPixel(x, y, MarqueeCellWhite(framePhase_, x, y) ? 0xFFFFFFFFu : 0xFF000000u);
    }
    painter.setPen(QPen(QBrush(pattern), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame_.translated(origin).adjusted(0, 0, -1, -1));
  }
}

QRect TPageView::FrameArea(const QRect& frame) const {
  return frame.isEmpty() ? QRect() : frame.translated(PageOrigin()).adjusted(-1, -1, 1, 1);
}

void TPageView::SetSelectionFrame(const QRect& frame, int phase) {
  if (frame == frame_ && phase == framePhase_) return;
  // Only the pixels of the old and the new frame.
  for (const QRect& area : {FrameArea(frame_), FrameArea(frame)}) {
    if (area.isEmpty()) continue;
    viewport()->update(QRect(area.left(), area.top(), area.width(), 2));
    viewport()->update(QRect(area.left(), area.bottom() - 1, area.width(), 2));
    viewport()->update(QRect(area.left(), area.top(), 2, area.height()));
    viewport()->update(QRect(area.right() - 1, area.top(), 2, area.height()));
  }
  frame_ = frame;
  framePhase_ = phase;
}

void TPageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void TPageView::scrollContentsBy(int, int) { viewport()->update(); }

void TPageView::mousePressEvent(QMouseEvent* event) {
  emit PagePressed(ViewportToPage(event->position().toPoint()), event->button(), event->modifiers());
}

void TPageView::mouseMoveEvent(QMouseEvent* event) {
  emit PageMoved(ViewportToPage(event->position().toPoint()), event->buttons(), event->modifiers());
}

void TPageView::mouseReleaseEvent(QMouseEvent* event) {
  emit PageReleased(ViewportToPage(event->position().toPoint()), event->button());
}

void TPageView::mouseDoubleClickEvent(QMouseEvent* event) {
  emit PageDoubleClicked(ViewportToPage(event->position().toPoint()));
}

}  // namespace vidoka::world::ui
