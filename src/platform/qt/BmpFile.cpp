/*
 * Decodes Windows bitmap bytes into ARGB32 QImages and encodes QImages as uncompressed 24- or
 * 32-bit bitmaps. The public functions clamp the side limit and hand the bytes to a fresh Reader.
 * Its Read method checks these in order: file header, info header, bit depth, compression, size
 * limits, colour masks, palette and pixel-data offset. Only then does it allocate the QImage and
 * pass it to DecodeRows or DecodeRle. Those decoders rely on Read having set width_, height_,
 * bpp_, masks_, palette_ and dataEnd_, and on it having proved that every byte they touch lies
 * inside the data. Every refusal goes through Fail, which stores a one-line reason and returns a
 * null image.
 */
#include "platform/qt/BmpFile.h"
#include "platform/qt/SafeSave.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vidoka::platform {
namespace {

// Sizes of the fixed file header and of the two info-header layouts read here; bit-field masks are
// always read from kFileHeaderSize + kInfoHeaderSize, offset 54.
constexpr int64_t kFileHeaderSize = 14;
constexpr int64_t kCoreHeaderSize = 12;
constexpr int64_t kInfoHeaderSize = 40;

// Values of the info header's compression field. Only kRgb, the two RLE codes and the two
// bit-field codes are decoded; kJpeg and kPng get their own refusal message.
enum Compression : uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kJpeg = 4,
  kPng = 5,
  kAlphaBitFields = 6,
};

// Little-endian readers; the caller must first have checked that 2 or 4 bytes lie inside the data.
uint32_t U16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }

uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// Reinterprets the unsigned value, so bytes FF FF FF FF give -1, as the signed width and height of
// a 40-byte or larger header need.
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

constexpr uint32_t kOpaque = 0xFF000000u;

// Packs an opaque ARGB32 pixel; each argument must already be 0..255, as the shifts do not mask
// it.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return kOpaque | (r << 16) | (g << 8) | b; }

// One colour component of a bit-field pixel, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint64_t max = 0;  // the largest value the component can hold; 0 when absent

  // shift is the position of the lowest set bit and max has as many one bits as the mask: for
  // 0x03E0, shift is 5 and max is 31. A zero mask leaves max at 0, so operator() is only used for
  // nonzero masks.
  explicit Channel(uint32_t m = 0) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = (uint64_t{1} << std::popcount(m)) - 1;
  }
  uint32_t operator()(uint32_t pixel) const {
    const uint64_t v = (pixel & mask) >> shift;
    // Scales with rounding to nearest: for 5 bits, v = 16 gives (16 * 255 + 15) / 31 = 132 and v =
    // 31 gives 255.
    return static_cast<uint32_t>((v * 255 + max / 2) / max);
  }
};

// True when the set bits form one run: shifting the run down to bit 0 leaves 2^n - 1, and adding 1
// then shares no bit with it. 0x03E0 gives 0x1F, and 0x1F & 0x20 = 0; 0x05 gives 5 & 6 = 4, so
// false. Called only after the mask is known to be nonzero.
bool Contiguous(uint32_t mask) {
  const uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

// Holds the data view and every header value Read derives, so the decoders need not parse the
// headers again; each public ReadBmp builds a new Reader and calls Read once.
class Reader {
 public:
  // Only the pointer and size of data are kept, so the bytes must outlive the Reader; maxSide_
  // bounds each side of the picture.
  Reader(QByteArrayView data, QString* error, int64_t maxSide)
      : d_(reinterpret_cast<const uint8_t*>(data.data())),
        size_(data.size()),
        error_(error),
        maxSide_(maxSide) {}

  QImage Read();

 private:
  QImage Fail(const QString& reason) {
    if (error_ != nullptr) *error_ = reason;
    return {};
  }
  bool CheckMasks(QString& reason) const;
  void DecodeRows(QImage& image) const;
  bool DecodeRle(QImage& image, QString& reason) const;

  // An index beyond either the array or the count the header declared falls back to opaque black,
  // so a pixel value larger than a short palette never reads an unfilled entry.
  uint32_t PaletteColour(uint32_t index) const {
    return index < palette_.size() && index < paletteCount_ ? palette_[index] : kOpaque;
  }

  const uint8_t* d_;
  int64_t size_;
  QString* error_;
  int64_t maxSide_;

  int64_t width_ = 0;
  int64_t height_ = 0;  // always positive; topDown_ tells the row order
  bool topDown_ = false;
  uint32_t bpp_ = 0;
  uint32_t compression_ = kRgb;
  // Taken from the file header; checked against the end of headers, masks and palette and against
  // the data size before any decoder uses it.
  int64_t pixelOffset_ = 0;
  int64_t dataEnd_ = 0;  // where the pixel data stops
  // 256 entries are enough for 8 bits per pixel; only the first paletteCount_ are filled.
  std::array<uint32_t, 256> palette_{};
  uint32_t paletteCount_ = 0;
  uint32_t masks_[4] = {};  // red, green, blue, alpha
};

QImage Reader::Read() {
  // The signature is checked first so that any non-bitmap gets this message; data shorter than 2
  // bytes falls through to the truncation message below.
  if (size_ >= 2 && (d_[0] != 'B' || d_[1] != 'M')) {
    return Fail(QStringLiteral("not a bitmap file (it does not begin with \"BM\")"));
  }
  if (size_ < kFileHeaderSize) return Fail(QStringLiteral("bitmap file header is truncated"));
  // Read now but only validated once the end of the headers and palette is known.
  pixelOffset_ = U32(d_ + 10);
  if (size_ < kFileHeaderSize + 4) return Fail(QStringLiteral("bitmap info header is truncated"));
  const int64_t headerSize = U32(d_ + kFileHeaderSize);
  // Only these header sizes are accepted; the size also decides where the masks and the palette
  // start.
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
      headerSize != 108 && headerSize != 124) {
    return Fail(QStringLiteral("bitmap info header size %1 is not supported").arg(headerSize));
  }
  if (size_ < kFileHeaderSize + headerSize) {
    return Fail(QStringLiteral("bitmap info header is truncated"));
  }
  const uint8_t* h = d_ + kFileHeaderSize;
  const bool core = headerSize == kCoreHeaderSize;
  uint32_t planes = 0;
  uint32_t colorsUsed = 0;
  uint32_t imageSize = 0;
  // The 12-byte core header has 16-bit unsigned sides and no compression, image-size or
  // colour-count fields, so those keep their defaults of kRgb and 0.
  if (core) {
    width_ = U16(h + 4);
    height_ = U16(h + 6);
    planes = U16(h + 8);
    bpp_ = U16(h + 10);
  } else {
    width_ = S32(h + 4);
    height_ = S32(h + 8);
    planes = U16(h + 12);
    bpp_ = U16(h + 14);
    compression_ = U32(h + 16);
    imageSize = U32(h + 20);
    colorsUsed = U32(h + 32);
  }
  if (height_ < 0) {
    topDown_ = true;
    height_ = -height_;  // 64-bit: INT_MIN becomes 2^31, refused below
  }

  if (planes != 1) return Fail(QStringLiteral("bitmap has %1 planes, expected 1").arg(planes));
  const bool bppKnown = core ? (bpp_ == 1 || bpp_ == 4 || bpp_ == 8 || bpp_ == 24)
                             : (bpp_ == 1 || bpp_ == 4 || bpp_ == 8 || bpp_ == 16 ||
                                bpp_ == 24 || bpp_ == 32);
  if (!bppKnown) {
    return Fail(QStringLiteral("bitmap has %1 bits per pixel, which is not supported").arg(bpp_));
  }
  // Each compression code is matched with the bit depths it allows; 16- and 32-bit kRgb files take
  // no masks from the file.
  switch (compression_) {
    case kRgb:
      break;
    case kRle8:
    case kRle4: {
      const uint32_t needed = compression_ == kRle8 ? 8 : 4;
      if (bpp_ != needed) {
        return Fail(QStringLiteral("bitmap compression RLE%1 needs %1 bits per pixel, not %2")
                        .arg(needed)
                        .arg(bpp_));
      }
      break;
    }
    case kBitFields:
    case kAlphaBitFields:
      if (bpp_ != 16 && bpp_ != 32) {
        return Fail(
            QStringLiteral("bitmap bit fields need 16 or 32 bits per pixel, not %1").arg(bpp_));
      }
      break;
    case kJpeg:
      return Fail(QStringLiteral("bitmap holds JPEG data, which is not supported"));
    case kPng:
      return Fail(QStringLiteral("bitmap holds PNG data, which is not supported"));
    default:
      return Fail(QStringLiteral("bitmap compression %1 is not supported").arg(compression_));
  }
  const bool rle = compression_ == kRle8 || compression_ == kRle4;

  // Sides are bounded by maxSide_ and their product by kMaxBmpPixels before any size is used in
  // offset arithmetic or allocation, so later products stay well inside 64 bits.
  if (width_ < 1) return Fail(QStringLiteral("bitmap width %1 is not positive").arg(width_));
  if (height_ == 0) return Fail(QStringLiteral("bitmap height is 0"));
  if (width_ > maxSide_ || height_ > maxSide_) {
    return Fail(QStringLiteral("bitmap is %1 x %2 pixels, larger than %3 x %3")
                    .arg(width_)
                    .arg(height_)
                    .arg(maxSide_));
  }
  if (width_ * height_ > kMaxBmpPixels) {
    return Fail(QStringLiteral("bitmap is %1 x %2 pixels, more than %3 pixels")
                    .arg(width_)
                    .arg(height_)
                    .arg(kMaxBmpPixels));
  }
  if (topDown_ && rle) return Fail(QStringLiteral("top-down bitmap cannot be RLE-compressed"));

  // Colour masks: inside the 52-byte and larger headers, otherwise right
  // after the 40-byte header (three, or four with alpha).
  int64_t headersEnd = kFileHeaderSize + headerSize;
  if (compression_ == kBitFields || compression_ == kAlphaBitFields) {
    // With a 40-byte header and kBitFields, count is 3 and masksEnd is 14 + 40 + 12 = 66, past the
    // header end of 54, so the palette would start at 66. With a 124-byte header, count is 4 and
    // masksEnd 70 stays inside the header end of 138.
    const int64_t inHeader = headerSize >= 56 ? 4 : headerSize >= 52 ? 3 : 0;
    const int64_t wanted = compression_ == kAlphaBitFields ? 4 : 3;
    const int64_t count = inHeader > wanted ? inHeader : wanted;
    const int64_t masksEnd = kFileHeaderSize + kInfoHeaderSize + 4 * count;
    if (masksEnd > size_) return Fail(QStringLiteral("bitmap colour masks are truncated"));
    for (int64_t i = 0; i < count; ++i) {
      masks_[i] = U32(d_ + kFileHeaderSize + kInfoHeaderSize + 4 * i);
    }
    if (masksEnd > headersEnd) headersEnd = masksEnd;
    QString reason;
    if (!CheckMasks(reason)) return Fail(reason);
  } else if (bpp_ == 16) {
    // Uncompressed 16-bit pixels use the fixed 5-5-5 layout; the alpha mask stays 0, so they
    // decode as opaque.
    masks_[0] = 0x7C00;
    masks_[1] = 0x03E0;
    masks_[2] = 0x001F;
  }

  if (bpp_ <= 8) {
    const uint32_t full = 1u << bpp_;
    if (colorsUsed > full) {
      return Fail(QStringLiteral("bitmap palette has %1 colours, more than %2 for %3 bits per pixel")
                      .arg(colorsUsed)
                      .arg(full)
                      .arg(bpp_));
    }
    // A count of 0 means all 2^bpp entries: an 8-bit file with a 40-byte header then needs 256 * 4
    // = 1024 palette bytes from offset 54, ending at 1078.
    paletteCount_ = colorsUsed == 0 ? full : colorsUsed;
    const int64_t entrySize = core ? 3 : 4;
    const int64_t paletteEnd = headersEnd + entrySize * paletteCount_;
    if (paletteEnd > size_) return Fail(QStringLiteral("bitmap palette is truncated"));
    for (uint32_t i = 0; i < paletteCount_; ++i) {
      const uint8_t* e = d_ + headersEnd + entrySize * i;
      // Entries are stored blue, green, red; 4-byte entries have one more byte that is not read.
      palette_[i] = Rgb(e[2], e[1], e[0]);
    }
    headersEnd = paletteEnd;
  }

  if (pixelOffset_ > size_) {
    return Fail(QStringLiteral("bitmap pixel data offset %1 is beyond the end of the file (%2 bytes)")
                    .arg(pixelOffset_)
                    .arg(size_));
  }
  // Pixel data must start after headers, masks and palette, so none of those bytes can be decoded
  // as pixels.
  if (pixelOffset_ < headersEnd) {
    return Fail(QStringLiteral("bitmap pixel data offset %1 points into the headers (they end at %2)")
                    .arg(pixelOffset_)
                    .arg(headersEnd));
  }
  const int64_t available = size_ - pixelOffset_;
  if (rle) {
    // The stream ends at the end of the file, or earlier when the header
    // gives its size.
    dataEnd_ = pixelOffset_ + (imageSize != 0 && imageSize < available ? imageSize : available);
  } else {
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits give (72 + 31) / 32 * 4 = 12
    // bytes. All height_ rows must be present.
    const int64_t stride = (width_ * bpp_ + 31) / 32 * 4;
    const int64_t needed = stride * height_;
    if (needed > available) {
      return Fail(QStringLiteral("bitmap pixel data is truncated (%1 bytes needed, %2 present)")
                      .arg(needed)
                      .arg(available));
    }
    dataEnd_ = pixelOffset_ + needed;
  }

  // Allocation comes only after every check; the int casts hold because both sides are at most
  // maxSide_, itself at most kMaxBmpPixels.
  QImage image(static_cast<int>(width_), static_cast<int>(height_), QImage::Format_ARGB32);
  if (image.isNull()) {
    return Fail(QStringLiteral("not enough memory for a %1 x %2 bitmap").arg(width_).arg(height_));
  }
  if (rle) {
    QString reason;
    if (!DecodeRle(image, reason)) return Fail(reason);
  } else {
    DecodeRows(image);
  }
  return image;
}

// Checks red, green, blue, then alpha. Each nonzero mask must be one run of bits, must fit in 16
// bits for 16-bit pixels, and must share no bit with an earlier mask. Only alpha may be 0. The
// first problem found becomes the reason.
bool Reader::CheckMasks(QString& reason) const {
  static const char* const kNames[4] = {"red", "green", "blue", "alpha"};
  for (int i = 0; i < 4; ++i) {
    if (masks_[i] == 0) {
      if (i == 3) continue;  // no alpha mask: opaque
      reason = QStringLiteral("bitmap %1 mask is zero").arg(QLatin1String(kNames[i]));
      return false;
    }
    if (!Contiguous(masks_[i])) {
      reason = QStringLiteral("bitmap %1 mask 0x%2 is not one run of bits")
                   .arg(QLatin1String(kNames[i]))
                   .arg(masks_[i], 8, 16, QLatin1Char('0'));
      return false;
    }
    if (bpp_ == 16 && masks_[i] > 0xFFFF) {
      reason = QStringLiteral("bitmap %1 mask 0x%2 does not fit in 16 bits per pixel")
                   .arg(QLatin1String(kNames[i]))
                   .arg(masks_[i], 8, 16, QLatin1Char('0'));
      return false;
    }
    for (int j = 0; j < i; ++j) {
      if ((masks_[i] & masks_[j]) != 0) {
        reason = QStringLiteral("bitmap %1 and %2 masks overlap")
                     .arg(QLatin1String(kNames[j]), QLatin1String(kNames[i]));
        return false;
      }
    }
  }
  return true;
}

// Converts each file row in order; y maps bottom-up file row 0 to the last image line. Read has
// checked that height_ rows of stride bytes lie inside the data.
void Reader::DecodeRows(QImage& image) const {
  const int64_t stride = (width_ * bpp_ + 31) / 32 * 4;
  const int width = static_cast<int>(width_);
  const Channel red(masks_[0]), green(masks_[1]), blue(masks_[2]), alpha(masks_[3]);
  uint32_t alphaSeen = 0;
  for (int64_t row = 0; row < height_; ++row) {
    const uint8_t* src = d_ + pixelOffset_ + row * stride;
    const int64_t y = topDown_ ? row : height_ - 1 - row;
    auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(static_cast<int>(y)));
    switch (bpp_) {
      case 1:
      case 4:
      case 8: {
        // Packed indices start at the high bits: with 4 bits, x = 0 uses shift 4 and x = 1 uses
        // shift 0; with 1 bit, x = 0 uses shift 7.
        const uint32_t perByte = 8 / bpp_;
        const uint32_t valueMask = (1u << bpp_) - 1;
        for (int x = 0; x < width; ++x) {
          const uint32_t byte = src[x / perByte];
          const uint32_t shift = 8 - bpp_ * (x % perByte + 1);
          dst[x] = PaletteColour((byte >> shift) & valueMask);
        }
        break;
      }
      case 16:
      case 32:
        // Uncompressed 32-bit pixels are B, G, R, A bytes copied straight into ARGB32; alphaSeen
        // gathers every fourth byte for the opacity check after the loop.
        if (bpp_ == 32 && compression_ == kRgb) {
          for (int x = 0; x < width; ++x) {
            const uint8_t* p = src + 4 * x;
            dst[x] = (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
            alphaSeen |= p[3];
          }
        } else {
          for (int x = 0; x < width; ++x) {
            const uint32_t pixel = bpp_ == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
            // Without an alpha mask the pixel is opaque, and the alpha Channel, whose max is 0, is
            // never called.
            const uint32_t a = alpha.mask != 0 ? alpha(pixel) : 255;
            dst[x] = (a << 24) | (red(pixel) << 16) | (green(pixel) << 8) | blue(pixel);
          }
        }
        break;
      case 24:
        for (int x = 0; x < width; ++x) {
          const uint8_t* p = src + 3 * x;
          // 24-bit pixels are stored as blue, green, red bytes.
          dst[x] = Rgb(p[2], p[1], p[0]);
        }
        break;
      default:
        break;
    }
  }
  if (bpp_ == 32 && compression_ == kRgb && alphaSeen == 0) {
    // Every fourth byte was 0: the writer did not use it, so the picture is opaque.
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
      for (int x = 0; x < width; ++x) line[x] |= kOpaque;
    }
  }
}

// Reads two-byte codes from pixelOffset_ up to dataEnd_: a nonzero first byte is an encoded run, a
// zero first byte an escape chosen by the second. x and y give the next pixel, with y counted from
// the bottom line. Returns true only at the end-of-bitmap code; each run is checked with fits
// before it is drawn.
bool Reader::DecodeRle(QImage& image, QString& reason) const {
  image.fill(0u);  // pixels the stream skips stay transparent black
  const bool four = compression_ == kRle4;
  int64_t pos = pixelOffset_;
  int64_t x = 0;
  int64_t y = 0;  // counted from the bottom row
  // Refuses a run of count pixels when the position is already past the last row or the run would
  // cross the end of the row.
  const auto fits = [&](int64_t count) {
    if (y >= height_) {
      reason = QStringLiteral("bitmap RLE data goes past the last row");
      return false;
    }
    if (x + count > width_) {
      reason = QStringLiteral("bitmap RLE run goes past the end of row %1").arg(y);
      return false;
    }
    return true;
  };
  const auto line = [&]() {
    return reinterpret_cast<uint32_t*>(image.scanLine(static_cast<int>(height_ - 1 - y)));
  };
  const QString truncated = QStringLiteral("bitmap RLE data ends before its end-of-bitmap code");
  for (;;) {
    if (dataEnd_ - pos < 2) {
      reason = truncated;
      return false;
    }
    const uint32_t count = d_[pos];
    const uint32_t value = d_[pos + 1];
    pos += 2;
    if (count > 0) {  // a run of one index (RLE4: two alternating indices)
      if (!fits(count)) return false;
      uint32_t* dst = line();
      // In RLE4 the byte holds two indices used in turn: count 5 with value 0x12 draws indices 1,
      // 2, 1, 2, 1.
      const uint32_t first = PaletteColour(four ? value >> 4 : value);
      const uint32_t second = four ? PaletteColour(value & 0x0F) : first;
      for (uint32_t i = 0; i < count; ++i) dst[x + i] = i % 2 == 0 ? first : second;
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        // An end-of-line after the last row is refused, so y never exceeds height_.
        if (y >= height_) {
          reason = QStringLiteral("bitmap RLE data goes past the last row");
          return false;
        }
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return true;
      case 2: {  // delta: move right and up
        if (dataEnd_ - pos < 2) {
          reason = truncated;
          return false;
        }
        x += d_[pos];
        y += d_[pos + 1];
        pos += 2;
        // A delta may land exactly on width_ or height_; a following run then fails in fits, and a
        // following end-of-line fails the row check.
        if (x > width_ || y > height_) {
          reason = QStringLiteral("bitmap RLE delta moves outside the picture");
          return false;
        }
        break;
      }
      default: {  // absolute run of `value` indices, padded to a 16-bit boundary
        // Absolute runs are padded to an even byte count: five RLE4 indices take 3 bytes, 4 with
        // padding. The whole padded run must lie before dataEnd_ before any of it is read.
        const int64_t bytes = four ? (value + 1) / 2 : value;
        const int64_t padded = bytes + (bytes & 1);
        if (dataEnd_ - pos < padded) {
          reason = truncated;
          return false;
        }
        if (!fits(value)) return false;
        uint32_t* dst = line();
        for (uint32_t i = 0; i < value; ++i) {
          // RLE4 indices are taken high nibble first.
          const uint32_t index = four ? (d_[pos + i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0F : d_[pos + i];
          dst[x + i] = PaletteColour(index);
        }
        x += value;
        pos += padded;
        break;
      }
    }
  }
}

// Little-endian writers for the header fields.
void PutU16(char* p, uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}

void PutU32(char* p, uint32_t v) {
  PutU16(p, v & 0xFFFF);
  PutU16(p + 2, v >> 16);
}

}  // namespace

QImage ReadBmp(QByteArrayView data, QString* error) {
  return Reader(data, error, kMaxBmpSide).Read();
}

QImage ReadBmp(QByteArrayView data, int64_t maxSide, QString* error) {
  // maxSide is clamped to 1..kMaxBmpPixels, so a zero or negative limit still allows sides of 1
  // pixel.
  return Reader(data, error, std::clamp<int64_t>(maxSide, 1, kMaxBmpPixels)).Read();
}

QImage ReadBmpFile(const QString& path, QString* error) { return ReadBmpFile(path, kMaxBmpSide, error); }

// Opens the file, refuses an oversized one, reads all of it in 64 KiB pieces and decodes it with
// ReadBmp; every failure sets error when it is not null.
QImage ReadBmpFile(const QString& path, int64_t maxSide, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error != nullptr) *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
    return {};
  }
  const qint64 size = file.size();
  // A reported size beyond kMaxBmpFileBytes is refused before the buffer is reserved.
  if (size > kMaxBmpFileBytes) {
    if (error != nullptr) {
      *error = QStringLiteral("%1 is %2 bytes, too large for a bitmap").arg(path).arg(size);
    }
    return {};
  }
  // Read in pieces: asking for the limit at once would reserve all of it.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(size));
  // Ends once a piece pushes the buffer past the limit, so at most one piece beyond it is held
  // before the check below refuses the file.
  while (bytes.size() <= kMaxBmpFileBytes) {
    const QByteArray piece = file.read(64 * 1024);
    if (piece.isEmpty()) break;
    bytes.append(piece);
  }
  // A read error also ends the loop with an empty piece, so it is told apart from the end of the
  // file here.
  if (file.error() != QFileDevice::NoError) {
    if (error != nullptr) *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return {};
  }
  if (bytes.size() > kMaxBmpFileBytes) {  // a file that grew, or a device without a size
    if (error != nullptr) *error = QStringLiteral("%1 is too large for a bitmap").arg(path);
    return {};
  }
  return ReadBmp(bytes, maxSide, error);
}

QByteArray WriteBmp(const QImage& image, int bitsPerPixel, QString* error) {
  return WriteBmp(image, bitsPerPixel, kMaxBmpSide, error);
}

// Checks bit depth, image and size, converts to ARGB32, then fills a zeroed buffer holding the
// 14-byte file header, the 40-byte info header and the padded rows, bottom row first.
QByteArray WriteBmp(const QImage& image, int bitsPerPixel, int64_t maxSide, QString* error) {
  maxSide = std::clamp<int64_t>(maxSide, 1, kMaxBmpPixels);
  const auto fail = [error](const QString& reason) {
    if (error != nullptr) *error = reason;
    return QByteArray();
  };
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    return fail(QStringLiteral("cannot write a bitmap with %1 bits per pixel").arg(bitsPerPixel));
  }
  if (image.isNull()) return fail(QStringLiteral("cannot write an empty picture as a bitmap"));
  const int64_t width = image.width();
  const int64_t height = image.height();
  if (width > maxSide || height > maxSide || width * height > kMaxBmpPixels) {
    return fail(QStringLiteral("picture of %1 x %2 pixels is too large for a bitmap")
                    .arg(width)
                    .arg(height));
  }
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  if (argb.isNull()) return fail(QStringLiteral("not enough memory to write the bitmap"));

  // Rows are padded to 4 bytes: 3 pixels at 24 bits take 9 bytes plus 3 of padding, so stride is
  // 12. The buffer starts zeroed, so padding bytes and unset header fields are 0.
  const int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
  const int64_t imageSize = stride * height;
  const int64_t offset = kFileHeaderSize + kInfoHeaderSize;
  QByteArray out(static_cast<qsizetype>(offset + imageSize), '\0');
  char* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  PutU32(p + 2, static_cast<uint32_t>(offset + imageSize));
  PutU32(p + 10, static_cast<uint32_t>(offset));
  char* h = p + kFileHeaderSize;
  PutU32(h, kInfoHeaderSize);
  PutU32(h + 4, static_cast<uint32_t>(width));
  PutU32(h + 8, static_cast<uint32_t>(height));  // positive: bottom-up rows
  PutU16(h + 12, 1);
  PutU16(h + 14, static_cast<uint32_t>(bitsPerPixel));
  PutU32(h + 16, kRgb);
  PutU32(h + 20, static_cast<uint32_t>(imageSize));
  PutU32(h + 24, 2835);  // 72 dots per inch
  PutU32(h + 28, 2835);
  // Colours used and important stay 0.

  const int bytesPerPixel = bitsPerPixel / 8;
  // File row 0 is the bottom image line, taken from scanline height - 1.
  for (int64_t row = 0; row < height; ++row) {
    const auto* src =
        reinterpret_cast<const uint32_t*>(argb.constScanLine(static_cast<int>(height - 1 - row)));
    auto* dst = reinterpret_cast<uint8_t*>(p + offset + row * stride);
    for (int64_t x = 0; x < width; ++x) {
      const uint32_t pixel = src[x];
      uint8_t* q = dst + x * bytesPerPixel;
      // An ARGB32 pixel's low byte is blue, so the bytes go out as B, G, R and, at 32 bits, A.
      q[0] = static_cast<uint8_t>(pixel);
      q[1] = static_cast<uint8_t>(pixel >> 8);
      q[2] = static_cast<uint8_t>(pixel >> 16);
      if (bytesPerPixel == 4) q[3] = static_cast<uint8_t>(pixel >> 24);
    }
  }
  return out;
}

bool WriteBmpFile(const QString& path, const QImage& image, int bitsPerPixel, QString* error) {
  const QByteArray bytes = WriteBmp(image, bitsPerPixel, error);
  // An empty array means WriteBmp refused and has already set error; SaveWholeFile does the
  // writing and reports its own failures.
  if (bytes.isEmpty()) return false;
  return SaveWholeFile(path, bytes, error);
}

}  // namespace vidoka::platform
