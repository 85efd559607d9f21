/*
 * Loads costume pictures as Format_ARGB32 images and turns them into gallery thumbnails. Files
 * ending in "bmp" go to the platform bitmap reader, and every other file goes through
 * QImageReader, with a side limit checked before decoding. MakeCornerTransparent and FitThumbnail
 * both convert their image to ARGB32 first, so they can work on raw 32-bit pixels.
 */
#include "world/Costume.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

#include "platform/qt/BmpFile.h"

namespace vidoka::world {

QImage LoadPicture(const QString& file, QString* error) {
  // The default limit is the platform bitmap reader's own kMaxBmpSide.
  return LoadPicture(file, static_cast<int>(platform::kMaxBmpSide), error);
}

QImage LoadPicture(const QString& file, int maxSide, QString* error) {
  // The suffix is compared case-insensitively, so "A.BMP" is read by ReadBmpFile as well.
  if (QFileInfo(file).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0) {
    return platform::ReadBmpFile(file, maxSide, error);
  }
  QImageReader reader(file);
  // Without auto-transform, the size checked here and the pixels read below keep the file's stored
  // orientation.
  reader.setAutoTransform(false);
  // The size is read from the header, so an oversized picture is refused before read() decodes it.
  const QSize declared = reader.size();
  if (declared.width() > maxSide || declared.height() > maxSide) {
    if (error) {
      *error = QStringLiteral("%1 is %2 x %3 pixels, more than %4 on a side")
                   .arg(file)
                   .arg(declared.width())
                   .arg(declared.height())
                   .arg(maxSide);
    }
    return {};
  }
  QImage image = reader.read();
  if (image.isNull()) {
    if (error) *error = reader.errorString();
    return {};
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

void MakeCornerTransparent(QImage& bitmap) {
  if (bitmap.isNull()) return;
  if (bitmap.format() != QImage::Format_ARGB32) bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
  // The key is the full 32-bit value, alpha included.
  const QRgb corner = bitmap.pixel(0, 0);
  for (int y = 0; y < bitmap.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
    for (int x = 0; x < bitmap.width(); ++x) {
      // Masking keeps the colour channels: a matching pixel gets alpha 0, and any other pixel gets
      // alpha 255.
      row[x] = row[x] == corner ? (row[x] & 0x00FFFFFFu) : (row[x] | 0xFF000000u);
    }
  }
}

void FitThumbnail(const QImage& strip, QImage& box, int phases) {
  if (box.isNull()) return;
  if (box.format() != QImage::Format_ARGB32) box = box.convertToFormat(QImage::Format_ARGB32);
  box.fill(0x00FFFFFFu);
  if (strip.isNull() || phases < 1) return;
  // A strip 160 wide with 4 phases gives pw 40; a strip narrower than phases gives 0 and is
  // refused.
  const int pw = strip.width() / phases;
  const int ph = strip.height();
  if (pw <= 0 || ph <= 0) return;
  const int bw = box.width();
  const int bh = box.height();
  QRect target;
  if (pw > bw || ph > bh) {
    const double a = static_cast<double>(pw) / ph;
    const double b = static_cast<double>(bw) / bh;
    // For an 80 x 40 phase in a 40 x 40 box, a = 2 and b = 1, so h = trunc(40 / 2) = 20 and the
    // target is QRect(0, 10, 40, 20).
    if (a > b) {
      const int h = static_cast<int>(std::trunc(bw / a));
      target = QRect(0, static_cast<int>(std::nearbyint((bh - h) / 2.0)), bw, h);
    } else {
      const int w = static_cast<int>(std::trunc(a * bh));
      target = QRect(static_cast<int>(std::nearbyint((bw - w) / 2.0)), 0, w, bh);
    }
  } else {
    // A phase that fits is drawn unscaled and centred, with odd gaps rounded by nearbyint.
    target = QRect(static_cast<int>(std::nearbyint((bw - pw) / 2.0)),
                   static_cast<int>(std::nearbyint((bh - ph) / 2.0)), pw, ph);
  }
  QPainter painter(&box);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The source rectangle covers only the first phase.
  painter.drawImage(target, strip, QRect(0, 0, pw, ph));
}

}  // namespace vidoka::world
