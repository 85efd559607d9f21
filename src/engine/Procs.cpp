#include "engine/Procs.h"

namespace vidoka::engine {

namespace {

bool IsFolded(std::string_view name) {
  for (unsigned char c : name) {
    if (FoldChar(c) != c) return false;
  }
  return true;
}

}  // namespace

void TVariables::Store(TDataRec&& rec) {
  if (!IsFolded(rec.Name)) rec.Name = FoldCase(rec.Name);
  if (lastStored_ < entries_.size()) {
    TDataRec& last = entries_[lastStored_];
    if (last.Level == rec.Level && last.Name == rec.Name) {
      last = std::move(rec);
      return;
    }
  }
  if (auto it = byNameAndLevel_.find(KeyView{rec.Name, rec.Level}); it != byNameAndLevel_.end()) {
    lastStored_ = it->second;
    entries_[it->second] = std::move(rec);
    return;
  }
  const std::size_t index = entries_.size();
  lastStored_ = index;
  firstByName_.try_emplace(rec.Name, index);
  byNameAndLevel_.emplace(Key{rec.Name, rec.Level}, index);
  entries_.push_back(std::move(rec));
}

const TDataRec* TVariables::Find(std::string_view name) const {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  // Folding allocates only when the name is not upper case already.
  const bool folded = IsFolded(name);
  if (folded && lastFound_ < entries_.size() && entries_[lastFound_].Name == name) {
    return &entries_[lastFound_];
  }
  auto it = folded ? firstByName_.find(name) : firstByName_.find(std::string_view(FoldCase(name)));
  if (it == firstByName_.end()) return nullptr;
  lastFound_ = it->second;
  return &entries_[it->second];
}

TDataRec TVariables::Lookup(std::string_view name) const {
  const TDataRec* found = Find(name);
  return found ? *found : NewDataRec();
}

void TVariables::Clear() {
  lastFound_ = lastStored_ = std::string::npos;
  entries_.clear();
  firstByName_.clear();
  byNameAndLevel_.clear();
}

}  // namespace vidoka::engine
