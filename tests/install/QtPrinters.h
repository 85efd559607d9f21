// Readable QStrings in test failures. Every test file of this program
// includes it, so that gtest's printer for QString is the same everywhere
// (a file without it would instantiate the element-wise container printer).
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
