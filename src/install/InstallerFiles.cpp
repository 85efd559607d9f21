/*
 * Resolves each named installer file to the package appended to the executable first, then to a
 * loose file in the installer folder, and loads it as text lines, a picture or a file on disk.
 * Open sets the folder before opening the package, so loose lookups work even without a package.
 * Each LoadPackagedFile overload falls back to LooseFile only when the package is closed or lacks
 * the name; a found but unreadable entry answers false.
 */
#include "install/InstallerFiles.h"

#include <QFile>
#include <QFileInfo>

#include "install/InstallPaths.h"
#include "platform/core/Paths.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::install {
namespace {

// Any extension other than .BMP or .JPG, or undecodable bytes, gives a null image.
QImage PictureOfBytes(const QString& name, const QByteArray& bytes) {
  if (name.endsWith(QStringLiteral(".BMP"), Qt::CaseInsensitive)) return platform::ReadBmp(bytes);
  if (name.endsWith(QStringLiteral(".JPG"), Qt::CaseInsensitive)) {
    QImage picture;
    picture.loadFromData(bytes, "JPG");
    return picture;
  }
  return QImage();
}

}  // namespace

// For example "a\r\nb\rc\n" gives "a", "b", "c": a final line end adds no empty line, but "a\n\nb"
// keeps the empty middle one.
QStringList DecodeLines(const QByteArray& bytes) {
  const QString text = platform::FromCp1250(std::string_view(bytes.constData(), bytes.size()));
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      lines << text.mid(start, i - start);
      // Skips the LF of a CR LF pair so it does not end a second, empty line.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

bool InstallerFiles::Open(const QString& executable) {
  SetInstallerFolder(QFileInfo(executable).absolutePath());
  return package_.Open(executable);
}

void InstallerFiles::SetInstallerFolder(const QString& folder) {
  folder_ = WithSeparator(DiskPath(folder));
}

QString InstallerFiles::LooseFile(const QString& name) const {
  if (name.isEmpty() || folder_.isEmpty()) return QString();
  const QString path = DiskPath(IsAbsolutePath(name) ? name : folder_ + name);
  if (QFileInfo(path).isFile()) return path;
  // When the exact path is not a file, searches without regard to letter case, passing the path in
  // code page 1250.
  const auto found = platform::FindFileNoCase(platform::ToCp1250(path));
  if (!found) return QString();
  const QString foundPath = platform::FromCp1250(*found);
  return QFileInfo(foundPath).isFile() ? foundPath : QString();
}

bool InstallerFiles::HasFile(const QString& name) const {
  return (package_.IsOpen() && package_.Find(name) != nullptr) || !LooseFile(name).isEmpty();
}

bool InstallerFiles::LoadPackagedFile(const QString& name, QStringList& lines) {
  lines.clear();
  if (name.isEmpty()) return false;
  if (package_.IsOpen()) {
    if (const PackageEntry* entry = package_.Find(name)) {
      // A failed or oversized read leaves lines empty from the clear above.
      const auto bytes = package_.ReadFile(*entry, kMaxMemoryFileBytes, nullptr, nullptr);
      if (!bytes) return false;
      lines = DecodeLines(*bytes);
      return true;
    }
  }
  const QString loose = LooseFile(name);
  if (loose.isEmpty()) return false;
  QFile file(loose);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMemoryFileBytes) return false;
  lines = DecodeLines(file.readAll());
  return true;
}

bool InstallerFiles::LoadPackagedFile(const QString& name, QImage& picture) {
  if (name.isEmpty()) return false;
  if (package_.IsOpen()) {
    if (const PackageEntry* entry = package_.Find(name)) {
      // A packed file of another type answers false without trying a loose file.
      if (!name.endsWith(QStringLiteral(".BMP"), Qt::CaseInsensitive) &&
          !name.endsWith(QStringLiteral(".JPG"), Qt::CaseInsensitive)) {
        return false;
      }
      const auto bytes = package_.ReadFile(*entry, kMaxMemoryFileBytes, nullptr, nullptr);
      if (!bytes) return false;
      QImage loaded = PictureOfBytes(name, *bytes);
      if (loaded.isNull()) return false;
      // Assigned only on success, so a failed load leaves the caller's image unchanged.
      picture = loaded;
      return true;
    }
  }
  const QString loose = LooseFile(name);
  if (loose.isEmpty() || QFileInfo(loose).size() > kMaxMemoryFileBytes) return false;
  // Other loose extensions are left to QImage's own format detection.
  QImage loaded = loose.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)
                      ? platform::ReadBmpFile(loose)
                      : QImage(loose);
  if (loaded.isNull()) return false;
  picture = loaded;
  return true;
}

bool InstallerFiles::LoadPackagedFile(const QString& name, QString& path) {
  if (name.isEmpty()) return false;
  if (package_.IsOpen()) {
    if (const PackageEntry* entry = package_.Find(name)) {
      // Only a packed record is written out; a stored one fills nothing.
      if (package_.Kind(*entry) != RecordKind::Pack || path.isEmpty()) return false;
      return package_.Unpack(*entry, path, nullptr);
    }
  }
  const QString loose = LooseFile(name);
  if (loose.isEmpty()) return false;
  // A loose file is not copied; the target is overwritten with the file's own path.
  path = loose;
  return true;
}

}  // namespace vidoka::install
