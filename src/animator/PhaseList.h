// The Animator's document: an ordered list of equally sized phase pictures,
// each with its own display time, and the attributes of the whole document
// (size, hot spot, type, colour depth, palette).
//
// The window observes the list through OnChange; everything else it needs
// (selection, current phase, enablement of the phase commands) is asked of
// the list. The commands of the phase strip (add, duplicate, delete, move,
// phase times, mouse selection) are members too, so the rules live in one
// place and are tested without a window.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "animator/AnimatorTypes.h"
#include "animator/Palette.h"
#include "animator/PhaseItem.h"

namespace vidoka::animator {

// What a change notification is about.
enum class TPhaseChange { Phases, Selection, Times, Size, Document };

// How the phase strip was clicked.
enum class TStripClick { Plain, Ctrl, Shift };

// The outcome of the delete command.
enum class TDeleteResult { Deleted, RefusedAll, NotAllowed };

// The texts of the warning the delete command shows when every phase is
// selected.
inline constexpr char kDeleteAllText[] = "Nem törölheti az összes fázisképet, egynek maradnia kell!";
inline constexpr char kDeleteAllTitle[] = "Sajnálom!";

class TPhaseList {
 public:
  static constexpr int kDefaultSide = 100;
  static constexpr int kStartDelay = 50;
  // The phase time dialog's range, in milliseconds.
  static constexpr int32_t kMaxPhaseTime = 1000000;

  // An empty list of phases of the given size; DefaultDelay 50, a 24-bit
  // bitmap document.
  explicit TPhaseList(int width = kDefaultSide, int height = kDefaultSide);
  ~TPhaseList();
  TPhaseList(const TPhaseList&) = delete;
  TPhaseList& operator=(const TPhaseList&) = delete;

  // --- Document attributes ------------------------------------------------
  int32_t PhaseWidth;
  int32_t PhaseHeight;
  int32_t DefaultDelay = kStartDelay;
  int32_t StripTop = 0;
  int32_t HotSpotX = 0;
  int32_t HotSpotY = 0;
  TDocType DocType = TDocType::Bitmap;
  TColorDepth ColorDepth = TColorDepth::Bits24;
  TLogPalette Palette;
  // Unsaved changes: set by adding, duplicating, deleting and moving phases
  // (not by phase times); cleared by the caller after a save.
  bool Modified = false;

  // Called after every change, with what changed.
  std::function<void(TPhaseChange)> OnChange;

  // --- The phases ----------------------------------------------------------
  int Count() const { return static_cast<int>(phases_.size()); }
  TPhaseItem& Phase(int index) { return *phases_.at(static_cast<size_t>(index)); }
  const TPhaseItem& Phase(int index) const { return *phases_.at(static_cast<size_t>(index)); }
  // The phase on the editing canvas, or nullptr; its index, or -1.
  TPhaseItem* Current() const { return currentIndex_ < 0 ? nullptr : phases_[currentIndex_].get(); }
  int CurrentIndex() const { return currentIndex_; }

  // Appends a blank phase of PhaseWidth x PhaseHeight (white picture, clear
  // mask) with Delay DefaultDelay and the lowest free Number, and makes it
  // current. Returns it.
  TPhaseItem& AddBlankPhase();
  // Takes over an item read from a file: owner, lowest free Number, appended,
  // made current, thumbnail rebuilt, the only selected one.
  TPhaseItem& AddPhase(std::unique_ptr<TPhaseItem> item);
  // The smallest n >= 0 that no item's Number equals.
  int32_t LowestFreeNumber() const;
  // Number := index for every item.
  void Renumber();
  // Selects the item at index only; makes it current when it is inside the
  // list (an index outside clears every selection and keeps the current).
  void SelectOnly(int index);
  // Makes the item current without touching the selection; ignored outside
  // 0 .. Count()-1.
  void SetCurrent(int index);
  // Sets every Selected to `flag` and clears the current phase.
  void SelectAll(bool flag);
  int SelectedCount() const;
  // Removes every selected item, renumbers, clears the current phase.
  void DeleteSelected();
  // Removes every item.
  void Clear();
  // Exchanges two items (no renumbering).
  void Exchange(int a, int b);

  // Resizes every phase. Mode 0 stretches the old picture over the new one;
  // modes 1..9 fill the new picture with fillColor and draw the old one
  // unscaled anchored like the keys of a numeric pad read from the top
  // (1 top left, 5 centre, 9 bottom right); shrinking crops. Modes outside
  // 0..9 and sizes outside 1..kMaxPhaseSide are refused (false).
  bool ResizeAll(int width, int height, int mode, QRgb fillColor);

  // New: an unmodified document of one blank phase, selected, hot spot
  // (0, 0), with the standard palette of the depth; icons, cursors and
  // animated cursors start filled with the transparent colour, the others
  // white. Sizes are limited to 1..kMaxPhaseSide.
  void NewDocument(TDocType type, TColorDepth depth, int width, int height);

  // Replaces the whole document (phases and every attribute except OnChange)
  // by `other`'s, which is left empty. Readers build a document aside and
  // hand it over only when it is complete, so a failed open changes nothing.
  void TakeDocument(TPhaseList& other);

  // --- Phase commands --------------------------------------------------------
  // Add: a blank phase filled with white, the only selected one.
  void AddPhaseCommand();
  // Duplicate (only when exactly one phase is selected and one is current):
  // DefaultDelay := the current Delay, a new phase holding a copy of the
  // current picture.
  bool CanDuplicate() const;
  bool DuplicatePhase();
  // Delete (not while playing, at least 2 phases). With every phase selected
  // nothing changes and the result is RefusedAll: the caller shows
  // kDeleteAllText. Otherwise the selected phases go and the phase at the
  // former current index (when exactly one was selected, else 0), or the
  // last one, becomes the only selected and current phase.
  bool CanDelete(bool playing) const;
  TDeleteResult DeletePhases(bool playing);
  // Move up (-1) or down (+1): not while playing, exactly one phase selected
  // and current, and the target inside the list.
  bool CanMove(int direction, bool playing) const;
  bool MovePhase(int direction, bool playing);
  // The phase time dialog: `ms` (limited to 0 .. kMaxPhaseTime) to every
  // phase or to the selected ones. Does not mark the document modified.
  void SetPhaseTime(int32_t ms, bool allPhases);
  // A click on row `row` of the strip (rows outside the list are ignored):
  // plain selects only that row; Ctrl makes it current and toggles it, but
  // the last selected phase stays selected; Shift selects exactly the rows
  // from the current one to it and makes it current.
  void StripClick(int row, TStripClick how);

  // --- The phase strip's geometry ----------------------------------------------
  static constexpr int kStripRow = 75;
  // The row under strip coordinate y scrolled by `scroll` (may lie outside
  // the list).
  static int StripRowAt(int y, int scroll);
  // The scroll range of the strip: 75 * Count() + 7.
  int StripRange() const { return kStripRow * Count() + 7; }
  // The scroll position that brings `row` into a view of `viewHeight`
  // pixels now scrolled to `scroll`.
  static int ScrollToShow(int row, int scroll, int viewHeight);

 private:
  void Notify(TPhaseChange change);

  std::vector<std::unique_ptr<TPhaseItem>> phases_;
  int currentIndex_ = -1;
};

// Playback of the phases: a 50 ms timer calls Tick, which shows the next
// phase (after the last comes the first) once the current phase has had
// Delay div 50 + 1 ticks.
class TPlayback {
 public:
  static constexpr int kTickMs = 50;
  // Starts counting afresh.
  void Start() { counter_ = 0; }
  // One timer tick; true when it made the next phase current.
  bool Tick(TPhaseList& list);

 private:
  int counter_ = 0;
};

}  // namespace vidoka::animator
