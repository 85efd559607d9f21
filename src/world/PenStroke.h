// The pen-stroke routine shared by turtle motion and the paint tools, the
// spray pattern, and the exact-colour flood fill of the page bitmap.
//
// All of it works on QImage::Format_ARGB32 bitmaps (pixel 0xAARRGGBB) in
// page pixel coordinates; whatever falls outside the bitmap is clipped pixel
// by pixel.
#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <random>

#include "platform/core/WinColor.h"

namespace vidoka::world {

// Stroke kinds: 1 round pen (tip of width + 2 pixels), 2 round brush (tip of
// 2 * width + 4 pixels), 3 spray.
enum TPenKind : int { pkRoundPen = 1, pkRoundBrush = 2, pkSpray = 3 };

// Paint sets covered pixels to the opaque colour; erase makes them 0 (fully
// transparent). The spray kind always paints.
enum class TStrokeMode { Paint, Erase };

using platform::PixelToWinColor;
using platform::WinColorToPixel;

// Side of the square tip of a round kind (1 or 2) for a pen width.
int TipSide(int kind, int width);

// The white interior of the circle drawn with a one-pixel outline in a
// side x side square: row `row` (0-based, 0 <= row < side) covers the columns
// [*left, *right]; false when the row has no interior pixel.
bool TipRowSpan(int side, int row, int* left, int* right);

// The spray pattern for a size: a = size + 1 when size < 3, else size; a
// (6a) x (6a) bitmap cleared to opaque black with 12a + 1 random points in
// 0 .. 6a - 1 set to opaque white when they lie closer than 3a to (3a, 3a).
QImage MakeSprayPattern(int size, std::mt19937& random);

// Sets every bitmap pixel under a white pattern pixel to `color` (opaque),
// the pattern's top-left at (x - side / 2, y - side / 2).
void StampSpray(QImage& bitmap, const QImage& pattern, int x, int y, QRgb color);

// Draws the stroke (x0, y0) -> (x1, y1). Round kinds put the tip's top-left
// at (round(x0 + t * stepx) - m, round(y0 + t * stepy) - m) for t = 0 ..
// round(length), m = side / 2; the result is exactly the union of those tips.
// The spray kind stamps a fresh pattern of `width` at t = 0, width, 2 * width
// ... while t <= the rounded length. `random` seeds the spray patterns; when
// null, a generator seeded from the clock is used.
void DrawPenLine(QImage& bitmap, int x0, int y0, int x1, int y1, int kind, int width,
                 QRgb color, TStrokeMode mode, std::mt19937* random = nullptr);

// Flood fill of the 4-connected area around (x, y) whose pixels have
// exactly the colour (red, green, blue; alpha ignored) of the pixel at
// (x, y), with the opaque `color`. False when (x, y) lies outside the bitmap.
bool FloodFillExact(QImage& bitmap, int x, int y, QRgb color);

}  // namespace vidoka::world
