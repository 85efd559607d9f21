// The picture of a layered page kept up to date frame by frame: each update
// composes again only the page pixels that may have changed since the last
// one and tells which they were, so that a window repaints only those.
//
// What changed is found by comparing with what was seen last time: each
// layer's place, turn, zoom, visibility and bitmap, and the page bitmap. A
// bitmap counts as unchanged while its QImage cache key is the same (any
// write to a QImage gives it a new key); a large plain bitmap or the page
// bitmap that was written to is compared with the copy kept from last time,
// 16 x 16 pixel tiles at a time, so a stroke costs only the tiles it touched.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <vector>

#include "world/Layers.h"

namespace vidoka::world {

class TPageComposer {
 public:
  static constexpr int kTile = 16;

  // Brings Picture() up to date with `page` and gives the page pixels that
  // changed since the last call: all of them the first time, after Reset and
  // when the page size changed.
  QRegion Update(const TLayeredPage& page);
  // The composed page, as TLayeredPage::Compose gives it.
  const QImage& Picture() const { return picture_; }
  // Forgets what was seen: the next update composes the whole page.
  void Reset();

 private:
  // One layer as it was composed.
  struct TSeen {
    const TLayer* layer = nullptr;
    TLayer::TKind kind = TLayer::TKind::Plain;
    double x = 0.0, y = 0.0, angle = 0.0, zoom = 0.0, centreX = 0.0, centreY = 0.0;
    bool visible = false;
    QImage bitmap;  // shares the pixels until the page's owner writes to them
    QRect bounds;
  };

  static TSeen See(const TLayer& layer);
  static bool SamePlace(const TSeen& seen, const TLayer& layer);
  // Marks the tiles that hold pixels of `rect`.
  void MarkRect(const QRect& rect);
  // Marks the tiles where `now` differs from `before`; both have one size,
  // and (left, top) is where their pixel (0, 0) lies on the page.
  void MarkChanges(const QImage& before, const QImage& now, int left, int top);
  // The marked tiles as rectangles, each row of tiles merged into runs.
  QRegion MarkedRegion() const;

  QImage picture_;
  QImage page_;  // the page bitmap as composed
  std::vector<TSeen> seen_;
  std::vector<unsigned char> marks_;  // one per tile, row by row
  int tilesX_ = 0;
  int tilesY_ = 0;
  bool valid_ = false;
};

}  // namespace vidoka::world
