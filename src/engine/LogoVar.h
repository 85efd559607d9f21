// Shared vocabulary of the Logo engine: token codes, the token and value
// records, the bilingual primitive table, the error table, case folding,
// colour numbers and the small conversions between text, numbers and
// integers.
//
// Every string in the engine holds code-page-1250 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vidoka::engine {

// ---- Token codes ---------------------------------------------------------

// Lexical classes and operators (1000-1032).
inline constexpr int32_t cComment = 1000;
inline constexpr int32_t cBlank = 1001;
inline constexpr int32_t cJoin = 1002;
inline constexpr int32_t cLineEnd = 1003;
inline constexpr int32_t cReserved = 1004;
inline constexpr int32_t cNumber = 1005;
inline constexpr int32_t cBoolean = 1006;
inline constexpr int32_t cWord = 1007;
inline constexpr int32_t cVarRef = 1008;
inline constexpr int32_t cQuoted = 1009;
inline constexpr int32_t cEndCommand = 1010;
inline constexpr int32_t cDPic = 1011;
inline constexpr int32_t cDDat = 1012;
inline constexpr int32_t cMinus = 1013;
inline constexpr int32_t cPlus = 1014;
inline constexpr int32_t cTimes = 1015;
inline constexpr int32_t cDiv = 1016;
inline constexpr int32_t cMod = 1017;
inline constexpr int32_t cAnd = 1018;
inline constexpr int32_t cNot = 1019;
inline constexpr int32_t cOr = 1020;
inline constexpr int32_t cXor = 1021;
inline constexpr int32_t cEqual = 1022;
inline constexpr int32_t cLess = 1023;
inline constexpr int32_t cGreater = 1024;
inline constexpr int32_t cLessEqual = 1025;
inline constexpr int32_t cGreaterEqual = 1026;
inline constexpr int32_t cNotEqual = 1027;
inline constexpr int32_t cOpenBlock = 1029;
inline constexpr int32_t cCloseBlock = 1030;
inline constexpr int32_t cOpenParen = 1031;
inline constexpr int32_t cCloseParen = 1032;

// Reporters (2001-2030), plus ALL and ASK.
inline constexpr int32_t cAbs = 2001;
inline constexpr int32_t cSum = 2003;
inline constexpr int32_t cProduct = 2004;
inline constexpr int32_t cAll = 2006;
inline constexpr int32_t cArcTan = 2009;
inline constexpr int32_t cAsk = 2011;
inline constexpr int32_t cCos = 2012;
inline constexpr int32_t cSin = 2013;
inline constexpr int32_t cPi = 2014;
inline constexpr int32_t cRandom = 2015;
inline constexpr int32_t cReRandom = 2016;
inline constexpr int32_t cLog = 2017;
inline constexpr int32_t cLn = 2018;
inline constexpr int32_t cSqrt = 2019;
inline constexpr int32_t cInt = 2020;
inline constexpr int32_t cFrac = 2021;
inline constexpr int32_t cDifference = 2022;
inline constexpr int32_t cTan = 2023;
inline constexpr int32_t cQuotient = 2024;
inline constexpr int32_t cExp = 2025;
inline constexpr int32_t cGreaterP = 2026;
inline constexpr int32_t cRound = 2027;
inline constexpr int32_t cRemainder = 2028;
inline constexpr int32_t cEqualP = 2029;
inline constexpr int32_t cLessP = 2030;

// Commands and value words (3000-3074).
inline constexpr int32_t cBack = 3000;
inline constexpr int32_t cBackground = 3001;
inline constexpr int32_t cClear = 3002;
inline constexpr int32_t cClearScreen = 3004;
inline constexpr int32_t cClearCommand = 3005;
inline constexpr int32_t cEnd = 3006;
inline constexpr int32_t cEndLoop = 3007;
inline constexpr int32_t cIf = 3008;
inline constexpr int32_t cIfElse = 3009;
inline constexpr int32_t cFill = 3010;
inline constexpr int32_t cFirst = 3011;
inline constexpr int32_t cForward = 3012;
inline constexpr int32_t cRight = 3013;
inline constexpr int32_t cLeft = 3014;
inline constexpr int32_t cHeading = 3015;
inline constexpr int32_t cHideTurtle = 3016;
inline constexpr int32_t cHome = 3017;
inline constexpr int32_t cLabel = 3018;
inline constexpr int32_t cMake = 3019;
inline constexpr int32_t cLocal = 3020;
inline constexpr int32_t cPrint = 3021;
inline constexpr int32_t cOutput = 3022;
inline constexpr int32_t cFastTurtle = 3023;
inline constexpr int32_t cSlowTurtle = 3024;
inline constexpr int32_t cRepeat = 3025;
inline constexpr int32_t cRepCount = 3026;
inline constexpr int32_t cPenErase = 3027;
inline constexpr int32_t cPenDown = 3028;
inline constexpr int32_t cPenUp = 3029;
inline constexpr int32_t cPenPaint = 3030;
inline constexpr int32_t cSetHeading = 3031;
inline constexpr int32_t cHeadingQ = 3032;
inline constexpr int32_t cPenSizeBlock = 3033;
inline constexpr int32_t cSetPenColor = 3034;
inline constexpr int32_t cSetPenSize = 3035;
inline constexpr int32_t cPenReverse = 3036;
inline constexpr int32_t cSetGraphicSize = 3037;
inline constexpr int32_t cNewTurtle = 3038;
inline constexpr int32_t cNewWork = 3039;
inline constexpr int32_t cSetShape = 3040;
inline constexpr int32_t cPrevPhase = 3041;
inline constexpr int32_t cNextPhase = 3042;
inline constexpr int32_t cPhase = 3043;
inline constexpr int32_t cSetTimer = 3044;
inline constexpr int32_t cClearTimer = 3045;
inline constexpr int32_t cSetX = 3046;
inline constexpr int32_t cSetY = 3047;
inline constexpr int32_t cSetXY = 3048;
inline constexpr int32_t cShowTurtle = 3049;
inline constexpr int32_t cStamp = 3050;
inline constexpr int32_t cTo = 3051;
inline constexpr int32_t cTime = 3052;
inline constexpr int32_t cXCor = 3054;
inline constexpr int32_t cYCor = 3055;
inline constexpr int32_t cPlay = 3056;
inline constexpr int32_t cLoad = 3057;
inline constexpr int32_t cRun = 3061;
inline constexpr int32_t cStop = 3062;
inline constexpr int32_t cSetHome = 3063;
inline constexpr int32_t cWhist = 3064;
inline constexpr int32_t cFullScreen = 3065;
inline constexpr int32_t cSplitScreen = 3066;
inline constexpr int32_t cSave = 3068;
inline constexpr int32_t cLoadPic = 3069;
inline constexpr int32_t cSavePic = 3070;
inline constexpr int32_t cDot = 3071;
inline constexpr int32_t cEraseTurtle = 3072;
inline constexpr int32_t cTell = 3073;
inline constexpr int32_t cNoTell = 3074;

// ---- Error codes ---------------------------------------------------------

inline constexpr int32_t eGeneric = 1;
inline constexpr int32_t eNone = 0;
inline constexpr int32_t eCalculator = -1;
inline constexpr int32_t eMissingOpen = -2;
inline constexpr int32_t eMissingClose = -3;
inline constexpr int32_t eUnknownCommand = -4;
inline constexpr int32_t eInterrupted = -5;
inline constexpr int32_t eBadRepeat = -6;
inline constexpr int32_t eRecursion = -7;
inline constexpr int32_t eLoadFile = -8;
inline constexpr int32_t eRepeatCount = -9;
inline constexpr int32_t eTurtleName = -10;
inline constexpr int32_t ePosition = -11;
inline constexpr int32_t eDivByZero = -12;
inline constexpr int32_t eNegativeSqrt = -13;
inline constexpr int32_t eExponent = -14;
inline constexpr int32_t eVariableNotFound = -15;
inline constexpr int32_t eSaveFile = -16;
inline constexpr int32_t eUnknownTurtle = -17;

// ---- Records -------------------------------------------------------------

// One token read from a source text.
struct TWordRec {
  std::string Text;  // case-folded characters; "#" for a line end
  int32_t Line = 0;  // line ends read so far, this token included
  int32_t Start = 0; // 1-based position of the first character
  int32_t Len = 0;   // source characters covered
  int32_t Code = 0;  // token code
  // For a number token (code 1005): TextToNumber of Text, read once by the
  // reader so that evaluating the token does not parse it again.
  double Number = 0.0;
};

enum class TDataKind : uint8_t {
  dkNone = 0,
  dkVarRef = 1,
  dkNumber = 2,
  dkWord = 3,
  dkBoolean = 4,
  dkData = 7,
  dkPicture = 8,
  dkOperator = 9,
};

// One value, one expression item or one variable-store entry.
struct TDataRec {
  std::string Name;
  int32_t Level = -1;
  TDataKind Kind = TDataKind::dkNone;
  int32_t Code = 0;
  double Value = 0.0;
  std::string Text;
};

// A fresh value: no name, level -1, no kind, code 0, value 0, empty text.
inline TDataRec NewDataRec() { return TDataRec{}; }

// A row of the primitive table or of the error table.
struct TCmdRec {
  int32_t Code;
  std::string Name;
};

// ---- Tables --------------------------------------------------------------

// The 12 value-word rows followed by the 223 main rows, in stored order.
std::span<const TCmdRec> PrimitiveTable();
// The 12 value-word rows alone.
std::span<const TCmdRec> ValueWordTable();
// The 223 main rows alone (the reader's and the program window's keyword list).
std::span<const TCmdRec> MainTable();
// The 19 error rows in stored order.
std::span<const TCmdRec> ErrorTable();

// Code of a case-folded word: the first exact match in the main table, else
// in the value-word table, else 0. The caller does not pass words that start
// with '"', ':' or '$'.
int32_t LookupPrimitive(std::string_view foldedWord);

namespace detail {
constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
  // Code-page-1250 lower-case á é í ó ő ö ú ű ü; each capital is 0x20 lower.
  constexpr unsigned char kVowels[] = {0xE1, 0xE9, 0xED, 0xF3, 0xF5, 0xF6, 0xFA, 0xFB, 0xFC};
  for (unsigned char c : kVowels) t[c] = static_cast<unsigned char>(c - 0x20);
  return t;
}
inline constexpr std::array<unsigned char, 256> kFoldTable = MakeFoldTable();
}  // namespace detail

// Case folding of one code-page-1250 byte: a-z and the Hungarian lower-case
// vowels become capitals, every other byte stays.
inline unsigned char FoldChar(unsigned char c) { return detail::kFoldTable[c]; }
// The whole text through FoldChar.
std::string FoldCase(std::string_view text);
// True when the two texts are equal after FoldChar.
bool EqualFolded(std::string_view a, std::string_view b);

// ---- Conversions ---------------------------------------------------------

// Decimal reading of a whole text (',' counts as '.'), optional leading
// blanks, sign, fraction and exponent; "$" followed by a hexadecimal integer
// gives that integer. Anything else gives 0.0.
double TextToNumber(std::string_view text);

// Integer reading of a whole text: optional sign and decimal digits, or '$'
// and hexadecimal digits. False when it is not an integer of 32 bits.
bool TextToInt(std::string_view text, int32_t& out);

// Round to the nearest integer, halves to the even neighbour. False when the
// value is not finite or does not fit in 64 bits.
bool RoundHalfEven(double v, int64_t& out);

// A number rounded to int32 (halves to even) or a word read as an integer.
// Other kinds, non-integer words and values beyond 32 bits fail with 0.
bool ValueToInt(const TDataRec& v, int32_t& out);

// A number's rounded digits (halves to even, 64 bits) or a word's text;
// every other kind fails with an empty text.
bool ValueToText(const TDataRec& v, std::string& out);

// 1 for "IGAZ"/"TRUE", 0 for "HAMIS"/"FALSE" (any letter case), else -1.
int BoolWord(std::string_view text);

// The text without one leading ':'.
std::string StripColon(std::string_view text);

// The message of an error code; code 1 and codes without a row give the
// code-1 pattern with the number filled in, code 0 the empty text.
std::string ErrorText(int32_t code);

// Windows colour value (0x00BBGGRR) of a colour number 0-15; 0 otherwise.
uint32_t ColourOfNumber(int64_t number);
// Colour value of a colour name (any letter case); false when unknown.
bool ColourOfName(std::string_view name, uint32_t& colour);

// The general 15-significant-digit format of a number with the given decimal
// separator (fixed for exponents -4..14, otherwise d.dddE[-]x).
std::string FormatNumber(double value, char decimalSeparator);

// Display text of a value as PRINT shows it.
std::string DisplayText(const TDataRec& v, char decimalSeparator);

}  // namespace vidoka::engine
