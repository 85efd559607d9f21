// The reader: a small state machine that cuts a code-page-1250 text into
// tokens and cleans them as it goes.
//
// Reading is one pass over the characters. The five cleaning passes (joined
// lines, blanks, comments, runs of line ends) run as a pipeline while it
// scans, so tokens that would be deleted are never stored; what is kept goes
// into a compact token list whose texts are kept once each.
#include "engine/Reader.h"

#include <array>
#include <cstdint>

namespace vidoka::engine {
namespace {

// Character classes of the scanner.
enum Cls : uint8_t {
  kOther,    // everything not listed below (tab and line feed included)
  kLetter,   // ! : A-Z \ _ a-z and the Hungarian accented vowels
  kDigit,    // 0-9
  kDot,      // .
  kQuote,    // "
  kSpace,    // ' '
  kCR,       // carriage return
  kSemi,     // ;
  kTilde,    // ~
  kBracket,  // [ ] ( )
  kSign,     // + -
  kMulDiv,   // * /
  kRelation, // < >
  kEqual,    // =
};

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> t{};  // kOther everywhere
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = kLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = kLetter;
  for (unsigned char c : {'!', ':', '\\', '_'}) t[c] = kLetter;
  // Code page 1250: Á É Í Ó Ő Ö Ú Ű Ü and á é í ó ő ö ú ű ü.
  for (unsigned char c : {0xC1, 0xC9, 0xCD, 0xD3, 0xD5, 0xD6, 0xDA, 0xDB, 0xDC, 0xE1, 0xE9, 0xED,
                          0xF3, 0xF5, 0xF6, 0xFA, 0xFB, 0xFC})
    t[c] = kLetter;
  for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = kDigit;
  t['.'] = kDot;
  t['"'] = kQuote;
  t[' '] = kSpace;
  t['\r'] = kCR;
  t[';'] = kSemi;
  t['~'] = kTilde;
  for (unsigned char c : {'[', ']', '(', ')'}) t[c] = kBracket;
  t['+'] = kSign;
  t['-'] = kSign;
  t['*'] = kMulDiv;
  t['/'] = kMulDiv;
  t['<'] = kRelation;
  t['>'] = kRelation;
  t['='] = kEqual;
  return t;
}

constexpr std::array<uint8_t, 256> kClass = MakeClasses();

inline uint8_t ClassOf(char c) { return kClass[static_cast<unsigned char>(c)]; }

// Characters that carry a word on: letters, digits, '.' and the others.
inline bool ContinuesWord(uint8_t cls) {
  return cls == kLetter || cls == kDigit || cls == kDot || cls == kOther;
}

// Characters that carry a number on: digits, '.', 'e', 'E' and the others.
inline bool ContinuesNumber(char c) {
  const uint8_t cls = ClassOf(c);
  return cls == kDigit || cls == kDot || cls == kOther || c == 'e' || c == 'E';
}

// Where one token lies and what it is, before its text is built.
struct Extent {
  std::size_t start = 0;     // 0-based index of the first character
  std::size_t len = 0;       // characters in the token
  std::size_t consumed = 0;  // characters consumed, dropped prefix included
  int32_t code = 0;          // 0: no token; for words the code before finishing
  bool word = false;         // state word: the code comes from the finishing rules
};

enum class State { kWord, kNumber, kSign, kRelation, kComment };

// The scanner's state machine for one token starting at `pos` (< size).
Extent Scan(std::string_view text, std::size_t pos) {
  const std::size_t n = text.size();
  std::size_t i = pos;
  std::size_t start = pos;  // first character of the token, kept prefix included
  int32_t code = 0;
  State state = State::kWord;

  // A token of fixed length ends right here, without a prefix.
  auto fixed = [&](int32_t c, std::size_t len) {
    return Extent{i, len, i + len - pos, c, false};
  };

  // State none: prefix ("other") characters are counted and stay in front of
  // a word, number, quoted word or comment; every other token drops them.
  for (;;) {
    if (i >= n) return Extent{start, i - start, i - pos, 0, false};
    const char c = text[i];
    switch (ClassOf(c)) {
      case kOther:
        ++i;
        continue;
      case kDot:
        // Ignored: the token has not started, and a prefix seen so far is
        // dropped with it so that the token stays one contiguous run.
        ++i;
        start = i;
        continue;
      case kLetter:
        state = State::kWord;
        code = cWord;
        break;
      case kQuote:
        state = State::kWord;
        code = cQuoted;
        break;
      case kDigit:
        state = State::kNumber;
        code = cNumber;
        break;
      case kSemi:
        state = State::kComment;
        code = cComment;
        break;
      case kSign:
        start = i;
        state = State::kSign;
        code = c == '+' ? cPlus : cMinus;
        break;
      case kRelation:
        start = i;
        state = State::kRelation;
        code = c == '<' ? cLess : cGreater;
        break;
      case kMulDiv:
        return fixed(c == '*' ? cTimes : cDiv, 1);
      case kEqual:
        return fixed(cEqual, 1);
      case kBracket:
        return fixed(c == '[' ? cOpenBlock : c == ']' ? cCloseBlock : c == '(' ? cOpenParen : cCloseParen,
                     1);
      case kSpace:
        return fixed(cBlank, 1);
      case kTilde:
        return fixed(cJoin, 1);
      case kCR:
        // The line end takes the character after it too, whatever it is.
        return fixed(cLineEnd, i + 1 < n ? 2 : 1);
    }
    ++i;  // the character that started the token
    break;
  }

  switch (state) {
    case State::kWord:
      while (i < n && ContinuesWord(ClassOf(text[i]))) ++i;
      break;
    case State::kNumber:
      while (i < n && ContinuesNumber(text[i])) ++i;
      break;
    case State::kComment:
      while (i < n && text[i] != '\r') ++i;
      break;
    case State::kSign:
      while (i < n && ClassOf(text[i]) == kOther) ++i;
      if (i < n && ClassOf(text[i]) == kDigit) {  // a signed number
        code = cNumber;
        ++i;
        while (i < n && ContinuesNumber(text[i])) ++i;
      }
      break;
    case State::kRelation:
      while (i < n) {
        const char c = text[i];
        if (c == '=' && (code == cLess || code == cGreater)) {
          code = code == cLess ? cLessEqual : cGreaterEqual;
          ++i;
          break;
        }
        if (c == '>' && code == cLess) {
          code = cNotEqual;  // "<>" goes on: prefix characters may follow
          ++i;
          continue;
        }
        if (ClassOf(c) != kOther) break;
        ++i;
      }
      break;
  }
  return Extent{start, i - start, i - pos, code, state == State::kWord};
}

// The token's case-folded text (into `folded`, whose room is reused) and, for
// a word, its final code.
int32_t FoldTextAndCode(std::string_view text, const Extent& e, std::string& folded) {
  const std::string_view src = text.substr(e.start, e.len);
  auto fold = [&](std::string_view s) {
    folded.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) folded[i] = static_cast<char>(FoldChar(static_cast<unsigned char>(s[i])));
  };
  if (!e.word) {
    switch (e.code) {
      case cBlank: folded.assign(1, '_'); break;
      case cLineEnd: folded.assign(1, '#'); break;
      default: fold(src); break;
    }
    return e.code;
  }
  if (src.front() == '"') {  // a quoted word loses its quote
    fold(src.substr(1));
    return cQuoted;
  }
  fold(src);
  if (src.front() == '$') {
    int32_t ignored = 0;
    return TextToInt(folded, ignored) ? cNumber : cWord;
  }
  if (src.front() == ':') return cVarRef;
  const int32_t prim = LookupPrimitive(folded);
  return prim != 0 ? prim : cWord;
}

// A finished token: text, code and, for a number, its value read once.
void Finish(std::string_view text, const Extent& e, TWordRec& tok) {
  tok.Start = static_cast<int32_t>(e.start + 1);
  tok.Len = static_cast<int32_t>(e.len);
  tok.Code = FoldTextAndCode(text, e, tok.Text);
  tok.Number = tok.Code == cNumber ? TextToNumber(tok.Text) : 0.0;
}

// The five cleaning passes as a pipeline that takes the scanned tokens one by
// one and leaves the cleaned list in `out`. Each stage sees exactly the
// sequence the corresponding pass would see:
//   1. a line end is held back until the next token shows whether a line
//      end follows it directly (then the held one is deleted);
//   2. after a '~', the first token that is not a blank is swallowed when it
//      is a line end (a '~' itself and the swallowed line end become blanks);
//   3./4. blanks and comments are dropped;
//   5. a line end that follows a line end in the output replaces it.
class CleaningReader {
 public:
  CleaningReader(std::string_view text, TTokenListBuilder& out) : text_(text), out_(out) {}

  void Run() {
    std::size_t pos = 0;
    while (pos < text_.size()) {
      const Extent e = Scan(text_, pos);
      pos += e.consumed;
      if (e.code == 0) continue;
      if (e.code == cLineEnd) {
        ++line_;
        out_.LineEndRead(e.start);
        held_ = {e.start, e.len};  // replaces an earlier held one (pass 1)
        holding_ = true;
        continue;
      }
      ReleaseLineEnd();
      switch (e.code) {
        case cJoin:
          joining_ = true;
          break;
        case cBlank:
          break;  // blanks keep a join going and are dropped
        case cComment:
          joining_ = false;
          break;
        default: {
          joining_ = false;
          const int32_t code = FoldTextAndCode(text_, e, folded_);
          out_.Add(code, e.start, e.len, folded_);
          break;
        }
      }
    }
    ReleaseLineEnd();
  }

  int32_t Line() const { return line_; }

 private:
  struct HeldLineEnd {
    std::size_t start, len;
  };

  // Passes a held line end on through passes 2 to 5.
  void ReleaseLineEnd() {
    if (!holding_) return;
    holding_ = false;
    if (joining_) {  // pass 2: joined to the next line
      joining_ = false;
      return;
    }
    if (out_.LastCode() == cLineEnd) {
      out_.MoveLast(held_.start, held_.len);  // pass 5: the later line end takes the place
    } else {
      out_.Add(cLineEnd, held_.start, held_.len, "#");
    }
  }

  std::string_view text_;
  TTokenListBuilder& out_;
  std::string folded_;
  int32_t line_ = 0;
  bool holding_ = false;
  HeldLineEnd held_{0, 0};
  bool joining_ = false;
};

}  // namespace

std::size_t ReadToken(std::string_view text, std::size_t pos, TWordRec& tok) {
  if (pos >= text.size()) {
    tok.Start = static_cast<int32_t>(pos + 1);
    tok.Len = 0;
    tok.Code = 0;
    tok.Text.clear();
    return 0;
  }
  const Extent e = Scan(text, pos);
  if (e.code == 0) {
    tok.Start = static_cast<int32_t>(e.start + 1);
    tok.Len = static_cast<int32_t>(e.len);
    tok.Code = 0;
    tok.Text.clear();
  } else {
    Finish(text, e, tok);
  }
  return e.consumed;
}

void ReadTokens(std::string_view text, TTokenList& tokens) {
  TTokenListBuilder builder(tokens, text.size());
  CleaningReader reader(text, builder);
  reader.Run();
  builder.Finish(reader.Line());
}

void ReadTokens(std::string_view text, std::vector<TWordRec>& tokens) {
  TTokenList list;
  ReadTokens(text, list);
  tokens.clear();
  tokens.reserve(static_cast<std::size_t>(list.size()));
  for (int32_t i = 0; i < list.size(); ++i) tokens.push_back(list.Word(i));
}

}  // namespace vidoka::engine
