// One phase picture of the Animator's document.
#pragma once

#include <QImage>
#include <cstdint>

namespace vidoka::platform {
class TaggedStream;
}

namespace vidoka::animator {

class TPhaseList;

class TPhaseItem {
 public:
  static constexpr int kThumbnailSize = 50;
  static constexpr int kNewSide = 32;

  // A new item: Picture and Mask 32 x 32, a white 50 x 50 Thumbnail, Number,
  // Delay and Selected zero, no owner.
  TPhaseItem();

  int32_t Number = 0;
  TPhaseList* Owner = nullptr;
  // Display time in milliseconds.
  int32_t Delay = 0;
  // The preview in the phase strip (Format_RGB32).
  QImage Thumbnail;
  // The mask plane, one bit a pixel (Format_Mono), the size of Picture.
  QImage Mask;
  // The phase picture (Format_RGB32: 24 bits of colour).
  QImage Picture;
  bool Selected = false;

  // Redraws Thumbnail from Picture: filled with the thumbnail's own
  // bottom-left colour, then the picture unscaled and centred when it fits
  // in 50 x 50, else scaled to fit with its aspect kept, centred.
  void BuildThumbnail();

  // The phase fields of a film: ".SLEE" with Delay and ".BITM" with Picture
  // as a 24-bit bitmap file.
  bool WriteFields(platform::TaggedStream& stream) const;
  // Reads fields up to the next tag that does not begin with "." (left
  // unread) or the end. A ".SLEE" payload of another length than 4 and any
  // unknown field are passed over by their length. ".BITM" must hold a valid
  // bitmap within the phase limits; otherwise the stream's error tells why.
  // `sawPicture` tells whether a ".BITM" field was read.
  bool ReadFields(platform::TaggedStream& stream, bool* sawPicture = nullptr);
};

// Rounds halves to the even neighbour, as the original arithmetic does.
int RoundHalfEven(double value);

}  // namespace vidoka::animator
