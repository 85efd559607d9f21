// Tables and conversions shared by the whole Logo engine.
//
// The tables are written here in UTF-8 so that the Hungarian spellings stay
// readable; they are converted once, on first use, to the code-page-1250
// bytes the engine works with. Every table lives in a function-local static,
// so no table depends on the order in which translation units initialise.
#include "engine/LogoVar.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/core/Cp1250.h"

namespace vidoka::engine {
namespace {

using platform::Utf8ToCp1250;

struct RawRow {
  int32_t code;
  const char* utf8;
};

// The value words: read as values inside expressions, never executed.
constexpr RawRow kValueWordRows[] = {
    {3015, "HEADING"},
    {3052, "TIME"},
    {2014, "PI"},
    {3026, "HÁNYADIK"}, {3026, "REPC"}, {3026, "REPCOUNT"},
    {3054, "X"}, {3054, "XCOR"}, {3054, "XHELY"},
    {3055, "Y"}, {3055, "YCOR"}, {3055, "YHELY"},
};

// The main table, in the order the lookup searches it. "RT" is stored twice
// on purpose; the first match wins, so the second row is never found.
constexpr RawRow kMainRows[] = {
    {1011, "DPIC"},
    {1012, "DDAT"},
    {1016, "DIV"},
    {1017, "MOD"},
    {1018, "AND"},
    {1019, "NOT"},
    {1020, "OR"}, {1020, "VAGY"},
    {1021, "XOR"}, {1021, "KIZÁRÓVAGY"},
    {2001, "ABS"}, {2001, "ABSZ"},
    {2003, "ÖSSZEG"}, {2003, "SUM"},
    {2004, "PRODUCT"}, {2004, "SZORZAT"},
    {2006, "ALL"}, {2006, "ALLTURTLES"}, {2006, "MINDENKI"},
    {2009, "ARCTAN"}, {2009, "ARCTG"},
    {2011, "ASK"}, {2011, "KÉREM"},
    {2012, "COS"}, {2012, "KOSZ"},
    {2013, "SIN"}, {2013, "SZIN"},
    {2015, "RANDOM"}, {2015, "VÉLETLEN"},
    {2016, "RERANDOM"}, {2016, "ÚJRAVÉLETLEN"},
    {2017, "LOG"},
    {2018, "LN"},
    {2019, "NÉGYZETGYÖK"}, {2019, "SQRT"},
    {2020, "EGÉSZRÉSZ"}, {2020, "INT"},
    {2021, "FRAC"}, {2021, "TÖRTRÉSZ"},
    {2022, "DIFFERENCE"}, {2022, "KÜLÖNBSÉG"},
    {2023, "TAN"},
    {2024, "HÁNYADOS"}, {2024, "QUOTIENT"},
    {2025, "EXP"}, {2025, "HATVÁNY"},
    {2026, "GREATHER?"}, {2026, "NAGYOBB?"},
    {2027, "KEREKÍTÉS"}, {2027, "ROUND"},
    {2028, "MARADÉK"}, {2028, "REMAINDER"},
    {2029, "EGYENLŐ"}, {2029, "EQUAL"},
    {2030, "KISEBB?"}, {2030, "LESS?"},
    {3000, "BACK"}, {3000, "BK"}, {3000, "H"}, {3000, "HÁTRA"},
    {3001, "BACKGROUND"}, {3001, "BG"}, {3001, "RAJZLAPSZÍN"}, {3001, "RSZ"}, {3001, "SETBG"},
    {3002, "CL"}, {3002, "CLEAR"}, {3002, "TÖRLÉS"}, {3002, "TR"},
    {3004, "CLEARSCREEN"}, {3004, "CS"}, {3004, "TÖRÖLRAJZLAP"},
    {3005, "CC"}, {3005, "CLEARCOMMAND"}, {3005, "PARANCSTÖRLÉS"}, {3005, "PT"},
    {3006, "END"}, {3006, "VÉGE"},
    {3007, "END_LOOP"},
    {3008, "HA"}, {3008, "IF"},
    {3009, "IFELSE"},
    {3010, "FEST"}, {3010, "FILL"},
    {3011, "FIRST"},
    {3012, "E"}, {3012, "ELŐRE"}, {3012, "FD"}, {3012, "FORWARD"},
    {3013, "J"}, {3013, "JOBBRA"}, {3013, "RIGHT"}, {3013, "RT"}, {3013, "RT"},
    {3014, "B"}, {3014, "BALRA"}, {3014, "LEFT"}, {3014, "LT"},
    {3016, "HIDETURTLE"}, {3016, "HT"}, {3016, "REJT"},
    {3017, "HAZA"}, {3017, "HOME"},
    {3018, "CÍMKE"}, {3018, "LABEL"},
    {3019, "ÉRTÉK"}, {3019, "FIÓK"}, {3019, "MAKE"}, {3019, "NÉV"}, {3019, "NEVEZ"},
    {3020, "LOCAL"}, {3020, "LOKÁLIS"},
    {3021, "KI"}, {3021, "KIÍR"}, {3021, "PRINT"}, {3021, "PR"},
    {3022, "OUTPUT"},
    {3023, "FASTTURTLE"}, {3023, "GYORS"}, {3023, "GYORSTEKNŐC"},
    {3024, "LASSÚ"}, {3024, "LASSÚTEKNŐC"}, {3024, "SLOWTURTLE"},
    {3025, "ISM"}, {3025, "ISMÉTLÉS"}, {3025, "REPEAT"},
    {3027, "PE"}, {3027, "PENERASE"}, {3027, "TOLLRADÍR"}, {3027, "TRD"},
    {3028, "PD"}, {3028, "PENDOWN"}, {3028, "TL"}, {3028, "TOLLATLE"},
    {3029, "PENUP"}, {3029, "PU"}, {3029, "TF"}, {3029, "TOLLATFEL"},
    {3030, "PENPAINT"}, {3030, "PPT"},
    {3031, "IRÁNY"}, {3031, "SETH"}, {3031, "SETHEADING"},
    {3032, "IRÁNY?"},
    {3033, "TOLLMÉRET"},
    {3034, "SETC"}, {3034, "SETPC"}, {3034, "SETPENCOLOR"}, {3034, "TOLLSZÍN"}, {3034, "TSZ"},
    {3035, "SETPENSIZE"}, {3035, "SETPS"}, {3035, "TOLLVASTAGSÁG"}, {3035, "TV"},
    {3036, "FORDÍTÓSRADÍR"}, {3036, "FR"}, {3036, "PENREVERSE"}, {3036, "PX"}, {3036, "TOLLVÁLTÓ"},
    {3036, "TVT"},
    {3037, "RAJZLAPMÉRET"}, {3037, "RM"}, {3037, "SETGRAPHICSIZE"}, {3037, "SETGS"},
    {3038, "NEWTURTLE"}, {3038, "ÚJTEKNŐC"},
    {3039, "NEWWORK"}, {3039, "NW"}, {3039, "ÚJMUNKA"}, {3039, "ÚM"},
    {3040, "RUHA"}, {3040, "SETSHAPE"},
    {3041, "ELŐZŐFÁZIS"}, {3041, "PREVPHASE"},
    {3042, "KÖVETKEZŐFÁZIS"}, {3042, "NEXTPHASE"},
    {3043, "FÁZIS"}, {3043, "PHASE"},
    {3044, "IDOZÍTŐ"}, {3044, "SETTIMER"},
    {3045, "CLEARTIMER"}, {3045, "IDOZÍTŐÁLLJ"},
    {3046, "SETX"}, {3046, "X!"}, {3046, "XHELY!"},
    {3047, "SETY"}, {3047, "Y!"}, {3047, "YHELY!"},
    {3048, "SETXY"}, {3048, "XY!"}, {3048, "XYHELY!"},
    {3049, "MUTAT"}, {3049, "SHOWTURTLE"}, {3049, "ST"},
    {3050, "PECSÉT"}, {3050, "LENYOMAT"}, {3050, "STAMP"},
    {3051, "TANULD"}, {3051, "TO"},
    {3056, "PLAY"},
    {3057, "LOAD"}, {3057, "BETÖLT"},
    {3061, "RUN"},
    {3062, "STOP"},
    {3063, "SETHOME"},
    {3064, "WHIST"}, {3064, "CSITT"},
    {3065, "FULLSCREEN"},
    {3066, "SPLITSCREEN"},
    {3068, "SAVE"}, {3068, "MENTÉS"},
    {3069, "LOADPIC"}, {3069, "HÁTTÉR"},
    {3070, "SAVEPIC"}, {3070, "HÁTTÉRMENTÉS"},
    {3071, "DOT"}, {3071, "PONT"},
    {3072, "ERASETURTLE"}, {3072, "TÖRÖLTEKNŐC"},
    {3073, "TELL"}, {3073, "FIGYELJ"},
    {3074, "NOTELL"}, {3074, "NEFIGYELJ"},
};

constexpr std::size_t kValueWordCount = std::size(kValueWordRows);
constexpr std::size_t kMainCount = std::size(kMainRows);
static_assert(kValueWordCount == 12);
static_assert(kMainCount == 223);

constexpr RawRow kErrorRows[] = {
    {1, "Hiba történt! (%d)"},
    {0, ""},
    {-1, "A számológépem hibát talált!"},
    {-2, "Nyitókarakter hiányzik!"},
    {-3, "Zárókarakter hiányzik!"},
    {-4, "A parancsot még nem ismerem!"},
    {-5, "A parancsvégrehajtás megszakadt!"},
    {-6, "Ismétlés parancs hibás!"},
    {-7, "Végtelen rekurzió, a végrehajtás megszakítva!"},
    {-8, "Fájl betöltési hiba"},
    {-9, "Ismétlési szám hibás!"},
    {-10, "Nincs megadva a teknőc neve, vagy egyszerűen nem értem!"},
    {-11, "Hiányoznak pozíció adatok, vagy egyszerűen nem értem!"},
    {-17, "Ismeretlen teknőc!"},
    {-12, "Nullával nem szabad osztani!"},
    {-13, "Negatív számból nem lehet gyököt vonni!"},
    {-14, "Exponenciális számolási hiba!"},
    {-15, "Nem található változó!"},
    {-16, "Fájl mentési hiba"},
};
static_assert(std::size(kErrorRows) == 19);

struct RawColour {
  uint32_t value;  // 0x00BBGGRR
  const char* hungarian;
  const char* english;  // nullptr when the colour has no English name
};

constexpr RawColour kColourRows[16] = {
    {0x000000, "FEKETE", "BLACK"},      {0x000080, "SÖTÉTPIROS", "MAROON"},
    {0x008000, "SÖTÉTZÖLD", "GREEN"},   {0x008080, "OLIVA", "OLIVE"},
    {0x800000, "SÖTÉTKÉK", "NAVY"},     {0x800080, "SÖTÉTLILA", "PURPLE"},
    {0x808000, "SÖTÉTCIÁN", "TEAL"},    {0x808080, "SÖTÉTSZÜRKE", "GRAY"},
    {0xC0C0C0, "SZÜRKE", "SILVER"},     {0x0000FF, "PIROS", "RED"},
    {0x00FF00, "ZÖLD", nullptr},        {0x00FFFF, "SÁRGA", "YELLOW"},
    {0xFF0000, "KÉK", "BLUE"},          {0xFF00FF, "LILA", "FUCHSIA"},
    {0xFFFF00, "ENCIÁN", "AQUA"},       {0xFFFFFF, "FEHÉR", "WHITE"},
};

// ---- Case folding ----------------------------------------------------------

constexpr const std::array<unsigned char, 256>& kFold = detail::kFoldTable;

// ---- Primitive index -------------------------------------------------------

// Open-addressing hash from spelling to code over the primitive table.
// Built once; a lookup hashes the word and compares a few slots, without
// allocating.
class PrimitiveIndex {
 public:
  void Insert(std::string_view name, int32_t code) {
    std::size_t i = Hash(name) & kMask;
    while (slots_[i].code != 0) {
      if (slots_[i].name == name) return;  // an earlier row already owns it
      i = (i + 1) & kMask;
    }
    slots_[i] = {name, code};
    if (name.size() > maxLen_) maxLen_ = name.size();
  }

  int32_t Find(std::string_view word) const {
    if (word.empty() || word.size() > maxLen_) return 0;
    std::size_t i = Hash(word) & kMask;
    while (slots_[i].code != 0) {
      if (slots_[i].name == word) return slots_[i].code;
      i = (i + 1) & kMask;
    }
    return 0;
  }

 private:
  static constexpr std::size_t kSlots = 1024;  // four times the rows: short probes
  static constexpr std::size_t kMask = kSlots - 1;

  static std::size_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : s) {
      h ^= static_cast<unsigned char>(c);
      h *= 16777619u;
    }
    return h ^ (h >> 15);
  }

  struct Slot {
    std::string_view name;
    int32_t code = 0;  // 0 marks an empty slot; no row has code 0
  };
  std::array<Slot, kSlots> slots_{};
  std::size_t maxLen_ = 0;
};

struct Tables {
  std::vector<TCmdRec> primitives;  // value words, then the main rows
  std::vector<TCmdRec> errors;
  PrimitiveIndex index;
  std::array<std::string, 16> colourHu;
  std::array<std::string, 16> colourEn;
};

Tables BuildTables() {
  Tables t;
  t.primitives.reserve(kValueWordCount + kMainCount);
  for (const RawRow& r : kValueWordRows) t.primitives.push_back({r.code, Utf8ToCp1250(r.utf8)});
  for (const RawRow& r : kMainRows) t.primitives.push_back({r.code, Utf8ToCp1250(r.utf8)});
  t.errors.reserve(std::size(kErrorRows));
  for (const RawRow& r : kErrorRows) t.errors.push_back({r.code, Utf8ToCp1250(r.utf8)});
  for (std::size_t i = 0; i < 16; ++i) {
    t.colourHu[i] = Utf8ToCp1250(kColourRows[i].hungarian);
    if (kColourRows[i].english != nullptr) t.colourEn[i] = Utf8ToCp1250(kColourRows[i].english);
  }
  return t;
}

const Tables& GetTables() {
  static const Tables tables = BuildTables();
  return tables;
}

// The index keeps views into the strings of the primitive rows, so it is
// built only once those rows sit in their final, never-changing place.
const PrimitiveIndex& GetIndex() {
  static const PrimitiveIndex index = [] {
    PrimitiveIndex idx;
    std::span<const TCmdRec> all = GetTables().primitives;
    // Main rows first, then the value words: a value word is found only when
    // no main row has the same spelling.
    for (const TCmdRec& r : all.subspan(kValueWordCount)) idx.Insert(r.Name, r.Code);
    for (const TCmdRec& r : all.first(kValueWordCount)) idx.Insert(r.Name, r.Code);
    return idx;
  }();
  return index;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::size_t SkipBlanks(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// Hexadecimal integer after a '$' (which `digits` no longer holds): one or
// more hex digits, no sign, value at most 0x7FFFFFFF.
bool ParseHex(std::string_view digits, int32_t& out) {
  if (digits.empty()) return false;
  int64_t v = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return false;
    v = v * 16 + d;
    if (v > std::numeric_limits<int32_t>::max()) return false;
  }
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

// ---- Tables ----------------------------------------------------------------

std::span<const TCmdRec> PrimitiveTable() { return GetTables().primitives; }

std::span<const TCmdRec> ValueWordTable() { return PrimitiveTable().first(kValueWordCount); }

std::span<const TCmdRec> MainTable() { return PrimitiveTable().subspan(kValueWordCount); }

std::span<const TCmdRec> ErrorTable() { return GetTables().errors; }

int32_t LookupPrimitive(std::string_view foldedWord) { return GetIndex().Find(foldedWord); }

std::string FoldCase(std::string_view text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(kFold[static_cast<unsigned char>(text[i])]);
  return out;
}

bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldChar(static_cast<unsigned char>(a[i])) != FoldChar(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// ---- Conversions -----------------------------------------------------------

// Leading blanks are skipped in both readings below. The hexadecimal form is
// a '$' directly followed by hexadecimal digits: a sign on either side of the
// '$' ("-$10", "$-10") makes the text no number at all, so such texts read
// as 0 here and fail in TextToInt. Hexadecimal values are limited to 32-bit
// positive integers (at most $7FFFFFFF) so that the reader, TextToNumber and
// TextToInt agree on which '$' words are numbers. A decimal value beyond the
// range of a double reads as 0.
double TextToNumber(std::string_view text) {
  std::string_view s = text.substr(SkipBlanks(text));
  if (s.empty()) return 0.0;
  if (s[0] == '$') {
    int32_t v = 0;
    return ParseHex(s.substr(1), v) ? static_cast<double>(v) : 0.0;
  }

  // Check the whole grammar first: [sign] digits [sep digits] [e [sign] digits],
  // with at least one mantissa digit; ',' counts as the separator.
  std::size_t i = 0;
  const bool negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') ++i;
  const std::size_t body = i;
  std::size_t mantissaDigits = 0;
  std::size_t sepPos = std::string_view::npos;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    sepPos = i++;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0.0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return 0.0;
  }
  if (i != s.size()) return 0.0;

  // The checked text holds nothing from_chars would read differently; only
  // a decimal comma has to become a point.
  std::string_view digits = s.substr(body);
  std::string copy;
  if (sepPos != std::string_view::npos && s[sepPos] == ',') {
    copy.assign(digits);
    copy[sepPos - body] = '.';
    digits = copy;
  }
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v,
                                   std::chars_format::general);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return 0.0;
  return negative ? -v : v;
}

bool TextToInt(std::string_view text, int32_t& out) {
  out = 0;
  std::string_view s = text.substr(SkipBlanks(text));
  if (s.empty()) return false;
  if (s[0] == '$') return ParseHex(s.substr(1), out);
  std::size_t i = 0;
  const bool negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') ++i;
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
    if (v > int64_t{1} << 31) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool RoundHalfEven(double v, int64_t& out) {
  out = 0;
  if (!std::isfinite(v)) return false;
  // Independent of the floating-point rounding mode: v - floor(v) is exact.
  double r = std::floor(v);
  const double diff = v - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // [-2^63, 2^63) is exactly representable at both ends.
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
  out = static_cast<int64_t>(r);
  return true;
}

// A number that is not finite or does not fit 32 bits fails rather than
// being truncated: a wrapped-around value must never reach a turtle.
bool ValueToInt(const TDataRec& v, int32_t& out) {
  out = 0;
  switch (v.Kind) {
    case TDataKind::dkNumber: {
      int64_t r = 0;
      if (!RoundHalfEven(v.Value, r)) return false;
      if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return false;
      out = static_cast<int32_t>(r);
      return true;
    }
    case TDataKind::dkWord:
      return TextToInt(v.Text, out);
    default:
      return false;
  }
}

bool ValueToText(const TDataRec& v, std::string& out) {
  out.clear();
  switch (v.Kind) {
    case TDataKind::dkNumber: {
      int64_t r = 0;
      if (!RoundHalfEven(v.Value, r)) return false;
      char buf[24];
      auto res = std::to_chars(buf, buf + sizeof buf, r);
      out.assign(buf, res.ptr);
      return true;
    }
    case TDataKind::dkWord:
      out = v.Text;
      return true;
    default:
      return false;
  }
}

int BoolWord(std::string_view text) {
  auto equalsFolded = [&](std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (kFold[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(upper[i])) return false;
    return true;
  };
  if (equalsFolded("IGAZ") || equalsFolded("TRUE")) return 1;
  if (equalsFolded("HAMIS") || equalsFolded("FALSE")) return 0;
  return -1;
}

std::string StripColon(std::string_view text) {
  if (!text.empty() && text.front() == ':') text.remove_prefix(1);
  return std::string(text);
}

std::string ErrorText(int32_t code) {
  const auto rows = ErrorTable();
  if (code != 1) {
    for (const TCmdRec& r : rows)
      if (r.Code == code) return r.Name;
  }
  // Code 1 and every code without a row: the code-1 pattern, number filled in.
  std::string pattern = rows.front().Name;
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, code);
  const std::size_t at = pattern.find("%d");
  if (at != std::string::npos) pattern.replace(at, 2, buf, static_cast<std::size_t>(res.ptr - buf));
  return pattern;
}

uint32_t ColourOfNumber(int64_t number) {
  if (number < 0 || number > 15) return 0x000000;
  return kColourRows[number].value;
}

bool ColourOfName(std::string_view name, uint32_t& colour) {
  colour = 0;
  const std::string folded = FoldCase(name);
  const Tables& t = GetTables();
  for (std::size_t i = 0; i < 16; ++i) {
    if (folded == t.colourHu[i] || (!t.colourEn[i].empty() && folded == t.colourEn[i])) {
      colour = kColourRows[i].value;
      return true;
    }
  }
  return false;
}

// 15 significant digits as "%.15g" would give them, written without the C
// library's locale: shortest digits from to_chars, then the fixed or the
// exponent layout. Zero (also -0) is "0"; NaN and infinities, which no Logo
// calculation is meant to produce, show as "NAN", "INF" and "-INF".
std::string FormatNumber(double value, char decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0.0) return "0";

  char buf[48];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  // buf: [-]d.dddddddddddddde(+|-)xx
  const char* p = buf;
  const char* const end = res.ptr;
  std::string out;
  out.reserve(32);
  if (*p == '-') {
    out.push_back('-');
    ++p;
  }
  char digits[16];
  std::size_t nDigits = 0;
  while (p < end && *p != 'e') {
    if (*p != '.') digits[nDigits++] = *p;
    ++p;
  }
  int exponent = 0;
  if (p < end) {
    ++p;  // 'e'
    if (*p == '+') ++p;
    std::from_chars(p, end, exponent);
  }
  while (nDigits > 1 && digits[nDigits - 1] == '0') --nDigits;

  if (exponent >= -4 && exponent <= 14) {
    if (exponent >= 0) {
      const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
      for (std::size_t i = 0; i < intDigits; ++i) out.push_back(i < nDigits ? digits[i] : '0');
      if (nDigits > intDigits) {
        out.push_back(decimalSeparator);
        out.append(digits + intDigits, nDigits - intDigits);
      }
    } else {
      out.push_back('0');
      out.push_back(decimalSeparator);
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out.append(digits, nDigits);
    }
  } else {
    out.push_back(digits[0]);
    if (nDigits > 1) {
      out.push_back(decimalSeparator);
      out.append(digits + 1, nDigits - 1);
    }
    out.push_back('E');
    if (exponent < 0) out.push_back('-');
    char eb[8];
    auto er = std::to_chars(eb, eb + sizeof eb, exponent < 0 ? -exponent : exponent);
    out.append(eb, er.ptr);
  }
  return out;
}

std::string DisplayText(const TDataRec& v, char decimalSeparator) {
  switch (v.Kind) {
    case TDataKind::dkNumber:
      return FormatNumber(v.Value, decimalSeparator);
    case TDataKind::dkWord:
      return v.Text;
    case TDataKind::dkBoolean:
      return v.Value == 1.0 ? "IGAZ" : "HAMIS";
    default:
      return std::string();
  }
}

}  // namespace vidoka::engine
