#include "engine/Tokens.h"

#include <algorithm>
#include <functional>

namespace vidoka::engine {

namespace {

uint32_t HashOf(std::string_view text) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(text)) | 1u;  // 0 marks a free slot
}

}  // namespace

// ---- Source ----------------------------------------------------------------------------------

int32_t TTokenSource::LinesUpTo(int32_t index) const {
  return static_cast<int32_t>(std::upper_bound(lineEnds_.begin(), lineEnds_.end(), index) - lineEnds_.begin());
}

int32_t TTokenSource::LongLength(int32_t start) const {
  const auto it = std::lower_bound(longLengths_.begin(), longLengths_.end(), std::make_pair(start, INT32_MIN));
  return it != longLengths_.end() && it->first == start ? it->second : 0;
}

std::size_t TTokenSource::HeapBytes() const {
  return chars_.capacity() + offsets_.capacity() * sizeof(uint32_t) + numbers_.capacity() * sizeof(double) +
         lineEnds_.capacity() * sizeof(int32_t) + longLengths_.capacity() * sizeof(std::pair<int32_t, int32_t>);
}

// ---- List ------------------------------------------------------------------------------------

int32_t TTokenList::Len(int32_t i) const {
  const Token& t = tokens_[Ix(i)];
  return t.Len != kLongLen ? t.Len : source_->LongLength(t.Start);
}

int32_t TTokenList::Line(int32_t i) const {
  const Token& t = tokens_[Ix(i)];
  if (t.Code == cEndCommand) return t.Aux;
  return source_ ? source_->LinesUpTo(t.Start - 1) : 0;
}

int32_t TTokenList::MatchingClose(int32_t open) const {
  if (open < 0 || open >= size()) return -1;
  const Token& t = tokens_[Ix(open)];
  return t.Code == cOpenBlock ? t.Aux : -1;
}

TWordRec TTokenList::Word(int32_t i) const {
  TWordRec w;
  w.Text = std::string(Text(i));
  w.Line = Line(i);
  w.Start = Start(i);
  w.Len = Len(i);
  w.Code = Code(i);
  w.Number = Number(i);
  return w;
}

void TTokenList::MatchBrackets() {
  // The `[`s still open form a stack linked through their own Aux fields
  // (each points at the one opened before it), so pairing needs no room
  // beyond the list, however deep the nesting.
  int32_t top = -1;
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    Token& t = tokens_[i];
    if (t.Code == cOpenBlock) {
      t.Aux = top;
      top = static_cast<int32_t>(i);
    } else if (t.Code == cCloseBlock) {
      t.Aux = -1;
      if (top >= 0) {
        Token& open = tokens_[Ix(top)];
        top = open.Aux;
        open.Aux = static_cast<int32_t>(i);
      }
    }
  }
  while (top >= 0) {  // never closed
    Token& open = tokens_[Ix(top)];
    top = open.Aux;
    open.Aux = -1;
  }
}

void TTokenList::AppendRangeAndEnd(const TTokenList& other, int32_t from, int32_t to) {
  if (!source_) source_ = other.source_;
  from = std::max(from, 0);
  to = std::min(to, other.size());
  if (from < to) tokens_.insert(tokens_.end(), other.tokens_.begin() + from, other.tokens_.begin() + to);
  tokens_.push_back(Token{0, 0, static_cast<int16_t>(cEndCommand), 0});
  MatchBrackets();
}

std::size_t TTokenList::HeapBytes() const {
  return tokens_.capacity() * sizeof(Token) + (source_ ? source_->HeapBytes() : 0);
}

// ---- Builder ---------------------------------------------------------------------------------

TTokenListBuilder::TTokenListBuilder(TTokenList& list, std::size_t textSize)
    : list_(list), source_(std::make_shared<TTokenSource>()) {
  list_.clear();
  // A text holds at most one token per character, and the end token: with
  // that much room the list never grows by copying, which would hold two
  // lists at once.
  list_.tokens_.reserve(textSize + 1);
  slots_.assign(64, Slot{0, 0});
}

void TTokenListBuilder::SetLen(TTokenList::Token& t, std::size_t len) {
  if (len < TTokenList::kLongLen) {
    t.Len = static_cast<uint16_t>(len);
    return;
  }
  t.Len = TTokenList::kLongLen;
  // Tokens are added in the order of their starts.
  source_->longLengths_.emplace_back(t.Start, static_cast<int32_t>(len));
}

uint32_t TTokenListBuilder::Intern(std::string_view text) {
  const uint32_t hash = HashOf(text);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  for (;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.hash == 0) break;
    if (s.hash == hash && source_->Text(s.id) == text) return s.id;
  }
  const auto id = static_cast<uint32_t>(source_->numbers_.size());
  source_->chars_.append(text);
  source_->offsets_.push_back(static_cast<uint32_t>(source_->chars_.size()));
  source_->numbers_.push_back(TextToNumber(text));
  slots_[i] = Slot{id, hash};
  if (++used_ * 2 > slots_.size()) {  // keep the table at most half full
    std::vector<Slot> old(slots_.size() * 2, Slot{0, 0});
    old.swap(slots_);
    const std::size_t m = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.hash == 0) continue;
      std::size_t j = s.hash & m;
      while (slots_[j].hash != 0) j = (j + 1) & m;
      slots_[j] = s;
    }
  }
  return id;
}

void TTokenListBuilder::Add(int32_t code, std::size_t start0, std::size_t len, std::string_view text) {
  TTokenList::Token t{static_cast<int32_t>(start0 + 1), 0, static_cast<int16_t>(code), 0};
  SetLen(t, len);
  if (!TTokenList::FixedText(code)) t.Aux = static_cast<int32_t>(Intern(text));
  list_.tokens_.push_back(t);
}

void TTokenListBuilder::LineEndRead(std::size_t start0) {
  source_->lineEnds_.push_back(static_cast<int32_t>(start0));
}

void TTokenListBuilder::MoveLast(std::size_t start0, std::size_t len) {
  TTokenList::Token& t = list_.tokens_.back();
  t.Start = static_cast<int32_t>(start0 + 1);
  SetLen(t, len);
}

void TTokenListBuilder::Finish(int32_t lines) {
  list_.tokens_.push_back(TTokenList::Token{0, lines, static_cast<int16_t>(cEndCommand), 0});
  list_.MatchBrackets();
  // The room reserved for the densest text was only touched where tokens
  // are; give it back when much of it stayed unused.
  auto& tokens = list_.tokens_;
  if (tokens.capacity() - tokens.size() > tokens.size() / 8) tokens.shrink_to_fit();
  std::vector<Slot>().swap(slots_);
  source_->chars_.shrink_to_fit();
  source_->offsets_.shrink_to_fit();
  source_->numbers_.shrink_to_fit();
  source_->lineEnds_.shrink_to_fit();
  list_.source_ = std::move(source_);
}

}  // namespace vidoka::engine
