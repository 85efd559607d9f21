/*
 * Checks the spelling table against the primitive table: the words each lists under a code must
 * form the same sets, and codes must rise strictly, so none appears twice. MainSpelling must give
 * a language's own word, fall back to the other language's when the row has none, and give null
 * for a code with no row.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/LogoVar.h"
#include "engine/Spellings.h"

namespace vidoka::engine {
namespace {

// The spelling table lists exactly the primitive table's spellings, each
// under its code, and every code once, in ascending order.
TEST(Spellings, CoverThePrimitiveTableExactly) {
  std::map<int32_t, std::set<std::string>> primitives;
  for (const TCmdRec& row : PrimitiveTable()) primitives[row.Code].insert(row.Name);
  std::map<int32_t, std::set<std::string>> listed;
  // Starts below every valid code, so the first row passes the ascending check; a code of -1 or
  // lower would fail it.
  int32_t previous = -1;
  for (const TPrimitiveSpellings& row : SpellingTable()) {
    EXPECT_GT(row.Code, previous) << "rows out of order or twice";
    previous = row.Code;
    EXPECT_FALSE(row.Hungarian.empty() && row.English.empty()) << row.Code;
    // Each language gets its own seen set, so a word repeated within one list fails, while the
    // same word in both lists passes.
    for (const auto* list : {&row.Hungarian, &row.English}) {
      std::set<std::string> seen;
      for (const std::string& word : *list) {
        EXPECT_TRUE(seen.insert(word).second) << row.Code << " lists " << word << " twice";
        listed[row.Code].insert(word);
      }
    }
  }
  // Comparing whole maps also fails on a code found in only one table.
  EXPECT_EQ(listed, primitives);
}

TEST(Spellings, MainSpellingFallsBackToTheOtherLanguage) {
  struct Case {
    int32_t code;
    TSpellingLanguage language;
    const char* want;  // code page 1250; null: none
  };
  const Case cases[] = {
      {3012, TSpellingLanguage::Hungarian, "EL\xD5RE"},
      {3012, TSpellingLanguage::English, "FORWARD"},
      {1018, TSpellingLanguage::Hungarian, "AND"},  // no Hungarian spelling of its own
      {1018, TSpellingLanguage::English, "AND"},
      {9999, TSpellingLanguage::English, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string* got = MainSpelling(c.code, c.language);
    if (!c.want) {
      EXPECT_EQ(got, nullptr);
    } else {
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(*got, c.want);
    }
  }
}

}  // namespace
}  // namespace vidoka::engine
