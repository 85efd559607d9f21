#include "engine/Translate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/LogoVar.h"
#include "engine/Reader.h"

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
bool IsKeyword(const TWordRec& t) {
  const TPrimitiveSpellings* s = SpellingsOf(t.Code);
  if (!s) return false;
  const auto listed = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), t.Text) != list.end();
  };
  return listed(s->Hungarian) || listed(s->English);
}

// The indexes of the data tokens of DDAT and DPIC definitions: the walk of
// the definition pre-pass, which decides which token is data.
std::vector<bool> DataTokens(const std::vector<TWordRec>& tokens) {
  std::vector<bool> data(tokens.size(), false);
  const std::size_t n = tokens.size();
  std::size_t i = 0;
  while (i < n) {
    const int32_t code = tokens[i].Code;
    if (code == cDPic || code == cDDat) {
      if (i + 1 < n && tokens[i + 1].Code == cWord) {
        if (i + 2 < n) data[i + 2] = true;
        i += 3;
      } else {
        i += 2;
      }
      continue;
    }
    if (code == cTo) {
      if (i + 1 < n && tokens[i + 1].Code == cWord) {
        std::size_t j = i + 2;
        while (j < n && tokens[j].Code == cVarRef) ++j;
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
bool RunsIntoPrevious(std::string_view text, const TWordRec& before, const std::string& replacement) {
  std::string probe(text.substr(static_cast<std::size_t>(before.Start - 1), static_cast<std::size_t>(before.Len)));
  probe += replacement;
  TWordRec first;
  ReadToken(probe, 0, first);
  return first.Len != before.Len || first.Code != before.Code;
}

// The translated text reads back to the original's tokens: the same codes,
// lines and numbers, the same texts wherever no keyword was rewritten.
bool SameTokens(const std::vector<TWordRec>& original, const std::vector<bool>& rewritten,
                std::string_view translated) {
  std::vector<TWordRec> again;
  ReadTokens(translated, again);
  if (again.size() != original.size()) return false;
  for (std::size_t i = 0; i < original.size(); ++i) {
    const TWordRec& a = original[i];
    const TWordRec& b = again[i];
    if (a.Code != b.Code || a.Line != b.Line || a.Number != b.Number) return false;
    if (!rewritten[i] && a.Text != b.Text) return false;
  }
  return true;
}

}  // namespace

TTranslation TranslateProgram(std::string_view text, TSpellingLanguage language) {
  TTranslation result;
  std::vector<TWordRec> tokens;
  ReadTokens(text, tokens);
  const std::vector<bool> data = DataTokens(tokens);
  std::vector<bool> rewritten(tokens.size(), false);

  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t copied = 0;  // source characters already in `out`
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const TWordRec& t = tokens[i];
    if (t.Len <= 0 || !IsKeyword(t)) continue;
    const std::string* main = MainSpelling(t.Code, language);
    if (!main || *main == t.Text) continue;
    const auto start = static_cast<std::size_t>(t.Start - 1);
    const auto len = static_cast<std::size_t>(t.Len);
    const std::string replacement = InStyle(*main, StyleOf(text.substr(start, len)));
    const bool adjacent = i > 0 && tokens[i - 1].Len > 0 && tokens[i - 1].Start + tokens[i - 1].Len == t.Start;
    if (data[i] || (adjacent && RunsIntoPrevious(text, tokens[i - 1], replacement))) {
      ++result.Kept;
      continue;
    }
    out.append(text.substr(copied, start - copied));
    out += replacement;
    copied = start + len;
    rewritten[i] = true;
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
