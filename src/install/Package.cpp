/*
 * Reads the package appended to the installer's executable. Open finds the trailer at the end of
 * the file, checks the magic, and reads the index (plain or bzip2, size-limited) into entries
 * sorted by name. Find looks names up by binary search in that order. ReadFile and Unpack each go
 * through SeekRecord, which checks the record's header against the file size and leaves the file
 * positioned at the data. `file_` is shared across these calls, so each read starts with a seek.
 */
#include "install/Package.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "install/Bzip2.h"
#include "install/InstallPaths.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::install {
namespace {

void SetError(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

quint32 LittleEndian32(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  // The first byte is the lowest, so the bytes 01 02 00 00 give 0x0201 = 513.
  return quint32{b[0]} | (quint32{b[1]} << 8) | (quint32{b[2]} << 16) | (quint32{b[3]} << 24);
}

bool ReadAt(QFile& file, qint64 position, char* out, qint64 count) {
  // A short read counts as failure just like a failed seek.
  return file.seek(position) && file.read(out, count) == count;
}

bool ReadU32At(QFile& file, qint64 position, quint32* value) {
  char bytes[4];
  if (!ReadAt(file, position, bytes, 4)) return false;
  *value = LittleEndian32(bytes);
  return true;
}

// A decimal number of at most 32 bits, digits only.
std::optional<quint32> ParseU32(QStringView text) {
  // At most ten digits, accumulated in 64 bits, so "4294967296" is rejected by the range check,
  // and signs or spaces are rejected as non-digits.
  if (text.isEmpty() || text.size() > 10) return std::nullopt;
  quint64 value = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
  }
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<quint32>(value);
}

// The index text's lines: CR LF, and also a lone CR or LF, end a line.
QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      lines << text.mid(start, i - start);
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

bool BeginsLikeProgram(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(4);
  // Only the first four bytes are looked at: an ELF header or a "#!" line.
  return head == QByteArray("\x7f" "ELF") || head.startsWith("#!");
}

}  // namespace

QString PackageName(const QString& name) {
  QString out = name;
  out.replace(u'/', u'\\');
  return out;
}

bool IsSafePackageName(const QString& name) {
  // Refused: empty names, names starting with a separator, and names with a ".." part or a
  // character below 0x20 or DEL.
  if (name.isEmpty() || IsPathSeparator(name[0]) || HasParentPart(name)) return false;
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c == u'\x7f') return false;
  }
  // "C:x" names a drive: no better than a rooted name.
  return name.indexOf(u':') < 0;
}

std::vector<PackageEntry> ParseIndexText(const QByteArray& text, qint64 fileSize, int* refused) {
  std::vector<PackageEntry> entries;
  int bad = 0;
  const QStringList lines =
      SplitLines(platform::FromCp1250(std::string_view(text.constData(), text.size())));
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf(u'=');
    // The name runs up to the first '=', so it can never hold one; the '|' is searched only after
    // it.
    const qsizetype bar = eq < 0 ? -1 : line.indexOf(u'|', eq + 1);
    if (eq <= 0 || bar < 0) {
      ++bad;
      continue;
    }
    PackageEntry entry;
    entry.name = line.left(eq);
    // For example, "SYSTEM\logo.ico=1234|56" gives offset 1234 and size 56. The size is not
    // compared with the file here; SeekRecord checks each record's length when it is read.
    const auto offset = ParseU32(QStringView(line).mid(eq + 1, bar - eq - 1));
    const auto size = ParseU32(QStringView(line).mid(bar + 1));
    if (!IsSafePackageName(entry.name) || !offset || !size ||
        qint64{*offset} + kRecordHeaderSize > fileSize) {
      ++bad;
      continue;
    }
    entry.offset = *offset;
    entry.size = *size;
    entries.push_back(std::move(entry));
  }
  // The sort is stable and uses the same comparison as Find, so with duplicate names Find's
  // lower_bound returns the line that came first.
  std::stable_sort(entries.begin(), entries.end(), [](const PackageEntry& a, const PackageEntry& b) {
    return QString::compare(PackageName(a.name), PackageName(b.name), Qt::CaseInsensitive) < 0;
  });
  if (refused != nullptr) *refused = bad;
  return entries;
}

bool Package::Open(const QString& path) {
  Close();
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly)) return false;
  size_ = file_.size();
  // Every failure closes the file and clears the index, so a failed Open leaves no partial
  // package.
  auto none = [this]() {
    Close();
    return false;
  };
  quint32 magicAt = 0;
  quint32 indexAt = 0;
  // For a file of 100 bytes, the magic offset is read at 96 and the index offset at 92.
  if (size_ < kTrailerSize || !ReadU32At(file_, size_ - 4, &magicAt)) return none();
  if (magicAt == 0 || magicAt >= size_) return none();
  char magic[kPackageMagicSize];
  if (!ReadAt(file_, magicAt, magic, kPackageMagicSize) ||
      std::memcmp(magic, kPackageMagic, kPackageMagicSize) != 0) {
    return none();
  }
  if (!ReadU32At(file_, size_ - kTrailerSize, &indexAt)) return none();
  // The sum is computed in 64 bits, so an offset near 4 GiB cannot wrap around.
  if (indexAt == 0 || indexAt >= size_ || indexAt + kRecordHeaderSize > size_) return none();
  char header[kRecordHeaderSize];
  if (!ReadAt(file_, indexAt, header, kRecordHeaderSize)) return none();
  const qint64 length = LittleEndian32(header + 4);
  // The bound is written as a subtraction so that it cannot overflow.
  if (length > size_ - indexAt - kRecordHeaderSize) return none();
  QByteArray text;
  if (std::memcmp(header, kTagIndexPacked, 4) == 0) {
    QBuffer out(&text);
    out.open(QIODevice::WriteOnly);
    // After ReadAt the file stands just past the index header, where the compressed index begins.
    if (!Bzip2Decompress(file_, length, out, kMaxIndexBytes)) return none();
  } else if (std::memcmp(header, kTagIndexPlain, 4) == 0) {
    if (length > kMaxIndexBytes) return none();
    text = file_.read(length);
    if (text.size() != length) return none();
  } else {
    return none();
  }
  entries_ = ParseIndexText(text, size_, &refused_);
  // An index whose lines were all refused counts as no package.
  if (entries_.empty()) return none();
  return true;
}

void Package::Close() {
  file_.close();
  size_ = 0;
  // IsOpen answers false from here on, because it tests only the entries.
  entries_.clear();
}

const PackageEntry* Package::Find(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  const QString wanted = PackageName(name);
  // Uses the same case-insensitive order as the sort, with '/' and '\' alike on both sides.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), wanted,
                                   [](const PackageEntry& e, const QString& n) {
                                     return QString::compare(PackageName(e.name), n,
                                                             Qt::CaseInsensitive) < 0;
                                   });
  if (it == entries_.end() || QString::compare(PackageName(it->name), wanted, Qt::CaseInsensitive) != 0) {
    return nullptr;
  }
  return &*it;
}

bool Package::SeekRecord(const PackageEntry& entry, RecordKind* kind, qint64* length,
                         QString* error) {
  char header[kRecordHeaderSize];
  // The header is checked against the file size before it is read, so a bad offset gives an error
  // and never reads past the end.
  if (!file_.isOpen() || qint64{entry.offset} + kRecordHeaderSize > size_ ||
      !ReadAt(file_, entry.offset, header, kRecordHeaderSize)) {
    SetError(error, QStringLiteral("the package has no record for %1").arg(entry.name));
    return false;
  }
  if (std::memcmp(header, kTagPack, 4) == 0) {
    *kind = RecordKind::Pack;
  } else if (std::memcmp(header, kTagFile, 4) == 0) {
    *kind = RecordKind::File;
  } else {
    SetError(error, QStringLiteral("the package record of %1 is damaged").arg(entry.name));
    return false;
  }
  *length = LittleEndian32(header + 4);
  // On success the file stands at the record's data, which the caller must read next.
  if (*length > size_ - entry.offset - kRecordHeaderSize) {
    SetError(error, QStringLiteral("the package record of %1 is cut short").arg(entry.name));
    return false;
  }
  return true;
}

std::optional<RecordKind> Package::Kind(const PackageEntry& entry) {
  RecordKind kind = RecordKind::File;
  qint64 length = 0;
  if (!SeekRecord(entry, &kind, &length, nullptr)) return std::nullopt;
  return kind;
}

std::optional<QByteArray> Package::ReadFile(const PackageEntry& entry, qint64 limit,
                                            RecordKind* kind, QString* error) {
  RecordKind recordKind = RecordKind::File;
  qint64 length = 0;
  if (!SeekRecord(entry, &recordKind, &length, error)) return std::nullopt;
  if (kind != nullptr) *kind = recordKind;
  QByteArray bytes;
  if (recordKind == RecordKind::Pack) {
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QString reason;
    // The limit applies to the unpacked bytes; a PACK record's stored length only bounds how much
    // is read.
    if (!Bzip2Decompress(file_, length, out, limit, &reason)) {
      SetError(error, QStringLiteral("%1: %2").arg(entry.name, reason));
      return std::nullopt;
    }
  } else {
    if (length > limit) {
      SetError(error, QStringLiteral("%1 is larger than %2 bytes").arg(entry.name).arg(limit));
      return std::nullopt;
    }
    bytes = file_.read(length);
    if (bytes.size() != length) {
      SetError(error, QStringLiteral("the package record of %1 is cut short").arg(entry.name));
      return std::nullopt;
    }
  }
  // A record of zero bytes gives an empty array rather than a null one.
  if (bytes.isNull()) bytes = QByteArray("");
  return bytes;
}

bool Package::Unpack(const PackageEntry& entry, const QString& destination, QString* error, qint64 limit) {
  QString target = destination;
  if (EndsWithSeparator(target)) target += FileNameOf(entry.name);
  target = DiskPath(target);
  RecordKind kind = RecordKind::File;
  qint64 length = 0;
  if (!SeekRecord(entry, &kind, &length, error)) return false;
  // QSaveFile writes to a temporary file; cancelWriting or a failed commit leaves any earlier file
  // at the target as it was.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) {
    SetError(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    return false;
  }
  if (kind == RecordKind::Pack) {
    QString reason;
    if (!Bzip2Decompress(file_, length, out, limit, &reason)) {
      out.cancelWriting();
      SetError(error, QStringLiteral("cannot unpack %1: %2").arg(entry.name, reason));
      return false;
    }
  } else {
    if (length > limit) {
      out.cancelWriting();
      SetError(error, QStringLiteral("%1 is larger than %2 bytes").arg(entry.name).arg(limit));
      return false;
    }
    // 64 KiB chunks keep memory use bounded, even for files up to the 2 GiB limit.
    char buffer[64 * 1024];
    qint64 left = length;
    while (left > 0) {
      const qint64 want = std::min<qint64>(left, sizeof buffer);
      if (file_.read(buffer, want) != want || out.write(buffer, want) != want) {
        out.cancelWriting();
        SetError(error, QStringLiteral("cannot copy %1 from the package").arg(entry.name));
        return false;
      }
      left -= want;
    }
  }
  if (!out.commit()) {
    SetError(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    return false;
  }
  const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const QFileDevice::Permissions program =
      QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  // Permissions are set only after the commit, from the file's first bytes: 0755 for a program,
  // otherwise 0644.
  QFile::setPermissions(target, BeginsLikeProgram(target) ? readable | program : readable);
  return true;
}

}  // namespace vidoka::install
