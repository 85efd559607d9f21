// The shapes of the paint tools: ellipses, rectangles and lines drawn
// through a mask, so that every pixel they set is opaque and the pen's
// outline is centred on the rectangle the two points span.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace vidoka::world {

enum class TShapeKind { Ellipse, Rectangle, Line };

// Draws the shape from `from` to `to` with pen width `penWidth` onto the
// bitmap (Format_ARGB32). The mask is (|dx| + w) x (|dy| + w) pixels with
// its origin at (min x - w div 2, min y - w div 2); the figure's box in it
// runs from (w div 2, w div 2) to (mask width - w div 2 - w mod 2, mask
// height - w div 2 - w mod 2). An outline (or the line) sets its pixels to
// `color`; a filled figure sets the pixels of its inside to `fill` and those
// of its outline to `color`. Every pixel set is opaque; pixels outside the
// bitmap are skipped.
void DrawShape(QImage& bitmap, TShapeKind kind, QPoint from, QPoint to, int penWidth, QRgb color, bool filled,
               QRgb fill);

// The page rectangle a shape can touch (its mask's rectangle).
QRect ShapeBounds(QPoint from, QPoint to, int penWidth);

}  // namespace vidoka::world
