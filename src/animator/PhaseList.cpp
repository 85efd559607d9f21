/*
 * Owns the phases of a document in display order, with currentIndex_ (-1 when none) and each
 * item's Selected flag together forming the selection. Methods that change phases, selection,
 * size, times or the whole document end with Notify, so OnChange learns the kind of change. Adding
 * gives the lowest free Number, while DeleteSelected and MovePhase renumber phases to their
 * positions. NewDocument builds a fresh list and moves it in through TakeDocument, so the document
 * is replaced in one step with one Document notification. TPlayback steps the current phase on
 * timer ticks.
 */
#include "animator/PhaseList.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace vidoka::animator {

TPhaseList::TPhaseList(int width, int height) : PhaseWidth(width), PhaseHeight(height) {}

TPhaseList::~TPhaseList() = default;

void TPhaseList::Notify(TPhaseChange change) {
  // OnChange may be empty, in which case changes are not reported.
  if (OnChange) OnChange(change);
}

// The blank phase is white at the document size with a cleared mask and DefaultDelay; it becomes
// current, but its Selected flag stays false and its thumbnail is the constructor's white one.
TPhaseItem& TPhaseList::AddBlankPhase() {
  auto item = std::make_unique<TPhaseItem>();
  item->Picture = QImage(PhaseWidth, PhaseHeight, QImage::Format_RGB32);
  item->Picture.fill(Qt::white);
  item->Mask = QImage(PhaseWidth, PhaseHeight, QImage::Format_Mono);
  item->Mask.fill(0);
  item->Delay = DefaultDelay;
  item->Number = LowestFreeNumber();
  item->Owner = this;
  phases_.push_back(std::move(item));
  currentIndex_ = Count() - 1;
  Notify(TPhaseChange::Phases);
  return *phases_.back();
}

// Unlike AddBlankPhase, the item's own picture and delay are kept, its thumbnail is rebuilt and it
// becomes the only selected phase.
TPhaseItem& TPhaseList::AddPhase(std::unique_ptr<TPhaseItem> item) {
  item->Owner = this;
  item->Number = LowestFreeNumber();
  phases_.push_back(std::move(item));
  currentIndex_ = Count() - 1;
  phases_.back()->BuildThumbnail();
  for (auto& phase : phases_) phase->Selected = false;
  phases_.back()->Selected = true;
  Notify(TPhaseChange::Phases);
  return *phases_.back();
}

int32_t TPhaseList::LowestFreeNumber() const {
  // With n phases there are n + 1 slots, so at least one stays free and the result lies in 0 .. n:
  // numbers {0, 1, 3} give 2, {0, 1, 2} give 3.
  std::vector<bool> used(phases_.size() + 1, false);
  for (const auto& phase : phases_) {
    if (phase->Number >= 0 && static_cast<size_t>(phase->Number) < used.size()) used[phase->Number] = true;
  }
  return static_cast<int32_t>(std::find(used.begin(), used.end(), false) - used.begin());
}

void TPhaseList::Renumber() {
  for (int i = 0; i < Count(); ++i) phases_[i]->Number = i;
}

void TPhaseList::SelectOnly(int index) {
  for (int i = 0; i < Count(); ++i) phases_[i]->Selected = i == index;
  // An out-of-range index such as -1 clears every selection and leaves the current index as it
  // was.
  if (index >= 0 && index < Count()) currentIndex_ = index;
  Notify(TPhaseChange::Selection);
}

void TPhaseList::SetCurrent(int index) {
  if (index < 0 || index >= Count()) return;
  currentIndex_ = index;
  Notify(TPhaseChange::Selection);
}

void TPhaseList::SelectAll(bool flag) {
  for (auto& phase : phases_) phase->Selected = flag;
  // Selecting or clearing all leaves no current phase.
  currentIndex_ = -1;
  Notify(TPhaseChange::Selection);
}

int TPhaseList::SelectedCount() const {
  return static_cast<int>(std::count_if(phases_.begin(), phases_.end(),
                                        [](const auto& phase) { return phase->Selected; }));
}

void TPhaseList::DeleteSelected() {
  std::erase_if(phases_, [](const auto& phase) { return phase->Selected; });
  Renumber();
  // After deletion nothing is current; DeletePhases chooses the new phase with SelectOnly.
  currentIndex_ = -1;
  Notify(TPhaseChange::Phases);
}

void TPhaseList::Clear() {
  phases_.clear();
  currentIndex_ = -1;
  Notify(TPhaseChange::Phases);
}

void TPhaseList::Exchange(int a, int b) {
  if (a < 0 || b < 0 || a >= Count() || b >= Count() || a == b) return;
  std::swap(phases_[a], phases_[b]);
  // The current index follows the phase that moved; Number is left for Renumber.
  if (currentIndex_ == a) {
    currentIndex_ = b;
  } else if (currentIndex_ == b) {
    currentIndex_ = a;
  }
  Notify(TPhaseChange::Phases);
}

bool TPhaseList::ResizeAll(int width, int height, int mode, QRgb fillColor) {
  // Invalid mode or size returns false with every phase unchanged.
  if (mode < 0 || mode > 9 || width < 1 || height < 1 || width > kMaxPhaseSide || height > kMaxPhaseSide) {
    return false;
  }
  for (auto& phase : phases_) {
    const QImage old = phase->Picture;
    QImage picture(width, height, QImage::Format_RGB32);
    if (mode == 0) {
      // Mode 0 stretches the picture to the new size without smoothing.
      picture = old.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_RGB32);
    } else {
      picture.fill(fillColor);
      const int dw = width - old.width();
      const int dh = height - old.height();
      // Columns of the numeric pad: left, centre, right; rows: top, middle,
      // bottom. Integer division truncates towards zero, so a shrinking
      // centre anchor crops evenly.
      const int col = (mode - 1) % 3;
      const int row = (mode - 1) / 3;
      // Mode 5 centres: 100 x 100 to 60 x 60 gives dw = -40 and dx = -20, cropping 20 pixels on
      // each side; mode 9 anchors bottom right.
      const int dx = col == 0 ? 0 : col == 1 ? dw / 2 : dw;
      const int dy = row == 0 ? 0 : row == 1 ? dh / 2 : dh;
      QPainter painter(&picture);
      painter.drawImage(dx, dy, old);
    }
    phase->Picture = picture;
    // Every resize clears the masks at the new size; Modified is not set here.
    phase->Mask = QImage(width, height, QImage::Format_Mono);
    phase->Mask.fill(0);
    phase->BuildThumbnail();
  }
  PhaseWidth = width;
  PhaseHeight = height;
  Notify(TPhaseChange::Size);
  return true;
}

void TPhaseList::NewDocument(TDocType type, TColorDepth depth, int width, int height) {
  // The size is clamped to 1 .. kMaxPhaseSide and the default delay is carried into the new
  // document.
  TPhaseList fresh(std::clamp(width, 1, kMaxPhaseSide), std::clamp(height, 1, kMaxPhaseSide));
  fresh.DefaultDelay = DefaultDelay;
  fresh.DocType = type;
  fresh.ColorDepth = depth;
  fresh.Palette = StandardPalette(depth);
  TPhaseItem& phase = fresh.AddBlankPhase();
  if (type == TDocType::Icon || type == TDocType::Cursor || type == TDocType::AnimatedCursor) {
    // Icon and cursor documents start filled with kTransparentPixel instead of white.
    phase.Picture.fill(kTransparentPixel);
  }
  phase.BuildThumbnail();
  fresh.SelectOnly(0);
  TakeDocument(fresh);
}

void TPhaseList::TakeDocument(TPhaseList& other) {
  // The other list is left empty with no current phase; OnChange is not taken from it.
  phases_ = std::move(other.phases_);
  other.phases_.clear();
  // Owner must point at this list once the items have moved.
  for (auto& phase : phases_) phase->Owner = this;
  currentIndex_ = other.currentIndex_;
  other.currentIndex_ = -1;
  PhaseWidth = other.PhaseWidth;
  PhaseHeight = other.PhaseHeight;
  DefaultDelay = other.DefaultDelay;
  StripTop = other.StripTop;
  HotSpotX = other.HotSpotX;
  HotSpotY = other.HotSpotY;
  DocType = other.DocType;
  ColorDepth = other.ColorDepth;
  Palette = other.Palette;
  Modified = other.Modified;
  Notify(TPhaseChange::Document);
}

bool TPlayback::Tick(TPhaseList& list) {
  if (list.Count() == 0) return false;
  ++counter_;
  const TPhaseItem* current = list.Current();
  // q = Delay / kTickMs whole ticks: with Delay = 3 * kTickMs the phase advances on the fourth
  // tick, with Delay 0 on every tick.
  const int q = current == nullptr ? 0 : current->Delay / kTickMs;
  if (counter_ <= q) return false;
  // After the last phase playback wraps to the first.
  list.SetCurrent((list.CurrentIndex() + 1) % list.Count());
  counter_ = 0;
  return true;
}

}  // namespace vidoka::animator
