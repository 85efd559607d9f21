/*
 * Draws a horizontal strip of gallery thumbnails starting at entry start_, one per
 * kGalleryCell-wide cell, and frames the selected entry in red. It passes left-button presses on
 * as the press's x coordinate and left double-clicks as a bare signal. SetStart and SetSelection
 * each store their value and schedule a repaint.
 */
#include "world/ui/ClothesBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "world/Gallery.h"

namespace vidoka::world::ui {

TClothesBox::TClothesBox(QWidget* parent) : QWidget(parent) {}

void TClothesBox::SetStart(int start) {
  start_ = start;
  update();
}

void TClothesBox::SetSelection(int selection) {
  selection_ = selection;
  update();
}

void TClothesBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const int count = gallery_ ? gallery_->Count() : 0;
  // With no gallery, or a start outside 0..count-1, only the white background and the outline are
  // drawn.
  if (start_ < 0 || start_ >= count) return;
  // A cell is drawn while its left edge is at most the width, so the last cell may be partly cut
  // off at the right.
  for (int k = 0; start_ + k < count && kGalleryCell * k <= width(); ++k) {
    const int entry = start_ + k;
    const auto& item = gallery_->Entries[static_cast<std::size_t>(entry)];
    const int x = kGalleryCell * k;
    if (item && !item->Thumbnail.isNull()) p.drawImage(x, 5, item->Thumbnail);
    if (entry == selection_) {
      p.setPen(Qt::red);
      p.setBrush(Qt::NoBrush);
      // The red frame has a fixed width, from x + 1 to x + 39, whatever kGalleryCell is.
      p.drawRect(QRect(QPoint(x + 1, 1), QPoint(x + 39, height() - 1)));
    }
  }
  // The outline is drawn again last so that thumbnails reaching the border do not cover it.
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TClothesBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Pressed(event->position().toPoint().x());
}

void TClothesBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace vidoka::world::ui
