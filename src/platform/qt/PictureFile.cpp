#include "platform/qt/PictureFile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "platform/qt/BmpFile.h"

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
  if (!format) return fail(QStringLiteral("pictures can be written as .bmp, .png or .jpg only"));
  const QFileInfo target(path);
  if (target.exists() && !target.isFile()) return fail(QStringLiteral("it is not a regular file"));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  QImageWriter writer(&file, format);
  if (format[0] == 'J') writer.setQuality(90);
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
    file.cancelWriting();
    return fail(writer.errorString());
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

}  // namespace vidoka::platform
