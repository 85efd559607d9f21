/*
 * Reads values from install.ini lines held in memory. SectionRange finds the lines of a section,
 * and Find scans them for the first line whose key matches. Value, HasKey, Integer and Colour are
 * all built on Find, while SectionLines lists the section's non-empty lines on its own terms.
 * ParseIniInteger turns a value's text into a 32-bit integer: decimal text is checked against the
 * signed range, and hexadecimal text is read as raw bits.
 */
#include "install/InstallIni.h"

namespace vidoka::install {
namespace {

bool IsHeader(const QString& line) {
  return line.size() >= 2 && line.front() == u'[' && line.back() == u']';
}

}  // namespace

// For example, "$FFFFFFFF" and "-$1" both give -1. "-2147483648" is accepted, but "2147483648" is
// refused.
std::optional<int32_t> ParseIniInteger(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
    negative = t[i] == u'-';
    ++i;
  }
  int base = 10;
  if (i < t.size() && t[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // A text that is empty after the sign and prefix is refused, for example "", "-", "$" or "0x".
  if (i >= t.size()) return std::nullopt;
  quint64 value = 0;
  for (; i < t.size(); ++i) {
    // Only ASCII digits count as decimal digits, and a-f (either case) only in base 16. Any other
    // character gives -1, which the next line refuses.
    const int digit = QChar(t[i]).isDigit() && t[i].unicode() < 128
                          ? t[i].unicode() - u'0'
                          : (base == 16 && t[i].toLower() >= u'a' && t[i].toLower() <= u'f'
                                 ? t[i].toLower().unicode() - u'a' + 10
                                 : -1);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * base + digit;
    // The check runs after every digit, so value never exceeds 0xFFFFFFFF before the next multiply
    // by 16 and cannot overflow quint64.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (base == 10) {
    if (negative ? value > 0x80000000ull : value > 0x7FFFFFFFull) return std::nullopt;
    const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return static_cast<int32_t>(signedValue);
  }
  const auto bits = static_cast<uint32_t>(value);
  // A negative hexadecimal value is the two's complement of its bits, so "-$10" gives -16.
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

// Lines are compared as stored, untrimmed, so a header with blanks around it is not a header. When
// the section is missing, start becomes 0 and the range covers the lines before the first header.
void InstallIni::SectionRange(const QString& section, qsizetype* begin, qsizetype* end,
                              bool* found) const {
  const QString header = u'[' + section + u']';
  qsizetype start = -1;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    if (IsHeader(lines_[i]) && QString::compare(lines_[i], header, Qt::CaseInsensitive) == 0) {
      start = i + 1;
      break;
    }
  }
  *found = start >= 0;
  if (start < 0) start = 0;
  qsizetype stop = start;
  while (stop < lines_.size() && !IsHeader(lines_[stop])) ++stop;
  *begin = start;
  *end = stop;
}

// The found flag is ignored here, so a missing section falls back to the preamble lines. The key
// is compared untrimmed, so in "Key = v" the key is "Key " and does not match "Key".
std::optional<QString> InstallIni::Find(const QString& section, const QString& key) const {
  qsizetype begin = 0;
  qsizetype end = 0;
  bool found = false;
  SectionRange(section, &begin, &end, &found);
  for (qsizetype i = begin; i < end; ++i) {
    const QString& line = lines_[i];
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    if (QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return std::nullopt;
}

QString InstallIni::Value(const QString& section, const QString& key,
                          const QString& defaultValue) const {
  return Find(section, key).value_or(defaultValue);
}

bool InstallIni::HasKey(const QString& section, const QString& key) const {
  return Find(section, key).has_value();
}

int32_t InstallIni::Integer(const QString& section, const QString& key, int32_t defaultValue) const {
  const auto value = Find(section, key);
  if (!value) return defaultValue;
  return ParseIniInteger(*value).value_or(defaultValue);
}

uint32_t InstallIni::Colour(const QString& section, const QString& key, uint32_t current) const {
  const auto value = Find(section, key);
  if (!value) return current;
  const auto number = ParseIniInteger(*value);
  if (!number) return current;
  // Only the low 24 bits are kept, so "$01FF0000" gives 0x00FF0000.
  return static_cast<uint32_t>(*number) & 0x00FFFFFFu;
}

QStringList InstallIni::SectionLines(const QString& section) const {
  qsizetype begin = 0;
  qsizetype end = 0;
  bool found = false;
  SectionRange(section, &begin, &end, &found);
  QStringList out;
  // Unlike Find, a missing section gives an empty list and not the preamble lines.
  if (!found) return out;
  for (qsizetype i = begin; i < end; ++i) {
    const QString line = lines_[i].trimmed();
    if (!line.isEmpty()) out << line;
  }
  return out;
}

}  // namespace vidoka::install
