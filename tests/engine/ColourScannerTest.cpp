// The colouring scanner on single lines: token boundaries, classes and the
// comment state carried between lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ColourScanner.h"
#include "engine/LogoVar.h"

namespace vidoka::engine {
namespace {

// Upper-case spellings, one of them with a code page 1250 accent; every case below scans against
// this set.
TKeywordSet Keywords() {
  TKeywordSet set;
  set.Assign({"FD", "RT", "PRINT", "EL\xD5RE" /* ELŐRE */});
  return set;
}

// One lower-case letter per class. '?' is reached only by a value outside the enum.
char Letter(TTokenClass c) {
  switch (c) {
    case TTokenClass::Plain: return 'p';
    case TTokenClass::String: return 's';
    case TTokenClass::Number: return 'n';
    case TTokenClass::Keyword: return 'k';
    case TTokenClass::Delimiter: return 'd';
    case TTokenClass::Variable: return 'v';
  }
  return '?';
}

// "text/c" per token, '|' between tokens; the class letter is upper case
// inside a comment. Tokens of a single blank are left out to keep the
// expectations readable (that blanks stand alone is checked on its own).
std::string Describe(std::string_view line, THighLightMode mode, bool& inBlock) {
  std::vector<TColourToken> tokens;
  ColourTokens(line, mode, Keywords(), inBlock, tokens);
  std::string out;
  // Holds where the next token must start, so any gap or overlap between tokens fails the test.
  int next = 0;
  for (const TColourToken& t : tokens) {
    EXPECT_EQ(t.Start, next) << "tokens must cover the line without gaps: " << line;
    next = t.Start + t.Len;
    const std::string_view text = line.substr(static_cast<std::size_t>(t.Start), static_cast<std::size_t>(t.Len));
    // Only a token that is exactly one blank is dropped; a tab or longer run would still be
    // printed.
    if (text == " ") continue;
    if (!out.empty()) out += '|';
    out += text;
    out += '/';
    // Shifts the letter into upper case for comment tokens, for example 'k' becomes 'K' and 'd'
    // becomes 'D'.
    out += t.Comment ? static_cast<char>(Letter(t.Class) - 'a' + 'A') : Letter(t.Class);
  }
  // The last token must end at the line's end. For an empty line there are no tokens, and 0 equals
  // the size 0.
  EXPECT_EQ(next, static_cast<int>(line.size())) << line;
  return out;
}

// blockBefore is the block-comment state handed to the scanner, and blockAfter is the state it
// must leave behind.
struct ScanCase {
  const char* name;
  THighLightMode mode;
  bool blockBefore;
  std::string line;
  std::string expected;
  bool blockAfter;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ColourTokensTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ColourTokensTable, CutsAndClassifies) {
  const ScanCase& c = GetParam();
  bool inBlock = c.blockBefore;
  EXPECT_EQ(Describe(c.line, c.mode, inBlock), c.expected);
  EXPECT_EQ(inBlock, c.blockAfter);
  // Only Pascal mode has block comments that carry across lines, so only there is the quick scan
  // checked against the full one.
  if (c.mode == THighLightMode::hmPascal) {
    // The quick scan used for the lines above the view agrees.
    EXPECT_EQ(BlockCommentAfter(c.line, c.blockBefore), c.blockAfter);
  }
}

constexpr auto kNone = THighLightMode::hmNone;
constexpr auto kLogo = THighLightMode::hmLogo;
constexpr auto kPascal = THighLightMode::hmPascal;

// The name field becomes the test name, so each must be a unique identifier. In the quotes case,
// the doubled quote ends one string and opens the next, giving 'it' and 's {x}' as two string
// tokens.
INSTANTIATE_TEST_SUITE_P(
    Lines, ColourTokensTable,
    ::testing::Values(
        ScanCase{"NoneIsOnePlainToken", kNone, false, "FD 10 ; {x", "FD 10 ; {x/p", false},
        ScanCase{"KeywordsInAnyCaseAndAccents", kPascal, false, "fd Rt el\xF5re EL\xD5RE FDX",
                 "fd/k|Rt/k|el\xF5re/k|EL\xD5RE/k|FDX/p", false},
        ScanCase{"NumbersAndWhatSpoilsThem", kPascal, false, "12.5 1e3 3. 1.2.3 12a a1 e5 1e",
                 "12.5/n|1e3/n|3./n|1.2.3/p|12a/p|a1/p|e5/p|1e/p", false},
        ScanCase{"DotAndOtherCharactersStandAlone", kPascal, false, "A.B x_y [1]+2",
                 "A/p|./p|B/p|x/p|_/p|y/p|[/p|1/n|]/p|+/p|2/n", false},
        ScanCase{"LogoQuotedWordsAndVariables", kLogo, false, "MAKE \"ALMA :X \" :",
                 "MAKE/p|\"ALMA/s|:X/v|\"/p|:/p", false},
        ScanCase{"LogoSemicolonCommentsTheRest", kLogo, false, "FD 10;RT 'x' {",
                 "FD/k|10/n|;/D|RT/K|'/P|x/P|'/P|{/D", false},
        ScanCase{"LogoIgnoresBlockState", kLogo, true, "FD 1 }", "FD/k|1/n|}/d", true},
        ScanCase{"PascalQuotesAreStrings", kPascal, false, "PRINT 'it''s {x}' 5",
                 "PRINT/k|'it'/s|'s {x}'/s|5/n", false},
        ScanCase{"PascalUnclosedStringRunsToLineEnd", kPascal, false, "FD 'abc {", "FD/k|'abc {/s", false},
        ScanCase{"PascalSemicolonIsJustADelimiter", kPascal, false, "FD;RT \"A :B",
                 "FD/k|;/d|RT/k|\"A/p|:B/p", false},
        ScanCase{"PascalBlockCommentOnOneLine", kPascal, false, "FD { c FD } RT",
                 "FD/k|{/D|c/P|FD/K|}/D|RT/k", false},
        ScanCase{"PascalBlockCommentOpensForNextLine", kPascal, false, "FD 1 { open", "FD/k|1/n|{/D|open/P",
                 true},
        ScanCase{"PascalBlockCommentClosesFromLineBefore", kPascal, true, "still } FD", "still/P|}/D|FD/k",
                 false},
        ScanCase{"PascalQuoteInsideBlockCommentIsText", kPascal, true, "don't } FD",
                 "don/P|'/P|t/P|}/D|FD/k", false},
        ScanCase{"PascalLineCommentHidesBraces", kPascal, false, "FD 1 // RT {", "FD/k|1/n|//P|//P|RT/K|{/D",
                 false},
        ScanCase{"PascalSlashesInsideBlockDoNotHideTheClose", kPascal, true, "a // b } FD",
                 "a/P|//P|//P|b/P|}/D|FD/k", false},
        ScanCase{"PascalSingleSlashIsPlain", kPascal, false, "4/2", "4/n|//p|2/n", false},
        ScanCase{"EmptyLine", kPascal, true, "", "", true}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// Blank and tab each come out as a plain token of length 1, followed by FD as a keyword, three
// tokens in all.
TEST(ColourTokens, BlanksAndTabsStandAloneAsPlainTokens) {
  std::vector<TColourToken> tokens;
  bool inBlock = false;
  ColourTokens(" \tFD", THighLightMode::hmPascal, Keywords(), inBlock, tokens);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].Len, 1);
  EXPECT_EQ(tokens[0].Class, TTokenClass::Plain);
  EXPECT_EQ(tokens[1].Len, 1);
  EXPECT_EQ(tokens[1].Class, TTokenClass::Plain);
  EXPECT_EQ(tokens[2].Class, TTokenClass::Keyword);
}

TEST(ColourTokens, KeywordListIsComparedWithUpperCasedTokens) {
  // The list holds upper-case spellings; a lower-case entry matches nothing.
  TKeywordSet set;
  // The lower-case entry and the repeated FD show the set neither folds case nor removes
  // duplicates. Words therefore still reports 3, and Contains matches only exact upper-case text.
  set.Assign({"repeat", "FD", "FD"});
  EXPECT_FALSE(set.Contains("REPEAT"));
  EXPECT_TRUE(set.Contains("FD"));
  EXPECT_FALSE(set.Contains(""));
  EXPECT_EQ(set.Words().size(), 3u);  // kept as given
}

// One keyword per main-table entry, in sorted order. Each must already equal its FoldCase form,
// because a token is compared in that form and any other entry could never match.
TEST(PrimitiveKeywords, AreTheMainTableSortedAndInTheFormTokensAreComparedIn) {
  const std::vector<std::string> words = PrimitiveKeywords();
  EXPECT_EQ(words.size(), MainTable().size());
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
  for (const std::string& word : words) EXPECT_EQ(FoldCase(word), word) << "never matched: " << word;
  TKeywordSet set;
  set.Assign(words);
  // REPEAT, ISMÉTLÉS, ELŐRE
  for (const char* word : {"REPEAT", "ISM\xC9TL\xC9S", "EL\xD5RE"}) EXPECT_TRUE(set.Contains(word)) << word;
}

}  // namespace
}  // namespace vidoka::engine
