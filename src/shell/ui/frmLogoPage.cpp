// The main window's page: the paint tools on the "Paint" page, the pointer
// and the one-click editing modes on the "Command" and "Turtles" pages, the
// right button's property dialogs, the palette, the pen-size picker and the
// selection frame.
#include "shell/ui/frmLogo.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "appkit/Language.h"
#include "controls/ColorControls.h"
#include "controls/frmColorBasic.h"
#include "media/MediaKit.h"
#include "media/ui/frmMCI.h"
#include "media/ui/frmMidi.h"
#include "media/ui/frmSound.h"
#include "platform/qt/Cp1250Qt.h"
#include "shell/ui/LogoWidgets.h"
#include "world/Gallery.h"
#include "world/LogoItem.h"
#include "world/PagePointer.h"
#include "world/PaintTools.h"
#include "world/Turtle.h"
#include "world/ui/ClothesBox.h"
#include "world/ui/PageView.h"
#include "world/ui/ItemEditing.h"
#include "world/ui/PaintWidgets.h"
#include "world/ui/frmButton.h"
#include "world/ui/frmLabel.h"
#include "world/ui/frmTurtle.h"

namespace vidoka::shell::ui {

namespace {

// Windows colour (0x00BBGGRR) of an opaque ARGB value, and back.
uint32_t ToWinColor(QRgb rgb) {
  // Packs red into the low byte, green into the next and blue into the third, dropping alpha;
  // qRgb(0x12, 0x34, 0x56) gives 0x00563412.
  return static_cast<uint32_t>(qRed(rgb)) | (static_cast<uint32_t>(qGreen(rgb)) << 8) |
         (static_cast<uint32_t>(qBlue(rgb)) << 16);
}

// A new object of a media kind through its dialog in create mode: named
// with the kind's prefix, placed centred on the click when accepted.
template <class Item, class Dialog>
bool PlaceWithDialog(world::TTurtles& turtles, Dialog* dialog, const char* prefix, QPoint page) {
  // The item is built for `turtles` and named with UniqueName(prefix, 1). A cancelled dialog lets
  // the unique_ptr destroy it unplaced; on acceptance, ownership moves to `turtles`.
  auto item = std::make_unique<Item>(&turtles);
  item->Name = turtles.UniqueName(prefix, 1);
  dialog->Fill(*item);
  if (dialog->Edit(0) != QDialog::Accepted) return false;
  dialog->ReadBack(*item);
  item->Refresh();
  turtles.PlaceItem(std::move(item), page.x(), page.y());
  return true;
}

// An existing object through its dialog in edit mode. A new name that
// another element carries is not taken; the layer follows a new name.
template <class Item, class Dialog>
bool EditWithDialog(world::TTurtles& turtles, Dialog* dialog, Item& item) {
  // The kind is read before the modal dialog, because afterwards the item may no longer exist.
  dialog->Fill(item);
  const world::TItemKind kind = item.Kind();
  if (dialog->Edit(1) != QDialog::Accepted) return false;
  // Programs run while the dialog is open: one may have cleared the page.
  const int index = turtles.ItemIndex(&item);
  // The item must still be found, and at its index there must still be the same kind, or nothing
  // that was read back is applied.
  if (index < 0 || turtles.ItemByIndex(index)->Kind() != kind) return false;
  const std::string oldName = item.Name;
  dialog->ReadBack(item);
  const std::string newName = item.Name;
  // The old name is put back so that RenameItem sees the change from old to new and can refuse a
  // taken name; the layer is then refreshed under whichever name the item keeps.
  item.Name = oldName;
  if (newName != oldName) turtles.RenameItem(item, newName);
  item.Refresh();
  turtles.RefreshItemLayer(item.Name);
  turtles.SetVisibility('O', static_cast<world::TLogoItem*>(&item));
  turtles.Modified = true;
  return true;
}

}  // namespace

// ---- Editing modes ------------------------------------------------------------------------

QToolButton* TFormLogo::EditModeButton(int mode) const {
  // Array positions are mode numbers: 0 is the pointer and 1 to 13 are the modes that
  // EditModeClick handles. Any other mode gives null.
  const std::array<QToolButton*, 14> buttons = {btnPoint, btnTeki,    btnText,    btnSound,  btnMidi,
                                                btnMCI,   btnButton,  btnCut,     btnStamp,  btnDupla,
                                                btnZoomOut, btnZoomIn, btnMirrorV, btnMirrorH};
  return mode >= 0 && mode < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(mode)] : nullptr;
}

void TFormLogo::ChooseEditMode(int mode) {
  // A placing or editing button pressed while it is down goes back to the
  // pointer.
  if (mode == EditMode) mode = 0;
  // One cursor per mode, indexed like the buttons; any mode outside the table falls back to the
  // pointer.
  static constexpr int kModeCursors[] = {0, 115, 112, 123, 124, 122, 121, 110, 111, 116, 120, 119, 118, 117};
  if (mode < 0 || mode >= static_cast<int>(std::size(kModeCursors))) mode = 0;
  EditMode = mode;
  for (int m = 0; m < static_cast<int>(std::size(kModeCursors)); ++m) {
    if (QToolButton* b = EditModeButton(m)) b->setChecked(m == mode);
  }
  // On the Paint page the cursor is left to the paint tools.
  if (page_ != TPage::Paint) img->viewport()->setCursor(CursorOf(kModeCursors[mode]));
}

void TFormLogo::EditModeClick(int mode, QPoint page) {
  world::TTurtles& turtles = Turtles();
  world::TTurtle* turtle = nullptr;
  world::TLogoItem* item = nullptr;
  // The element under the click is looked up before the switch, because the cut and turtle tools
  // act on it. Mode 1 gets the click in turtle coordinates, and the placing dialogs get it as a
  // page point.
  pointer_->ElementAt(page, &turtle, &item);
  const QPoint t = world::PageToTurtle(turtles, page);
  // A placing dialog that was cancelled changes nothing.
  bool changed = true;
  switch (mode) {
    case 1:
      turtles.NewTurtle("", t.x(), t.y(), 0);
      break;
    case 3:
      changed = PlaceWithDialog<world::TSoundItem>(turtles, formSound_, "Hang", page);
      break;
    case 4:
      media_->Driver().Stop();
      changed = PlaceWithDialog<world::TMidiItem>(turtles, formMidi_, "Midi", page);
      break;
    case 5:
      changed = PlaceWithDialog<world::TMCIItem>(turtles, formMCI_, "Mci", page);
      break;
    case 7:
      pointer_->Forget();
      // Cut removes the turtle when the click found one, and only otherwise the item.
      changed = world::CutElement(turtles, turtle, turtle ? nullptr : item);
      break;
    case 8:
      if (turtle) world::ImprintTurtle(turtles, *turtle);
      break;
    case 9:
      if (turtle) turtles.Duplicate(*turtle);
      break;
    case 10:
      if (turtle) world::ZoomOut(turtles, *turtle);
      break;
    case 11:
      if (turtle) world::ZoomIn(turtles, *turtle);
      break;
    case 12:
      if (turtle) world::MirrorUpDown(turtles, *turtle);
      break;
    case 13:
      if (turtle) world::MirrorLeftRight(turtles, *turtle);
      break;
    default:
      // Modes 2 and 6 place a label or a button; any mode not handled above returns false from
      // there.
      changed = PlaceOrEditWithPropertyDialog(mode, page, turtle, item);
      break;
  }
  // The turtle tools do nothing away from a turtle.
  if (mode >= 8 && mode <= 13 && !turtle) changed = false;
  if (!changed) return;
  turtles.Modified = true;
  workModified_ = true;
}

// Returns false when nothing lies under the point. Media items go through their own dialogs, while
// labels, buttons and turtles go through the property dialogs with mode -1. The page is redrawn in
// every case where something was found.
bool TFormLogo::EditElementAt(QPoint page) {
  world::TTurtle* turtle = nullptr;
  world::TLogoItem* item = nullptr;
  if (!pointer_->ElementAt(page, &turtle, &item)) return false;
  world::TTurtles& turtles = Turtles();
  bool changed = false;
  if (item) {
    switch (item->Kind()) {
      case world::TItemKind::Midi:
        // Playing MIDI is stopped before the MIDI dialog opens, as it is when placing one.
        media_->Driver().Stop();
        changed = EditWithDialog(turtles, formMidi_, static_cast<world::TMidiItem&>(*item));
        break;
      case world::TItemKind::Sound:
        changed = EditWithDialog(turtles, formSound_, static_cast<world::TSoundItem&>(*item));
        break;
      case world::TItemKind::MCI:
        changed = EditWithDialog(turtles, formMCI_, static_cast<world::TMCIItem&>(*item));
        break;
      default:
        changed = PlaceOrEditWithPropertyDialog(-1, page, nullptr, item);
        break;
    }
  } else {
    changed = PlaceOrEditWithPropertyDialog(-1, page, turtle, nullptr);
  }
  if (changed) workModified_ = true;
  img->RefreshPage();
  return changed;
}

// ---- The page's mouse -----------------------------------------------------------------------

void TFormLogo::PagePressed(QPoint page, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // Clicks that arrive before a workspace exists are ignored.
  if (!workspace_) return;
  if (button == Qt::RightButton) {
    EditElementAt(page);
    return;
  }
  if (button != Qt::LeftButton) return;
  if (page_ == TPage::Paint) {
    // The paint state takes the current pen size and palette colours at each press, so changes
    // made between strokes apply to the next one.
    paint_->State.PenSize = PenSize;
    paint_->State.PenColor = palette_[static_cast<std::size_t>(PenIndex)];
    paint_->State.FillColor = palette_[static_cast<std::size_t>(BackIndex)];
    paint_->Press(page, modifiers & Qt::ControlModifier);
    workModified_ = true;
    UpdateSelectionFrame();
  } else if (EditMode != 0) {
    // One click in a mode, then back to the pointer; the rest of this
    // gesture belongs to nobody.
    const int mode = EditMode;
    ChooseEditMode(0);
    pointerIdle_ = true;
    EditModeClick(mode, page);
  } else {
    pointerIdle_ = false;
    pointer_->Press(page);
  }
  img->RefreshPage();
}

void TFormLogo::PageMoved(QPoint page, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  // Coordinates are shown relative to the turtles' origin, with y pointing up: the page point
  // (150, 80) with origin (100, 100) shows 50 and 20.
  statusBar_->SetPanelText(1, appkit::LangText("105", "Módosult"));
  statusBar_->SetPanelText(2, QString::number(page.x() - Turtles().OriginX));
  statusBar_->SetPanelText(3, QString::number(Turtles().OriginY - page.y()));
  if (!(buttons & Qt::LeftButton)) return;
  if (page_ == TPage::Paint) {
    paint_->Drag(page);
    UpdateSelectionFrame();
  } else if (!pointerIdle_ && pointer_->Pressed()) {
    pointer_->Drag(page, modifiers & Qt::ShiftModifier);
    workModified_ = true;
  }
  img->RefreshPage();
}

void TFormLogo::PageReleased(QPoint page, Qt::MouseButton button) {
  if (button != Qt::LeftButton || !workspace_) return;
  if (page_ == TPage::Paint) {
    paint_->Release();
    UpdateSelectionFrame();
    img->RefreshPage();
    return;
  }
  // The release that ends an edit-mode click is swallowed here, so it does not reach the pointer.
  if (pointerIdle_) {
    pointerIdle_ = false;
    return;
  }
  const world::TPointerClick click = pointer_->Release(page);
  img->RefreshPage();
  // An item hit takes precedence over a turtle hit.
  if (click.ItemIndex >= 0) {
    ClickItemAt(click.ItemIndex);
  } else if (click.Turtle) {
    ClickTurtle(*click.Turtle);
  }
}

void TFormLogo::PageDoubleClicked(QPoint page) {
  if (page_ != TPage::Paint && EditMode == 0) EditElementAt(page);
}

// Items with no procedure do nothing on click.
void TFormLogo::ClickItemAt(int index) {
  world::TTurtles& turtles = Turtles();
  const std::string procedure = turtles.ClickItem(index);
  if (procedure.empty()) return;
  // The procedure runs as if typed; the button shows pressed a moment.
  workspace_->RunCommand(procedure);
  QCoreApplication::processEvents();
  QThread::msleep(10);
  // The index is checked again, because the procedure may have removed items; only a button is
  // released from its pressed look.
  if (index < turtles.ItemCount()) {
    world::TLogoItem* item = turtles.ItemByIndex(index);
    if (item->Kind() == world::TItemKind::Button) turtles.PressButton(static_cast<world::TButtonItem&>(*item), false);
  }
  img->RefreshPage();
}

// On the Command page the turtle starts its command. On the Turtles page it takes the gallery
// costume that is selected; with no selection, or one past the gallery's end, nothing happens.
void TFormLogo::ClickTurtle(world::TTurtle& turtle) {
  if (page_ == TPage::Command) {
    Logo().ClearError();
    turtle.StartCommand();
    return;
  }
  const int selection = pbClothes->Selection();
  if (page_ == TPage::Turtles && selection >= 0 && selection < gallery_->Count()) {
    turtle.LoadCostume(platform::FromCp1250(gallery_->Entries[static_cast<std::size_t>(selection)]->FileName));
    Turtles().UpdateTurtleLayer(turtle);
    Turtles().Modified = true;
    workModified_ = true;
    img->RefreshPage();
  }
}

// ---- Paint page controls ---------------------------------------------------------------------

void TFormLogo::PenSizeChosen(int size) {
  PenSize = size;
  imgSize->SetPenSize(size);
}

void TFormLogo::PalettePressed(QPoint point, Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  // The palette is a grid of 16 columns by 2 rows. With a width of 320 and a height of 40, the
  // point (45, 25) gives row 1 and column 2, so index 18. The min() calls keep a click on the far
  // edge inside the grid.
  const double cellWidth = imgColor->width() / 16.0;
  const double cellHeight = imgColor->height() / 2.0;
  if (point.x() < 0 || point.y() < 0 || cellWidth <= 0 || cellHeight <= 0) return;
  const int row = std::min(1, static_cast<int>(point.y() / cellHeight));
  const int column = std::min(15, static_cast<int>(point.x() / cellWidth));
  const int index = row * 16 + column;
  if (button == Qt::LeftButton) {
    PenIndex = index;
    ShapePen->SetColor(QColor::fromRgb(palette_[static_cast<std::size_t>(index)]));
  } else {
    BackIndex = index;
    ShapeBack->SetColor(QColor::fromRgb(palette_[static_cast<std::size_t>(index)]));
  }
  // The page's background colour follows the back swatch even after a left click.
  Turtles().BackColor = ToWinColor(ShapeBack->Color().rgb());
}

void TFormLogo::PaletteDoubleClicked(QPoint) {
  controls::TFormColorBasic dialog(this);
  dialog.setObjectName(QStringLiteral("FormColorBasic"));
  dialog.SetTexts(appkit::LangText("520", "Szín megadása"), appkit::LangText("11", "OK"),
                  appkit::LangText("12", "Mégsem"));
  dialog.SetColor(palette_[static_cast<std::size_t>(PenIndex)]);
  if (dialog.Edit() != QDialog::Accepted) return;
  // The chosen colour is made opaque before it goes into the palette.
  palette_[static_cast<std::size_t>(PenIndex)] = dialog.Color() | 0xFF000000u;
  imgColor->SetPalette(palette_, 2);
  ShapePen->SetColor(QColor::fromRgb(palette_[static_cast<std::size_t>(PenIndex)]));
}

// ---- Undo, show hidden, the selection ------------------------------------------------------

void TFormLogo::btnUndoClick() {
  // The pointer lets go first, since the undo may remove what it holds.
  pointer_->Forget();
  if (world::UndoLastChange(Turtles())) workModified_ = true;
  if (EditMode != 0) ChooseEditMode(0);
  img->RefreshPage();
}

void TFormLogo::btnShowClick() {
  Turtles().ShowHidden = btnShow->isChecked();
  Turtles().SetVisibility('A');
  img->RefreshPage();
}

void TFormLogo::TimerMarqueeTimer() {
  paint_->StepMarquee();
  UpdateSelectionFrame();
}

void TFormLogo::UpdateSelectionFrame() {
  // The frame and its marquee timer run only on the Paint page with the selection tool; otherwise
  // the frame is cleared with phase 0.
  const bool shown = page_ == TPage::Paint && PaintTool == world::ptSelect && paint_;
  if (shown != TimerMarquee->isActive()) shown ? TimerMarquee->start() : TimerMarquee->stop();
  img->SetSelectionFrame(shown ? paint_->State.SelectRect() : QRect(), shown ? paint_->State.MarqueePhase : 0);
}

// Mode 2 places a label and mode 6 a button. Mode -1 edits the given turtle, or otherwise the
// given item; any other mode returns false.
bool TFormLogo::PlaceOrEditWithPropertyDialog(int mode, QPoint page, world::TTurtle* turtle,
                                              world::TLogoItem* item) {
  world::TTurtles& turtles = Turtles();
  switch (mode) {
    case 2:
      return world::ui::PlaceLabel(*formLabel_, turtles, page.x(), page.y()) != nullptr;
    case 6:
      return world::ui::PlaceButton(*formButton_, turtles, page.x(), page.y()) != nullptr;
    case -1:
      break;
    default:
      return false;
  }
  // The pointer must not hold what a program may erase while the dialog is
  // open.
  pointer_->Forget();
  // A turtle is edited in preference to an item.
  if (turtle) return formTurtle_->EditProperties(*turtle) == QDialog::Accepted;
  if (!item) return false;
  switch (item->Kind()) {
    case world::TItemKind::Label:
      return world::ui::EditLabel(*formLabel_, turtles, static_cast<world::TLabelItem&>(*item)) == QDialog::Accepted;
    case world::TItemKind::Button:
      return world::ui::EditButton(*formButton_, turtles, static_cast<world::TButtonItem&>(*item)) ==
             QDialog::Accepted;
    default:
      return false;
  }
}

// Returns whether the key was used. Delete with nothing to delete is left to other handlers, and
// Ctrl+A switches to the selection tool before it selects everything.
bool TFormLogo::PaintKey(int key, bool ctrl) {
  if (page_ != TPage::Paint || !paint_) return false;
  switch (key) {
    case Qt::Key_Escape:
      paint_->CancelSelection();
      break;
    case Qt::Key_Delete:
      if (!paint_->DeleteSelection()) return false;
      workModified_ = true;
      break;
    case Qt::Key_A:
      if (!ctrl) return false;
      ChoosePaintTool(world::ptSelect);
      paint_->SelectAll();
      break;
    default:
      return false;
  }
  UpdateSelectionFrame();
  img->RefreshPage();
  return true;
}

}  // namespace vidoka::shell::ui
