// The phase strip beside the canvas: one 75-pixel row per phase with its
// thumbnail, number and time, scrolling vertically. Plain, Ctrl and Shift
// clicks select as the phase list's rules say; a right click asks for the
// phase menu and a double click for the phase time.
#pragma once

#include <QAbstractScrollArea>

namespace vidoka::animator {
class TPhaseList;
}

namespace vidoka::animator::ui {

class TPhaseStrip : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr QRgb kBackColor = 0xFF839C9Cu;

  explicit TPhaseStrip(TPhaseList& list, QWidget* parent = nullptr);

  // The phase list changed: scroll range and picture anew.
  void Refresh();
  // Scrolls so that the row is visible.
  void ShowRow(int row);
  // The viewport point at the middle of a row's thumbnail.
  QPoint RowCentre(int row) const;

 signals:
  // A click changed the selection or the current phase.
  void SelectionChanged();
  void MenuRequested(QPoint globalPosition);
  void PhaseTimeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPhaseList& list_;
};

}  // namespace vidoka::animator::ui
