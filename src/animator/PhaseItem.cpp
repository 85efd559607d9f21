/*
 * Keeps one phase: its picture, the mono mask the same size, the strip thumbnail, delay, number
 * and selection flag. A new item is a white 32 x 32 picture with a cleared mask and a white
 * thumbnail. BuildThumbnail redraws the thumbnail from Picture by nearest-neighbour sampling on
 * its own scan lines, with no painter. WriteFields and ReadFields move Delay and Picture through a
 * TaggedStream; ReadFields rebuilds Mask whenever a picture arrives, which keeps mask and picture
 * the same size.
 */
#include "animator/PhaseItem.h"

#include <cmath>
#include <vector>

#include "animator/AnimatorTypes.h"
#include "animator/PictureUtil.h"
#include "platform/qt/F_Streams32.h"

namespace vidoka::animator {

// nearbyint rounds in the current rounding mode, to the nearest even value by default: 2.5 gives
// 2, 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

TPhaseItem::TPhaseItem()
    : Thumbnail(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32),
      Mask(kNewSide, kNewSide, QImage::Format_Mono),
      Picture(kNewSide, kNewSide, QImage::Format_RGB32) {
  Thumbnail.fill(Qt::white);
  Mask.fill(0);
  Picture.fill(Qt::white);
}

void TPhaseItem::BuildThumbnail() {
  constexpr int box = kThumbnailSize;
  // The background is the thumbnail's previous bottom-left pixel, white for a new item.
  Thumbnail.fill(Thumbnail.pixel(0, box - 1));
  if (Picture.isNull()) return;
  const int w = Picture.width();
  const int h = Picture.height();
  QRect target;
  if (w > box || h > box) {
    const double a = static_cast<double>(w) / h;
    const double b = 1.0;  // the box is square
    if (a > b) {
      // A wide picture fills the width: 200 x 100 gives a = 2, th = 25 and y = RoundHalfEven(12.5)
      // = 12, so the target is (0, 12, 50, 25).
      const int th = static_cast<int>(box / a);
      target = QRect(0, RoundHalfEven((box - th) / 2.0), box, th);
    } else {
      // A tall picture fills the height: 100 x 200 gives tw = 25 at x = 12.
      const int tw = static_cast<int>(a * box);
      target = QRect(RoundHalfEven((box - tw) / 2.0), 0, tw, box);
    }
  } else {
    // A picture that fits is drawn 1:1 and centred: 30 x 20 lands at (10, 15).
    target = QRect(RoundHalfEven((box - w) / 2.0), RoundHalfEven((box - h) / 2.0), w, h);
  }
  if (target.isEmpty()) return;  // a picture of 1 x 1000 has no visible width here
  // Stretch-drawing without smoothing: every target pixel takes the source
  // pixel its centre falls on, which is what a nearest-neighbour stretch does.
  const QImage source = Picture.format() == QImage::Format_RGB32 || Picture.format() == QImage::Format_ARGB32
                            ? Picture
                            : Picture.convertToFormat(QImage::Format_RGB32);
  const int tw = target.width();
  const int th = target.height();
  std::vector<int> columns(static_cast<size_t>(tw));
  // Each target column samples the source column under its centre: w = 200, tw = 50 gives columns
  // 2, 6 ... 198; 64-bit arithmetic keeps (2x + 1) * w from overflowing.
  for (int x = 0; x < tw; ++x) columns[x] = static_cast<int>((int64_t{2 * x + 1} * w) / (2 * tw));
  for (int y = 0; y < th; ++y) {
    const int sy = static_cast<int>((int64_t{2 * y + 1} * h) / (2 * th));
    const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
    auto* dst = reinterpret_cast<QRgb*>(Thumbnail.scanLine(target.y() + y)) + target.x();
    // Alpha is forced opaque whatever the source held.
    for (int x = 0; x < tw; ++x) dst[x] = src[columns[x]] | 0xFF000000u;
  }
}

bool TPhaseItem::WriteFields(platform::TaggedStream& stream) const {
  // The picture is only written when the delay field was written.
  return stream.WriteFieldInteger(".SLEE", Delay) && stream.WriteFieldGraphic(".BITM", Picture, 24);
}

bool TPhaseItem::ReadFields(platform::TaggedStream& stream, bool* sawPicture) {
  std::string tag;
  // Fewer bytes than a tag cannot be a field: the record is complete, and
  // the cut that follows it is the section reader's to report.
  while (stream.Remaining() >= platform::TaggedStream::kTagSize && stream.NextField(tag)) {
    if (tag == ".SLEE") {
      QByteArray payload;
      if (!stream.ReadPayload(payload)) return false;
      // A payload of any other length leaves Delay as it was.
      if (payload.size() == 4) {
        const auto* b = reinterpret_cast<const uint8_t*>(payload.constData());
        // The four bytes are little-endian: 10 00 00 00 reads as 16.
        Delay = static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                                     uint32_t{b[3]} << 24);
      }
    } else if (tag == ".BITM") {
      QImage image;
      if (!stream.ReadGraphic(image)) return false;
      // An oversized bitmap rejects the record before Picture or Mask change.
      if (image.width() > kMaxPhaseSide || image.height() > kMaxPhaseSide) {
        return stream.Reject(QStringLiteral("phase picture of %1 x %2 pixels is larger than %3 x %3")
                                 .arg(image.width())
                                 .arg(image.height())
                                 .arg(kMaxPhaseSide));
      }
      Picture = ToPhasePicture(std::move(image));
      // A fresh cleared mask is made at the new picture's size.
      Mask = QImage(Picture.size(), QImage::Format_Mono);
      Mask.fill(0);
      if (sawPicture != nullptr) *sawPicture = true;
    } else if (!stream.SkipValue()) {
      return false;
    }
  }
  // The loop ends at too few remaining bytes or when NextField finds no further field; the result
  // is the stream's own state.
  return stream.Ok();
}

}  // namespace vidoka::animator
