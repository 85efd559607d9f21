#include "engine/Procs.h"

namespace vidoka::engine {

void TVariables::Store(const TDataRec& rec) {
  TDataRec entry = rec;
  entry.Name = FoldCase(rec.Name);
  Key key{entry.Name, entry.Level};
  if (auto it = byNameAndLevel_.find(key); it != byNameAndLevel_.end()) {
    entries_[it->second] = std::move(entry);
    return;
  }
  const std::size_t index = entries_.size();
  firstByName_.try_emplace(entry.Name, index);
  byNameAndLevel_.emplace(std::move(key), index);
  entries_.push_back(std::move(entry));
}

const TDataRec* TVariables::Find(std::string_view name) const {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  // Folding allocates only when the name is not upper case already.
  bool folded = true;
  for (unsigned char c : name) {
    if (FoldChar(c) != c) {
      folded = false;
      break;
    }
  }
  auto it = folded ? firstByName_.find(name) : firstByName_.find(std::string_view(FoldCase(name)));
  return it == firstByName_.end() ? nullptr : &entries_[it->second];
}

TDataRec TVariables::Lookup(std::string_view name) const {
  const TDataRec* found = Find(name);
  return found ? *found : NewDataRec();
}

void TVariables::Clear() {
  entries_.clear();
  firstByName_.clear();
  byNameAndLevel_.clear();
}

}  // namespace vidoka::engine
