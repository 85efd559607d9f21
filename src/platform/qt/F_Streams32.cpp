/*
 * Reads and writes a little-endian tagged binary format kept in one in-memory byte array with a
 * single cursor, pos_. Writers go through Put, which overwrites or appends at pos_. Readers first
 * check with Need or PeekLength that the bytes exist and move pos_ only on success. Field values
 * carry a 4-byte length prefix and bare values do not. Pictures are whole bitmap files written by
 * WriteBmp and read by ReadBmp. Fail keeps only the first message, and each operation that starts
 * with Ok() refuses after a failure, so a chain of calls can be checked once at its end. A budget_
 * that is not negative limits the pixels pictures may still take.
 */
#include "platform/qt/F_Streams32.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/qt/BmpFile.h"
#include "platform/qt/SafeSave.h"

namespace vidoka::platform {

namespace {

// A length prefix is 4 little-endian bytes, and a section header is a tag followed by one such
// prefix. kMaxLength keeps each written length a non-negative int32, as PeekLength reads prefixes
// signed.
constexpr qsizetype kLengthSize = 4;
constexpr qsizetype kSectionHeaderSize = TaggedStream::kTagSize + kLengthSize;
constexpr qsizetype kMaxLength = std::numeric_limits<int32_t>::max();

// A tag as it appears in a message: printable ASCII as it is, anything else
// as \xNN, so a corrupt tag cannot garble the message.
QString Printable(std::string_view bytes) {
  // The backslash is escaped too, so escapes cannot be confused with text: byte 0x07 shows as \x07
  // and a backslash as \x5C.
  QString text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += QChar(byte);
    } else {
      text += QStringLiteral("\\x") + QString::number(byte, 16).rightJustified(2, u'0').toUpper();
    }
  }
  return text;
}

// Booleans take one byte; readers treat only kTrue as true, so any other byte reads as false.
constexpr char kTrue = 'T';
constexpr char kFalse = 'F';

// Width x height as a bitmap file's headers declare them; 0 when the headers
// are not all there or hold no sensible size (the bitmap reader then says
// what is wrong).
int64_t DeclaredPixels(QByteArrayView file) {
  // Reads 16-bit sides at offsets 18 and 20 for a 12-byte header, otherwise signed 32-bit sides at
  // 18 and 22. A top-down height counts by its absolute value, so width 100 and height -50 give
  // 5000.
  const auto* d = reinterpret_cast<const unsigned char*>(file.data());
  const auto u16 = [d](qsizetype o) { return uint32_t{d[o]} | (uint32_t{d[o + 1]} << 8); };
  const auto u32 = [&](qsizetype o) { return u16(o) | (u16(o + 2) << 16); };
  if (file.size() < 18) return 0;
  const uint32_t headerSize = u32(14);
  if (headerSize == 12) {
    if (file.size() < 22) return 0;
    return int64_t{u16(18)} * u16(20);
  }
  if (file.size() < 26) return 0;
  const int64_t width = static_cast<int32_t>(u32(18));
  const int64_t height = static_cast<int32_t>(u32(22));
  if (width <= 0) return 0;
  return width * (height < 0 ? -height : height);
}

}  // namespace

TaggedStream::TaggedStream(QByteArray data) : data_(std::move(data)) {}

// Only the first failure's message is kept; later calls still return false.
bool TaggedStream::Fail(const QString& message) {
  if (error_.isEmpty()) error_ = message;
  return false;
}

// Fails with the offset and the shortfall when fewer than count bytes remain; pos_ never moves
// here.
bool TaggedStream::Need(qsizetype count, const char* what) {
  if (!Ok()) return false;
  if (Remaining() >= count) return true;
  return Fail(QStringLiteral("unexpected end of data at offset %1: %2 needs %3 %4, only %5 remain")
                  .arg(pos_)
                  .arg(QLatin1String(what))
                  .arg(count)
                  .arg(count == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"))
                  .arg(Remaining()));
}

// The offset equal to the size, the end of the data, is allowed, so a writer can append from
// there.
bool TaggedStream::Seek(qsizetype position) {
  if (!Ok()) return false;
  if (position < 0 || position > data_.size()) {
    return Fail(QStringLiteral("cannot move to offset %1: the data holds %2 bytes")
                    .arg(position)
                    .arg(data_.size()));
  }
  pos_ = position;
  return true;
}

// --- Writing ------------------------------------------------------------------

void TaggedStream::Put(const char* bytes, qsizetype count) {
  // Bytes at pos_ are overwritten and data_ grows only for the part past its end, so after a Seek
  // a writer can patch earlier bytes.
  if (count <= 0) return;
  if (pos_ + count > data_.size()) data_.resize(pos_ + count);
  std::memcpy(data_.data() + pos_, bytes, static_cast<size_t>(count));
  pos_ += count;
}

void TaggedStream::PutU32(uint32_t value) {
  const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                         static_cast<char>((value >> 16) & 0xFF),
                         static_cast<char>((value >> 24) & 0xFF)};
  Put(bytes, 4);
}

// A mark of '\0' accepts any first byte; otherwise the first byte must be the mark, as NextSection
// and NextField tell sections from fields by it.
bool TaggedStream::CheckTag(std::string_view tag, char mark, const char* kind) {
  if (!Ok()) return false;
  if (static_cast<qsizetype>(tag.size()) != kTagSize) {
    return Fail(QStringLiteral("cannot write tag \"%1\": a tag is exactly %2 bytes, not %3")
                    .arg(Printable(tag))
                    .arg(kTagSize)
                    .arg(tag.size()));
  }
  if (mark != '\0' && tag.front() != mark) {
    return Fail(QStringLiteral("cannot write %1 tag \"%2\": it must begin with '%3'")
                    .arg(QLatin1String(kind), Printable(tag), QChar(mark)));
  }
  return true;
}

bool TaggedStream::WriteBytes(QByteArrayView bytes) {
  if (!Ok()) return false;
  Put(bytes.data(), bytes.size());
  return true;
}

bool TaggedStream::WriteTag(std::string_view tag) {
  if (!CheckTag(tag, '\0', "")) return false;
  Put(tag.data(), kTagSize);
  return true;
}

// The section's length prefix is written as 0; ReadSection steps over those four bytes without
// reading them.
bool TaggedStream::WriteSection(std::string_view tag) {
  if (!CheckTag(tag, kSectionMark, "section")) return false;
  Put(tag.data(), kTagSize);
  PutU32(0);
  return true;
}

bool TaggedStream::CheckLength(qsizetype length) {
  if (!Ok()) return false;
  if (length <= kMaxLength) return true;
  return Fail(QStringLiteral("cannot write %1 bytes at offset %2: more than a length prefix holds")
                  .arg(length)
                  .arg(pos_));
}

bool TaggedStream::WritePayload(QByteArrayView payload) {
  if (!CheckLength(payload.size())) return false;
  PutU32(static_cast<uint32_t>(payload.size()));
  Put(payload.data(), payload.size());
  return true;
}

bool TaggedStream::WriteString(std::string_view text) {
  // The empty text still carries one byte, so that its payload is never
  // empty.
  if (text.empty()) return WritePayload(QByteArrayView("\0", 1));
  return WritePayload(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// Integers carry prefix 4 and then the value, and WriteBoolean carries prefix 1, matching the
// sizes ReadValue and ReadBoolean demand.
bool TaggedStream::WriteInteger(int32_t value) {
  if (!Ok()) return false;
  PutU32(4);
  PutU32(static_cast<uint32_t>(value));
  return true;
}

bool TaggedStream::WriteBoolean(bool value) {
  if (!Ok()) return false;
  PutU32(1);
  const char byte = value ? kTrue : kFalse;
  Put(&byte, 1);
  return true;
}

bool TaggedStream::WriteGraphic(const QImage& picture, int bitsPerPixel) {
  if (!Ok()) return false;
  QString reason;
  const QByteArray file = platform::WriteBmp(picture, bitsPerPixel, &reason);
  if (file.isEmpty()) {
    return Fail(QStringLiteral("cannot write a picture at offset %1: %2").arg(pos_).arg(reason));
  }
  return WritePayload(file);
}

bool TaggedStream::WriteBitmap32(const QImage& picture) { return WriteGraphic(picture, 32); }

bool TaggedStream::WriteFieldString(std::string_view tag, std::string_view text) {
  // Tag and length are checked before anything is written, so a refused field leaves no bytes
  // behind.
  return CheckTag(tag, kFieldMark, "field") && CheckLength(static_cast<qsizetype>(text.size())) &&
         WriteTag(tag) && WriteString(text);
}

bool TaggedStream::WriteFieldInteger(std::string_view tag, int32_t value) {
  return CheckTag(tag, kFieldMark, "field") && WriteTag(tag) && WriteInteger(value);
}

bool TaggedStream::WriteFieldBoolean(std::string_view tag, bool value) {
  return CheckTag(tag, kFieldMark, "field") && WriteTag(tag) && WriteBoolean(value);
}

bool TaggedStream::WriteFieldGraphic(std::string_view tag, const QImage& picture,
                                     int bitsPerPixel) {
  if (!CheckTag(tag, kFieldMark, "field")) return false;
  // Encode first, so that a picture that cannot be written leaves no tag.
  QString reason;
  const QByteArray file = platform::WriteBmp(picture, bitsPerPixel, &reason);
  if (file.isEmpty()) {
    return Fail(QStringLiteral("cannot write picture field \"%1\" at offset %2: %3")
                    .arg(Printable(tag))
                    .arg(pos_)
                    .arg(reason));
  }
  return WriteTag(tag) && WritePayload(file);
}

// Bare values carry no length prefix; the reader must know their order and types.
bool TaggedStream::WriteBareInteger(int32_t value) {
  if (!Ok()) return false;
  PutU32(static_cast<uint32_t>(value));
  return true;
}

bool TaggedStream::WriteBareDouble(double value) {
  if (!Ok()) return false;
  // The double's bits go out low word first, the order ReadBareDouble puts them back together.
  const auto bits = std::bit_cast<uint64_t>(value);
  PutU32(static_cast<uint32_t>(bits & 0xFFFFFFFFu));
  PutU32(static_cast<uint32_t>(bits >> 32));
  return true;
}

bool TaggedStream::WriteBareBoolean(bool value) {
  if (!Ok()) return false;
  const char byte = value ? kTrue : kFalse;
  Put(&byte, 1);
  return true;
}

// --- Reading ------------------------------------------------------------------

uint32_t TaggedStream::U32At(qsizetype offset) const {
  // No bounds check here: each caller first proves with Need or PeekLength that four bytes lie at
  // offset.
  const auto* p = reinterpret_cast<const unsigned char*>(data_.constData() + offset);
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool TaggedStream::ReadBytes(qsizetype count, QByteArray& bytes) {
  if (!Ok()) return false;
  if (count < 0) {
    return Fail(QStringLiteral("cannot read %1 bytes at offset %2").arg(count).arg(pos_));
  }
  if (!Need(count, "a block of bytes")) return false;
  bytes = data_.mid(pos_, count);
  pos_ += count;
  return true;
}

bool TaggedStream::Skip(qsizetype count) {
  if (!Ok()) return false;
  if (count < 0) {
    return Fail(QStringLiteral("cannot skip %1 bytes at offset %2").arg(count).arg(pos_));
  }
  if (!Need(count, "a block of bytes")) return false;
  pos_ += count;
  return true;
}

bool TaggedStream::ReadTag(std::string& tag) {
  if (!Need(kTagSize, "a tag")) return false;
  tag.assign(data_.constData() + pos_, kTagSize);
  pos_ += kTagSize;
  return true;
}

// On a wrong tag pos_ goes back to where the tag starts, so the cursor and the reported offset
// both point at it.
bool TaggedStream::ExpectTag(std::string_view tag) {
  const qsizetype at = pos_;
  std::string found;
  if (!ReadTag(found)) return false;
  if (found == tag) return true;
  pos_ = at;
  return Fail(QStringLiteral("expected tag \"%1\" at offset %2, found \"%3\"")
                  .arg(Printable(tag))
                  .arg(at)
                  .arg(Printable(found)));
}

// Takes the tag and steps over the section's length prefix without using it.
bool TaggedStream::ReadSection(std::string& tag) {
  if (!Need(kSectionHeaderSize, "a section header")) return false;
  tag.assign(data_.constData() + pos_, kTagSize);
  pos_ += kSectionHeaderSize;
  return true;
}

// Returns false without recording an error at the end of the data or when the next byte is not
// kSectionMark, so a caller can loop while it succeeds and then check Ok(). Fewer than kTagSize
// bytes before the end is an error.
bool TaggedStream::NextSection(std::string& tag) {
  if (!Ok() || AtEnd()) return false;
  if (!Need(kTagSize, "a section tag")) return false;
  if (data_.at(pos_) != kSectionMark) return false;
  return ReadSection(tag);
}

// Works as NextSection does, for tags beginning with kFieldMark.
bool TaggedStream::NextField(std::string& tag) {
  if (!Ok() || AtEnd()) return false;
  if (!Need(kTagSize, "a tag")) return false;
  if (data_.at(pos_) != kFieldMark) return false;
  return ReadTag(tag);
}

// Checks the prefix at pos_ without moving. It is read signed, so values of 2^31 and above fail as
// negative, and it must fit in the bytes after it: with 10 bytes remaining, 6 passes and 7 fails.
bool TaggedStream::PeekLength(qsizetype& length, const char* what) {
  if (!Need(kLengthSize, what)) return false;
  const auto prefix = static_cast<int32_t>(U32At(pos_));
  if (prefix < 0) {
    return Fail(
        QStringLiteral("length prefix at offset %1 is negative (%2)").arg(pos_).arg(prefix));
  }
  const qsizetype after = Remaining() - kLengthSize;
  if (prefix > after) {
    return Fail(QStringLiteral("length prefix %1 at offset %2 is larger than the %3 bytes after it")
                    .arg(prefix)
                    .arg(pos_)
                    .arg(after));
  }
  length = prefix;
  return true;
}

bool TaggedStream::ReadPayload(QByteArray& payload) {
  qsizetype length = 0;
  if (!PeekLength(length, "a length prefix")) return false;
  payload = data_.mid(pos_ + kLengthSize, length);
  pos_ += kLengthSize + length;
  return true;
}

bool TaggedStream::SkipValue() {
  qsizetype length = 0;
  if (!PeekLength(length, "a length prefix")) return false;
  pos_ += kLengthSize + length;
  return true;
}

// The reported offset is that of the length prefix, as pos_ has not moved yet.
bool TaggedStream::ReadFixedPayload(qsizetype expected, const char* what, QByteArray& payload) {
  qsizetype length = 0;
  if (!PeekLength(length, "a length prefix")) return false;
  if (length != expected) {
    return Fail(QStringLiteral("%1 at offset %2 has a payload of %3 bytes, expected %4")
                    .arg(QLatin1String(what))
                    .arg(pos_)
                    .arg(length)
                    .arg(expected));
  }
  return ReadPayload(payload);
}

bool TaggedStream::ReadValue(int32_t& value) {
  QByteArray payload;
  if (!ReadFixedPayload(4, "integer", payload)) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(payload.constData());
  value = static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                               (uint32_t{p[3]} << 24));
  return true;
}

bool TaggedStream::ReadBoolean(bool& value) {
  QByteArray payload;
  if (!ReadFixedPayload(1, "boolean", payload)) return false;
  value = payload.at(0) == kTrue;
  return true;
}

bool TaggedStream::ReadString(std::string& text) {
  qsizetype length = 0;
  if (!PeekLength(length, "a length prefix")) return false;
  text.assign(data_.constData() + pos_ + kLengthSize, static_cast<size_t>(length));
  pos_ += kLengthSize + length;
  return true;
}

// A negative budget_ means no limit. A charge larger than what is left fails and leaves the budget
// as it was.
bool TaggedStream::ChargePictureBudget(int64_t pixels, const char* what) {
  if (!Ok()) return false;
  if (budget_ < 0) return true;
  if (pixels > budget_) {
    return Fail(QStringLiteral("%1 before offset %2 needs %3 pixels, more than the %4 the "
                               "document's pictures may still take")
                    .arg(QLatin1String(what))
                    .arg(pos_)
                    .arg(pixels)
                    .arg(budget_));
  }
  budget_ -= pixels;
  return true;
}

// Peeks the length and checks the bitmap's declared size before decoding. It then decodes with
// ReadBmp, charges the decoded size, and only then moves pos_ past the payload. Any failure leaves
// pos_ at the length prefix.
bool TaggedStream::ReadPicture(QImage& picture, bool alphaAlways) {
  const qsizetype at = pos_;
  qsizetype length = 0;
  if (!PeekLength(length, "a length prefix")) return false;
  const QByteArrayView file(data_.constData() + pos_ + kLengthSize, length);
  if (budget_ >= 0) {
    const int64_t declared = DeclaredPixels(file);
    // Eight pixels per byte is the density of 1-bit pixels: a 200-byte payload may declare at most
    // 1600 pixels. A small payload therefore cannot claim a large picture before ReadBmp allocates
    // for it.
    if (declared > int64_t{8} * length) {
      return Fail(QStringLiteral("picture at offset %1 declares %2 pixels in only %3 bytes")
                      .arg(at)
                      .arg(declared)
                      .arg(length));
    }
    if (declared > budget_) {
      return Fail(QStringLiteral("picture at offset %1 declares %2 pixels, more than the %3 the "
                                 "document's pictures may still take")
                      .arg(at)
                      .arg(declared)
                      .arg(budget_));
    }
  }
  QString reason;
  QImage image = platform::ReadBmp(file, &reason);
  if (image.isNull()) {
    return Fail(QStringLiteral("picture at offset %1 cannot be read: %2").arg(at).arg(reason));
  }
  // Takes at most what is left, so the budget never drops below 0.
  if (budget_ >= 0) budget_ -= std::min<int64_t>(budget_, int64_t{image.width()} * image.height());
  if (alphaAlways) {
    // The bitmap reader takes an uncompressed 32-bit bitmap whose fourth
    // bytes are all 0 as opaque; a page picture stores its alpha there, so
    // such a picture is wholly transparent. The reader has checked the
    // header and that the pixel rows lie inside the file.
    const auto* d = reinterpret_cast<const unsigned char*>(file.data());
    const auto u32 = [d](qsizetype o) {
      return uint32_t{d[o]} | (uint32_t{d[o + 1]} << 8) | (uint32_t{d[o + 2]} << 16) |
             (uint32_t{d[o + 3]} << 24);
    };
    const bool infoHeader = u32(14) >= 40;  // the 12-byte core header has no 32 bits
    const qsizetype pixels = qsizetype{image.width()} * image.height();
    const qsizetype first = u32(10);
    // Offsets 28 and 30 are the info header's bit count and compression fields (14 + 14 and 14 +
    // 16), so only an uncompressed 32-bit file is examined. Its rows need no padding, so the
    // pixels form one block of pixels * 4 bytes from the pixel offset.
    if (infoHeader && (uint32_t{d[28]} | (uint32_t{d[29]} << 8)) == 32 && u32(30) == 0 &&
        first + pixels * 4 <= file.size()) {
      bool anyAlpha = false;
      for (qsizetype i = 0; i < pixels && !anyAlpha; ++i) anyAlpha = d[first + i * 4 + 3] != 0;
      if (!anyAlpha) {
        for (int y = 0; y < image.height(); ++y) {
          auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
          // Clearing the alpha byte of every pixel gives back the wholly transparent picture the
          // file holds.
          for (int x = 0; x < image.width(); ++x) row[x] &= 0x00FFFFFFu;
        }
      }
    }
  }
  picture = std::move(image);
  pos_ += kLengthSize + length;
  return true;
}

// Keeps the bitmap reader's alpha as it is; ReadBitmap32 below is the counterpart of
// WriteBitmap32, whose fourth bytes always hold alpha.
bool TaggedStream::ReadGraphic(QImage& picture) { return ReadPicture(picture, false); }

bool TaggedStream::ReadBitmap32(QImage& picture) { return ReadPicture(picture, true); }

bool TaggedStream::ReadBareInteger(int32_t& value) {
  if (!Need(4, "an integer")) return false;
  value = static_cast<int32_t>(U32At(pos_));
  pos_ += 4;
  return true;
}

bool TaggedStream::ReadBareDouble(double& value) {
  if (!Need(8, "a double")) return false;
  const uint64_t bits = uint64_t{U32At(pos_)} | (uint64_t{U32At(pos_ + 4)} << 32);
  value = std::bit_cast<double>(bits);
  pos_ += 8;
  return true;
}

bool TaggedStream::ReadBareBoolean(bool& value) {
  if (!Need(1, "a boolean")) return false;
  value = data_.at(pos_) == kTrue;
  pos_ += 1;
  return true;
}

// --- Files --------------------------------------------------------------------

bool TaggedStream::SaveToFile(const QString& path, QString* error) const {
  const auto fail = [error](const QString& reason) {
    if (error != nullptr) *error = reason;
    return false;
  };
  // A failed stream is never written; the message carries the stream's first error.
  if (!Ok()) return fail(QStringLiteral("%1 is not saved: %2").arg(path, error_));
  QString reason;
  if (!SaveWholeFile(path, data_, &reason)) return fail(reason);
  return true;
}

bool TaggedStream::LoadFromFile(const QString& path, QString* error) {
  // All state is reset first, so a failed load leaves an empty stream whose error is the load's
  // reason.
  data_.clear();
  pos_ = 0;
  error_.clear();
  const auto fail = [&](const QString& reason) {
    data_.clear();
    if (error != nullptr) *error = reason;
    return Fail(reason);
  };
  // A folder gets its own message before opening is tried.
  if (QFileInfo(path).isDir()) {
    return fail(QStringLiteral("cannot open %1: it is a folder").arg(path));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
  }
  const auto tooLarge = [&]() {
    return fail(QStringLiteral("%1 is larger than %2 bytes, the most a document may hold")
                    .arg(path)
                    .arg(kMaxFileBytes));
  };
  const qint64 size = file.size();
  if (size > kMaxFileBytes) return tooLarge();
  // Read in chunks up to the limit: a file that grows while it is read, or
  // a device that reports no size, cannot make us allocate beyond it.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(size));
  // One reusable 64 KiB buffer; QFile::read returns -1 on error and 0 at the end of the file.
  QByteArray chunk(64 * 1024, Qt::Uninitialized);
  for (;;) {
    const qint64 got = file.read(chunk.data(), chunk.size());
    if (got < 0) return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    if (got == 0) break;
    // Checked before appending, so the buffer itself never holds more than kMaxFileBytes.
    if (bytes.size() + got > kMaxFileBytes) return tooLarge();
    bytes.append(chunk.constData(), static_cast<qsizetype>(got));
  }
  data_ = std::move(bytes);
  return true;
}

}  // namespace vidoka::platform
