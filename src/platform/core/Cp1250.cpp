#include "platform/core/Cp1250.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vidoka::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of the bytes 0x80..0xFF. The five bytes the code page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) hold U+FFFD.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

// The reverse direction: the defined upper-half entries sorted by code
// point, built at compile time and searched by bisection.
struct ReverseEntry {
  char16_t codePoint;
  unsigned char byte;
};

constexpr std::size_t kDefinedHigh = static_cast<std::size_t>(
    std::count_if(kHighHalf.begin(), kHighHalf.end(), [](char16_t c) { return c != kReplacement; }));
static_assert(kDefinedHigh == 123, "code page 1250 leaves exactly five bytes undefined");

constexpr std::array<ReverseEntry, kDefinedHigh> kReverse = [] {
  std::array<ReverseEntry, kDefinedHigh> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] != kReplacement) {
      out[n++] = ReverseEntry{kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    }
  }
  std::sort(out.begin(), out.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.codePoint < b.codePoint; });
  return out;
}();

// Decodes one code point starting at s[i] and moves i past it. A byte that
// does not start a well-formed sequence (stray continuation byte, C0/C1 or
// F5..FF lead, overlong form, surrogate, value above U+10FFFF, sequence cut
// short) yields U+FFFD and i moves on by exactly that one byte, so every bad
// byte is replaced on its own.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  // Allowed range of the first continuation byte; it is narrower after a
  // few leads (Unicode table 3-7) and that excludes overlongs, surrogates
  // and values above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++i;
    return kReplacement;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= s.size()) {
      ++i;
      return kReplacement;
    }
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (b < low || b > high) {
      ++i;
      return kReplacement;
    }
    low = 0x80;
    high = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
  }
  i += length;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    // Every code point of the table lies in the Basic Multilingual Plane.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t Cp1250ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  return kHighHalf[byte - 0x80];
}

bool UnicodeToCp1250(char32_t cp, unsigned char& byte) {
  if (cp < 0x80) {
    byte = static_cast<unsigned char>(cp);
    return true;
  }
  if (cp != kReplacement && cp <= 0xFFFF) {
    const auto it = std::lower_bound(
        kReverse.begin(), kReverse.end(), cp,
        [](const ReverseEntry& e, char32_t value) { return e.codePoint < value; });
    if (it != kReverse.end() && it->codePoint == cp) {
      byte = it->byte;
      return true;
    }
  }
  byte = '?';
  return false;
}

std::string Cp1250ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    AppendUtf8(out, Cp1250ToUnicode(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string Utf8ToCp1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char byte = 0;
    UnicodeToCp1250(NextCodePoint(utf8, i), byte);  // '?' when it has none
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

bool Utf8FitsCp1250(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char byte = 0;
    if (!UnicodeToCp1250(NextCodePoint(utf8, i), byte)) return false;
  }
  return true;
}

}  // namespace vidoka::platform
