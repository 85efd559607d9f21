#include "world/Layers.h"

#include <QRectF>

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

bool TLayer::PagePixelToBitmap(int px, int py, int* bx, int* by) const {
  if (Bitmap.isNull()) return false;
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

void BlendTransformed(QImage& target, const QImage& source, const QTransform& transform) {
  if (target.isNull() || source.isNull()) return;
  bool invertible = false;
  const QTransform inverse = transform.inverted(&invertible);
  if (!invertible) return;
  const QImage src = source.format() == QImage::Format_ARGB32
                         ? source
                         : source.convertToFormat(QImage::Format_ARGB32);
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
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = x0; x < x1; ++x) {
      int sx = 0;
      int sy = 0;
      if (!MapBack(inverse, x, y, src.width(), src.height(), &sx, &sy)) continue;
      const QRgb pixel = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
      row[x] = BlendPixel(pixel, row[x]);
    }
  }
}

void BlendAt(QImage& target, const QImage& source, int x, int y) {
  if (target.isNull() || source.isNull()) return;
  const QImage src = source.format() == QImage::Format_ARGB32
                         ? source
                         : source.convertToFormat(QImage::Format_ARGB32);
  const int left = std::max(0, x);
  const int top = std::max(0, y);
  const int right = static_cast<int>(std::min<int64_t>(target.width(), int64_t{x} + src.width()));
  const int bottom = static_cast<int>(std::min<int64_t>(target.height(), int64_t{y} + src.height()));
  for (int ty = top; ty < bottom; ++ty) {
    auto* dst = reinterpret_cast<QRgb*>(target.scanLine(ty));
    const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(ty - y));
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
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i]->Name == name) return static_cast<int>(i);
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
  if (it != layers_.end()) layers_.erase(it);
}

QImage TLayeredPage::Compose() const { return Compose(std::function<bool(const TLayer&)>()); }

QImage TLayeredPage::Compose(const std::function<bool(const TLayer&)>& include) const {
  QImage result = Page.convertToFormat(QImage::Format_ARGB32);
  // The page bitmap is shown opaquely whatever its alpha says.
  for (int y = 0; y < result.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) row[x] |= 0xFF000000u;
  }
  for (const auto& layer : layers_) {
    if (!layer->Visible || layer->Bitmap.isNull()) continue;
    if (include && !include(*layer)) continue;
    if (layer->Kind == TLayer::TKind::Plain) {
      // Far-away positions are pinned, so that no sum below overflows.
      BlendAt(result, layer->Bitmap, static_cast<int>(std::lrint(std::clamp(layer->X, -1.0e9, 1.0e9))),
              static_cast<int>(std::lrint(std::clamp(layer->Y, -1.0e9, 1.0e9))));
    } else {
      BlendTransformed(result, layer->Bitmap, layer->Transform());
    }
  }
  return result;
}

}  // namespace vidoka::world
