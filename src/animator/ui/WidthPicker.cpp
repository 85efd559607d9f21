/*
 * Offers the odd pen widths 1, 3, 5, 7 and 9 as five stacked rows, highlights the current one and
 * emits WidthChosen on a left click. Painting and hit testing both use a row height of a fifth of
 * the widget's height, at least 1 pixel, so what is drawn matches what is clicked.
 */
#include "animator/ui/WidthPicker.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace vidoka::animator::ui {

TWidthPicker::TWidthPicker(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("imgSize"));
  setToolTip(QStringLiteral("Vonal vastagság"));
  setFixedSize(40, 60);
}

void TWidthPicker::SetWidth(int width) {
  // The width is forced odd and then into 1..9: 4 becomes 5, 12 becomes 13 and then 9, and 0
  // becomes 1.
  width_ = std::clamp(width | 1, 1, 9);
  update();
}

int TWidthPicker::WidthAt(int y) const {
  // In the 60-pixel widget, rows are 12 pixels high. y = 30 is row 2, width 5; a y beyond the
  // bottom clamps to row 4, width 9.
  const int row = std::clamp(y / std::max(1, height() / 5), 0, 4);
  return 1 + 2 * row;
}

void TWidthPicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const int rowHeight = std::max(1, height() / 5);
  for (int n = 0; n < 5; ++n) {
    const int w = 1 + 2 * n;
    const QRect row(0, n * rowHeight, width(), rowHeight);
    if (w == width_) p.fillRect(row, QColor(156, 187, 218));
    // A black bar w pixels thick, centred vertically in its row.
    p.fillRect(QRect(4, row.center().y() - w / 2, width() - 8, w), Qt::black);
  }
  p.setPen(Qt::gray);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TWidthPicker::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  SetWidth(WidthAt(event->position().toPoint().y()));
  emit WidthChosen(width_);
}

}  // namespace vidoka::animator::ui
