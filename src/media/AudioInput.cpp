/*
 * Records from the system's default sound input through a QAudioSource, which exists only while a
 * recording runs. Start always ends a previous recording first, and Stop, also called by the
 * destructor, does nothing when none runs.
 */
#include "media/AudioInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

#include "media/SoundPlayer.h"

namespace vidoka::media {

TQtAudioInput::TQtAudioInput() { ChooseMediaBackend(); }

TQtAudioInput::~TQtAudioInput() { Stop(); }

bool TQtAudioInput::Available() const { return !QMediaDevices::audioInputs().isEmpty(); }

bool TQtAudioInput::Start(QIODevice* sink, QString& error) {
  Stop();
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    error = QStringLiteral("There is no sound input.");
    return false;
  }
  QAudioFormat format;
  format.setSampleRate(kRecordRate);
  format.setChannelCount(kRecordChannels);
  format.setSampleFormat(QAudioFormat::Int16);
  // Checked before the source is made, so an unsupported device leaves no source behind.
  if (!device.isFormatSupported(format)) {
    error = QStringLiteral("The sound input cannot record 16-bit mono sound at 22050 Hz.");
    return false;
  }
  source_ = std::make_unique<QAudioSource>(device, format);
  source_->start(sink);
  // On a start error the source is dropped at once, so a later Stop finds nothing to stop.
  if (source_->error() != QAudio::NoError) {
    error = QStringLiteral("The sound input cannot be started.");
    source_.reset();
    return false;
  }
  return true;
}

void TQtAudioInput::Stop() {
  if (!source_) return;
  source_->stop();
  source_.reset();
}

}  // namespace vidoka::media
