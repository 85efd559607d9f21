#include "world/PenStroke.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <vector>

namespace vidoka::world {
namespace {

// Widths beyond this are treated as this width. The largest page is
// 1024 x 768 (diagonal 1280); a round tip of this width has a radius of about
// 2048, so for any point on the page it already covers the whole page and a
// wider one would set exactly the same pixels. The clamp keeps the tip side
// (2 * width + 4) far from int overflow.
constexpr int kMaxPenWidth = 4096;

// Spray sizes beyond this are treated as this size: the pattern is
// (6 * size)^2 pixels and its dot count 12 * size + 1, so an unchecked size
// would allocate or loop without bound. At 256 the pattern (1536 pixels
// across) is already wider than the largest page; the paint tools use sizes
// up to 9.
constexpr int kMaxSpraySize = 256;

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kRgbMask = 0x00FFFFFFu;

void EnsureArgb32(QImage& bitmap) {
  if (!bitmap.isNull() && bitmap.format() != QImage::Format_ARGB32) bitmap.convertTo(QImage::Format_ARGB32);
}

QRgb* Row(QImage& bitmap, int y) { return reinterpret_cast<QRgb*>(bitmap.scanLine(y)); }

// Rounds to the nearest integer, ties to even (the default floating-point
// rounding mode), as a 64-bit value. Only used on values well inside the
// int64 range: stroke coordinates are at most a few times 2^32.
int64_t RoundEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// Largest u >= 0 with u * u <= n (n >= 0, n < 2^62).
int64_t IntSqrt(int64_t n) {
  int64_t u = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
  while (u > 0 && u * u > n) --u;
  while ((u + 1) * (u + 1) <= n) ++u;
  return u;
}

// The walk of a stroke: the point at step t is
// (round(x0 + t * sx), round(y0 + t * sy)) for t = 0 .. len. Differences are
// taken in double, so extreme int coordinates do not overflow.
struct Walk {
  double x0 = 0, y0 = 0, sx = 0.1, sy = 0.1;
  int64_t len = 0;

  Walk(int ax, int ay, int bx, int by) : x0(ax), y0(ay) {
    const double dx = static_cast<double>(bx) - x0;
    const double dy = static_cast<double>(by) - y0;
    len = RoundEven(std::sqrt(dx * dx + dy * dy));
    if (len != 0) {
      sx = dx / static_cast<double>(len);
      sy = dy / static_cast<double>(len);
    }
  }
  int64_t X(int64_t t) const { return RoundEven(x0 + static_cast<double>(t) * sx); }
  int64_t Y(int64_t t) const { return RoundEven(y0 + static_cast<double>(t) * sy); }
};

// Narrows [tLo, tHi] to the t for which c0 + t * step lies in [lo, hi];
// false when nothing is left.
bool ClipAxis(double c0, double step, double lo, double hi, double& tLo, double& tHi) {
  if (step == 0) return c0 >= lo && c0 <= hi;
  double a = (lo - c0) / step;
  double b = (hi - c0) / step;
  if (a > b) std::swap(a, b);
  tLo = std::max(tLo, a);
  tHi = std::min(tHi, b);
  return tLo <= tHi;
}

// The steps t in 0 .. len at which a square of `side` pixels placed at
// (point - offset) can touch a width x height bitmap, widened by one step on
// each side against rounding. Points are whole pixels, so a square touches
// the bitmap only when the unrounded point lies within
// [offset - side, width + offset] (and the same for y), half a pixel to spare.
bool StepRange(const Walk& walk, int64_t side, int64_t offset, int width, int height, int64_t& first,
               int64_t& last) {
  if (walk.len == 0) {
    first = last = 0;
    return true;
  }
  double tLo = 0, tHi = static_cast<double>(walk.len);
  const double lo = static_cast<double>(offset - side);
  if (!ClipAxis(walk.x0, walk.sx, lo, static_cast<double>(width + offset), tLo, tHi) ||
      !ClipAxis(walk.y0, walk.sy, lo, static_cast<double>(height + offset), tLo, tHi))
    return false;
  first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(tLo)) - 1);
  last = std::min<int64_t>(walk.len, static_cast<int64_t>(std::ceil(tHi)) + 1);
  return first <= last;
}

// Scratch buffers reused by every round stroke; only the page thread draws.
struct StrokeScratch {
  std::vector<int> left;   // per mask row in the needed range: first column, -1 when empty
  std::vector<int> spanLo;  // per bitmap row in the stroke's row range: pending span
  std::vector<int> spanHi;  // (spanHi < spanLo when none)
};

// Kinds 1 and 2: sets `value` in every pixel of the union of the side x side
// tips along the walk.
//
// The union is built row by row. Every tip contributes one span to each of
// its rows (the closed-form mask row, never a materialised mask), so a step
// costs one span per bitmap row the tip covers: O(length x min(side, height))
// spans instead of O(length x side^2) pixels. Each bitmap row keeps one pending
// span; a new span that overlaps or touches it is merged, otherwise the
// pending span is filled and replaced. Filling is idempotent, so the result is
// exactly the union whatever the order. Consecutive tips move by at most one
// pixel and two non-empty mask rows overlap once shifted by one pixel, so in
// practice each row ends up with a single span that is filled once.
void DrawRoundStroke(QImage& bitmap, const Walk& walk, int side, QRgb value) {
  if (side <= 2) return;  // the outline covers the whole square: no interior
  const int width = bitmap.width();
  const int height = bitmap.height();
  const int m = side / 2;

  int64_t first = 0, last = 0;
  if (!StepRange(walk, side, m, width, height, first, last)) return;

  // The walk's y is monotonic in t, so the tips' tops lie between those of
  // the first and the last step.
  const int64_t topA = walk.Y(first) - m;
  const int64_t topB = walk.Y(last) - m;
  const int64_t topMin = std::min(topA, topB);
  const int64_t topMax = std::max(topA, topB);
  const int64_t rowLo64 = std::max<int64_t>(0, topMin);
  const int64_t rowHi64 = std::min<int64_t>(height - 1, topMax + side - 1);
  if (rowLo64 > rowHi64) return;
  const int rowLo = static_cast<int>(rowLo64);
  const int rowHi = static_cast<int>(rowHi64);

  // Mask rows a tip can show on the bitmap: j = row - top.
  const int jLo = static_cast<int>(std::max<int64_t>(0, rowLo - topMax));
  const int jHi = static_cast<int>(std::min<int64_t>(side - 1, rowHi - topMin));

  thread_local StrokeScratch scratch;
  scratch.left.resize(static_cast<size_t>(std::max(0, jHi - jLo + 1)));
  for (int j = jLo; j <= jHi; ++j) {
    int l = 0, r = 0;
    scratch.left[static_cast<size_t>(j - jLo)] = TipRowSpan(side, j, &l, &r) ? l : -1;
  }
  const size_t rows = static_cast<size_t>(rowHi - rowLo + 1);
  scratch.spanLo.assign(rows, 1);
  scratch.spanHi.assign(rows, 0);

  auto fill = [&](int y, int lo, int hi) {
    QRgb* line = Row(bitmap, y);
    std::fill(line + lo, line + hi + 1, value);
  };

  for (int64_t t = first; t <= last; ++t) {
    const int64_t left64 = walk.X(t) - m;
    const int64_t top64 = walk.Y(t) - m;
    if (left64 >= width || left64 + side <= 0) continue;
    const int left = static_cast<int>(left64);  // within (-side, width)
    const int r0 = static_cast<int>(std::max<int64_t>(rowLo, top64));
    const int r1 = static_cast<int>(std::min<int64_t>(rowHi, top64 + side - 1));
    for (int y = r0; y <= r1; ++y) {
      const int j = static_cast<int>(y - top64);
      int l = -1;
      if (j >= jLo && j <= jHi) {
        l = scratch.left[static_cast<size_t>(j - jLo)];
      } else {
        int r = 0;
        if (!TipRowSpan(side, j, &l, &r)) l = -1;
      }
      if (l < 0) continue;
      const int a = std::max(left + l, 0);
      const int b = std::min(left + side - 1 - l, width - 1);
      if (a > b) continue;
      int& lo = scratch.spanLo[static_cast<size_t>(y - rowLo)];
      int& hi = scratch.spanHi[static_cast<size_t>(y - rowLo)];
      if (hi < lo) {
        lo = a;
        hi = b;
      } else if (a <= hi + 1 && b + 1 >= lo) {
        lo = std::min(lo, a);
        hi = std::max(hi, b);
      } else {
        fill(y, lo, hi);
        lo = a;
        hi = b;
      }
    }
  }
  for (int y = rowLo; y <= rowHi; ++y) {
    const int lo = scratch.spanLo[static_cast<size_t>(y - rowLo)];
    const int hi = scratch.spanHi[static_cast<size_t>(y - rowLo)];
    if (lo <= hi) fill(y, lo, hi);
  }
}

// a of the spray pattern for a size, 0 when there is no pattern.
int SprayUnit(int size) {
  if (size < 1) return 0;
  if (size < 3) return size + 1;
  return std::min(size, kMaxSpraySize);
}

// Draws the 12a + 1 random points of a pattern and reports those inside the
// disc as (u, v) in 0 .. 6a - 1.
template <typename Dot>
void ForEachSprayDot(int a, std::mt19937& random, Dot dot) {
  std::uniform_int_distribution<int> coordinate(0, 6 * a - 1);
  const int64_t centre = 3 * a;
  const int64_t radius2 = centre * centre;
  for (int i = 0; i < 12 * a + 1; ++i) {
    const int u = coordinate(random);
    const int v = coordinate(random);
    const int64_t du = u - centre;
    const int64_t dv = v - centre;
    if (du * du + dv * dv < radius2) dot(u, v);
  }
}

// Kind 3: a fresh pattern at t = 0, width, 2 * width, ... Its dots go straight
// onto the bitmap (the same pixels as MakeSprayPattern + StampSpray with the
// same random numbers). A stamp whose pattern square lies wholly outside the
// bitmap is skipped without drawing its random numbers, so a long stroke
// mostly off the page costs nothing there.
void DrawSprayStroke(QImage& bitmap, const Walk& walk, int size, QRgb value, std::mt19937& random) {
  const int a = SprayUnit(size);
  if (a == 0) return;
  const int width = bitmap.width();
  const int height = bitmap.height();
  const int64_t half = 3 * a;
  const int64_t side = 6 * a;

  int64_t first = 0, last = 0;
  if (!StepRange(walk, side, half, width, height, first, last)) return;
  const int64_t kFirst = std::max<int64_t>(0, first / size - 1);
  const int64_t kLast = std::min<int64_t>(walk.len / size, last / size + 1);

  for (int64_t k = kFirst; k <= kLast; ++k) {
    const int64_t t = k * size;
    const int64_t left = walk.X(t) - half;
    const int64_t top = walk.Y(t) - half;
    if (left >= width || top >= height || left + side <= 0 || top + side <= 0) continue;
    ForEachSprayDot(a, random, [&](int u, int v) {
      const int64_t x = left + u;
      const int64_t y = top + v;
      if (x >= 0 && x < width && y >= 0 && y < height) Row(bitmap, static_cast<int>(y))[x] = value;
    });
  }
}

}  // namespace

int TipSide(int kind, int width) {
  const int w = std::clamp(width, -kMaxPenWidth, kMaxPenWidth);
  switch (kind) {
    case pkRoundPen:
      return w + 2;
    case pkRoundBrush:
      return 2 * w + 4;
    default:
      return 0;  // no round tip
  }
}

// Pixel (i, row) is inside when (2i + 1 - side)^2 + (2 row + 1 - side)^2 <
// (side - 2)^2: the pixel centre lies strictly inside the circle whose
// diameter is the side minus the two outline pixels. With u = 2i + 1 - side
// (which has the parity of side + 1) the row is |u| <= umax, umax the largest
// such u with u^2 < (side - 2)^2 - (2 row + 1 - side)^2. A side of 1 or 2 is
// all outline.
bool TipRowSpan(int side, int row, int* left, int* right) {
  if (side <= 2 || row < 0 || row >= side) return false;
  const int64_t s = side;
  const int64_t dy = 2 * static_cast<int64_t>(row) + 1 - s;
  const int64_t room = (s - 2) * (s - 2) - dy * dy;
  if (room <= 0) return false;
  int64_t u = IntSqrt(room - 1);
  if ((u & 1) != ((s + 1) & 1)) --u;
  if (u < 0) return false;
  if (left) *left = static_cast<int>((s - 1 - u) / 2);
  if (right) *right = static_cast<int>((s - 1 + u) / 2);
  return true;
}

QImage MakeSprayPattern(int size, std::mt19937& random) {
  const int a = SprayUnit(size);
  if (a == 0) return QImage();
  QImage pattern(6 * a, 6 * a, QImage::Format_ARGB32);
  pattern.fill(kOpaque);
  ForEachSprayDot(a, random, [&](int u, int v) { Row(pattern, v)[u] = 0xFFFFFFFFu; });
  return pattern;
}

void StampSpray(QImage& bitmap, const QImage& pattern, int x, int y, QRgb color) {
  if (bitmap.isNull() || pattern.isNull()) return;
  EnsureArgb32(bitmap);
  const QImage source =
      pattern.format() == QImage::Format_ARGB32 ? pattern : pattern.convertToFormat(QImage::Format_ARGB32);
  const int64_t left = static_cast<int64_t>(x) - source.width() / 2;
  const int64_t top = static_cast<int64_t>(y) - source.height() / 2;
  const int64_t v0 = std::max<int64_t>(0, -top);
  const int64_t v1 = std::min<int64_t>(source.height(), bitmap.height() - top);
  const int64_t u0 = std::max<int64_t>(0, -left);
  const int64_t u1 = std::min<int64_t>(source.width(), bitmap.width() - left);
  const QRgb value = color | kOpaque;
  for (int64_t v = v0; v < v1; ++v) {
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(v)));
    QRgb* to = Row(bitmap, static_cast<int>(top + v));
    for (int64_t u = u0; u < u1; ++u)
      if ((from[u] & kRgbMask) == kRgbMask) to[left + u] = value;
  }
}

void DrawPenLine(QImage& bitmap, int x0, int y0, int x1, int y1, int kind, int width, QRgb color,
                 TStrokeMode mode, std::mt19937* random) {
  if (bitmap.isNull()) return;
  if (kind != pkRoundPen && kind != pkRoundBrush && kind != pkSpray) return;
  EnsureArgb32(bitmap);
  const Walk walk(x0, y0, x1, y1);
  if (kind == pkSpray) {
    if (random) {
      DrawSprayStroke(bitmap, walk, width, color | kOpaque, *random);
    } else {
      std::mt19937 clock(static_cast<std::mt19937::result_type>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count()));
      DrawSprayStroke(bitmap, walk, width, color | kOpaque, clock);
    }
    return;
  }
  const QRgb value = mode == TStrokeMode::Erase ? 0u : (color | kOpaque);
  DrawRoundStroke(bitmap, walk, TipSide(kind, width), value);
}

// Scanline fill with an explicit stack of (x1, x2, y, dy) spans: the span
// [x1, x2] of row y - dy was filled and row y is to be scanned under it in
// direction dy. Each row segment is scanned and filled once, with one extra
// look back (-dy) only where a filled run sticks out beyond its parent span.
// No visited flags are needed: the fill colour differs from the area's, so a
// filled pixel no longer matches.
bool FloodFillExact(QImage& bitmap, int x, int y, QRgb color) {
  if (bitmap.isNull() || x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height()) return false;
  EnsureArgb32(bitmap);
  const int width = bitmap.width();
  const int height = bitmap.height();
  const QRgb target = Row(bitmap, y)[x] & kRgbMask;
  const QRgb value = color | kOpaque;
  if (target == (value & kRgbMask)) return true;

  struct Span {
    int x1, x2, y, dy;
  };
  std::vector<Span> stack;
  stack.push_back({x, x, y, 1});
  stack.push_back({x, x, y - 1, -1});
  while (!stack.empty()) {
    const Span span = stack.back();
    stack.pop_back();
    if (span.y < 0 || span.y >= height) continue;
    QRgb* line = Row(bitmap, span.y);
    auto inside = [&](int px) { return px >= 0 && px < width && (line[px] & kRgbMask) == target; };
    int x1 = span.x1;
    const int x2 = span.x2;
    int run = x1;  // start of the run being filled
    if (inside(run)) {
      while (inside(run - 1)) line[--run] = value;
      if (run < x1) stack.push_back({run, x1 - 1, span.y - span.dy, -span.dy});
    }
    while (x1 <= x2) {
      while (inside(x1)) line[x1++] = value;
      if (x1 > run) stack.push_back({run, x1 - 1, span.y + span.dy, span.dy});
      if (x1 - 1 > x2) stack.push_back({x2 + 1, x1 - 1, span.y - span.dy, -span.dy});
      ++x1;
      while (x1 < x2 && !inside(x1)) ++x1;
      run = x1;
    }
  }
  return true;
}

}  // namespace vidoka::world
