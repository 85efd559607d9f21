// Costume pictures: loading, the transparent corner colour and gallery
// thumbnails.
#pragma once

#include <QImage>
#include <QString>

namespace vidoka::world {

// Reads a picture file into a Format_ARGB32 image: Windows bitmaps with our
// own strict reader, every other format through Qt's image readers. Null on
// failure, with the reason in `error` when given.
QImage LoadPicture(const QString& file, QString* error = nullptr);
// The same for a picture that may be at most `maxSide` pixels on each side:
// a larger one is refused from its header, before it is decoded.
QImage LoadPicture(const QString& file, int maxSide, QString* error);

// Every pixel whose full 32-bit value equals the pixel at (0, 0) gets alpha
// 0, every other pixel alpha 255; colour channels are kept.
void MakeCornerTransparent(QImage& bitmap);

// Draws the first of `phases` equal phases of `strip` into `box`, shrunk
// with its aspect kept when it does not fit, else centred at its own size,
// on a cleared (transparent white) box.
void FitThumbnail(const QImage& strip, QImage& box, int phases);

}  // namespace vidoka::world
