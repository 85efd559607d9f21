// The package appended to the installer's executable:
//
//   magic    "VIDOKA_PACKAGE" (14 bytes, no terminator)
//   records  one per file: tag (4 bytes), length n (u32), n data bytes;
//            tag "PACK" = the file as one bzip2 stream, "FILE" = as it is
//   index    tag "IDXZ" (bzip2) or "IDXF" (plain), length n, n bytes
//   trailer  the last 8 bytes: offset of the index tag (u32), offset of the
//            magic (u32)
//
// Numbers are unsigned 32-bit little-endian, offsets absolute positions in
// the whole file. The index text is code page 1250, one line per file, CR LF
// between lines: name "=" offset "|" size, where the name is the path below
// the package root with backslashes (SYSTEM\logo.ico), the offset that of the
// record's tag and the size the record's data length (compressed for PACK).
// Names compare without regard to case.
//
// Reading is strict: every offset and length is checked against the bytes
// the file really has, and unpacked sizes are limited, so a damaged or
// hostile package is only ever "no package" or a record that cannot be read.
// Index lines that are not of the form above, or whose name is empty,
// rooted, absolute, holds a parent reference ("..") or a control character,
// are left out of the index (RefusedLines counts them).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vidoka::install {

inline constexpr char kPackageMagic[] = "VIDOKA_PACKAGE";
inline constexpr qint64 kPackageMagicSize = 14;
inline constexpr char kTagPack[] = "PACK";
inline constexpr char kTagFile[] = "FILE";
inline constexpr char kTagIndexPacked[] = "IDXZ";
inline constexpr char kTagIndexPlain[] = "IDXF";
inline constexpr qint64 kRecordHeaderSize = 8;
inline constexpr qint64 kTrailerSize = 8;

// Limits of what one record may unpack to: the index text, a file read into
// memory (text lines, pictures) and a file written to disk.
inline constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;
inline constexpr qint64 kMaxMemoryFileBytes = 64 * 1024 * 1024;
inline constexpr qint64 kMaxUnpackedFileBytes = qint64{2} * 1024 * 1024 * 1024;

struct PackageEntry {
  QString name;  // as in the index
  quint32 offset = 0;
  quint32 size = 0;
};

enum class RecordKind { File, Pack };

// The index lines of an index text that describe a file of `fileSize`
// bytes, sorted by name (letter case ignored; of equal names the first line
// of the text comes first). `refused` counts the lines left out.
std::vector<PackageEntry> ParseIndexText(const QByteArray& text, qint64 fileSize, int* refused);

// A package name with '/' turned into '\'.
QString PackageName(const QString& name);
// True when the name may stand in an index (see above).
bool IsSafePackageName(const QString& name);

class Package {
 public:
  Package() = default;
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // Opens the file for reading and looks for a package at its end. The file
  // stays open while the package is open. False (and no package) when the
  // file cannot be read, has no package, or the index is empty.
  bool Open(const QString& path);
  void Close();
  bool IsOpen() const { return !entries_.empty(); }
  QString FileName() const { return file_.fileName(); }

  // The index, sorted by name.
  const std::vector<PackageEntry>& Entries() const { return entries_; }
  int RefusedLines() const { return refused_; }

  // The entry of a name ('/' and '\' alike, letter case ignored), or null.
  const PackageEntry* Find(const QString& name) const;

  // The kind of an entry's record; nullopt when the record cannot be read.
  std::optional<RecordKind> Kind(const PackageEntry& entry);

  // The file of an entry: its bytes, unpacked for PACK, at most `limit`
  // bytes. nullopt (with a reason) when the record cannot be read.
  std::optional<QByteArray> ReadFile(const PackageEntry& entry, qint64 limit, RecordKind* kind,
                                     QString* error);

  // Writes the file of an entry to `destination` (a temporary file in the
  // same folder renamed over it): unpacked for PACK, as stored for FILE.
  // When the destination ends with a separator, the entry's file name is
  // appended to it. The file becomes executable when it begins like a
  // program ("\x7fELF" or "#!"). False, with a reason, on any failure (a
  // file larger than `limit` included); an earlier file at the destination
  // is then left as it was.
  bool Unpack(const PackageEntry& entry, const QString& destination, QString* error,
              qint64 limit = kMaxUnpackedFileBytes);

 private:
  // Positions the file after the record header of the entry and answers its
  // kind and data length.
  bool SeekRecord(const PackageEntry& entry, RecordKind* kind, qint64* length, QString* error);

  QFile file_;
  qint64 size_ = 0;
  std::vector<PackageEntry> entries_;
  int refused_ = 0;
};

}  // namespace vidoka::install
