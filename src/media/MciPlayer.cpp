/*
 * Keeps the path the media dialog's file field names and drives one sound player from it; each
 * change of path or playing state emits Changed so the dialog can update its buttons.
 */
#include "media/MciPlayer.h"

#include "media/MediaFiles.h"

namespace vidoka::media {

TMciPlayer::TMciPlayer(QObject* parent) : QObject(parent) {
  // The player's duration and state changes are passed on as this object's own signals, so the
  // position bar's maximum and the buttons follow the player.
  connect(&player_, &TSoundPlayer::DurationChanged, this, &TMciPlayer::LengthChanged);
  connect(&player_, &TSoundPlayer::StateChanged, this, &TMciPlayer::Changed);
}

QString TMciPlayer::Begin(int mode, const QString& objectFile) {
  Stop();
  player_.Close();
  path_ = mode == 0 ? QString() : objectFile;
  emit Changed();
  return BareFileName(path_);
}

void TMciPlayer::SetFileText(const QString& text) {
  path_ = MediaFileFromText(text, soundFolder_);
  emit Changed();
}

QString TMciPlayer::ChooseFile(const QString& path) {
  path_ = path;
  emit Changed();
  return BareFileName(path_);
}

bool TMciPlayer::ControlsEnabled() const { return FileExists(path_); }

void TMciPlayer::Play() {
  // The player is reopened only when the path changed or it is closed, so a paused or stopped file
  // resumes from where the player stands.
  if (player_.FileName() != path_ || !player_.IsOpen()) {
    player_.Close();
    if (!FileExists(path_)) return;
    player_.SetFileName(path_);
  }
  if (!player_.Open()) return;
  player_.Play();
  playing_ = true;
  emit Changed();
}

void TMciPlayer::Pause() {
  if (player_.IsPaused()) {
    player_.Play();
  } else if (player_.IsPlaying()) {
    player_.Pause();
  }
}

void TMciPlayer::Stop() {
  playing_ = false;
  player_.Stop();
  emit Changed();
}

void TMciPlayer::Seek(qint64 ms) {
  player_.SetPosition(ms);
  if (playing_) player_.Play();
}

void TMciPlayer::Closed() {
  playing_ = false;
  player_.Close();
}

}  // namespace vidoka::media
