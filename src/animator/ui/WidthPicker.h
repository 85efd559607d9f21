// The width picker (`imgSize`, "Vonal vastagság"): five bars of growing
// thickness; a click on row n = trunc(y / (height div 5)) picks the pen
// width 1 + 2n.
#pragma once

#include <QWidget>

namespace vidoka::animator::ui {

class TWidthPicker : public QWidget {
  Q_OBJECT

 public:
  explicit TWidthPicker(QWidget* parent = nullptr);
  int Width() const { return width_; }
  void SetWidth(int width);
  // The pen width a click at height y picks.
  int WidthAt(int y) const;

 signals:
  void WidthChosen(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int width_ = 1;
};

}  // namespace vidoka::animator::ui
