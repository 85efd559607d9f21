// The page of the turtle set: its size, the background and the fixed layers.
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QImageWriter>

#include <algorithm>
#include <optional>

#include "platform/core/Paths.h"
#include "platform/qt/BmpFile.h"
#include "world/PenStroke.h"
#include "world/Turtle.h"
#include "platform/qt/PictureFile.h"
#include "platform/qt/SafeSave.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Project.h"

namespace vidoka::world {

namespace {

// Largest page side the model accepts from any caller; SETGRAPHICSIZE
// clamps far below it.
constexpr int32_t kMaxPageSide = 8192;

// A copy of `image` at a new size, the old content at the top-left and the
// new area filled with `fill`.
QImage Resized(const QImage& image, int width, int height, QRgb fill) {
  QImage result(width, height, QImage::Format_ARGB32);
  result.fill(fill);
  if (!image.isNull()) {
    const int w = std::min(width, image.width());
    const int h = std::min(height, image.height());
    for (int y = 0; y < h; ++y) {
      std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y)), w,
                  reinterpret_cast<QRgb*>(result.scanLine(y)));
    }
  }
  return result;
}

// Copies the colour channels of `picture` onto `page` with its top-left at
// (x, y), opaquely.
void DrawOpaque(QImage& page, const QImage& picture, int x, int y) {
  const int left = std::max(0, x);
  const int top = std::max(0, y);
  const int right = std::min(page.width(), x + picture.width());
  const int bottom = std::min(page.height(), y + picture.height());
  for (int py = top; py < bottom; ++py) {
    auto* dst = reinterpret_cast<QRgb*>(page.scanLine(py));
    const auto* src = reinterpret_cast<const QRgb*>(picture.constScanLine(py - y));
    for (int px = left; px < right; ++px) dst[px] = src[px - x] | 0xFF000000u;
  }
}

}  // namespace

void TTurtles::SetPageSize(int32_t width, int32_t height) {
  width = std::clamp(width, 1, kMaxPageSide);
  height = std::clamp(height, 1, kMaxPageSide);
  PageWidth = width;
  PageHeight = height;
  OriginX = width / 2;
  OriginY = height / 2;
  View.Page = Resized(View.Page, width, height, 0xFFFFFFFFu);
  for (TLayer* layer : {DrawLayer(), TempLayer()}) {
    if (layer) layer->Bitmap = Resized(layer->Bitmap, width, height, 0u);
  }
  scratch_ = QImage();
  for (const auto& t : List) PlaceTurtleLayer(*t);
  for (const auto& item : Items) MoveItem(*item, item->X, item->Y);
  Modified = true;
}

void TTurtles::SetGraphicSize(int32_t width, int32_t height) {
  SetPageSize(std::clamp(width, 100, 1024), std::clamp(height, 100, 768));
}

void TTurtles::RedrawBackground() {
  View.Page.fill(0xFFFFFFFFu);
  if (BackPicture.width() > 0 && BackPicture.height() > 0) {
    DrawOpaque(View.Page, BackPicture, (PageWidth - BackPicture.width()) / 2,
               (PageHeight - BackPicture.height()) / 2);
  }
  Modified = true;
}

bool TTurtles::LoadBackground(const QString& file, QString* error) {
  const QFileInfo info(file);
  if (!info.isFile()) {
    if (error) *error = QStringLiteral("%1: no such file").arg(file);
    return false;
  }
  const QString ext = info.suffix().toUpper();
  QImage picture;
  if (ext == QLatin1String("BMP")) {
    picture = platform::ReadBmpFile(file, error);
  } else {
    QImageReader reader(file);
    if (ext == QLatin1String("JPG")) reader.setFormat("jpeg");
    reader.setAutoTransform(false);
    const QImage read = reader.read();
    if (read.isNull()) {
      if (error) *error = QStringLiteral("%1: %2").arg(file, reader.errorString());
    } else {
      // A 24-bit picture: transparent parts show white.
      picture = QImage(read.size(), QImage::Format_ARGB32);
      picture.fill(0xFFFFFFFFu);
      QPainter painter(&picture);
      painter.drawImage(0, 0, read);
    }
  }
  if (picture.isNull()) return false;
  // A saved project holds the background with every other picture of the
  // work: together they must stay within what a project may hold.
  const int64_t pixels = ProjectPixels(*this) - PicturePixels(BackPicture) + PicturePixels(picture);
  if (pixels > kMaxProjectPixels) {
    if (error) {
      *error = QStringLiteral("%1: with this picture the work would hold %2 pixels of pictures, "
                              "more than the %3 a project may hold")
                   .arg(file)
                   .arg(pixels)
                   .arg(kMaxProjectPixels);
    }
    return false;
  }
  picture = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) row[x] |= 0xFF000000u;
  }
  BackPicture = std::move(picture);
  DrawOpaque(View.Page, BackPicture, (PageWidth - BackPicture.width()) / 2,
             (PageHeight - BackPicture.height()) / 2);
  Modified = true;
  return true;
}

void TTurtles::FillBackground(uint32_t color) {
  BackColor = color;
  View.Page.fill(WinColorToPixel(color));
  Modified = true;
}

void TTurtles::Clear() { RedrawBackground(); }

void TTurtles::ClearScreen() {
  View.Page.fill(0xFFFFFFFFu);
  if (TLayer* layer = DrawLayer()) layer->Bitmap.fill(0u);
  Modified = true;
}

}  // namespace vidoka::world

namespace vidoka::world {

namespace {

QString DiskName(const std::string& name) {
  return QString::fromStdString(platform::ToFileSystemPath(name).string());
}

}  // namespace

bool TTurtles::SavePicture(const std::string& path) {
  QByteArray bytes;
  return platform::EncodePicture(ComposePage(), "JPEG", bytes) && platform::SaveWholeFile(DiskName(path), bytes);
}

bool TTurtles::SetShape(const std::string& path) {
  const std::optional<std::string> found = platform::FindFileNoCase(path);
  const QString file = DiskName(found.value_or(path));
  // Read once; every turtle that puts it on shares the decoded picture.
  TClothesItem loaded;
  loaded.FileName = platform::ToCp1250(file);
  loaded.LoadFromFile(file);
  if (loaded.Loaded == 1) {
    // A saved project holds every turtle's picture: the work must stay
    // within what a project may hold, or it could not be opened again.
    int64_t pixels = ProjectPixels(*this);
    const int64_t each = PicturePixels(loaded.Picture);
    for (const auto& t : List) {
      if (t->Active) pixels += each - CostumePixels(*t);
    }
    if (pixels > kMaxProjectPixels) return false;
  }
  for (const auto& t : List) {
    if (t->Active) t->WearCostume(loaded);
  }
  Modified = true;
  return true;
}

}  // namespace vidoka::world
