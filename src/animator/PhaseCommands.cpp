// The commands of the phase strip: its buttons, its phase-time dialog and its
// mouse selection rules, and the strip's row geometry.
#include <algorithm>

#include "animator/PhaseList.h"

namespace vidoka::animator {

// AddBlankPhase makes the new phase current; SelectOnly then makes it the only selected one.
void TPhaseList::AddPhaseCommand() {
  AddBlankPhase();  // blank phases are white already
  SelectOnly(currentIndex_);
  Modified = true;
}

bool TPhaseList::CanDuplicate() const { return SelectedCount() == 1 && Current() != nullptr; }

bool TPhaseList::DuplicatePhase() {
  if (!CanDuplicate()) return false;
  // The source is taken before adding, because AddBlankPhase moves the current index to the new
  // phase.
  const QImage source = Current()->Picture;
  // The copy gets the source's delay through DefaultDelay, which stays changed for later new
  // phases.
  DefaultDelay = Current()->Delay;
  TPhaseItem& copy = AddBlankPhase();
  // copy() gives the duplicate its own pixel data, so painting one phase cannot change the other.
  copy.Picture = source.copy();
  copy.BuildThumbnail();
  SelectOnly(currentIndex_);
  Modified = true;
  return true;
}

bool TPhaseList::CanDelete(bool playing) const { return !playing && Count() >= 2; }

TDeleteResult TPhaseList::DeletePhases(bool playing) {
  if (!CanDelete(playing)) return TDeleteResult::NotAllowed;
  const int selected = SelectedCount();
  // Deleting every phase is refused, so the list keeps at least one.
  if (selected >= Count()) return TDeleteResult::RefusedAll;
  if (selected == 0) return TDeleteResult::NotAllowed;
  // With one phase selected, deletion anchors on its position: of 5 phases with the last one
  // deleted, b = 4 is past the new count 4 and becomes 3, the new last phase.
  int b = selected == 1 && currentIndex_ >= 0 ? currentIndex_ : 0;
  DeleteSelected();
  if (b >= Count()) b = b - 1;
  // The clamp keeps b within 0 .. Count() - 1 whatever was deleted.
  SelectOnly(std::clamp(b, 0, Count() - 1));
  Modified = true;
  return TDeleteResult::Deleted;
}

bool TPhaseList::CanMove(int direction, bool playing) const {
  if (playing || (direction != -1 && direction != 1)) return false;
  if (SelectedCount() != 1 || currentIndex_ < 0) return false;
  const int target = currentIndex_ + direction;
  return target >= 0 && target < Count();
}

bool TPhaseList::MovePhase(int direction, bool playing) {
  if (!CanMove(direction, playing)) return false;
  const int target = currentIndex_ + direction;
  // Exchange carries the current index to `target`; Renumber then makes each Number equal to its
  // new position.
  Exchange(currentIndex_, target);
  Renumber();
  SelectOnly(target);
  Modified = true;
  return true;
}

void TPhaseList::SetPhaseTime(int32_t ms, bool allPhases) {
  // Delays are kept within 0 .. kMaxPhaseTime; Times is notified even when no phase was selected,
  // and Modified is not set here.
  ms = std::clamp<int32_t>(ms, 0, kMaxPhaseTime);
  for (auto& phase : phases_) {
    if (allPhases || phase->Selected) phase->Delay = ms;
  }
  Notify(TPhaseChange::Times);
}

void TPhaseList::StripClick(int row, TStripClick how) {
  if (row < 0 || row >= Count()) return;
  switch (how) {
    case TStripClick::Plain:
      SelectOnly(row);
      break;
    // Ctrl-click makes the row current and toggles it, but never deselects the last selected
    // phase.
    case TStripClick::Ctrl: {
      currentIndex_ = row;
      TPhaseItem& phase = *phases_[row];
      if (!phase.Selected) {
        phase.Selected = true;
      } else if (SelectedCount() > 1) {
        phase.Selected = false;
      }
      Notify(TPhaseChange::Selection);
      break;
    }
    case TStripClick::Shift: {
      // Shift-click selects the range from the current phase (or the row itself when none is
      // current) to the row, replacing the selection; the row becomes current, so the next
      // shift-click extends from there.
      const int from = currentIndex_ < 0 ? row : currentIndex_;
      const int lo = std::min(from, row);
      const int hi = std::max(from, row);
      for (int i = 0; i < Count(); ++i) phases_[i]->Selected = i >= lo && i <= hi;
      currentIndex_ = row;
      Notify(TPhaseChange::Selection);
      break;
    }
  }
}

int TPhaseList::StripRowAt(int y, int scroll) {
  const int position = y + scroll;
  // Rows above the strip are negative, never row 0.
  return position < 0 ? -1 - (-position - 1) / kStripRow : position / kStripRow;
}

int TPhaseList::ScrollToShow(int row, int scroll, int viewHeight) {
  const int top = kStripRow * row;
  // A row above the view scrolls up to its top; a row whose bottom (top + 82) lies below the view
  // scrolls just enough to show it; otherwise the scroll stays.
  if (top < scroll) return std::max(0, top);
  if (top + 82 > scroll + viewHeight) return std::max(0, top + 82 - viewHeight);
  return scroll;
}

}  // namespace vidoka::animator
