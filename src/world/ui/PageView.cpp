/*
 * Shows the page held by TTurtles through a TPageComposer inside a scroll area, scaled by nearest
 * neighbour and either centred or scrolled, and maps mouse positions back to page pixels for the
 * page signals. RefreshPage limits composition to one frame per kFrameMs using lastFrame_ and a
 * single-shot timer. ComposeFrame asks the composer for the page rectangles that changed and
 * invalidates only their viewport images. paintEvent brings the composer up to date again, fills
 * the surround, copies or scales the parts asked for, and draws the marching selection frame.
 * Every mapping rests on Scale and PageOrigin, and changes of zoom, fit and page size all pass
 * through UpdateScrollBars.
 */
#include "world/ui/PageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/PaintTools.h"
#include "world/Turtle.h"

// The arrow pictures of the scroll bars live in this static library;
// nothing else refers to them, so they are registered by hand.
static void InitPageViewResources() { Q_INIT_RESOURCE(pageview); }

namespace vidoka::world::ui {

TPageView::TPageView(QWidget* parent) : QAbstractScrollArea(parent) {
  // The comma operator makes the registration the static's initialiser, so it runs once per
  // process, on the first view built.
  static const bool registered = (InitPageViewResources(), true);
  (void)registered;
  // Tracking lets moves without a button pressed still emit PageMoved.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  // paintEvent covers every pixel it is asked for, with either surround or page, so Qt need not
  // clear the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameShape(QFrame::NoFrame);
  frameTimer_ = new QTimer(this);
  // One deferred compose at a time; RefreshPage ignores calls while it is pending.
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
  // The composer's picture belongs to the previous page, so it starts over.
  composer_.Reset();
  PageResized();
}

void TPageView::RefreshPage() {
  // While a deferred frame is pending, further requests are dropped; that frame's compose picks up
  // their changes.
  if (!turtles_ || frameTimer_->isActive()) return;
  // With no frame yet, a whole frame counts as elapsed, so the first call composes at once.
  // Example: with the last frame 6 ms ago, the timer is set to 10 ms.
  const qint64 since = lastFrame_.isValid() ? lastFrame_.elapsed() : kFrameMs;
  if (since >= kFrameMs) {
    ComposeFrame();
  } else {
    frameTimer_->start(static_cast<int>(kFrameMs - since));
  }
}

void TPageView::ComposeFrame() {
  // The time is taken first so that even the early returns count as a frame for throttling.
  lastFrame_.start();
  if (!turtles_) return;
  // A page whose size changed is repainted whole through PageResized instead of by changed
  // rectangles.
  if (PageSize() != lastPageSize_) {
    PageResized();
    return;
  }
  const QRegion changed = composer_.Update(turtles_->View);
  for (const QRect& r : changed) viewport()->update(PageToViewport(r));
}

const QImage& TPageView::ShownPage() {
  // The changed region is not needed here; the call only brings the picture up to date.
  if (turtles_) composer_.Update(turtles_->View);
  return composer_.Picture();
}

QSize TPageView::PageSize() const {
  return turtles_ ? QSize(turtles_->PageWidth, turtles_->PageHeight) : QSize();
}

double TPageView::Scale() const {
  // Fitting ignores zoom_. Example: a 640 x 480 page in a 1280 x 1000 view gives min(2.0, 2.083) =
  // 2.0.
  if (!fit_) return zoom_ / 100.0;
  const QSize page = PageSize();
  const QSize view = viewport()->size();
  // An empty page or view gives 1, which avoids dividing by a zero width or height.
  if (page.isEmpty() || view.isEmpty()) return 1.0;
  return std::min(static_cast<double>(view.width()) / page.width(),
                  static_cast<double>(view.height()) / page.height());
}

QSize TPageView::ShownSize() const {
  const QSize page = PageSize();
  const double scale = Scale();
  QSize shown(static_cast<int>(std::lround(page.width() * scale)), static_cast<int>(std::lround(page.height() * scale)));
  // Fitted, never a pixel beyond the view.
  if (fit_) shown = shown.boundedTo(viewport()->size());
  return shown;
}

void TPageView::PageResized() {
  lastPageSize_ = PageSize();
  UpdateScrollBars();
  viewport()->update();
}

void TPageView::UpdateScrollBars() {
  const QSize page = ShownSize();
  const QSize view = viewport()->size();
  // The range is how far the shown page exceeds the view, and 0 when it fits, leaving the bar with
  // no travel.
  horizontalScrollBar()->setRange(0, std::max(0, page.width() - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, page.height() - view.height()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

QPoint TPageView::PageOrigin() const {
  const QSize page = ShownSize();
  const QSize view = viewport()->size();
  // Centred when smaller than the view, else scrolled.
  const int x = page.width() < view.width() ? (view.width() - page.width()) / 2
                                            : -horizontalScrollBar()->value();
  const int y = page.height() < view.height() ? (view.height() - page.height()) / 2
                                              : -verticalScrollBar()->value();
  return {x, y};
}

QPoint TPageView::ViewportToPage(QPoint point) const {
  const QPoint offset = point - PageOrigin();
  const double scale = Scale();
  // At scale 1 the offset is already the page pixel, and no floating point is involved.
  if (scale == 1.0) return offset;
  // Example: at scale 2, offset 5 gives floor(5.5 / 2) = 2, and offset -1 gives floor(-0.25) = -1,
  // so points left of the page map to negative page pixels.
  return {static_cast<int>(std::floor((offset.x() + 0.5) / scale)),
          static_cast<int>(std::floor((offset.y() + 0.5) / scale))};
}

QPoint TPageView::CornerToViewport(QPoint corner) const {
  // The first viewport pixel whose centre lies in the page pixel.
  const double scale = Scale();
  // Example: at scale 1.5, corner 3 gives ceil(4.5 - 0.5) = 4, and viewport pixel 4 maps back
  // through floor(4.5 / 1.5) = 3.
  return PageOrigin() + QPoint(static_cast<int>(std::ceil(corner.x() * scale - 0.5)),
                               static_cast<int>(std::ceil(corner.y() * scale - 0.5)));
}

QRect TPageView::PageToViewport(const QRect& page) const {
  if (page.isEmpty()) return {};
  // QRect's bottomRight is inclusive, so the corner one past it is mapped and then stepped back a
  // pixel, giving the last viewport pixel before the next page pixel begins.
  return {CornerToViewport(page.topLeft()), CornerToViewport(page.bottomRight() + QPoint(1, 1)) - QPoint(1, 1)};
}

QImage TPageView::ScaledPart(const QRect& part) const {
  const QImage& picture = composer_.Picture();
  const QPoint origin = PageOrigin();
  const double scale = Scale();
  // The clamp keeps every source index inside the picture when a viewport pixel near an edge
  // rounds past the page.
  const auto source = [&](int v, int o, int limit) {
    return std::clamp(static_cast<int>(std::floor((v - o + 0.5) / scale)), 0, limit - 1);
  };
  // The column map is worked out once per part and reused for every row.
  std::vector<int> columns(static_cast<std::size_t>(part.width()));
  for (int x = 0; x < part.width(); ++x) {
    columns[static_cast<std::size_t>(x)] = source(part.left() + x, origin.x(), picture.width());
  }
  QImage scaled(part.size(), QImage::Format_ARGB32);
  for (int y = 0; y < part.height(); ++y) {
    // Rows are read as QRgb, so the composed picture must use 32 bits per pixel.
    const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(source(part.top() + y, origin.y(), picture.height())));
    auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
    for (int x = 0; x < part.width(); ++x) to[x] = from[columns[static_cast<std::size_t>(x)]];
  }
  return scaled;
}

void TPageView::SetZoom(int percent) {
  // Nearest step; because the comparison is strict, a tie keeps the smaller step. Example: 125 is
  // 25 from both 100 and 150, so it gives 100.
  int step = kZoomSteps.front();
  for (int s : kZoomSteps) {
    if (std::abs(s - percent) < std::abs(step - percent)) step = s;
  }
  if (step == zoom_) return;
  // The page point in the middle of the view stays in the middle.
  const QPoint middle(viewport()->width() / 2, viewport()->height() / 2);
  // Taken before zoom_ changes, because ViewportToPage uses the current scale.
  const QPoint kept = ViewportToPage(middle);
  zoom_ = step;
  // The ranges are widened before setValue, because the scroll bars clamp values to their range.
  UpdateScrollBars();
  // In fit mode the new zoom is only stored and shows once fitting is turned off.
  if (!fit_) {
    const double scale = Scale();
    // Example: kept x = 100 at a new scale of 2 with middle x 300 gives 201 - 300 = -99, which the
    // scroll bar clamps to 0.
    horizontalScrollBar()->setValue(static_cast<int>(std::lround((kept.x() + 0.5) * scale)) - middle.x());
    verticalScrollBar()->setValue(static_cast<int>(std::lround((kept.y() + 0.5) * scale)) - middle.y());
  }
  viewport()->update();
  emit ZoomChanged(zoom_);
}

void TPageView::ZoomIn() {
  // The first step above the current zoom; at 400 there is none and nothing happens.
  const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
  if (next != kZoomSteps.end()) SetZoom(*next);
}

void TPageView::ZoomOut() {
  // The position of the current zoom; the step before it is the next smaller one, and at 100 there
  // is none.
  const auto here = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
  if (here != kZoomSteps.begin()) SetZoom(*(here - 1));
}

void TPageView::SetFitToView(bool fit) {
  if (fit == fit_) return;
  fit_ = fit;
  UpdateScrollBars();
  viewport()->update();
}

void TPageView::paintEvent(QPaintEvent* event) {
  // A paint can arrive before ComposeFrame has noticed a new page size, so the scroll bars are
  // brought in line here as well.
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
  QRegion changed;
  for (const QRect& r : composer_.Update(turtles_->View)) changed += PageToViewport(r);
  // Only the changed pixels outside the asked region need a paint of their own; the rest are
  // painted now.
  const QRegion elsewhere = changed - asked;
  if (!elsewhere.isEmpty()) viewport()->update(elsewhere);
  const QImage& picture = composer_.Picture();
  const QPoint origin = PageOrigin();
  const QRect pageRect(origin, ShownSize());
  // The surround is painted only where the asked region falls outside the page.
  for (const QRect& r : asked - QRegion(pageRect)) painter.fillRect(r, QColor::fromRgb(kSurround));
  // The composed page is opaque: copied, not blended.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const bool unscaled = Scale() == 1.0;
  for (const QRect& r : asked & QRegion(pageRect)) {
    if (unscaled) {
      painter.drawImage(r.topLeft(), picture, r.translated(-origin));
    } else {
      painter.drawImage(r.topLeft(), ScaledPart(r));
    }
  }
  // Restored before the frame is drawn, so the frame's pattern is painted with normal blending.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!frame_.isEmpty()) {
    // The marching frame: an 8 x 8 black and white pattern that moves up
    // two rows a step; one viewport pixel wide at any zoom.
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
      // The pattern's pixels are opaque white or opaque black, depending on MarqueeCellWhite for
      // the phase.
      for (int x = 0; x < 8; ++x) pattern.setPixel(x, y, MarqueeCellWhite(framePhase_, x, y) ? 0xFFFFFFFFu : 0xFF000000u);
    }
    painter.setPen(QPen(QBrush(pattern), 1));
    painter.setBrush(Qt::NoBrush);
    // A rectangle drawn with a one-pixel pen covers one more pixel to the right and below, so it
    // is shrunk by one to stay on the shown page pixels.
    painter.drawRect(PageToViewport(frame_).adjusted(0, 0, -1, -1));
  }
}

QRect TPageView::FrameArea(const QRect& frame) const {
  // Widened by a pixel on every side so that invalidating it covers everything the pen touches.
  return frame.isEmpty() ? QRect() : PageToViewport(frame).adjusted(-1, -1, 1, 1);
}

void TPageView::SetSelectionFrame(const QRect& frame, int phase) {
  // An unchanged frame and phase cost no repaint.
  if (frame == frame_ && phase == framePhase_) return;
  // Only the pixels of the old and the new frame.
  for (const QRect& area : {FrameArea(frame_), FrameArea(frame)}) {
    if (area.isEmpty()) continue;
    // Only two-pixel strips along each edge are invalidated, so the page inside the frame is not
    // painted again.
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
  // A new viewport size changes the scroll ranges, and in fit mode the scale too.
  UpdateScrollBars();
}

// The scroll offset is read in PageOrigin at paint time, so the whole viewport is repainted
// instead of its pixels being shifted.
void TPageView::scrollContentsBy(int, int) { viewport()->update(); }

void TPageView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // Ctrl + wheel: the view zoom, one step a notch.
  const int delta = event->angleDelta().y();
  // Any positive or negative delta is one step, however large it is.
  if (delta > 0) ZoomIn();
  if (delta < 0) ZoomOut();
  event->accept();
}

void TPageView::mousePressEvent(QMouseEvent* event) {
  // The positions are not clamped, so they can lie outside the page, with negative or too-large
  // coordinates.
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
