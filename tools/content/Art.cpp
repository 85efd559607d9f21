/*
 * Renders vector shapes into a float RGBA buffer holding scale by scale samples per output pixel,
 * stored premultiplied and starting transparent. Cover lets Qt rasterise a path, scaled into
 * sample space, into a mask without antialiasing; every covered sample is then blended source-over
 * with a flat colour or with a shader evaluated at the sample centre in pixel units. Image
 * averages each block of samples back to one pixel, which is where edges gain their smoothness,
 * and KeyedImage turns that result into an opaque picture with a key colour for transparency. Free
 * helpers build colours, gradients and paths, and TRandom gives a repeatable number sequence.
 */
#include "Art.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vidoka::content {

namespace {

// Used for every channel before blending, so out-of-range shader output cannot push a sample past
// 0 or 1.
float Clamp01(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

// Clamps, then rounds to the nearest of 0 to 255: 0.5 becomes 127.5 and rounds to 128.
int ToByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Splits 0xRRGGBB into fractions: 0x336699 gives 0.2, 0.4, 0.6; alpha is passed through unclamped.
TColour Rgb(uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// t is clamped, so values beyond 0 or 1 give the end colours; alpha is interpolated like the
// colour channels.
TColour Mix(const TColour& a, const TColour& b, double t) {
  const double u = std::clamp(t, 0.0, 1.0);
  return {static_cast<float>(a.R + (b.R - a.R) * u), static_cast<float>(a.G + (b.G - a.G) * u),
          static_cast<float>(a.B + (b.B - a.B) * u), static_cast<float>(a.A + (b.A - a.A) * u)};
}

// Positive amounts move toward white, negative toward black, keeping alpha; Shade(c, 0.25) goes a
// quarter of the way to white.
TColour Shade(const TColour& colour, double amount) {
  const TColour target = amount >= 0 ? TColour{1, 1, 1, colour.A} : TColour{0, 0, 0, colour.A};
  return Mix(colour, target, std::abs(amount));
}

// t is the projection onto p0 to p1: 0 at p0, 1 at p1, constant along perpendiculars and clamped
// beyond the ends; from (0, 0) to (10, 0), point (5, 7) gets t = 0.5. A zero-length axis gives
// `from` everywhere.
TShader LinearGradient(QPointF p0, const TColour& from, QPointF p1, const TColour& to) {
  const double dx = p1.x() - p0.x();
  const double dy = p1.y() - p0.y();
  const double length2 = dx * dx + dy * dy;
  return [=](double x, double y) {
    const double t = length2 > 0 ? ((x - p0.x()) * dx + (y - p0.y()) * dy) / length2 : 0.0;
    return Mix(from, to, t);
  };
}

// Distance over radius picks the mix, so beyond the radius the colour is `outer`; a zero radius
// gives `outer` everywhere.
TShader RadialGradient(QPointF centre, double radius, const TColour& inner, const TColour& outer) {
  return [=](double x, double y) {
    const double d = std::hypot(x - centre.x(), y - centre.y());
    return Mix(inner, outer, radius > 0 ? d / radius : 1.0);
  };
}

// ---- TArt ---------------------------------------------------------------------------------

TArt::TArt(int width, int height, int scale)
    : width_(width),
      height_(height),
      scale_(scale),
      samplesWide_(width * scale),
      samplesHigh_(height * scale),
      samples_(static_cast<std::size_t>(samplesWide_) * static_cast<std::size_t>(samplesHigh_) * 4, 0.0f) {}

// `use` receives the index of the sample's first channel and its centre in pixel units: at scale
// 4, sample (5, 2) is centred at (1.375, 0.625).
void TArt::Cover(const QPainterPath& path, const std::function<void(std::size_t, double, double)>& use) {
  const QTransform toSamples = QTransform::fromScale(scale_, scale_);
  const QPainterPath scaled = toSamples.map(path);
  // Padded by one sample against rounding of the bounds, then clipped to the buffer; a path wholly
  // outside yields an empty rectangle and nothing is touched.
  const QRect bounds =
      scaled.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1).intersected(QRect(0, 0, samplesWide_, samplesHigh_));
  if (bounds.isEmpty()) return;
  QImage mask(bounds.size(), QImage::Format_ARGB32_Premultiplied);
  // Zero alpha marks samples the path does not cover.
  mask.fill(0u);
  {
    QPainter painter(&mask);
    // Each sample is either in or out; partial coverage comes only from the averaging in Image.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Moves the mask's origin to the corner of the bounds.
    painter.translate(-bounds.x(), -bounds.y());
    painter.fillPath(scaled, QColor(255, 255, 255));
  }
  for (int my = 0; my < mask.height(); ++my) {
    const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(my));
    const int sy = bounds.y() + my;
    for (int mx = 0; mx < mask.width(); ++mx) {
      if (qAlpha(row[mx]) == 0) continue;
      const int sx = bounds.x() + mx;
      const std::size_t index = (static_cast<std::size_t>(sy) * samplesWide_ + sx) * 4;
      use(index, (sx + 0.5) / scale_, (sy + 0.5) / scale_);
    }
  }
}

// Colour channels are weighted by the clamped alpha and the old sample by its complement:
// half-transparent red over an empty sample gives (0.5, 0, 0, 0.5).
void TArt::Blend(std::size_t index, const TColour& colour) {
  // Source over, premultiplied.
  const float a = Clamp01(colour.A);
  const float keep = 1.0f - a;
  float* s = &samples_[index];
  s[0] = Clamp01(colour.R) * a + s[0] * keep;
  s[1] = Clamp01(colour.G) * a + s[1] * keep;
  s[2] = Clamp01(colour.B) * a + s[2] * keep;
  s[3] = a + s[3] * keep;
}

void TArt::Fill(const QPainterPath& path, const TColour& colour) {
  Cover(path, [&](std::size_t index, double, double) { Blend(index, colour); });
}

void TArt::Fill(const QPainterPath& path, const TShader& shader) {
  Cover(path, [&](std::size_t index, double x, double y) { Blend(index, shader(x, y)); });
}

// Turns the path into the filled area a pen of this width would cover, centred on the path;
// winding fill counts the overlapping parts of that outline as inside.
void TArt::Stroke(const QPainterPath& path, double width, const TColour& colour, Qt::PenCapStyle cap,
                  Qt::PenJoinStyle join) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(join);
  QPainterPath outline = stroker.createStroke(path);
  outline.setFillRule(Qt::WindingFill);
  Fill(outline, colour);
}

// A band twice as wide, centred on the edge and cut to the path, leaves only its inner half,
// `width` deep.
void TArt::StrokeInside(const QPainterPath& path, double width, const TColour& colour) {
  QPainterPathStroker stroker;
  stroker.setWidth(width * 2);
  stroker.setJoinStyle(Qt::RoundJoin);
  QPainterPath band = stroker.createStroke(path);
  band.setFillRule(Qt::WindingFill);
  Fill(band.intersected(path), colour);
}

void TArt::FillOutlined(const QPainterPath& path, const TColour& fill, double width, const TColour& outline) {
  // The fill goes first so the outline, half inside and half outside the edge, lies on top.
  Fill(path, fill);
  Stroke(path, width, outline);
}

void TArt::FillOutlined(const QPainterPath& path, const TShader& fill, double width, const TColour& outline) {
  Fill(path, fill);
  Stroke(path, width, outline);
}

// Covers every sample, shading it at its centre like Fill.
void TArt::Paint(const TShader& shader) {
  for (int sy = 0; sy < samplesHigh_; ++sy) {
    for (int sx = 0; sx < samplesWide_; ++sx) {
      const std::size_t index = (static_cast<std::size_t>(sy) * samplesWide_ + sx) * 4;
      Blend(index, shader((sx + 0.5) / scale_, (sy + 0.5) / scale_));
    }
  }
}

QImage TArt::Image() const {
  QImage image(width_, height_, QImage::Format_ARGB32);
  // Number of samples per output pixel.
  const float count = static_cast<float>(scale_ * scale_);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width_; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < scale_; ++j) {
        const std::size_t base = (static_cast<std::size_t>(y * scale_ + j) * samplesWide_ + x * scale_) * 4;
        for (int i = 0; i < scale_; ++i) {
          for (int c = 0; c < 4; ++c) sum[c] += samples_[base + i * 4 + c];
        }
      }
      // Average coverage of the block.
      const float alpha = sum[3] / count;
      if (alpha <= 0.0f) {
        row[x] = 0u;
        continue;
      }
      // Back from premultiplied: the colour of what covers the pixel.
      row[x] = qRgba(ToByte(sum[0] / sum[3]), ToByte(sum[1] / sum[3]), ToByte(sum[2] / sum[3]), ToByte(alpha));
    }
  }
  return image;
}

QImage TArt::KeyedImage(QRgb key) const {
  QImage image = Image();
  const QRgb opaqueKey = key | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Pixels less than half covered become the key; the rest lose any partial alpha and turn
      // opaque.
      if (qAlpha(row[x]) < 128) {
        row[x] = opaqueKey;
        continue;
      }
      QRgb colour = row[x] | 0xFF000000u;
      // A drawn pixel that equals the key is nudged by one in its blue byte, so it is not read as
      // transparent: 0xFF00FF becomes 0xFF00FE.
      if (colour == opaqueKey) colour = qBlue(colour) > 0 ? colour - 1 : colour + 1;
      row[x] = colour;
    }
  }
  return image;
}

// ---- Shapes -------------------------------------------------------------------------------

QPainterPath Ellipse(double cx, double cy, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(QPointF(cx, cy), rx, ry);
  return path;
}

QPainterPath Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }

QPainterPath RoundedRect(double x, double y, double w, double h, double radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
  return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& p : points) {
    if (first) {
      path.moveTo(p);
      first = false;
    } else {
      path.lineTo(p);
    }
  }
  // Joins the last point back to the first.
  path.closeSubpath();
  return path;
}

QPainterPath Star(double cx, double cy, double outer, double inner, int points, double turnDegrees) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    // Vertices alternate between the two radii, 180 / points degrees apart, measured clockwise
    // from up; with 5 points and no turn the first tip is straight above the centre and the first
    // inner vertex 36 degrees on.
    const double angle = (turnDegrees + 180.0 * i / points) * M_PI / 180.0;
    // y grows downward, so the cosine is subtracted to point up.
    const QPointF p(cx + r * std::sin(angle), cy - r * std::cos(angle));
    if (i == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  path.closeSubpath();
  return path;
}

QPainterPath Rotated(const QPainterPath& path, double degrees, QPointF about) {
  QTransform turn;
  // Moves `about` to the origin, turns, and moves it back; in Qt's downward y this turns clockwise
  // on screen for positive degrees.
  turn.translate(about.x(), about.y());
  turn.rotate(degrees);
  turn.translate(-about.x(), -about.y());
  return turn.map(path);
}

QPainterPath MirroredX(const QPainterPath& path, double axis) {
  // x becomes 2 × axis − x: with axis 16, x = 10 maps to 22.
  QTransform mirror(-1, 0, 0, 1, 2 * axis, 0);
  return mirror.map(path);
}

// ---- TRandom --------------------------------------------------------------------------------

uint64_t TRandom::Next() {
  // The state advances by a fixed step on each call and the result is mixed with shifts and
  // multiplies, so one seed always yields the same sequence.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double TRandom::Uniform(double lo, double hi) {
  // 53 random bits make a double in [0, 1).
  const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

int TRandom::Between(int lo, int hi) {
  // Computed in 64 bits so hi − lo + 1 cannot overflow int; Between(1, 6) has span 6 and returns 1
  // to 6 inclusive.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo + 1);
  return lo + static_cast<int>(Next() % span);
}

}  // namespace vidoka::content
