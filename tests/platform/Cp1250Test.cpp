/*
 * Checks the conversions between code page 1250 bytes and Unicode at three levels: single
 * characters (Cp1250ToUnicode, UnicodeToCp1250), UTF-8 byte strings (Cp1250ToUtf8, Utf8ToCp1250,
 * Utf8FitsCp1250) and QString text (FromCp1250, ToCp1250, FitsCp1250). The helpers split the 256
 * byte values into the few listed in kUndefined and the rest. Tests can then demand an exact round
 * trip for every defined byte and a replacement character for each undefined one. Conversions
 * towards the code page are expected to give one '?' per character that has no byte, and one per
 * bad byte of malformed UTF-8, so outputs are compared whole, byte for byte.
 */
#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Cp1250.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::platform {
namespace {

constexpr std::array<unsigned char, 5> kUndefined = {0x81, 0x83, 0x88, 0x90, 0x98};

// Takes an int so the 0..255 loop counters compare directly with the unsigned char entries after
// promotion; a value outside the byte range matches no entry and gives false.
bool IsUndefined(int b) {
  for (const unsigned char u : kUndefined) {
    if (u == b) return true;
  }
  return false;
}

// Builds the 251 defined bytes (256 minus the 5 listed) in ascending order. NUL comes first and is
// kept because bytes are appended one at a time rather than read from a C string.
std::string DefinedBytes() {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (!IsUndefined(b)) all.push_back(static_cast<char>(b));
  }
  return all;
}

// The Hungarian test sentence with every accented vowel, small and capital.
constexpr std::string_view kHungarianUtf8 =
    "\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p "
    "\xC3\x81RV\xC3\x8DZT\xC5\xB0R\xC5\x90 T\xC3\x9CK\xC3\x96RF\xC3\x9AR\xC3\x93G\xC3\x89P";
// The same sentence in code-page bytes: each accented letter is one byte here against two in the
// UTF-8 form, so the two views differ in length but hold the same characters.
constexpr std::string_view kHungarianCp1250 =
    "\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p "
    "\xC1RV\xCDZT\xDBR\xD5 T\xDCK\xD6RF\xDAR\xD3G\xC9P";

// Checks byte by byte first, so a failure names the byte. It then checks the whole string of
// defined bytes through the UTF-8 and QString paths, which also covers NUL and control bytes
// inside one input.
TEST(Cp1250, EveryDefinedByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    if (IsUndefined(b)) continue;
    const char32_t cp = Cp1250ToUnicode(static_cast<unsigned char>(b));
    EXPECT_NE(cp, U'\uFFFD') << "byte " << b;
    // Preset to 0. A failed conversion that leaves it alone still shows up through the EXPECT_TRUE
    // on the return value, even for byte 0.
    unsigned char back = 0;
    EXPECT_TRUE(UnicodeToCp1250(cp, back)) << "byte " << b;
    EXPECT_EQ(back, b) << "byte " << b;
  }
  const std::string all = DefinedBytes();
  const std::string utf8 = Cp1250ToUtf8(all);
  EXPECT_TRUE(Utf8FitsCp1250(utf8));
  EXPECT_EQ(Utf8ToCp1250(utf8), all);
  // On the QString path the decoded text must encode back to the same 251 bytes and must be
  // reported as fitting the code page.
  EXPECT_EQ(ToCp1250(FromCp1250(all)), all);
  EXPECT_TRUE(FitsCp1250(FromCp1250(all)));
}

// Each undefined byte must decode to the replacement character at every level: as a code point,
// inside a UTF-8 string and inside a QString.
TEST(Cp1250, UndefinedBytesDecodeToReplacementCharacter) {
  for (const unsigned char b : kUndefined) {
    EXPECT_EQ(Cp1250ToUnicode(b), U'\uFFFD') << "byte " << int{b};
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Cp1250ToUtf8(one), "\xEF\xBF\xBD");
    EXPECT_EQ(FromCp1250(one), QString(QChar(0xFFFD)));
    // There is no way back to the undefined byte.
    EXPECT_EQ(ToCp1250(FromCp1250(one)), "?");
  }
}

// Spot checks of the table: 0x00, 0x41 and 0x7F map to themselves. The others are bytes from 0x80
// up, some with a code point unlike the byte value (0x80, 0x8A, 0xA3, 0xFF) and some equal to it
// (0xA0, 0xC1, 0xD7, 0xE1).
TEST(Cp1250, KnownEntriesOfTheTable) {
  struct Case {
    unsigned char byte;
    char32_t cp;
  };
  const Case cases[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x8A, 0x0160},
      {0x8E, 0x017D}, {0x99, 0x2122}, {0x9A, 0x0161}, {0xA0, 0x00A0}, {0xA3, 0x0141},
      {0xA5, 0x0104}, {0xB3, 0x0142}, {0xB9, 0x0105}, {0xC1, 0x00C1}, {0xC8, 0x010C},
      {0xD5, 0x0150}, {0xD7, 0x00D7}, {0xDB, 0x0170}, {0xDF, 0x00DF}, {0xE1, 0x00E1},
      {0xF5, 0x0151}, {0xF7, 0x00F7}, {0xFB, 0x0171}, {0xFE, 0x0163}, {0xFF, 0x02D9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1250ToUnicode(c.byte), c.cp) << "byte " << int{c.byte};
  }
}

// Runs the Hungarian sentence both ways through the UTF-8 functions and through the QString
// functions, and checks that the UTF-8 form is reported as fitting.
TEST(Cp1250, HungarianLettersBothWays) {
  EXPECT_EQ(Cp1250ToUtf8(kHungarianCp1250), kHungarianUtf8);
  EXPECT_EQ(Utf8ToCp1250(kHungarianUtf8), kHungarianCp1250);
  EXPECT_TRUE(Utf8FitsCp1250(kHungarianUtf8));

  // Built with an explicit size because the data of a string_view need not end in NUL.
  const QString text = QString::fromUtf8(kHungarianUtf8.data(), kHungarianUtf8.size());
  EXPECT_EQ(FromCp1250(kHungarianCp1250), text);
  EXPECT_EQ(ToCp1250(text), kHungarianCp1250);
}

// Each case pairs UTF-8 input with the expected code-page output. The fit check derives its
// expectation from that output: a case counts as fitting exactly when its expected output holds no
// '?'.
TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case {
    std::string_view utf8;
    std::string_view cp1250;
  };
  const Case cases[] = {
      {"a\xE2\x82\xAC" "b", "a\x80" "b"},                  // euro sign is in the code page
      {"\xE4\xB8\xAD", "?"},                              // CJK
      {"x\xF0\x9F\x98\x80y", "x?y"},                      // emoji: one '?', not four
      {"\xC2\x81", "?"},                                  // U+0081: its byte is undefined
      {"\xEF\xBF\xBD", "?"},                              // U+FFFD itself
      {"\xC3\xA5", "?"},                                  // a with ring: not in 1250
      {"\xC3\xA4\xC5\x91\xC5\x82", "\xE4\xF5\xB3"},       // a umlaut, o double acute, l stroke
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250) << c.utf8;
    EXPECT_EQ(Utf8FitsCp1250(c.utf8), c.cp1250.find('?') == std::string_view::npos) << c.utf8;
  }

  // Code points that must be refused: one whose byte is undefined, ones the table lacks, a
  // surrogate, U+FFFD itself, one above the BMP and one past U+10FFFF. On refusal the out byte
  // must become '?', not keep its preset 0.
  for (const char32_t cp : {char32_t{0x0081}, char32_t{0x00E5}, char32_t{0x4E2D}, char32_t{0xD800},
                            char32_t{0xFFFD}, char32_t{0x1F600}, char32_t{0x110000}}) {
    unsigned char byte = 0;
    EXPECT_FALSE(UnicodeToCp1250(cp, byte)) << static_cast<unsigned>(cp);
    EXPECT_EQ(byte, '?');
  }
}

// Every malformed sequence costs one '?' per byte it spans, and a good sequence after a bad lead
// is still decoded. For example, C3 C3 A1 gives '?' followed by the byte for the pair C3 A1.
// Utf8FitsCp1250 must be false for each case.
TEST(Cp1250, MalformedUtf8GivesOneQuestionMarkPerBadByte) {
  struct Case {
    std::string_view utf8;
    std::string_view cp1250;
    const char* what;
  };
  const Case cases[] = {
      {"\x80", "?", "stray continuation byte"},
      {"a\xBF" "b", "a?b", "stray continuation byte inside text"},
      {"\xC0\xAF", "??", "overlong two-byte lead C0"},
      {"\xC1\x81", "??", "overlong two-byte lead C1"},
      {"\xE0\x80\xAF", "???", "overlong three-byte form"},
      {"\xF0\x80\x80\xAF", "????", "overlong four-byte form"},
      {"\xED\xA0\x80", "???", "high surrogate"},
      {"\xED\xBF\xBF", "???", "low surrogate"},
      {"\xF4\x90\x80\x80", "????", "above U+10FFFF"},
      {"\xF5\x80\x80\x80", "????", "lead F5"},
      {"\xFE\xFF", "??", "bytes FE and FF"},
      {"a\xC3", "a?", "two-byte sequence cut at the end"},
      {"\xE2\x82", "??", "three-byte sequence cut at the end"},
      {"\xF0\x9F\x98", "???", "four-byte sequence cut at the end"},
      {"\xC3" "A", "?A", "lead followed by ASCII"},
      {"\xE2\x82" "A", "??A", "cut three-byte sequence followed by ASCII"},
      {"\xC3\xC3\xA1", "?\xE1", "lead followed by a good sequence"},
      {"\xC3\xA1\xC3", "\xE1?", "good sequence then a cut one"},
      {std::string_view("\0\xC3", 2), std::string_view("\0?", 2), "NUL is an ordinary character"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250) << c.what;
    EXPECT_FALSE(Utf8FitsCp1250(c.utf8)) << c.what;
  }
}

// Every two-byte input: exactly the well-formed two-byte sequences
// (C2..DF followed by 80..BF) are one character; everything else that is
// not two ASCII characters has a '?' for each bad byte.
TEST(Cp1250, EveryTwoByteInputIsDecodedStrictly) {
  // 65,536 inputs. ASSERT_EQ returns from the test at the first wrong length, so a broken decoder
  // reports once rather than thousands of times.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char in[2] = {static_cast<char>(first), static_cast<char>(second)};
      const std::string out = Utf8ToCp1250(std::string_view(in, 2));
      // The only well-formed two-byte sequences: leads C0 and C1 would be overlong, and leads from
      // E0 up need more than two bytes. Example: C3 A1 gives one output byte, while C0 AF gives
      // two.
      const bool pair = first >= 0xC2 && first <= 0xDF && second >= 0x80 && second <= 0xBF;
      ASSERT_EQ(out.size(), pair ? 1u : 2u) << first << " " << second;
      if (!pair) {
        // Without a pair each input byte stands alone: bytes below 0x80 pass through and every
        // byte from 0x80 up becomes '?'. For example, 41 80 gives "A?" and 80 41 gives "?A".
        EXPECT_EQ(out[0], first < 0x80 ? static_cast<char>(first) : '?') << first << " " << second;
        EXPECT_EQ(out[1], second < 0x80 ? static_cast<char>(second) : '?') << first << " " << second;
      }
    }
  }
}

// QString holds UTF-16, so characters above the BMP arrive as surrogate pairs. A valid pair must
// give one '?', and each lone or misordered surrogate its own '?'. None of these texts may count
// as fitting.
TEST(Cp1250Qt, SurrogatesBecomeOneQuestionMarkEach) {
  struct Case {
    QString text;
    std::string_view cp1250;
    const char* what;
  };
  // In this order a high and a low surrogate form one pair; the cases also use them alone or
  // swapped to build broken text.
  const QChar high(char16_t{0xD83D});
  const QChar low(char16_t{0xDE00});
  const Case cases[] = {
      {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), "a?b", "a pair is one character"},
      {QString(high) + QChar(u'x'), "?x", "lone high surrogate"},
      {QString(low) + QChar(u'x'), "?x", "lone low surrogate"},
      {QString(QChar(u'x')) + high, "x?", "high surrogate at the end"},
      {QString(low) + high, "??", "pair in the wrong order"},
      {QString::fromUtf8("\xE4\xB8\xAD"), "?", "character of the BMP outside the code page"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToCp1250(c.text), c.cp1250) << c.what;
    EXPECT_FALSE(FitsCp1250(c.text)) << c.what;
  }
  // Empty text fits, and so does ASCII text with one accented capital that the table holds.
  EXPECT_TRUE(FitsCp1250(QString()));
  EXPECT_TRUE(FitsCp1250(QStringLiteral("ELŐRE 100")));
}

// Both directions must honour the explicit length, so the middle NUL stays a character instead of
// ending the text.
TEST(Cp1250Qt, KeepsEmbeddedNulBytes) {
  const std::string_view bytes("a\0b", 3);
  const QString text = FromCp1250(bytes);
  // ASSERT because text.at(1) below would be out of range on a shorter result.
  ASSERT_EQ(text.size(), 3);
  EXPECT_EQ(text.at(1), QChar(u'\0'));
  EXPECT_EQ(ToCp1250(text), bytes);
}

}  // namespace
}  // namespace vidoka::platform
