// Tables and conversions of the engine's shared vocabulary.
#include "engine/LogoVar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Cp1250.h"

namespace vidoka::engine {
namespace {

// The engine works on code-page-1250 bytes; tests are written in UTF-8.
std::string Cp(std::string_view utf8) { return platform::Utf8ToCp1250(utf8); }
// Converts engine bytes back to UTF-8 so failure messages and name checks read as they are
// written.
std::string Utf8(std::string_view cp1250) { return platform::Cp1250ToUtf8(cp1250); }

// Builds a number record with code cNumber; Word and Boolean below do the same with cQuoted and
// cBoolean, matching how the evaluator tags values.
TDataRec Number(double v) {
  TDataRec r;
  r.Kind = TDataKind::dkNumber;
  r.Code = cNumber;
  r.Value = v;
  return r;
}

TDataRec Word(std::string_view text) {
  TDataRec r;
  r.Kind = TDataKind::dkWord;
  r.Code = cQuoted;
  r.Text = std::string(text);
  return r;
}

TDataRec Boolean(double v) {
  TDataRec r;
  r.Kind = TDataKind::dkBoolean;
  r.Code = cBoolean;
  r.Value = v;
  return r;
}

// The non-finite rows check that conversions refuse NaN and infinities instead of producing a
// number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Primitive table -------------------------------------------------------

TEST(PrimitiveTable, LayoutValueWordsThenMainRows) {
  // The primitive table is one array. Its first 12 rows are the value words and the remaining 223
  // the main table, so both views are slices of it, checked through their data pointers.
  const auto all = PrimitiveTable();
  const auto words = ValueWordTable();
  const auto main = MainTable();
  ASSERT_EQ(all.size(), 235u);
  ASSERT_EQ(words.size(), 12u);
  ASSERT_EQ(main.size(), 223u);
  EXPECT_EQ(words.data(), all.data());
  EXPECT_EQ(main.data(), all.data() + 12);

  EXPECT_EQ(Utf8(words.front().Name), "HEADING");
  EXPECT_EQ(Utf8(words.back().Name), "YHELY");
  EXPECT_EQ(Utf8(main.front().Name), "DPIC");
  EXPECT_EQ(Utf8(main.back().Name), "NEFIGYELJ");
}

TEST(PrimitiveTable, OnlyRtIsStoredTwiceAndEveryNameIsFoldedAndRoundTrips) {
  // Collects every code stored under each name, to find names that appear more than once.
  std::map<std::string, std::vector<int32_t>> seen;
  for (const TCmdRec& r : PrimitiveTable()) {
    seen[r.Name].push_back(r.Code);
    // Each stored name is already in folded case, so folding it changes nothing.
    EXPECT_EQ(FoldCase(r.Name), r.Name) << Utf8(r.Name);
    // A letter lost on the way to code page 1250 would show as '?'; the
    // real '?' of a few spellings is always their last character.
    const std::string u = Utf8(r.Name);
    EXPECT_TRUE(u.find('?') == std::string::npos || u.find('?') == u.size() - 1) << u;
  }
  for (const auto& [name, codes] : seen) {
    // RT is the one name stored twice, both times with cRight; every other name has exactly one
    // row.
    if (name == "RT")
      EXPECT_EQ(codes, (std::vector<int32_t>{cRight, cRight}));
    else
      EXPECT_EQ(codes.size(), 1u) << Utf8(name);
  }
}

TEST(PrimitiveTable, CodesWithoutSpellingAreAbsent) {
  std::set<int32_t> codes;
  for (const TCmdRec& r : PrimitiveTable()) codes.insert(r.Code);
  for (int32_t code : {3003, 3053, 3058, 3059, 3060, 3067, 1028, 2002})
    EXPECT_EQ(codes.count(code), 0u) << code;
}

TEST(LookupPrimitive, EveryStoredRowIsFoundWithItsCode) {
  // Looking up each stored name must give that row's code. For RT both rows carry cRight, so
  // either match passes.
  for (const TCmdRec& r : PrimitiveTable()) EXPECT_EQ(LookupPrimitive(r.Name), r.Code) << Utf8(r.Name);
}

TEST(LookupPrimitive, Spellings) {
  struct Case {
    const char* utf8;
    int32_t code;
  };
  const Case cases[] = {
      // Every spelling of a few commands, Hungarian and English.
      {"E", cForward}, {"ELŐRE", cForward}, {"FD", cForward}, {"FORWARD", cForward},
      {"J", cRight}, {"JOBBRA", cRight}, {"RIGHT", cRight}, {"RT", cRight},
      {"B", cLeft}, {"H", cBack}, {"HÁTRA", cBack},
      {"ÉRTÉK", cMake}, {"FIÓK", cMake}, {"MAKE", cMake}, {"NÉV", cMake}, {"NEVEZ", cMake},
      {"FORDÍTÓSRADÍR", cPenReverse}, {"FR", cPenReverse}, {"PENREVERSE", cPenReverse},
      {"PX", cPenReverse}, {"TOLLVÁLTÓ", cPenReverse}, {"TVT", cPenReverse},
      {"IDOZÍTŐ", cSetTimer}, {"IDOZÍTŐÁLLJ", cClearTimer}, {"KÖVETKEZŐFÁZIS", cNextPhase},
      {"ÚJTEKNŐC", cNewTurtle}, {"ÚM", cNewWork}, {"KIZÁRÓVAGY", cXor}, {"VAGY", cOr},
      {"NÉGYZETGYÖK", cSqrt}, {"GREATHER?", cGreaterP}, {"NAGYOBB?", cGreaterP},
      {"END_LOOP", cEndLoop}, {"DPIC", cDPic}, {"DDAT", cDDat}, {"DIV", cDiv},
      {"X!", cSetX}, {"XYHELY!", cSetXY},
      // "IRÁNY?" is its own row, not IRÁNY followed by something.
      {"IRÁNY", cSetHeading}, {"IRÁNY?", cHeadingQ},
      // Value words are found after the main table.
      {"X", cXCor}, {"XCOR", cXCor}, {"XHELY", cXCor}, {"Y", cYCor}, {"YHELY", cYCor},
      {"HEADING", cHeading}, {"TIME", cTime}, {"PI", cPi}, {"HÁNYADIK", cRepCount},
      {"REPC", cRepCount}, {"REPCOUNT", cRepCount},
      // Not primitives: the lookup is exact and case-sensitive.
      {"fd", 0}, {"Fd", 0}, {"előre", 0}, {"IRANY", 0}, {"ELORE", 0}, {"GREATER?", 0},
      {"XY", 0}, {"FDX", 0}, {"F", 0}, {"", 0}, {"KÖVETKEZŐFÁZISOK", 0}, {"RT ", 0},
  };
  // Spellings go through code page 1250 first, because names such as ELŐRE contain letters whose
  // bytes differ from UTF-8.
  for (const Case& c : cases) EXPECT_EQ(LookupPrimitive(Cp(c.utf8)), c.code) << c.utf8;
}

// ---- Error table -----------------------------------------------------------

TEST(ErrorTable, StoredOrder) {
  std::vector<int32_t> codes;
  for (const TCmdRec& r : ErrorTable()) codes.push_back(r.Code);
  // -17 sits between -11 and -12, so the table is not sorted by code.
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -17,
                                         -12, -13, -14, -15, -16}));
}

TEST(ErrorText, MessagesAndThePatternForUnknownCodes) {
  struct Case {
    int32_t code;
    const char* utf8;
  };
  // Code 0 has empty text. Codes without their own message, such as -99, 42 and the int32 minimum,
  // use the pattern with the code in parentheses, and code 1 gives that same pattern text.
  const Case cases[] = {
      {0, ""},
      {1, "Hiba történt! (1)"},
      {-99, "Hiba történt! (-99)"},
      {42, "Hiba történt! (42)"},
      {std::numeric_limits<int32_t>::min(), "Hiba történt! (-2147483648)"},
      {-1, "A számológépem hibát talált!"},
      {-7, "Végtelen rekurzió, a végrehajtás megszakítva!"},
      {-10, "Nincs megadva a teknőc neve, vagy egyszerűen nem értem!"},
      {-15, "Nem található változó!"},
      {-16, "Fájl mentési hiba"},
      {-17, "Ismeretlen teknőc!"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorText(c.code), Cp(c.utf8)) << c.code;
}

// ---- Case folding ----------------------------------------------------------

TEST(FoldChar, OnlyAsciiLettersAndHungarianVowelsChange) {
  std::map<unsigned char, unsigned char> changed;
  // Expected mapping: a to z move down by 32 to A to Z, and the nine Hungarian lowercase vowels
  // map to their capitals. Every other byte of 0 to 255 must come back unchanged.
  for (int c = 'a'; c <= 'z'; ++c) changed[static_cast<unsigned char>(c)] = static_cast<unsigned char>(c - 32);
  const std::string lower = Cp("áéíóöőúüű");
  const std::string upper = Cp("ÁÉÍÓÖŐÚÜŰ");
  // Each vowel must be a single byte in code page 1250 so that positions in lower and upper line
  // up.
  ASSERT_EQ(lower.size(), 9u);
  for (std::size_t i = 0; i < lower.size(); ++i)
    changed[static_cast<unsigned char>(lower[i])] = static_cast<unsigned char>(upper[i]);

  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    const auto it = changed.find(byte);
    EXPECT_EQ(FoldChar(byte), it == changed.end() ? byte : it->second) << c;
  }
}

TEST(FoldCase, WholeTexts) {
  EXPECT_EQ(FoldCase(Cp("előre")), Cp("ELŐRE"));
  // Mixed case folds fully, including the accented vowels.
  EXPECT_EQ(FoldCase(Cp("kövEtkezőfázis")), Cp("KÖVETKEZŐFÁZIS"));
  // Other Central European letters of the code page keep their case.
  EXPECT_EQ(FoldCase(Cp("äčš")), Cp("äčš"));
  // Empty text folds to empty text.
  EXPECT_EQ(FoldCase(""), "");
}

// ---- Colours ---------------------------------------------------------------

TEST(Colours, NumbersAndNames) {
  struct Row {
    int number;
    uint32_t value;
    const char* hu;
    const char* en;
  };
  // Numbers 0 to 15 with both spellings. Red is in the low byte and blue in the high byte:
  // PIROS/RED is 0x0000FF and KÉK/BLUE is 0xFF0000. Number 10 has only a Hungarian name, and GREEN
  // names number 2.
  const Row rows[] = {
      {0, 0x000000, "FEKETE", "BLACK"},    {1, 0x000080, "SÖTÉTPIROS", "MAROON"},
      {2, 0x008000, "SÖTÉTZÖLD", "GREEN"}, {3, 0x008080, "OLIVA", "OLIVE"},
      {4, 0x800000, "SÖTÉTKÉK", "NAVY"},   {5, 0x800080, "SÖTÉTLILA", "PURPLE"},
      {6, 0x808000, "SÖTÉTCIÁN", "TEAL"},  {7, 0x808080, "SÖTÉTSZÜRKE", "GRAY"},
      {8, 0xC0C0C0, "SZÜRKE", "SILVER"},   {9, 0x0000FF, "PIROS", "RED"},
      {10, 0x00FF00, "ZÖLD", nullptr},     {11, 0x00FFFF, "SÁRGA", "YELLOW"},
      {12, 0xFF0000, "KÉK", "BLUE"},       {13, 0xFF00FF, "LILA", "FUCHSIA"},
      {14, 0xFFFF00, "ENCIÁN", "AQUA"},    {15, 0xFFFFFF, "FEHÉR", "WHITE"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ColourOfNumber(r.number), r.value) << r.number;
    // The 0xDEAD start value shows that a successful lookup writes the output.
    uint32_t colour = 0xDEAD;
    EXPECT_TRUE(ColourOfName(Cp(r.hu), colour)) << r.hu;
    EXPECT_EQ(colour, r.value) << r.hu;
    if (r.en != nullptr) {
      colour = 0xDEAD;
      EXPECT_TRUE(ColourOfName(r.en, colour)) << r.en;
      EXPECT_EQ(colour, r.value) << r.en;
    }
  }
}

TEST(Colours, OutOfRangeNumbersAreBlack) {
  // Numbers outside 0 to 15, the int64 extremes included, give black rather than wrapping into the
  // table.
  for (int64_t n : {int64_t{-1}, int64_t{16}, int64_t{255}, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()})
    EXPECT_EQ(ColourOfNumber(n), 0u) << n;
}

TEST(Colours, NamesIgnoreLetterCase) {
  uint32_t colour = 0;
  EXPECT_TRUE(ColourOfName(Cp("kék"), colour));
  EXPECT_EQ(colour, 0xFF0000u);
  EXPECT_TRUE(ColourOfName("Green", colour));
  // Folding makes Green and zöld match, and GREEN stays the dark green of number 2.
  EXPECT_EQ(colour, 0x008000u);  // GREEN is the dark green, not colour 10
  EXPECT_TRUE(ColourOfName(Cp("zöld"), colour));
  EXPECT_EQ(colour, 0x00FF00u);

  // An unknown name returns false and resets the output to 0. A trailing space, an extra letter or
  // a missing accent makes a name unknown.
  for (const char* unknown : {"LIME", "", "KEK", "GREEN ", "BLUEX"}) {
    colour = 0xDEAD;
    EXPECT_FALSE(ColourOfName(Cp(unknown), colour)) << unknown;
    EXPECT_EQ(colour, 0u) << unknown;
  }
}

// ---- Text to number --------------------------------------------------------

TEST(TextToNumber, Readings) {
  struct Case {
    const char* text;
    double value;
  };
  // Comma and point both separate decimals. Leading spaces are skipped, but a trailing space, a
  // tab, a lone sign, a doubled sign, a second separator, an exponent without digits or an
  // overflow to infinity all give 0. After '$' the digits are hexadecimal: $ff gives 255 and
  // $7FFFFFFF gives 2147483647. $80000000, any sign and any fraction give 0.
  const Case cases[] = {
      {"3,5", 3.5},       {"3.5", 3.5},      {"1e3", 1000},      {"1E3", 1000},
      {"1e+2", 100},      {"1E-2", 0.01},    {"1,5e1", 15},      {"12a", 0},
      {"", 0},            {"   7", 7},       {"7 ", 0},          {" -3", -3},
      {"+4", 4},          {"-2.5", -2.5},    {"- 3", 0},         {"--3", 0},
      {".5", 0.5},        {"5.", 5},         {".", 0},           {"-", 0},
      {"1,2,3", 0},       {"1.2.3", 0},      {"1,2.3", 0},       {"1e", 0},
      {"1e+", 0},         {"e5", 0},         {"1_000", 0},       {"\t5", 0},
      {"1e999", 0},       {"-1e999", 0},
      // Forms a general-purpose float parser would take.
      {"inf", 0},         {"INF", 0},        {"nan", 0},         {"NAN", 0},
      {"infinity", 0},    {"0x10", 0},       {"0x1p3", 0},       {"1p3", 0},
      // Hexadecimal after '$'.
      {"$10", 16},        {"$ff", 255},      {"$FF", 255},       {"$7FFFFFFF", 2147483647},
      {"$80000000", 0},   {"$", 0},          {"$G", 0},          {"$1.5", 0},
      {"-$10", 0},        {"$-10", 0},       {"+$10", 0},        {"$ 10", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumber, SignOfZeroAndExactDigits) {
  // Both separators must give exactly the double for 0.1, an 18-digit integer rounds to the
  // nearest double, and -0 keeps its sign bit.
  EXPECT_EQ(TextToNumber("0.1"), 0.1);
  EXPECT_EQ(TextToNumber("0,1"), 0.1);
  EXPECT_EQ(TextToNumber("123456789012345678"), 123456789012345678.0);
  EXPECT_TRUE(std::signbit(TextToNumber("-0")));
}

TEST(TextToInt, Readings) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  // Unlike TextToNumber, this reports failure. It accepts only whole decimal or '$' hexadecimal
  // integers within int32: 2147483648 and $100000000 fail, and so do fractions, exponents and
  // trailing spaces.
  const Case cases[] = {
      {"42", true, 42},
      {"+7", true, 7},
      {"-7", true, -7},
      {"  5", true, 5},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int32_t>::min()},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999", false, 0},
      {"$10", true, 16},
      {"$7fffffff", true, 2147483647},
      {"$100000000", false, 0},
      {"$", false, 0},
      {"-$10", false, 0},
      {"2.0", false, 0},
      {"2,0", false, 0},
      {"1e3", false, 0},
      {"A", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"5 ", false, 0},
  };
  for (const Case& c : cases) {
    // Starting at 12345 shows that a failed read writes 0 rather than leaving the old value.
    int32_t v = 12345;
    EXPECT_EQ(TextToInt(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  }
}

// ---- Rounding and integer conversions --------------------------------------

TEST(RoundHalfEven, Values) {
  struct Case {
    double v;
    bool ok;
    int64_t r;
  };
  // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -0.5 to 0. -2^63 is exactly representable
  // and succeeds, while 2^63, 1e300, NaN and the infinities fail and leave 0.
  const Case cases[] = {
      {2.5, true, 2},
      {3.5, true, 4},
      {-2.5, true, -2},
      {-3.5, true, -4},
      {0.5, true, 0},
      {-0.5, true, 0},
      {1.5, true, 2},
      {2.4999999999, true, 2},
      {2.5000000001, true, 3},
      {-7.2, true, -7},
      {4503599627370497.0, true, 4503599627370497},  // 2^52 + 1: no fraction left
      {-9223372036854775808.0, true, std::numeric_limits<int64_t>::min()},
      {9223372036854775808.0, false, 0},
      {1e300, false, 0},
      {kNaN, false, 0},
      {kInf, false, 0},
      {-kInf, false, 0},
  };
  for (const Case& c : cases) {
    int64_t r = 99;
    EXPECT_EQ(RoundHalfEven(c.v, r), c.ok) << c.v;
    EXPECT_EQ(r, c.r) << c.v;
  }
}

TEST(ValueToInt, NumbersWordsAndOtherKinds) {
  struct Case {
    TDataRec value;
    bool ok;
    int32_t result;
  };
  // Numbers round half to even before the int32 range check, so 2147483647.5 becomes 2^31 and
  // fails. Words follow TextToInt, so "2.5" and empty text fail, and booleans and empty records
  // fail too.
  const Case cases[] = {
      {Number(2.5), true, 2},
      {Number(3.5), true, 4},
      {Number(-0.5), true, 0},
      {Number(2147483647.4), true, 2147483647},
      {Number(2147483647.5), false, 0},  // rounds to 2^31
      {Number(-2147483648.0), true, std::numeric_limits<int32_t>::min()},
      {Number(-2147483648.6), false, 0},
      {Number(4294967296.0 + 5), false, 0},  // no wrap-around to 5
      {Number(kNaN), false, 0},
      {Number(kInf), false, 0},
      {Word("$10"), true, 16},
      {Word("7"), true, 7},
      {Word("A"), false, 0},
      {Word("2.5"), false, 0},
      {Word(""), false, 0},
      {Boolean(1.0), false, 0},
      {NewDataRec(), false, 0},
  };
  for (const Case& c : cases) {
    int32_t r = 99;
    EXPECT_EQ(ValueToInt(c.value, r), c.ok) << c.value.Value << " '" << c.value.Text << "'";
    EXPECT_EQ(r, c.result) << c.value.Value << " '" << c.value.Text << "'";
  }
}

TEST(ValueToText, NumbersWordsAndOtherKinds) {
  struct Case {
    TDataRec value;
    bool ok;
    const char* text;
  };
  // A variable reference with a name and text still converts to nothing; only numbers and words
  // give text.
  TDataRec varRef;
  varRef.Kind = TDataKind::dkVarRef;
  varRef.Name = "A";
  varRef.Text = "A";
  // Numbers round half to even and print as integers: 2.5 gives "2" and -7.25 gives "-7". 1e19
  // lies beyond int64 and fails. An empty word succeeds with empty text.
  const Case cases[] = {
      {Number(2.5), true, "2"},
      {Number(3.5), true, "4"},
      {Number(-7.25), true, "-7"},
      {Number(1e15), true, "1000000000000000"},
      {Number(-9223372036854775808.0), true, "-9223372036854775808"},
      {Number(1e19), false, ""},
      {Number(kNaN), false, ""},
      {Word("ALMA"), true, "ALMA"},
      {Word(""), true, ""},
      {Boolean(1.0), false, ""},
      {varRef, false, ""},
      {NewDataRec(), false, ""},
  };
  for (const Case& c : cases) {
    // The "junk" start shows that failure clears the output.
    std::string out = "junk";
    EXPECT_EQ(ValueToText(c.value, out), c.ok) << c.value.Value;
    EXPECT_EQ(out, c.text) << c.value.Value;
  }
}

TEST(BoolWord, TruthWordsInAnyCase) {
  struct Case {
    const char* text;
    int result;
  };
  // IGAZ and TRUE in any case give 1, HAMIS and FALSE give 0. Anything else gives -1, including a
  // leading space, a longer word or a shorter prefix.
  const Case cases[] = {
      {"IGAZ", 1},  {"igaz", 1},   {"True", 1}, {"TRUE", 1},   {"HAMIS", 0}, {"hamis", 0},
      {"False", 0}, {"IGEN", -1},  {"", -1},    {"TRUEX", -1}, {"TRU", -1},  {" IGAZ", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(BoolWord(c.text), c.result) << c.text;
}

TEST(StripColon, RemovesOneLeadingColon) {
  // Only one leading colon is removed; a colon elsewhere stays.
  EXPECT_EQ(StripColon(":A"), "A");
  EXPECT_EQ(StripColon("::A"), ":A");
  EXPECT_EQ(StripColon("A:"), "A:");
  EXPECT_EQ(StripColon(":"), "");
  EXPECT_EQ(StripColon(""), "");
}

// ---- Display format --------------------------------------------------------

TEST(FormatNumber, GeneralFormat) {
  struct Case {
    double v;
    const char* point;
    const char* comma;
  };
  // Up to 15 significant digits. Exponent form is used from 1E15 upward and below 0.0001, so
  // 0.00001 prints as 1E-5. Rounding to 15 digits can carry into a new exponent: 999999999999999.9
  // becomes 1E15. Negative zero prints 0, and NaN and the infinities print as NAN, INF and -INF.
  // The separator only replaces the decimal point, so exponent-only forms look the same with
  // either.
  const Case cases[] = {
      {0.5, "0.5", "0,5"},
      {0.0001, "0.0001", "0,0001"},
      {0.00001, "1E-5", "1E-5"},
      {0.00012345, "0.00012345", "0,00012345"},
      {1e15, "1E15", "1E15"},
      {1e14, "100000000000000", "100000000000000"},
      {123456789012345.0, "123456789012345", "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15", "1,23456789012346E15"},
      {999999999999999.9, "1E15", "1E15"},  // rounding to 15 digits moves the exponent
      {2.5e20, "2.5E20", "2,5E20"},
      {-1.5e-7, "-1.5E-7", "-1,5E-7"},
      {1e-300, "1E-300", "1E-300"},
      {0.0, "0", "0"},
      {-0.0, "0", "0"},
      {-3.0, "-3", "-3"},
      {100.0, "100", "100"},
      {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
      {2.0 / 3.0, "0.666666666666667", "0,666666666666667"},
      {0.1 + 0.2, "0.3", "0,3"},
      {std::sin(90.0), "0.893996663600558", "0,893996663600558"},
      {3.141592653589793, "3.14159265358979", "3,14159265358979"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308", "1,79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324",
       "4,94065645841247E-324"},
      {kNaN, "NAN", "NAN"},
      {kInf, "INF", "INF"},
      {-kInf, "-INF", "-INF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.v, '.'), c.point) << c.point;
    EXPECT_EQ(FormatNumber(c.v, ','), c.comma) << c.point;
  }
}

TEST(DisplayText, Kinds) {
  TDataRec varRef;
  varRef.Kind = TDataKind::dkVarRef;
  varRef.Text = "A";
  // An operator record shows as empty text despite its code and value, like a variable reference
  // and an empty record.
  TDataRec op;
  op.Kind = TDataKind::dkOperator;
  op.Code = cPlus;
  op.Value = 1.0;

  EXPECT_EQ(DisplayText(Number(0.5), ','), "0,5");
  EXPECT_EQ(DisplayText(Number(2.5e20), ','), "2,5E20");
  EXPECT_EQ(DisplayText(Word(Cp("ALMA")), ','), "ALMA");
  EXPECT_EQ(DisplayText(Boolean(1.0), '.'), "IGAZ");
  EXPECT_EQ(DisplayText(Boolean(0.0), '.'), "HAMIS");
  EXPECT_EQ(DisplayText(Boolean(2.0), '.'), "HAMIS");  // only exactly 1.0 is true
  EXPECT_EQ(DisplayText(varRef, '.'), "");
  EXPECT_EQ(DisplayText(op, '.'), "");
  EXPECT_EQ(DisplayText(NewDataRec(), '.'), "");
}

}  // namespace
}  // namespace vidoka::engine
