/*
 * Tests the bitmap reader and writer: WriteBmp's bytes and round trips, ReadBmp on hand-built
 * files of each bit depth, compression and header size, the reason given for each broken input,
 * and WriteBmpFile and ReadBmpFile on disk. Bytes writes little-endian fields, Bmp assembles a
 * whole file from fields so each test changes only what it needs, and Pixels flattens an image to
 * rows of 0xAARRGGBB for comparison. MustRead requires a read to succeed with an empty error and
 * an ARGB32 image.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/BmpFile.h"

namespace vidoka::platform {
namespace {

using ::testing::HasSubstr;

// Little-endian byte writer for hand-built files.
class Bytes {
 public:
  // Only the low byte of v is kept, so U8(0x1FF) appends 0xFF.
  Bytes& U8(uint32_t v) {
    data_.append(static_cast<char>(v & 0xFF));
    return *this;
  }
  // Low byte first: U16(0x1234) appends 0x34 then 0x12.
  Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  // U32(0x11223344) appends 44 33 22 11.
  Bytes& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  // Each value is one byte, cut like U8; characters such as 'B' serve as values.
  Bytes& Raw(std::initializer_list<uint32_t> bytes) {
    for (const uint32_t b : bytes) U8(b);
    return *this;
  }
  Bytes& Append(const QByteArray& bytes) {
    data_.append(bytes);
    return *this;
  }
  Bytes& Zeros(qsizetype count) {
    data_.append(QByteArray(count, '\0'));
    return *this;
  }
  qsizetype Size() const { return data_.size(); }
  const QByteArray& Data() const { return data_; }

 private:
  QByteArray data_;
};

QByteArray B(std::initializer_list<uint32_t> bytes) { return Bytes().Raw(bytes).Data(); }

// A bitmap file put together field by field; each test changes what it needs.
struct Bmp {
  // 40 is the plain info header; 12 selects the core layout with 16-bit sizes and nothing after
  // bpp, and 52 or more leaves room for masks.
  uint32_t headerSize = 40;
  int32_t width = 1;
  int32_t height = 1;
  uint32_t planes = 1;
  // The defaults make a 1 x 1, 24-bit, uncompressed file with no palette.
  uint32_t bpp = 24;
  uint32_t compression = 0;
  uint32_t sizeImage = 0;
  uint32_t colorsUsed = 0;
  // Written inside the 52-byte and larger headers, otherwise right after the
  // 40-byte header.
  std::vector<uint32_t> masks;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  QByteArray pixels;
  std::optional<uint32_t> offset;  // the computed one when not set

  // The info part (header, masks, palette) is built first because its size fixes the file size and
  // the default data offset in the 14-byte file header.
  QByteArray Build() const {
    Bytes info;
    info.U32(headerSize);
    if (headerSize == 12) {
      // A negative width or height becomes the low 16 bits of its two's complement here.
      info.U16(static_cast<uint32_t>(width)).U16(static_cast<uint32_t>(height)).U16(planes).U16(bpp);
    } else {
      info.U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(height)).U16(planes).U16(bpp);
      // Both resolutions are 2835 pixels per metre; the last field, important colours, is 0.
      info.U32(compression).U32(sizeImage).U32(2835).U32(2835).U32(colorsUsed).U32(0);
      // Masks follow the 40 written bytes at once: with a 40-byte header they land after it, with
      // 52 or more inside it, since padding comes only after them.
      for (const uint32_t m : masks) info.U32(m);
      // Pads up to headerSize, e.g. 108 with four masks: 40 + 16 = 56 bytes, then 52 zeros.
      // Nothing is cut when masks make the info longer than headerSize.
      if (info.Size() < headerSize) info.Zeros(headerSize - info.Size());
    }
    // Palette entries are B, G, R plus a zero byte, or only B, G, R with the 12-byte header.
    for (const uint32_t c : palette) {
      info.U8(c).U8(c >> 8).U8(c >> 16);
      if (headerSize != 12) info.U8(0);
    }
    // The computed offset is the 14-byte file header plus the info part: 54 for the defaults.
    const uint32_t dataOffset = offset.value_or(14 + static_cast<uint32_t>(info.Size()));
    Bytes file;
    // The size field counts file header, info and pixels; the four reserved bytes are 0.
    file.Raw({'B', 'M'}).U32(static_cast<uint32_t>(14 + info.Size() + pixels.size())).U32(0);
    file.U32(dataOffset).Append(info.Data()).Append(pixels);
    return file.Data();
  }
};

// The pixels of an image, row by row from the top, as 0xAARRGGBB.
std::vector<std::vector<uint32_t>> Pixels(const QImage& image) {
  // QImage::pixel gives 0xAARRGGBB, so rows compare as plain numbers.
  std::vector<std::vector<uint32_t>> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::vector<uint32_t> row;
    for (int x = 0; x < image.width(); ++x) row.push_back(image.pixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::vector<uint32_t>>;

// Reads a file that must be accepted; the failure message shows why not.
QImage MustRead(const QByteArray& data) {
  QString error;
  QImage image = ReadBmp(data, &error);
  // The error text is streamed into both expectations so a refused file shows why.
  EXPECT_FALSE(image.isNull()) << error.toStdString();
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  if (!image.isNull()) {
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  }
  return image;
}

// A picture with a different colour and alpha in every pixel.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Alpha is (40x + 7y + 1) mod 256, e.g. 88 at (2, 1); the colour grows with x and y, so
      // every pixel differs for the small sizes used.
      const uint32_t a = static_cast<uint32_t>(40 * x + 7 * y + 1) & 0xFF;
      image.setPixel(x, y, (a << 24) | static_cast<uint32_t>(0x102030 * (x + 1) + 0x0B0905 * y));
    }
  }
  return image;
}

// --- writing and reading back ------------------------------------------------

TEST(BmpRoundTrip, OddWidthsKeepEveryPixel) {
  for (const int bpp : {24, 32}) {
    for (const int width : {1, 2, 3, 5}) {
      SCOPED_TRACE(std::to_string(bpp) + " bits, width " + std::to_string(width));
      const QImage original = Pattern(width, 3);
      const QByteArray file = WriteBmp(original, bpp);
      // Rows are padded to whole 32-bit words: width 3 at 24 bits is (72 + 31) / 32 * 4 = 12
      // bytes, 9 of pixels and 3 of padding.
      const int64_t stride = (int64_t{width} * bpp + 31) / 32 * 4;
      // 54 is the 14-byte file header plus the 40-byte info header: no palette or masks are
      // written.
      ASSERT_EQ(file.size(), 54 + stride * 3);
      const QImage back = MustRead(file);
      Rows expected = Pixels(original);
      // A 24-bit file holds no alpha, so read back every pixel is opaque; the expected rows get
      // alpha 0xFF.
      if (bpp == 24) {
        for (auto& row : expected) {
          for (uint32_t& p : row) p |= 0xFF000000u;
        }
      }
      EXPECT_EQ(Pixels(back), expected);
    }
  }
}

TEST(BmpWrite, HeaderAndRowLayout) {
  QImage image(2, 2, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0x80112233u);  // top row
  image.setPixel(1, 0, 0x81445566u);
  image.setPixel(0, 1, 0x82778899u);  // bottom row, written first
  image.setPixel(1, 1, 0x83AABBCCu);

  const QByteArray rgb = WriteBmp(image, 24);
  // File size 70 = 54 + 16; biSizeImage 16 is two rows of 6 pixel bytes and 2 padding bytes.
  // Pixels are B, G, R, so 0x778899 is written 99 88 77.
  const QByteArray expected24 = Bytes()
                                    .Raw({'B', 'M'})
                                    .U32(70)
                                    .U32(0)
                                    .U32(54)
                                    .U32(40)
                                    .U32(2)
                                    .U32(2)
                                    .U16(1)
                                    .U16(24)
                                    .U32(0)
                                    .U32(16)
                                    .U32(2835)
                                    .U32(2835)
                                    .U32(0)
                                    .U32(0)
                                    .Raw({0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA, 0, 0})
                                    .Raw({0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0})
                                    .Data();
  // Comparing hex text makes a mismatch print readable bytes.
  EXPECT_EQ(rgb.toHex(' '), expected24.toHex(' '));

  const QByteArray argb = WriteBmp(image, 32);
  ASSERT_EQ(argb.size(), 54 + 16);
  // Offset 28 is the bpp field: 14 for the file header, then size, width and height of 4 bytes
  // each and planes of 2.
  EXPECT_EQ(argb.mid(28, 2), B({32, 0}));
  EXPECT_EQ(argb.mid(34, 4), B({16, 0, 0, 0}));  // biSizeImage
  // 32-bit rows are B, G, R, A with the image's alpha; four-byte pixels need no padding.
  EXPECT_EQ(argb.mid(54), B({0x99, 0x88, 0x77, 0x82, 0xCC, 0xBB, 0xAA, 0x83,  //
                             0x33, 0x22, 0x11, 0x80, 0x66, 0x55, 0x44, 0x81}));
}

TEST(BmpWrite, OtherImageFormatsAreConvertedFirst) {
  QImage premultiplied(1, 1, QImage::Format_ARGB32_Premultiplied);
  premultiplied.setPixel(0, 0, qRgba(200, 100, 50, 128));  // stored premultiplied
  // The expected value is Qt's own conversion of the stored pixel, since premultiplied storage
  // need not give back exactly 200, 100, 50 at alpha 128.
  const QImage fromPremultiplied = MustRead(WriteBmp(premultiplied, 32));
  EXPECT_EQ(fromPremultiplied.pixel(0, 0),
            premultiplied.convertToFormat(QImage::Format_ARGB32).pixel(0, 0));

  QImage indexed(3, 1, QImage::Format_Indexed8);
  indexed.setColorTable({0xFF102030u, 0xFFA0B0C0u});
  indexed.setPixel(0, 0, 1);
  indexed.setPixel(1, 0, 0);
  indexed.setPixel(2, 0, 1);
  // Indexed pixels are written as their colour-table colours.
  EXPECT_EQ(Pixels(MustRead(WriteBmp(indexed, 24))), (Rows{{0xFFA0B0C0u, 0xFF102030u, 0xFFA0B0C0u}}));

  QImage rgb16(2, 1, QImage::Format_RGB16);
  rgb16.fill(Qt::white);
  // RGB16 has no alpha, so its white reads back opaque even from a 32-bit file.
  EXPECT_EQ(Pixels(MustRead(WriteBmp(rgb16, 32))), (Rows{{0xFFFFFFFFu, 0xFFFFFFFFu}}));
}

TEST(BmpWrite, RefusesWhatItCannotWrite) {
  struct Case {
    const char* name;
    QImage image;
    int bpp;
    const char* error;
  };
  const Case cases[] = {
      {"null image", QImage(), 24, "empty picture"},
      {"16 bits", Pattern(2, 2), 16, "16 bits per pixel"},
      {"8 bits", Pattern(2, 2), 8, "8 bits per pixel"},
      {"too wide", QImage(int{kMaxBmpSide} + 1, 1, QImage::Format_ARGB32), 24, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    // A refusal returns an empty array, and the error holds the case's substring.
    EXPECT_TRUE(WriteBmp(c.image, c.bpp, &error).isEmpty());
    EXPECT_THAT(error.toStdString(), HasSubstr(c.error));
  }
}

// --- hand-built files of every kind ------------------------------------------

TEST(BmpRead, OneBitRowsAreBottomUpAndPadded) {
  Bmp bmp;
  // 10 bits round up to 2 bytes, and the row to 4.
  bmp.width = 10;  // two bytes of pixels, two of padding
  bmp.height = 2;
  bmp.bpp = 1;
  bmp.palette = {0x000000, 0xFFFFFF};
  bmp.pixels = B({0b10100000, 0b01000000, 0xFF, 0xFF,    // bottom row; padding ignored
                  0b00000001, 0b10000000, 0x00, 0x00});  // top row
  const uint32_t W = 0xFFFFFFFF, K = 0xFF000000;
  // Bits are taken most significant first: the bottom row 10100000 01 gives W K W K K K K K K W,
  // the second row of the result, since rows are stored bottom-up.
  EXPECT_EQ(Pixels(MustRead(bmp.Build())), (Rows{{K, K, K, K, K, K, K, W, W, K},
                                                 {W, K, W, K, K, K, K, K, K, W}}));
}

TEST(BmpRead, FourBitHighNibbleFirst) {
  Bmp bmp;
  bmp.width = 3;
  bmp.bpp = 4;
  // Entry i has red i * 0x11, so index 2 reads as 0xFF220001 and 15 as 0xFFFF0001.
  for (uint32_t i = 0; i < 16; ++i) bmp.palette.push_back(0x110000 * i + 0x000001);
  // The high nibble comes first: 0x2F gives pixels 2 and F, then 0x50 gives 5, and its low nibble
  // is past the width.
  bmp.pixels = B({0x2F, 0x50, 0, 0});
  EXPECT_EQ(Pixels(MustRead(bmp.Build())), (Rows{{0xFF220001u, 0xFFFF0001u, 0xFF550001u}}));
}

TEST(BmpRead, EightBitShortPaletteReadsMissingIndicesAsBlack) {
  Bmp bmp;
  bmp.width = 4;
  bmp.bpp = 8;
  // colorsUsed 3 writes only three entries; indices 3 and 255 read as opaque black.
  bmp.colorsUsed = 3;
  bmp.palette = {0x102030, 0x405060, 0x708090};
  bmp.pixels = B({2, 0, 3, 255});
  EXPECT_EQ(Pixels(MustRead(bmp.Build())),
            (Rows{{0xFF708090u, 0xFF102030u, 0xFF000000u, 0xFF000000u}}));
}

TEST(BmpRead, SixteenBitComponentsAreScaledTo255) {
  struct Case {
    const char* name;
    uint32_t compression;
    std::vector<uint32_t> masks;
    uint32_t pixel;
    uint32_t expected;
  };
  // Each 5-bit component is scaled by 255 / 31 and rounded to nearest.
  const Case cases[] = {
      // 5-5-5 without compression; the top bit is unused.
      {"555 white", 0, {}, 0x7FFF, 0xFFFFFFFF},
      {"555 red", 0, {}, 0x7C00, 0xFFFF0000},
      {"555 top bit ignored", 0, {}, 0x8000, 0xFF000000},
      {"555 blue 1 -> 8", 0, {}, 0x0001, 0xFF000008},      // 255 / 31 = 8.2
      {"555 green 16 -> 132", 0, {}, 0x0200, 0xFF008400},  // 16 * 255 / 31 = 131.6
      {"565 green 63", 3, {0xF800, 0x07E0, 0x001F}, 0x07E0, 0xFF00FF00},
      {"565 green 1 -> 4", 3, {0xF800, 0x07E0, 0x001F}, 0x0020, 0xFF000400},
      {"565 red 16 -> 132", 3, {0xF800, 0x07E0, 0x001F}, 0x8000, 0xFF840000},
      {"555 as bit fields", 3, {0x7C00, 0x03E0, 0x001F}, 0x03FF, 0xFF00FFFF},
      {"4444 alpha bit fields", 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, 0x81F0, 0x8811FF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bmp bmp;
    bmp.width = 1;
    bmp.bpp = 16;
    bmp.compression = c.compression;
    bmp.masks = c.masks;
    // The 16-bit pixel plus two bytes of row padding.
    bmp.pixels = Bytes().U16(c.pixel).U16(0).Data();
    const QImage image = MustRead(bmp.Build());
    if (!image.isNull()) {
      EXPECT_EQ(image.pixel(0, 0), c.expected);
    }
  }
}

TEST(BmpRead, TwentyFourBitTopDown) {
  Bmp bmp;
  bmp.width = 1;
  // A negative height means rows are stored top-down; each 3-byte row is padded to 4.
  bmp.height = -3;
  bmp.pixels = B({0x01, 0x02, 0x03, 0, 0x04, 0x05, 0x06, 0, 0x07, 0x08, 0x09, 0});
  EXPECT_EQ(Pixels(MustRead(bmp.Build())), (Rows{{0xFF030201u}, {0xFF060504u}, {0xFF090807u}}));
}

// Without masks a 32-bit file counts as opaque while every fourth byte is 0; once any is set, all
// are read as alpha.
TEST(BmpRead, ThirtyTwoBitFourthByte) {
  Bmp bmp;
  bmp.width = 2;
  bmp.height = 2;
  bmp.bpp = 32;
  bmp.pixels = B({0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0,    // bottom row
                  0x11, 0x21, 0x31, 0, 0x41, 0x51, 0x61, 0});  // top row
  EXPECT_EQ(Pixels(MustRead(bmp.Build())), (Rows{{0xFF312111u, 0xFF615141u},  //
                                                 {0xFF302010u, 0xFF605040u}}))
      << "every fourth byte 0: opaque";
  // Bytes 8 to 15 are the top row, so byte 15 is the alpha of its second pixel.
  bmp.pixels[15] = '\x7F';  // the fourth byte of the last pixel in the file
  EXPECT_EQ(Pixels(MustRead(bmp.Build())), (Rows{{0x00312111u, 0x7F615141u},  //
                                                 {0x00302010u, 0x00605040u}}))
      << "one fourth byte set: every fourth byte is alpha";
}

TEST(BmpRead, BitFieldMasksInsideLargerHeaders) {
  struct Case {
    uint32_t headerSize;
    uint32_t compression;
    uint32_t expected;
  };
  // Masks in B-G-R-A byte order, as most 32-bit files have them, but with
  // red and blue swapped so a reader that ignores them is caught.
  const std::vector<uint32_t> masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
  // The pixel bytes 33 22 11 44 form 0x44112233; with the swapped masks red is 0x33 and blue 0x11,
  // while without compression the usual B-G-R-A order gives red 0x11.
  const Case cases[] = {
      {52, 3, 0xFF332211},   // three masks only: opaque
      {56, 3, 0x44332211},   // alpha mask in the header
      {108, 3, 0x44332211},  // V4
      {124, 3, 0x44332211},  // V5
      {124, 0, 0x44112233},  // no compression: masks ignored, fourth byte is alpha
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("header " + std::to_string(c.headerSize) + ", compression " +
                 std::to_string(c.compression));
    Bmp bmp;
    bmp.headerSize = c.headerSize;
    bmp.bpp = 32;
    bmp.compression = c.compression;
    // A 52-byte header has room for three masks (40 + 12), the larger ones for four.
    bmp.masks = std::vector<uint32_t>(masks.begin(), masks.begin() + (c.headerSize == 52 ? 3 : 4));
    bmp.pixels = B({0x33, 0x22, 0x11, 0x44});
    const QImage image = MustRead(bmp.Build());
    if (!image.isNull()) {
      EXPECT_EQ(image.pixel(0, 0), c.expected);
    }
  }
}

TEST(BmpRead, ThirtyTwoBitFieldsAfterTheInfoHeader) {
  Bmp bmp;
  bmp.bpp = 32;
  bmp.compression = 3;  // three masks after the 40-byte header: no alpha
  bmp.masks = {0xFFC00000, 0x003FF000, 0x00000FFC};  // 10-10-10
  // Red all ones, green 512, blue 1.
  bmp.pixels = Bytes().U32(0xFFC00000 | (0x200 << 12) | 0x004).Data();
  EXPECT_EQ(MustRead(bmp.Build()).pixel(0, 0), 0xFFFF8000u);  // 512*255/1023 = 127.6, 1 -> 0

  // Compression 6 after a 40-byte header reads four masks; with an alpha mask a zero alpha gives a
  // transparent pixel, unlike the all-zero rule above.
  bmp.compression = 6;  // four masks after the header
  bmp.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  bmp.pixels = B({0x01, 0x02, 0x03, 0x00});
  EXPECT_EQ(MustRead(bmp.Build()).pixel(0, 0), 0x00030201u) << "alpha 0 from the mask stays 0";
}

TEST(BmpRead, Rle8RunsAbsoluteDeltaAndEndCodes) {
  Bmp bmp;
  bmp.width = 5;
  bmp.height = 3;
  bmp.bpp = 8;
  bmp.compression = 1;
  bmp.colorsUsed = 4;
  bmp.palette = {0x000000, 0x111111, 0x222222, 0x333333};
  // Pixels that no code writes stay 0, fully transparent. Trace: bottom row A A A; end of line;
  // absolute C D A on row 1 ending at x = 3; the delta moves to x = 4 on the top row, where one C
  // is written.
  bmp.pixels = B({
      3, 1,              // bottom row: three of colour 1
      0, 0,              // end of line
      0, 3, 2, 3, 1, 0,  // absolute run of three, padded to an even length
      0, 2, 1, 1,        // delta: one right, one up (x = 4, top row)
      1, 2,              // one of colour 2
      0, 1,              // end of bitmap
      9, 9,              // ignored
  });
  // _ is all zero, not opaque black: pixels the stream skips stay fully transparent.
  const uint32_t _ = 0x00000000, A = 0xFF111111, C = 0xFF222222, D = 0xFF333333;
  EXPECT_EQ(Pixels(MustRead(bmp.Build())), (Rows{{_, _, _, _, C},  //
                                                 {C, D, A, _, _},
                                                 {A, A, A, _, _}}));
}

TEST(BmpRead, Rle4AlternatesNibbles) {
  Bmp bmp;
  bmp.width = 6;
  bmp.height = 2;
  bmp.bpp = 4;
  bmp.compression = 2;
  bmp.colorsUsed = 4;
  bmp.palette = {0x0A0A0A, 0x111111, 0x222222, 0x333333};
  // A run alternates the byte's two nibbles. The absolute run of five nibbles uses three bytes,
  // its last low nibble unused, and a padding byte to an even length. Index 9 is beyond the four
  // colours in use and reads as opaque black.
  bmp.pixels = B({
      5, 0x12,                       // 1 2 1 2 1
      0, 0,                          // end of line
      0, 5, 0x32, 0x10, 0x30, 0x00,  // absolute run 3 2 1 0 3: three bytes and one of padding
      1, 0x9F,                       // index 9 is beyond the palette: black
      0, 1,                          // end of bitmap
  });
  const uint32_t _ = 0x00000000, Z = 0xFF0A0A0A, A = 0xFF111111, C = 0xFF222222,
                 D = 0xFF333333, K = 0xFF000000;
  EXPECT_EQ(Pixels(MustRead(bmp.Build())), (Rows{{D, C, A, Z, D, K},  //
                                                 {A, C, A, C, A, _}}));
}

TEST(BmpRead, Os2CoreHeaderHasThreeBytePaletteEntries) {
  Bmp bmp;
  bmp.headerSize = 12;
  bmp.width = 2;
  bmp.height = 2;
  bmp.bpp = 1;
  // The core header's palette entries are three bytes, B, G, R.
  bmp.palette = {0xA1B2C3, 0x0D0E0F};
  // Bottom row 0x40 reads bits 0, 1: P Q; top row 0x80 reads 1, 0: Q P.
  bmp.pixels = B({0x40, 0, 0, 0, 0x80, 0, 0, 0});
  const uint32_t P = 0xFFA1B2C3, Q = 0xFF0D0E0F;
  EXPECT_EQ(Pixels(MustRead(bmp.Build())), (Rows{{Q, P}, {P, Q}}));

  Bmp rgb;
  rgb.headerSize = 12;
  rgb.bpp = 24;
  rgb.pixels = B({0x01, 0x02, 0x03, 0});
  // The core header also takes 24 bits: B, G, R read as 0xFF030201.
  EXPECT_EQ(MustRead(rgb.Build()).pixel(0, 0), 0xFF030201u);
}

// --- broken files ------------------------------------------------------------

QByteArray WithByte(QByteArray data, qsizetype at, char value) {
  data[at] = value;
  return data;
}

// A 2 x 2, 8-bit RLE file with one colour, to feed a raw stream to the decoder.
Bmp Rle8(QByteArray stream) {
  Bmp bmp;
  bmp.width = 2;
  bmp.height = 2;
  bmp.bpp = 8;
  bmp.compression = 1;
  bmp.colorsUsed = 1;
  bmp.palette = {0xFFFFFF};
  bmp.pixels = std::move(stream);
  return bmp;
}

// Works on a copy of bmp; the lambdas below have no captures, so they convert to this function
// pointer.
Bmp With(Bmp bmp, void (*change)(Bmp&)) {
  change(bmp);
  return bmp;
}

TEST(BmpRead, BrokenFilesAreRefusedWithAReason) {
  Bmp base;  // 24 bits, 2 x 2
  base.width = 2;
  base.height = 2;
  base.pixels = QByteArray(16, '\x7F');
  Bmp pal8;
  pal8.bpp = 8;
  pal8.pixels = QByteArray(4, '\0');
  pal8.palette = std::vector<uint32_t>(256, 0x123456);
  Bmp fields;
  fields.bpp = 16;
  fields.compression = 3;
  fields.masks = {0xF800, 0x07E0, 0x001F};
  fields.pixels = QByteArray(4, '\0');

  struct Case {
    const char* name;
    QByteArray data;
    const char* error;
  };
  // Offsets: the 8-bit palette runs to 14 + 40 + 1024, past 60; the three masks of the bit-field
  // file end at 66. Pixels one byte short: the data needs two 8-byte rows. Each RLE stream targets
  // a 2 x 2 picture.
  const Case cases[] = {
      {"empty", QByteArray(), "file header is truncated"},
      {"only the magic", B({'B', 'M', 0, 0, 0}), "file header is truncated"},
      {"wrong magic", WithByte(base.Build(), 1, 'A'), "not a bitmap"},
      {"no info header size", base.Build().left(16), "info header is truncated"},
      {"info header cut", base.Build().left(40), "info header is truncated"},
      {"header size 64", With(base, [](Bmp& b) { b.headerSize = 64; }).Build(),
       "info header size 64 is not supported"},
      {"header size 0", With(base, [](Bmp& b) { b.headerSize = 0; }).Build(),
       "info header size 0 is not supported"},
      {"palette cut", pal8.Build().left(14 + 40 + 4 * 200), "palette is truncated"},
      {"palette too long", With(pal8, [](Bmp& b) { b.colorsUsed = 257; }).Build(),
       "257 colours, more than 256"},
      {"offset beyond the file", With(base, [](Bmp& b) { b.offset = 1000; }).Build(),
       "offset 1000 is beyond the end of the file"},
      {"offset inside the palette", With(pal8, [](Bmp& b) { b.offset = 60; }).Build(),
       "offset 60 points into the headers"},
      {"offset inside the masks", With(fields, [](Bmp& b) { b.offset = 54; }).Build(),
       "offset 54 points into the headers (they end at 66)"},
      {"pixels one byte short", base.Build().chopped(1), "pixel data is truncated"},
      {"width 0", With(base, [](Bmp& b) { b.width = 0; }).Build(), "width 0 is not positive"},
      {"width negative", With(base, [](Bmp& b) { b.width = -2; }).Build(),
       "width -2 is not positive"},
      {"height 0", With(base, [](Bmp& b) { b.height = 0; }).Build(), "height is 0"},
      {"planes 2", With(base, [](Bmp& b) { b.planes = 2; }).Build(), "2 planes"},
      {"bpp 7", With(base, [](Bmp& b) { b.bpp = 7; }).Build(), "7 bits per pixel"},
      {"bpp 32 in a core header",
       With(base, [](Bmp& b) { b.headerSize = 12;
                // Thirty-two bits are refused with the 12-byte header, though the core header
                // takes 24.
                b.bpp = 32; }).Build(), "32 bits per pixel"},
      {"100000 x 100000", With(base, [](Bmp& b) { b.width = b.height = 100000; }).Build(),
       "100000 x 100000 pixels, larger than 16384 x 16384"},
      {"INT_MIN height", With(base, [](Bmp& b) { b.height = INT_MIN; }).Build(),
       "2 x 2147483648 pixels, larger than"},
      {"INT_MAX width", With(base, [](Bmp& b) { b.width = INT_MAX; }).Build(),
       "2147483647 x 2 pixels, larger than"},
      {"too many pixels", With(base, [](Bmp& b) { b.width = 16384;
                // 16384 x 2049 = 33570816 pixels, just over 33554432 = 16384 x 2048, though no
                // side is over 16384.
                b.height = -2049; }).Build(),
       "16384 x 2049 pixels, more than 33554432 pixels"},
      {"JPEG", With(base, [](Bmp& b) { b.compression = 4; }).Build(), "JPEG"},
      {"PNG", With(base, [](Bmp& b) { b.compression = 5; }).Build(), "PNG"},
      {"compression 9", With(base, [](Bmp& b) { b.compression = 9; }).Build(),
       "compression 9 is not supported"},
      {"RLE8 with 4 bits", With(pal8, [](Bmp& b) { b.compression = 1;
                // RLE8 is refused here because bpp is 4 while the compression is 1.
                b.bpp = 4; }).Build(),
       "RLE8 needs 8 bits per pixel, not 4"},
      {"bit fields with 24 bits", With(base, [](Bmp& b) { b.compression = 3; }).Build(),
       "bit fields need 16 or 32 bits per pixel"},
      {"masks cut", fields.Build().left(14 + 40 + 6), "colour masks are truncated"},
      {"green mask zero", With(fields, [](Bmp& b) { b.masks[1] = 0; }).Build(),
       "green mask is zero"},
      {"masks overlap", With(fields, [](Bmp& b) { b.masks[1] = 0x0FE0; }).Build(),
       "red and green masks overlap"},
      {"mask with a gap", With(fields, [](Bmp& b) { b.masks[2] = 0x0015; }).Build(),
       "blue mask 0x00000015 is not one run of bits"},
      {"mask wider than 16 bits", With(fields, [](Bmp& b) { b.masks[0] = 0x1F0000; }).Build(),
       "does not fit in 16 bits"},
      {"RLE without end of bitmap", Rle8(B({2, 0, 0, 0, 2, 0})).Build(),
       "ends before its end-of-bitmap code"},
      {"RLE absolute run cut", Rle8(B({0, 3, 0, 0})).Build(), "ends before its end-of-bitmap code"},
      {"RLE delta cut", Rle8(B({0, 2, 1})).Build(), "ends before its end-of-bitmap code"},
      {"RLE size limits the stream",
       With(Rle8(B({2, 0, 0, 1})), [](Bmp& b) { b.sizeImage = 2; }).Build(),
       "ends before its end-of-bitmap code"},
      {"RLE run past the row end", Rle8(B({1, 0, 2, 0, 0, 1})).Build(), "past the end of row 0"},
      {"RLE absolute run past the row end", Rle8(B({0, 3, 0, 0, 0, 0, 0, 1})).Build(),
       "past the end of row 0"},
      {"RLE past the last row", Rle8(B({0, 0, 0, 0, 1, 0, 0, 1})).Build(), "past the last row"},
      {"RLE end of line past the last row", Rle8(B({0, 0, 0, 0, 0, 0, 0, 1})).Build(),
       "past the last row"},
      {"RLE delta past the top", Rle8(B({0, 2, 0, 3, 0, 1})).Build(), "delta moves outside"},
      {"RLE delta past the right", Rle8(B({0, 2, 3, 0, 0, 1})).Build(), "delta moves outside"},
      {"RLE top-down", With(Rle8(B({0, 1})), [](Bmp& b) { b.height = -2; }).Build(), "top-down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_TRUE(ReadBmp(c.data, &error).isNull());
    // The mask cases show the 16-bit limit: 0x1F0000 does not fit, 0x0FE0 overlaps red's 0xF800,
    // and 0x0015 is the bits 10101.
    EXPECT_THAT(error.toStdString(), HasSubstr(c.error));
    // Without an error pointer the same input must still be refused.
    EXPECT_TRUE(ReadBmp(c.data).isNull());  // no error text wanted
  }
}

TEST(BmpRead, RleDeltaMayEndExactlyOnTheEdge) {
  // A delta to the end of a row or past the last row, then the end code, is
  // how an encoder leaves the rest of the picture blank.
  for (const QByteArray& stream : {B({0, 2, 2, 1, 0, 1}), B({0, 2, 0, 2, 0, 1})}) {
    const QImage image = MustRead(Rle8(stream).Build());
    // No pixel is written, so all four stay 0.
    EXPECT_EQ(Pixels(image), (Rows{{0, 0}, {0, 0}}));
  }
}

// Every prefix shorter than the whole file must be refused with an error, which covers each
// header, palette, mask and RLE boundary in these four kinds.
TEST(BmpRead, EveryTruncationOfAGoodFileIsRefused) {
  Bmp pal4;
  pal4.width = 3;
  pal4.height = 2;
  pal4.bpp = 4;
  pal4.palette = std::vector<uint32_t>(16, 0x010203);
  pal4.pixels = QByteArray(8, '\x11');
  Bmp v5;
  v5.headerSize = 124;
  v5.width = 2;
  v5.bpp = 32;
  v5.compression = 3;
  v5.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  v5.pixels = QByteArray(8, '\x55');
  Bmp rle4;
  rle4.width = 4;
  rle4.height = 2;
  rle4.bpp = 4;
  rle4.compression = 2;
  rle4.colorsUsed = 2;
  rle4.palette = {0x000000, 0xFFFFFF};
  // Four pixels 0 1 0 1, end of line, an absolute run of three nibbles in two bytes, end of
  // bitmap.
  rle4.pixels = B({4, 0x01, 0, 0, 0, 3, 0x10, 0x10, 0, 1});
  Bmp core;
  core.headerSize = 12;
  core.width = 3;
  core.bpp = 8;
  core.palette = std::vector<uint32_t>(256, 0x808080);
  core.pixels = QByteArray(4, '\x02');

  for (const Bmp& bmp : {pal4, v5, rle4, core}) {
    const QByteArray whole = bmp.Build();
    SCOPED_TRACE("file of " + std::to_string(whole.size()) + " bytes");
    // The whole file must read first, so a refused prefix is due to the cut alone.
    ASSERT_FALSE(MustRead(whole).isNull());
    for (qsizetype length = 0; length < whole.size(); ++length) {
      QString error;
      EXPECT_TRUE(ReadBmp(whole.left(length), &error).isNull()) << "length " << length;
      EXPECT_FALSE(error.isEmpty()) << "length " << length;
    }
  }
}

// --- files -------------------------------------------------------------------

class BmpFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

TEST_F(BmpFiles, WriteThenReadAndOverwrite) {
  const QString path = Path(QStringLiteral("picture.bmp"));
  QString error;
  ASSERT_TRUE(WriteBmpFile(path, Pattern(3, 2), 32, &error)) << error.toStdString();
  // The file holds exactly the bytes WriteBmp produces for the same image and depth.
  EXPECT_EQ(Contents(path), WriteBmp(Pattern(3, 2), 32));
  EXPECT_EQ(Pixels(ReadBmpFile(path, &error)), Pixels(Pattern(3, 2)));

  // A second write to the same path replaces the picture: it reads back 1 x 1.
  ASSERT_TRUE(WriteBmpFile(path, Pattern(1, 1), 24, &error)) << error.toStdString();
  EXPECT_EQ(ReadBmpFile(path).size(), QSize(1, 1));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("picture.bmp")})
      << "no temporary file is left behind";
}

TEST_F(BmpFiles, ReadingMissingBrokenOrFolderPathsReportsTheReason) {
  QString error;
  const QString missing = Path(QStringLiteral("missing.bmp"));
  EXPECT_TRUE(ReadBmpFile(missing, &error).isNull());
  // For a missing file the error names its path.
  EXPECT_THAT(error.toStdString(), HasSubstr(missing.toStdString()));

  error.clear();
  // A folder given as the path is refused with some error.
  EXPECT_TRUE(ReadBmpFile(dir_.path(), &error).isNull());
  EXPECT_FALSE(error.isEmpty());

  const QString broken = Path(QStringLiteral("broken.bmp"));
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteBmp(Pattern(2, 2)).chopped(1));
  }
  EXPECT_TRUE(ReadBmpFile(broken, &error).isNull());
  // A truncated file on disk gives the same reason as ReadBmp on the bytes.
  EXPECT_THAT(error.toStdString(), HasSubstr("pixel data is truncated"));
}

TEST_F(BmpFiles, FailedWriteLeavesTheEarlierFileIntact) {
  const QString folder = Path(QStringLiteral("sub"));
  ASSERT_TRUE(QDir().mkdir(folder));
  QString error;
  // A folder at the target path makes the write fail, and the folder stays a folder.
  EXPECT_FALSE(WriteBmpFile(folder, Pattern(2, 2), 24, &error)) << "the path is a folder";
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(folder).isDir());

  const QString path = Path(QStringLiteral("kept.bmp"));
  ASSERT_TRUE(WriteBmpFile(path, Pattern(2, 2), 24));
  const QByteArray before = Contents(path);
  error.clear();
  // A null image is refused before the file is touched: the earlier bytes remain.
  EXPECT_FALSE(WriteBmpFile(path, QImage(), 24, &error)) << "nothing to write";
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Contents(path), before);
}

TEST_F(BmpFiles, WriteIntoAReadOnlyFolderFailsAndKeepsTheFile) {
  const QString path = Path(QStringLiteral("kept.bmp"));
  ASSERT_TRUE(WriteBmpFile(path, Pattern(2, 2), 24));
  const QByteArray before = Contents(path);
  const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  // The owner keeps read and enter rights but loses write, so no new entry can be made in the
  // folder while kept.bmp stays writable.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  QFile probe(Path(QStringLiteral("probe")));
  if (probe.open(QIODevice::WriteOnly)) {  // the superuser writes anyway
    probe.remove();
    QFile::setPermissions(dir_.path(), writable);
    GTEST_SKIP() << "folder permissions are not enforced for this user";
  }
  QString error;
  // The write must fail and the earlier bytes remain, though kept.bmp itself is still writable.
  EXPECT_FALSE(WriteBmpFile(path, Pattern(5, 5), 32, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Contents(path), before);
  // Write permission is restored so the temporary folder can be removed; the EXPECTs above do not
  // return early, so this always runs once past the skip.
  QFile::setPermissions(dir_.path(), writable);
}

}  // namespace
}  // namespace vidoka::platform
