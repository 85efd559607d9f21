#include "world/F_FloodFill32.h"

#include <cstdlib>
#include <vector>

namespace vidoka::world {

namespace {

// Channel differences are whole numbers: at most 7.5 is at most 7.
constexpr int kLimit = 7;

struct Similar {
  QRgb s;
  int a, r, g, b;
  explicit Similar(QRgb start) : s(start), a(qAlpha(start)), r(qRed(start)), g(qGreen(start)), b(qBlue(start)) {}
  bool operator()(QRgb p) const {
    // The usual case, a plain area, needs no channel arithmetic.
    if (p == s) return true;
    return std::abs(qAlpha(p) - a) <= kLimit && std::abs(qRed(p) - r) <= kLimit &&
           std::abs(qGreen(p) - g) <= kLimit && std::abs(qBlue(p) - b) <= kLimit;
  }
};

}  // namespace

int FloodFillTolerant(QImage& bitmap, QPoint seed, QRgb color) {
  if (bitmap.isNull() || !bitmap.rect().contains(seed)) return 0;
  if (bitmap.format() != QImage::Format_ARGB32) bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
  const int width = bitmap.width();
  const int height = bitmap.height();
  // One detach, then plain row arithmetic.
  uchar* const bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
  const QRgb start = row(seed.y())[seed.x()];
  const Similar similar(start);
  const QRgb fill = color | 0xFF000000u;
  // The area is found on the original pixels: a pixel once taken is marked
  // and never looked at again, so a fill colour that is itself similar to
  // the start cannot make the fill run on.
  std::vector<uint8_t> taken(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  auto isTaken = [&](int x, int y) { return taken[static_cast<std::size_t>(y) * width + x] != 0; };
  auto take = [&](int x, int y) { taken[static_cast<std::size_t>(y) * width + x] = 1; };

  // Runs of a row are filled whole; the rows above and below are searched
  // for runs that touch them.
  struct Run {
    int y, x1, x2;
  };
  std::vector<Run> pending;
  int count = 0;
  auto fillRun = [&](int x, int y) {
    QRgb* line = row(y);
    int x1 = x;
    int x2 = x;
    while (x1 > 0 && !isTaken(x1 - 1, y) && similar(line[x1 - 1])) --x1;
    while (x2 + 1 < width && !isTaken(x2 + 1, y) && similar(line[x2 + 1])) ++x2;
    for (int i = x1; i <= x2; ++i) {
      take(i, y);
      line[i] = fill;
    }
    count += x2 - x1 + 1;
    pending.push_back({y, x1, x2});
    return x2;
  };
  fillRun(seed.x(), seed.y());
  while (!pending.empty()) {
    const Run run = pending.back();
    pending.pop_back();
    for (const int y : {run.y - 1, run.y + 1}) {
      if (y < 0 || y >= height) continue;
      const QRgb* line = row(y);
      for (int x = run.x1; x <= run.x2; ++x) {
        // The run found reaches x2 at least as far as x: go on after it.
        if (!isTaken(x, y) && similar(line[x])) x = fillRun(x, y);
      }
    }
  }
  if (count == 1) {
    // A lone pixel: nothing around it was similar, so it is not coloured.
    row(seed.y())[seed.x()] = start;
    return 0;
  }
  return count;
}

}  // namespace vidoka::world
