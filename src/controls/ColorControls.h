// Small colour controls shared by the windows: a framed square showing one
// colour, and a box of palette cells.
#pragma once

#include <QColor>
#include <QRgb>
#include <QWidget>

#include <span>
#include <vector>

namespace vidoka::controls {

// A framed square showing a colour (`ShapePen`, `ShapeBack`), or the
// transparency glyph where the colour is "transparent"; a click is
// reported.
class TColorShape : public QWidget {
  Q_OBJECT

 public:
  explicit TColorShape(QWidget* parent = nullptr);
  void SetColor(const QColor& color);
  QColor Color() const { return color_; }
  void SetTransparent(bool transparent);
  bool Transparent() const { return transparent_; }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor color_ = Qt::black;
  bool transparent_ = false;
};

// Palette cells in rows, each outlined in white, in a sunken frame; the
// cells share the width and height evenly.
class TPaletteBox : public QWidget {
  Q_OBJECT

 public:
  explicit TPaletteBox(QWidget* parent = nullptr);
  // The colours (opaque ARGB), row by row, `rows` rows.
  void SetPalette(std::span<const QRgb> colors, int rows);
  const std::vector<QRgb>& Palette() const { return colors_; }
  int Rows() const { return rows_; }
  int Columns() const;
  // The cell rectangle of a palette index.
  QRect CellRect(int index) const;
  // The palette index at a point of the control, or -1.
  int IndexAt(QPoint point) const;

 signals:
  // A mouse button went down, or the left one was double-clicked, at a
  // point of the control.
  void Pressed(QPoint point, Qt::MouseButton button);
  void DoubleClicked(QPoint point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::vector<QRgb> colors_;
  int rows_ = 1;
};

}  // namespace vidoka::controls
