// The label dialog (`TFormLabel`): the name, text, face, size, style,
// alignment, colour and visibility of a label on the page.
//
// The dialog is made once and reused; the text box keeps its text between
// uses. The caller fills it from the label (Fill), shows it (Edit: mode 0
// for a new label, 1 for an existing one) and, when it was accepted, reads
// it back into the label (ReadBack); rebuilding the label's picture and
// layer (Refresh, RefreshItemLayer) is the caller's. OK is enabled only
// while the name and the text, blanks trimmed, are both non-empty.
#pragma once

#include <QDialog>
#include <QFont>

#include <cstdint>

#include "world/ui/PropertyDialogs.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vidoka::controls {
class TColorShape;
class TFormColorBasic;
}  // namespace vidoka::controls

namespace vidoka::world {
class TLabelItem;
}

namespace vidoka::world::ui {

class TFontList;

class TFormLabel : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 315;
  static constexpr int kClientHeight = 340;
  // Sizes typed into the size box are taken from 1 to this; others give 12.
  static constexpr int kMaxFontSize = 500;

  explicit TFormLabel(QWidget* parent = nullptr);

  // The name, text, font, colour, alignment and visibility of the label.
  void Fill(const TLabelItem& item);
  // Mode 0 (a new label): regular black Arial 12, left-aligned, visible;
  // the text box keeps its text. Mode 1: the style toggles, the alignment
  // and the text box show the filled label's font and alignment, and the
  // name cannot be changed. Then the dialog is shown modally; returns
  // QDialog::Accepted or Rejected.
  int Edit(int mode);
  // What Edit does before showing the dialog.
  void Prepare(int mode);
  // On OK: text, font with its colour, alignment and visibility go into
  // the label, and (mode 0 only) the name.
  void ReadBack(TLabelItem& item) const;

  // The text box's font with the chosen colour (a Windows colour value).
  QFont ChosenFont() const;
  uint32_t ChosenColor() const { return color_; }
  uint8_t Alignment() const { return alignment_; }

  void ApplyTexts();
  // The pictures of OK and Cancel (the main window's; drawn ones until set).
  void SetButtonPictures(const QIcon& ok, const QIcon& cancel);
  void SetColorDialog(controls::TFormColorBasic* dialog) { colors_.Set(dialog); }

  // ---- Parts (for tests) ---------------------------------------------------------
  QLineEdit* NameEdit() const { return eName; }
  QPlainTextEdit* Memo() const { return Memo_; }
  TFontList* FontList() const { return cbFontname; }
  QComboBox* SizeBox() const { return cbSize; }
  QToolButton* BoldButton() const { return btnBold; }
  QToolButton* ItalicButton() const { return btnItalic; }
  QToolButton* UnderlineButton() const { return btnUnderline; }
  // Alignment 0 left, 1 right, 2 centred.
  QToolButton* AlignButton(int alignment) const;
  controls::TColorShape* ColorShape() const { return shapeColor; }
  QCheckBox* VisibleBox() const { return cbVisible; }
  QPushButton* OkButton() const { return btnOK; }
  QPushButton* CancelButton() const { return btnCancel; }

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateOk();
  void FaceChosen(const QString& family);
  void SizeChanged(const QString& text);
  void StyleToggled();
  void AlignmentChosen(int alignment);
  void ShapeColorClick();
  // Shows a font in the text box and in the face, size and style controls.
  void ShowFont(const QFont& font);
  bool CanAccept() const;

  int mode_ = 0;
  QFont font_;  // the dialog's font: what the label has or gets
  uint32_t color_ = 0;
  uint8_t alignment_ = 0;
  bool filling_ = false;
  TColorChooserLink colors_;

  QLabel* lblName = nullptr;
  QLineEdit* eName = nullptr;
  QPlainTextEdit* Memo_ = nullptr;
  QLabel* lblFont = nullptr;
  TFontList* cbFontname = nullptr;
  QLabel* lblSize = nullptr;
  QComboBox* cbSize = nullptr;
  QToolButton* btnBold = nullptr;
  QToolButton* btnItalic = nullptr;
  QToolButton* btnUnderline = nullptr;
  QToolButton* btnLeft = nullptr;
  QToolButton* btnCenter = nullptr;
  QToolButton* btnRight = nullptr;
  QButtonGroup* alignGroup_ = nullptr;
  QLabel* lblColor = nullptr;
  controls::TColorShape* shapeColor = nullptr;
  QCheckBox* cbVisible = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};

}  // namespace vidoka::world::ui
