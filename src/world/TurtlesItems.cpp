// The page objects of the turtle set: adding, placing, moving, renaming,
// deleting and restoring them, and what PLAY, WHIST, STOP and a click do.
#include "world/Turtle.h"

#include "engine/LogoVar.h"

namespace vidoka::world {

// The name is settled before the layer is made, since layers are found later by the object's name.
// MoveItem runs last, so the layer is placed using the picture just copied into it. Items takes
// ownership, and the returned pointer stays valid until DeleteItem erases that entry.
TLogoItem* TTurtles::AddItem(std::unique_ptr<TLogoItem> item) {
  if (!item) return nullptr;
  item->Owner = this;
  // NameTaken skips this object itself. A free name is kept; a clash with a turtle, another object
  // or a fixed layer gets a new name from UniqueName with kind 1.
  if (item->Name.empty() || NameTaken(item->Name, nullptr, item.get())) {
    item->Name = UniqueName(ItemNamePrefix(item->Kind()), 1);
  }
  // A player is made only for a player object that has none yet, and only when the host supplies
  // NewPlayer; otherwise Player stays null.
  if (auto* media = dynamic_cast<TPlayerItem*>(item.get()); media && !media->Player && NewPlayer) {
    media->Player = NewPlayer(item->Kind());
  }
  TLogoItem* added = item.get();
  Items.push_back(std::move(item));
  TLayer* layer = View.AddLayer(added->Name, TLayer::TKind::Plain);
  layer->Bitmap = added->Picture;
  layer->Visible = Shown(*added);
  MoveItem(*added, added->X, added->Y);
  return added;
}

// Layers are placed by their top-left page pixel, while the object's Y is its bottom edge in
// turtle coordinates. For example, OriginY 175, Y 10 and picture height 30 give layer top 175 - 10
// - 30 = 135. An unnamed object, or one without a layer, is skipped.
void TTurtles::PlaceItemLayer(const TLogoItem& item) {
  TLayer* layer = item.Name.empty() ? nullptr : View.FindLayer(item.Name);
  if (!layer) return;
  layer->X = static_cast<double>(OriginX) + item.X;
  layer->Y = static_cast<double>(OriginY) - item.Y - item.Picture.height();
  Modified = true;
}

void TTurtles::MoveItem(TLogoItem& item, int32_t x, int32_t y) {
  item.MoveTo(x, y);
  PlaceItemLayer(item);
}

// Both lookups compare exact names, unlike SelectItemByName. Without both a layer and an object of
// that name, nothing changes.
void TTurtles::RefreshItemLayer(std::string_view name) {
  TLayer* layer = View.FindLayer(name);
  const auto it = std::find_if(Items.begin(), Items.end(),
                               [name](const auto& i) { return i->Name == name; });
  if (!layer || it == Items.end()) return;
  layer->Bitmap = (*it)->Picture;
  PlaceItemLayer(**it);
}

// The copy is taken before the list entry is erased, because erasing frees the object. A button is
// released first, so it comes back un-pressed. Only this deletion is kept for undo: it replaces
// any earlier DeletedItem.
void TTurtles::DeleteItem(TLogoItem* item) {
  const auto it = std::find_if(Items.begin(), Items.end(),
                               [item](const auto& i) { return i.get() == item; });
  if (it == Items.end()) return;
  if (item->Kind() == TItemKind::Button) static_cast<TButtonItem*>(item)->Pressed = false;
  std::unique_ptr<TLogoItem> copy = CreateItem(item->Kind(), this);
  copy->Assign(*item);
  DeletedItem = std::move(copy);
  if (TLayer* layer = item->Name.empty() ? nullptr : View.FindLayer(item->Name)) {
    View.RemoveLayer(layer);
  }
  // This keeps SelectedItem from pointing at the freed object.
  if (SelectedItem == item) SelectedItem = nullptr;
  Items.erase(it);
  Modified = true;
}

// Each DeleteItem replaces DeletedItem, so at the end it holds the object that was last in the
// list.
void TTurtles::DeleteAllItems() {
  while (!Items.empty()) DeleteItem(Items.front().get());
}

// DeletedItem is copied, not moved, so each call adds another copy. Labels refresh and buttons
// render again before AddItem copies Picture into the new layer.
TLogoItem* TTurtles::RestoreItem() {
  if (!DeletedItem) return nullptr;
  std::unique_ptr<TLogoItem> item = CreateItem(DeletedItem->Kind(), this);
  item->Assign(*DeletedItem);
  if (item->Kind() == TItemKind::Label) item->Refresh();
  if (item->Kind() == TItemKind::Button) static_cast<TButtonItem&>(*item).RenderButton();
  return AddItem(std::move(item));
}

TLogoItem* TTurtles::ItemByIndex(int index) const {
  if (Items.empty()) return nullptr;
  if (index < 0 || index >= ItemCount()) return Items.front().get();
  return Items[static_cast<std::size_t>(index)].get();
}

int TTurtles::ItemIndex(const TLogoItem* item) const {
  for (int i = 0; i < ItemCount(); ++i) {
    if (Items[static_cast<std::size_t>(i)].get() == item) return i;
  }
  return -1;
}

// The first match in list order wins.
bool TTurtles::SelectItemByName(std::string_view name) {
  for (const auto& i : Items) {
    if (engine::EqualFolded(i->Name, name)) {
      SelectedItem = i.get();
      return true;
    }
  }
  return false;
}

// The object is selected even when its kind does nothing, so PLAY on a label still changes
// SelectedItem and gives true.
bool TTurtles::PlayObject(std::string_view name) {
  if (!SelectItemByName(name)) return false;
  switch (SelectedItem->Kind()) {
    case TItemKind::Midi: static_cast<TMidiItem*>(SelectedItem)->PlayMelody(); break;
    case TItemKind::Sound:
    case TItemKind::MCI: SelectedItem->Play(); break;
    default: break;
  }
  return true;
}

bool TTurtles::WhistObject(std::string_view name) {
  if (!SelectItemByName(name)) return false;
  switch (SelectedItem->Kind()) {
    case TItemKind::Midi:
    case TItemKind::Sound:
    case TItemKind::MCI: SelectedItem->Stop(); break;
    default: break;
  }
  return true;
}

void TTurtles::StopMedia() {
  for (const auto& i : Items) i->Stop();
}

// The arithmetic is done in 64 bits and clamped to the int32 range before MoveTo. For example, px
// 300, OriginX 300 and width 40 give X -20; py 100, OriginY 175 and height 30 give Y 175 - 100 -
// 15 = 60.
TLogoItem* TTurtles::PlaceItem(std::unique_ptr<TLogoItem> item, int px, int py) {
  if (!item) return nullptr;
  const bool button = item->Kind() == TItemKind::Button;
  const int64_t w = button ? item->Width : item->Picture.width();
  const int64_t h = button ? item->Height : item->Picture.height();
  auto coordinate = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  item->Owner = this;
  item->MoveTo(coordinate(static_cast<int64_t>(px) - OriginX - w / 2),
               coordinate(static_cast<int64_t>(OriginY) - py - h / 2));
  return AddItem(std::move(item));
}

// The layer is renamed together with the object, so later lookups by item.Name still find it.
bool TTurtles::RenameItem(TLogoItem& item, std::string_view name) {
  if (name.empty() || NameTaken(name, nullptr, &item)) return false;
  if (TLayer* layer = item.Name.empty() ? nullptr : View.FindLayer(item.Name)) {
    View.RenameLayer(*layer, std::string(name));
  }
  item.Name = std::string(name);
  return true;
}

// RefreshItemLayer copies the rendered picture into the layer and places it again, since placement
// depends on the picture's height.
void TTurtles::PressButton(TButtonItem& button, bool pressed) {
  button.Pressed = pressed;
  button.RenderButton();
  RefreshItemLayer(button.Name);
}

// An index outside the list gives "" here; it does not fall back to the first object as
// ItemByIndex does. A button without a Procedure is released only if it is pressed.
std::string TTurtles::ClickItem(int index) {
  if (index < 0 || index >= ItemCount()) return {};
  TLogoItem& item = *Items[static_cast<std::size_t>(index)];
  switch (item.Kind()) {
    case TItemKind::Midi: static_cast<TMidiItem&>(item).PlayMelody(); break;
    case TItemKind::Sound:
    case TItemKind::MCI: item.Play(); break;
    case TItemKind::Button: {
      auto& button = static_cast<TButtonItem&>(item);
      if (button.Procedure.empty()) {
        if (button.Pressed) PressButton(button, false);
        break;
      }
      PressButton(button, true);
      return button.Procedure;
    }
    default: break;
  }
  return {};
}

}  // namespace vidoka::world
