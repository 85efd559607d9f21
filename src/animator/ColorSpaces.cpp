/*
 * Converts colours between RGB and the selector's integer HLS form, CMYK values and "$bbggrr"
 * text. RgbToHls and HlsToRgb use integer arithmetic and add half the divisor before each division
 * to round. This keeps results on the 0..240 and 0..255 scales. HueToRgb is the helper HlsToRgb
 * uses for each channel.
 */
#include "animator/ColorSpaces.h"

#include <algorithm>

namespace vidoka::animator {

THls RgbToHls(QRgb color) {
  const int r = qRed(color);
  const int g = qGreen(color);
  const int b = qBlue(color);
  const int cMax = std::max({r, g, b});
  const int cMin = std::min({r, g, b});
  THls out;
  // For white, (510 * 240 + 255) / 510 gives 240. For black it gives 0.
  out.lightness = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  // A grey has no hue, so it gets kHueUndefined (160) and saturation 0.
  if (cMax == cMin) {
    out.saturation = 0;
    out.hue = kHueUndefined;
    return out;
  }
  const int sum = cMax + cMin;
  const int diff = cMax - cMin;
  // Neither divisor can be zero here, because cMax differs from cMin.
  if (out.lightness <= kHlsMax / 2) {
    out.saturation = (diff * kHlsMax + sum / 2) / sum;
  } else {
    const int rest = 2 * kRgbMax - sum;
    out.saturation = (diff * kHlsMax + rest / 2) / rest;
  }
  // Each delta is the channel's distance from the maximum in sixths of the hue circle (40 units).
  // For pure red, gDelta = bDelta = 40 and rDelta = 0, so the hue is 0. For pure green the hue is
  // 80 + 40 - 40 = 80.
  const int rDelta = ((cMax - r) * (kHlsMax / 6) + diff / 2) / diff;
  const int gDelta = ((cMax - g) * (kHlsMax / 6) + diff / 2) / diff;
  const int bDelta = ((cMax - b) * (kHlsMax / 6) + diff / 2) / diff;
  int hue = 0;
  if (r == cMax) {
    hue = bDelta - gDelta;
  } else if (g == cMax) {
    hue = kHlsMax / 3 + rDelta - bDelta;
  } else {
    hue = 2 * kHlsMax / 3 + gDelta - rDelta;
  }
  // The sum can leave 0..240 by up to one sixth, so one wrap in either direction suffices.
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  out.hue = hue;
  return out;
}

namespace {

int HueToRgb(int n1, int n2, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  // The channel rises linearly over the first sixth, holds at n2 until half the circle, falls
  // until two thirds, then stays at n1.
  if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return n1;
}

}  // namespace

QRgb HlsToRgb(const THls& hls) {
  // Out-of-range inputs are clamped rather than rejected.
  const int h = std::clamp(hls.hue, 0, kHlsMax);
  const int l = std::clamp(hls.lightness, 0, kHlsMax);
  const int s = std::clamp(hls.saturation, 0, kHlsMax);
  if (s == 0) {
    const int v = l * kRgbMax / kHlsMax;
    return qRgb(v, v, v);
  }
  // magic2 is the channel's upper value and magic1 the lower, mirrored around the lightness.
  const int magic2 = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax
                                      : l + s - (l * s + kHlsMax / 2) / kHlsMax;
  const int magic1 = 2 * l - magic2;
  const auto channel = [&](int hue) {
    return std::clamp((HueToRgb(magic1, magic2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, 255);
  };
  // Red sits a third of the circle ahead of the hue and blue a third behind. HueToRgb wraps either
  // offset back into range.
  return qRgb(channel(h + kHlsMax / 3), channel(h), channel(h - kHlsMax / 3));
}

TCmyk RgbToCmyk(QRgb color) {
  TCmyk out;
  out.c = 255 - qRed(color);
  out.m = 255 - qGreen(color);
  out.y = 255 - qBlue(color);
  out.k = std::min({out.c, out.m, out.y});
  out.c -= out.k;
  out.m -= out.k;
  out.y -= out.k;
  return out;
}

QString HexOfColor(QRgb color) {
  // Blue comes first, so pure red gives "$0000ff".
  return QStringLiteral("$%1%2%3")
      .arg(qBlue(color), 2, 16, QLatin1Char('0'))
      .arg(qGreen(color), 2, 16, QLatin1Char('0'))
      .arg(qRed(color), 2, 16, QLatin1Char('0'));
}

}  // namespace vidoka::animator
