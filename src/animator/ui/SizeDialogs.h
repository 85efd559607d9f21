// The Animator's size dialogs: the picture size dialog (a new picture in
// simple and costume mode, and resizing) and the new-work dialog of
// advanced mode (type, colour depth and size).
#pragma once

#include <QDialog>

#include "animator/AnimatorTypes.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace vidoka::animator::ui {

// `TFormAnimatorResize`.
class TFormAnimatorResize : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { NewPicture = 1, Resize = 2 };
  explicit TFormAnimatorResize(QWidget* parent = nullptr);

  // Prepares the dialog: mode 1 " Új rajzlap" with only the size group,
  // mode 2 " Új méret" with the options in advanced mode.
  void Prepare(Mode mode, int width, int height, bool advanced);
  int ResultWidth() const;
  int ResultHeight() const;
  // 0: stretch; 1..9: the anchor of the shift.
  int ResizeMode() const;

  QSpinBox* eWidth = nullptr;
  QSpinBox* eHeight = nullptr;
  QGroupBox* gbOptions = nullptr;
  QRadioButton* rbStretch = nullptr;
  QRadioButton* rbShift = nullptr;
  QComboBox* coShift = nullptr;
  QLabel* lblOrigin = nullptr;

 private:
  bool advanced_ = false;
};

// `TFormAnimatorNew`: "Új munka".
class TFormAnimatorNew : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAnimatorNew(QWidget* parent = nullptr);

  // Presets the size edits with the current picture's size.
  void Prepare(int width, int height);
  // The chosen type: film, bitmap, icon or cursor.
  TDocType DocType() const;
  void SetDocType(TDocType type);
  // The depth by list position: 1, 4, 8 bits, 8 bits grey, 24 bits.
  TColorDepth Depth() const;
  bool GreyPalette() const;
  int ResultWidth() const;
  int ResultHeight() const;

  QToolButton* btnLGF = nullptr;
  QToolButton* btnBMP = nullptr;
  QToolButton* btnICO = nullptr;
  QToolButton* btnCUR = nullptr;
  QGroupBox* gbSize = nullptr;
  QSpinBox* eWidth = nullptr;
  QSpinBox* eHeight = nullptr;
  QGroupBox* rgIconSize = nullptr;
  QRadioButton* rbIcon16 = nullptr;
  QRadioButton* rbIcon32 = nullptr;
  QListWidget* rgColor = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TypeChanged();

  QButtonGroup* types_ = nullptr;
};

}  // namespace vidoka::animator::ui
