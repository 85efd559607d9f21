// Whole numbers in the texts of the media formats (play strings, song text).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vidoka::media {

// A decimal integer: an optional sign and at least one digit, nothing else,
// within the range of int32_t. std::nullopt otherwise.
inline std::optional<int32_t> ParseInt32(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace vidoka::media
