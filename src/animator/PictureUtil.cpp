/*
 * Converts pictures to the phase format and compares their colours. ToPhasePicture brings any
 * format to ARGB32, forces every alpha byte to opaque only when some pixel is not opaque, and then
 * relabels the buffer as RGB32, so colour bytes are never blended. SameColors converts both
 * pictures to ARGB32 and compares them pixel by pixel, ignoring alpha.
 */
#include "animator/PictureUtil.h"

#include <cstdint>

namespace vidoka::animator {

QImage ToPhasePicture(QImage image) {
  if (image.isNull()) return {};
  if (image.format() == QImage::Format_RGB32) return image;
  if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
  // Reinterpreting ARGB32 keeps each colour as stored; a conversion would
  // blend semi-transparent pixels. Opaque pixels are RGB32 pixels already.
  const int w = image.width();
  const int h = image.height();
  // alpha keeps the AND of the alpha bytes seen so far. The outer loop stops at the first row
  // holding a pixel that is not fully opaque; a pixel 0x80123456, for example, leaves 0x80000000.
  uint32_t alpha = 0xFF000000u;
  for (int y = 0; y < h && alpha == 0xFF000000u; ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) alpha &= line[x];
    alpha &= 0xFF000000u;
  }
  if (alpha != 0xFF000000u) {
    for (int y = 0; y < h; ++y) {
      auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
      for (int x = 0; x < w; ++x) line[x] |= 0xFF000000u;
    }
  }
  image.reinterpretAsFormat(QImage::Format_RGB32);
  return image;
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
