// Code page 1250 (Central European, Windows) <-> Unicode.
//
// Both directions are total: every byte maps to a code point (the five bytes
// the code page leaves undefined map to U+FFFD on the way in), and a code
// point the code page cannot hold becomes '?' on the way out.
#pragma once

#include <string>
#include <string_view>

namespace vidoka::platform {

// Unicode code point of one code-page-1250 byte.
char32_t Cp1250ToUnicode(unsigned char byte);

// Code-page-1250 byte of a code point; false (and '?') when there is none.
bool UnicodeToCp1250(char32_t cp, unsigned char& byte);

// Whole texts. UTF-8 input that is malformed counts as U+FFFD per bad byte.
std::string Cp1250ToUtf8(std::string_view bytes);
std::string Utf8ToCp1250(std::string_view utf8);

// True when every character of the UTF-8 text has a code-page-1250 byte.
bool Utf8FitsCp1250(std::string_view utf8);

}  // namespace vidoka::platform
