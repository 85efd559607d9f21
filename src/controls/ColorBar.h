// The colour-palette control of the Animator's windows (`ImgColor`): one row
// of colour cells, each an equal share of the bar's width, separated by
// white lines. With a transparent cell, one extra cell comes first, drawn in
// the transparent colour with the transparency glyph.
//
// Mouse: a left click chooses the foreground colour, a right click the
// background colour (CellClicked); a double click asks to edit
// (CellDoubleClicked); holding Ctrl while dragging with the left button
// from the bar picks screen colours (PickMoved with the pointer's screen
// position, between PickStarted and PickEnded); moving over the bar reports
// the cell under the pointer (Hovered).
//
// Cell indexes are those of the colours; the transparent cell is -1, and
// kNoCell means none.
#pragma once

#include <QList>
#include <QRgb>
#include <QWidget>

namespace vidoka::controls {

// The transparency glyph: a small grey and white chequer with a red
// diagonal, drawn over `area`.
void DrawTransparencyGlyph(class QPainter& p, const QRect& area);

class TColorBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kNoCell = -2;
  static constexpr int kTransparentCell = -1;

  explicit TColorBar(QWidget* parent = nullptr);

  void SetColors(const QList<QRgb>& colors);
  const QList<QRgb>& Colors() const { return colors_; }
  // Whether the transparent cell comes first, and its colour.
  void SetTransparentCell(bool shown, QRgb color);
  bool HasTransparentCell() const { return transparentCell_; }

  int CellCount() const { return static_cast<int>(colors_.size()) + (transparentCell_ ? 1 : 0); }
  // The cell under x (kNoCell outside the bar).
  int CellAt(QPoint point) const;
  // The rectangle of a cell.
  QRect CellRect(int index) const;
  // The cell's colour; the transparent colour for the transparent cell.
  QRgb ColorOfCell(int index) const;

 signals:
  void CellClicked(int index, Qt::MouseButton button);
  void CellDoubleClicked(int index);
  void PickStarted();
  void PickMoved(QPoint globalPosition);
  void PickEnded();
  void Hovered(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int Position(int index) const { return transparentCell_ ? index + 1 : index; }

  QList<QRgb> colors_;
  bool transparentCell_ = false;
  QRgb transparentColor_ = 0xFF585768u;
  bool picking_ = false;
};

}  // namespace vidoka::controls
