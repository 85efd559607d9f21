#include "platform/qt/Cp1250Qt.h"

#include <QLocale>

#include "platform/core/Cp1250.h"
#include "platform/core/Paths.h"

namespace vidoka::platform {
namespace {

// Calls sink(byte, ok) once per character of the text, where a surrogate
// pair counts as one character and never has a code-page-1250 byte.
template <typename Sink>
void ForEachCp1250(const QString& text, Sink&& sink) {
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
      ++i;  // the pair is one character
      if (!sink('?', false)) return;
      continue;
    }
    unsigned char byte = '?';
    const bool ok = !c.isSurrogate() && UnicodeToCp1250(c.unicode(), byte);
    if (!sink(ok ? byte : static_cast<unsigned char>('?'), ok)) return;
  }
}

}  // namespace

QString FromCp1250(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char b : bytes) {
    // Every code point of the code page lies in the Basic Multilingual Plane.
    out.append(QChar(static_cast<char16_t>(Cp1250ToUnicode(static_cast<unsigned char>(b)))));
  }
  return out;
}

std::string ToCp1250(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  ForEachCp1250(text, [&out](unsigned char byte, bool) {
    out.push_back(static_cast<char>(byte));
    return true;
  });
  return out;
}

bool FitsCp1250(const QString& text) {
  bool fits = true;
  ForEachCp1250(text, [&fits](unsigned char, bool ok) {
    fits = ok;
    return ok;  // stop at the first character that does not fit
  });
  return fits;
}

QString DiskPath(std::string_view name) {
  const std::u8string utf8 = ToFileSystemPath(name).u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

char LocaleDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  if (point.size() != 1 || !FitsCp1250(point)) return '.';
  return ToCp1250(point)[0];
}

}  // namespace vidoka::platform
