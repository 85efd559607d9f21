// The owner-drawn status bar of the Animator: 0 the logo glyph, 1 the
// modified mark, 2 the zoom, 3 and 4 the pointer's x and y, 5 the
// selection or the colour under the pointer. A double click is reported.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

namespace vidoka::animator::ui {

class TStatusPanels : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPanels = 6;
  explicit TStatusPanels(QWidget* parent = nullptr);
  void SetText(int panel, const QString& text);
  QString Text(int panel) const { return texts_.at(static_cast<size_t>(panel)); }

 signals:
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::array<QString, kPanels> texts_;
};

}  // namespace vidoka::animator::ui
