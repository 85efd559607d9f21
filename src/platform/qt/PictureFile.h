// Writing a picture in the format its file name asks for.
#pragma once

#include <QImage>
#include <QString>

namespace vidoka::platform {

// Writes `image` to `path` in the format of the name's extension (any
// letter case): ".bmp" and ".dib" a 24-bit Windows bitmap, ".png" PNG,
// ".jpg" and ".jpeg" JPEG. The file is written to a temporary name and
// renamed over the target, so a failure leaves an earlier file intact, and
// only a regular file or a new name is written. False with the reason
// (naming the file) in `error` for another extension or a failed write.
bool WritePictureFile(const QString& path, const QImage& image, QString* error = nullptr);

// The picture in a format Qt writes ("PNG" keeps the alpha; "JPEG" and the
// others are written opaque). False with the reason in `error`.
bool EncodePicture(const QImage& image, const char* format, QByteArray& bytes, QString* error = nullptr);

}  // namespace vidoka::platform
