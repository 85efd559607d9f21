// The pixel work of the editor's tools on a phase picture (Format_RGB32):
// the stroke of the free-hand tools, their stamps, the flood fill and the
// shapes.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRandomGenerator>
#include <QRgb>
#include <cstdint>
#include <optional>
#include <vector>

namespace vidoka::animator {

// The points a stroke from `from` to `to` stamps: d = round(distance), step
// (dx / d, dy / d) (or (0.1, 0.1) when d = 0); for r = 0, advance, 2 *
// advance ... while r <= d, the point round(from + r * step).
std::vector<QPoint> StrokePoints(QPoint from, QPoint to, int advance = 1);

// A square stamp: `size` x `size` cells, set where the stamp paints.
struct TStamp {
  int size = 0;
  std::vector<uint8_t> on;
  bool At(int x, int y) const { return on[static_cast<size_t>(y * size + x)] != 0; }
  int Count() const;
};

// The pencil's stamp for pen width w: the inside of a (w + 2) x (w + 2)
// disc drawn with a one-pixel outline, so width 1 paints one pixel.
TStamp PencilStamp(int width);
// The brush's: the same for a disc of 2 * (w + 2).
TStamp BrushStamp(int width);
// A fresh spray pattern: s = 6 w (6 (w + 1) when w < 3) square, s + 1
// random cells, kept only inside the disc of diameter s, cell (0, 0) off.
TStamp SprayStamp(int width, QRandomGenerator& random);
// How far the spray advances along its stroke: the pen width.
int SprayAdvance(int width);

// Paints every set cell of the stamp, centred on `centre` by half its size,
// that falls inside the picture.
void ApplyStamp(QImage& picture, const TStamp& stamp, QPoint centre, QRgb color);

// Replaces the 4-connected area of the seed's colour by `color`. Nothing
// happens outside the picture or when the seed already has that colour.
void FloodFill(QImage& picture, QPoint seed, QRgb color);

enum class TShapeKind { Ellipse, Rectangle, Line };

// Draws a shape from `a` to `b` (both included) in picture coordinates
// with the pen width: the outline in `outline`, filled with `fill` when
// given. `origin` is the picture point at the target's (0, 0) (for drawing
// a preview into a part of the picture).
void DrawShape(QImage& target, TShapeKind kind, QPoint a, QPoint b, int width, QRgb outline,
               std::optional<QRgb> fill, QPoint origin = {});

// Rotation by 90 degrees counter-clockwise: source (x, y) goes to
// (y, W - 1 - x) of a picture of swapped size; by 270 degrees (x, y) goes
// to (H - 1 - y, x).
QImage Rotate90(const QImage& picture);
QImage Rotate270(const QImage& picture);
// Vertical flip reverses the rows, horizontal flip the columns.
QImage FlipRows(const QImage& picture);
QImage FlipColumns(const QImage& picture);

}  // namespace vidoka::animator
