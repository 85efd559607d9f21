// The sound recorder dialog: names a sound object and its wave file,
// records from the sound input, plays the recording back, and on OK moves
// the recording onto the file.
//
// The dialog is made once and reused. The caller fills it from the object
// (Fill), shows it (Edit: mode 0 for a new object, 1 for an existing one,
// in which recording is disabled) and, when it was accepted, reads it back
// into the object (ReadBack). The recorder model (media/SoundRecorder.h)
// does the work; the dialog wires it to the controls.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "media/AudioInput.h"
#include "media/SoundRecorder.h"
#include "media/ui/MediaDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace vidoka::world {
class TSoundItem;
}

namespace vidoka::media::ui {

class TFormSound : public QDialog {
  Q_OBJECT

 public:
  // Records from the input; without one, from the system's default input.
  explicit TFormSound(QWidget* parent = nullptr, std::unique_ptr<TAudioInput> input = nullptr);
  ~TFormSound() override;

  // ---- The object ------------------------------------------------------------------
  // The name, the sound file and the visibility of the object (for a new
  // object: the proposed name).
  void Fill(const world::TSoundItem& item);
  // Mode 0 (a new object): no file yet, the recorder visible, recording
  // possible. Mode 1: the object's file; recording is disabled. Then the
  // dialog is shown modally; returns QDialog::Accepted or Rejected.
  int Edit(int mode);
  // What Edit does before showing the dialog.
  void Prepare(int mode);
  // On OK: the name and the visibility go into the object, and the file
  // when the file field is not empty (else the object has no file).
  void ReadBack(world::TSoundItem& item) const;

  // Every text from the language table again (after a language switch).
  void ApplyTexts();

  // ---- Parts (for tests) -----------------------------------------------------------
  TSoundRecorder& Recorder() { return recorder_; }
  QLineEdit* NameEdit() const { return eName; }
  QLineEdit* FileEdit() const { return eHang; }
  QLabel* TimeLabel() const { return lblTime; }
  QCheckBox* VisibleBox() const { return cbVisible; }
  QToolButton* Button(const char* name) const;
  QPushButton* OkButton() const { return btnOK; }
  QPushButton* CancelButton() const { return btnCancel; }

  void SetFileDialogHook(FileDialogHook hook) { fileDialog_ = std::move(hook); }
  void SetMsgDialogHook(MsgDialogHook hook) { messages_.SetHook(std::move(hook)); }

 public slots:
  void btnRecordClick();
  void btnStopClick();
  void btnPlayClick();
  void btnBrowseClick();
  void btnOKClick();
  void btnCancelClick();
  // The 500 ms display timer.
  void TimerTimer();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  void UpdateControls();
  void CheckOutput();

  TSoundRecorder recorder_;
  QString fillFile_;
  int mode_ = 0;
  bool browsed_ = false;
  bool outputChecked_ = false;

  QLabel* lblName = nullptr;
  QLineEdit* eName = nullptr;
  QLabel* lblFile = nullptr;
  QLineEdit* eHang = nullptr;
  QToolButton* btnBrowse = nullptr;
  QToolButton* btnRecord = nullptr;
  QToolButton* btnPlay = nullptr;
  QToolButton* btnStop = nullptr;
  QLabel* lblTime = nullptr;
  QCheckBox* cbVisible = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QTimer* Timer = nullptr;

  FileDialogHook fileDialog_;
  TMediaMessages messages_;
};

}  // namespace vidoka::media::ui
