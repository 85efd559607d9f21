// Fuzz entry for the installer's package reader: any bytes are an installer
// file with (perhaps) a package at its end. When the reader finds a package,
// its index must hold together (sorted, safe names, offsets inside the
// file), and every record is read, asked for its kind, unpacked to a file
// and loaded as text lines within small limits; whatever is read must
// respect the limit, and a stored record must give exactly its bytes twice.
// Nothing may crash, hang, read out of bounds or allocate without limit.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "install/InstallPaths.h"
#include "install/InstallerFiles.h"
#include "install/Package.h"

using namespace vidoka::install;

namespace {

constexpr qint64 kLimit = 256 * 1024;
constexpr int kMaxRecords = 32;

// Stops at a broken rule, naming its line.
void CheckAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
  std::abort();
}
#define Check(condition) CheckAt((condition), __LINE__)

const QTemporaryDir& Folder() {
  static const QTemporaryDir folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const QString setup = Folder().filePath(QStringLiteral("setup"));
  {
    QFile file(setup);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  InstallerFiles files;
  if (!files.Open(setup)) {
    Check(!files.PackageOpen());
    return 0;
  }
  Package& package = files.package();
  const auto& entries = package.Entries();
  Check(!entries.empty());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Check(IsSafePackageName(entries[i].name));
    Check(qint64{entries[i].offset} + kRecordHeaderSize <= static_cast<qint64>(size));
    if (i > 0) {
      Check(QString::compare(PackageName(entries[i - 1].name), PackageName(entries[i].name), Qt::CaseInsensitive) <= 0);
    }
    Check(package.Find(entries[i].name) != nullptr);
  }
  const QString out = Folder().filePath(QStringLiteral("out"));
  for (std::size_t i = 0; i < entries.size() && i < kMaxRecords; ++i) {
    const PackageEntry& entry = entries[i];
    RecordKind kind = RecordKind::File;
    QString error;
    const auto bytes = package.ReadFile(entry, kLimit, &kind, &error);
    const auto kindOnly = package.Kind(entry);
    Check(bytes.has_value() || !error.isEmpty());
    if (bytes) {
      Check(bytes->size() <= kLimit);
      Check(kindOnly.has_value() && *kindOnly == kind);
    }
    QFile::remove(out);
    const bool unpacked = package.Unpack(entry, out, &error, kLimit);
    if (unpacked) {
      QFile file(out);
      Check(file.open(QIODevice::ReadOnly));
      const QByteArray written = file.readAll();
      Check(written.size() <= kLimit);
      if (bytes) Check(written == *bytes);
    } else {
      Check(!error.isEmpty());
      Check(!QFile::exists(out));
    }
    QStringList lines;
    files.LoadPackagedFile(entry.name, lines);
  }
  // No stray files beside the one written.
  Check(QDir(Folder().path()).entryList(QDir::Files | QDir::Hidden).size() <= 2);
  return 0;
}
