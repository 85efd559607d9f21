/*
 * Writes a package after a stub program. The package is the magic, then one record per added item
 * in the order added, then an index record, then an 8-byte trailer. Each record is a 4-byte tag, a
 * 32-bit little-endian length patched in after the data, and the data itself, bzip2-compressed for
 * Pack items. The index holds one "name=offset|length" line per item in code page 1250, each
 * offset being the record's absolute position in the output. Write and Build both check names
 * first, then call WritePackage on a file or a memory buffer.
 */
#include "install/PackageWriter.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <limits>

#include "install/Bzip2.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::install {
namespace {

// Every offset and length is stored in 32 bits, so no stored value may pass this.
constexpr qint64 kMaxOffset = std::numeric_limits<quint32>::max();

void SetError(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

// Least significant byte first: 0x01020304 gives bytes 04 03 02 01.
QByteArray U32(quint32 value) {
  QByteArray bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

bool WriteAll(QIODevice& out, const QByteArray& bytes) {
  return out.write(bytes) == bytes.size();
}

// Writes one record: the tag, a length patched in afterwards, the data.
// Answers the data length, or -1.
qint64 WriteRecord(QIODevice& out, const char* tag, QIODevice& in, qint64 length, bool compress,
                   QString* error) {
  // The output must be seekable. The header position is kept so the real length can be written
  // over the zero placeholder once the data is out.
  const qint64 headerAt = out.pos();
  if (!WriteAll(out, QByteArray(tag, 4) + U32(0))) {
    SetError(error, QStringLiteral("cannot write the package"));
    return -1;
  }
  qint64 written = 0;
  if (compress) {
    written = Bzip2Compress(in, length, out, error);
    if (written < 0) return -1;
  } else {
    char buffer[64 * 1024];
    qint64 left = length;
    while (left > 0) {
      const qint64 want = std::min<qint64>(left, sizeof buffer);
      // A short read or short write fails the record, so no record is left with data shorter than
      // its length.
      if (in.read(buffer, want) != want || out.write(buffer, want) != want) {
        SetError(error, QStringLiteral("cannot copy a file into the package"));
        return -1;
      }
      left -= want;
    }
    written = length;
  }
  // Both the data length and the record's end offset must fit in 32 bits, since later records
  // start from this position.
  if (written > kMaxOffset || headerAt + kRecordHeaderSize + written > kMaxOffset) {
    SetError(error, QStringLiteral("the package would be larger than 4 GiB"));
    return -1;
  }
  const qint64 end = out.pos();
  // After patching, the position returns to the end so that the next record follows this one.
  if (!out.seek(headerAt + 4) || !WriteAll(out, U32(static_cast<quint32>(written))) ||
      !out.seek(end)) {
    SetError(error, QStringLiteral("cannot write the package"));
    return -1;
  }
  return written;
}

}  // namespace

void PackageWriter::AddFile(const QString& name, const QString& sourcePath, RecordKind kind) {
  items_.push_back(Item{PackageName(name), sourcePath, QByteArray(), kind});
}

void PackageWriter::AddData(const QString& name, const QByteArray& bytes, RecordKind kind) {
  items_.push_back(Item{PackageName(name), QString(), bytes, kind});
}

bool PackageWriter::CheckNames(QString* error) const {
  QSet<QString> seen;
  for (const Item& item : items_) {
    if (!IsSafePackageName(item.name)) {
      SetError(error, QStringLiteral("not a name a package may hold: %1").arg(item.name));
      return false;
    }
    const QString key = item.name.toCaseFolded();
    if (seen.contains(key)) {
      SetError(error, QStringLiteral("the name occurs twice: %1").arg(item.name));
      return false;
    }
    seen.insert(key);
  }
  return true;
}

bool PackageWriter::WritePackage(QIODevice& out, qint64 start, QString* error) const {
  if (start > kMaxOffset) {
    SetError(error, QStringLiteral("the installer program is larger than 4 GiB"));
    return false;
  }
  // The magic is written at the current position, which both callers set to start.
  const qint64 magicAt = start;
  if (!WriteAll(out, QByteArray(kPackageMagic, kPackageMagicSize))) {
    SetError(error, QStringLiteral("cannot write the package"));
    return false;
  }
  QString index;
  for (const Item& item : items_) {
    const qint64 at = out.pos();
    qint64 length = 0;
    qint64 written = 0;
    const bool compress = item.kind == RecordKind::Pack;
    const char* tag = compress ? kTagPack : kTagFile;
    if (item.sourcePath.isEmpty()) {
      // QBuffer needs a modifiable array, so the item's bytes are copied into one.
      QByteArray bytes = item.bytes;
      QBuffer in(&bytes);
      in.open(QIODevice::ReadOnly);
      length = bytes.size();
      written = WriteRecord(out, tag, in, length, compress, error);
    } else {
      QFile in(item.sourcePath);
      if (!in.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("cannot read %1: %2").arg(item.sourcePath, in.errorString()));
        return false;
      }
      length = in.size();
      written = WriteRecord(out, tag, in, length, compress, error);
    }
    if (written < 0) return false;
    // The index holds the position of the record header and the stored, possibly compressed,
    // length, not the original size.
    index += QStringLiteral("%1=%2|%3\r\n").arg(item.name).arg(at).arg(written);
  }
  const qint64 indexAt = out.pos();
  const std::string text = platform::ToCp1250(index);
  QByteArray indexBytes(text.data(), static_cast<qsizetype>(text.size()));
  QBuffer in(&indexBytes);
  in.open(QIODevice::ReadOnly);
  const char* tag = indexCompressed_ ? kTagIndexPacked : kTagIndexPlain;
  if (WriteRecord(out, tag, in, indexBytes.size(), indexCompressed_, error) < 0) return false;
  // The trailer gives the index record's offset, then the magic's offset, each in 32 bits.
  if (out.pos() + kTrailerSize > kMaxOffset) {
    SetError(error, QStringLiteral("the package would be larger than 4 GiB"));
    return false;
  }
  if (!WriteAll(out, U32(static_cast<quint32>(indexAt)) + U32(static_cast<quint32>(magicAt)))) {
    SetError(error, QStringLiteral("cannot write the package"));
    return false;
  }
  return true;
}

bool PackageWriter::Write(const QString& stub, const QString& output, QString* error) const {
  // Names are checked before the output is opened, so a bad name leaves any existing output
  // untouched.
  if (!CheckNames(error)) return false;
  QFile program(stub);
  if (!program.open(QIODevice::ReadOnly)) {
    SetError(error, QStringLiteral("cannot read %1: %2").arg(stub, program.errorString()));
    return false;
  }
  // QSaveFile writes to a temporary file. cancelWriting on each failure discards it, and only
  // commit replaces the output.
  QSaveFile out(output);
  if (!out.open(QIODevice::WriteOnly)) {
    SetError(error, QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
    return false;
  }
  char buffer[64 * 1024];
  for (;;) {
    const qint64 got = program.read(buffer, sizeof buffer);
    if (got < 0 || (got > 0 && out.write(buffer, got) != got)) {
      SetError(error, QStringLiteral("cannot copy %1").arg(stub));
      out.cancelWriting();
      return false;
    }
    if (got == 0) break;
  }
  // start is the stub's length, so every offset counts from the beginning of the output file.
  if (!WritePackage(out, out.pos(), error)) {
    out.cancelWriting();
    return false;
  }
  if (!out.commit()) {
    SetError(error, QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
    return false;
  }
  QFile::setPermissions(output, QFile::permissions(output) | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
  return true;
}

QByteArray PackageWriter::Build(const QByteArray& stub, QString* error) const {
  if (!CheckNames(error)) return QByteArray();
  QByteArray result = stub;
  QBuffer out(&result);
  out.open(QIODevice::ReadWrite);
  // The buffer is positioned at the stub's end so the package is appended. An empty result means
  // failure.
  out.seek(result.size());
  if (!WritePackage(out, result.size(), error)) return QByteArray();
  return result;
}

}  // namespace vidoka::install
