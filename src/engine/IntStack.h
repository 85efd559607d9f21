// A stack of integer pairs: the call stack of a run, each pair being
// (return position, return mode).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vidoka::engine {

class TIntStack {
 public:
  void Push(int32_t a, int32_t b) { items_.emplace_back(a, b); }

  // The last pair, removed; false on an empty stack.
  bool Pop(int32_t& a, int32_t& b) {
    if (items_.empty()) return false;
    a = items_.back().first;
    b = items_.back().second;
    items_.pop_back();
    return true;
  }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::pair<int32_t, int32_t>> items_;
};

}  // namespace vidoka::engine
