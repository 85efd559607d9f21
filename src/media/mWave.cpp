/*
 * Builds and reads RIFF WAVE files with Qt's little-endian helpers. WaveHeader makes the fixed
 * 44-byte PCM header that both the template writer and TWaveWriter use. The writer puts a header
 * with a zero data length first, streams samples after it, and at Commit seeks back to rewrite
 * that header with the real length. ReadWaveInfo walks the chunks of a file, and ReadWavePcm16
 * builds on it to load the samples.
 */
#include "media/mWave.h"
#include "platform/qt/SafeSave.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace vidoka::media {
namespace {

// The RIFF length field holds 36 plus the data bytes in 32 bits, so the data can be at most
// 0xFFFFFFFF - 36 bytes.
constexpr qint64 kMaxWaveDataBytes = 0xFFFFFFFFLL - 36;

void Put16(QByteArray& out, int offset, uint16_t value) {
  qToLittleEndian<quint16>(value, out.data() + offset);
}

void Put32(QByteArray& out, int offset, uint32_t value) {
  qToLittleEndian<quint32>(value, out.data() + offset);
}

uint32_t Get32(const char* p) { return qFromLittleEndian<quint32>(p); }
uint16_t Get16(const char* p) { return qFromLittleEndian<quint16>(p); }

bool PcmFormat(int channels, int bits, int sampleRate) {
  return channels >= 1 && channels <= 16 && (bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
         sampleRate >= 1 && sampleRate <= 768000;
}

}  // namespace

// Fields sit at fixed offsets: the RIFF length at 4, the fmt chunk length 16 at 16, and format tag
// 1 (PCM) at 20. For 2 channels, 16 bits and 44100 Hz, block align is 2 * 16 / 8 = 4 and the byte
// rate is 4 * 44100 = 176400.
QByteArray WaveHeader(int channels, int bits, int sampleRate, uint32_t dataBytes) {
  QByteArray h(44, '\0');
  const int blockAlign = channels * bits / 8;
  std::memcpy(h.data(), "RIFF", 4);
  Put32(h, 4, 36u + dataBytes);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  Put32(h, 16, 16);
  Put16(h, 20, 1);
  Put16(h, 22, static_cast<uint16_t>(channels));
  Put32(h, 24, static_cast<uint32_t>(sampleRate));
  Put32(h, 28, static_cast<uint32_t>(blockAlign * sampleRate));
  Put16(h, 32, static_cast<uint16_t>(blockAlign));
  Put16(h, 34, static_cast<uint16_t>(bits));
  std::memcpy(h.data() + 36, "data", 4);
  Put32(h, 40, dataBytes);
  return h;
}

bool TmWave::WriteTemplate(const QString& file, int channels, int bits, int sampleRate) {
  if (!PcmFormat(channels, bits, sampleRate)) return false;
  const int block = channels * bits / 8;
  // The header's data length is one block, and exactly one zero block follows, so the declared
  // length matches the bytes written.
  QByteArray bytes = WaveHeader(channels, bits, sampleRate, static_cast<uint32_t>(block));
  bytes.append(block, '\0');
  return platform::SaveWholeFile(file, bytes);
}

qint64 TWaveInfo::DurationMs() const {
  if (BlockAlign <= 0 || SampleRate <= 0) return 0;
  // Whole frames are counted first, then milliseconds, truncating. For example, 176400 data bytes
  // with block 4 at 44100 Hz give 44100 frames, and 44100 * 1000 / 44100 = 1000 ms.
  return DataBytes / BlockAlign * 1000 / SampleRate;
}

bool ReadWaveInfo(const QString& path, TWaveInfo& info, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString());
    return false;
  }
  return ReadWaveInfo(file, path, info, error);
}

bool ReadWaveInfo(QIODevice& file, const QString& path, TWaveInfo& info, QString& error) {
  const qint64 size = file.size();
  auto fail = [&](const QString& why) {
    error = QStringLiteral("%1 is not a wave file: %2").arg(path, why);
    return false;
  };
  char head[12];
  if (!file.seek(0) || file.read(head, 12) != 12) return fail(QStringLiteral("it is too short"));
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    return fail(QStringLiteral("it does not begin with RIFF WAVE"));
  }
  // The RIFF length counts from byte 8, so the chunk area ends at 8 plus that length; it must fit
  // in the file and cover at least "WAVE".
  const qint64 riffEnd = 8 + qint64{Get32(head + 4)};
  if (riffEnd > size) return fail(QStringLiteral("it is shorter than its RIFF length"));
  if (riffEnd < 12) return fail(QStringLiteral("its RIFF length is too small"));

  TWaveInfo found;
  bool haveFormat = false;
  qint64 pos = 12;
  // Each chunk is an 8-byte header (a 4-byte ID and a 32-bit length) followed by its body. Unknown
  // chunks are skipped, and the first data chunk ends the walk.
  while (pos + 8 <= riffEnd) {
    char chunk[8];
    if (!file.seek(pos) || file.read(chunk, 8) != 8) return fail(QStringLiteral("a chunk cannot be read"));
    const qint64 length = Get32(chunk + 4);
    const qint64 body = pos + 8;
    if (body + length > riffEnd) return fail(QStringLiteral("a chunk reaches past the end"));
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) return fail(QStringLiteral("its format chunk is too short"));
      char fmt[16];
      // The read continues right after the 8-byte chunk header, so it takes the first 16 bytes of
      // the body; any extra format bytes are skipped along with the rest of the chunk.
      if (file.read(fmt, 16) != 16) return fail(QStringLiteral("its format chunk cannot be read"));
      found.FormatTag = Get16(fmt);
      found.Channels = Get16(fmt + 2);
      // The rate is clamped to the int range first, so a huge stored rate fails the range check
      // below instead of turning negative.
      found.SampleRate = static_cast<int>(std::min<uint32_t>(Get32(fmt + 4), 0x7FFFFFFF));
      found.BlockAlign = Get16(fmt + 12);
      found.BitsPerSample = Get16(fmt + 14);
      if (found.Channels < 1 || found.Channels > 64) return fail(QStringLiteral("bad channel count"));
      if (found.SampleRate < 1 || found.SampleRate > 768000) return fail(QStringLiteral("bad sample rate"));
      // Because Channels is at least 1, this also keeps BlockAlign at least 1, which DurationMs
      // and ReadWavePcm16 divide by.
      if (found.BlockAlign < found.Channels) return fail(QStringLiteral("bad block alignment"));
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return fail(QStringLiteral("its data comes before its format"));
      found.DataOffset = body;
      found.DataBytes = length;
      info = found;
      return true;
    }
    // For example, a 5-byte chunk at 12 moves pos to 12 + 8 + 5 + 1 = 26.
    pos = body + length + (length & 1);  // chunks are padded to even lengths
  }
  return fail(haveFormat ? QStringLiteral("it has no data chunk") : QStringLiteral("it has no format chunk"));
}

bool ReadWavePcm16(const QString& path, TWaveInfo& info, std::vector<int16_t>& samples,
                   QString& error, qint64 maxBytes) {
  TWaveInfo found;
  if (!ReadWaveInfo(path, found, error)) return false;
  // Only 16-bit PCM with exactly two bytes per channel in a frame is accepted: tag 1, 16 bits, and
  // BlockAlign == 2 * Channels.
  if (found.FormatTag != 1 || found.BitsPerSample != 16 || found.BlockAlign != 2 * found.Channels) {
    error = QStringLiteral("%1 is not 16-bit PCM.").arg(path);
    return false;
  }
  if (found.DataBytes > maxBytes) {
    error = QStringLiteral("%1 holds more sound than is read at once.").arg(path);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(found.DataOffset)) {
    error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
    return false;
  }
  const qint64 frames = found.DataBytes / found.BlockAlign;
  std::vector<int16_t> out(static_cast<std::size_t>(frames * found.Channels));
  const qint64 bytes = static_cast<qint64>(out.size() * sizeof(int16_t));
  if (file.read(reinterpret_cast<char*>(out.data()), bytes) != bytes) {
    error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
    return false;
  }
  // The read fills in raw file bytes, so each sample is converted in place from little-endian to
  // host order.
  for (int16_t& s : out) s = qFromLittleEndian<qint16>(&s);
  // The outputs are set only on success, so a failing call leaves samples and info as they were.
  samples = std::move(out);
  info = found;
  return true;
}

TWaveWriter::TWaveWriter(const QString& path, int channels, int sampleRate)
    : file_(path), path_(path), channels_(channels), sampleRate_(sampleRate) {}

bool TWaveWriter::Open(QString& error) {
  // The header starts with a zero data length, which Commit rewrites once the frame count is
  // known.
  if (!file_.Open() || !file_.Write(WaveHeader(channels_, 16, sampleRate_, 0))) {
    error = file_.Error();
    failed_ = true;
    return false;
  }
  return true;
}

void TWaveWriter::Write(const int16_t* samples, std::size_t frames) {
  if (failed_ || frames == 0) return;
  const qint64 frameBytes = 2 * channels_;
  // Frames beyond the largest data length are dropped. Stereo has 4-byte frames, so room is
  // 4294967259 / 4 = 1073741814 frames less those already written; a negative room counts as 0.
  const qint64 room = kMaxWaveDataBytes / frameBytes - frames_;
  const qint64 count = std::min<qint64>(static_cast<qint64>(frames), std::max<qint64>(room, 0));
  if (count == 0) return;
  std::vector<int16_t> little(samples, samples + count * channels_);
  // The samples are converted in a copy, so the caller's buffer is left unchanged.
  for (int16_t& s : little) s = qToLittleEndian<qint16>(s);
  const qint64 bytes = count * frameBytes;
  if (!file_.Write(QByteArrayView(reinterpret_cast<const char*>(little.data()), bytes))) {
    // After a failed write, later Writes do nothing and Commit reports the failure.
    failed_ = true;
    return;
  }
  frames_ += count;
}

bool TWaveWriter::Commit(QString& error) {
  const qint64 dataBytes = frames_ * 2 * channels_;
  // Seeking back to 0 lets the real data length overwrite the placeholder header; on any failure
  // the save is cancelled.
  if (failed_ || !file_.Seek(0) ||
      !file_.Write(WaveHeader(channels_, 16, sampleRate_, static_cast<uint32_t>(dataBytes))) || !file_.Commit()) {
    error = file_.Error().isEmpty() ? QStringLiteral("cannot write %1").arg(path_) : file_.Error();
    file_.Cancel();
    return false;
  }
  return true;
}

}  // namespace vidoka::media
