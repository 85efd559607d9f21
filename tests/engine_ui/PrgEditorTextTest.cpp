// The program editor's text model without a widget: undo and the byte
// budget of the undo list.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/prgEditorText.h"

namespace vidoka::engine::ui {
namespace {

TEST(Undo, RestoresCaretAndSelectionOfTheStepsStart) {
  TEditorText text;
  text.SetText("abc def\r\n");
  text.SetSelection({4, 0}, {7, 0});
  text.TypeText("x");
  EXPECT_EQ(text.Text(), "abc x\r\n");
  ASSERT_TRUE(text.Undo());
  EXPECT_EQ(text.Anchor(), (TTextPoint{4, 0}));
  EXPECT_EQ(text.Caret(), (TTextPoint{7, 0}));
  EXPECT_EQ(text.SelectedText(), "def");
}

// ---- Budget -----------------------------------------------------------------------

TEST(UndoBudget, OldestSnapshotsAreDroppedBeyondTheBudget) {
  constexpr std::size_t kBudget = 100;
  TEditorText text(kBudget);
  text.SetText(std::string(28, 'a'));  // 30 bytes with its line end
  text.SetCaret({28, 0});
  constexpr int kSteps = 12;           // each blank a step, each snapshot 30 + i bytes
  for (int i = 0; i < kSteps; ++i) {
    text.TypeText(" ");
    EXPECT_TRUE(text.UndoBytes() <= kBudget) << "after step " << i;
  }
  const std::size_t kept = text.UndoCount();
  EXPECT_EQ(kept, 2u);  // 40 + 41 bytes; a third (39) would pass the budget
  EXPECT_EQ(text.UndoBytes(), 81u);
  // The newest are kept: undoing all of them leaves the older blanks.
  while (text.Undo()) {
  }
  EXPECT_EQ(text.Text(), std::string(28, 'a') + std::string(kSteps - kept, ' ') + "\r\n");
}

TEST(UndoBudget, TheNewestSnapshotStaysEvenBeyondTheBudget) {
  TEditorText text(10);
  text.SetText(std::string(50, 'a'));
  text.SetCaret({50, 0});
  text.TypeText(" ");
  EXPECT_EQ(text.UndoCount(), 1u);
  text.TypeText(" ");
  EXPECT_EQ(text.UndoCount(), 1u);  // the older one went
  ASSERT_TRUE(text.Undo());
  EXPECT_EQ(text.Text(), std::string(50, 'a') + " \r\n");
}

}  // namespace
}  // namespace vidoka::engine::ui
