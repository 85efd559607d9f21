/*
 * A thin layer over QMediaPlayer that plays one file and keeps a flag, open_, for whether a file
 * has been given to the engine; Pause, Stop, Position, Duration and SetPosition do nothing or
 * return 0 while it is false. The constructor passes the engine's duration, position and state
 * signals straight on, turns end of media into Finished, and turns engine errors and unreadable
 * media into Failed with a text kept in error_. Play opens on demand, and the audio output is
 * attached only at the first play. Close lets go of the source but keeps the name, so the next
 * Play opens the same file again.
 */
#include "media/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "media/MediaFiles.h"

namespace vidoka::media {

void ChooseMediaBackend() {
  // Only an unset or empty variable is replaced, so a backend named in the environment wins; the
  // call has to come before the first media object is made.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

TSoundPlayer::TSoundPlayer(QObject* parent) : QObject(parent) {
  ChooseMediaBackend();
  player_ = new QMediaPlayer(this);
  connect(player_, &QMediaPlayer::durationChanged, this, &TSoundPlayer::DurationChanged);
  connect(player_, &QMediaPlayer::positionChanged, this, &TSoundPlayer::PositionChanged);
  connect(player_, &QMediaPlayer::playbackStateChanged, this, &TSoundPlayer::StateChanged);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) emit Finished();
    // When errorOccurred has already stored a message since Open, unreadable media emits no second
    // Failed.
    if (status == QMediaPlayer::InvalidMedia && error_.isEmpty()) {
      error_ = QStringLiteral("%1 cannot be played.").arg(fileName_);
      emit Failed(error_);
    }
  });
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error error, const QString& text) {
            if (error == QMediaPlayer::NoError) return;
            // An engine error that has no text of its own falls back to a message naming the file.
            error_ = text.isEmpty() ? QStringLiteral("%1 cannot be played.").arg(fileName_) : text;
            emit Failed(error_);
          });
}

TSoundPlayer::~TSoundPlayer() {
  // The engine may still be reading the file: stop it before it goes.
  player_->stop();
}

void TSoundPlayer::SetFileName(const QString& file) {
  // Setting the same name again does nothing, so an open file keeps its source and position.
  if (file == fileName_) return;
  Close();
  fileName_ = file;
}

bool TSoundPlayer::Open() {
  error_.clear();
  if (!FileExists(fileName_)) {
    error_ = fileName_.isEmpty() ? QStringLiteral("No file is chosen.")
                                 : QStringLiteral("%1 does not exist.").arg(fileName_);
    return false;
  }
  const QUrl url = QUrl::fromLocalFile(NativeFileName(fileName_));
  // Opening a file that is already open on the same URL does not set the source again, so the
  // engine keeps what it has loaded; after Close the source is empty, so it is always set.
  if (!open_ || player_->source() != url) player_->setSource(url);
  open_ = true;
  return true;
}

bool TSoundPlayer::SoundOutputAvailable() { return !QMediaDevices::audioOutputs().isEmpty(); }

void TSoundPlayer::AttachOutput() {
  // Without a sound device the engine must not be given an output: playing
  // into one that has no device crashes this version of Qt Multimedia.
  if (output_ || QMediaDevices::audioOutputs().isEmpty()) return;
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
}

void TSoundPlayer::Play() {
  // A failed Open leaves error_ set but emits no Failed signal, and nothing plays.
  if (!open_ && !Open()) return;
  AttachOutput();
  player_->play();
}

void TSoundPlayer::Pause() {
  if (open_) player_->pause();
}

void TSoundPlayer::Stop() {
  if (open_) player_->stop();
}

void TSoundPlayer::Close() {
  if (!open_) return;
  player_->stop();
  // An empty URL makes the engine let go of the file.
  player_->setSource(QUrl());
  open_ = false;
}

bool TSoundPlayer::IsPlaying() const { return player_->playbackState() == QMediaPlayer::PlayingState; }

bool TSoundPlayer::IsPaused() const { return player_->playbackState() == QMediaPlayer::PausedState; }

qint64 TSoundPlayer::Position() const { return open_ ? player_->position() : 0; }

qint64 TSoundPlayer::Duration() const { return open_ ? player_->duration() : 0; }

void TSoundPlayer::SetPosition(qint64 ms) {
  if (open_) player_->setPosition(ms);
}

}  // namespace vidoka::media
