// The compact token list: lengths beyond 16 bits, numbers, bracket pairs,
// lines, and the copy a timer block makes of part of a list.
#include "engine/Tokens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Reader.h"

namespace vidoka::engine {
namespace {

TTokenList ReadList(std::string_view text) {
  TTokenList list;
  ReadTokens(text, list);
  return list;
}

// The `]` of every `[` found by a plain stack scan of the codes.
std::vector<int32_t> PairsByScan(const TTokenList& list) {
  std::vector<int32_t> close(static_cast<std::size_t>(list.size()), -1);
  std::vector<int32_t> open;
  for (int32_t i = 0; i < list.size(); ++i) {
    if (list.Code(i) == cOpenBlock) {
      open.push_back(i);
    } else if (list.Code(i) == cCloseBlock && !open.empty()) {
      close[static_cast<std::size_t>(open.back())] = i;
      open.pop_back();
    }
  }
  return close;
}

void ExpectPairsAsScanned(const TTokenList& list, const std::string& what) {
  const std::vector<int32_t> expected = PairsByScan(list);
  for (int32_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(list.MatchingClose(i), expected[static_cast<std::size_t>(i)]) << what << " #" << i;
}

TEST(TokenList, LengthsBeyondSixteenBitsAreKept) {
  struct Case {
    std::size_t wordLen;
    bool quoted;
  };
  for (const Case c : {Case{65534, false}, Case{65535, false}, Case{65536, true}, Case{200000, false}}) {
    const std::string word(c.wordLen, 'a');
    const std::string text = "FD 1 " + std::string(c.quoted ? "\"" : "") + word + " [X]\r\n" + word + "b RT 2";
    const TTokenList list = ReadList(text);
    // FD 1 word [ X ] # wordb RT 2 END
    ASSERT_EQ(list.size(), 11) << c.wordLen;
    EXPECT_EQ(list.Len(2), static_cast<int32_t>(c.wordLen + (c.quoted ? 1 : 0))) << c.wordLen;
    EXPECT_EQ(list.Text(2).size(), c.wordLen);
    EXPECT_EQ(list.Len(7), static_cast<int32_t>(c.wordLen + 1));
    EXPECT_EQ(list.Start(8), static_cast<int32_t>(text.size() - 3));
    EXPECT_EQ(list.Len(8), 2);  // the tokens after the long ones keep their own lengths
    EXPECT_EQ(list.Line(8), 1);
  }
}

TEST(TokenList, NumbersBelongToNumberTokensOnly) {
  const TTokenList list = ReadList("12 \"12 $10 1,5 \"$10 X12 12");
  ASSERT_EQ(list.size(), 8);
  const struct {
    int32_t code;
    const char* text;
    double number;
  } expected[] = {{cNumber, "12", 12}, {cQuoted, "12", 0},  {cNumber, "$10", 16}, {cNumber, "1,5", 1.5},
                  {cQuoted, "$10", 0}, {cWord, "X12", 0},   {cNumber, "12", 12}};
  for (int32_t i = 0; i < 7; ++i) {
    const auto& e = expected[i];
    EXPECT_EQ(list.Code(i), e.code) << i;
    EXPECT_EQ(list.Text(i), e.text) << i;
    EXPECT_EQ(list.Number(i), e.number) << i;
  }
}

TEST(TokenList, FixedTextsAndTheEndToken) {
  const TTokenList list = ReadList("[\r\n]\r\n\r\n");
  // [ # ] # END: the last line end is the later of the two.
  ASSERT_EQ(list.size(), 5);
  EXPECT_EQ(list.Text(0), "[");
  EXPECT_EQ(list.Text(1), "#");
  EXPECT_EQ(list.Text(2), "]");
  EXPECT_EQ(list.Text(3), "#");
  EXPECT_EQ(list.Start(3), 7);
  EXPECT_EQ(list.Line(3), 3);
  EXPECT_EQ(list.Text(4), "END_COMMAND");
  EXPECT_EQ(list.Line(4), 3);
  EXPECT_EQ(list.Start(4), 0);
  EXPECT_EQ(list.MatchingClose(0), 2);
}

TEST(TokenList, BracketPairsAreThoseOfAStackScan) {
  const char* texts[] = {"[ [ ] ]", "[ [ ]", "] [ ] ]", "[ ( ] ) [", "REPEAT 2 [FD 1 [RT 2]] [", ""};
  for (const char* text : texts) ExpectPairsAsScanned(ReadList(text), text);

  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int i = static_cast<int>(rng() % 60); i > 0; --i) text += "[] X"[rng() % 4];
    ExpectPairsAsScanned(ReadList(text), text);
  }
}

TEST(TokenList, DeepNestingIsPairedWithoutRescans) {
  const std::string text = std::string(100000, '[') + std::string(100000, ']');
  const TTokenList list = ReadList(text);
  EXPECT_EQ(list.MatchingClose(0), 199999);
  EXPECT_EQ(list.MatchingClose(99999), 100000);
}

TEST(TokenList, ACopiedRangeSharesTextsAndPairsItsOwnBrackets) {
  const TTokenList source = ReadList("PR 1\r\nSETTIMER 1 5 [FD 10 [RT \"Z]]\r\nX");
  // PR 1 # SETTIMER 1 5 [ FD 10 [ RT Z ] ] # X END
  ASSERT_EQ(source.Code(6), cOpenBlock);
  ASSERT_EQ(source.MatchingClose(6), 13);
  TTokenList copy;
  copy.AppendRangeAndEnd(source, 7, 13);
  // FD 10 [ RT Z ] END
  ASSERT_EQ(copy.size(), 7);
  EXPECT_EQ(copy.Text(0), "FD");
  EXPECT_EQ(copy.Number(1), 10.0);
  EXPECT_EQ(copy.MatchingClose(2), 5);
  EXPECT_EQ(copy.Text(4), "Z");
  EXPECT_EQ(copy.Start(4), source.Start(11));
  EXPECT_EQ(copy.Line(4), 1);
  EXPECT_EQ(copy.Code(6), cEndCommand);
  EXPECT_EQ(copy.Line(6), 0);
  // An empty block still ends.
  TTokenList empty;
  empty.AppendRangeAndEnd(source, 7, 7);
  ASSERT_EQ(empty.size(), 1);
  EXPECT_EQ(empty.Code(0), cEndCommand);
}

TEST(TokenList, BracketTextStaysSmall) {
  // A text of brackets holds a token per byte; the list keeps each in a
  // few bytes and no text of its own.
  const std::string text(1 << 16, '[');
  const TTokenList list = ReadList(text);
  ASSERT_EQ(list.size(), (1 << 16) + 1);
  EXPECT_LE(list.HeapBytes(), static_cast<std::size_t>(list.size()) * 16);
}

}  // namespace
}  // namespace vidoka::engine
