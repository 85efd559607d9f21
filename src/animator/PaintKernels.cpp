/*
 * Pixel routines for the paint tools and turns: stroke sampling, disc and spray stamps and their
 * application, a scan-line flood fill, shapes through QPainter, and quarter turns and flips. The
 * direct pixel routines write 32-bit scan lines as QRgb with alpha forced to 0xFF, so stored
 * colours compare equal whatever alpha the caller passed.
 */
#include "animator/PaintKernels.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "animator/PhaseItem.h"

namespace vidoka::animator {

// Samples points every `advance` pixels along the segment, with the length rounded half to even:
// from (0,0) to (3,4) the length is 5, and advance 2 gives r = 0, 2, 4, i.e. (0,0), (1,2), (2,3).
std::vector<QPoint> StrokePoints(QPoint from, QPoint to, int advance) {
  const double dx = to.x() - from.x();
  const double dy = to.y() - from.y();
  const int d = RoundHalfEven(std::sqrt(dx * dx + dy * dy));
  // A zero length gives exactly one point, `from`, since the loop then runs only for r = 0.
  const double gx = d == 0 ? 0.1 : dx / d;
  const double gy = d == 0 ? 0.1 : dy / d;
  std::vector<QPoint> points;
  // advance below 1 is raised to 1 so the loop always moves forward.
  advance = std::max(1, advance);
  for (int r = 0; r <= d; r += advance) {
    points.emplace_back(RoundHalfEven(from.x() + r * gx), RoundHalfEven(from.y() + r * gy));
  }
  return points;
}

int TStamp::Count() const { return static_cast<int>(std::count(on.begin(), on.end(), uint8_t{1})); }

namespace {

// The inside of a size x size disc whose one-pixel outline is left out.
TStamp DiscInside(int size) {
  TStamp s;
  s.size = size;
  s.on.assign(static_cast<size_t>(size * size), 0);
  // Cells are tested at their centres against radius c - 1: for size 4, c = 2 and r = 1, only the
  // four middle cells at offsets (±0.5, ±0.5) pass; the small epsilon keeps boundary cells from
  // being lost to rounding.
  const double c = size / 2.0;
  const double r = c - 1.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double px = x + 0.5 - c;
      const double py = y + 0.5 - c;
      if (px * px + py * py <= r * r + 1e-9) s.on[static_cast<size_t>(y * size + x)] = 1;
    }
  }
  return s;
}

int ClampWidth(int width) { return std::clamp(width, 1, 99); }

}  // namespace

// Width 1 gives size 3, where c = 1.5 and r = 0.5, so only the middle cell is set: a one-pixel
// pencil.
TStamp PencilStamp(int width) { return DiscInside(ClampWidth(width) + 2); }

TStamp BrushStamp(int width) { return DiscInside(2 * (ClampWidth(width) + 2)); }

TStamp SprayStamp(int width, QRandomGenerator& random) {
  width = ClampWidth(width);
  // Width 1 gives 12, width 2 and width 3 both give 18, and from there 6 per width.
  const int size = width < 3 ? 6 * (width + 1) : 6 * width;
  TStamp s;
  s.size = size;
  s.on.assign(static_cast<size_t>(size * size), 0);
  const double c = size / 2.0;
  // size + 1 random cells are tried and kept only inside the circle of radius c, so repeats and
  // misses leave fewer than size + 1 dots.
  for (int i = 0; i <= size; ++i) {
    const int x = static_cast<int>(random.bounded(size));
    const int y = static_cast<int>(random.bounded(size));
    const double px = x + 0.5 - c;
    const double py = y + 0.5 - c;
    if (px * px + py * py <= c * c) s.on[static_cast<size_t>(y * size + x)] = 1;
  }
  s.on[0] = 0;
  return s;
}

int SprayAdvance(int width) { return ClampWidth(width); }

void ApplyStamp(QImage& picture, const TStamp& stamp, QPoint centre, QRgb color) {
  // The stamp's top-left is centre minus size / 2, and x0..x1, y0..y1 clip it to the picture: a
  // size-6 stamp centred at (1, 1) starts at (-2, -2), so its first two rows and columns are
  // skipped.
  const int left = centre.x() - stamp.size / 2;
  const int top = centre.y() - stamp.size / 2;
  const int x0 = std::max(0, -left);
  const int y0 = std::max(0, -top);
  const int x1 = std::min(stamp.size, picture.width() - left);
  const int y1 = std::min(stamp.size, picture.height() - top);
  color |= 0xFF000000u;
  for (int y = y0; y < y1; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(top + y));
    for (int x = x0; x < x1; ++x) {
      if (stamp.At(x, y)) line[left + x] = color;
    }
  }
}

// Scan-line fill: each popped seed is widened left and right over pixels of the seed's old colour,
// that run is painted, and each matching run in the rows above and below pushes one seed.
void FloodFill(QImage& picture, QPoint seed, QRgb color) {
  if (!picture.rect().contains(seed)) return;
  color |= 0xFF000000u;
  const QRgb old = picture.pixel(seed) | 0xFF000000u;
  // Filling with the old colour returns at once; otherwise painted pixels would still match and
  // seeds would be pushed without end.
  if (old == color) return;
  const int w = picture.width();
  const int h = picture.height();
  const auto px = [&](int x, int y) -> QRgb& { return reinterpret_cast<QRgb*>(picture.scanLine(y))[x]; };
  const auto is = [&](int x, int y) { return (px(x, y) | 0xFF000000u) == old; };
  std::vector<QPoint> stack{seed};
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    // A seed may be painted by an earlier run before it is popped, so it is checked again.
    if (!is(p.x(), p.y())) continue;
    int left = p.x();
    while (left > 0 && is(left - 1, p.y())) --left;
    int right = p.x();
    while (right + 1 < w && is(right + 1, p.y())) ++right;
    for (int x = left; x <= right; ++x) px(x, p.y()) = color;
    for (int ny : {p.y() - 1, p.y() + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int x = left; x <= right; ++x) {
        const bool match = is(x, ny);
        if (match && !inRun) stack.emplace_back(x, ny);
        inRun = match;
      }
    }
  }
}

void DrawShape(QImage& target, TShapeKind kind, QPoint a, QPoint b, int width, QRgb outline,
               std::optional<QRgb> fill, QPoint origin) {
  QPainter p(&target);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Points are in picture coordinates; translating by -origin draws them into a target whose
  // top-left is the picture's `origin`.
  p.translate(-origin);
  QPen pen{QColor::fromRgb(outline | 0xFF000000u)};
  pen.setWidth(std::max(1, width));
  pen.setJoinStyle(Qt::MiterJoin);
  // Wide pens get round caps; one-pixel pens get square caps.
  pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
  p.setPen(pen);
  if (fill) {
    p.setBrush(QColor::fromRgb(*fill | 0xFF000000u));
  } else {
    p.setBrush(Qt::NoBrush);
  }
  const QRect r = QRect(a, b).normalized();
  switch (kind) {
    case TShapeKind::Ellipse:
      // QRect(a, b) spans a to b inclusive; shrinking by one makes the outline end on b: a =
      // (0,0), b = (9,9) gives a 10x10 rect drawn as a 9x9 path covering 0..9.
      p.drawEllipse(r.adjusted(0, 0, -1, -1));
      break;
    case TShapeKind::Rectangle:
      p.drawRect(r.adjusted(0, 0, -1, -1));
      break;
    case TShapeKind::Line:
      p.drawLine(a, b);
      break;
  }
}

namespace {

// Writes each source pixel to map(x, y) in a new w x h image; the map must send every source pixel
// inside that image.
template <typename Map>
QImage Remap(const QImage& source, int w, int h, Map map) {
  QImage out(w, h, QImage::Format_RGB32);
  for (int y = 0; y < source.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const QPoint t = map(x, y);
      reinterpret_cast<QRgb*>(out.scanLine(t.y()))[t.x()] = line[x];
    }
  }
  return out;
}

}  // namespace

// Counter-clockwise quarter turn: the source's top-right (W-1, 0) goes to (0, 0), and the result
// is H wide and W high.
QImage Rotate90(const QImage& picture) {
  const QImage s = picture.convertToFormat(QImage::Format_RGB32);
  const int W = s.width();
  return Remap(s, s.height(), W, [W](int x, int y) { return QPoint(y, W - 1 - x); });
}

// Clockwise quarter turn: the source's (0, 0) goes to the top-right (H-1, 0).
QImage Rotate270(const QImage& picture) {
  const QImage s = picture.convertToFormat(QImage::Format_RGB32);
  const int H = s.height();
  return Remap(s, H, s.width(), [H](int x, int y) { return QPoint(H - 1 - y, x); });
}

// mirrored(false, true) reverses the rows, a vertical flip; FlipColumns reverses the columns.
QImage FlipRows(const QImage& picture) { return picture.mirrored(false, true); }

QImage FlipColumns(const QImage& picture) { return picture.mirrored(true, false); }

}  // namespace vidoka::animator
