// The media player behind the media dialog: which file the file field names,
// whether it can be played, and play, pause, stop and the position bar.
//
// The dialog fills the file field itself (Begin, ChooseFile give the text)
// without passing those fills to SetFileText; only what the user types goes
// there.
#pragma once

#include <QObject>
#include <QString>

#include "media/SoundPlayer.h"

namespace vidoka::media {

class TMciPlayer : public QObject {
  Q_OBJECT

 public:
  explicit TMciPlayer(QObject* parent = nullptr);

  void SetSoundFolder(const QString& folder) { soundFolder_ = folder; }
  // Before the dialog is shown: mode 0 (a new object) clears the path, mode 1
  // keeps the object's file. Stops whatever played. Returns the text for the
  // file field: the path's name without folder and extension.
  QString Begin(int mode, const QString& objectFile);
  // The user typed in the file field: the path follows it (".wav" added when
  // the text has no extension, the sound folder put in front unless it is
  // absolute).
  void SetFileText(const QString& text);
  // A file chosen in the file dialog is taken whole. Returns the text for
  // the file field.
  QString ChooseFile(const QString& path);
  QString Path() const { return path_; }

  // Play, pause, stop and the position bar work: the file exists.
  bool ControlsEnabled() const;
  // Plays the path (from where the player stands); nothing when the file
  // does not exist.
  void Play();
  // Between paused and playing.
  void Pause();
  void Stop();
  // The bar moved: the player goes there and, while playing, plays on.
  void Seek(qint64 ms);
  // The playing mark: set by Play, cleared by Stop.
  bool Playing() const { return playing_; }
  qint64 Position() const { return player_.Position(); }
  // The file's length in milliseconds once the player has read it, else 0.
  qint64 Length() const { return player_.Duration(); }
  // The dialog closed: the player stops and lets go of the file.
  void Closed();

  TSoundPlayer& Player() { return player_; }

 signals:
  // The length became known: the bar's maximum.
  void LengthChanged(qint64 ms);
  // The path or the playing state changed: the buttons may change.
  void Changed();

 private:
  TSoundPlayer player_;
  QString soundFolder_;
  QString path_;
  bool playing_ = false;
};

}  // namespace vidoka::media
