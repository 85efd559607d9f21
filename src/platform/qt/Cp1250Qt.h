// QString <-> code page 1250, for the places where engine and file bytes
// meet the user interface. Built on the table codec of platform/core, since
// QStringConverter does not offer this code page on every Qt build.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vidoka::platform {

// The text of code-page-1250 bytes. The five bytes the code page leaves
// undefined become U+FFFD.
QString FromCp1250(std::string_view bytes);

// The code-page-1250 bytes of a text. Every character the code page cannot
// hold becomes one '?': a surrogate pair (a character outside the Basic
// Multilingual Plane) gives a single '?', and so does a lone surrogate.
std::string ToCp1250(const QString& text);

// True when ToCp1250 would keep every character of the text.
bool FitsCp1250(const QString& text);

// The path on disk of a code-page-1250 file name (see ToFileSystemPath).
QString DiskPath(std::string_view name);

// The decimal separator of the system locale as one code-page-1250 byte; a
// point when the locale's separator is not one such byte.
char LocaleDecimalSeparator();

}  // namespace vidoka::platform
