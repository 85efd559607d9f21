// Where the installer reads every named file from: the package appended to
// its executable when the package has the name, otherwise the loose file of
// that name in the installer's folder (so the same installer also runs from
// an unpacked folder). `LoadPackagedFile` fills one of three targets:
//
//   text lines  the file's lines (code page 1250; CR LF, CR or LF end a line)
//   picture     from the package only names ending in .BMP or .JPG (letter
//               case ignored); a loose file is loaded by its extension
//   file path   a PACK record is unpacked to the path the target holds; a
//               FILE record fills nothing; a loose file puts its own path
//               into the target
//
// An empty name fills nothing, and a list target is emptied first. Any
// failure (a damaged record, an unreadable file, a file larger than the
// in-memory limit) leaves the target unfilled and answers false. Loose
// names are looked up without regard to letter case when the exact name
// does not exist, as on the file system the descriptions were written for.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "install/Package.h"

namespace vidoka::install {

// The lines of code-page-1250 text.
QStringList DecodeLines(const QByteArray& bytes);

class InstallerFiles {
 public:
  // Opens the package at the end of `executable`; the installer folder
  // becomes the executable's folder. Answers whether the package is open.
  bool Open(const QString& executable);
  // The folder loose files are read from, with a trailing '/'.
  void SetInstallerFolder(const QString& folder);
  QString InstallerFolder() const { return folder_; }

  Package& package() { return package_; }
  const Package& package() const { return package_; }
  bool PackageOpen() const { return package_.IsOpen(); }

  bool LoadPackagedFile(const QString& name, QStringList& lines);
  bool LoadPackagedFile(const QString& name, QImage& picture);
  bool LoadPackagedFile(const QString& name, QString& path);

  // The loose file installer folder + name (letter case ignored where the
  // exact name is missing), or "" when there is no such file.
  QString LooseFile(const QString& name) const;
  // True when the package or the installer folder has the name.
  bool HasFile(const QString& name) const;

 private:
  Package package_;
  QString folder_;
};

}  // namespace vidoka::install
