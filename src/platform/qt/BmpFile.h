// Windows bitmap (.bmp) files: our own reader and writer, strict about sizes.
// Every bitmap the program reads goes through ReadBmp, never through Qt's
// image plug-ins, so a damaged or hostile file gets a clear one-line reason
// instead of a guess, and nothing is allocated before the header fields have
// been checked against the real size of the data.
//
// What the reader takes:
//   - the "BM" file header and an info header of 12 (OS/2 core), 40, 52, 56,
//     108 or 124 bytes; of the larger headers only the colour masks are used;
//   - 1, 4 and 8 bits per pixel with a palette (3-byte entries after the
//     12-byte header, 4-byte entries otherwise). A colour count of 0 means
//     2^bits; a shorter palette is allowed when the header says so, a longer
//     one is refused. A pixel whose index lies beyond the palette is opaque
//     black (0xFF000000);
//   - 16 bits (5-5-5 without compression, or bit fields), 24 bits, and
//     32 bits (no compression, bit fields, or bit fields with alpha);
//   - RLE8 and RLE4 with end-of-line, end-of-bitmap and delta codes. Pixels
//     the stream never writes are transparent black (0x00000000). A stream
//     that ends before its end-of-bitmap code, or whose run or delta would
//     leave the picture, is refused: nothing is drawn outside the picture and
//     nothing is read past the data;
//   - bottom-up rows (positive height) and top-down rows (negative height);
//     top-down RLE bitmaps are refused, as the format does not allow them.
// The OS/2 core header allows 1, 4, 8 and 24 bits per pixel only. JPEG and
// PNG data inside a bitmap is refused.
//
// Alpha: palette, 24-bit and 16-bit pictures, and bit fields without an alpha
// mask, are opaque. Uncompressed 32-bit pictures are opaque when every fourth
// byte is 0 (as many programs write it), otherwise the fourth byte is the
// alpha. A bit-field component of n bits becomes v * 255 / (2^n - 1),
// rounded to the nearest integer (5 bits: 0..31 -> 0..255, 31 -> 255).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <cstdint>

namespace vidoka::platform {

// The largest picture either side accepts: each side at most kMaxBmpSide
// pixels and at most kMaxBmpPixels pixels in all.
inline constexpr int64_t kMaxBmpSide = 16384;
inline constexpr int64_t kMaxBmpPixels = int64_t{32} * 1024 * 1024;
// ReadBmpFile refuses larger files before reading them: no picture within the
// limits above needs more than 4 bytes a pixel plus its headers.
inline constexpr int64_t kMaxBmpFileBytes = kMaxBmpPixels * 4 + 65536;

// Reads a bitmap from memory. The result is always QImage::Format_ARGB32.
// On failure returns a null QImage and, when error is not null, sets it to a
// one-line English reason ("bitmap info header is truncated", ...).
QImage ReadBmp(QByteArrayView data, QString* error = nullptr);

// The same with another side limit (a long phase strip is one picture of
// many phases side by side): each side at most maxSide pixels, the pixel
// limit kMaxBmpPixels unchanged.
QImage ReadBmp(QByteArrayView data, int64_t maxSide, QString* error);

// Reads a bitmap file; unreadable and missing files are reported as well.
QImage ReadBmpFile(const QString& path, QString* error = nullptr);
// The same with another side limit, as for ReadBmp above.
QImage ReadBmpFile(const QString& path, int64_t maxSide, QString* error);

// The bytes of a bitmap file: 24 bits per pixel (alpha dropped) or 32 (alpha
// kept in the fourth byte), rows bottom-up, no compression, 40-byte info
// header, 2835 pixels per metre (72 dpi). Any QImage format is taken.
// Returns an empty array, and sets error when not null, for a null image, a
// picture larger than the limits above or bitsPerPixel other than 24 or 32.
// A 32-bit file of a wholly transparent picture has only 0 in its fourth
// bytes, so it reads back as opaque: that is how such files are read.
QByteArray WriteBmp(const QImage& image, int bitsPerPixel = 24, QString* error = nullptr);
// The same with another side limit, as for ReadBmp above.
QByteArray WriteBmp(const QImage& image, int bitsPerPixel, int64_t maxSide, QString* error);

// Writes a bitmap file through a temporary file renamed over the target, so
// a failed write leaves an earlier file intact.
bool WriteBmpFile(const QString& path, const QImage& image, int bitsPerPixel,
                  QString* error = nullptr);

}  // namespace vidoka::platform
