// The sound recorder behind the recording dialog: records the sound input
// into a wave file in a private temporary folder, shows the seconds, plays
// the recording or the target back, and on acceptance moves the recording
// onto the target file.
//
// The dialog's life: Begin (before it is shown: new object or existing one),
// Activate (when it is shown), then any of SetFileText, Record, StopPressed,
// PlayPressed, and at last Accept, Cancel or Closed. The recording is a
// 16-bit mono 22050 Hz PCM wave: the template (media/mWave.h) followed by
// the samples, its lengths written when recording stops.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "media/AudioInput.h"
#include "media/SoundPlayer.h"

namespace vidoka::media {

class TWaveAppender;

class TSoundRecorder : public QObject {
  Q_OBJECT

 public:
  enum class TRecordResult { Started, NoInput, Failed };
  enum class TAcceptResult { Accepted, TargetExists, Failed };

  // Records from the input; without one, from the system's default input.
  explicit TSoundRecorder(std::unique_ptr<TAudioInput> input = nullptr, QObject* parent = nullptr);
  // Stops and removes the temporary folder with whatever is in it.
  ~TSoundRecorder() override;

  // The folder that names without one refer to.
  void SetSoundFolder(const QString& folder) { soundFolder_ = folder; }
  // Before the dialog is shown. Mode 0, a new object: no target; mode 1, an
  // existing object: its file is the target and recording is disabled.
  void Begin(int mode, const QString& objectFile);
  // The dialog is shown: the marks of an earlier showing are cleared and
  // the file field is filled. Returns the text for the file field: the
  // target's name without folder and extension.
  QString Activate();
  // The file field changed. Once active, the target follows it; before
  // anything is recorded, the time display empties.
  void SetFileText(const QString& text);
  // A file chosen in the file dialog becomes the target whole, its folder
  // included. Returns the text for the file field: its bare name, which
  // the dialog shows without passing it to SetFileText.
  QString ChooseFile(const QString& path);

  int Mode() const { return mode_; }
  QString FileText() const { return fileText_; }
  QString Target() const { return target_; }
  // The file the recording goes into until it is moved to the target.
  QString TemporaryFile() const;
  bool IsRecording() const { return recording_; }
  bool Recorded() const { return recorded_; }
  bool TemplateWritten() const { return templateWritten_; }
  bool HasInput() const { return input_->Available(); }

  // OK: the file field is not blank, the target's folder exists, and there
  // is a recording or the target exists.
  bool OkAvailable() const;
  bool RecordEnabled() const { return mode_ == 0 && !recording_; }
  bool PlayEnabled() const;
  bool StopEnabled() const;
  // The time display: the seconds recorded so far while recording, else the
  // player's position in whole seconds while it has a file, each followed by
  // " mp"; empty otherwise.
  QString TimeText() const;

  // Starts recording: NoInput when the machine has no sound input (nothing
  // changes then), Failed with error when the input or the file fail.
  TRecordResult Record(QString& error);
  // Stops recording (the recording is complete then) or playing.
  void StopPressed();
  // Plays the recording, or the target when nothing was recorded. False
  // with a reason when the target cannot be read as a wave file.
  bool PlayPressed(QString& error);
  // OK: stops, and for a new object with a recording moves it onto the
  // target. TargetExists when the target is there and replace is false:
  // nothing is moved, the recording stays. Failed with error when it cannot
  // be moved: the recording stays as well.
  TAcceptResult Accept(bool replace, QString& error);
  // Cancel: stops, and removes the recording.
  void Cancel();
  // The dialog closed in any way: the player lets go, the recording goes.
  void Closed();

  TSoundPlayer& Player() { return player_; }

 signals:
  // Something the buttons or the display depend on changed.
  void Changed();

 private:
  void RemoveTemporary();

  std::unique_ptr<TAudioInput> input_;
  TSoundPlayer player_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<TWaveAppender> appender_;
  QString soundFolder_;
  QString fileText_;
  QString target_;
  int mode_ = 0;
  bool active_ = false;
  bool recording_ = false;
  bool recorded_ = false;
  bool templateWritten_ = false;
};

}  // namespace vidoka::media
