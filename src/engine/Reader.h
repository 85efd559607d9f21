// The reader: turns a code-page-1250 source text into a token list.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/LogoVar.h"
#include "engine/Tokens.h"

namespace vidoka::engine {

// Scans one token of `text` beginning at the 0-based index `pos` and fills
// `tok` (Start is 1-based, Len, Code and Text; Line is left alone). Returns
// the number of characters consumed (at least 1 while pos < text.size()).
// A token whose Code is 0 (only ignored or prefix characters) is not a token.
std::size_t ReadToken(std::string_view text, std::size_t pos, TWordRec& tok);

// Reads the whole text into `tokens` (which is cleared first): every token
// with a nonzero code, line numbers counted, then cleaned: lines ended by
// '~' are joined, comments and blanks go, and runs of line ends shrink to
// their last one; then the end token "END_COMMAND".
void ReadTokens(std::string_view text, TTokenList& tokens);
// The same as records of their own.
void ReadTokens(std::string_view text, std::vector<TWordRec>& tokens);

}  // namespace vidoka::engine
