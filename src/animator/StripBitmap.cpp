/*
 * Writes the phases as one strip bitmap and reads such a bitmap back into phases. StripPicture
 * copies each phase's rows into a white RGB32 strip. StripBytes encodes that strip at 24 bits or
 * as an indexed bitmap with a palette, and SaveStrip writes those bytes to the file. ReadStrip
 * decodes a bitmap and cuts it into equal phases in a fresh list, which replaces the target only
 * after every check has passed.
 */
#include "animator/StripBitmap.h"

#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "animator/Dib.h"
#include "animator/PictureUtil.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/SafeSave.h"

namespace vidoka::animator {

namespace {

// Always returns false, so callers can return Fail(...) directly. The message is dropped when no
// error string was passed.
bool Fail(QString* error, const QString& message) {
  if (error != nullptr) *error = message;
  return false;
}

}  // namespace

QImage StripPicture(const TPhaseList& list, const TStripOptions& options) {
  int first = 0;
  int n = list.Count();
  // With currentOnly set but no current phase, every phase is used.
  if (options.currentOnly && list.CurrentIndex() >= 0) {
    first = list.CurrentIndex();
    n = 1;
  }
  if (n == 0) return {};
  const bool horizontal = options.arrangement == TStripArrangement::Horizontal;
  const int64_t w = horizontal ? int64_t{n} * list.PhaseWidth : list.PhaseWidth;
  const int64_t h = horizontal ? list.PhaseHeight : int64_t{n} * list.PhaseHeight;
  // The sizes are computed in 64 bits so that n times the phase size cannot overflow before the
  // int conversion. For example, 200 phases 100 pixels wide give a strip 20000 pixels wide, which
  // is checked against kMaxStripSide.
  if (w <= 0 || h <= 0 || w > kMaxStripSide || h > kMaxStripSide || w * h > kMaxDocumentPixels) return {};
  QImage strip(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
  strip.fill(Qt::white);
  for (int k = 0; k < n; ++k) {
    const QImage& picture = list.Phase(first + k).Picture;
    const int x = horizontal ? k * list.PhaseWidth : 0;
    const int y = horizontal ? 0 : k * list.PhaseHeight;
    // Rows are copied directly: a painter on a long strip is much slower.
    const QImage rgb = ToPhasePicture(picture);
    // The copy is clipped to the phase size when a picture differs from PhaseWidth x PhaseHeight,
    // and the uncovered part stays white.
    const int cw = std::min(rgb.width(), list.PhaseWidth);
    const int ch = std::min(rgb.height(), list.PhaseHeight);
    for (int row = 0; row < ch; ++row) {
      std::memcpy(strip.scanLine(y + row) + x * 4, rgb.constScanLine(row), static_cast<size_t>(cw) * 4);
    }
  }
  return strip;
}

QByteArray StripBytes(const TPhaseList& list, const TStripOptions& options, QString* error) {
  const QImage strip = StripPicture(list, options);
  if (strip.isNull()) {
    Fail(error, QStringLiteral("the document has no phases to save, or its strip is too large"));
    return {};
  }
  const int bits = BitsOf(list.ColorDepth);
  if (bits == 24) return platform::WriteBmp(strip, 24, kMaxStripSide, error);
  QList<QRgb> palette = list.Palette.Colors();
  if (palette.isEmpty()) palette = StandardPalette(list.ColorDepth).Colors();
  return WriteIndexedBmp(strip, bits, palette, error);
}

bool SaveStrip(const TPhaseList& list, const QString& path, const TStripOptions& options, QString* error) {
  const QByteArray bytes = StripBytes(list, options, error);
  if (bytes.isEmpty()) return false;
  return platform::SaveWholeFile(path, bytes, error);
}

bool ReadStrip(QByteArrayView bytes, int phases, TStripArrangement arrangement, TPhaseList& into,
               QString* error) {
  if (phases < 1 || phases > kMaxPhases) {
    return Fail(error, QStringLiteral("phase count %1 is outside 1..%2").arg(phases).arg(kMaxPhases));
  }
  QString reason;
  QImage picture = platform::ReadBmp(bytes, kMaxStripSide, &reason);
  if (picture.isNull()) return Fail(error, reason);
  QList<QRgb> palette;
  int bits = 0;
  // The palette and bit count are read from the same bytes. A failure here rejects the file even
  // though the picture itself decoded.
  if (!ReadBmpPalette(bytes, palette, bits, &reason)) return Fail(error, reason);

  const bool horizontal = arrangement == TStripArrangement::Horizontal;
  // Integer division drops the remainder: a strip 305 pixels wide cut into 3 phases gives phases
  // 101 pixels wide, and the last 2 columns are lost.
  const int width = horizontal ? picture.width() / phases : picture.width();
  const int height = horizontal ? picture.height() : picture.height() / phases;
  if (width < 1 || height < 1) {
    return Fail(error, QStringLiteral("a %1 x %2 picture cannot hold %3 phases")
                           .arg(picture.width())
                           .arg(picture.height())
                           .arg(phases));
  }
  if (width > kMaxPhaseSide || height > kMaxPhaseSide) {
    return Fail(error, QStringLiteral("phases of %1 x %2 pixels are larger than %3 x %3")
                           .arg(width)
                           .arg(height)
                           .arg(kMaxPhaseSide));
  }
  const QImage rgb = ToPhasePicture(std::move(picture));
  TPhaseList fresh(width, height);
  // The fresh list starts with the target's delay, hot spot, depth and palette. Depth and palette
  // change only for a file of 8 bits or fewer whose bit count DepthOfBits maps to a depth.
  fresh.DefaultDelay = into.DefaultDelay;
  fresh.HotSpotX = into.HotSpotX;
  fresh.HotSpotY = into.HotSpotY;
  fresh.ColorDepth = into.ColorDepth;
  fresh.Palette = into.Palette;
  TColorDepth depth;
  if (bits <= 8 && DepthOfBits(bits, depth)) {
    fresh.ColorDepth = depth;
    fresh.Palette = TLogPalette::FromColors(palette);
  }
  for (int k = 0; k < phases; ++k) {
    // AddBlankPhase gives each phase a PhaseWidth x PhaseHeight picture, and each row copy fills
    // one row of it. The thumbnail is rebuilt after the pixels are copied in.
    TPhaseItem& phase = fresh.AddBlankPhase();
    const int x = horizontal ? k * width : 0;
    const int y = horizontal ? 0 : k * height;
    for (int row = 0; row < height; ++row) {
      std::memcpy(phase.Picture.scanLine(row), rgb.constScanLine(y + row) + x * 4, static_cast<size_t>(width) * 4);
    }
    phase.BuildThumbnail();
  }
  fresh.DocType = phases > 1 ? TDocType::Film : TDocType::Bitmap;
  // The target is replaced only here, so every failure above leaves it unchanged.
  into.TakeDocument(fresh);
  return true;
}

}  // namespace vidoka::animator
