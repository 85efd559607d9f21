/*
 * Reads and writes the pieces of the device-independent bitmap layout. ReadDibInfo checks an info
 * header and its colour table against the bytes present, and ReadBmpPalette runs it past a file
 * header. The packers turn a picture, or a one-bit mask, into padded rows stored bottom row first.
 * InfoHeader and ColorTable build the fixed parts, and WriteIndexedBmp puts the file header, info
 * header, table and packed rows together in that order.
 */
#include "animator/Dib.h"

#include <algorithm>

#include "animator/Palette.h"
#include "platform/qt/BmpFile.h"

namespace vidoka::animator {

// Little-endian: the first byte is the low one. The caller must make sure two readable bytes are
// there.
uint16_t GetU16(const char* p) {
  const auto* b = reinterpret_cast<const uint8_t*>(p);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t GetU32(const char* p) {
  const auto* b = reinterpret_cast<const uint8_t*>(p);
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

// Low byte first. Any bits of `value` above 16 are dropped.
void AppendU16(QByteArray& out, uint32_t value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

void AppendU32(QByteArray& out, uint32_t value) {
  AppendU16(out, value & 0xFFFF);
  AppendU16(out, value >> 16);
}

namespace {

bool Fail(QString* error, const QString& message) {
  if (error != nullptr) *error = message;
  return false;
}

}  // namespace

// `info` is reset first, so a failure leaves only defaults and never a partly read header.
// Example: a 40-byte header at 8 bits with colour count 0 reads 256 four-byte entries, and
// tableEnd becomes 40 + 1024 = 1064.
bool ReadDibInfo(QByteArrayView dib, TDibInfo& info, QString* error) {
  info = TDibInfo();
  if (dib.size() < 4) return Fail(error, QStringLiteral("bitmap info header is truncated"));
  info.headerSize = GetU32(dib.data());
  const bool core = info.headerSize == 12;
  if (!core && info.headerSize < 40) {
    return Fail(error, QStringLiteral("bitmap info header of %1 bytes is not supported").arg(info.headerSize));
  }
  // `headerSize` is unsigned 32-bit and the view size is signed, so both are widened before the
  // comparison.
  if (static_cast<uint64_t>(dib.size()) < info.headerSize) {
    return Fail(error, QStringLiteral("bitmap info header is truncated"));
  }
  const char* h = dib.data();
  // A 12-byte core header holds 16-bit width and height and no compression field.
  if (core) {
    info.width = GetU16(h + 4);
    info.height = GetU16(h + 6);
    info.bits = GetU16(h + 10);
  } else {
    info.width = static_cast<int32_t>(GetU32(h + 4));
    info.height = static_cast<int32_t>(GetU32(h + 8));
    info.bits = GetU16(h + 14);
    info.compression = GetU32(h + 16);
  }
  info.tableEnd = static_cast<qsizetype>(info.headerSize);
  // After a 40-byte header, bit fields are three (or with alpha four) masks.
  if (info.headerSize == 40 && (info.compression == 3 || info.compression == 6)) {
    info.tableEnd += info.compression == 3 ? 12 : 16;
    if (info.tableEnd > dib.size()) return Fail(error, QStringLiteral("bitmap colour masks are truncated"));
  }
  // Deeper pictures have no colour table. They succeed with an empty palette, and tableEnd stops
  // after the header and any masks.
  if (info.bits != 1 && info.bits != 4 && info.bits != 8) return true;

  const uint32_t most = 1u << info.bits;
  uint32_t count = core ? most : GetU32(h + 32);
  if (count == 0) count = most;
  if (count > most) {
    return Fail(error, QStringLiteral("colour table of %1 entries is too long for %2 bits per pixel")
                           .arg(count)
                           .arg(info.bits));
  }
  const int entrySize = core ? 3 : 4;
  const qsizetype end = info.tableEnd + static_cast<qsizetype>(count) * entrySize;
  if (end > dib.size()) return Fail(error, QStringLiteral("colour table is truncated"));
  for (uint32_t i = 0; i < count; ++i) {
    // Entries are stored blue, green, red, so they are reversed into a QRgb.
    const auto* e = reinterpret_cast<const uint8_t*>(h + info.tableEnd + i * entrySize);
    info.palette.push_back(qRgb(e[2], e[1], e[0]));
  }
  info.tableEnd = end;
  return true;
}

bool ReadBmpPalette(QByteArrayView file, QList<QRgb>& palette, int& bits, QString* error) {
  palette.clear();
  bits = 0;
  // The 14-byte file header starts with "BM", and the info header follows it directly.
  if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M') {
    return Fail(error, QStringLiteral("not a bitmap file"));
  }
  TDibInfo info;
  if (!ReadDibInfo(file.sliced(kFileHeaderSize), info, error)) return false;
  bits = info.bits;
  palette = info.palette;
  return true;
}

// Output row 0 is picture row height-1. A mask of a different size than the picture is ignored
// rather than misread.
QByteArray PackColorRows(const QImage& picture, int bits, const QList<QRgb>& palette, const QImage& zeroMask) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width();
  const int height = rgb.height();
  const int64_t stride = DibStride(width, bits);
  QByteArray out(static_cast<qsizetype>(stride * height), '\0');
  const bool masked = !zeroMask.isNull() && zeroMask.size() == rgb.size();
  // A small cache: pictures repeat their colours.
  QRgb lastColor = 0;
  int lastIndex = -1;
  for (int row = 0; row < height; ++row) {
    const int y = height - 1 - row;
    const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    auto* dst = reinterpret_cast<uint8_t*>(out.data() + row * stride);
    for (int x = 0; x < width; ++x) {
      const bool zero = masked && zeroMask.pixelIndex(x, y) == 1;
      if (bits == 24) {
        const QRgb c = zero ? 0 : src[x];
        dst[x * 3] = static_cast<uint8_t>(qBlue(c));
        dst[x * 3 + 1] = static_cast<uint8_t>(qGreen(c));
        dst[x * 3 + 2] = static_cast<uint8_t>(qRed(c));
        continue;
      }
      int index = 0;
      if (!zero) {
        if (lastIndex < 0 || src[x] != lastColor) {
          lastColor = src[x];
          lastIndex = NearestIndex(palette, src[x]);
        }
        index = lastIndex;
      }
      // Example at 4 bits: x=2 gives bit 8 and shift 4, the high nibble of byte 1; x=3 gives bit
      // 12 and shift 0, the low nibble. At 1 bit, x=0 gives shift 7.
      const int bit = x * bits;
      const int shift = 8 - bits - bit % 8;
      // The buffer starts zeroed, so OR places each index. Masking the index to `bits` keeps it
      // from spilling into a neighbour.
      dst[bit / 8] = static_cast<uint8_t>(dst[bit / 8] | (index & ((1 << bits) - 1)) << shift);
    }
  }
  return out;
}

QByteArray PackMaskRows(const QImage& mask) {
  const int width = mask.width();
  const int height = mask.height();
  const int64_t stride = DibStride(width, 1);
  QByteArray out(static_cast<qsizetype>(stride * height), '\0');
  for (int row = 0; row < height; ++row) {
    const int y = height - 1 - row;
    auto* dst = reinterpret_cast<uint8_t*>(out.data() + row * stride);
    for (int x = 0; x < width; ++x) {
      // Example: x=9 sets byte 1 with 0x80 >> 1 = 0x40.
      if (mask.pixelIndex(x, y) == 1) dst[x / 8] = static_cast<uint8_t>(dst[x / 8] | 0x80 >> (x % 8));
    }
  }
  return out;
}

QByteArray InfoHeader(int32_t width, int32_t height, int bits, uint32_t imageSize, uint32_t colorsUsed,
                      int32_t pixelsPerMetre) {
  QByteArray h;
  AppendU32(h, kInfoHeaderSize);
  AppendU32(h, static_cast<uint32_t>(width));
  AppendU32(h, static_cast<uint32_t>(height));
  // Planes, then bits per pixel.
  AppendU16(h, 1);
  AppendU16(h, static_cast<uint32_t>(bits));
  AppendU32(h, 0);  // no compression
  AppendU32(h, imageSize);
  AppendU32(h, static_cast<uint32_t>(pixelsPerMetre));
  AppendU32(h, static_cast<uint32_t>(pixelsPerMetre));
  // Colours used, then important colours, which are 0.
  AppendU32(h, colorsUsed);
  AppendU32(h, 0);
  return h;
}

// Always 2^bits entries. Palette colours beyond that are ignored, and the fourth byte of each
// entry is 0.
QByteArray ColorTable(const QList<QRgb>& palette, int bits) {
  QByteArray table;
  const int count = 1 << bits;
  for (int i = 0; i < count; ++i) {
    const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
    table.append(static_cast<char>(qBlue(c)));
    table.append(static_cast<char>(qGreen(c)));
    table.append(static_cast<char>(qRed(c)));
    table.append('\0');
  }
  return table;
}

QByteArray WriteIndexedBmp(const QImage& picture, int bits, const QList<QRgb>& palette, QString* error) {
  if (bits != 1 && bits != 4 && bits != 8) {
    Fail(error, QStringLiteral("cannot write an indexed bitmap of %1 bits per pixel").arg(bits));
    return {};
  }
  if (picture.isNull() || palette.isEmpty()) {
    Fail(error, QStringLiteral("cannot write an indexed bitmap without a picture and a palette"));
    return {};
  }
  // Trimming to 2^bits colours means the nearest-colour search can only pick an index the depth
  // can store.
  const QList<QRgb> colors = palette.mid(0, 1 << bits);
  const QByteArray rows = PackColorRows(picture, bits, colors);
  const QByteArray table = ColorTable(colors, bits);
  // Pixel data begins after both headers and the table. At 8 bits: 14 + 40 + 1024 = 1078.
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + static_cast<uint32_t>(table.size());
  QByteArray out("BM");
  // Total file size, then the reserved field 0, then the pixel offset.
  AppendU32(out, offset + static_cast<uint32_t>(rows.size()));
  AppendU32(out, 0);
  AppendU32(out, offset);
  // 2835 pixels per metre is about 72 per inch. A colours-used value of 0 means the full table,
  // which ColorTable always writes.
  out += InfoHeader(picture.width(), picture.height(), bits, static_cast<uint32_t>(rows.size()), 0, 2835);
  out += table;
  out += rows;
  return out;
}

}  // namespace vidoka::animator
