// A run's token list, kept small.
//
// A program text of n bytes can hold n tokens (a text of brackets does), so
// a token is 12 bytes: where it starts, its code, its length and one more
// number whose meaning depends on the code. The texts of the tokens live
// once each in a text table shared by every list made from the same source
// (a timer block copies tokens, not texts); the line of a token comes from
// the table of line-end positions of that source; a `[` knows its `]`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LogoVar.h"

namespace vidoka::engine {

// What the tokens of one source text share: each distinct token text once,
// its value as a number, and where the source's line ends are.
class TTokenSource {
 public:
  std::string_view Text(uint32_t id) const {
    return std::string_view(chars_.data() + offsets_[id], offsets_[id + 1] - offsets_[id]);
  }
  double Number(uint32_t id) const { return numbers_[id]; }
  // Line ends at or before the 0-based source index.
  int32_t LinesUpTo(int32_t index) const;
  // The length of a token too long for a token's own 16 bits.
  int32_t LongLength(int32_t start) const;
  std::size_t HeapBytes() const;

 private:
  friend class TTokenListBuilder;
  std::string chars_;
  std::vector<uint32_t> offsets_{0};  // text i is chars_[offsets_[i], offsets_[i + 1])
  std::vector<double> numbers_;
  std::vector<int32_t> lineEnds_;     // 0-based start of every line end read, ascending
  std::vector<std::pair<int32_t, int32_t>> longLengths_;  // (Start, Len), ascending Start
};

class TTokenList;

// One token of a list, read through the list.
class TTokenRef {
 public:
  TTokenRef() = default;
  TTokenRef(const TTokenList* list, int32_t index) : list_(list), index_(index) {}
  explicit operator bool() const { return list_ != nullptr; }
  int32_t Index() const { return index_; }

  inline int32_t Code() const;
  inline int32_t Start() const;
  inline int32_t Len() const;
  inline int32_t Line() const;
  inline std::string_view Text() const;
  // The value of a number token (code cNumber), read once by the reader.
  inline double Number() const;

 private:
  const TTokenList* list_ = nullptr;
  int32_t index_ = 0;
};

class TTokenList {
 public:
  int32_t size() const { return static_cast<int32_t>(tokens_.size()); }
  bool empty() const { return tokens_.empty(); }
  void clear() {
    tokens_.clear();
    source_.reset();
  }

  TTokenRef operator[](int32_t i) const { return TTokenRef(this, i); }

  class Iterator {
   public:
    Iterator(const TTokenList* list, int32_t i) : list_(list), i_(i) {}
    TTokenRef operator*() const { return TTokenRef(list_, i_); }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }

   private:
    const TTokenList* list_;
    int32_t i_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }
  TTokenRef back() const { return TTokenRef(this, size() - 1); }
  // The token at i, or an empty reference outside the list.
  TTokenRef At(int32_t i) const { return i >= 0 && i < size() ? TTokenRef(this, i) : TTokenRef(); }

  int32_t Code(int32_t i) const { return tokens_[Ix(i)].Code; }
  int32_t Start(int32_t i) const { return tokens_[Ix(i)].Start; }
  int32_t Len(int32_t i) const;
  int32_t Line(int32_t i) const;
  std::string_view Text(int32_t i) const {
    const Token& t = tokens_[Ix(i)];
    return FixedText(t.Code) ? FixedTextOf(t.Code) : source_->Text(static_cast<uint32_t>(t.Aux));
  }
  double Number(int32_t i) const {
    const Token& t = tokens_[Ix(i)];
    return t.Code == cNumber ? source_->Number(static_cast<uint32_t>(t.Aux)) : 0.0;
  }
  // The `]` that closes the `[` at `open` (counting nested brackets), or -1
  // when it is not closed or `open` is not a `[`.
  int32_t MatchingClose(int32_t open) const;

  // The token as a record of its own.
  TWordRec Word(int32_t i) const;

  // Appends the tokens [from, to) of `other`, which must share this list's
  // source (or this list is empty and takes `other`'s), then an end token
  // on line 0. Brackets are matched again within this list.
  void AppendRangeAndEnd(const TTokenList& other, int32_t from, int32_t to);

  // Heap bytes the list holds, its shared source included.
  std::size_t HeapBytes() const;

 private:
  friend class TTokenListBuilder;
  struct Token {
    int32_t Start;  // 1-based position of the first character in the source
    int32_t Aux;    // `[`: index of its `]` or -1; end token: its line; others: text id
    int16_t Code;
    uint16_t Len;   // kLongLen: ask the source
  };
  static constexpr uint16_t kLongLen = 0xFFFF;
  static std::size_t Ix(int32_t i) { return static_cast<std::size_t>(i); }
  // Codes whose text is fixed, so that their Aux is free.
  static bool FixedText(int32_t code) {
    return code == cOpenBlock || code == cCloseBlock || code == cLineEnd || code == cEndCommand;
  }
  static std::string_view FixedTextOf(int32_t code) {
    switch (code) {
      case cOpenBlock: return "[";
      case cCloseBlock: return "]";
      case cLineEnd: return "#";
      default: return "END_COMMAND";
    }
  }
  void MatchBrackets();

  std::vector<Token> tokens_;
  std::shared_ptr<const TTokenSource> source_;
};

// Builds a list while a text is read; the reader's only way of adding
// tokens.
class TTokenListBuilder {
 public:
  TTokenListBuilder(TTokenList& list, std::size_t textSize);
  // A token; `text` is its case-folded text (ignored for fixed-text codes).
  void Add(int32_t code, std::size_t start0, std::size_t len, std::string_view text);
  // Records a line end read at a 0-based index (joined or collapsed alike).
  void LineEndRead(std::size_t start0);
  int32_t LastCode() const { return list_.tokens_.empty() ? 0 : list_.tokens_.back().Code; }
  // Moves the last token (a line end) to another place in the source.
  void MoveLast(std::size_t start0, std::size_t len);
  // The end token with the number of line ends read; matches brackets, drops
  // the reading tables and gives back unused room.
  void Finish(int32_t lines);

 private:
  void SetLen(TTokenList::Token& t, std::size_t len);
  uint32_t Intern(std::string_view text);

  TTokenList& list_;
  std::shared_ptr<TTokenSource> source_;
  struct Slot {
    uint32_t id;
    uint32_t hash;
  };
  std::vector<Slot> slots_;  // open-addressing table of text ids
  std::size_t used_ = 0;
};

inline int32_t TTokenRef::Code() const { return list_->Code(index_); }
inline int32_t TTokenRef::Start() const { return list_->Start(index_); }
inline int32_t TTokenRef::Len() const { return list_->Len(index_); }
inline int32_t TTokenRef::Line() const { return list_->Line(index_); }
inline std::string_view TTokenRef::Text() const { return list_->Text(index_); }
inline double TTokenRef::Number() const { return list_->Number(index_); }

}  // namespace vidoka::engine
