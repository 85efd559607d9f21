// Builds a package (see Package.h) appended to a copy of an executable: the
// installer's own program followed by the files it carries. Used by the
// package tool and by the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "install/Package.h"

class QIODevice;

namespace vidoka::install {

class PackageWriter {
 public:
  // A file read from the disk when the package is written.
  void AddFile(const QString& name, const QString& sourcePath, RecordKind kind = RecordKind::Pack);
  // A file given by its bytes.
  void AddData(const QString& name, const QByteArray& bytes, RecordKind kind = RecordKind::Pack);
  // IDXZ (the default) or IDXF.
  void SetIndexCompressed(bool compressed) { indexCompressed_ = compressed; }
  int Count() const { return static_cast<int>(items_.size()); }

  // Writes `stub`'s bytes followed by the package to `output` (a temporary
  // file renamed over it when complete). The output is made executable.
  // False, with a reason, when a name is not a safe package name or occurs
  // twice (letter case ignored), a file cannot be read, or the result would
  // pass the 4 GiB that 32-bit offsets reach.
  bool Write(const QString& stub, const QString& output, QString* error) const;
  // The package alone, appended to the bytes of `stub`.
  QByteArray Build(const QByteArray& stub, QString* error = nullptr) const;

 private:
  struct Item {
    QString name;
    QString sourcePath;  // empty: `bytes`
    QByteArray bytes;
    RecordKind kind = RecordKind::Pack;
  };
  bool CheckNames(QString* error) const;
  // Writes the package to `out`, which already holds `start` bytes.
  bool WritePackage(QIODevice& out, qint64 start, QString* error) const;

  std::vector<Item> items_;
  bool indexCompressed_ = true;
};

}  // namespace vidoka::install
