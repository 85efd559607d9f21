/*
 * Picks the output format from the lower-cased extension of the target name. .bmp and .dib go to
 * WriteBmpFile at 24 bits. .png, .jpg and .jpeg are first encoded in memory by EncodePicture and
 * then handed whole to SaveWholeFile, so a failed encoding touches no file.
 */
#include "platform/qt/PictureFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include "platform/qt/BmpFile.h"
#include "platform/qt/SafeSave.h"

namespace vidoka::platform {

bool WritePictureFile(const QString& path, const QImage& image, QString* error) {
  const auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, why);
    return false;
  };
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("bmp") || suffix == QLatin1String("dib")) {
    return WriteBmpFile(path, image, 24, error);
  }
  const char* format = nullptr;
  if (suffix == QLatin1String("png")) format = "PNG";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) format = "JPEG";
  // Any other extension, and a name with no extension (an empty suffix), is refused before
  // anything is encoded.
  if (!format) return fail(QStringLiteral("pictures can be written as .bmp, .png or .jpg only"));
  QByteArray bytes;
  QString reason;
  if (!EncodePicture(image, format, bytes, &reason)) return fail(reason);
  return SaveWholeFile(path, bytes, error);
}

bool EncodePicture(const QImage& image, const char* format, QByteArray& bytes, QString* error) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // JPEG is written at quality 90; PNG keeps Qt's default.
  if (qstrcmp(format, "JPEG") == 0) writer.setQuality(90);
  // Every format except PNG gets the picture converted to Format_RGB32, which drops alpha; PNG
  // gets the picture as it is.
  const QImage opaque = qstrcmp(format, "PNG") == 0 ? image : image.convertToFormat(QImage::Format_RGB32);
  if (writer.write(opaque)) return true;
  if (error) *error = writer.errorString();
  return false;
}

}  // namespace vidoka::platform
