// The tagged record stream that projects and films are built from.
//
// A document is a sequence of small records in a byte buffer:
//   - tags of exactly 5 bytes, no terminator: section tags begin with '!'
//     ("!TEKI"), field tags with '.' (".POSX");
//   - a section header is its tag followed by a signed 32-bit 0; the 0 is
//     never the section's length: a section ends where the next tag that
//     does not begin with '.' starts, or at the end of the data;
//   - a typed field is its tag, a signed 32-bit payload length n and n
//     payload bytes: an integer (n = 4), a boolean ("T" or "F", n = 1), a
//     string (its code-page-1250 bytes; the empty string is written as n = 1
//     and one 0x00 byte) or a picture (a complete Windows bitmap file);
//   - a bare value is a fixed-size value right after a tag, without length
//     prefix (a 4-byte integer, an 8-byte double or a "T"/"F" byte); the tag
//     alone tells its size.
// All integers are little-endian; there is no alignment and no padding.
//
// A TaggedStream holds the whole document in memory with a position, like a
// seekable file: a document is read into memory first (LoadFromFile) and
// written from memory (SaveToFile). Writing at a position before the end
// overwrites, writing at the end appends.
//
// Safety: every read checks the bytes that remain before it touches them,
// and a length prefix is compared with the bytes really there before
// anything is allocated for it, so a hostile prefix of 2 GB is an ordinary
// error. Nothing throws. The first failure (of a read, a write or a seek)
// puts the stream into an error state with a one-line English message
// naming the byte offset; the failing call consumes nothing, and from then
// on every read, write and seek fails at once without changing the message
// or the position. A reader's loop therefore always ends, and what it had
// read before the failure stays with the caller.
//
// Unknown fields: every typed field carries its payload length, so a field
// whose tag a reader does not know can be passed over with SkipValue. Bare
// values and sections cannot be skipped this way: a bare value has no
// length, and a section's length word is always 0.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace vidoka::platform {

class TaggedStream {
 public:
  static constexpr qsizetype kTagSize = 5;
  static constexpr char kSectionMark = '!';
  static constexpr char kFieldMark = '.';
  // LoadFromFile refuses larger files before reading them.
  static constexpr qint64 kMaxFileBytes = qint64{256} * 1024 * 1024;

  // An empty stream, ready for writing.
  TaggedStream() = default;
  // A stream over `data`, positioned at its first byte.
  explicit TaggedStream(QByteArray data);

  // --- The buffer and the position -----------------------------------------

  const QByteArray& Data() const { return data_; }
  qsizetype Size() const { return data_.size(); }
  qsizetype Position() const { return pos_; }
  qsizetype Remaining() const { return data_.size() - pos_; }
  // True when the position is at the end of the data.
  bool AtEnd() const { return pos_ >= data_.size(); }
  // Moves to `position`, which must lie in 0..Size().
  bool Seek(qsizetype position);

  // False after the first failure; Error() then tells what failed and where.
  bool Ok() const { return error_.isEmpty(); }
  const QString& Error() const { return error_; }
  // A reader's own check failed (a value out of range, a limit passed): the
  // stream enters the error state with `message` unless it is in it
  // already. Always false.
  bool Reject(const QString& message) { return Fail(message); }

  // --- Pictures from untrusted documents -------------------------------------
  // After SetPictureBudget every picture read (ReadGraphic, ReadBitmap32)
  // must declare in its headers at most 8 pixels per byte of its payload,
  // the most an uncompressed bitmap holds (so a few bytes of run-length
  // data cannot unfold into a huge picture), and all of them together at
  // most `pixels` pixels; a picture beyond either is an error and is not
  // decoded. Without a budget (the default) only the bitmap reader's own
  // limits apply.
  void SetPictureBudget(int64_t pixels) { budget_ = pixels < 0 ? 0 : pixels; }
  // The pixels still allowed; -1 without a budget.
  int64_t PictureBudget() const { return budget_; }
  // Takes `pixels` from the budget for a picture a reader makes itself from
  // what it read (the face of a button, the text of a label). Fails, with
  // the error state, when the budget has no room; true without a budget.
  bool ChargePictureBudget(int64_t pixels, const char* what);

  // --- Writing --------------------------------------------------------------
  // Each returns false (and writes nothing) when the stream is in the error
  // state or the arguments cannot be written; the latter sets the error.

  // Any bytes, as they are (a document header, for example).
  bool WriteBytes(QByteArrayView bytes);
  // The 5 bytes of a tag; any other size is refused.
  bool WriteTag(std::string_view tag);
  // A section header: a tag beginning with '!' and a 32-bit 0.
  bool WriteSection(std::string_view tag);

  // Typed values: length prefix and payload.
  bool WriteString(std::string_view text);
  bool WriteInteger(int32_t value);
  bool WriteBoolean(bool value);
  // The picture as a Windows bitmap file of 24 or 32 bits per pixel.
  bool WriteGraphic(const QImage& picture, int bitsPerPixel = 24);
  // The picture as a 32-bit Windows bitmap file whose fourth byte of each
  // pixel is the pixel's alpha.
  bool WriteBitmap32(const QImage& picture);
  // Any payload with its length prefix, for example a bitmap file that
  // another writer has produced.
  bool WritePayload(QByteArrayView payload);

  // A field tag (beginning with '.') followed by the typed value.
  bool WriteFieldString(std::string_view tag, std::string_view text);
  bool WriteFieldInteger(std::string_view tag, int32_t value);
  bool WriteFieldBoolean(std::string_view tag, bool value);
  bool WriteFieldGraphic(std::string_view tag, const QImage& picture, int bitsPerPixel = 24);

  // Bare values, without length prefix.
  bool WriteBareInteger(int32_t value);
  bool WriteBareDouble(double value);
  bool WriteBareBoolean(bool value);  // one byte, "T" or "F"

  // --- Reading --------------------------------------------------------------
  // Each returns true on success. On failure the output is left unchanged,
  // nothing is consumed and the stream enters the error state (if it was
  // not in it already).

  // Exactly `count` bytes.
  bool ReadBytes(qsizetype count, QByteArray& bytes);
  // Passes over `count` bytes (the 64-byte document header, for example).
  bool Skip(qsizetype count);
  // The next 5 bytes as a tag, whatever they are.
  bool ReadTag(std::string& tag);
  // Reads a tag and fails unless it is `tag` (compared exactly, case
  // included).
  bool ExpectTag(std::string_view tag);
  // A section header: the tag and the 4-byte word after it, which is
  // ignored. The tag is returned whatever its first byte is.
  bool ReadSection(std::string& tag);

  // The loop steps of the document and record readers:
  //   while (s.NextSection(tag)) { ... }   // then check s.Ok()
  //   while (s.NextField(tag)) { ... }
  // NextSection is false at the end of the data and before a tag that does
  // not begin with '!' (that tag is not consumed); otherwise it reads the
  // section header. NextField is false at the end of the data and before a
  // tag that does not begin with '.' (not consumed: it normally starts the
  // next section); otherwise it reads the field tag. Both are false, with
  // the error set, when fewer bytes remain than a tag (or a section header)
  // needs, or when the stream is already in the error state.
  bool NextSection(std::string& tag);
  bool NextField(std::string& tag);

  // Typed values. An integer payload must be 4 bytes and a boolean payload
  // 1 byte; any other length is an error (the writers never produce one).
  bool ReadValue(int32_t& value);
  bool ReadInteger(int32_t& value) { return ReadValue(value); }
  // True exactly when the byte is "T".
  bool ReadBoolean(bool& value);
  // The text has the payload's length, so the empty text (written as one
  // 0x00 byte) reads back as a one-character text holding code 0.
  bool ReadString(std::string& text);
  // A bitmap file of the payload's length, read into a Format_ARGB32 image.
  // ReadGraphic takes the bitmap as an ordinary picture: a 32-bit bitmap
  // whose fourth bytes are all 0 is opaque. ReadBitmap32 takes the fourth
  // byte of a 32-bit bitmap as alpha, even when all of them are 0, so a
  // wholly transparent page picture comes back transparent.
  bool ReadGraphic(QImage& picture);
  bool ReadBitmap32(QImage& picture);
  // The payload of any typed value.
  bool ReadPayload(QByteArray& payload);
  // Passes over the payload of a typed value whose tag has just been read.
  bool SkipValue();

  // Bare values. ReadBareBoolean is true exactly when the byte is "T".
  bool ReadBareInteger(int32_t& value);
  bool ReadBareDouble(double& value);
  bool ReadBareBoolean(bool& value);

  // --- Files ----------------------------------------------------------------

  // Writes the whole data through a temporary file renamed over `path`, so
  // a failed save leaves an earlier file intact. A stream in the error state
  // is not saved.
  bool SaveToFile(const QString& path, QString* error = nullptr) const;
  // Replaces the data with the file's bytes and moves to its start. Files
  // larger than kMaxFileBytes are refused before they are read. On failure
  // the stream is left empty and in the error state, with the same message.
  bool LoadFromFile(const QString& path, QString* error = nullptr);

 private:
  bool Fail(const QString& message);
  // Fails unless `count` bytes remain; `what` names the item for the message.
  bool Need(qsizetype count, const char* what);
  void Put(const char* bytes, qsizetype count);
  void PutU32(uint32_t value);
  uint32_t U32At(qsizetype offset) const;
  bool CheckTag(std::string_view tag, char mark, const char* kind);
  // Fails unless `length` fits a length prefix.
  bool CheckLength(qsizetype length);
  // Reads a length prefix and checks it against the bytes after it; on
  // success `length` is the prefix and the position is still at it.
  bool PeekLength(qsizetype& length, const char* what);
  bool ReadFixedPayload(qsizetype expected, const char* what, QByteArray& payload);
  bool ReadPicture(QImage& picture, bool alphaAlways);

  QByteArray data_;
  qsizetype pos_ = 0;
  QString error_;
  int64_t budget_ = -1;
};

}  // namespace vidoka::platform
