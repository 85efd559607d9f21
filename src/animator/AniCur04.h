// Icon (.ico), cursor (.cur) and animated-cursor (.ani) files.
//
// An icon or cursor file is the published resource-file layout: a 6-byte
// directory (reserved, type 1 icon or 2 cursor, image count), 16-byte
// entries (width, height, colour count, reserved, two 16-bit fields that are
// the hot spot of a cursor and planes and bit count of an icon, byte size
// and offset of the image), then the images. An image is a 40-byte (or
// larger) bitmap info header whose height counts the colour rows and the
// mask rows, the colour table, the colour rows and the 1-bit mask rows,
// each bottom-up and padded to 4 bytes; newer files may hold a PNG picture
// instead. An animated cursor is a RIFF form "ACON" with an "anih" header,
// optional "rate" and "seq " chunks, a "LIST" "INFO" of texts and a "LIST"
// "fram" of "icon" chunks, each a whole icon or cursor file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "animator/Palette.h"

namespace vidoka::animator {

// One icon or cursor image.
class TSubCursor {
 public:
  static constexpr uint16_t kIcon = 1;
  static constexpr uint16_t kCursor = 2;
  // The largest image an icon or cursor file can describe.
  static constexpr int kMaxSide = 256;

  // The directory and the first entry as read or to be written.
  uint16_t Reserved = 0;
  uint16_t Type = kIcon;
  uint16_t ImageCount = 1;
  uint8_t EntryWidth = 0;
  uint8_t EntryHeight = 0;
  uint8_t ColorCount = 0;
  uint8_t EntryReserved = 0;
  uint32_t ImageBytes = 0;
  uint32_t ImageOffset = 0;

  TLogPalette Palette;
  // The picture (Format_RGB32) with every masked pixel in the transparent
  // colour, and the mask (Format_Mono, index 1 where the pixel is
  // transparent).
  QImage Image;
  QImage MaskImage;
  int HotSpotX = 0;
  int HotSpotY = 0;
  int Width = 0;
  int Height = 0;
  // Bits per pixel of the stored image (32 for a PNG image).
  int BitCount = 0;

  // Reads the first image of an icon or cursor file. A file with several
  // images gives its first; the others are checked no further. Images of
  // 1, 4, 8, 24 and 32 bits per pixel and PNG images are read; a 32-bit or
  // PNG image whose alpha is used is transparent where alpha < 128,
  // otherwise the mask decides. Sides are at most kMaxSide. False, with
  // `error`, for anything damaged (a directory type other than 1 or 2
  // included).
  bool Read(QByteArrayView file, QString* error = nullptr);

  // The file of this one image at `bits` per pixel (1, 4, 8 or 24), with
  // the first 2^bits colours of Palette for indexed depths: a pixel whose
  // mask bit is set is written as index 0 (black at 24 bits) with mask 1,
  // any other as its nearest palette colour. The entry holds the hot spot
  // for a cursor and planes 1 and the bit count for an icon.
  QByteArray Write(int bits, QString* error = nullptr) const;

  // Sets Image and MaskImage from a phase picture: the mask is 1 where the
  // picture has the transparent colour.
  void SetFromPicture(const QImage& picture);
};

// An animated cursor, or a plain icon or cursor file read as one.
class TAniCursor {
 public:
  static constexpr int kAnihSize = 36;
  // The INFO texts kept as read, in this order.
  static const std::array<const char*, 22>& InfoTags();

  // The frames of an animated cursor; empty for a plain file.
  std::vector<TSubCursor> Frames;
  // The image of a plain file, or the first frame of an animated one.
  TSubCursor Current;
  int CurrentIndex = 0;
  QString FileName;
  // The "anih" header as read (36 bytes) and the INFO texts.
  QByteArray Anih;
  std::array<QByteArray, 22> Info;
  // Display rate of each frame in jiffies (1/60 s), from "rate", "seq " and
  // the header's default rate; 0 where the file gives none.
  std::vector<uint32_t> FrameRates;

  // Reads a file: a RIFF "ACON" form, or else one icon or cursor image. At
  // most kMaxPhases frames and kMaxDocumentPixels pixels in all. False, with
  // `error`, for anything damaged; the frames are then cleared.
  bool Read(QByteArrayView file, QString* error = nullptr);

  // The RIFF "ACON" form of `frames` (each a whole icon or cursor file) with
  // one rate a frame in jiffies and the non-empty INFO texts.
  static QByteArray WriteAnimated(const std::vector<QByteArray>& frames, const std::vector<uint32_t>& rates,
                                  const std::array<QByteArray, 22>& info = {});
};

// Delays in milliseconds and rates in jiffies (1/60 s), rounded; a rate is
// at least 1 jiffy.
uint32_t DelayToJiffies(int32_t ms);
int32_t JiffiesToDelay(uint32_t jiffies);

}  // namespace vidoka::animator
