// Fuzz entry for the bitmap reader: any bytes are a bitmap file. Whatever
// the reader accepts is written back at 24 and 32 bits per pixel and read
// again; the second reading must give the same picture (24 bits: every pixel
// opaque; 32 bits: the same pixels, or opaque ones when no alpha was set).
// Nothing may crash, hang, read out of bounds or allocate without limit.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/qt/BmpFile.h"

using namespace vidoka::platform;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Whether every pixel of `back` is the pixel of `image` with `alphaOr` set.
bool SamePixels(const QImage& image, const QImage& back, uint32_t alphaOr) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    const auto* b = reinterpret_cast<const uint32_t*>(back.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((a[x] | alphaOr) != b[x]) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  QString error;
  const QImage image =
      ReadBmp(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
              &error);
  if (image.isNull()) {
    Check(!error.isEmpty());
    return 0;
  }
  Check(error.isEmpty());
  Check(image.format() == QImage::Format_ARGB32);
  Check(image.width() <= kMaxBmpSide && image.height() <= kMaxBmpSide);
  Check(int64_t{image.width()} * image.height() <= kMaxBmpPixels);

  // A tiny RLE file may describe a picture of many millions of pixels; the
  // round trip of those only slows the search down.
  if (int64_t{image.width()} * image.height() > (int64_t{1} << 20)) return 0;

  bool anyAlpha = false;
  for (int y = 0; y < image.height() && !anyAlpha; ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) anyAlpha = anyAlpha || (line[x] >> 24) != 0;
  }
  for (const int bpp : {24, 32}) {
    const QByteArray file = WriteBmp(image, bpp);
    Check(!file.isEmpty());
    QString again;
    const QImage back = ReadBmp(file, &again);
    Check(!back.isNull() && again.isEmpty());
    Check(back.size() == image.size());
    Check(SamePixels(image, back, bpp == 32 && anyAlpha ? 0u : 0xFF000000u));
  }
  return 0;
}
