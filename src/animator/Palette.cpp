/*
 * Maps colour depths to bit counts, converts logical palettes to and from lists of opaque pixels,
 * builds the standard palette of each depth, picks the quick colours a depth offers and finds the
 * nearest colour of a list. The standard palettes and the built-in quick colour table are
 * function-local statics, built on first use and returned by reference, so those references stay
 * valid for the program's life. The 24-bit palette has count 0, so its Colors() is empty;
 * QuickColorsForDepth therefore takes the built-in table for that depth instead of the document
 * palette.
 */
#include "animator/Palette.h"

#include <algorithm>
#include <limits>

namespace vidoka::animator {

// A value outside the four listed depths can only come from a cast; it is treated as 24 bits.
int BitsOf(TColorDepth depth) {
  switch (depth) {
    case TColorDepth::Bits1: return 1;
    case TColorDepth::Bits4: return 4;
    case TColorDepth::Bits8: return 8;
    case TColorDepth::Bits24: return 24;
  }
  return 24;
}

// The inverse of BitsOf: any other count returns false and leaves `depth` as it was.
bool DepthOfBits(int bits, TColorDepth& depth) {
  switch (bits) {
    case 1: depth = TColorDepth::Bits1; return true;
    case 4: depth = TColorDepth::Bits4; return true;
    case 8: depth = TColorDepth::Bits8; return true;
    case 24: depth = TColorDepth::Bits24; return true;
    default: return false;
  }
}

QList<QRgb> TLogPalette::Colors() const {
  QList<QRgb> colors;
  // Capping at 256 keeps a larger count read into the record from indexing past the entries array.
  const int n = std::min<int>(count, 256);
  colors.reserve(n);
  // The flags byte is dropped, and qRgb makes every colour fully opaque.
  for (int i = 0; i < n; ++i) colors.push_back(qRgb(entries[i].red, entries[i].green, entries[i].blue));
  return colors;
}

TLogPalette TLogPalette::FromColors(const QList<QRgb>& colors) {
  TLogPalette palette;
  // More than 256 colours keep only the first 256; the entries past `count` stay zero, and every
  // flags byte is written as 0.
  palette.count = static_cast<uint16_t>(std::min<qsizetype>(colors.size(), 256));
  for (int i = 0; i < palette.count; ++i) {
    palette.entries[i] = {static_cast<uint8_t>(qRed(colors[i])), static_cast<uint8_t>(qGreen(colors[i])),
                          static_cast<uint8_t>(qBlue(colors[i])), 0};
  }
  return palette;
}

namespace {

const QList<QRgb> kSixteen = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// 16 + 216 + 24 = 256 colours, exactly the room of a logical palette.
TLogPalette MakeEightBit() {
  QList<QRgb> colors = kSixteen;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      // Each channel level is a multiple of 51: 0, 51, 102, 153, 204, 255.
      for (int b = 0; b < 6; ++b) colors.push_back(qRgb(r * 51, g * 51, b * 51));
    }
  }
  for (int i = 1; i <= 24; ++i) {
    // i = 1 gives 18, i = 23 gives 238, and the last grey is pure white rather than 248.
    const int v = i == 24 ? 255 : i * 10 + 8;
    colors.push_back(qRgb(v, v, v));
  }
  return TLogPalette::FromColors(colors);
}

}  // namespace

const TLogPalette& StandardPalette(TColorDepth depth) {
  static const TLogPalette one = TLogPalette::FromColors({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  static const TLogPalette four = TLogPalette::FromColors(kSixteen);
  static const TLogPalette eight = MakeEightBit();
  static const TLogPalette none{};
  switch (depth) {
    case TColorDepth::Bits1: return one;
    case TColorDepth::Bits4: return four;
    case TColorDepth::Bits8: return eight;
    case TColorDepth::Bits24: return none;
  }
  return none;
}

const std::array<QRgb, 32>& BuiltInQuickColors() {
  static const std::array<QRgb, 32> colors = {
      qRgb(0, 0, 0),       qRgb(64, 64, 64),    qRgb(128, 128, 128), qRgb(192, 192, 192),
      qRgb(224, 224, 224), qRgb(255, 255, 255), qRgb(128, 0, 0),     qRgb(255, 0, 0),
      qRgb(255, 128, 0),   qRgb(255, 255, 0),   qRgb(0, 80, 32),     qRgb(0, 128, 0),
      qRgb(0, 160, 64),    qRgb(0, 255, 0),     qRgb(0, 0, 128),     qRgb(0, 0, 255),
      qRgb(0, 160, 255),   qRgb(0, 255, 255),   qRgb(128, 0, 128),   qRgb(255, 0, 255),
      qRgb(255, 160, 155), qRgb(255, 192, 192), qRgb(128, 64, 0),    qRgb(192, 112, 0),
      qRgb(224, 224, 192), qRgb(128, 128, 0),   qRgb(160, 192, 144), qRgb(128, 224, 180),
      qRgb(0, 128, 128),   qRgb(96, 160, 192),  qRgb(128, 64, 112),  qRgb(224, 0, 112)};
  return colors;
}

QList<QRgb> QuickColorsForDepth(TColorDepth depth, const TLogPalette& palette) {
  const QList<QRgb> entries = palette.Colors();
  // An index past the palette's count reads as black, so a short document palette still yields a
  // full list.
  const auto entry = [&](int i) { return i < entries.size() ? entries[i] : qRgb(0, 0, 0); };
  QList<QRgb> colors;
  switch (depth) {
    case TColorDepth::Bits1:
      colors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
      break;
    case TColorDepth::Bits4:
      for (int i = 0; i < 16; ++i) colors.push_back(entry(i));
      break;
    case TColorDepth::Bits8:
      // i = 0, 8 ... 240 is 31 entries; with entry 255 the list has 32, exactly
      // TQuickColors::kMax.
      for (int i = 0; i <= 240; i += 8) colors.push_back(entry(i));
      colors.push_back(entry(255));
      break;
    case TColorDepth::Bits24:
      colors = QList<QRgb>(BuiltInQuickColors().begin(), BuiltInQuickColors().end());
      break;
  }
  return colors;
}

// An empty list returns 0, since `best` starts there.
int NearestIndex(const QList<QRgb>& palette, QRgb color) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < palette.size(); ++i) {
    const int dr = qRed(palette[i]) - qRed(color);
    const int dg = qGreen(palette[i]) - qGreen(color);
    const int db = qBlue(palette[i]) - qBlue(color);
    // The largest distance is 3 * 255 * 255 = 195075, far inside int.
    const int distance = dr * dr + dg * dg + db * db;
    // Strict comparison keeps the lowest index among equal distances.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
      // Distance 0 cannot be beaten, so the scan stops at the first exact match.
      if (distance == 0) break;
    }
  }
  return best;
}

}  // namespace vidoka::animator
