// The costume gallery of the "Turtles" page.
#pragma once

#include <QWidget>

namespace vidoka::world {
class TClothesGallery;
}

namespace vidoka::world::ui {

// `pbClothes`: the thumbnails of a gallery from a start entry, the selected
// one framed in red.
class TClothesBox : public QWidget {
  Q_OBJECT

 public:
  explicit TClothesBox(QWidget* parent = nullptr);

  void SetGallery(const TClothesGallery* gallery) { gallery_ = gallery; update(); }
  void SetStart(int start);
  int Start() const { return start_; }
  void SetSelection(int selection);
  int Selection() const { return selection_; }

 signals:
  void Pressed(int x);
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const TClothesGallery* gallery_ = nullptr;
  int start_ = 0;
  int selection_ = -1;
};

}  // namespace vidoka::world::ui
