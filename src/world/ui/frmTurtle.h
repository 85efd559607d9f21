// The turtle properties dialog (`TFormTurtleProp`): the name, visibility,
// activity, speed, home, heading (with the direction dial), costume
// preview, turning, pen and own command of one turtle.
//
// The dialog is made once and reused. The caller fills it from the turtle
// (Fill), shows it (Edit) and, when it was accepted, writes it back into
// the turtle (ReadBack); EditProperties does all three. OK refuses a name
// that another turtle, a page object or a fixed layer carries (letter case
// ignored), an empty one, one with blanks inside and one the code page
// cannot hold: the message dialog says so (text 620), the name field gets
// the focus and the dialog stays open.
#pragma once

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <string>

#include "world/ui/PropertyDialogs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace vidoka::controls {
class TColorShape;
class TFormColorBasic;
}  // namespace vidoka::controls

namespace vidoka::world {
class TTurtle;
class TTurtles;
}  // namespace vidoka::world

namespace vidoka::world::ui {

class TDirectionDial;

class TFormTurtleProp : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 325;
  static constexpr int kClientHeight = 450;
  static constexpr int kPreviewSide = 64;

  explicit TFormTurtleProp(QWidget* parent = nullptr);

  // The controls take the turtle's values; the turtle is remembered for the
  // name check of OK until the next Fill.
  void Fill(const TTurtle& turtle);
  // Shows the dialog modally; QDialog::Accepted or Rejected.
  int Edit();
  // On OK: the turtle takes the values of the controls. A new name renames
  // the turtle's layer too. A speed above 100 or a pen width above 10 (which
  // Logo allows) is kept unless its control was moved. Layer visibility is the caller's
  // (TTurtles::SetVisibility).
  void ReadBack(TTurtle& turtle) const;
  // Fill, Edit and, on OK, ReadBack and the turtle's layer visibility. A
  // turtle that was erased while the dialog was open is left alone and the
  // result is Rejected.
  int EditProperties(TTurtle& turtle);

  // The name in the name field would be accepted for the filled turtle.
  bool NameAcceptable() const;

  // Every text from the language table again.
  void ApplyTexts();
  // The pictures of OK and Cancel (the main window's; drawn ones until set).
  void SetButtonPictures(const QIcon& ok, const QIcon& cancel);

  void SetColorDialog(controls::TFormColorBasic* dialog) { colors_.Set(dialog); }
  void SetMessageHook(MessageHook hook) { message_ = std::move(hook); }

  // ---- Parts (for tests) ---------------------------------------------------------
  QLineEdit* NameEdit() const { return eName; }
  QCheckBox* VisibleBox() const { return cbVisible; }
  QCheckBox* ActiveBox() const { return cbActive; }
  QScrollBar* SpeedBar() const { return sbSpeed; }
  QSpinBox* HomeXEdit() const { return seHomeX; }
  QSpinBox* HomeYEdit() const { return seHomeY; }
  QSpinBox* DirectionEdit() const { return seDir; }
  TDirectionDial* Dial() const { return pbTeki; }
  QLabel* Preview() const { return imgPhase; }
  const QImage& PreviewPicture() const { return preview_; }
  QSpinBox* PhaseEdit() const { return sePhase; }
  QCheckBox* RotateBox() const { return cbRotate; }
  QCheckBox* PenDownBox() const { return cbDown; }
  QSpinBox* WidthEdit() const { return seWidth; }
  controls::TColorShape* ColorShape() const { return ShapeColor; }
  uint32_t PenColor() const { return penColor_; }
  QRadioButton* ModeButton(int penMode) const;
  QLineEdit* CommandEdit() const { return eProcedure; }
  QCheckBox* RepeatBox() const { return cbRepeat; }
  QPushButton* OkButton() const { return btnOK; }
  QPushButton* CancelButton() const { return btnCancel; }
  QGroupBox* Group(const char* name) const;

 public slots:
  // OK: the name check, then close with OK.
  void accept() override;

 private:
  void ShapeColorClick();
  std::string TrimmedName() const;
  // The filled turtle is still one of its set's turtles.
  bool TurtleStillThere() const;

  const TTurtle* turtle_ = nullptr;
  const TTurtles* owner_ = nullptr;
  uint32_t penColor_ = 0;
  QImage preview_;
  TColorChooserLink colors_;
  MessageHook message_;

  QGroupBox* gbName = nullptr;
  QLineEdit* eName = nullptr;
  QCheckBox* cbVisible = nullptr;
  QCheckBox* cbActive = nullptr;
  QLabel* lblSpeed = nullptr;
  QScrollBar* sbSpeed = nullptr;
  QGroupBox* gbHome = nullptr;
  QSpinBox* seHomeX = nullptr;
  QSpinBox* seHomeY = nullptr;
  QGroupBox* gbDir = nullptr;
  QSpinBox* seDir = nullptr;
  TDirectionDial* pbTeki = nullptr;
  QGroupBox* gbCostume = nullptr;
  QLabel* imgPhase = nullptr;
  QLabel* lblPhase = nullptr;
  QSpinBox* sePhase = nullptr;
  QCheckBox* cbRotate = nullptr;
  QGroupBox* gbPen = nullptr;
  QCheckBox* cbDown = nullptr;
  QLabel* lblColor = nullptr;
  controls::TColorShape* ShapeColor = nullptr;
  QLabel* lblMode = nullptr;
  QRadioButton* rbNormal = nullptr;
  QRadioButton* rbXor = nullptr;
  QRadioButton* rbClear = nullptr;
  QLabel* lblWidth = nullptr;
  QSpinBox* seWidth = nullptr;
  QGroupBox* gbCommand = nullptr;
  QLineEdit* eProcedure = nullptr;
  QCheckBox* cbRepeat = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};

}  // namespace vidoka::world::ui
