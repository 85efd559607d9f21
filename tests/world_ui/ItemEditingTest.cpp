// Placing and editing labels and buttons on the page through their dialogs:
// only an accepted dialog changes the page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "DialogTestSupport.h"
#include "world/LogoItem.h"
#include "world/Turtle.h"
#include "world/ui/ItemEditing.h"
#include "world/ui/frmButton.h"
#include "world/ui/frmLabel.h"

namespace vidoka::world::ui::test {
namespace {

class ItemEditingTest : public ::testing::Test {
 protected:
  // Finds the page layer named after the item. If none exists, it records a failure and returns a
  // shared empty plain layer, so callers can still read Bitmap or Visible without a null
  // dereference.
  const TLayer& LayerOf(const TLogoItem& item) {
    const TLayer* layer = turtles.FindLayer(item.Name);
    EXPECT_NE(layer, nullptr) << item.Name;
    static const TLayer none("", TLayer::TKind::Plain);
    return layer != nullptr ? *layer : none;
  }

  TTurtles turtles;  // 600 x 350
  TFormLabel labelForm;
  TFormButton buttonForm;
};

// The click at (300, 175) is the middle of the 600 x 350 page, and the placed item's X and Y come
// out as minus half its picture size. So the page middle maps to 0, and an item's position is its
// top-left offset from there.
TEST_F(ItemEditingTest, APlacedLabelIsCentredOnTheClick) {
  TLogoItem* item = nullptr;
  WhileModal<TFormLabel>(
      [&] {
        // PlaceLabel returns the new item, or null if cancelled. The lambda returns 0 only because
        // WhileModal needs an int result.
        item = PlaceLabel(labelForm, turtles, 300, 175);
        return 0;
      },
      [](TFormLabel& f) {
        // The page is empty, so the first proposed label name has the number 1.
        EXPECT_EQ(f.NameEdit()->text(), QStringLiteral("Cimke1")) << "the proposed name";
        f.Memo()->setPlainText(QStringLiteral("Szia"));
        f.OkButton()->click();
      });
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(turtles.ItemCount(), 1);
  auto& label = static_cast<TLabelItem&>(*item);
  EXPECT_EQ(label.Text, "Szia");
  EXPECT_FALSE(label.Picture.isNull());
  // Worked example: a picture 40 pixels wide gives X = -(40 / 2) = -20, which centres the label on
  // the click.
  EXPECT_EQ(label.X, -(label.Picture.width() / 2));
  EXPECT_EQ(label.Y, -(label.Picture.height() / 2));
  // The layer shows exactly the label's picture, so placing copies the picture onto its layer.
  EXPECT_EQ(LayerOf(label).Bitmap, label.Picture);
}

TEST_F(ItemEditingTest, CancelledPlacingAddsNothing) {
  // The int result is not checked here. The item count and the missing layers below are what prove
  // that nothing was added.
  WhileModal<TFormLabel>([&] { return PlaceLabel(labelForm, turtles, 10, 10) == nullptr ? 1 : 0; },
                         [](TFormLabel& f) {
                           f.Memo()->setPlainText(QStringLiteral("Szia"));
                           f.CancelButton()->click();
                         });
  WhileModal<TFormButton>([&] { return PlaceButton(buttonForm, turtles, 10, 10) == nullptr ? 1 : 0; },
                          [](TFormButton& f) { f.CancelButton()->click(); });
  EXPECT_EQ(turtles.ItemCount(), 0);
  // No layer is left behind under either of the names the dialogs proposed.
  EXPECT_EQ(turtles.FindLayer("Cimke1"), nullptr);
  EXPECT_EQ(turtles.FindLayer("Gomb1"), nullptr);
}

TEST_F(ItemEditingTest, APlacedButtonHasTheDialogsSize) {
  TLogoItem* item = nullptr;
  WhileModal<TFormButton>(
      [&] {
        item = PlaceButton(buttonForm, turtles, 300, 175);
        return 0;
      },
      [](TFormButton& f) {
        EXPECT_EQ(f.NameEdit()->text(), QStringLiteral("Gomb1"));
        f.CaptionEdit()->setText(QStringLiteral("Indít"));
        f.ProcedureEdit()->setText(QStringLiteral("FD 50"));
        f.WidthEdit()->setValue(80);
        f.HeightEdit()->setValue(40);
        f.OkButton()->click();
      });
  ASSERT_NE(item, nullptr);
  auto& button = static_cast<TButtonItem&>(*item);
  EXPECT_EQ(button.Procedure, "FD 50");
  EXPECT_EQ(button.Picture.size(), QSize(80, 40));
  // An 80 x 40 button centred on the page middle gives X = -80 / 2 = -40 and Y = -40 / 2 = -20.
  EXPECT_EQ(button.X, -40);
  EXPECT_EQ(button.Y, -20);
  EXPECT_EQ(LayerOf(button).Bitmap, button.Picture);
}

TEST_F(ItemEditingTest, EditingALabelRebuildsItsPictureOnlyOnOk) {
  // AddItem puts the created item on the page and returns it. The cast relies on TItemKind::Label
  // producing a TLabelItem.
  auto* label = static_cast<TLabelItem*>(turtles.AddItem(CreateItem(TItemKind::Label)));
  label->Text = "Egy";
  // Refresh redraws Picture from the new text, and RefreshItemLayer carries it to the layer. This
  // gives `before` a picture that matches the page.
  label->Refresh();
  turtles.RefreshItemLayer(label->Name);
  const QImage before = label->Picture;

  const int cancelled = WhileModal<TFormLabel>([&] { return EditLabel(labelForm, turtles, *label); },
                                               [](TFormLabel& f) {
                                                 f.Memo()->setPlainText(QStringLiteral("Egészen más"));
                                                 f.VisibleBox()->setChecked(false);
                                                 f.CancelButton()->click();
                                               });
  // Cancel returns Rejected and leaves the text, the picture and the layer's visibility as they
  // were, even though the dialog's fields were changed.
  EXPECT_EQ(cancelled, QDialog::Rejected);
  EXPECT_EQ(label->Text, "Egy");
  EXPECT_EQ(label->Picture, before);
  EXPECT_TRUE(LayerOf(*label).Visible);

  const int accepted = WhileModal<TFormLabel>([&] { return EditLabel(labelForm, turtles, *label); },
                                              [](TFormLabel& f) {
                                                f.Memo()->setPlainText(QStringLiteral("Egészen más"));
                                                f.VisibleBox()->setChecked(false);
                                                f.OkButton()->click();
                                              });
  EXPECT_EQ(accepted, QDialog::Accepted);
  // The item keeps its text as single-byte code-page characters, so the accented letters appear as
  // one escaped byte each.
  EXPECT_EQ(label->Text, "Eg\xE9szen m\xE1s");
  // The longer text gives a wider picture, which shows the picture was rebuilt on OK.
  EXPECT_GT(label->Picture.width(), before.width());
  EXPECT_EQ(LayerOf(*label).Bitmap, label->Picture);
  EXPECT_FALSE(LayerOf(*label).Visible);
}

TEST_F(ItemEditingTest, EditingAButtonRenamesAndRedrawsIt) {
  auto* button = static_cast<TButtonItem*>(turtles.AddItem(CreateItem(TItemKind::Button)));
  const QImage before = button->Picture;
  WhileModal<TFormButton>([&] { return EditButton(buttonForm, turtles, *button); },
                          [](TFormButton& f) {
                            f.NameEdit()->setText(QStringLiteral("Start"));
                            f.WidthEdit()->setValue(100);
                            f.CancelButton()->click();
                          });
  // After Cancel, the button keeps its original name.
  EXPECT_EQ(button->Name, "Gomb1");
  EXPECT_EQ(button->Picture, before);

  WhileModal<TFormButton>([&] { return EditButton(buttonForm, turtles, *button); },
                          [](TFormButton& f) {
                            f.NameEdit()->setText(QStringLiteral("Start"));
                            f.WidthEdit()->setValue(100);
                            f.LockedBox()->setChecked(true);
                            f.OkButton()->click();
                          });
  EXPECT_EQ(button->Name, "Start");
  EXPECT_TRUE(button->Locked);
  // The layer follows the new name, so no layer is left under the old name.
  EXPECT_EQ(turtles.FindLayer("Gomb1"), nullptr);
  // The width comes from the dialog. The height stays 30 because only the width was changed.
  EXPECT_EQ(button->Picture.size(), QSize(100, 30));
  EXPECT_EQ(LayerOf(*button).Bitmap, button->Picture);
}

TEST_F(ItemEditingTest, AnObjectThatLeftThePageMeanwhileIsLeftAlone) {
  auto* label = static_cast<TLabelItem*>(turtles.AddItem(CreateItem(TItemKind::Label)));
  const int result = WhileModal<TFormLabel>([&] { return EditLabel(labelForm, turtles, *label); },
                                            [&](TFormLabel& f) {
                                              f.Memo()->setPlainText(QStringLiteral("x"));
                                              // All items are removed while the dialog is still
                                              // open. EditLabel then reports Rejected even though
                                              // OK is clicked, and puts nothing back on the page.
                                              turtles.DeleteAllItems();
                                              f.OkButton()->click();
                                            });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(turtles.ItemCount(), 0);
}

}  // namespace
}  // namespace vidoka::world::ui::test
