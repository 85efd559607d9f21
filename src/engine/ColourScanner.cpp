#include "engine/ColourScanner.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/LogoVar.h"

namespace vidoka::engine {
namespace {

// ---- Character classes -------------------------------------------------------

enum CCls : uint8_t {
  kOther,    // stands alone (blanks, operators, brackets, ...)
  kLetter,   // A-Z a-z and the Hungarian accented vowels, except e and E
  kLetterE,  // e E: a letter that may belong to a number's exponent
  kMark,     // " and : continue a token without changing its class
  kDigit,    // 0-9
  kDot,      // .
  kDelim,    // ; { }
  kApos,     // ' (a string in hmPascal)
  kSlash,    // / (two in a row start a line comment in hmPascal)
};

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = kLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = kLetter;
  t['e'] = kLetterE;
  t['E'] = kLetterE;
  // Code page 1250: Á É Í Ó Ő Ö Ú Ű Ü and á é í ó ő ö ú ű ü.
  for (unsigned char c : {0xC1, 0xC9, 0xCD, 0xD3, 0xD5, 0xD6, 0xDA, 0xDB, 0xDC, 0xE1, 0xE9, 0xED,
                          0xF3, 0xF5, 0xF6, 0xFA, 0xFB, 0xFC})
    t[c] = kLetter;
  t['"'] = kMark;
  t[':'] = kMark;
  for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = kDigit;
  t['.'] = kDot;
  t[';'] = kDelim;
  t['{'] = kDelim;
  t['}'] = kDelim;
  t['\''] = kApos;
  t['/'] = kSlash;
  return t;
}
constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

inline uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

// Digits, an optional fraction and an optional exponent (no sign can occur:
// signs never join a colouring token).
bool IsDecimal(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  std::size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    std::size_t exp = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == n;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// ---- Keyword list -------------------------------------------------------------

void TKeywordSet::Assign(std::vector<std::string> words) {
  words_ = std::move(words);
  index_ = words_;
  std::sort(index_.begin(), index_.end());
  index_.erase(std::unique(index_.begin(), index_.end()), index_.end());
}

bool TKeywordSet::Contains(std::string_view foldedWord) const {
  return !foldedWord.empty() &&
         std::binary_search(index_.begin(), index_.end(), foldedWord, std::less<>{});
}

std::vector<std::string> PrimitiveKeywords() {
  std::vector<std::string> words;
  for (const TCmdRec& row : MainTable()) words.push_back(row.Name);
  std::sort(words.begin(), words.end());
  return words;
}

// ---- Scanner -------------------------------------------------------------------

void ColourTokens(std::string_view line, THighLightMode mode, const TKeywordSet& keywords,
                  bool& inBlockComment, std::vector<TColourToken>& out) {
  out.clear();
  const int n = static_cast<int>(std::min<std::size_t>(line.size(), INT_MAX));
  if (mode == THighLightMode::hmNone) {
    if (n > 0) out.push_back({0, n, TTokenClass::Plain, false});
    return;
  }
  const bool pascal = mode == THighLightMode::hmPascal;
  bool block = pascal && inBlockComment;
  bool lineComment = false;

  int start = 0;
  int len = 0;          // characters collected so far
  bool number = false;  // the collected token is of the number class

  auto finish = [&](TTokenClass cls) {
    const std::string_view text = line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(len));
    if (keywords.Contains(FoldCase(Trim(text)))) {
      cls = TTokenClass::Keyword;
    } else if (cls == TTokenClass::Number && !IsDecimal(text)) {
      cls = TTokenClass::Plain;
    }
    if (!pascal && len > 1) {
      if (text.front() == '"') cls = TTokenClass::String;
      else if (text.front() == ':') cls = TTokenClass::Variable;
    }
    out.push_back({start, len, cls, block || lineComment});
    len = 0;
    number = false;
  };
  auto endToken = [&] {
    if (len > 0) finish(number ? TTokenClass::Number : TTokenClass::Plain);
  };
  auto alone = [&](int at) {
    endToken();
    start = at;
    len = 1;
    finish(TTokenClass::Plain);
  };

  for (int i = 0; i < n; ++i) {
    const char c = line[static_cast<std::size_t>(i)];
    switch (ClassOf(c)) {
      case kLetter:
      case kLetterE:
      case kMark:
        if (len == 0) start = i;
        else if (number && ClassOf(c) == kLetter) number = false;
        ++len;
        break;
      case kDigit:
        if (len == 0) start = i;
        number = true;
        ++len;
        break;
      case kDot:
        if (len > 0 && number) {
          ++len;
        } else {
          alone(i);
        }
        break;
      case kDelim: {
        endToken();
        bool comment = false;
        if (c == ';') {
          if (!pascal) lineComment = true;
          comment = block || lineComment;
        } else if (c == '{') {
          if (pascal && !lineComment) block = true;
          comment = block || lineComment;
        } else {  // '}' closes a block comment and belongs to it
          comment = block || lineComment;
          block = false;
        }
        out.push_back({i, 1, TTokenClass::Delimiter, comment});
        break;
      }
      case kApos:
        if (pascal && !block) {
          // A string runs to the next single quote (included) or to the line end.
          endToken();
          const std::size_t close = line.find('\'', static_cast<std::size_t>(i) + 1);
          const int end = close == std::string_view::npos ? n : static_cast<int>(close) + 1;
          out.push_back({i, end - i, TTokenClass::String, lineComment});
          i = end - 1;
        } else {
          alone(i);
        }
        break;
      case kSlash:
        if (pascal && !block && !lineComment && i + 1 < n && line[static_cast<std::size_t>(i) + 1] == '/') {
          lineComment = true;
        }
        alone(i);
        break;
      default:
        alone(i);
        break;
    }
  }
  endToken();
  if (pascal) inBlockComment = block;
}

bool BlockCommentAfter(std::string_view line, bool inBlockComment) {
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    if (inBlockComment) {
      const std::size_t close = line.find('}', i);
      if (close == std::string_view::npos) return true;
      inBlockComment = false;
      i = close + 1;
      continue;
    }
    const std::size_t at = line.find_first_of("{'/", i);
    if (at == std::string_view::npos) return false;
    switch (line[at]) {
      case '{':
        inBlockComment = true;
        i = at + 1;
        break;
      case '\'': {
        const std::size_t close = line.find('\'', at + 1);
        if (close == std::string_view::npos) return false;
        i = close + 1;
        break;
      }
      default:  // '/'
        if (at + 1 < n && line[at + 1] == '/') return false;  // the rest is a line comment
        i = at + 1;
        break;
    }
  }
  return inBlockComment;
}

}  // namespace vidoka::engine
