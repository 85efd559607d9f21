// A player of one sound or media file on Qt Multimedia: the player of the
// sound and media objects and of the recorder and media dialogs.
//
// Opening is giving the file to the media engine, which then reads it in the
// background: Duration is 0 until DurationChanged says otherwise. Every
// failure of the engine is kept in Error and reported by Failed; nothing
// throws. Where the machine has no sound output the player still opens and
// runs files, silently.
#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

namespace vidoka::media {

// Chooses the media engine before Qt Multimedia starts, unless
// QT_MEDIA_BACKEND already names one: FFmpeg, which plays wave, MP3 and WMA
// files without further packages. Called by every class here that uses Qt
// Multimedia; a program calls it first thing to be sure.
void ChooseMediaBackend();

class TSoundPlayer : public QObject {
  Q_OBJECT

 public:
  explicit TSoundPlayer(QObject* parent = nullptr);
  ~TSoundPlayer() override;

  // The file the player is set to; empty at first.
  QString FileName() const { return fileName_; }
  // Sets the file (closing the one before); it is read at Open.
  void SetFileName(const QString& file);
  // Gives the file to the engine. False, with Error set, when there is no
  // file or it does not exist.
  bool Open();
  bool IsOpen() const { return open_; }
  void Play();
  void Pause();
  void Stop();
  // Stops and lets go of the file (the file name stays).
  void Close();

  bool IsPlaying() const;
  bool IsPaused() const;
  // Milliseconds.
  qint64 Position() const;
  qint64 Duration() const;
  void SetPosition(qint64 ms);
  // Whether the machine has a sound output device; without one the player
  // runs silently.
  static bool SoundOutputAvailable();
  // The last failure, empty when there was none since Open.
  QString Error() const { return error_; }

 signals:
  void DurationChanged(qint64 ms);
  void PositionChanged(qint64 ms);
  // Playing, paused or stopped.
  void StateChanged();
  // Playback reached the end of the file.
  void Finished();
  void Failed(const QString& error);

 private:
  // Attaches the sound output when the machine has one.
  void AttachOutput();

  QMediaPlayer* player_;
  QAudioOutput* output_ = nullptr;
  QString fileName_;
  bool open_ = false;
  QString error_;
};

}  // namespace vidoka::media
