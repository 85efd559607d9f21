// The push-button dialog (`TFormButton`): the name, caption, procedure,
// size, visibility, locking and picture of a button on the page.
//
// The dialog is made once and reused. The caller fills it from the button
// (Fill), shows it (Edit: mode 0 for a new button, 1 for an existing one)
// and, when it was accepted, reads it back into the button (ReadBack);
// redrawing the button and its layer (RenderButton, RefreshItemLayer) is
// the caller's. The dialog holds its own copy of the picture.
//
// "Betöltés" loads a picture chosen in the open dialog: ".BMP" files with
// the program's own bitmap reader, ".JPG", ".JPEG" and ".PNG" files with
// Qt's readers (the extension's letter case does not matter); other
// extensions load nothing. A file that cannot be decoded is reported in
// the message dialog and the picture stays as it was.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

#include "world/ui/PropertyDialogs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vidoka::world {
class TButtonItem;
}

namespace vidoka::world::ui {

// The picture preview `Img` (81 x 73): the picture stretched over it, or,
// without one, the dialog's colour with an outline.
class TButtonPreview : public QWidget {
 public:
  static constexpr int kWidth = 81;
  static constexpr int kHeight = 73;
  explicit TButtonPreview(QWidget* parent = nullptr);
  void SetPicture(const QImage& picture);
  const QImage& Shown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage shown_;
};

class TFormButton : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 290;
  static constexpr int kClientHeight = 375;

  explicit TFormButton(QWidget* parent = nullptr);

  // Name, caption, procedure, size, visibility, locking and a copy of the
  // glyph of the button.
  void Fill(const TButtonItem& item);
  // Mode 0 (a new button): caption and procedure empty, visible, not
  // locked, 60 x 30, no picture. Then the preview is redrawn and the dialog
  // shown modally; returns QDialog::Accepted or Rejected.
  int Edit(int mode);
  // What Edit does before showing the dialog.
  void Prepare(int mode);
  // On OK: name, caption, procedure, width, height, visibility, locking and
  // the picture go into the button. A new name of a button that is on the
  // page renames it with its layer (TTurtles::RenameItem); a name that is
  // empty or taken leaves the old one. The size boxes take 1 to
  // kMaxItemSide; a size beyond that stays unless its box was changed.
  void ReadBack(TButtonItem& item) const;

  // Loads a picture file as "Betöltés" does after the open dialog; false
  // when nothing was loaded (the message dialog has said why for a file
  // that could not be decoded).
  bool LoadPictureFile(const QString& file);
  const QImage& Picture() const { return picture_; }

  void ApplyTexts();
  // The pictures of OK and Cancel (the main window's; drawn ones until set).
  void SetButtonPictures(const QIcon& ok, const QIcon& cancel);
  void SetOpenFileHook(OpenFileHook hook) { openFile_ = std::move(hook); }
  void SetMessageHook(MessageHook hook) { message_ = std::move(hook); }

  // ---- Parts (for tests) ---------------------------------------------------------
  QLineEdit* NameEdit() const { return eName; }
  QLineEdit* CaptionEdit() const { return eCaption; }
  QLineEdit* ProcedureEdit() const { return ePrg; }
  QSpinBox* WidthEdit() const { return seWidth; }
  QSpinBox* HeightEdit() const { return seHeight; }
  QCheckBox* VisibleBox() const { return cbVisible; }
  QCheckBox* LockedBox() const { return cbLocked; }
  TButtonPreview* Preview() const { return Img; }
  QPushButton* LoadButton() const { return btnLoad; }
  QPushButton* ClearButton() const { return btnClear; }
  QPushButton* OkButton() const { return btnOK; }
  QPushButton* CancelButton() const { return btnCancel; }
  QString Folder() const { return folder_; }

 public slots:
  void btnLoadClick();
  void btnClearClick();

 private:
  QImage picture_;  // Format_RGB32, or null for none
  QString folder_;  // where the open dialog starts; the Button folder at first
  OpenFileHook openFile_;
  MessageHook message_;

  QLabel* lblName = nullptr;
  QLineEdit* eName = nullptr;
  QLabel* lblCaption = nullptr;
  QLineEdit* eCaption = nullptr;
  QLabel* lblPrg = nullptr;
  QLineEdit* ePrg = nullptr;
  QGroupBox* gbSize = nullptr;
  QLabel* lblWidth = nullptr;
  QSpinBox* seWidth = nullptr;
  QLabel* lblHeight = nullptr;
  QSpinBox* seHeight = nullptr;
  QCheckBox* cbVisible = nullptr;
  QCheckBox* cbLocked = nullptr;
  QGroupBox* gbPicture = nullptr;
  TButtonPreview* Img = nullptr;
  QPushButton* btnLoad = nullptr;
  QPushButton* btnClear = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};

}  // namespace vidoka::world::ui
