/*
 * Builds the costume gallery from a folder's bitmaps, maps scroll widths and presses to entry
 * indexes, picks a free name for a new costume, and zooms or mirrors a turtle's costume. The four
 * public transforms go through Zoom or Mirror. Each of these creates an empty costume if the
 * turtle has none and then calls AfterTransform, which refreshes the turtle's layer and size and
 * marks the page modified.
 */
#include "world/Gallery.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "platform/qt/Cp1250Qt.h"

namespace vidoka::world {

namespace {

void AfterTransform(TTurtles& turtles, TTurtle& turtle) {
  turtles.UpdateTurtleLayer(turtle);
  if (turtle.Costume) {
    turtle.Width = turtle.Costume->Picture.width();
    turtle.Height = turtle.Costume->Picture.height();
  }
  turtles.Modified = true;
}

void Zoom(TTurtles& turtles, TTurtle& turtle, bool in) {
  if (!turtle.Costume) turtle.Costume = std::make_unique<TClothesItem>();
  double& zoom = turtle.Costume->Zoom;
  // Zooming in from 1.0 gives 1.25, and from 3.5 it is capped at 4.0; zooming out from 0.25 gives
  // 0.2.
  zoom = in ? std::min(zoom * 1.25, 4.0) : std::max(zoom * 0.8, 0.2);
  AfterTransform(turtles, turtle);
}

void Mirror(TTurtles& turtles, TTurtle& turtle, bool horizontal) {
  if (!turtle.Costume) turtle.Costume = std::make_unique<TClothesItem>();
  QImage& picture = turtle.Costume->Picture;
  // With horizontal true the picture is flipped left to right only; with false it is flipped top
  // to bottom only.
  picture = picture.mirrored(horizontal, !horizontal);
  AfterTransform(turtles, turtle);
}

}  // namespace

void TClothesGallery::ReloadGallery(const QString& folder) {
  Entries.clear();
  QDir dir(folder);
  const QFileInfoList files =
      dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& file : files) {
    if (file.suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0) continue;
    auto entry = std::make_unique<TClothesItem>();
    // The stored name is converted to Cp1250, while LoadFromFile gets the original QString path.
    entry->FileName = platform::ToCp1250(file.filePath());
    entry->LoadFromFile(file.filePath());
    Entries.push_back(std::move(entry));
  }
}

int TClothesGallery::ScrollMax(int barWidth) const {
  if (Entries.empty()) return 0;
  // With 10 entries on a bar 180 wide, 180 / 45 = 4 cells are visible, so the maximum is 6.
  return std::max(0, Count() - barWidth / kGalleryCell);
}

int TClothesGallery::EntryAt(int x, int start) const {
  if (Entries.empty()) return -1;
  // A press at x 100 with start 2 gives 100 / 45 + 2 = 4, clamped to Count() - 1.
  return std::clamp(x / kGalleryCell + start, 0, Count() - 1);
}

QString NewCostumePath(const QString& folder) {
  const QDir dir(folder);
  // The loop stops at the first missing name: if figure1 and figure2 exist, the result is
  // figure3.bmp.
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("figure%1.bmp").arg(n);
    if (!QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
  }
}

void ZoomIn(TTurtles& turtles, TTurtle& turtle) { Zoom(turtles, turtle, true); }
void ZoomOut(TTurtles& turtles, TTurtle& turtle) { Zoom(turtles, turtle, false); }
void MirrorLeftRight(TTurtles& turtles, TTurtle& turtle) { Mirror(turtles, turtle, true); }
void MirrorUpDown(TTurtles& turtles, TTurtle& turtle) { Mirror(turtles, turtle, false); }

}  // namespace vidoka::world
