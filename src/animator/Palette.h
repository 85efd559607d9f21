// Palettes of indexed documents and the quick colours of the colour bar.
#pragma once

#include <QList>
#include <QRgb>
#include <array>
#include <cstdint>

#include "animator/AnimatorTypes.h"

namespace vidoka::animator {

// One palette entry as the logical palette record holds it.
struct TPaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
  bool operator==(const TPaletteEntry&) const = default;
};

// A logical palette: version, entry count and room for 256 entries.
struct TLogPalette {
  uint16_t version = 0x0300;
  uint16_t count = 0;
  std::array<TPaletteEntry, 256> entries{};

  // The first `count` entries as opaque pixels.
  QList<QRgb> Colors() const;
  // A palette of the given colours (at most 256 are taken).
  static TLogPalette FromColors(const QList<QRgb>& colors);
  bool operator==(const TLogPalette&) const = default;
};

// The standard palettes of 1 bit (black, white), 4 bits (the sixteen colours
// black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime,
// yellow, blue, fuchsia, aqua, white) and 8 bits (those sixteen, a 6 x 6 x 6
// colour cube of the levels 0, 51, ... 255, then 24 greys ending in white).
const TLogPalette& StandardPalette(TColorDepth depth);

// The 32 built-in quick colours of 24-bit documents.
const std::array<QRgb, 32>& BuiltInQuickColors();

// The quick colours of a depth: 1 bit black and white; 4 bits the document
// palette's entries 0..15; 8 bits its entries 0, 8, ... 240 and 255; 24 bits
// the built-in table.
QList<QRgb> QuickColorsForDepth(TColorDepth depth, const TLogPalette& palette);

// The index of the palette colour nearest to `color` (smallest sum of squared
// differences of red, green and blue; the lowest index among equals).
int NearestIndex(const QList<QRgb>& palette, QRgb color);

}  // namespace vidoka::animator
