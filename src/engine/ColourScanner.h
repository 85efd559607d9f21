// The colouring scanner of the program editor: cuts one line of
// code-page-1250 text into tokens with a class each (plain, string, number,
// keyword, delimiter, variable) and carries the comment state from line to
// line. Plain C++: the editor widget draws what this computes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vidoka::engine {

enum class THighLightMode { hmNone, hmLogo, hmPascal };

enum class TTokenClass { Plain, String, Number, Keyword, Delimiter, Variable };

// One colouring token of a line: `Len` characters from column `Start`.
struct TColourToken {
  int Start = 0;
  int Len = 0;
  TTokenClass Class = TTokenClass::Plain;
  bool Comment = false;  // lies inside a comment
};

// The keyword list an owner gives the editor, indexed for lookup by the
// upper-cased (case-folded) text of a token.
class TKeywordSet {
 public:
  void Assign(std::vector<std::string> words);
  const std::vector<std::string>& Words() const { return words_; }
  // True when the case-folded `word` is one of the words.
  bool Contains(std::string_view foldedWord) const;

 private:
  std::vector<std::string> words_;  // as given
  std::vector<std::string> index_;  // sorted, without duplicates
};

// Cuts one line into colouring tokens (into `out`, which is cleared first).
// `inBlockComment` carries the state of a `{ }` comment of hmPascal from the
// end of the line before and is left at the state of this line's end.
void ColourTokens(std::string_view line, THighLightMode mode, const TKeywordSet& keywords,
                  bool& inBlockComment, std::vector<TColourToken>& out);

// The `{ }` comment state of hmPascal at the end of `line`, given the state
// at its start: the same rules as ColourTokens, without building tokens.
bool BlockCommentAfter(std::string_view line, bool inBlockComment);

// The spellings of the primitive table's main part, sorted: the keyword list
// of a Logo program editor.
std::vector<std::string> PrimitiveKeywords();

}  // namespace vidoka::engine
