// The pictures of the "Paint" page: the 32 paint colours and the line-width
// picker.
#pragma once

#include <QRgb>
#include <QWidget>

#include <array>

namespace vidoka::world::ui {

// The 32 colours offered by the palette (opaque ARGB), two rows of 16.
const std::array<QRgb, 32>& PaintPalette();

// `imgSize`: five bars for the pen sizes 1, 3, 5, 7, 9; the current one is
// outlined in yellow.
class TPenSizePicker : public QWidget {
  Q_OBJECT

 public:
  explicit TPenSizePicker(QWidget* parent = nullptr);
  void SetPenSize(int size);
  int PenSize() const { return penSize_; }
  // The size a press at height y chooses: 1 + 2 trunc(y / (height div 5)),
  // within 1 .. 9.
  int SizeAt(int y) const;

 signals:
  void SizeChosen(int size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int penSize_ = 5;
};

}  // namespace vidoka::world::ui
