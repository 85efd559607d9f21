#include "animator/PictureUtil.h"

#include <cstdint>

namespace vidoka::animator {

QImage ToPhasePicture(const QImage& image) {
  if (image.isNull()) return {};
  if (image.format() == QImage::Format_RGB32) return image;
  // Reinterpreting ARGB32 keeps each colour as stored; a conversion would
  // blend semi-transparent pixels.
  QImage argb = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
  QImage out(argb.size(), QImage::Format_RGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
    auto* dst = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) dst[x] = src[x] | 0xFF000000u;
  }
  return out;
}

bool SameColors(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  const QImage ca = a.convertToFormat(QImage::Format_ARGB32);
  const QImage cb = b.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < ca.height(); ++y) {
    const auto* pa = reinterpret_cast<const uint32_t*>(ca.constScanLine(y));
    const auto* pb = reinterpret_cast<const uint32_t*>(cb.constScanLine(y));
    for (int x = 0; x < ca.width(); ++x) {
      if ((pa[x] & 0xFFFFFFu) != (pb[x] & 0xFFFFFFu)) return false;
    }
  }
  return true;
}

}  // namespace vidoka::animator
