/*
 * Turns icon, cursor and animated-cursor files into a phase document, and writes a document back
 * out. The import functions read the file with TSubCursor or TAniCursor and build a fresh
 * TPhaseList of one phase per image. DepthFromColors chooses the depth and palette, and
 * TakeDocument hands the document to the target list. A failed read therefore leaves the target
 * unchanged. ExportAnimatedCursor writes each phase as an icon or cursor file, then returns the
 * single file or wraps them all in an ACON form.
 */
#include "animator/CursorImport.h"

#include <QSet>
#include <algorithm>

#include "animator/AniCur04.h"
#include "animator/PictureUtil.h"

namespace vidoka::animator {

namespace {

bool Fail(QString* error, const QString& message) {
  if (error != nullptr) *error = message;
  return false;
}

bool Covers(const QList<QRgb>& palette, const QSet<QRgb>& colors) {
  // An empty colour set is always covered.
  for (const QRgb c : colors) {
    if (!palette.contains(c)) return false;
  }
  return true;
}

// A phase for `sub`'s picture, scaled to the phase size when it differs.
std::unique_ptr<TPhaseItem> PhaseOf(const TSubCursor& sub, int width, int height, int32_t delay) {
  auto item = std::make_unique<TPhaseItem>();
  item->Picture = sub.Image;
  item->Mask = sub.MaskImage;
  // Fast transformation does not blend pixels, so scaled masks keep only mask values and pictures
  // gain no new colours.
  if (sub.Image.width() != width || sub.Image.height() != height) {
    item->Picture = sub.Image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    item->Mask = sub.MaskImage.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  item->Delay = delay;
  return item;
}

void ApplyDepth(TPhaseList& fresh, const TLogPalette& filePalette) {
  TLogPalette palette;
  fresh.ColorDepth = DepthFromColors(fresh, filePalette, palette);
  fresh.Palette = palette;
  fresh.SelectOnly(0);
}

}  // namespace

TColorDepth DepthFromColors(const TPhaseList& list, const TLogPalette& filePalette, TLogPalette& palette) {
  QSet<QRgb> colors;
  bool many = false;
  // Counting stops as soon as more than 256 distinct opaque colours are found, because beyond that
  // only 24 bits can apply.
  for (int i = 0; i < list.Count() && !many; ++i) {
    const QImage picture = ToPhasePicture(list.Phase(i).Picture);
    for (int y = 0; y < picture.height() && !many; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        // Transparent pixels do not count as drawn colours.
        if (line[x] == kTransparentPixel) continue;
        colors.insert(line[x]);
        if (colors.size() > 256) {
          many = true;
          break;
        }
      }
    }
  }
  QSet<QRgb> drawn = colors;
  drawn.insert(qRgb(255, 255, 255));  // the white bitmap around and under the picture
  TColorDepth depth = TColorDepth::Bits24;
  // A picture drawn only in black gives {black, white}, two colours, so it gets 1 bit.
  if (drawn.size() <= 2) {
    depth = TColorDepth::Bits1;
  } else if (drawn.size() <= 16) {
    depth = TColorDepth::Bits4;
  } else if (!many && drawn.size() <= 256) {
    depth = TColorDepth::Bits8;
  }
  palette = TLogPalette();
  if (depth == TColorDepth::Bits24) return depth;
  // room is 2, 16 or 256 entries.
  const int room = 1 << BitsOf(depth);
  const QList<QRgb> fromFile = filePalette.Colors().mid(0, room);
  const QList<QRgb> standard = StandardPalette(depth).Colors();
  // The file's palette is preferred when its first room colours hold every drawn colour, then the
  // standard palette, and only then one built from the colours themselves.
  if (!fromFile.isEmpty() && Covers(fromFile, colors)) {
    palette = filePalette;
  } else if (Covers(standard, colors)) {
    palette = StandardPalette(depth);
  } else {
    QList<QRgb> own(drawn.begin(), drawn.end());
    // Sorting makes the same colour set always give the same palette order.
    std::sort(own.begin(), own.end());
    palette = TLogPalette::FromColors(own);
  }
  return depth;
}

bool ImportIconFile(QByteArrayView bytes, TPhaseList& list, QString* error) {
  TSubCursor icon;
  if (!icon.Read(bytes, error)) return false;
  TPhaseList fresh(icon.Width, icon.Height);
  // The icon keeps the target's default delay, and its single phase has delay 0.
  fresh.DefaultDelay = list.DefaultDelay;
  fresh.AddPhase(PhaseOf(icon, icon.Width, icon.Height, 0));
  fresh.DocType = TDocType::Icon;
  ApplyDepth(fresh, icon.Palette);
  list.TakeDocument(fresh);
  return true;
}

bool ImportCursorFile(QByteArrayView bytes, TPhaseList& list, QString* error) {
  TAniCursor file;
  if (!file.Read(bytes, error)) return false;
  const TSubCursor& first = file.Current;
  TPhaseList fresh(first.Width, first.Height);
  fresh.DefaultDelay = TPhaseList::kStartDelay;
  fresh.HotSpotX = first.HotSpotX;
  fresh.HotSpotY = first.HotSpotY;
  if (file.Frames.empty()) {
    fresh.DocType = first.Type == TSubCursor::kCursor ? TDocType::Cursor : TDocType::Icon;
    fresh.AddPhase(PhaseOf(first, first.Width, first.Height, fresh.DefaultDelay));
  } else {
    fresh.DocType = TDocType::AnimatedCursor;
    for (size_t i = 0; i < file.Frames.size(); ++i) {
      const uint32_t rate = file.FrameRates[i];
      // A frame with rate 0 takes the default delay.
      const int32_t delay = rate == 0 ? fresh.DefaultDelay : JiffiesToDelay(rate);
      // Every frame is scaled to the first frame's size.
      fresh.AddPhase(PhaseOf(file.Frames[i], first.Width, first.Height, delay));
    }
  }
  ApplyDepth(fresh, first.Palette);
  list.TakeDocument(fresh);
  return true;
}

QByteArray ExportAnimatedCursor(const TPhaseList& list, TCursorFile kind, QString* error) {
  if (list.Count() == 0) {
    Fail(error, QStringLiteral("the document has no phases"));
    return {};
  }
  // A plain icon or cursor file holds exactly one phase.
  if (kind != TCursorFile::Animated && list.Count() != 1) {
    Fail(error, QStringLiteral("an icon or cursor file holds one phase, and the document has %1 "
                               "(an animated cursor (.ani) holds them all)")
                    .arg(list.Count()));
    return {};
  }
  uint16_t type = kind == TCursorFile::Icon ? TSubCursor::kIcon : TSubCursor::kCursor;
  // The document type, when it is icon or cursor, overrides the requested kind for a single file.
  if (list.DocType == TDocType::Icon) type = TSubCursor::kIcon;
  if (list.DocType == TDocType::Cursor || list.DocType == TDocType::AnimatedCursor) type = TSubCursor::kCursor;
  const int bits = BitsOf(list.ColorDepth);
  std::vector<QByteArray> frames;
  std::vector<uint32_t> rates;
  for (int i = 0; i < list.Count(); ++i) {
    TSubCursor sub;
    // Frames of an animated cursor are always written as cursors.
    sub.Type = kind == TCursorFile::Animated ? TSubCursor::kCursor : type;
    sub.Palette = list.Palette;
    sub.SetFromPicture(list.Phase(i).Picture);
    // The hot spot is clamped into the picture, so an empty picture gives 0.
    sub.HotSpotX = std::clamp(list.HotSpotX, 0, std::max(0, sub.Width - 1));
    sub.HotSpotY = std::clamp(list.HotSpotY, 0, std::max(0, sub.Height - 1));
    QByteArray bytes = sub.Write(bits, error);
    // An empty result aborts the export, with the reason left by Write.
    if (bytes.isEmpty()) return {};
    frames.push_back(std::move(bytes));
    // For example, 100 ms becomes 6 jiffies.
    rates.push_back(DelayToJiffies(list.Phase(i).Delay));
  }
  if (kind != TCursorFile::Animated) return frames.front();
  return TAniCursor::WriteAnimated(frames, rates);
}

}  // namespace vidoka::animator
