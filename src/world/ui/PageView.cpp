#include "world/ui/PageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "world/Turtle.h"

namespace vidoka::world::ui {

TPageView::TPageView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameShape(QFrame::NoFrame);
}

void TPageView::SetTurtles(TTurtles* turtles) {
  turtles_ = turtles;
  PageResized();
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

void TPageView::paintEvent(QPaintEvent*) {
  if (turtles_ && PageSize() != lastPageSize_) {
    lastPageSize_ = PageSize();
    UpdateScrollBars();
  }
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), QColor::fromRgb(kSurround));
  if (!turtles_) return;
  painter.drawImage(PageOrigin(), turtles_->ComposePage());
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
  emit PageMoved(ViewportToPage(event->position().toPoint()), event->buttons());
}

void TPageView::mouseReleaseEvent(QMouseEvent* event) {
  emit PageReleased(ViewportToPage(event->position().toPoint()), event->button());
}

void TPageView::mouseDoubleClickEvent(QMouseEvent* event) {
  emit PageDoubleClicked(ViewportToPage(event->position().toPoint()));
}

}  // namespace vidoka::world::ui
