// Procedures and the variable store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/LogoVar.h"

namespace vidoka::engine {

// Hash of names that lets maps keyed by std::string be searched with a
// std::string_view, without building a string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// One TO ... END definition found in a run's token list.
class TProc {
 public:
  std::string Name;            // the word after TO, case-folded
  int32_t TokenIndex = 0;      // index of the TO token
  int32_t Length = 0;          // index of the END token minus TokenIndex
  int32_t NamePos = 0;         // Start of the name token
  int32_t ParamCount = 0;
  std::vector<std::string> Params;  // upper case, without the colon
  int32_t Mode = 0;            // mode of the run that owns the list

  void Reset() { *this = TProc{}; }
};

// The variables of a run, in creation order.
//
// Entries are never removed one by one. A lookup finds the earliest-created
// entry of a name whatever its level; a store replaces only the entry of the
// same name and the same level, otherwise it appends. Both are answered
// through indexes so that deep recursion (thousands of entries of one name)
// stays linear.
class TVariables {
 public:
  // Stores a copy of `rec` (its Name upper-cased).
  void Store(const TDataRec& rec) { Store(TDataRec(rec)); }
  void Store(TDataRec&& rec);

  // What storing a copy of `like` (a number entry, or null for a plain
  // number) under the upper-case name at the level with the value would do,
  // done in place when that name and level have an entry already. False,
  // with nothing changed, when they have none.
  bool ReplaceNumber(std::string_view foldedName, int32_t level, const TDataRec* like, double value);

  // The first entry of the name (upper-cased, one leading ':' dropped), or
  // nullptr when there is none.
  const TDataRec* Find(std::string_view name) const;

  // A copy of the first entry of the name, or a fresh record (dkNone, code 0).
  TDataRec Lookup(std::string_view name) const;

  void Clear();
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const std::vector<TDataRec>& Entries() const { return entries_; }

 private:
  struct Key {
    std::string name;
    int32_t level;
  };
  // A key to look up without building a Key.
  struct KeyView {
    std::string_view name;
    int32_t level;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const noexcept {
      return std::hash<std::string_view>{}(k.name) * 31u + static_cast<std::size_t>(k.level);
    }
    std::size_t operator()(const Key& k) const noexcept { return (*this)(KeyView{k.name, k.level}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.name, k.level}; }
    static KeyView View(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const noexcept {
      return View(a).level == View(b).level && View(a).name == View(b).name;
    }
  };
  std::vector<TDataRec> entries_;
  // The entry a loop touches again and again: the last one found or stored
  // (index into entries_, or npos).
  mutable std::size_t lastFound_ = std::string::npos;
  std::size_t lastStored_ = std::string::npos;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> firstByName_;
  std::unordered_map<Key, std::size_t, KeyHash, KeyEqual> byNameAndLevel_;
};

}  // namespace vidoka::engine
