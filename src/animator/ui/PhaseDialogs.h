// The small dialogs about phases: the phase count for opening a picture
// series, the phase time, and the save settings of a multi-phase bitmap.
#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vidoka::animator::ui {

// "Fázisszám" (`TFormPhaseNo`): OK only while the number is above 1;
// Cancel counts as one phase (the arrangement is still taken).
class TFormPhaseNo : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPhaseNo(QWidget* parent = nullptr);
  void Prepare();
  // The phase count after the dialog closed with `result`.
  int Phases(int result) const;
  bool Vertical() const;

  QSpinBox* eNumber = nullptr;
  QRadioButton* rbHorz = nullptr;
  QRadioButton* rbVert = nullptr;
  QPushButton* btnOK = nullptr;
};

// "Időzítés" (`TFormPhaseTimer`): 0 .. 1000000 ms to every phase or to the
// selected ones.
class TFormPhaseTimer : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPhaseTimer(QWidget* parent = nullptr);
  void Prepare(int delay);
  int Delay() const;
  bool AllPhases() const;

  QSpinBox* eNumber = nullptr;
  QRadioButton* rbAllPhase = nullptr;
  QRadioButton* rbSelPhase = nullptr;
};

// "Kép mentési beállításai" (`TFormSaveSet`): all phases (horizontal or
// vertical) or only the current one. Cancel aborts the save.
class TFormSaveSet : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSaveSet(QWidget* parent = nullptr);
  bool CurrentOnly() const;
  bool Vertical() const;

  QRadioButton* rbAllPhases = nullptr;
  QRadioButton* rbActPhase = nullptr;
  QRadioButton* rbHorizontal = nullptr;
  QRadioButton* rbVertical = nullptr;
};

}  // namespace vidoka::animator::ui
