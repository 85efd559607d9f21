/*
 * Rewrites a text so every line ends with CR LF, scanning up to the next CR or LF and counting a
 * CR LF pair as one line end.
 */
#include "platform/core/TextLines.h"

namespace vidoka::platform {

std::string JoinTextLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && text[j] != '\r' && text[j] != '\n') ++j;
    out.append(text.substr(i, j - i));
    out.append("\r\n");
    // Skipping the LF of a CR LF pair keeps it one line end: "a\r\nb" gives "a\r\nb\r\n", not an
    // extra empty line.
    if (j < n && text[j] == '\r' && j + 1 < n && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return out;
}

}  // namespace vidoka::platform
