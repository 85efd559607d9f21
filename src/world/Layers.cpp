#include "world/Layers.h"

#include <QRectF>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace vidoka::world {

namespace {

// Source-over of one non-premultiplied pixel onto another.
inline QRgb BlendPixel(QRgb source, QRgb target) {
  const unsigned sa = qAlpha(source);
  if (sa == 0) return target;
  if (sa == 255) return source;
  const unsigned da = qAlpha(target);
  const unsigned rest = da * (255 - sa);  // target weight, scaled by 255
  const unsigned outA255 = sa * 255 + rest;
  if (outA255 == 0) return 0;
  auto channel = [&](unsigned s, unsigned d) {
    return (s * sa * 255 + d * rest + outA255 / 2) / outA255;
  };
  return qRgba(channel(qRed(source), qRed(target)), channel(qGreen(source), qGreen(target)),
               channel(qBlue(source), qBlue(target)), (outA255 + 127) / 255);
}

// The source pixel shown at target pixel (x, y) under the inverse transform.
inline bool MapBack(const QTransform& inverse, int x, int y, int width, int height, int* sx,
                    int* sy) {
  const double cx = x + 0.5;
  const double cy = y + 0.5;
  const double fx = inverse.m11() * cx + inverse.m21() * cy + inverse.dx();
  const double fy = inverse.m12() * cx + inverse.m22() * cy + inverse.dy();
  if (!(fx >= 0.0 && fy >= 0.0 && fx < width && fy < height)) return false;
  *sx = static_cast<int>(fx);
  *sy = static_cast<int>(fy);
  return true;
}

// How a rotating layer maps a pixel back into its bitmap: from the offset of
// the pixel centre to the fractional part of the layer's place, through the
// inverse rotation and zoom, to the rotation centre.
struct TTurnMap {
  double m11, m12, m21, m22;  // inverse of the rotation and zoom
  double centreX, centreY;
  double fracX, fracY;
  int width, height;  // of the bitmap

  // (lx, ly) is a pixel relative to the whole part of the layer's place.
  bool Map(int lx, int ly, int* sx, int* sy) const {
    const double dx = (lx + 0.5) - fracX;
    const double dy = (ly + 0.5) - fracY;
    const double fx = m11 * dx + m21 * dy + centreX;
    const double fy = m12 * dx + m22 * dy + centreY;
    if (!(fx >= 0.0 && fy >= 0.0 && fx < width && fy < height)) return false;
    *sx = static_cast<int>(fx);
    *sy = static_cast<int>(fy);
    return true;
  }
};

// Blends the turned bitmap onto the pixels `area` of `target`, whose pixel
// (x, y) is (x - originX, y - originY) relative to the layer's whole place.
// The one place where a turned pixel is chosen: the kept picture and the
// uncached path both come from here.
void BlendTurned(QImage& target, const QRect& area, int originX, int originY, const TTurnMap& map,
                 const QImage& bitmap) {
  const uchar* bits = bitmap.constBits();
  const qsizetype stride = bitmap.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      int sx = 0;
      int sy = 0;
      if (!map.Map(x - originX, y - originY, &sx, &sy)) continue;
      const QRgb pixel = reinterpret_cast<const QRgb*>(bits + sy * stride)[sx];
      row[x] = BlendPixel(pixel, row[x]);
    }
  }
}

// Places far beyond any page are pinned, so that no sum below overflows.
inline double Pinned(double value) { return std::clamp(value, -1.0e9, 1.0e9); }

// A turned picture larger than this is not kept, nor one that would take
// all kept pictures together beyond the budget; such a layer is drawn pixel
// by pixel inside the part of the page asked for.
constexpr double kMaxTurnedPixels = 1024.0 * 1024;
constexpr qint64 kTurnedPixelBudget = qint64{16} * 1024 * 1024;

qint64& TurnedPixelsKept() {
  static qint64 kept = 0;
  return kept;
}

// The mapping of a rotating layer at its current state (invertible).
TTurnMap TurnMapOf(const TLayer& layer) {
  QTransform linear;
  linear.rotate(-layer.Angle);
  linear.scale(layer.Zoom, layer.Zoom);
  const QTransform inverse = linear.inverted();
  const double x = Pinned(layer.X);
  const double y = Pinned(layer.Y);
  return {inverse.m11(), inverse.m12(), inverse.m21(), inverse.m22(), layer.CentreX, layer.CentreY,
          x - std::floor(x), y - std::floor(y), layer.Bitmap.width(), layer.Bitmap.height()};
}

const QImage& Argb32(const QImage& image, QImage& holder) {
  if (image.format() == QImage::Format_ARGB32) return image;
  holder = image.convertToFormat(QImage::Format_ARGB32);
  return holder;
}

}  // namespace

QTransform TLayer::Transform() const {
  if (Kind == TKind::Plain) return QTransform::fromTranslate(X, Y);
  QTransform t;
  t.translate(X, Y);
  // Angle is counter-clockwise on the page, whose y axis points down.
  t.rotate(-Angle);
  t.scale(Zoom, Zoom);
  t.translate(-CentreX, -CentreY);
  return t;
}

const TLayer::TTurned& TLayer::Turned(int* wholeX, int* wholeY) const {
  static const TTurned nothing;
  if (Bitmap.isNull() || !std::isfinite(X) || !std::isfinite(Y)) return nothing;
  const double x = std::floor(Pinned(X));
  const double y = std::floor(Pinned(Y));
  *wholeX = static_cast<int>(x);
  *wholeY = static_cast<int>(y);
  const double fracX = Pinned(X) - x;
  const double fracY = Pinned(Y) - y;
  TTurned& t = turned_;
  if (t.bitmapKey == Bitmap.cacheKey() && t.bitmapSize == Bitmap.size() && t.angle == Angle &&
      t.zoom == Zoom && t.centreX == CentreX && t.centreY == CentreY && t.fracX == fracX &&
      t.fracY == fracY) {
    return t;
  }
  DropTurned();
  t = TTurned();
  t.bitmapKey = Bitmap.cacheKey();
  t.bitmapSize = Bitmap.size();
  t.angle = Angle;
  t.zoom = Zoom;
  t.centreX = CentreX;
  t.centreY = CentreY;
  t.fracX = fracX;
  t.fracY = fracY;
  QTransform linear;
  linear.rotate(-Angle);
  linear.scale(Zoom, Zoom);
  bool invertible = false;
  (void)linear.inverted(&invertible);
  if (!invertible) return t;
  QTransform local = QTransform::fromTranslate(fracX, fracY);
  local.rotate(-Angle);
  local.scale(Zoom, Zoom);
  local.translate(-CentreX, -CentreY);
  const QRectF bounds = local.mapRect(QRectF(0, 0, Bitmap.width(), Bitmap.height()));
  const double left = std::floor(bounds.left()) - 1.0;
  const double top = std::floor(bounds.top()) - 1.0;
  const double right = std::ceil(bounds.right()) + 1.0;
  const double bottom = std::ceil(bounds.bottom()) + 1.0;
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return t;
  // Pinned: with the whole part of the place added, still inside int.
  const auto pin = [](double v) { return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); };
  t.local = QRect(QPoint(pin(left), pin(top)), QPoint(pin(right) - 1, pin(bottom) - 1));
  t.valid = !t.local.isEmpty();
  t.keepable = t.valid && (right - left) * (bottom - top) <= kMaxTurnedPixels;
  return t;
}

void TLayer::KeepTurned() const {
  TTurned& t = turned_;
  const qint64 pixels = qint64{t.local.width()} * t.local.height();
  if (TurnedPixelsKept() + pixels > kTurnedPixelBudget) {
    t.keepable = false;
    return;
  }
  QImage holder;
  t.picture = QImage(t.local.size(), QImage::Format_ARGB32);
  t.picture.fill(0);
  BlendTurned(t.picture, t.picture.rect(), -t.local.left(), -t.local.top(), TurnMapOf(*this), Argb32(Bitmap, holder));
  TurnedPixelsKept() += pixels;
}

void TLayer::DropTurned() const {
  if (turned_.picture.isNull()) return;
  TurnedPixelsKept() -= qint64{turned_.picture.width()} * turned_.picture.height();
  turned_.picture = QImage();
}

TLayer::~TLayer() { DropTurned(); }

bool TLayer::PagePixelToBitmap(int px, int py, int* bx, int* by) const {
  if (Bitmap.isNull()) return false;
  if (Kind == TKind::Rotating) {
    int wholeX = 0;
    int wholeY = 0;
    if (!Turned(&wholeX, &wholeY).valid) return false;
    return TurnMapOf(*this).Map(static_cast<int>(int64_t{px} - wholeX), static_cast<int>(int64_t{py} - wholeY), bx, by);
  }
  bool invertible = false;
  const QTransform inverse = Transform().inverted(&invertible);
  if (!invertible) return false;
  return MapBack(inverse, px, py, Bitmap.width(), Bitmap.height(), bx, by);
}

bool TLayer::OpaqueAt(int px, int py) const {
  int bx = 0;
  int by = 0;
  if (!PagePixelToBitmap(px, py, &bx, &by)) return false;
  return qAlpha(Bitmap.pixel(bx, by)) != 0;
}

QRect TLayer::PageBounds() const {
  if (!Visible || Bitmap.isNull()) return {};
  if (Kind == TKind::Plain) {
    return {static_cast<int>(std::lrint(Pinned(X))), static_cast<int>(std::lrint(Pinned(Y))), Bitmap.width(),
            Bitmap.height()};
  }
  int wholeX = 0;
  int wholeY = 0;
  const TTurned& t = Turned(&wholeX, &wholeY);
  return t.valid ? t.local.translated(wholeX, wholeY) : QRect();
}

void TLayer::BlendOnto(QImage& target, const QRect& clip) const {
  if (Bitmap.isNull() || target.isNull()) return;
  if (Kind == TKind::Plain) {
    BlendAt(target, Bitmap, static_cast<int>(std::lrint(Pinned(X))), static_cast<int>(std::lrint(Pinned(Y))), clip);
    return;
  }
  int wholeX = 0;
  int wholeY = 0;
  const TTurned& t = Turned(&wholeX, &wholeY);
  if (!t.valid) return;
  // Kept from its second use on: a turtle that turns at every step never
  // pays for a picture it would not use again.
  if (t.picture.isNull() && t.keepable && ++turned_.uses >= 2) KeepTurned();
  if (!t.picture.isNull()) {
    BlendAt(target, t.picture, wholeX + t.local.left(), wholeY + t.local.top(), clip);
    return;
  }
  const QRect area = clip & target.rect() & t.local.translated(wholeX, wholeY);
  if (area.isEmpty()) return;
  QImage holder;
  BlendTurned(target, area, wholeX, wholeY, TurnMapOf(*this), Argb32(Bitmap, holder));
}

void BlendTransformed(QImage& target, const QImage& source, const QTransform& transform) {
  if (target.isNull() || source.isNull()) return;
  bool invertible = false;
  const QTransform inverse = transform.inverted(&invertible);
  if (!invertible) return;
  QImage holder;
  const QImage& src = Argb32(source, holder);
  const QRectF bounds = transform.mapRect(QRectF(0, 0, src.width(), src.height()));
  // The rows and columns of the target the picture may touch, clamped onto
  // the target while still floating-point: a layer far off the page (or at
  // no finite place) must not reach a conversion to int out of its range.
  const auto clampTo = [](double value, int limit) {
    if (!(value > 0.0)) return 0;  // also NaN
    return value >= limit ? limit : static_cast<int>(value);
  };
  const int x0 = clampTo(std::floor(bounds.left()) - 1.0, target.width());
  const int y0 = clampTo(std::floor(bounds.top()) - 1.0, target.height());
  const int x1 = clampTo(std::ceil(bounds.right()) + 1.0, target.width());
  const int y1 = clampTo(std::ceil(bounds.bottom()) + 1.0, target.height());
  const int width = src.width();
  const int height = src.height();
  const uchar* bits = src.constBits();
  const qsizetype stride = src.bytesPerLine();
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = x0; x < x1; ++x) {
      int sx = 0;
      int sy = 0;
      if (!MapBack(inverse, x, y, width, height, &sx, &sy)) continue;
      const QRgb pixel = reinterpret_cast<const QRgb*>(bits + sy * stride)[sx];
      row[x] = BlendPixel(pixel, row[x]);
    }
  }
}

void BlendAt(QImage& target, const QImage& source, int x, int y) { BlendAt(target, source, x, y, target.rect()); }

void BlendAt(QImage& target, const QImage& source, int x, int y, const QRect& clip) {
  if (target.isNull() || source.isNull()) return;
  const QRect area = clip & target.rect();
  if (area.isEmpty()) return;
  const int left = static_cast<int>(std::max<int64_t>(area.left(), x));
  const int top = static_cast<int>(std::max<int64_t>(area.top(), y));
  const int right = static_cast<int>(std::min<int64_t>(int64_t{area.right()} + 1, int64_t{x} + source.width()));
  const int bottom = static_cast<int>(std::min<int64_t>(int64_t{area.bottom()} + 1, int64_t{y} + source.height()));
  if (left >= right || top >= bottom) return;
  QImage holder;
  const QImage& src = Argb32(source, holder);
  const uchar* bits = src.constBits();
  const qsizetype stride = src.bytesPerLine();
  for (int ty = top; ty < bottom; ++ty) {
    auto* dst = reinterpret_cast<QRgb*>(target.scanLine(ty));
    const auto* s = reinterpret_cast<const QRgb*>(bits + (ty - y) * stride);
    for (int tx = left; tx < right; ++tx) {
      const QRgb pixel = s[tx - x];
      if (qAlpha(pixel) != 0) dst[tx] = BlendPixel(pixel, dst[tx]);
    }
  }
}

TLayeredPage::TLayeredPage() = default;

TLayer* TLayeredPage::LayerAt(int index) const {
  if (index < 0 || index >= LayerCount()) return nullptr;
  return layers_[static_cast<std::size_t>(index)].get();
}

TLayer* TLayeredPage::FindLayer(std::string_view name) const {
  const int index = LayerIndex(name);
  return index < 0 ? nullptr : layers_[static_cast<std::size_t>(index)].get();
}

int TLayeredPage::LayerIndex(std::string_view name) const {
  if (const auto it = nameIndex_.find(name); it != nameIndex_.end()) {
    const auto i = static_cast<std::size_t>(it->second);
    if (i < layers_.size() && layers_[i]->Name == name) return it->second;
  }
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i]->Name != name) continue;
    // The index never holds more entries than there are layers.
    if (nameIndex_.size() >= layers_.size()) nameIndex_.clear();
    nameIndex_.insert_or_assign(std::string(name), static_cast<int>(i));
    return static_cast<int>(i);
  }
  return -1;
}

TLayer* TLayeredPage::AddLayer(std::string name, TLayer::TKind kind) {
  layers_.push_back(std::make_unique<TLayer>(std::move(name), kind));
  return layers_.back().get();
}

void TLayeredPage::RemoveLayer(const TLayer* layer) {
  const auto it = std::find_if(layers_.begin(), layers_.end(),
                               [layer](const auto& l) { return l.get() == layer; });
  if (it == layers_.end()) return;
  layers_.erase(it);
  nameIndex_.clear();
}

void TLayeredPage::RenameLayer(TLayer& layer, std::string name) {
  layer.Name = std::move(name);
  nameIndex_.clear();
}

QImage TLayeredPage::Compose() const { return Compose(std::function<bool(const TLayer&)>()); }

QImage TLayeredPage::Compose(const std::function<bool(const TLayer&)>& include) const {
  QImage result(Page.size(), QImage::Format_ARGB32);
  ComposeInto(result, result.rect(), include);
  return result;
}

void TLayeredPage::ComposeInto(QImage& picture, const QRegion& area,
                               const std::function<bool(const TLayer&)>& include) const {
  if (picture.isNull() || Page.isNull()) return;
  const QRect whole = picture.rect() & Page.rect();
  QImage holder;
  const QImage& page = Argb32(Page, holder);
  std::vector<std::pair<const TLayer*, QRect>> shown;
  shown.reserve(layers_.size());
  for (const auto& layer : layers_) {
    if (include && layer->Visible && !layer->Bitmap.isNull() && !include(*layer)) continue;
    const QRect bounds = layer->PageBounds() & whole;
    if (!bounds.isEmpty()) shown.emplace_back(layer.get(), bounds);
  }
  for (const QRect& part : area) {
    const QRect r = part & whole;
    if (r.isEmpty()) continue;
    // The page bitmap is shown opaquely whatever its alpha says.
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const auto* from = reinterpret_cast<const QRgb*>(page.constScanLine(y));
      auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = r.left(); x <= r.right(); ++x) to[x] = from[x] | 0xFF000000u;
    }
    for (const auto& [layer, bounds] : shown) {
      if (bounds.intersects(r)) layer->BlendOnto(picture, r);
    }
  }
}

}  // namespace vidoka::world
