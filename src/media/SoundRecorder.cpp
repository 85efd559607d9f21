/*
 * Records the sound input into a wave file in a private temporary folder and holds the state of
 * the recording dialog. TWaveAppender is the write-only device that the input writes into: it
 * appends samples after a wave template and writes the RIFF and data lengths when recording
 * finishes. TSoundRecorder keeps the target, the text of the file field and the recording,
 * recorded and template flags. Record writes the template and starts the input, StopPressed
 * finishes the file, PlayPressed plays the recording or the target, and Accept copies the
 * recording onto the target. Changed follows every state change, including those of the player.
 */
#include "media/SoundRecorder.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include "media/MediaFiles.h"
#include "media/mWave.h"
#include "platform/qt/SafeSave.h"

namespace vidoka::media {

// The recording file while the input writes into it: samples are appended
// after the template, and Finish writes the lengths.
class TWaveAppender final : public QIODevice {
 public:
  explicit TWaveAppender(const QString& path) : file_(path) {}

  bool Begin(QString& error) {
    // The template must already hold the 44-byte header; writing starts at its end, so whatever
    // the template holds after the header stays in front of the samples.
    if (!file_.open(QIODevice::ReadWrite) || file_.size() < 44 || !file_.seek(file_.size())) {
      error = QStringLiteral("%1 cannot be written: %2").arg(file_.fileName(), file_.errorString());
      return false;
    }
    // The data length starts with the template's own samples, so a 46-byte template gives 2, while
    // recorded_ starts at 0.
    dataBytes_ = file_.size() - 44;
    // Unbuffered, so each write from the input reaches writeData at once.
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }

  // The bytes of sound recorded so far, the template's silent frame apart.
  qint64 Recorded() const { return recorded_; }

  bool Finish() {
    close();
    // When Begin could not open the file, Finish reports false and writes nothing.
    if (!file_.isOpen()) return false;
    bool ok = true;
    // ok is chained, so after the first failed seek or write no further writes are tried.
    auto put = [&](qint64 at, quint32 value) {
      char bytes[4];
      qToLittleEndian<quint32>(value, bytes);
      ok = ok && file_.seek(at) && file_.write(bytes, 4) == 4;
    };
    // The RIFF size at offset 4 is the data length plus the 36 header bytes after that field;
    // 88200 data bytes give 88236.
    put(4, static_cast<quint32>(36 + dataBytes_));
    put(40, static_cast<quint32>(dataBytes_));
    ok = ok && file_.flush();
    file_.close();
    return ok;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    // A wave file holds at most 4 GB: beyond that the sound is dropped.
    const qint64 room = 0xFFFFFFFFLL - 36 - dataBytes_;
    // The count is clipped to the room left and rounded down to an even number of bytes, so the
    // two-byte samples stay whole; the full length is still reported to the writer.
    const qint64 count = std::min(length, std::max<qint64>(room, 0)) & ~qint64{1};
    // A short write reports -1 to the writer.
    if (count > 0 && file_.write(data, count) != count) return -1;
    dataBytes_ += count;
    recorded_ += count;
    return length;
  }

 private:
  QFile file_;
  qint64 dataBytes_ = 0;
  qint64 recorded_ = 0;
};

TSoundRecorder::TSoundRecorder(std::unique_ptr<TAudioInput> input, QObject* parent)
    : QObject(parent), input_(input ? std::move(input) : std::make_unique<TQtAudioInput>()) {
  // State changes of the player are passed on so that the buttons and the time display follow
  // playback.
  connect(&player_, &TSoundPlayer::StateChanged, this, &TSoundRecorder::Changed);
}

TSoundRecorder::~TSoundRecorder() {
  // The input is stopped before the members go, since the appender it writes into is destroyed
  // with them.
  if (recording_) input_->Stop();
  player_.Close();
}

QString TSoundRecorder::TemporaryFile() const {
  return folder_ ? folder_->filePath(QStringLiteral("LogoTemp.wav")) : QString();
}

void TSoundRecorder::Begin(int mode, const QString& objectFile) {
  // Any mode other than 0 is taken as 1.
  mode_ = mode == 0 ? 0 : 1;
  target_ = mode_ == 0 ? QString() : objectFile;
  fileText_.clear();
  active_ = false;
  player_.Close();
}

QString TSoundRecorder::Activate() {
  templateWritten_ = false;
  recorded_ = false;
  fileText_ = BareFileName(target_);
  active_ = true;
  emit Changed();
  return fileText_;
}

void TSoundRecorder::SetFileText(const QString& text) {
  fileText_ = text;
  if (!active_) return;
  target_ = RecordingTarget(text, soundFolder_);
  // With nothing recorded, closing the player empties the time display, since TimeText needs an
  // open player.
  if (!recorded_ && !recording_) player_.Close();
  emit Changed();
}

QString TSoundRecorder::ChooseFile(const QString& path) {
  target_ = path;
  fileText_ = BareFileName(path);
  if (!recorded_ && !recording_) player_.Close();
  emit Changed();
  return fileText_;
}

bool TSoundRecorder::OkAvailable() const {
  return !fileText_.trimmed().isEmpty() && FolderOfFileExists(target_) &&
         (recorded_ || FileExists(target_));
}

bool TSoundRecorder::PlayEnabled() const {
  return !recording_ && (recorded_ || FileExists(target_));
}

bool TSoundRecorder::StopEnabled() const { return recording_ || player_.IsPlaying(); }

QString TSoundRecorder::TimeText() const {
  qint64 ms = 0;
  if (recording_ && appender_) {
    // Bytes are turned into milliseconds by the bytes per second; at 22050 Hz, mono and 16 bits
    // that is 44100, so 88200 bytes give 2000 ms.
    ms = appender_->Recorded() * 1000 / (kRecordRate * kRecordChannels * kRecordBits / 8);
  } else if (player_.IsOpen()) {
    ms = player_.Position();
  } else {
    return {};
  }
  return QString::number(ms / 1000) + QStringLiteral(" mp");
}

TSoundRecorder::TRecordResult TSoundRecorder::Record(QString& error) {
  if (recording_ || mode_ != 0) return TRecordResult::Failed;
  if (!input_->Available()) {
    error = QStringLiteral("There is no sound input.");
    return TRecordResult::NoInput;
  }
  player_.Close();
  if (!folder_) {
    // The folder is made at the first recording and kept for the recorder's life; when it cannot
    // be made it is dropped, so the next Record tries again.
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid()) {
      error = QStringLiteral("No temporary folder can be made: %1").arg(folder_->errorString());
      folder_.reset();
      return TRecordResult::Failed;
    }
  }
  const QString file = TemporaryFile();
  // The earlier recording goes and recorded_ is cleared before the template is written, so a
  // failure leaves no stale recording marked as ready.
  QFile::remove(file);
  recorded_ = false;
  templateWritten_ = TmWave::WriteTemplate(file, kRecordChannels, kRecordBits, kRecordRate);
  if (!templateWritten_) {
    error = QStringLiteral("%1 cannot be written.").arg(file);
    return TRecordResult::Failed;
  }
  appender_ = std::make_unique<TWaveAppender>(file);
  // When either step fails the appender goes, but templateWritten_ stays set, so Cancel and Closed
  // still remove the file.
  if (!appender_->Begin(error) || !input_->Start(appender_.get(), error)) {
    appender_.reset();
    return TRecordResult::Failed;
  }
  recording_ = true;
  emit Changed();
  return TRecordResult::Started;
}

void TSoundRecorder::StopPressed() {
  if (recording_) {
    input_->Stop();
    recording_ = false;
    // The recording counts only when its lengths were written.
    recorded_ = appender_->Finish();
    appender_.reset();
  } else {
    player_.Stop();
  }
  emit Changed();
}

bool TSoundRecorder::PlayPressed(QString& error) {
  if (recording_) return false;
  const QString file = recorded_ ? TemporaryFile() : target_;
  if (!recorded_) {
    TWaveInfo info;
    // The target is checked as a wave file first, so the caller gets the reason rather than a
    // player failure.
    if (!ReadWaveInfo(NativeFileName(file), info, error)) return false;
  }
  player_.SetFileName(file);
  if (!player_.Open()) {
    error = player_.Error();
    return false;
  }
  player_.Play();
  emit Changed();
  return true;
}

TSoundRecorder::TAcceptResult TSoundRecorder::Accept(bool replace, QString& error) {
  // A running recording is finished here, and the player is closed so that the temporary file is
  // no longer in use.
  if (recording_ || player_.IsPlaying()) StopPressed();
  player_.Close();
  if (mode_ != 0 || !recorded_ || target_.isEmpty()) return TAcceptResult::Accepted;
  const QString target = NativeFileName(target_);
  // Nothing changes, so the caller can ask and call again with replace set.
  if (FileExists(target) && !replace) return TAcceptResult::TargetExists;
  // The recording is copied into a temporary file beside the target, which
  // is then renamed onto it: the target is replaced whole or not at all.
  QFile from(TemporaryFile());
  if (!from.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("%1 cannot be written: %2").arg(target, from.errorString());
    return TAcceptResult::Failed;
  }
  platform::TSafeSave to(target);
  if (!to.Open()) {
    error = to.Error();
    return TAcceptResult::Failed;
  }
  while (!from.atEnd()) {
    const QByteArray piece = from.read(1 << 16);
    // An empty piece before the end means the read failed; Cancel leaves the target as it was.
    if (piece.isEmpty() || !to.Write(piece)) {
      error = piece.isEmpty() ? QStringLiteral("%1 cannot be written: %2").arg(target, from.errorString()) : to.Error();
      to.Cancel();
      return TAcceptResult::Failed;
    }
  }
  if (!to.Commit()) {
    error = to.Error();
    return TAcceptResult::Failed;
  }
  from.close();
  RemoveTemporary();
  return TAcceptResult::Accepted;
}

void TSoundRecorder::Cancel() {
  if (recording_) StopPressed();
  player_.Stop();
  // Unlike Closed, active_ stays set and the recording goes only when a template was written.
  if (templateWritten_) RemoveTemporary();
}

void TSoundRecorder::Closed() {
  if (recording_) StopPressed();
  player_.Close();
  RemoveTemporary();
  active_ = false;
}

void TSoundRecorder::RemoveTemporary() {
  // Only the file goes; the folder stays for the next recording.
  if (folder_) QFile::remove(TemporaryFile());
  templateWritten_ = false;
  recorded_ = false;
}

}  // namespace vidoka::media
