// Costumes on the page: the clothes gallery of the Clothes folder, the
// costume transformations of a turtle, and the name of a new costume.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "world/Turtle.h"

namespace vidoka::world {

// Width of one gallery cell in pixels; thumbnails are 40 x 40 at (45 k, 5).
inline constexpr int kGalleryCell = 45;

class TClothesGallery {
 public:
  // Every "*.bmp" of the folder (any letter case of the extension), loaded
  // as a costume, in name order. A picture that cannot be decoded stays as
  // an entry with Loaded 0.
  void ReloadGallery(const QString& folder);
  // The scroll bar's maximum for a bar `barWidth` pixels wide.
  int ScrollMax(int barWidth) const;
  // The entry a press at x selects with the gallery scrolled to `start`:
  // at most the last entry; -1 for an empty gallery.
  int EntryAt(int x, int start) const;

  int Count() const { return static_cast<int>(Entries.size()); }
  std::vector<std::unique_ptr<TClothesItem>> Entries;
};

// The path for a new costume: folder + "figure" + the smallest n >= 1 whose
// file does not exist + ".bmp".
QString NewCostumePath(const QString& folder);

// Zoom by 1.25 (in) or 0.8 (out), kept within 0.2 .. 4.0; the turtle's layer
// and size follow and the page is marked modified.
void ZoomIn(TTurtles& turtles, TTurtle& turtle);
void ZoomOut(TTurtles& turtles, TTurtle& turtle);
// Mirror the costume picture left to right / upside down.
void MirrorLeftRight(TTurtles& turtles, TTurtle& turtle);
void MirrorUpDown(TTurtles& turtles, TTurtle& turtle);

}  // namespace vidoka::world
