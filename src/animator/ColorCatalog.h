// Colour catalogues (.lct): text files of
//   1  "VidokaColorTable V1.00" (compared without regard to case)
//   2  the catalogue's title
//   3 ...  name^cyan^magenta^yellow^black, the four values fractions 0..1
//          with "." or "," as the decimal point (0 when unreadable)
// in code page 1250. The colour selector lists every catalogue under the
// program's "Colors" folder.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QRgb>
#include <QString>

namespace vidoka::animator {

inline constexpr char kCatalogHeader[] = "VidokaColorTable V1.00";
inline constexpr qint64 kMaxCatalogFileBytes = 1024 * 1024;
inline constexpr int kMaxCatalogColors = 4096;

struct TCatalogColor {
  QString Name;
  double Cyan = 0;
  double Magenta = 0;
  double Yellow = 0;
  double Black = 0;
  // Each value times 255, rounded; red = 255 - min(255, c + k), and so on.
  QRgb Rgb() const;
};

struct TColorCatalog {
  QString Title;
  QString Path;
  QList<TCatalogColor> Colors;
};

// The colour of CMYK values 0..255 (or the selector's 0..100 edits, taken
// as they are): red = 255 - min(255, C + K), green and blue likewise.
QRgb CmykToRgb(int c, int m, int y, int k);

// Reads a catalogue. False, with `error`, when the file is missing, larger
// than kMaxCatalogFileBytes or its first line is not the header. Empty lines
// are passed over; at most kMaxCatalogColors colours are read.
bool LoadCatalog(const QString& path, TColorCatalog& catalog, QString* error = nullptr);

// The same for the bytes of a catalogue (Path stays empty).
bool ParseCatalog(QByteArrayView bytes, TColorCatalog& catalog, QString* error = nullptr);

// Every readable catalogue found recursively under `folder`, sorted by title
// (then by path).
QList<TColorCatalog> FindCatalogs(const QString& folder);

}  // namespace vidoka::animator
