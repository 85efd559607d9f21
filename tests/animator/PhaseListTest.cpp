/*
 * Exercises TPhaseList, the ordered list of animation phases with its current phase and selection,
 * together with TPhaseItem and TPlayback. Each test builds a fresh list, usually filled through
 * Fill. Seeds reads back which Pattern a phase holds, so reordering and deletion can be checked by
 * content. The tests cover numbering, selection and strip clicks, the delete, move, add and
 * duplicate commands, delays, new documents, change notices, playback timing, resizing, thumbnails
 * and strip geometry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimatorTestUtil.h"
#include "animator/PhaseList.h"

using namespace vidoka::animator;
using namespace vidoka::animator::test;

namespace {

// The Selected flag of every phase, in list order.
std::vector<bool> Selection(const TPhaseList& list) {
  std::vector<bool> s;
  for (int i = 0; i < list.Count(); ++i) s.push_back(list.Phase(i).Selected);
  return s;
}

std::vector<int> Seeds(const TPhaseList& list) {
  // Which Pattern each phase holds, told by its first pixel's red.
  std::vector<int> seeds;
  // Integer division by 31 turns the red value back into a seed number, assuming the patterns
  // encode the seed that way.
  for (int i = 0; i < list.Count(); ++i) seeds.push_back(qRed(list.Phase(i).Picture.pixel(0, 0)) / 31);
  return seeds;
}

// A default item has a 32 x 32 picture, a 1-bit mask of the same size, a 50 x 50 thumbnail and no
// owner.
TEST(PhaseItem, NewItemHasTheDocumentedDefaults) {
  const TPhaseItem item;
  EXPECT_EQ(item.Picture.size(), QSize(32, 32));
  EXPECT_EQ(item.Mask.size(), QSize(32, 32));
  EXPECT_EQ(item.Mask.format(), QImage::Format_Mono);
  EXPECT_EQ(item.Thumbnail.size(), QSize(50, 50));
  EXPECT_EQ(item.Number, 0);
  EXPECT_EQ(item.Delay, 0);
  EXPECT_FALSE(item.Selected);
  EXPECT_EQ(item.Owner, nullptr);
}

// AddBlankPhase makes a phase of the list's size with DefaultDelay, sets the list as its owner,
// and makes it current.
TEST(PhaseList, BlankPhasesTakeTheLowestFreeNumberAndBecomeCurrent) {
  TPhaseList list(20, 10);
  list.DefaultDelay = 70;
  for (int i = 0; i < 3; ++i) list.AddBlankPhase();
  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_EQ(list.Current(), &list.Phase(2));
  EXPECT_EQ(list.Phase(1).Picture.size(), QSize(20, 10));
  EXPECT_EQ(list.Phase(1).Mask.size(), QSize(20, 10));
  EXPECT_EQ(list.Phase(1).Delay, 70);
  EXPECT_EQ(list.Phase(1).Owner, &list);

  // A gap in the numbers is filled first; Renumber makes them positions.
  list.Phase(0).Number = 5;
  // Numbers in use are 5, 1 and 2, so 0 is free.
  EXPECT_EQ(list.LowestFreeNumber(), 0);
  list.Phase(0).Number = 0;
  list.Phase(1).Number = 7;
  // Numbers in use are 0, 7 and 2, so 1 is the lowest free number and the next blank phase takes
  // it.
  EXPECT_EQ(list.LowestFreeNumber(), 1);
  EXPECT_EQ(list.AddBlankPhase().Number, 1);
  list.Renumber();
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Phase(i).Number, i);
}

// With every phase selected, AddPhase leaves only the new phase selected and makes it current. It
// replaces the item's Number 99 with the lowest free number, 2, because Fill numbered the others 0
// and 1.
TEST(PhaseList, AddPhaseTakesOverAnItemSelectedAlone) {
  TPhaseList list(8, 8);
  Fill(list, 2, 8, 8);
  list.SelectAll(true);
  auto item = std::make_unique<TPhaseItem>();
  item->Picture = Pattern(8, 8, 5);
  item->Number = 99;
  TPhaseItem& added = list.AddPhase(std::move(item));
  EXPECT_EQ(added.Owner, &list);
  EXPECT_EQ(added.Number, 2);
  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_EQ(Selection(list), (std::vector<bool>{false, false, true}));
  // The thumbnail's centre pixel is no longer white, so the thumbnail was redrawn from the new
  // picture.
  EXPECT_NE(added.Thumbnail.pixel(25, 25), qRgb(255, 255, 255));  // rebuilt from the picture
}

// SelectOnly selects one row and makes it current. An index outside the list clears the selection
// and keeps the current phase. SetCurrent ignores indexes outside the list and does not touch the
// selection.
TEST(PhaseList, SelectionOperations) {
  TPhaseList list(4, 4);
  Fill(list, 4, 4, 4);
  list.SelectOnly(2);
  EXPECT_EQ(Selection(list), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(list.CurrentIndex(), 2);
  list.SelectOnly(9);  // outside: nothing selected, current kept
  EXPECT_EQ(list.SelectedCount(), 0);
  EXPECT_EQ(list.CurrentIndex(), 2);
  list.SetCurrent(-1);
  list.SetCurrent(4);
  EXPECT_EQ(list.CurrentIndex(), 2);
  list.SetCurrent(1);
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_EQ(list.SelectedCount(), 0);
  list.SelectAll(true);
  EXPECT_EQ(list.SelectedCount(), 4);
  // SelectAll(true) leaves no current phase.
  EXPECT_EQ(list.CurrentIndex(), -1);
  EXPECT_EQ(list.Current(), nullptr);
}

struct ClickCase {
  const char* name;
  int current;
  std::vector<bool> before;
  int row;
  TStripClick how;
  std::vector<bool> after;
  int currentAfter;
};

// Plain selects only the row. Ctrl toggles the row but keeps it if it is the only selected one.
// Shift selects the rows from the current one to the clicked one and clears the rest. Each of
// these makes the clicked row current. Rows outside the list change nothing.
TEST(PhaseList, StripClicksFollowTheSelectionRules) {
  const std::vector<ClickCase> cases = {
      {"plain selects only the row", 0, {true, true, false, false}, 3, TStripClick::Plain,
       {false, false, false, true}, 3},
      {"ctrl adds a row", 0, {true, false, false, false}, 2, TStripClick::Ctrl, {true, false, true, false}, 2},
      {"ctrl removes a row", 0, {true, false, true, false}, 2, TStripClick::Ctrl, {true, false, false, false}, 2},
      {"ctrl keeps the last selected row", 1, {false, true, false, false}, 1, TStripClick::Ctrl,
       {false, true, false, false}, 1},
      {"shift selects down to the row", 1, {false, true, false, false}, 3, TStripClick::Shift,
       {false, true, true, true}, 3},
      {"shift above selects from the row down to current", 2, {true, false, true, false}, 0, TStripClick::Shift,
       {true, true, true, false}, 0},
      {"shift clears rows outside the range", 3, {true, false, false, true}, 2, TStripClick::Shift,
       {false, false, true, true}, 2},
      {"a row outside the list is ignored", 1, {false, true, false, false}, 4, TStripClick::Plain,
       {false, true, false, false}, 1},
      {"a row above the list is ignored", 1, {false, true, false, false}, -1, TStripClick::Shift,
       {false, true, false, false}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPhaseList list(4, 4);
    Fill(list, 4, 4, 4);
    list.SetCurrent(c.current);
    // Flags are set directly, so the starting selection is not shaped by the list's own rules.
    for (int i = 0; i < 4; ++i) list.Phase(i).Selected = c.before[i];
    list.StripClick(c.row, c.how);
    EXPECT_EQ(Selection(list), c.after);
    EXPECT_EQ(list.CurrentIndex(), c.currentAfter);
  }
}

// Phase count, rows to select, the current row (-1 leaves it as Fill set it), the expected result,
// the seeds left and the current row afterwards.
struct DeleteCase {
  const char* name;
  int count;
  std::vector<int> selected;
  int current;
  TDeleteResult result;
  std::vector<int> seedsAfter;
  int currentAfter;
};

// After a deletion exactly one phase is selected and current. That is the phase that moved into
// the single deleted phase's place, the new last phase when the last was deleted, or the first
// phase when several were deleted. Numbers become positions, and Modified is set only when
// something was deleted.
TEST(PhaseList, DeleteCommand) {
  const std::vector<DeleteCase> cases = {
      {"one selected: the next phase takes its place", 4, {1}, 1, TDeleteResult::Deleted, {0, 2, 3}, 1},
      {"the last one: the new last is selected", 4, {3}, 3, TDeleteResult::Deleted, {0, 1, 2}, 2},
      {"several: the first phase is selected", 4, {1, 2}, 2, TDeleteResult::Deleted, {0, 3}, 0},
      {"all selected: refused, nothing changes", 3, {0, 1, 2}, -1, TDeleteResult::RefusedAll, {0, 1, 2}, 2},
      {"one phase only: not allowed", 1, {0}, 0, TDeleteResult::NotAllowed, {0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPhaseList list(4, 4);
    Fill(list, c.count, 4, 4);
    // An index of -1 clears the selection without changing the current phase.
    list.SelectOnly(-1);
    if (c.current >= 0) list.SetCurrent(c.current);
    for (int i : c.selected) list.Phase(i).Selected = true;
    // Cleared so the check below shows only what DeletePhases set.
    list.Modified = false;
    EXPECT_EQ(list.DeletePhases(false), c.result);
    EXPECT_EQ(Seeds(list), c.seedsAfter);
    EXPECT_EQ(list.CurrentIndex(), c.currentAfter);
    EXPECT_EQ(list.Modified, c.result == TDeleteResult::Deleted);
    if (c.result == TDeleteResult::Deleted) {
      EXPECT_EQ(list.SelectedCount(), 1);
      for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Phase(i).Number, i);
    }
  }
  // With playback running (true), deletion is not allowed and the list keeps all three phases.
  TPhaseList playing(4, 4);
  Fill(playing, 3, 4, 4);
  playing.SelectOnly(0);
  EXPECT_FALSE(playing.CanDelete(true));
  EXPECT_EQ(playing.DeletePhases(true), TDeleteResult::NotAllowed);
  EXPECT_EQ(playing.Count(), 3);
}

// MovePhase swaps the single selected phase with its neighbour in the given direction. The moved
// phase stays selected and current, takes its new position as Number, and Modified is set. CanMove
// is false past either end, during playback, or with more than one phase selected.
TEST(PhaseList, MoveExchangesWithTheNeighbourInsideTheList) {
  TPhaseList list(4, 4);
  Fill(list, 3, 4, 4);
  list.SelectOnly(0);
  EXPECT_FALSE(list.CanMove(-1, false));
  EXPECT_FALSE(list.CanMove(1, true));
  ASSERT_TRUE(list.MovePhase(1, false));
  EXPECT_EQ(Seeds(list), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_EQ(Selection(list), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(list.Phase(1).Number, 1);
  EXPECT_TRUE(list.Modified);
  ASSERT_TRUE(list.MovePhase(1, false));
  EXPECT_FALSE(list.CanMove(1, false));
  EXPECT_EQ(Seeds(list), (std::vector<int>{1, 2, 0}));
  list.Phase(0).Selected = true;  // two selected: no move
  EXPECT_FALSE(list.MovePhase(-1, false));
}

// DuplicatePhase appends a copy of the single selected phase and makes it current. The copy keeps
// the source's delay, and DefaultDelay takes that delay too. AddPhaseCommand then appends a white
// blank phase with that DefaultDelay and selects only it.
TEST(PhaseList, AddAndDuplicateCommands) {
  TPhaseList list(6, 4);
  Fill(list, 2, 6, 4);
  list.SelectOnly(0);
  list.Modified = false;
  ASSERT_TRUE(list.DuplicatePhase());
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Phase(2).Picture, list.Phase(0).Picture);
  EXPECT_EQ(list.Phase(2).Delay, 10);
  EXPECT_EQ(list.DefaultDelay, 10);
  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_TRUE(list.Modified);

  list.SelectAll(true);
  EXPECT_FALSE(list.CanDuplicate());
  EXPECT_FALSE(list.DuplicatePhase());

  list.AddPhaseCommand();
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Phase(3).Picture.pixel(5, 3), qRgb(255, 255, 255));
  EXPECT_EQ(list.Phase(3).Delay, 10);  // the default delay the duplicate set
  EXPECT_EQ(Selection(list), (std::vector<bool>{false, false, false, true}));
}

// SetPhaseTime sets the delay on the selected phases, or on all with true. It clamps the value to
// 0..1000000 and does not set Modified.
TEST(PhaseList, PhaseTimesGoToAllOrTheSelectedWithoutMarkingModified) {
  TPhaseList list(4, 4);
  Fill(list, 3, 4, 4);
  list.SelectOnly(1);
  list.Modified = false;
  list.SetPhaseTime(250, false);
  EXPECT_EQ(list.Phase(0).Delay, 10);
  EXPECT_EQ(list.Phase(1).Delay, 250);
  list.SetPhaseTime(2000000, true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Phase(i).Delay, 1000000);
  list.SetPhaseTime(-5, true);
  EXPECT_EQ(list.Phase(2).Delay, 0);
  EXPECT_FALSE(list.Modified);
}

TEST(PhaseList, NewDocumentsStartWithOneSelectedPhase) {
  struct Case {
    TDocType type;
    QRgb fill;
  };
  // NewDocument replaces every phase with one selected, current phase of the new size. It is
  // filled white for Bitmap and Film and with kTransparentPixel for the icon and cursor types. It
  // also resets the hot spot, clears Modified, and sets DocType and the standard palette for the
  // depth.
  for (const Case c : {Case{TDocType::Bitmap, qRgb(255, 255, 255)}, Case{TDocType::Film, qRgb(255, 255, 255)},
                       Case{TDocType::Icon, kTransparentPixel}, Case{TDocType::Cursor, kTransparentPixel},
                       Case{TDocType::AnimatedCursor, kTransparentPixel}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TPhaseList list(4, 4);
    Fill(list, 3, 4, 4);
    list.HotSpotX = 3;
    list.Modified = true;
    list.NewDocument(c.type, TColorDepth::Bits4, 32, 16);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_TRUE(list.Phase(0).Selected);
    EXPECT_EQ(list.Phase(0).Picture.size(), QSize(32, 16));
    EXPECT_EQ(list.Phase(0).Picture.pixel(31, 15), c.fill);
    EXPECT_EQ(list.HotSpotX, 0);
    EXPECT_FALSE(list.Modified);
    EXPECT_EQ(list.DocType, c.type);
    EXPECT_EQ(list.Palette, StandardPalette(TColorDepth::Bits4));
  }
}

TEST(PhaseList, ChangesAreAnnounced) {
  TPhaseList list(4, 4);
  std::vector<TPhaseChange> seen;
  list.OnChange = [&](TPhaseChange change) { seen.push_back(change); };
  list.AddBlankPhase();
  list.SelectOnly(0);
  list.SetPhaseTime(5, true);
  list.ResizeAll(5, 5, 0, 0);
  TPhaseList other(2, 2);
  list.TakeDocument(other);
  // Exactly five notices arrive, one from each call, in call order.
  EXPECT_EQ(seen, (std::vector<TPhaseChange>{TPhaseChange::Phases, TPhaseChange::Selection, TPhaseChange::Times,
                                             TPhaseChange::Size, TPhaseChange::Document}));
}

// A phase stays for delay / 50 + 1 ticks, so 120 gives 3 and 1000 gives 21. Tick returns true on
// the tick that moves to the next phase, and after the last phase it wraps to the first.
TEST(Playback, APhaseStaysForItsDelayDiv50PlusOneTicks) {
  struct Case {
    int32_t delay;
    int ticks;
  };
  for (const Case c : {Case{0, 1}, Case{49, 1}, Case{50, 2}, Case{120, 3}, Case{1000, 21}}) {
    SCOPED_TRACE(c.delay);
    TPhaseList list(2, 2);
    Fill(list, 2, 2, 2);
    list.SetPhaseTime(c.delay, true);
    list.SelectOnly(0);
    TPlayback playback;
    playback.Start();
    // The count includes the Tick call that finally returns true.
    int ticks = 1;
    while (!playback.Tick(list)) ++ticks;
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(list.CurrentIndex(), 1);
    while (!playback.Tick(list)) {
    }
    EXPECT_EQ(list.CurrentIndex(), 0);  // after the last comes the first
  }
}

// Resize mode, new size, and the offset of the old picture's top-left pixel in the new picture.
struct ResizeCase {
  int mode;
  int width;
  int height;
  QPoint oldOrigin;  // where the old top-left pixel lands
};

// Modes 1 to 9 anchor like a 3 x 3 grid read row by row: 1 is top-left, 5 is the centre and 9 is
// bottom-right. A centred axis shifts by half the size change, truncated toward zero, so 10 to 7
// gives -1 and 13 gives 1. A far-side axis shifts by the whole change.
TEST(PhaseList, ResizeAllAnchorsByMode) {
  // A 10 x 10 document made 6 x 6 (crop) and 14 x 13 (grow).
  const std::vector<ResizeCase> cases = {
      {1, 6, 6, {0, 0}},    {2, 6, 6, {-2, 0}},   {3, 6, 6, {-4, 0}},  {4, 6, 6, {0, -2}},
      {5, 6, 6, {-2, -2}},  {6, 6, 6, {-4, -2}},  {7, 6, 6, {0, -4}},  {8, 6, 6, {-2, -4}},
      {9, 6, 6, {-4, -4}},  {1, 14, 13, {0, 0}},  {5, 14, 13, {2, 1}}, {9, 14, 13, {4, 3}},
      {6, 14, 13, {4, 1}},  {5, 7, 7, {-1, -1}},
  };
  const QRgb fill = qRgb(1, 2, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " to " << c.width << " x " << c.height);
    TPhaseList list(10, 10);
    Fill(list, 2, 10, 10);
    const QImage old = list.Phase(1).Picture;
    ASSERT_TRUE(list.ResizeAll(c.width, c.height, c.mode, fill));
    EXPECT_EQ(list.PhaseWidth, c.width);
    EXPECT_EQ(list.PhaseHeight, c.height);
    const QImage& now = list.Phase(1).Picture;
    ASSERT_EQ(now.size(), QSize(c.width, c.height));
    EXPECT_EQ(list.Phase(1).Mask.size(), QSize(c.width, c.height));
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // The old pixel this new pixel should show. Where no old pixel exists, the fill colour is
        // expected.
        const QPoint src(x - c.oldOrigin.x(), y - c.oldOrigin.y());
        const QRgb want = old.rect().contains(src) ? old.pixel(src) : fill;
        ASSERT_EQ(now.pixel(x, y), want) << x << "," << y;
      }
    }
  }
}

// Mode 0 stretches the picture: 2 x 2 to 4 x 6 turns each pixel into a 2 x 3 block. Mode 10, a
// zero width and a side over kMaxPhaseSide are refused and the size stays 4 x 6.
TEST(PhaseList, ResizeAllStretchesInModeZeroAndRefusesNonsense) {
  TPhaseList list(2, 2);
  Fill(list, 1, 2, 2);
  const QImage old = list.Phase(0).Picture;
  ASSERT_TRUE(list.ResizeAll(4, 6, 0, 0));
  EXPECT_EQ(list.Phase(0).Picture.pixel(3, 5), old.pixel(1, 1));
  EXPECT_EQ(list.Phase(0).Picture.pixel(0, 2), old.pixel(0, 0));
  EXPECT_FALSE(list.ResizeAll(4, 6, 10, 0));
  EXPECT_FALSE(list.ResizeAll(0, 6, 1, 0));
  EXPECT_FALSE(list.ResizeAll(kMaxPhaseSide + 1, 6, 1, 0));
  EXPECT_EQ(list.PhaseWidth, 4);
}

TEST(PhaseItem, ThumbnailFitsAndCentresThePicture) {
  struct Case {
    QSize picture;
    QRect target;
  };
  // 100 x 40: aspect 2.5, height trunc(50 / 2.5) = 20, top round(15) = 15.
  // 30 x 100: width trunc(0.3 * 50) = 15, left round(17.5) = 18 (halves to even).
  // 21 x 10 unscaled: left round(14.5) = 14, top 20.
  for (const Case c : {Case{{100, 40}, {0, 15, 50, 20}}, Case{{30, 100}, {18, 0, 15, 50}},
                       Case{{21, 10}, {14, 20, 21, 10}}, Case{{50, 50}, {0, 0, 50, 50}}}) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
    TPhaseItem item;
    item.Picture = QImage(c.picture, QImage::Format_RGB32);
    item.Picture.fill(qRgb(200, 0, 0));
    // Pixels outside the target must keep this blue, so BuildThumbnail draws over the old
    // thumbnail rather than clearing it.
    item.Thumbnail.fill(qRgb(0, 0, 200));
    item.BuildThumbnail();
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 50; ++x) {
        const QRgb want = c.target.contains(x, y) ? qRgb(200, 0, 0) : qRgb(0, 0, 200);
        ASSERT_EQ(item.Thumbnail.pixel(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST(PhaseList, StripGeometry) {
  // The cases fit (sum of the two arguments) / 75 for 75-pixel rows, with a negative position
  // giving -1.
  EXPECT_EQ(TPhaseList::StripRowAt(0, 0), 0);
  EXPECT_EQ(TPhaseList::StripRowAt(74, 0), 0);
  EXPECT_EQ(TPhaseList::StripRowAt(10, 140), 2);
  EXPECT_EQ(TPhaseList::StripRowAt(-1, 0), -1);
  TPhaseList list(4, 4);
  Fill(list, 3, 4, 4);
  EXPECT_EQ(list.StripRange(), 232);
  EXPECT_EQ(TPhaseList::ScrollToShow(1, 200, 100), 75);   // above the view
  EXPECT_EQ(TPhaseList::ScrollToShow(4, 0, 200), 182);    // below: its bottom at the view's bottom
  EXPECT_EQ(TPhaseList::ScrollToShow(1, 0, 200), 0);      // visible already
  EXPECT_EQ(TPhaseList::ScrollToShow(0, 10, 100), 0);     // the first row: the top
}

}  // namespace
