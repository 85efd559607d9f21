/*
 * Builds the page as a picture for saving or printing. ExportPicture composes the view and leaves
 * out chosen layers. Enlarged scales the picture by whole factors. SavePngFile encodes it as PNG
 * in memory and then hands the bytes to the whole-file save. FitInto places the picture inside a
 * print area.
 */
#include "world/PageExport.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <unordered_set>

#include "platform/qt/SafeSave.h"
#include "world/Turtle.h"

namespace vidoka::world {

QImage ExportPicture(const TTurtles& turtles, bool withTurtles) {
  std::unordered_set<const TLayer*> leftOut;
  // The paint preview and the selection layer are always left out; either may not exist, hence the
  // null check.
  for (const TLayer* mark : {turtles.TempLayer(), turtles.SelectLayer()}) {
    if (mark) leftOut.insert(mark);
  }
  if (!withTurtles) {
    for (const auto& turtle : turtles.List) {
      // A turtle with an empty name is not looked up, and a name that finds no layer adds nothing
      // to the set.
      if (const TLayer* layer = turtle->Name.empty() ? nullptr : turtles.FindLayer(turtle->Name)) leftOut.insert(layer);
    }
  }
  // The set holds layer addresses, so layers are left out by identity, not by content.
  return turtles.View.Compose([&](const TLayer& layer) { return leftOut.count(&layer) == 0; });
}

QImage Enlarged(const QImage& picture, int scale) {
  if (scale <= 1 || picture.isNull()) return picture;
  // Qt's fast transformation is nearest neighbour: every pixel becomes a
  // square, no colour is mixed.
  return picture.scaled(picture.width() * scale, picture.height() * scale, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}

bool SavePngFile(const QString& path, const QImage& picture, QString* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // Encoding finishes in memory before any file is touched, so a null picture, a buffer that
  // cannot open or a failed encode leaves the file on disk as it was.
  if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
    if (error) *error = QStringLiteral("cannot write %1: the picture cannot be encoded as PNG").arg(path);
    return false;
  }
  return platform::SaveWholeFile(path, bytes, error);
}

QRect FitInto(QSize picture, const QRect& area) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  const QSize fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
  QRect r(QPoint(0, 0), fitted);
  r.moveCenter(area.center());
  // Keep the rectangle inside the area where centring rounds outwards.
  r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
  r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
  return r;
}

}  // namespace vidoka::world
