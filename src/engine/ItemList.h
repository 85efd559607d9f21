// The item list of one reduction, with a gap where it was last changed: the
// reduction deletes and inserts items next to the place it works at, so
// each change costs only the distance from the previous one instead of the
// rest of the list. It borrows the storage of a vector and gives it back
// (with its items in an unspecified state) when it goes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/LogoVar.h"

namespace vidoka::engine {

class TItemList {
 public:
  explicit TItemList(std::vector<TDataRec>& items) : owner_(items) {
    data_.swap(items);
    gapStart_ = data_.size();
  }
  ~TItemList() { owner_.swap(data_); }
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;

  std::size_t size() const { return data_.size() - gapLen_; }
  bool empty() const { return size() == 0; }

  TDataRec& operator[](std::size_t i) { return data_[i < gapStart_ ? i : i + gapLen_]; }
  const TDataRec& operator[](std::size_t i) const { return data_[i < gapStart_ ? i : i + gapLen_]; }
  TDataRec& front() { return (*this)[0]; }

  // Removes the items at [at, at + count).
  void Erase(std::size_t at, std::size_t count) {
    MoveGap(at);
    gapLen_ += count;
  }
  // Keeps the first `count` items only.
  void Truncate(std::size_t count) {
    if (count < size()) Erase(count, size() - count);
  }
  void Insert(std::size_t at, TDataRec value) {
    MoveGap(at);
    if (gapLen_ == 0) {
      // A new gap as long as the list (at least 16 items), so that growing
      // costs amortised constant time.
      const std::size_t grow = std::max<std::size_t>(16, data_.size());
      data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(gapStart_), grow, TDataRec{});
      gapLen_ = grow;
    }
    data_[gapStart_] = std::move(value);
    ++gapStart_;
    --gapLen_;
  }

 private:
  // Moves the gap to begin at list index `at`.
  void MoveGap(std::size_t at) {
    if (gapLen_ == 0) {
      // Nothing to move: the gap is empty wherever it is.
    } else if (at < gapStart_) {
      std::move_backward(data_.begin() + static_cast<std::ptrdiff_t>(at),
                         data_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                         data_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gapLen_));
    } else if (at > gapStart_) {
      std::move(data_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gapLen_),
                data_.begin() + static_cast<std::ptrdiff_t>(at + gapLen_),
                data_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
    }
    gapStart_ = at;
  }

  std::vector<TDataRec>& owner_;
  std::vector<TDataRec> data_;
  std::size_t gapStart_ = 0;
  std::size_t gapLen_ = 0;
};

}  // namespace vidoka::engine
