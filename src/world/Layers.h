// The page view model: the page bitmap with a stack of named bitmap layers
// above it, and the one function that composes them into the picture the
// pupil sees (painted by the window, written by SAVEPIC and the headless
// runner).
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vidoka::world {

// One bitmap layer. A plain layer puts its bitmap's top-left at (X, Y); a
// rotating layer puts its rotation centre (CentreX, CentreY, in bitmap
// pixels) at (X, Y), turned by Angle degrees counter-clockwise and scaled by
// Zoom. Positions are page pixels. Bitmaps are Format_ARGB32 and are blended
// with their alpha.
//
// A rotating layer shows its bitmap nearest neighbour: page pixel (x, y)
// shows the bitmap pixel under its centre, mapped back through the rotation
// and zoom from (x + 0.5 - X, y + 0.5 - Y). That mapping depends on X and Y
// only through their whole and fractional parts apart, so the layer keeps
// its turned picture and reuses it while it moves by whole pixels and its
// bitmap, angle, zoom and centre stay. All kept pictures together stay
// within a fixed budget of pixels; beyond it a layer is turned pixel by
// pixel, with the same result.
class TLayer {
 public:
  enum class TKind { Plain, Rotating };

  TLayer(std::string name, TKind kind) : Name(std::move(name)), Kind(kind) {}
  ~TLayer();
  TLayer(const TLayer&) = delete;
  TLayer& operator=(const TLayer&) = delete;

  // Unique in its view, compared case-sensitively; a layer in a view is
  // renamed through TLayeredPage::RenameLayer, which keeps the view's index.
  std::string Name;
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

  // The page pixels the layer may change (not clipped to any page); empty
  // when it shows nothing: hidden, without a bitmap, or at no finite place.
  QRect PageBounds() const;
  // Blends what the layer shows onto `target` (page pixels), only inside
  // `clip`, whether or not the layer is visible (a stamp uses it too). The
  // result of a pixel does not depend on the clip.
  void BlendOnto(QImage& target, const QRect& clip) const;

 private:
  // The turned picture of a rotating layer: every page pixel of its bounds
  // relative to the whole part of (X, Y), transparent where the bitmap does
  // not reach.
  struct TTurned {
    qint64 bitmapKey = 0;
    QSize bitmapSize;
    double angle = 0.0, zoom = 0.0, centreX = 0.0, centreY = 0.0;
    double fracX = -1.0, fracY = -1.0;  // never a real fraction: nothing cached yet
    QRect local;                        // the picture's place relative to the whole part
    QImage picture;                     // null until kept
    bool valid = false;                 // false: the layer shows nothing
    bool keepable = false;              // small enough to keep
    int uses = 0;                       // blends since the state changed
  };
  // Whole part of the place and the turned state, made again only when the
  // state differs from the one seen before (the picture is dropped then).
  const TTurned& Turned(int* wholeX, int* wholeY) const;
  // Makes the turned picture, when it fits the budget of all kept ones.
  void KeepTurned() const;
  void DropTurned() const;
  mutable TTurned turned_;
};

// Blends `source` onto `target` (both Format_ARGB32) through `transform`
// (source pixel -> target pixel), nearest neighbour: every target pixel whose
// centre maps back into the source takes that source pixel, blended over it
// with the source alpha. This is how rotating layers are shown and stamped.
void BlendTransformed(QImage& target, const QImage& source, const QTransform& transform);

// Blends `source` onto `target` with its top-left at (x, y).
void BlendAt(QImage& target, const QImage& source, int x, int y);
// The same, only inside `clip` (target pixels).
void BlendAt(QImage& target, const QImage& source, int x, int y, const QRect& clip);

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
  // Gives a layer of the stack a new name.
  void RenameLayer(TLayer& layer, std::string name);

  // The page as shown: the page bitmap (opaque), then every visible layer in
  // stack order. The result is Format_ARGB32, page-sized and opaque.
  QImage Compose() const;
  // The same with only those visible layers for which `include` holds (all
  // visible layers when it is empty).
  QImage Compose(const std::function<bool(const TLayer&)>& include) const;
  // The part `area` of that picture written into `picture` (page-sized,
  // Format_ARGB32), leaving the rest of it as it is.
  void ComposeInto(QImage& picture, const QRegion& area,
                   const std::function<bool(const TLayer&)>& include = {}) const;

 private:
  struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::vector<std::unique_ptr<TLayer>> layers_;
  // Where names were found: every turtle step looks up its layer, and a
  // search through hundreds of names each time made a pass grow with the
  // square of the turtle count. An entry is used only when the layer at its
  // position still has the name; removing or renaming a layer forgets all.
  mutable std::unordered_map<std::string, int, TNameHash, std::equal_to<>> nameIndex_;
};

}  // namespace vidoka::world
