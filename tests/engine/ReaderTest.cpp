// The reader: scanner states, finishing rules, line numbers and cleaning.
#include "engine/Reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Cp1250.h"

namespace vidoka::engine {
namespace {

// The engine works on code-page-1250 bytes; tests are written in UTF-8.
std::string Cp(std::string_view utf8) { return platform::Utf8ToCp1250(utf8); }

// "code:text" for every token, the text shown in UTF-8; the end token is left
// out (its presence is checked separately).
std::string Describe(const std::vector<TWordRec>& tokens) {
  std::string out;
  for (const TWordRec& t : tokens) {
    if (t.Code == cEndCommand) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(t.Code) + ':' + platform::Cp1250ToUtf8(t.Text);
  }
  return out;
}

std::vector<TWordRec> Read(std::string_view utf8) {
  std::vector<TWordRec> tokens;
  ReadTokens(Cp(utf8), tokens);
  return tokens;
}

struct ReadCase {
  const char* name;
  const char* text;  // UTF-8
  const char* tokens;
};

void CheckCases(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    const auto tokens = Read(c.text);
    ASSERT_FALSE(tokens.empty()) << c.name;
    EXPECT_EQ(tokens.back().Code, cEndCommand) << c.name;
    EXPECT_EQ(Describe(tokens), c.tokens) << c.name;
  }
}

TEST(Reader, SignsAndNumbers) {
  CheckCases({
      {"sign joins the digits after it", "3-5", "1005:3 1005:-5"},
      {"blanks keep the minus apart", "3 - 5", "1005:3 1013:- 1005:5"},
      {"times never joins a number", "2*-3", "1005:2 1015:* 1005:-3"},
      {"divide", "7/2", "1005:7 1016:/ 1005:2"},
      {"minus before a letter", "-X", "1013:- 3054:X"},
      {"plus sign stays in the number", "+5", "1005:+5"},
      {"blank after the sign", "- 5", "1013:- 1005:5"},
      {"signs in a row", "--5", "1013:- 1005:-5"},
      {"decimal point and comma", "1.5 2,5", "1005:1.5 1005:2,5"},
      {"exponent letters are folded", "1e3", "1005:1E3"},
      // A sign splits the number, so a negative exponent needs no sign.
      {"minus in an exponent", "1e-5", "1005:1E 1005:-5"},
      {"a letter ends a number", "10A", "1005:10 1007:A"},
      {"an ignored point before digits", ".5", "1005:5"},
      {"points before a word", "..FD", "3012:FD"},
  });
}

TEST(Reader, Relations) {
  CheckCases({
      {"pairs", "<> <= >=", "1027:<> 1025:<= 1026:>="},
      {"=< is two tokens", "=<", "1022:= 1023:<"},
      {"<>= ends at the second character", "<>=", "1027:<> 1022:="},
      {"doubled", ">> <<", "1024:> 1024:> 1023:< 1023:<"},
      {"relations split words", "A<C", "1007:A 1023:< 1007:C"},
      {"equal", ":X=5", "1008::X 1022:= 1005:5"},
  });
}

TEST(Reader, Comments) {
  CheckCases({
      {"after code", "FD 100 ; forward", "3012:FD 1005:100"},
      {"directly after a number", "FD 10;X", "3012:FD 1005:10"},
      {"alone on a line", "; comment\r\nFD 1", "1003:# 3012:FD 1005:1"},
      {"ends at the line end", "FD 1 ; a [ b\r\nRT 2", "3012:FD 1005:1 1003:# 3013:RT 1005:2"},
  });
}

TEST(Reader, LineJoins) {
  CheckCases({
      {"join with the next line", "FD 50 ~\r\nRT 90", "3012:FD 1005:50 3013:RT 1005:90"},
      {"blanks between ~ and the line end", "FD 50 ~   \r\nRT 90", "3012:FD 1005:50 3013:RT 1005:90"},
      {"~ as the very last character", "FD 50~", "3012:FD 1005:50"},
      {"~ in the middle of a line", "FD~50", "3012:FD 1005:50"},
      // Empty lines collapse before joining, so the join reaches past them...
      {"~ before empty lines", "FD 1 ~\r\n\r\n\r\nRT 2", "3012:FD 1005:1 3013:RT 1005:2"},
      // ...but a line holding only a blank keeps its line end.
      {"~ before a blank line", "FD 1 ~\r\n \r\nRT 2", "3012:FD 1005:1 1003:# 3013:RT 1005:2"},
      // The look-ahead skips blanks only: a comment keeps the line end.
      {"comment after ~", "FD 1 ~ ; c\r\nRT 2", "3012:FD 1005:1 1003:# 3013:RT 1005:2"},
      {"two joins", "FD ~\r\n1 ~\r\nRT 2", "3012:FD 1005:1 3013:RT 1005:2"},
  });
}

TEST(Reader, WordsQuotesVariables) {
  CheckCases({
      {"quoted word", "\"alma", "1009:ALMA"},
      {"variable", ":hossz", "1008::HOSSZ"},
      {"a quote alone", "\" FD", "1009: 3012:FD"},
      {"a quote inside a word starts a new one", "A\"B\"C", "1007:A 1009:B 1009:C"},
      {"path after a quote", "\"c:\\kepek\\a.bmp", "1009:C:\\KEPEK\\A.BMP"},
      {"Hungarian words are folded", "előre kérem", "3012:ELŐRE 2011:KÉREM"},
      {"any letter case", "fd Fd FD", "3012:FD 3012:FD 3012:FD"},
      {"one-letter commands", "E B J H", "3012:E 3014:B 3013:J 3000:H"},
      {"value words and a variable", "X Y :X", "3054:X 3055:Y 1008::X"},
      {"question mark words", "IRÁNY? IRÁNY NAGYOBB? 1 2",
       "3032:IRÁNY? 3031:IRÁNY 2026:NAGYOBB? 1005:1 1005:2"},
      {"words keep digits and points", "A1.B", "1007:A1.B"},
      {"operators split words", "A+C", "1007:A 1014:+ 1007:C"},
      {"procedure names stay words", "TANULD négyzet :a", "3051:TANULD 1007:NÉGYZET 1008::A"},
  });
}

TEST(Reader, HexadecimalWords) {
  CheckCases({
      {"hex word", "$ff", "1005:$FF"},
      {"hex digits after $ make a number token", "$10", "1005:$10"},
      {"not hex", "$G", "1007:$G"},
      {"a lone $ is only a prefix", "$ FD", "3012:FD"},
      {"too big for 32 bits", "$FFFFFFFF", "1007:$FFFFFFFF"},
      // '$' is a prefix character: "$1" starts a number, which a letter ends.
      {"digit then letter", "$1A", "1005:$1 1007:A"},
  });
}

TEST(Reader, PrefixCharacters) {
  CheckCases({
      {"tab before a keyword makes a word", "\tFD 10", "1007:\tFD 1005:10"},
      {"a blank before a keyword is harmless", " FD 10", "3012:FD 1005:10"},
      {"other character before a digit", "#12", "1005:#12"},
      {"before a quote the word is no longer quoted", "#\"A", "1007:#\"A"},
      {"dropped before [", "#[FD]", "1029:[ 3012:FD 1030:]"},
      {"dropped before a sign", "#-5 #+", "1005:-5 1014:+"},
      {"dropped before a relation", "#<", "1023:<"},
      {"dropped before a line end", "FD #\r\nRT", "3012:FD 1003:# 3013:RT"},
      {"kept before a comment, which then goes", "#;x\r\nFD", "1003:# 3012:FD"},
      {"other characters inside a sign token", "-#5", "1005:-#5"},
      {"other characters inside a relation", "<#=", "1025:<#="},
      {"only prefix characters", "##", ""},
      {"a point drops the prefix", "#.FD", "3012:FD"},
      {"a tab continues a number", "FD 100\tRT 90", "3012:FD 1005:100\t 3013:RT 1005:90"},
  });
}

TEST(Reader, LineEnds) {
  CheckCases({
      {"CR LF", "FD 1\r\nRT 2", "3012:FD 1005:1 1003:# 3013:RT 1005:2"},
      {"line feeds only make no line ends", "HT\nST", "1007:HT\nST"},
      {"a line feed sticks to the word after a blank", "FD 10 \nRT 90",
       "3012:FD 1005:10 1007:\nRT 1005:90"},
      {"the line end takes the next character whatever it is", "FD 10\rRT 90",
       "3012:FD 1005:10 1003:# 1007:T 1005:90"},
      {"carriage return at the very end", "FD\r", "3012:FD 1003:#"},
      {"empty text", "", ""},
      {"only blanks and comments", "  ; nothing\r\n", "1003:#"},
  });
}

TEST(Reader, NumberTokensCarryTheirValue) {
  const auto tokens = Read("3,5 -2 $10 1e3 #12 FD");
  const std::vector<double> values = {3.5, -2, 16, 1000, 0, 0};
  ASSERT_EQ(tokens.size(), values.size() + 1);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(tokens[i].Number, values[i]) << i;
}

TEST(Reader, RunsOfEmptyLinesCollapseButLineNumbersCount) {
  const auto tokens = Read("FD 1\r\n\r\n\r\n\r\nRT 2\r\nPU");
  ASSERT_EQ(Describe(tokens), "3012:FD 1005:1 1003:# 3013:RT 1005:2 1003:# 3029:PU");
  const std::vector<int32_t> lines = {0, 0, 4, 4, 4, 5, 5, 5};
  ASSERT_EQ(tokens.size(), lines.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].Line, lines[i]) << i;
}

TEST(Reader, PositionsAndTheEndToken) {
  // 1-based positions:    1234 5 6 7 8 9...
  const auto tokens = Read("\tFD 10\r\n\"ab :c -5 #[");
  struct Expect {
    int32_t code, start, len, line;
  };
  const Expect expected[] = {
      {cWord, 1, 3, 0},    // tab + FD
      {cNumber, 5, 2, 0},  // 10
      {cLineEnd, 7, 2, 1}, // CR LF
      {cQuoted, 9, 3, 1},  // "ab, the quote counted
      {cVarRef, 13, 2, 1}, // :c
      {cNumber, 16, 2, 1}, // -5
      {cOpenBlock, 20, 1, 1},  // the '#' in front is dropped
      {cEndCommand, 0, 0, 1},
  };
  ASSERT_EQ(tokens.size(), std::size(expected));
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].Code, expected[i].code) << i;
    EXPECT_EQ(tokens[i].Start, expected[i].start) << i;
    EXPECT_EQ(tokens[i].Len, expected[i].len) << i;
    EXPECT_EQ(tokens[i].Line, expected[i].line) << i;
  }
  EXPECT_EQ(tokens.back().Text, "END_COMMAND");
}

TEST(ReadToken, ConsumedCharactersAndFixedTexts) {
  struct Case {
    const char* text;
    std::size_t pos;
    std::size_t consumed;
    int32_t code, start, len;
    const char* tokText;
  };
  const Case cases[] = {
      {"##[", 0, 3, cOpenBlock, 3, 1, "["},  // the dropped prefix is consumed
      {"##", 0, 2, 0, 1, 2, ""},
      {"FD", 2, 0, 0, 3, 0, ""},  // at the end of the text
      {"a b", 1, 1, cBlank, 2, 1, "_"},
      {"\r\n", 0, 2, cLineEnd, 1, 2, "#"},
      {"\rX", 0, 2, cLineEnd, 1, 2, "#"},
      {"~", 0, 1, cJoin, 1, 1, "~"},
      {"; Abc\r\n", 0, 5, cComment, 1, 5, "; ABC"},
      {"x.5", 1, 2, cNumber, 3, 1, "5"},
      {"<>#=", 0, 3, cNotEqual, 1, 3, "<>#"},
  };
  for (const Case& c : cases) {
    TWordRec tok;
    tok.Line = 77;
    EXPECT_EQ(ReadToken(c.text, c.pos, tok), c.consumed) << c.text;
    EXPECT_EQ(tok.Code, c.code) << c.text;
    if (c.code != 0) {
      EXPECT_EQ(tok.Start, c.start) << c.text;
      EXPECT_EQ(tok.Len, c.len) << c.text;
      EXPECT_EQ(tok.Text, c.tokText) << c.text;
    }
    EXPECT_EQ(tok.Line, 77) << c.text;  // left alone
  }
}

// ---- Cleaning --------------------------------------------------------------

// The cleaning as five separate passes over a list of records, each a single
// in-place compaction: the reference the reader's one-pass cleaning must
// match. Idempotent.
// Removes, in one forward sweep, every token for which drop(index) holds.
// drop may look at later tokens: they are still in their original places.
template <class Drop>
void Compact(std::vector<TWordRec>& tokens, Drop drop) {
  const std::size_t n = tokens.size();
  std::size_t w = 0;
  for (std::size_t r = 0; r < n; ++r) {
    if (drop(r)) continue;
    if (w != r) tokens[w] = std::move(tokens[r]);
    ++w;
  }
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(w), tokens.end());
}

// A line end directly followed by another line end goes; the last of a run
// stays, with the highest line number.
void CollapseLineEnds(std::vector<TWordRec>& tokens) {
  Compact(tokens, [&](std::size_t i) {
    return tokens[i].Code == cLineEnd && i + 1 < tokens.size() && tokens[i + 1].Code == cLineEnd;
  });
}

void MakeBlank(TWordRec& t) {
  t.Code = cBlank;
  t.Text.assign(1, '_');
}

void CleanTokens(std::vector<TWordRec>& tokens) {
  // 1. Runs of line ends shrink to their last one.
  CollapseLineEnds(tokens);

  // 2. A '~' becomes a blank, and so does the first token after it that is
  //    not a blank when it is a line end. One sweep: `joining` says that a
  //    '~' was seen and only blanks followed it so far.
  bool joining = false;
  for (TWordRec& t : tokens) {
    if (t.Code == cJoin) {
      MakeBlank(t);
      joining = true;
    } else if (joining && t.Code != cBlank) {
      if (t.Code == cLineEnd) MakeBlank(t);
      joining = false;
    }
  }

  // 3. A blank directly followed by a blank goes.
  Compact(tokens, [&](std::size_t i) {
    return tokens[i].Code == cBlank && i + 1 < tokens.size() && tokens[i + 1].Code == cBlank;
  });

  // 4. Comments and blanks go.
  Compact(tokens, [&](std::size_t i) {
    return tokens[i].Code == cComment || tokens[i].Code == cBlank;
  });

  // 5. Removing them can bring line ends together again.
  CollapseLineEnds(tokens);
}



// ReadTokens cleans while it scans; it must give exactly what scanning every
// token with ReadToken, numbering lines and running CleanTokens gives.
std::vector<TWordRec> ReadStepByStep(std::string_view text) {
  std::vector<TWordRec> tokens;
  int32_t line = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    TWordRec tok;
    const std::size_t used = ReadToken(text, pos, tok);
    EXPECT_GE(used, 1u);
    pos += used;
    if (tok.Code == 0) continue;
    if (tok.Code == cLineEnd) ++line;
    tok.Line = line;
    tokens.push_back(std::move(tok));
  }
  CleanTokens(tokens);
  TWordRec end;
  end.Text = "END_COMMAND";
  end.Line = line;
  end.Code = cEndCommand;
  tokens.push_back(std::move(end));
  return tokens;
}

void ExpectSameTokens(const std::vector<TWordRec>& a, const std::vector<TWordRec>& b,
                      const std::string& what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Code, b[i].Code) << what << " #" << i;
    EXPECT_EQ(a[i].Text, b[i].Text) << what << " #" << i;
    EXPECT_EQ(a[i].Line, b[i].Line) << what << " #" << i;
    EXPECT_EQ(a[i].Start, b[i].Start) << what << " #" << i;
    EXPECT_EQ(a[i].Len, b[i].Len) << what << " #" << i;
  }
}

TWordRec Tok(int32_t code, int32_t line, std::string text = {}) {
  TWordRec t;
  t.Code = code;
  t.Line = line;
  t.Text = text.empty() ? std::to_string(code) : std::move(text);
  return t;
}

TEST(CleanTokens, PassesOnARawList) {
  // # # A ~ _ # # B ; _ _ #
  std::vector<TWordRec> tokens = {
      Tok(cLineEnd, 1),  Tok(cLineEnd, 2), Tok(cWord, 2, "A"), Tok(cJoin, 2),
      Tok(cBlank, 2),    Tok(cLineEnd, 3), Tok(cLineEnd, 4),   Tok(cWord, 4, "B"),
      Tok(cComment, 4),  Tok(cBlank, 4),   Tok(cBlank, 4),     Tok(cLineEnd, 5),
  };
  CleanTokens(tokens);
  // The later line end of each run stays; the join swallows the run after ~.
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].Code, cLineEnd);
  EXPECT_EQ(tokens[0].Line, 2);
  EXPECT_EQ(tokens[1].Text, "A");
  EXPECT_EQ(tokens[2].Text, "B");
  EXPECT_EQ(tokens[3].Code, cLineEnd);
  EXPECT_EQ(tokens[3].Line, 5);
}

TEST(CleanTokens, RemovingCommentsBringsLineEndsTogether) {
  std::vector<TWordRec> tokens = {Tok(cWord, 0, "A"), Tok(cLineEnd, 1), Tok(cComment, 1),
                                  Tok(cLineEnd, 2), Tok(cJoin, 2)};
  CleanTokens(tokens);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[1].Code, cLineEnd);
  EXPECT_EQ(tokens[1].Line, 2);
}

TEST(CleanTokens, IsIdempotentOnReadTexts) {
  const char* texts[] = {
      "FD 1\r\n\r\n~\r\n; c\r\n\r\nRT 2 ~",
      "TANULD A :X\r\n  ISMÉTLÉS 4 [E :X J 90] ; négyzet\r\nVÉGE\r\n\r\n",
      "~~~\r\n\r\n ~ \r\n",
      "\r\n\r\n",
  };
  for (const char* text : texts) {
    const auto once = Read(text);
    auto twice = once;
    CleanTokens(twice);
    ExpectSameTokens(twice, once, text);
    ExpectSameTokens(once, ReadStepByStep(Cp(text)), text);
  }
}

// Arbitrary bytes: the reader never fails, and the list it leaves keeps its
// promises whatever the text.
TEST(Reader, ArbitraryBytesKeepTheListInvariants) {
  std::mt19937 rng(20240611);
  // Biased towards the characters that drive the state machine.
  const std::string interesting = "\r\n\t ;~[]()+-*/<>=.\"$:#aE5";
  for (int round = 0; round < 300; ++round) {
    std::string text(static_cast<std::size_t>(rng() % 200), '\0');
    for (char& c : text)
      c = rng() % 2 ? interesting[rng() % interesting.size()] : static_cast<char>(rng() % 256);
    std::vector<TWordRec> tokens;
    ReadTokens(text, tokens);
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().Code, cEndCommand);
    int32_t lastLine = 0;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
      const TWordRec& t = tokens[i];
      EXPECT_NE(t.Code, 0);
      EXPECT_NE(t.Code, cBlank);
      EXPECT_NE(t.Code, cComment);
      EXPECT_NE(t.Code, cJoin);
      EXPECT_FALSE(t.Code == cLineEnd && tokens[i + 1].Code == cLineEnd);
      EXPECT_GE(t.Start, 1);
      EXPECT_GE(t.Len, 1);
      EXPECT_LE(static_cast<std::size_t>(t.Start - 1 + t.Len), text.size());
      EXPECT_GE(t.Line, lastLine);
      lastLine = t.Line;
    }
    EXPECT_GE(tokens.back().Line, lastLine);
    ExpectSameTokens(tokens, ReadStepByStep(text), "round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace vidoka::engine
