// Pieces of the device-independent bitmap layout that the strip bitmap and
// the icon and cursor files share: the info header and colour table of
// indexed pictures, and the packing of colour and mask rows. Decoding of
// pixel rows is always left to the platform bitmap reader.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>
#include <cstdint>

namespace vidoka::animator {

inline constexpr int kFileHeaderSize = 14;
inline constexpr int kInfoHeaderSize = 40;

// What an info header and its colour table say. Only the fields the Animator
// needs; everything else is the bitmap reader's business.
struct TDibInfo {
  uint32_t headerSize = 0;
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative for top-down rows
  int bits = 0;
  uint32_t compression = 0;
  QList<QRgb> palette;  // the colour table of a picture of 8 bits or fewer
  // Bytes from the start of the info header to the end of the colour table.
  qsizetype tableEnd = 0;
};

// Reads the info header at the start of `dib` and its colour table (4-byte
// entries; 3-byte entries after a 12-byte header). Every size is checked
// against the bytes there; the colour table holds the header's colour count,
// or 2^bits when it is 0, and never more than 2^bits entries.
bool ReadDibInfo(QByteArrayView dib, TDibInfo& info, QString* error);

// The palette of a bitmap file of 8 bits or fewer per pixel (empty for other
// depths). False, with `error`, when the headers are damaged.
bool ReadBmpPalette(QByteArrayView file, QList<QRgb>& palette, int& bits, QString* error);

// Bytes of one row of `bits` per pixel, padded to 4 bytes.
inline int64_t DibStride(int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

// Colour rows, bottom row first. For 1, 4 and 8 bits each pixel becomes the
// index of the nearest palette colour, first pixel in the high bits; for 24
// bits blue, green, red. A pixel whose `zeroMask` bit is 1 (a Format_Mono
// picture of the same size; may be null) is written as index 0, or black at
// 24 bits, as the transparent part of an icon must be.
QByteArray PackColorRows(const QImage& picture, int bits, const QList<QRgb>& palette,
                         const QImage& zeroMask = QImage());
// Rows of a Format_Mono picture, bottom row first, 1 bit a pixel (index 1 is
// a set bit), most significant bit first.
QByteArray PackMaskRows(const QImage& mask);

// A 40-byte info header (planes 1, no compression, the other fields 0 unless
// given).
QByteArray InfoHeader(int32_t width, int32_t height, int bits, uint32_t imageSize = 0,
                      uint32_t colorsUsed = 0, int32_t pixelsPerMetre = 0);
// A colour table of exactly 2^bits entries (blue, green, red, 0), missing
// entries black.
QByteArray ColorTable(const QList<QRgb>& palette, int bits);

// A whole bitmap file of 1, 4 or 8 bits per pixel with `palette` (at most
// 2^bits colours), each pixel its nearest palette colour.
QByteArray WriteIndexedBmp(const QImage& picture, int bits, const QList<QRgb>& palette,
                           QString* error = nullptr);

// Little-endian helpers.
uint16_t GetU16(const char* p);
uint32_t GetU32(const char* p);
void AppendU16(QByteArray& out, uint32_t value);
void AppendU32(QByteArray& out, uint32_t value);

}  // namespace vidoka::animator
