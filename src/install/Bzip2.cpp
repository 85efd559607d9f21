/*
 * Streams data through the bzip2 library in 64 KiB pieces, in both directions. Each device
 * function owns a wrapper that starts the compressor or decompressor and ends it on every return.
 * The function then loops: it refills the input buffer once the library has used it up, hands over
 * a fresh output buffer and writes whatever came out. The in-memory overloads wrap byte arrays in
 * QBuffer, call the device versions and answer a null array on failure.
 */
#include "install/Bzip2.h"

#include <QBuffer>
#include <QIODevice>
#include <bzlib.h>

#include <algorithm>
#include <array>

namespace vidoka::install {
namespace {

constexpr qint64 kChunk = 64 * 1024;

void SetError(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

// Frees the library's state however the function is left.
class CompressStream {
 public:
  // stream_ is declared before ok_, so it is already zeroed (null allocator fields select the
  // library's own allocator) when the init call uses it. The arguments are block size 9, verbosity
  // 0 and work factor 0, which means the library default.
  CompressStream() : ok_(BZ2_bzCompressInit(&stream_, 9, 0, 0) == BZ_OK) {}
  ~CompressStream() {
    if (ok_) BZ2_bzCompressEnd(&stream_);
  }
  CompressStream(const CompressStream&) = delete;
  CompressStream& operator=(const CompressStream&) = delete;
  bool ok() const { return ok_; }
  bz_stream* operator->() { return &stream_; }
  bz_stream* get() { return &stream_; }

 private:
  bz_stream stream_{};
  bool ok_;
};

class DecompressStream {
 public:
  DecompressStream() : ok_(BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK) {}
  ~DecompressStream() {
    if (ok_) BZ2_bzDecompressEnd(&stream_);
  }
  DecompressStream(const DecompressStream&) = delete;
  DecompressStream& operator=(const DecompressStream&) = delete;
  bool ok() const { return ok_; }
  bz_stream* operator->() { return &stream_; }
  bz_stream* get() { return &stream_; }

 private:
  bz_stream stream_{};
  bool ok_;
};

}  // namespace

qint64 Bzip2Compress(QIODevice& in, qint64 length, QIODevice& out, QString* error) {
  CompressStream stream;
  if (!stream.ok()) {
    SetError(error, QStringLiteral("the bzip2 library cannot start"));
    return -1;
  }
  std::array<char, kChunk> input{};
  std::array<char, kChunk> output{};
  qint64 left = length;
  qint64 written = 0;
  // Stays BZ_RUN while input remains. Once the last piece is read it turns BZ_FINISH for good, and
  // the loop keeps calling with it until the library reports BZ_STREAM_END.
  int action = BZ_RUN;
  for (;;) {
    // Reads only after the library has taken the whole previous piece. Example: 150 KiB gives
    // reads of 64, 64 and 22 KiB, and the last read switches to BZ_FINISH.
    if (stream->avail_in == 0 && action == BZ_RUN) {
      const qint64 want = std::min<qint64>(left, kChunk);
      // With nothing left no read is made, so length 0 reaches BZ_FINISH on the first pass.
      const qint64 got = want > 0 ? in.read(input.data(), want) : 0;
      if (got < want) {
        SetError(error, QStringLiteral("the input ended early"));
        return -1;
      }
      left -= got;
      stream->next_in = input.data();
      stream->avail_in = static_cast<unsigned>(got);
      if (left == 0) action = BZ_FINISH;
    }
    stream->next_out = output.data();
    stream->avail_out = static_cast<unsigned>(output.size());
    const int rc = BZ2_bzCompress(stream.get(), action);
    // BZ_RUN_OK and BZ_FINISH_OK ask for another pass; any other code except BZ_STREAM_END is a
    // failure.
    if (rc != BZ_RUN_OK && rc != BZ_FINISH_OK && rc != BZ_STREAM_END) {
      SetError(error, QStringLiteral("bzip2 compression failed (%1)").arg(rc));
      return -1;
    }
    const qint64 produced = static_cast<qint64>(output.size()) - stream->avail_out;
    if (produced > 0 && out.write(output.data(), produced) != produced) {
      SetError(error, QStringLiteral("cannot write the compressed data"));
      return -1;
    }
    written += produced;
    if (rc == BZ_STREAM_END) return written;
  }
}

// No reason is reported here; failure shows only as a null array.
QByteArray Bzip2Compress(QByteArrayView data) {
  QByteArray source = data.toByteArray();
  QBuffer in(&source);
  QByteArray result;
  QBuffer out(&result);
  in.open(QIODevice::ReadOnly);
  out.open(QIODevice::WriteOnly);
  if (Bzip2Compress(in, source.size(), out) < 0) return QByteArray();
  return result;
}

bool Bzip2Decompress(QIODevice& in, qint64 length, QIODevice& out, qint64 limit, QString* error) {
  DecompressStream stream;
  if (!stream.ok()) {
    SetError(error, QStringLiteral("the bzip2 library cannot start"));
    return false;
  }
  std::array<char, kChunk> input{};
  std::array<char, kChunk> output{};
  qint64 left = length;
  qint64 total = 0;
  for (;;) {
    // Reading stops after `length` bytes, so any bytes beyond them in `in` stay for the caller.
    if (stream->avail_in == 0 && left > 0) {
      const qint64 want = std::min<qint64>(left, kChunk);
      const qint64 got = in.read(input.data(), want);
      if (got < want) {
        SetError(error, QStringLiteral("the compressed data is cut short"));
        return false;
      }
      left -= got;
      stream->next_in = input.data();
      stream->avail_in = static_cast<unsigned>(got);
    }
    stream->next_out = output.data();
    stream->avail_out = static_cast<unsigned>(output.size());
    const unsigned before = stream->avail_in;
    const int rc = BZ2_bzDecompress(stream.get());
    if (rc != BZ_OK && rc != BZ_STREAM_END) {
      SetError(error, QStringLiteral("the compressed data is damaged"));
      return false;
    }
    const qint64 produced = static_cast<qint64>(output.size()) - stream->avail_out;
    total += produced;
    // Checked before writing, so `out` never receives more than `limit` bytes. Example: with limit
    // 100000, passes of 65536 and 65536 stop at the second, leaving 65536 bytes written.
    if (total > limit) {
      SetError(error, QStringLiteral("the data unpacks to more than %1 bytes").arg(limit));
      return false;
    }
    if (produced > 0 && out.write(output.data(), produced) != produced) {
      SetError(error, QStringLiteral("cannot write the unpacked data"));
      return false;
    }
    if (rc == BZ_STREAM_END) {
      // The stream ended while input remains, either in the buffer or not yet read within
      // `length`.
      if (stream->avail_in != 0 || left != 0) {
        SetError(error, QStringLiteral("unexpected bytes follow the compressed data"));
        return false;
      }
      return true;
    }
    // No input left and the library made no progress: the stream is cut.
    if (left == 0 && stream->avail_in == 0 && produced == 0) {
      SetError(error, QStringLiteral("the compressed data is cut short"));
      return false;
    }
    // Input is still buffered, nothing is left to read, and this pass gave no output and consumed
    // nothing, so another pass could not progress.
    if (left == 0 && produced == 0 && before == stream->avail_in) {
      SetError(error, QStringLiteral("the compressed data is cut short"));
      return false;
    }
  }
}

QByteArray Bzip2Decompress(QByteArrayView data, qint64 limit, QString* error) {
  QByteArray source = data.toByteArray();
  QBuffer in(&source);
  QByteArray result;
  QBuffer out(&result);
  in.open(QIODevice::ReadOnly);
  out.open(QIODevice::WriteOnly);
  if (!Bzip2Decompress(in, source.size(), out, limit, error)) return QByteArray();
  // A stream that unpacks to nothing is still a success, so an empty result is made non-null to
  // differ from the failure value.
  if (result.isNull()) result = QByteArray("");
  return result;
}

}  // namespace vidoka::install
