/*
 * Holds the Hungarian and English spellings of each primitive code and serves them from a table
 * built once. SpellingTable turns the UTF-8 rows into code-page-1250 lists on its first call,
 * splitting each "|"-joined field; SpellingsOf binary-searches that table by code, and
 * MainSpelling takes a language's first spelling from the found row, falling back to the other
 * language's. The search depends on kSpellingRows staying in ascending code order.
 */
#include "engine/Spellings.h"

#include <algorithm>

#include "engine/LogoVar.h"
#include "platform/core/Cp1250.h"

namespace vidoka::engine {

namespace {

// One literal row; an empty field gives that language an empty list.
struct RawSpellings {
  int32_t code;
  const char* hungarian;  // UTF-8, "|" between spellings, main one first
  const char* english;
};

// Every primitive of the table, by code: its Hungarian and its English
// spellings. A spelling both languages use ("X", "MOD") is in both lists.
constexpr RawSpellings kSpellingRows[] = {
    {1011, "DPIC", "DPIC"},
    {1012, "DDAT", "DDAT"},
    {1016, "DIV", "DIV"},
    {1017, "MOD", "MOD"},
    {1018, "", "AND"},
    {1019, "", "NOT"},
    {1020, "VAGY", "OR"},
    {1021, "KIZÁRÓVAGY", "XOR"},
    {2001, "ABSZ", "ABS"},
    {2003, "ÖSSZEG", "SUM"},
    {2004, "SZORZAT", "PRODUCT"},
    {2006, "MINDENKI", "ALL|ALLTURTLES"},
    {2009, "ARCTG", "ARCTAN"},
    {2011, "KÉREM", "ASK"},
    {2012, "KOSZ", "COS"},
    {2013, "SZIN", "SIN"},
    {2014, "PI", "PI"},
    {2015, "VÉLETLEN", "RANDOM"},
    {2016, "ÚJRAVÉLETLEN", "RERANDOM"},
    {2017, "LOG", "LOG"},
    {2018, "LN", "LN"},
    {2019, "NÉGYZETGYÖK", "SQRT"},
    {2020, "EGÉSZRÉSZ", "INT"},
    {2021, "TÖRTRÉSZ", "FRAC"},
    {2022, "KÜLÖNBSÉG", "DIFFERENCE"},
    {2023, "TAN", "TAN"},
    {2024, "HÁNYADOS", "QUOTIENT"},
    {2025, "HATVÁNY", "EXP"},
    {2026, "NAGYOBB?", "GREATHER?"},
    {2027, "KEREKÍTÉS", "ROUND"},
    {2028, "MARADÉK", "REMAINDER"},
    {2029, "EGYENLŐ", "EQUAL"},
    {2030, "KISEBB?", "LESS?"},
    {3000, "HÁTRA|H", "BACK|BK"},
    {3001, "RAJZLAPSZÍN|RSZ", "SETBG|BACKGROUND|BG"},
    {3002, "TÖRLÉS|TR", "CLEAR|CL"},
    {3004, "TÖRÖLRAJZLAP", "CLEARSCREEN|CS"},
    {3005, "PARANCSTÖRLÉS|PT", "CLEARCOMMAND|CC"},
    {3006, "VÉGE", "END"},
    {3007, "END_LOOP", "END_LOOP"},
    {3008, "HA", "IF"},
    {3009, "", "IFELSE"},
    {3010, "FEST", "FILL"},
    {3011, "", "FIRST"},
    {3012, "ELŐRE|E", "FORWARD|FD"},
    {3013, "JOBBRA|J", "RIGHT|RT"},
    {3014, "BALRA|B", "LEFT|LT"},
    {3015, "", "HEADING"},
    {3016, "REJT", "HIDETURTLE|HT"},
    {3017, "HAZA", "HOME"},
    {3018, "CÍMKE", "LABEL"},
    {3019, "NEVEZ|NÉV|ÉRTÉK|FIÓK", "MAKE"},
    {3020, "LOKÁLIS", "LOCAL"},
    {3021, "KIÍR|KI", "PRINT|PR"},
    {3022, "", "OUTPUT"},
    {3023, "GYORS|GYORSTEKNŐC", "FASTTURTLE"},
    {3024, "LASSÚ|LASSÚTEKNŐC", "SLOWTURTLE"},
    {3025, "ISMÉTLÉS|ISM", "REPEAT"},
    {3026, "HÁNYADIK", "REPCOUNT|REPC"},
    {3027, "TOLLRADÍR|TRD", "PENERASE|PE"},
    {3028, "TOLLATLE|TL", "PENDOWN|PD"},
    {3029, "TOLLATFEL|TF", "PENUP|PU"},
    {3030, "", "PENPAINT|PPT"},
    {3031, "IRÁNY", "SETHEADING|SETH"},
    {3032, "IRÁNY?", ""},
    {3033, "TOLLMÉRET", ""},
    {3034, "TOLLSZÍN|TSZ", "SETPENCOLOR|SETPC|SETC"},
    {3035, "TOLLVASTAGSÁG|TV", "SETPENSIZE|SETPS"},
    {3036, "TOLLVÁLTÓ|TVT|FORDÍTÓSRADÍR|FR", "PENREVERSE|PX"},
    {3037, "RAJZLAPMÉRET|RM", "SETGRAPHICSIZE|SETGS"},
    {3038, "ÚJTEKNŐC", "NEWTURTLE"},
    {3039, "ÚJMUNKA|ÚM", "NEWWORK|NW"},
    {3040, "RUHA", "SETSHAPE"},
    {3041, "ELŐZŐFÁZIS", "PREVPHASE"},
    {3042, "KÖVETKEZŐFÁZIS", "NEXTPHASE"},
    {3043, "FÁZIS", "PHASE"},
    {3044, "IDOZÍTŐ", "SETTIMER"},
    {3045, "IDOZÍTŐÁLLJ", "CLEARTIMER"},
    {3046, "XHELY!|X!", "SETX"},
    {3047, "YHELY!|Y!", "SETY"},
    {3048, "XYHELY!|XY!", "SETXY"},
    {3049, "MUTAT", "SHOWTURTLE|ST"},
    {3050, "PECSÉT|LENYOMAT", "STAMP"},
    {3051, "TANULD", "TO"},
    {3052, "", "TIME"},
    {3054, "XHELY|X", "XCOR|X"},
    {3055, "YHELY|Y", "YCOR|Y"},
    {3056, "", "PLAY"},
    {3057, "BETÖLT", "LOAD"},
    {3061, "", "RUN"},
    {3062, "", "STOP"},
    {3063, "", "SETHOME"},
    {3064, "CSITT", "WHIST"},
    {3065, "", "FULLSCREEN"},
    {3066, "", "SPLITSCREEN"},
    {3068, "MENTÉS", "SAVE"},
    {3069, "HÁTTÉR", "LOADPIC"},
    {3070, "HÁTTÉRMENTÉS", "SAVEPIC"},
    {3071, "PONT", "DOT"},
    {3072, "TÖRÖLTEKNŐC", "ERASETURTLE"},
    {3073, "FIGYELJ", "TELL"},
    {3074, "NEFIGYELJ", "NOTELL"},
};

// Splits at each "|" and converts every piece from UTF-8 to code page 1250, so "BACK|BK" yields
// {"BACK", "BK"}. An empty field yields an empty vector because the loop never runs, and a
// trailing "|" adds no empty spelling because the loop stops once the rest is empty.
std::vector<std::string> Split(const char* utf8) {
  std::vector<std::string> out;
  std::string_view rest(utf8);
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    out.push_back(platform::Utf8ToCp1250(rest.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return out;
}

}  // namespace

std::span<const TPrimitiveSpellings> SpellingTable() {
  // A function-local static, so the conversion happens on the first call only and later calls
  // return a span over the same vector; the pointers SpellingsOf and MainSpelling hand out
  // therefore stay valid for the rest of the program.
  static const std::vector<TPrimitiveSpellings> table = [] {
    std::vector<TPrimitiveSpellings> t;
    for (const RawSpellings& r : kSpellingRows) t.push_back({r.code, Split(r.hungarian), Split(r.english)});
    return t;
  }();
  return table;
}

const TPrimitiveSpellings* SpellingsOf(int32_t code) {
  const auto table = SpellingTable();
  // lower_bound needs the rows sorted by Code; an absent code lands on a larger code or on the
  // end, and the equality test then gives null.
  const auto it = std::lower_bound(table.begin(), table.end(), code,
                                   [](const TPrimitiveSpellings& s, int32_t c) { return s.Code < c; });
  return it != table.end() && it->Code == code ? &*it : nullptr;
}

const std::string* MainSpelling(int32_t code, TSpellingLanguage language) {
  const TPrimitiveSpellings* s = SpellingsOf(code);
  if (!s) return nullptr;
  // Example: code 3009 has no Hungarian spelling, so asking in Hungarian falls through to the
  // English list and returns "IFELSE"; code 3032 has no English spelling, so asking in English
  // returns its Hungarian main spelling. Null comes back only when both lists are empty.
  const auto& own = language == TSpellingLanguage::Hungarian ? s->Hungarian : s->English;
  if (!own.empty()) return &own.front();
  const auto& other = language == TSpellingLanguage::Hungarian ? s->English : s->Hungarian;
  return other.empty() ? nullptr : &other.front();
}

}  // namespace vidoka::engine
