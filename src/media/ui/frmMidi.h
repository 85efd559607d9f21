// The melody editor dialog: the pupil composes a melody object's tune on an
// on-screen keyboard, chooses an instrument and note lengths, sees the tune
// on a staff, plays it, and loads or saves it as a melody file (.LGM).
//
// The dialog is made once and reused. The caller fills it from the object
// (Fill), shows it (Edit: mode 0 for a new object, 1 for an existing one)
// and, when it was accepted, reads it back into the object (ReadBack). The
// model (media/MelodyEditor.h) does the work; the dialog wires it to the
// controls and redraws the keyboard and the staff.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <string>

#include "media/MelodyEditor.h"
#include "media/MidiPort.h"
#include "media/ui/MediaDialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;

namespace vidoka::world {
class TMidiItem;
}

namespace vidoka::media::ui {

// The keyboard: the picture the model draws, the mouse handed on.
class TPianoBox : public QWidget {
  Q_OBJECT

 public:
  explicit TPianoBox(QWidget* parent = nullptr);
  // Redraws with the key (-1 for none) in red.
  void SetHighlighted(int key);
  const QImage& Picture() const { return picture_; }

 signals:
  void Pressed(QPoint point);
  void Moved(QPoint point);
  void Released();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QImage picture_;
  int highlighted_ = -2;
};

// The staff picture inside the scrolling box.
class TStaffBox : public QWidget {
  Q_OBJECT

 public:
  explicit TStaffBox(QWidget* parent = nullptr);
  // Redraws the song with the entry (-1 for none) highlighted.
  void Draw(const TSong& song, int current);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage picture_;
};

class TFormMidi : public QDialog {
  Q_OBJECT

 public:
  // The live notes go to the port; without one, to the shared synthesizer.
  explicit TFormMidi(QWidget* parent = nullptr, std::shared_ptr<TMidiPort> port = nullptr);
  ~TFormMidi() override;

  // ---- The object ------------------------------------------------------------------
  // The name, song text, program, channel and visibility of the object (for
  // a new object: the proposed name; the rest is set by Edit (0)).
  void Fill(const world::TMidiItem& item);
  // Mode 0 (a new object): the song is emptied and the player will be
  // visible. Mode 1: the song is rebuilt from the song text Fill gave. Then
  // the dialog is shown modally; returns QDialog::Accepted or Rejected.
  int Edit(int mode);
  // What Edit does before showing the dialog (for callers that show it
  // themselves).
  void Prepare(int mode);
  // On OK: the name, the song text, the program, the channel and the
  // visibility go into the object. The caller renames the object's layer
  // when the name changed.
  void ReadBack(world::TMidiItem& item) const;

  // Every text from the language table again (after a language switch).
  void ApplyTexts();

  // ---- Parts (for tests) -----------------------------------------------------------
  TMelodyEditor& Editor() { return editor_; }
  QString SongText() const { return QString::fromStdString(editor_.SongText()); }
  TPianoBox* Piano() const { return pbPiano; }
  TStaffBox* Staff() const { return pbStaff; }
  QScrollArea* StaffScroll() const { return sbStaff; }
  QLineEdit* NameEdit() const { return eName; }
  QComboBox* Instruments() const { return coInstrument; }
  QCheckBox* VisibleBox() const { return cbVisible; }
  QToolButton* InstrumentButton(TInstrumentButton b) const { return instrumentButtons_[static_cast<int>(b)]; }
  // BtnH01 ... BtnH05 (index 0 ... 4).
  QToolButton* LengthButton(int index) const { return lengthButtons_[static_cast<std::size_t>(index)]; }
  QToolButton* Button(const char* name) const;
  QPushButton* OkButton() const { return btnOK; }
  QPushButton* CancelButton() const { return btnCancel; }

  void SetFileDialogHook(FileDialogHook hook) { fileDialog_ = std::move(hook); }
  void SetMsgDialogHook(MsgDialogHook hook) { messages_.SetHook(std::move(hook)); }

 public slots:
  void btnPlayClick();
  void btnStopClick();
  void btnClearAllClick();
  void btnUndoClick();
  void btnOpenClick();
  void btnSaveClick();
  void BtnS01Click();
  // One tick of the 50 ms timer; every second one is a playback step.
  void TimerTimer();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void InstrumentClicked(TInstrumentButton button);
  void InstrumentChosen(int index);
  void KeyPressed(QPoint point);
  void KeyMoved(QPoint point);
  void KeyReleased();
  // The song changed: the staff is redrawn and scrolled to the current note.
  void SongChanged();
  void UpdateButtons();
  // The first sound of a showing, when the output could not open: the
  // pupil is told once that nothing will be heard.
  void CheckOutput();
  QString AskFile(bool save);

  TMelodyEditor editor_;
  std::string songText_;
  int32_t fillProgram_ = 0;
  uint8_t fillChannel_ = 0;
  QString folder_;

  QLabel* lblName = nullptr;
  QLineEdit* eName = nullptr;
  std::array<QToolButton*, 5> instrumentButtons_{};
  QComboBox* coInstrument = nullptr;
  QScrollArea* sbStaff = nullptr;
  TStaffBox* pbStaff = nullptr;
  std::array<QToolButton*, 5> lengthButtons_{};
  QToolButton* BtnS01 = nullptr;
  QToolButton* btnUndo = nullptr;
  QToolButton* btnClearAll = nullptr;
  QToolButton* btnOpen = nullptr;
  QToolButton* btnSave = nullptr;
  QToolButton* btnPlay = nullptr;
  QToolButton* btnStop = nullptr;
  TPianoBox* pbPiano = nullptr;
  QCheckBox* cbVisible = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QTimer* Timer = nullptr;

  int tick_ = 0;
  bool outputChecked_ = false;
  FileDialogHook fileDialog_;
  TMediaMessages messages_;
};

}  // namespace vidoka::media::ui
