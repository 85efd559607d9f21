/*
 * Keeps a composed page picture current across calls to Update, composing again only the tiles
 * that changed. It remembers the page bitmap and, for each layer, a TSeen record of its place,
 * bitmap and bounds. Each Update marks, on a grid of kTile-square tiles, what differs from those
 * records, turns the marks into a region and has the page compose just that region into the
 * picture. A new or resized page, or the first Update after Reset, is composed in full and the
 * whole rectangle returned.
 */
#include "world/PageComposer.h"

#include <algorithm>
#include <cstring>

namespace vidoka::world {

// picture_ is kept; valid_ false makes the next Update rebuild it in full.
void TPageComposer::Reset() {
  valid_ = false;
  seen_.clear();
  page_ = QImage();
}

TPageComposer::TSeen TPageComposer::See(const TLayer& layer) {
  TSeen s;
  s.layer = &layer;
  s.kind = layer.Kind;
  s.x = layer.X;
  s.y = layer.Y;
  s.angle = layer.Angle;
  s.zoom = layer.Zoom;
  s.centreX = layer.CentreX;
  s.centreY = layer.CentreY;
  s.visible = layer.Visible;
  // Holding the bitmap keeps the old pixels for MarkChanges: once the layer's bitmap is written,
  // Qt's implicit sharing gives it new data and a new cacheKey while this one keeps the old.
  s.bitmap = layer.Bitmap;
  s.bounds = layer.PageBounds();
  return s;
}

// Bitmap size and nullness are compared here, not pixels; Update checks cacheKey for those.
bool TPageComposer::SamePlace(const TSeen& seen, const TLayer& layer) {
  // Exact comparisons: any change at all may move a pixel.
  return seen.kind == layer.Kind && seen.x == layer.X && seen.y == layer.Y && seen.angle == layer.Angle &&
         seen.zoom == layer.Zoom && seen.centreX == layer.CentreX && seen.centreY == layer.CentreY &&
         seen.visible == layer.Visible && seen.bitmap.size() == layer.Bitmap.size() &&
         seen.bitmap.isNull() == layer.Bitmap.isNull();
}

void TPageComposer::MarkRect(const QRect& rect) {
  // Tiles are counted from the inclusive left and right edges, so a rectangle spanning columns
  // kTile - 1 and kTile marks two tiles.
  const QRect r = rect & picture_.rect();
  if (r.isEmpty()) return;
  for (int ty = r.top() / kTile; ty <= r.bottom() / kTile; ++ty) {
    unsigned char* row = marks_.data() + static_cast<std::size_t>(ty) * tilesX_;
    std::fill(row + r.left() / kTile, row + r.right() / kTile + 1, 1);
  }
}

void TPageComposer::MarkChanges(const QImage& before, const QImage& now, int left, int top) {
  const QRect placed(left, top, now.width(), now.height());
  // Without a matching size, format and 32-bit depth, pixels are not compared: the old and new
  // rectangles are both marked in full.
  if (before.size() != now.size() || before.format() != now.format() || now.depth() != 32) {
    MarkRect(placed);
    MarkRect(QRect(QPoint(left, top), before.size()));
    return;
  }
  const QRect r = placed & picture_.rect();
  if (r.isEmpty()) return;
  const std::size_t rowBytes = static_cast<std::size_t>(r.width()) * 4;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y - top)) + (r.left() - left);
    const auto* b = reinterpret_cast<const QRgb*>(now.constScanLine(y - top)) + (r.left() - left);
    // A row equal over its whole clipped width is passed with one memcmp; otherwise each tile's
    // piece of the row is compared, skipping tiles already marked.
    if (std::memcmp(a, b, rowBytes) == 0) continue;
    unsigned char* marks = marks_.data() + static_cast<std::size_t>(y / kTile) * tilesX_;
    // Tile by tile along the row, from the page's tile grid.
    for (int x = r.left(); x <= r.right();) {
      const int tile = x / kTile;
      const int end = std::min(r.right() + 1, (tile + 1) * kTile);
      if (!marks[tile] &&
          std::memcmp(a + (x - r.left()), b + (x - r.left()), static_cast<std::size_t>(end - x) * 4) != 0) {
        marks[tile] = 1;
      }
      x = end;
    }
  }
}

// Each run of marked tiles in a tile row becomes one rectangle, clipped to the picture, since the
// last tile column and row may reach past its edge.
QRegion TPageComposer::MarkedRegion() const {
  std::vector<QRect> rects;
  for (int ty = 0; ty < tilesY_; ++ty) {
    const unsigned char* row = marks_.data() + static_cast<std::size_t>(ty) * tilesX_;
    for (int tx = 0; tx < tilesX_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < tilesX_ && row[tx]) ++tx;
      rects.push_back(QRect(start * kTile, ty * kTile, (tx - start) * kTile, kTile) & picture_.rect());
    }
  }
  QRegion region;
  // The runs are banded and sorted, as setRects wants them.
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

QRegion TPageComposer::Update(const TLayeredPage& page) {
  // A null page has nothing to show: the composer is reset, the picture emptied and an empty
  // region returned.
  if (page.Page.isNull()) {
    Reset();
    picture_ = QImage();
    return {};
  }
  const int count = page.LayerCount();
  if (!valid_ || picture_.size() != page.Page.size()) {
    picture_ = QImage(page.Page.size(), QImage::Format_ARGB32);
    tilesX_ = (picture_.width() + kTile - 1) / kTile;
    tilesY_ = (picture_.height() + kTile - 1) / kTile;
    marks_.assign(static_cast<std::size_t>(tilesX_) * tilesY_, 0);
    page.ComposeInto(picture_, picture_.rect());
    page_ = page.Page;
    seen_.clear();
    for (int i = 0; i < count; ++i) seen_.push_back(See(*page.LayerAt(i)));
    valid_ = true;
    return QRegion(picture_.rect());
  }
  std::fill(marks_.begin(), marks_.end(), 0);
  // An unchanged cacheKey means the same page data, so the pixel compare is skipped.
  if (page.Page.cacheKey() != page_.cacheKey()) MarkChanges(page_, page.Page, 0, 0);
  bool sameStack = static_cast<int>(seen_.size()) == count;
  // The stack counts as the same only when the same layer objects stand in the same order.
  for (int i = 0; sameStack && i < count; ++i) sameStack = seen_[static_cast<std::size_t>(i)].layer == page.LayerAt(i);
  if (!sameStack) {
    // Layers came, went or changed places: whatever any of them covers, before
    // or now, is composed again.
    for (const TSeen& s : seen_) MarkRect(s.bounds);
    seen_.clear();
    for (int i = 0; i < count; ++i) {
      seen_.push_back(See(*page.LayerAt(i)));
      MarkRect(seen_.back().bounds);
    }
  } else {
    for (int i = 0; i < count; ++i) {
      const TLayer& layer = *page.LayerAt(i);
      TSeen& seen = seen_[static_cast<std::size_t>(i)];
      const bool samePlace = SamePlace(seen, layer);
      if (samePlace && seen.bitmap.cacheKey() == layer.Bitmap.cacheKey()) continue;
      TSeen now = See(layer);
      // The in-place path is only for plain layers that did not move and whose bitmap holds at
      // least four tiles' worth of pixels; all others are marked by their old and new bounds.
      if (samePlace && layer.Kind == TLayer::TKind::Plain && !now.bounds.isEmpty() &&
          int64_t{layer.Bitmap.width()} * layer.Bitmap.height() >= int64_t{4} * kTile * kTile) {
        // Drawn on in place: only the tiles whose pixels differ.
        MarkChanges(seen.bitmap, layer.Bitmap, now.bounds.left(), now.bounds.top());
      } else {
        MarkRect(seen.bounds);
        MarkRect(now.bounds);
      }
      seen = std::move(now);
    }
  }
  // The new page is remembered only after its changes are marked, and the marked region is then
  // composed and returned.
  page_ = page.Page;
  const QRegion changed = MarkedRegion();
  page.ComposeInto(picture_, changed);
  return changed;
}

}  // namespace vidoka::world
