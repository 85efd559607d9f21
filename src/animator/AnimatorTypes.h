// Values every part of the Animator's document model shares: the document
// types, the colour depths, the transparent colour and the limits a reader
// holds a file to.
#pragma once

#include <QRgb>
#include <cstdint>

namespace vidoka::animator {

// The document type decides which formats, tools and views apply.
enum class TDocType : uint8_t { Bitmap = 0, Film = 1, Icon = 2, Cursor = 3, AnimatedCursor = 4 };

// Colour depths numbered like the bitmap pixel formats: 1, 4, 8 and 24 bits.
enum class TColorDepth : uint8_t { Bits1 = 1, Bits4 = 2, Bits8 = 3, Bits24 = 6 };

// Bits per pixel of a depth, and the depth of a bit count (false for any
// other count).
int BitsOf(TColorDepth depth);
bool DepthOfBits(int bits, TColorDepth& depth);

// Inside the Animator a pixel of this Windows colour value (red 88, green 87,
// blue 104) is transparent; as a pixel it is kTransparentPixel.
inline constexpr uint32_t kTransparentColor = 0x685758;
inline constexpr QRgb kTransparentPixel = 0xFF585768u;

// Limits every reader holds a document to, whatever its headers claim.
inline constexpr int kMaxPhaseSide = 1024;
inline constexpr int kMaxPhases = 4096;
// All phase pictures together, at 4 bytes a pixel.
inline constexpr int64_t kMaxDocumentBytes = int64_t{256} * 1024 * 1024;
inline constexpr int64_t kMaxDocumentPixels = kMaxDocumentBytes / 4;
// A phase strip is one picture of all phases side by side or stacked.
inline constexpr int64_t kMaxStripSide = int64_t{kMaxPhaseSide} * kMaxPhases;

}  // namespace vidoka::animator
