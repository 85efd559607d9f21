// The media player dialog: names a media object, chooses its sound or music
// file, and lets the pupil try the file with play, pause, stop and a
// position bar before accepting it.
//
// The dialog is made once and reused. The caller fills it from the object
// (Fill), shows it (Edit: mode 0 for a new object, 1 for an existing one)
// and, when it was accepted, reads it back into the object (ReadBack). The
// player model (media/MciPlayer.h) does the work; the dialog wires it to
// the controls. Errors of the player leave the dialog as it is and show
// nothing.
#pragma once

#include <QDialog>
#include <QString>

#include "media/MciPlayer.h"
#include "media/ui/MediaDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

namespace vidoka::world {
class TMCIItem;
}

namespace vidoka::media::ui {

class TFormMCI : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMCI(QWidget* parent = nullptr);
  ~TFormMCI() override;

  // ---- The object ------------------------------------------------------------------
  // The name, the file and the visibility of the object (for a new object:
  // the proposed name).
  void Fill(const world::TMCIItem& item);
  // Mode 0 (a new object): no file, the player visible. Mode 1: the
  // object's file. The file field shows the file's bare name, the bar
  // stands at 0; then the dialog is shown modally. Returns
  // QDialog::Accepted or Rejected.
  int Edit(int mode);
  // What Edit does before showing the dialog.
  void Prepare(int mode);
  // On OK: the name, the file and the visibility go into the object.
  void ReadBack(world::TMCIItem& item) const;

  // Every text from the language table again (after a language switch).
  void ApplyTexts();

  // ---- Parts (for tests) -----------------------------------------------------------
  TMciPlayer& Player() { return player_; }
  QLineEdit* NameEdit() const { return eName; }
  QLineEdit* FileEdit() const { return eHang; }
  QScrollBar* PositionBar() const { return sb; }
  QCheckBox* VisibleBox() const { return cbVisible; }
  QToolButton* Button(const char* name) const;
  QPushButton* OkButton() const { return btnOK; }
  QPushButton* CancelButton() const { return btnCancel; }

  void SetFileDialogHook(FileDialogHook hook) { fileDialog_ = std::move(hook); }
  void SetMsgDialogHook(MsgDialogHook hook) { messages_.SetHook(std::move(hook)); }

 public slots:
  void btnPlayClick();
  void btnPauseClick();
  void btnStopClick();
  void btnBrowseClick();
  // The 300 ms timer: the bar follows the player.
  void TimerTimer();
  // The user moved the bar: the player goes there.
  void sbChange(int value);

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  void UpdateControls();
  void SetBar(qint64 position);
  void CheckOutput();

  TMciPlayer player_;
  QString fillFile_;
  QString folder_;
  bool outputChecked_ = false;

  QLabel* lblName = nullptr;
  QLineEdit* eName = nullptr;
  QLabel* lblFile = nullptr;
  QLineEdit* eHang = nullptr;
  QToolButton* btnBrowse = nullptr;
  QToolButton* btnPlay = nullptr;
  QToolButton* btnPause = nullptr;
  QToolButton* btnStop = nullptr;
  QLabel* lblPosition = nullptr;
  QScrollBar* sb = nullptr;
  QCheckBox* cbVisible = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QTimer* Timer = nullptr;

  FileDialogHook fileDialog_;
  TMediaMessages messages_;
};

}  // namespace vidoka::media::ui
