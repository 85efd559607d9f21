// install.ini: the installer's pages, texts and the product being installed.
//
// Code page 1250 text. A line whose first character is '[' and last
// character is ']' starts a section, which runs to the next such line; a
// section is found by its whole header line, letter case ignored (the first
// of several equal headers counts). A key line is key "=" value: the key is
// the text before the first "=" (compared without regard to case), the value
// everything after it. A key asked for in a section that does not exist is
// looked up in the lines before the first section.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vidoka::install {

// An integer as the description files write them: blanks around it, an
// optional sign, decimal digits or "$" (or "0x") and hexadecimal digits;
// it must fit 32 bits (hexadecimal up to $FFFFFFFF, read as its bits).
std::optional<int32_t> ParseIniInteger(const QString& text);

class InstallIni {
 public:
  void SetLines(const QStringList& lines) { lines_ = lines; }
  const QStringList& Lines() const { return lines_; }

  // The value of a key in a section (named without brackets), or
  // `defaultValue` when the key is missing.
  QString Value(const QString& section, const QString& key,
                const QString& defaultValue = QString()) const;
  bool HasKey(const QString& section, const QString& key) const;
  // The integer of a key; `defaultValue` when missing or not a number.
  int32_t Integer(const QString& section, const QString& key, int32_t defaultValue) const;
  // A Windows colour value (0x00BBGGRR) of a key; `current` when missing or
  // not a number.
  uint32_t Colour(const QString& section, const QString& key, uint32_t current) const;

  // The section's lines, trimmed, without empty ones.
  QStringList SectionLines(const QString& section) const;
  // True when the section exists and has a non-empty line.
  bool HasSection(const QString& section) const { return !SectionLines(section).isEmpty(); }

 private:
  // Index of the first line after the section's header, and one past its
  // last line; for a missing section the lines before the first section.
  // `found` tells which.
  void SectionRange(const QString& section, qsizetype* begin, qsizetype* end, bool* found) const;
  std::optional<QString> Find(const QString& section, const QString& key) const;

  QStringList lines_;
};

}  // namespace vidoka::install
