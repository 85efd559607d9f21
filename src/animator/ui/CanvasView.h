// The editing canvas: a scrolling view of the current phase picture at an
// integer zoom (1..30) or fitted to the window, with the grid from zoom 4
// on. It draws only the visible part of the picture, scaled once, and turns
// the mouse into the editor's press, drag and release at picture points.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>

namespace vidoka::animator {
class TEditor;
}

namespace vidoka::animator::ui {

class TCanvasView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr QRgb kBackColor = 0xFF839C9Cu;  // the Windows colour 0x9C9C83

  explicit TCanvasView(TEditor& editor, QWidget* parent = nullptr);

  int Zoom() const { return zoom_; }
  // Switches fit-to-window off and sets the zoom (limited to 1..30).
  void SetZoom(int zoom);
  void ZoomIn() { SetZoom(zoom_ + 1); }
  void ZoomOut() { SetZoom(zoom_ - 1); }
  bool FitToWindow() const { return fit_; }
  // On: the zoom that shows the whole picture (at least 1), recomputed on
  // every resize. Off: zoom 1.
  void SetFitToWindow(bool on);
  bool Grid() const { return grid_; }
  void SetGrid(bool on);
  // Whether grid lines are drawn now (grid on and zoom above 3).
  bool GridShown() const;

  // The picture point under a point of the viewport.
  QPoint PicturePoint(QPoint viewportPoint) const;
  // The viewport point of a picture point's top-left corner.
  QPoint ViewportPoint(QPoint picturePoint) const;
  // The picture size changed: scroll ranges (and the fitted zoom) anew.
  void PictureResized();

 signals:
  void ZoomChanged(int zoom);
  // The pointer moved over the canvas: its picture point and whether that
  // lies inside the picture.
  void PointerMoved(QPoint point, bool inside);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  QSize PictureSize() const;
  void UpdateRanges();
  void ApplyFit();
  void UpdateCursor(QPoint picturePoint);

  TEditor& editor_;
  int zoom_ = 1;
  bool fit_ = false;
  bool grid_ = false;
};

}  // namespace vidoka::animator::ui
