// The page view model: the page bitmap with a stack of named bitmap layers
// above it, and the one function that composes them into the picture the
// pupil sees (painted by the window, written by SAVEPIC and the headless
// runner).
#pragma once

#include <QImage>
#include <QPointF>
#include <QTransform>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vidoka::world {

// One bitmap layer. A plain layer puts its bitmap's top-left at (X, Y); a
// rotating layer puts its rotation centre (CentreX, CentreY, in bitmap
// pixels) at (X, Y), turned by Angle degrees counter-clockwise and scaled by
// Zoom. Positions are page pixels. Bitmaps are Format_ARGB32 and are blended
// with their alpha.
class TLayer {
 public:
  enum class TKind { Plain, Rotating };

  TLayer(std::string name, TKind kind) : Name(std::move(name)), Kind(kind) {}

  std::string Name;  // unique in its view, compared case-sensitively
  TKind Kind;
  QImage Bitmap;
  double X = 0.0;
  double Y = 0.0;
  double Angle = 0.0;
  double Zoom = 1.0;
  double CentreX = 0.0;
  double CentreY = 0.0;
  bool Visible = true;

  // Bitmap pixel -> page pixel.
  QTransform Transform() const;
  // The bitmap pixel shown at page pixel (px, py): the pixel centre mapped
  // back through the transform. False when it falls outside the bitmap.
  bool PagePixelToBitmap(int px, int py, int* bx, int* by) const;
  // True when the layer shows a pixel with alpha other than 0 at the page
  // pixel (px, py).
  bool OpaqueAt(int px, int py) const;
};

// Blends `source` onto `target` (both Format_ARGB32) through `transform`
// (source pixel -> target pixel), nearest neighbour: every target pixel whose
// centre maps back into the source takes that source pixel, blended over it
// with the source alpha. This is how rotating layers are shown and stamped.
void BlendTransformed(QImage& target, const QImage& source, const QTransform& transform);

// Blends `source` onto `target` with its top-left at (x, y).
void BlendAt(QImage& target, const QImage& source, int x, int y);

// The page bitmap with its stack of named layers, as one picture.
class TLayeredPage {
 public:
  TLayeredPage();

  // The page bitmap: background colour or picture, dots, fills, labels. It is
  // shown opaquely; its alpha is not used.
  QImage Page;

  int LayerCount() const { return static_cast<int>(layers_.size()); }
  TLayer* LayerAt(int index) const;
  // The first layer with exactly this name, or null.
  TLayer* FindLayer(std::string_view name) const;
  // Its position in the stack, or -1.
  int LayerIndex(std::string_view name) const;
  // A new layer on top of the stack.
  TLayer* AddLayer(std::string name, TLayer::TKind kind);
  // Removes and frees the layer; nothing when it is not in the stack.
  void RemoveLayer(const TLayer* layer);

  // The page as shown: the page bitmap (opaque), then every visible layer in
  // stack order. The result is Format_ARGB32, page-sized and opaque.
  QImage Compose() const;
  // The same with only those visible layers for which `include` holds (all
  // visible layers when it is empty).
  QImage Compose(const std::function<bool(const TLayer&)>& include) const;

 private:
  std::vector<std::unique_ptr<TLayer>> layers_;
};

}  // namespace vidoka::world
