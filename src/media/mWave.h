// Wave files (RIFF WAVE): the recording template, a strict reader of their
// layout, and a writer of 16-bit PCM that streams its samples to the file.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/qt/SafeSave.h"

namespace vidoka::media {

// The 44-byte header of a PCM wave file whose data chunk holds dataBytes.
QByteArray WaveHeader(int channels, int bits, int sampleRate, uint32_t dataBytes);

class TmWave {
 public:
  // Creates or overwrites the file with a PCM wave of the format holding
  // one silent sample frame: the 44-byte header (data length = one block of
  // channels * bits / 8 bytes) and that block of zero bytes. Written through
  // a temporary file in the same folder. False when the format is not one
  // (channels 1 ... 16, bits 8, 16, 24 or 32, rate 1 ... 768000) or the file
  // cannot be written.
  static bool WriteTemplate(const QString& file, int channels, int bits, int sampleRate);
};

// What the header chunks of a wave file say.
struct TWaveInfo {
  int FormatTag = 0;  // 1 PCM, 3 floating point, 0xFFFE extensible, ...
  int Channels = 0;
  int SampleRate = 0;
  int BitsPerSample = 0;
  int BlockAlign = 0;
  qint64 DataOffset = 0;  // of the sample bytes in the file
  qint64 DataBytes = 0;
  // The length of the sound in milliseconds.
  qint64 DurationMs() const;
};

// Reads the layout of a wave file: "RIFF" and a length within the file,
// "WAVE", chunks whose lengths stay within the RIFF length, a "fmt " chunk
// of at least 16 bytes with a sane format (channels 1 ... 64, rate 1 ...
// 768000, a block alignment that holds one sample of every channel) before
// the "data" chunk. False with a one-line reason otherwise.
bool ReadWaveInfo(const QString& path, TWaveInfo& info, QString& error);
// The same for the bytes of an open, seekable device; name is used in the
// reason.
bool ReadWaveInfo(QIODevice& device, const QString& name, TWaveInfo& info, QString& error);

// The samples of a 16-bit PCM wave file, interleaved. False with a reason
// when the file is not one, or its data is larger than maxBytes.
bool ReadWavePcm16(const QString& path, TWaveInfo& info, std::vector<int16_t>& samples,
                   QString& error, qint64 maxBytes = qint64{256} * 1024 * 1024);

// Writes a 16-bit PCM wave file piece by piece: the header first, the
// samples as they come, the lengths at Commit. Through a temporary file in
// the target's folder, so an earlier file stays until Commit succeeds.
class TWaveWriter {
 public:
  TWaveWriter(const QString& path, int channels, int sampleRate);
  // False with the reason when the file cannot be created.
  bool Open(QString& error);
  // Interleaved samples, frames of `channels` each. Samples beyond the
  // largest wave file (4 GB) are dropped.
  void Write(const int16_t* samples, std::size_t frames);
  // Writes the lengths and renames the file onto the target. A failure of
  // a write before gives its reason here.
  bool Commit(QString& error);
  qint64 Frames() const { return frames_; }

 private:
  platform::TSafeSave file_;
  QString path_;
  int channels_;
  int sampleRate_;
  qint64 frames_ = 0;
  bool failed_ = false;
};

}  // namespace vidoka::media
