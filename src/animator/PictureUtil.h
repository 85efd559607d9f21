// Small pixel helpers shared by the readers and writers of phase pictures.
#pragma once

#include <QImage>

namespace vidoka::animator {

// The picture as a phase picture: Format_RGB32 with every pixel's colour
// kept as it is (alpha dropped, never blended).
QImage ToPhasePicture(QImage image);

// Whether two pictures have the same size and the same red, green and blue
// in every pixel.
bool SameColors(const QImage& a, const QImage& b);

}  // namespace vidoka::animator
