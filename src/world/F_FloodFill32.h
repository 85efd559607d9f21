// The paint pour of the "Paint" page: a flood fill of 32-bit pixels with a
// tolerance.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace vidoka::world {

// Each of red, green, blue and alpha may differ from the start pixel's by
// at most this much for a pixel to be filled (0.05 of 150).
inline constexpr double kFillTolerance = 7.5;

// Fills the 4-connected area around `seed` whose pixels differ from the
// seed pixel (all four channels, alpha included) by at most kFillTolerance
// in every channel, with the opaque `color`. The seed pixel itself is
// filled only as part of an area of more than one pixel: a pixel with no
// similar neighbour stays as it is. Returns the number of pixels filled;
// 0 for a seed outside the picture.
int FloodFillTolerant(QImage& bitmap, QPoint seed, QRgb color);

}  // namespace vidoka::world
