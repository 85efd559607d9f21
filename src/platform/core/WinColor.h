// Windows colour values (0x00BBGGRR), as Logo programs, dialogs and files
// hold them, and the 32-bit ARGB pixels (0xAARRGGBB) of our bitmaps.
#pragma once

#include <cstdint>

namespace vidoka::platform {

inline constexpr uint32_t clWhite = 0x00FFFFFF;
inline constexpr uint32_t clBlack = 0x00000000;

// A Windows colour value as the opaque pixel 0xFFRRGGBB.
constexpr uint32_t WinColorToPixel(uint32_t color) {
  const uint32_t r = color & 0xFFu;
  const uint32_t g = (color >> 8) & 0xFFu;
  const uint32_t b = (color >> 16) & 0xFFu;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The opposite: 0x00BBGGRR of a pixel, alpha dropped.
constexpr uint32_t PixelToWinColor(uint32_t pixel) {
  const uint32_t r = (pixel >> 16) & 0xFFu;
  const uint32_t g = (pixel >> 8) & 0xFFu;
  const uint32_t b = pixel & 0xFFu;
  return (b << 16) | (g << 8) | r;
}

// The red, green and blue parts of a Windows colour value.
constexpr uint32_t WinColorRed(uint32_t color) { return color & 0xFFu; }
constexpr uint32_t WinColorGreen(uint32_t color) { return (color >> 8) & 0xFFu; }
constexpr uint32_t WinColorBlue(uint32_t color) { return (color >> 16) & 0xFFu; }
// A Windows colour value from its parts (each taken modulo 256).
constexpr uint32_t MakeWinColor(uint32_t r, uint32_t g, uint32_t b) {
  return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}

}  // namespace vidoka::platform
