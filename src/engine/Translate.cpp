#include "engine/Translate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/LogoVar.h"
#include "engine/Reader.h"
#include "engine/Tokens.h"

namespace vidoka::engine {
namespace {

// The lower-case letter of a capital the reader folds (A-Z and the
// Hungarian accented capitals); other bytes stay.
unsigned char LowerChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
  switch (c) {
    case 0xC1: case 0xC9: case 0xCD: case 0xD3: case 0xD5:
    case 0xD6: case 0xDA: case 0xDB: case 0xDC:
      return static_cast<unsigned char>(c + 0x20);
    default:
      return c;
  }
}

bool IsLower(unsigned char c) { return FoldChar(c) != c; }
bool IsUpper(unsigned char c) { return LowerChar(c) != c; }

enum class CaseStyle { Upper, Lower, Capital };

CaseStyle StyleOf(std::string_view source) {
  bool anyLower = false;
  bool upperAfterFirst = false;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const auto c = static_cast<unsigned char>(source[i]);
    if (IsLower(c)) anyLower = true;
    if (i > 0 && IsUpper(c)) upperAfterFirst = true;
  }
  if (!anyLower || upperAfterFirst) return CaseStyle::Upper;
  return IsUpper(static_cast<unsigned char>(source.front())) ? CaseStyle::Capital : CaseStyle::Lower;
}

// `spelling` (upper case, as the table holds it) in the case style given.
std::string InStyle(const std::string& spelling, CaseStyle style) {
  std::string out = spelling;
  if (style == CaseStyle::Upper) return out;
  for (std::size_t i = style == CaseStyle::Capital ? 1 : 0; i < out.size(); ++i)
    out[i] = static_cast<char>(LowerChar(static_cast<unsigned char>(out[i])));
  return out;
}

// True when the token is a keyword as written: its text is one of its
// code's spellings (the '/' of code 1016, for one, is not).
bool IsKeyword(int32_t code, std::string_view text) {
  const TPrimitiveSpellings* s = SpellingsOf(code);
  if (!s) return false;
  const auto listed = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), text) != list.end();
  };
  return listed(s->Hungarian) || listed(s->English);
}

// The indexes of the data tokens of DDAT and DPIC definitions: the walk of
// the definition pre-pass, which decides which token is data.
std::vector<bool> DataTokens(const TTokenList& tokens) {
  const int32_t n = tokens.size();
  std::vector<bool> data(static_cast<std::size_t>(n), false);
  int32_t i = 0;
  while (i < n) {
    const int32_t code = tokens.Code(i);
    if (code == cDPic || code == cDDat) {
      if (i + 1 < n && tokens.Code(i + 1) == cWord) {
        if (i + 2 < n) data[static_cast<std::size_t>(i + 2)] = true;
        i += 3;
      } else {
        i += 2;
      }
      continue;
    }
    if (code == cTo) {
      if (i + 1 < n && tokens.Code(i + 1) == cWord) {
        int32_t j = i + 2;
        while (j < n && tokens.Code(j) == cVarRef) ++j;
        i = j;
      } else {
        i += 2;
      }
      continue;
    }
    ++i;
  }
  return data;
}

// True when `replacement` written right after the token `before` (which
// ends where the keyword starts) would be read into that token.
bool RunsIntoPrevious(std::string_view text, const TTokenList& tokens, int32_t before, const std::string& replacement) {
  const int32_t len = tokens.Len(before);
  std::string probe(text.substr(static_cast<std::size_t>(tokens.Start(before) - 1), static_cast<std::size_t>(len)));
  probe += replacement;
  TWordRec first;
  ReadToken(probe, 0, first);
  return first.Len != len || first.Code != tokens.Code(before);
}

// The translated text reads back to the original's tokens: the same codes,
// lines and numbers, the same texts wherever no keyword was rewritten.
bool SameTokens(const TTokenList& original, const std::vector<bool>& rewritten, std::string_view translated) {
  TTokenList again;
  ReadTokens(translated, again);
  if (again.size() != original.size()) return false;
  for (int32_t i = 0; i < original.size(); ++i) {
    if (original.Code(i) != again.Code(i) || original.Line(i) != again.Line(i)) return false;
    if (original.Code(i) == cNumber && original.Number(i) != again.Number(i)) return false;
    if (!rewritten[static_cast<std::size_t>(i)] && original.Text(i) != again.Text(i)) return false;
  }
  return true;
}

}  // namespace

TTranslation TranslateProgram(std::string_view text, TSpellingLanguage language) {
  TTranslation result;
  TTokenList tokens;
  ReadTokens(text, tokens);
  const std::vector<bool> data = DataTokens(tokens);
  std::vector<bool> rewritten(data.size(), false);

  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t copied = 0;  // source characters already in `out`
  for (int32_t i = 0; i < tokens.size(); ++i) {
    const int32_t code = tokens.Code(i);
    const int32_t len = tokens.Len(i);
    if (len <= 0 || !IsKeyword(code, tokens.Text(i))) continue;
    const std::string* main = MainSpelling(code, language);
    if (!main || *main == tokens.Text(i)) continue;
    const auto start = static_cast<std::size_t>(tokens.Start(i) - 1);
    const std::string replacement = InStyle(*main, StyleOf(text.substr(start, static_cast<std::size_t>(len))));
    const bool adjacent = i > 0 && tokens.Len(i - 1) > 0 && tokens.Start(i - 1) + tokens.Len(i - 1) == tokens.Start(i);
    if (data[static_cast<std::size_t>(i)] || (adjacent && RunsIntoPrevious(text, tokens, i - 1, replacement))) {
      ++result.Kept;
      continue;
    }
    out.append(text.substr(copied, start - copied));
    out += replacement;
    copied = start + static_cast<std::size_t>(len);
    rewritten[static_cast<std::size_t>(i)] = true;
    ++result.Changed;
  }
  out.append(text.substr(copied));

  if (result.Changed > 0 && !SameTokens(tokens, rewritten, out)) {
    result.Text.assign(text);
    result.Changed = 0;
    result.Verified = false;
    return result;
  }
  result.Text = std::move(out);
  return result;
}

}  // namespace vidoka::engine
