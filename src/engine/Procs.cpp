/*
 * Keeps a run's variables in a vector in creation order, with case-folded names, and answers
 * lookups through two hash maps: one from a name to its earliest entry, one from a name and level
 * to the single entry of that pair. Store replaces the entry of the same name and level or else
 * appends, ReplaceNumber rewrites such an entry in place, and Find and Lookup return the earliest
 * entry of a name. The indexes lastStored_ and lastFound_ let a loop that keeps touching one
 * variable skip hashing.
 */
#include "engine/Procs.h"

namespace vidoka::engine {

namespace {

bool IsFolded(std::string_view name) {
  for (unsigned char c : name) {
    if (FoldChar(c) != c) return false;
  }
  return true;
}

// Names are short: comparing them byte by byte in place beats a call.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 16) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

void TVariables::Store(TDataRec&& rec) {
  // Folds only when some character would change, so an already folded name is not rebuilt.
  if (!IsFolded(rec.Name)) rec.Name = FoldCase(rec.Name);
  // Fast path over the entry stored last, compared without hashing; after Clear lastStored_ is
  // npos, which fails this bound check.
  if (lastStored_ < entries_.size()) {
    TDataRec& last = entries_[lastStored_];
    if (last.Level == rec.Level && SameName(last.Name, rec.Name)) {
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
  // try_emplace leaves an existing name alone, so Find keeps returning the earliest entry even
  // when recursion adds the same name at deeper levels.
  firstByName_.try_emplace(rec.Name, index);
  byNameAndLevel_.emplace(Key{rec.Name, rec.Level}, index);
  // The name is read into both maps before it is moved out here.
  entries_.push_back(std::move(rec));
}

bool TVariables::ReplaceNumber(std::string_view foldedName, int32_t level, const TDataRec* like, double value) {
  std::size_t index = lastStored_;
  if (index >= entries_.size() || entries_[index].Level != level || !SameName(entries_[index].Name, foldedName)) {
    const auto it = byNameAndLevel_.find(KeyView{foldedName, level});
    if (it == byNameAndLevel_.end()) return false;
    index = it->second;
  }
  TDataRec& entry = entries_[index];
  if (like) {
    // Copying from the entry itself is skipped; a null like makes the entry a plain number with
    // its text cleared.
    if (like != &entry) {
      entry.Kind = like->Kind;
      entry.Code = like->Code;
      entry.Text = like->Text;
    }
  } else {
    entry.Kind = TDataKind::dkNumber;
    entry.Code = cNumber;
    entry.Text.clear();
  }
  entry.Value = value;
  lastStored_ = index;
  return true;
}

const TDataRec* TVariables::Find(std::string_view name) const {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  // Folding allocates only when the name is not upper case already.
  const bool folded = IsFolded(name);
  // The cache holds folded names, so it is tried only when the name needed no folding.
  if (folded && lastFound_ < entries_.size() && SameName(entries_[lastFound_].Name, name)) {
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
