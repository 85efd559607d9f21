// The colour selector's colour spaces: hue, lightness and saturation in the
// system's integer form (0..240 each, colour channels 0..255, grey has hue
// 160), the CMYK edits, and the hexadecimal form "$bbggrr".
#pragma once

#include <QRgb>
#include <QString>

namespace vidoka::animator {

inline constexpr int kHlsMax = 240;
inline constexpr int kRgbMax = 255;
inline constexpr int kHueUndefined = kHlsMax * 2 / 3;

struct THls {
  int hue = 0;
  int lightness = 0;
  int saturation = 0;
  bool operator==(const THls&) const = default;
};

struct TCmyk {
  int c = 0;
  int m = 0;
  int y = 0;
  int k = 0;
  bool operator==(const TCmyk&) const = default;
};

THls RgbToHls(QRgb color);
QRgb HlsToRgb(const THls& hls);
// c = 255 - red, m = 255 - green, y = 255 - blue, k = min(c, m, y), then
// c, m, y reduced by k (unscaled: the edits cut them to 0..100).
TCmyk RgbToCmyk(QRgb color);
// "$" and blue, green, red as two lower-case hexadecimal digits each.
QString HexOfColor(QRgb color);

}  // namespace vidoka::animator
