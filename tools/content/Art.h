// The drawing surface of the content generator: pictures are drawn at a
// multiple of their size and averaged down, so edges come out smooth.
//
// Every shape is rasterised by QPainter without antialiasing into a coverage
// mask, and the colour is put onto the surface by our own code. Qt's blending
// and gradient code has processor-specific variants; the aliased rasteriser
// and a solid fill do not, so what this surface makes is the same, byte for
// byte, on every machine that has the same Qt.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <vector>

namespace vidoka::content {

// A colour with straight (not premultiplied) components in 0 .. 1.
struct TColour {
  float R = 0;
  float G = 0;
  float B = 0;
  float A = 1;
};

// 0xRRGGBB, opaque.
TColour Rgb(uint32_t rgb, float alpha = 1.0f);
// a + (b - a) * t, component by component.
TColour Mix(const TColour& a, const TColour& b, double t);
// The colour made lighter (amount > 0, towards white) or darker (towards black).
TColour Shade(const TColour& colour, double amount);

// A shader gives the colour at a point in picture coordinates.
using TShader = std::function<TColour(double x, double y)>;

// A linear gradient from `from` at p0 to `to` at p1, constant beyond them.
TShader LinearGradient(QPointF p0, const TColour& from, QPointF p1, const TColour& to);
// A radial gradient from `inner` at the centre to `outer` at the radius.
TShader RadialGradient(QPointF centre, double radius, const TColour& inner, const TColour& outer);

class TArt {
 public:
  // A transparent picture of width x height pixels, drawn at `scale`
  // samples per pixel in each direction.
  TArt(int width, int height, int scale);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills the path (picture coordinates) with the colour, blended by its
  // alpha.
  void Fill(const QPainterPath& path, const TColour& colour);
  // Fills the path with a colour per sample.
  void Fill(const QPainterPath& path, const TShader& shader);
  // Draws the outline of the path `width` pixels wide.
  void Stroke(const QPainterPath& path, double width, const TColour& colour,
              Qt::PenCapStyle cap = Qt::RoundCap, Qt::PenJoinStyle join = Qt::RoundJoin);
  // The part of the outline that lies inside the path: a border band.
  void StrokeInside(const QPainterPath& path, double width, const TColour& colour);
  // Fills the path, then outlines it.
  void FillOutlined(const QPainterPath& path, const TColour& fill, double width, const TColour& outline);
  void FillOutlined(const QPainterPath& path, const TShader& fill, double width, const TColour& outline);
  // Covers the whole picture.
  void Paint(const TShader& shader);

  // The picture averaged down to its size, Format_ARGB32, alpha = coverage.
  QImage Image() const;
  // The picture on an opaque `key` colour: a pixel covered at least half
  // takes the picture's colour, every other pixel the key. No picture pixel
  // ever equals the key (one that would is moved by one step of blue), so
  // the key alone marks what is transparent.
  QImage KeyedImage(QRgb key) const;

 private:
  // Calls `use` (sample index) for every sample the path covers.
  void Cover(const QPainterPath& path, const std::function<void(std::size_t, double, double)>& use);
  void Blend(std::size_t index, const TColour& colour);

  int width_;
  int height_;
  int scale_;
  int samplesWide_;
  int samplesHigh_;
  // Premultiplied RGBA per sample.
  std::vector<float> samples_;
};

// ---- Shapes -------------------------------------------------------------------------------

QPainterPath Ellipse(double cx, double cy, double rx, double ry);
QPainterPath Circle(double cx, double cy, double r);
QPainterPath RoundedRect(double x, double y, double w, double h, double radius);
QPainterPath Polygon(std::initializer_list<QPointF> points);
// A regular star of `points` tips around (cx, cy), the first tip straight up.
QPainterPath Star(double cx, double cy, double outer, double inner, int points, double turnDegrees = 0);
// The path turned about a point.
QPainterPath Rotated(const QPainterPath& path, double degrees, QPointF about);
// The path mirrored about the vertical line x = axis.
QPainterPath MirroredX(const QPainterPath& path, double axis);

// ---- Randomness -----------------------------------------------------------------------------

// A small generator of our own (splitmix64): the same numbers from the same
// seed everywhere, unlike the standard distributions.
class TRandom {
 public:
  explicit TRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in [lo, hi).
  double Uniform(double lo, double hi);
  // Uniform in lo .. hi inclusive.
  int Between(int lo, int hi);

 private:
  uint64_t state_;
};

}  // namespace vidoka::content
