/*
 * Runs the label and button dialogs for new and existing page objects. In each case the dialog is
 * filled from the object, Edit runs it, and only on acceptance are the values read back, the
 * object's picture rebuilt and the page updated. A new object is built and named before the dialog
 * opens, and on cancel it is destroyed with its unique_ptr. An existing object is looked up on the
 * page again after the dialog closes.
 */
#include "world/ui/ItemEditing.h"

#include <QDialog>

#include <memory>

#include "world/LogoItem.h"
#include "world/Turtle.h"
#include "world/ui/frmButton.h"
#include "world/ui/frmLabel.h"

namespace vidoka::world::ui {

namespace {

// The object is still on the page (programs run while a dialog is open and
// may clear the page).
bool StillThere(const TTurtles& turtles, const TLogoItem* item, TItemKind kind) {
  // Matched by pointer identity, and the kind must agree too, so a different object at the same
  // address of another kind does not count.
  const int index = turtles.ItemIndex(item);
  return index >= 0 && turtles.ItemByIndex(index)->Kind() == kind;
}

}  // namespace

TLogoItem* PlaceLabel(TFormLabel& dialog, TTurtles& turtles, int px, int py) {
  auto label = std::make_unique<TLabelItem>();
  label->Name = turtles.UniqueName(ItemNamePrefix(TItemKind::Label), 1);
  dialog.Fill(*label);
  // On cancel the new label is freed when the function returns and the page never sees it.
  if (dialog.Edit(0) != QDialog::Accepted) return nullptr;
  dialog.ReadBack(*label);
  label->Refresh();
  // The item is handed over to the page; the pointer returned is the page's.
  return turtles.PlaceItem(std::move(label), px, py);
}

TLogoItem* PlaceButton(TFormButton& dialog, TTurtles& turtles, int px, int py) {
  auto button = std::make_unique<TButtonItem>();
  button->Name = turtles.UniqueName(ItemNamePrefix(TItemKind::Button), 1);
  dialog.Fill(*button);
  if (dialog.Edit(0) != QDialog::Accepted) return nullptr;
  dialog.ReadBack(*button);
  button->RenderButton();
  return turtles.PlaceItem(std::move(button), px, py);
}

int EditLabel(TFormLabel& dialog, TTurtles& turtles, TLabelItem& item) {
  dialog.Fill(item);
  const int result = dialog.Edit(1);
  if (result != QDialog::Accepted) return result;
  // Checked after the dialog closes and before ReadBack, because a running program may have
  // removed the object; in that case nothing is written to it.
  if (!StillThere(turtles, &item, TItemKind::Label)) return QDialog::Rejected;
  dialog.ReadBack(item);
  item.Refresh();
  turtles.RefreshItemLayer(item.Name);
  // Runs after the picture and the layer have been rebuilt, so visibility applies to the new
  // layer.
  turtles.SetVisibility('O', &item);
  return result;
}

int EditButton(TFormButton& dialog, TTurtles& turtles, TButtonItem& item) {
  dialog.Fill(item);
  const int result = dialog.Edit(1);
  if (result != QDialog::Accepted) return result;
  // The same re-check as for labels; a removed button is left untouched.
  if (!StillThere(turtles, &item, TItemKind::Button)) return QDialog::Rejected;
  dialog.ReadBack(item);
  item.RenderButton();
  turtles.RefreshItemLayer(item.Name);
  turtles.SetVisibility('O', &item);
  return result;
}

}  // namespace vidoka::world::ui
