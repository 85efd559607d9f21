// The page view: a scroll area that paints the composed page, centred when
// it is smaller than the view, on the dark teal of the surrounding area, and
// reports mouse positions in page pixels.
//
// The view keeps the composed page (a TPageComposer) and repaints only the
// page pixels that changed, at most once a frame (kFrameMs): RefreshPage
// asks for that, as often as the caller likes.
//
// The page can be shown enlarged, nearest neighbour so that its pixels stay
// sharp: by a view zoom of 100 % to 400 % in kZoomSteps, or, to fit the
// whole view keeping the page's aspect ratio (presentation). Viewport pixel
// v shows page pixel floor((v + 0.5 - origin) / scale); mouse positions are
// reported through the same mapping.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPoint>
#include <QRect>

#include <array>

#include "world/PageComposer.h"

class QTimer;

namespace vidoka::world {
class TTurtles;
}

namespace vidoka::world::ui {

class TPageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The colour around the page: RGB(0, 113, 113).
  static constexpr QRgb kSurround = 0xFF007171u;

  // The shortest time between two repaints of changed pixels: about the
  // screen's refresh.
  static constexpr int kFrameMs = 16;
  // The view zoom steps, in percent.
  static constexpr std::array<int, 5> kZoomSteps = {100, 150, 200, 300, 400};

  explicit TPageView(QWidget* parent = nullptr);

  void SetTurtles(TTurtles* turtles);
  TTurtles* Turtles() const { return turtles_; }

  // Page pixel under a point of the viewport.
  QPoint ViewportToPage(QPoint point) const;
  // Where the page's top-left lies in the viewport.
  QPoint PageOrigin() const;
  // Viewport pixels per page pixel.
  double Scale() const;
  // The viewport pixels that show the page pixels `page`.
  QRect PageToViewport(const QRect& page) const;

  // The view zoom in percent; SetZoom takes the nearest step. The page
  // point in the middle of the view stays there.
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);
  void ZoomIn();
  void ZoomOut();
  // Fitting the page to the view (presentation) overrides the zoom.
  void SetFitToView(bool fit);
  bool FitToView() const { return fit_; }

  // Call after the page size changed: the scroll bars follow.
  void PageResized();

  // The page may have changed: what changed is composed and repainted now,
  // or at the next frame when the last one was less than kFrameMs ago.
  void RefreshPage();
  // The picture the view shows, up to date with the page.
  const QImage& ShownPage();

  // The selection frame drawn over the page: a one-pixel dashed frame
  // around `frame` (page pixels) in the pattern of `phase`; an empty
  // rectangle shows none.
  void SetSelectionFrame(const QRect& frame, int phase);
  QRect SelectionFrame() const { return frame_; }

 signals:
  // Mouse events in page pixels.
  void PagePressed(QPoint page, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void PageMoved(QPoint page, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void PageReleased(QPoint page, Qt::MouseButton button);
  void PageDoubleClicked(QPoint page);
  // The view zoom changed (percent).
  void ZoomChanged(int percent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QSize PageSize() const;
  // The page's size on the viewport.
  QSize ShownSize() const;
  void UpdateScrollBars();
  // Viewport pixel (x, y) of the page's top-left corner pixel `corner`.
  QPoint CornerToViewport(QPoint corner) const;
  // The composed page, scaled, for the viewport pixels `part`.
  QImage ScaledPart(const QRect& part) const;
  void ComposeFrame();
  // Viewport pixels that show the selection frame `frame`.
  QRect FrameArea(const QRect& frame) const;

  TTurtles* turtles_ = nullptr;
  QSize lastPageSize_;
  QRect frame_;
  int framePhase_ = 0;
  int zoom_ = 100;
  bool fit_ = false;
  TPageComposer composer_;
  QTimer* frameTimer_ = nullptr;
  QElapsedTimer lastFrame_;
};

}  // namespace vidoka::world::ui
