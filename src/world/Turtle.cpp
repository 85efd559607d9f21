/*
 * Keeps a set of turtles and its page objects in step with the view's layers. A turtle holds
 * position, heading, pen and costume, and each setter that changes one pushes the change into the
 * layer named after the turtle. TTurtles owns the turtle list, the three fixed layers and a spare
 * turtle for undoing a delete, and hands out numbers and names that no other element uses. Turtles
 * and objects share one layer namespace, so any name check covers both, without regard to letter
 * case. NewTurtle is the path that creates a turtle together with its layer; Duplicate and
 * RestoreDeleted build on it and then copy state over.
 */
#include "world/Turtle.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/LogoVar.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Costume.h"

namespace vidoka::world {

namespace {

// The built-in turtle, seen from above, head up. '.' is the background
// colour, which the corner rule makes transparent.
constexpr const char* kTurtleRows[25] = {
    ".........................",
    "...........kkk...........",
    "..........klllk..........",
    ".........kllllLk.........",
    ".........klelelk.........",
    ".........klllllk.........",
    "..........klllk..........",
    "...kkk.....kkk.....kkk...",
    "..kllLk..kkgggkk..klllk..",
    "..kllllkkgggyggkkkllllk..",
    "...klllkgyygyggyykllllk..",
    "....kkkggyyyyyyyggkkkk...",
    "......kggyyggggyyggk.....",
    "......kgyyggggggyygk.....",
    "......kgygggyggggygk.....",
    "......kgyggyyygggygk.....",
    "......kgygggyggggygk.....",
    "......kggyggggggyggk.....",
    "....kkkggyyyggyyyggkkk...",
    "...klllkggyyyyyyggklllk..",
    "..kllllkkgggyggkkkllllk..",
    "..kllLk..kkgggkk..klllk..",
    "...kkk.....kkk.....kkk...",
    "............k............",
    ".........................",
};

// Maps one letter of kTurtleRows to its colour; any character not listed, including '.', gives
// white.
QRgb TurtleColour(char c) {
  switch (c) {
    case 'k': return qRgb(0x14, 0x3A, 0x1E);  // outline
    case 'l': return qRgb(0x5A, 0xCB, 0x7C);  // skin
    case 'L': return qRgb(0x9C, 0xEE, 0xB8);  // shine
    case 'e': return qRgb(0x00, 0x00, 0x00);  // eyes
    case 'g': return qRgb(0x3E, 0x8B, 0x2E);  // shell
    case 'y': return qRgb(0xC8, 0xB4, 0x32);  // shell pattern
    default: return qRgb(0xFF, 0xFF, 0xFF);   // background
  }
}

// Row y of kTurtleRows gives pixel row y, and its character x gives column x; every row has
// exactly 25 characters.
QImage MakeTurtlePicture() {
  QImage picture(25, 25, QImage::Format_ARGB32);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) picture.setPixel(x, y, TurtleColour(kTurtleRows[y][x]));
  }
  MakeCornerTransparent(picture);
  return picture;
}

// Used by NameTaken, so that no turtle or object can take the draw, temp or select layer's name in
// any letter case.
bool IsFixedLayerName(std::string_view name) {
  return engine::EqualFolded(name, kDrawLayer) || engine::EqualFolded(name, kTempLayer) ||
         engine::EqualFolded(name, kSelectLayer);
}

// Headings from outside (project files, NEWTURTLE) may be any double.
int32_t HeadingFromDouble(double heading) {
  // nearbyint rounds in the current rounding mode, so 359.6 gives 360 and 2.5 gives 2 under the
  // default mode.
  const double r = std::nearbyint(heading);
  // The negated test also catches NaN, because every comparison with NaN is false; 1e10 and NaN
  // give 0, and so does exactly -2147483648.0 because of the strict bound.
  if (!(r > -2147483648.0 && r < 2147483648.0)) return 0;
  return static_cast<int32_t>(r);
}

}  // namespace

// C++ % keeps the sign of the dividend, so 725 gives 5 and -30 stays -30; results lie in -359 ..
// 359.
int32_t NormalHeading(int64_t degrees) { return static_cast<int32_t>(degrees % 360); }

// ---- TClothesItem -----------------------------------------------------------

const QImage& BuiltInTurtlePicture() {
  // Built once on first use; every default costume and every costume-less layer shares this image.
  static const QImage picture = MakeTurtlePicture();
  return picture;
}

// A new costume starts with the built-in picture and a 40x40 thumbnail filled with white at zero
// alpha, so the thumbnail shows nothing.
TClothesItem::TClothesItem()
    : Picture(BuiltInTurtlePicture()), Thumbnail(40, 40, QImage::Format_ARGB32) {
  Thumbnail.fill(0x00FFFFFFu);
}

// Loaded is cleared first, so after a failure it is 0 while Picture still holds the earlier
// picture.
bool TClothesItem::LoadFromFile(const QString& file, QString* error) {
  Loaded = 0;
  if (!QFileInfo(file).isFile()) {
    if (error) *error = QStringLiteral("%1: no such file").arg(file);
    return false;
  }
  // Costumes are held to the size of page objects.
  QImage picture = LoadPicture(file, kMaxItemSide, error);
  if (picture.isNull()) return false;
  MakeCornerTransparent(picture);
  Picture = std::move(picture);
  Loaded = 1;
  FitThumbnail(Picture, Thumbnail, 1);
  return true;
}

// ---- TTurtle ------------------------------------------------------------------

TTurtle::TTurtle(TTurtles* owner)
    : Owner(owner),
      Run(std::make_unique<engine::TRun>(owner ? owner->Logo : nullptr, engine::mOwn)),
      Costume(std::make_unique<TClothesItem>()) {}

TTurtle::~TTurtle() = default;

// X is clamped to ±1e9 before rounding so the rounded value fits an int; for example X = 10.4 with
// OriginX = 300 gives column 310.
int TTurtle::PageX() const {
  return static_cast<int>(std::lrint(std::clamp(X, -1.0e9, 1.0e9))) + (Owner ? Owner->OriginX : 0);
}

// Page rows grow downward while Y grows upward, hence OriginY minus Y; Y = 20 with OriginY = 175
// gives row 155.
int TTurtle::PageY() const {
  return (Owner ? Owner->OriginY : 0) - static_cast<int>(std::lrint(std::clamp(Y, -1.0e9, 1.0e9)));
}

// Only a turtle that has an owner and a non-empty name moves its layer; the layer keeps the
// unrounded position.
void TTurtle::SetX(double x) {
  if (x == X) return;
  X = x;
  if (!Owner) return;
  if (TLayer* layer = Owner->FindLayer(Name); layer && !Name.empty()) {
    layer->X = Owner->OriginX + X;
  }
}

void TTurtle::SetY(double y) {
  if (y == Y) return;
  Y = y;
  if (!Owner) return;
  if (TLayer* layer = Owner->FindLayer(Name); layer && !Name.empty()) {
    layer->Y = Owner->OriginY - Y;
  }
}

void TTurtle::SetXY(int32_t x, int32_t y) {
  SetX(x);
  SetY(y);
}

// The costume angle follows the heading, and UpdateTurtleLayer rebuilds the layer's picture,
// angle, place and visibility and marks the set modified.
void TTurtle::SetHeading(int32_t heading) {
  if (heading == Heading) return;
  Heading = heading;
  if (Costume) Costume->Angle = Heading;
  if (Owner) Owner->UpdateTurtleLayer(*this);
}

void TTurtle::SetRotating(bool rotating) {
  if (rotating == Rotating) return;
  Rotating = rotating;
  if (Costume) Costume->Angle = Heading;
  if (Owner) Owner->UpdateTurtleLayer(*this);
}

std::string TTurtle::GetCommand() const { return Run->Source; }

void TTurtle::SetCommand(std::string text) { Run->SetText(std::move(text)); }

// The file name is kept in CP1250 form. The load's result is not checked: on failure the costume
// keeps its earlier picture, with Loaded 0, and the turtle takes that picture's size.
void TTurtle::LoadCostume(const QString& file) {
  if (!Costume) Costume = std::make_unique<TClothesItem>();
  Costume->FileName = platform::ToCp1250(file);
  Costume->LoadFromFile(file);
  Costume->Angle = Heading;
  Width = Costume->Picture.width();
  Height = Costume->Picture.height();
  if (Owner) Owner->UpdateTurtleLayer(*this);
}

// The picture and thumbnail are taken only from a source with Loaded == 1; otherwise the costume
// keeps its current picture but still copies the source's Loaded flag and file name.
void TTurtle::WearCostume(const TClothesItem& loaded) {
  if (!Costume) Costume = std::make_unique<TClothesItem>();
  Costume->FileName = loaded.FileName;
  Costume->Loaded = loaded.Loaded;
  if (loaded.Loaded == 1) {
    // Shares the pixels until one side changes them.
    Costume->Picture = loaded.Picture;
    Costume->Thumbnail = loaded.Thumbnail;
  }
  Costume->Angle = Heading;
  Width = Costume->Picture.width();
  Height = Costume->Picture.height();
  if (Owner) Owner->UpdateTurtleLayer(*this);
}

void TTurtle::StartCommand() { engine::StartOwnRun(*Run, Number, Repeat); }

// Copies Number and Owner as well, so Duplicate and RestoreDeleted put their own name and number
// back afterwards. Position is set directly, not through SetX/SetY. The costume is copied into a
// new TClothesItem, and no costume stays none.
void TTurtle::Assign(const TTurtle& other) {
  if (&other == this) return;
  Number = other.Number;
  Owner = other.Owner;
  HomeX = other.HomeX;
  HomeY = other.HomeY;
  X = other.X;
  Y = other.Y;
  Width = other.Width;
  Height = other.Height;
  Heading = other.Heading;
  PenDown = other.PenDown;
  PenColor = other.PenColor;
  PenWidth = other.PenWidth;
  Visible = other.Visible;
  Active = other.Active;
  Speed = other.Speed;
  PenMode = other.PenMode;
  Name = other.Name;
  SetCommand(other.GetCommand());
  Repeat = other.Repeat;
  if (other.Costume) {
    Costume = std::make_unique<TClothesItem>(*other.Costume);
  } else {
    Costume.reset();
  }
  // Forced through the setter so that the costume angle and the layer follow.
  Rotating = !other.Rotating;
  SetRotating(other.Rotating);
}

// px and py are page pixels; only a shown turtle with a named layer can be hit, and only where
// that layer is opaque.
bool TTurtle::HitTest(int px, int py) const {
  if (!Owner || Name.empty() || !Owner->Shown(*this)) return false;
  const TLayer* layer = Owner->FindLayer(Name);
  return layer && layer->OpaqueAt(px, py);
}

// ---- TTurtles: the turtle list ---------------------------------------------------

TTurtles::TTurtles(engine::TLogo* logo)
    : Logo(logo),
      Random(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {
  // The three fixed layers are added in the order draw, temp, select. Draw and temp get page-sized
  // bitmaps filled with 0, which is fully transparent; the select layer gets no bitmap. Modified
  // is cleared so that a fresh set counts as unmodified.
  SetPageSize(600, 350);
  View.Page.fill(0xFFFFFFFFu);
  Modified = false;
  for (std::string_view name : {kDrawLayer, kTempLayer, kSelectLayer}) {
    TLayer* layer = View.AddLayer(std::string(name), TLayer::TKind::Plain);
    if (name != kSelectLayer) {
      layer->Bitmap = QImage(PageWidth, PageHeight, QImage::Format_ARGB32);
      layer->Bitmap.fill(0u);
    }
  }
  // The spare turtle that SaveDeleted fills and RestoreDeleted reads; it belongs to the set but
  // never sits in List.
  DeletedTurtle = std::make_unique<TTurtle>(this);
}

TTurtles::~TTurtles() = default;

// except lets a turtle keep its own name without that counting as a clash.
bool TTurtles::NameInUse(std::string_view name, const TTurtle* except) const {
  for (const auto& t : List) {
    if (t.get() != except && engine::EqualFolded(t->Name, name)) return true;
  }
  return false;
}

// Index 0 is never used. Numbers {1, 2, 4} mark slots 1, 2 and 4 of a vector of size 5 and give 3;
// {1, 2, 3} give 4. Numbers of 0 or below, and numbers past the vector, are ignored.
int32_t TTurtles::LowestFreeNumber() const {
  // One pass marks the numbers in use; with n turtles one of 1 .. n + 1 is
  // free, so larger numbers need no mark.
  std::vector<bool> taken(List.size() + 2, false);
  for (const auto& t : List) {
    if (t->Number > 0 && static_cast<std::size_t>(t->Number) < taken.size()) {
      taken[static_cast<std::size_t>(t->Number)] = true;
    }
  }
  int32_t n = 1;
  while (taken[static_cast<std::size_t>(n)]) ++n;
  return n;
}

TTurtle* TTurtles::TurtleByName(std::string_view name) const {
  for (const auto& t : List) {
    if (engine::EqualFolded(t->Name, name)) return t.get();
  }
  return nullptr;
}

// An index out of range gives the first turtle, not null; only an empty list gives null.
TTurtle* TTurtles::TurtleByIndex(int index) const {
  if (List.empty()) return nullptr;
  if (index < 0 || index >= Count()) return List.front().get();
  return List[static_cast<std::size_t>(index)].get();
}

// numberIndex_ caches each number's list position. A cached position is checked against the list,
// because erasing turtles shifts positions. On a miss a linear scan finds the first turtle with
// that number and records it.
TTurtle* TTurtles::TurtleByNumber(int32_t number) const {
  if (const auto it = numberIndex_.find(number); it != numberIndex_.end()) {
    if (it->second < List.size() && List[it->second]->Number == number) return List[it->second].get();
  }
  for (std::size_t i = 0; i < List.size(); ++i) {
    if (List[i]->Number != number) continue;
    // The index never holds more entries than there are turtles.
    if (numberIndex_.size() >= List.size()) numberIndex_.clear();
    numberIndex_.insert_or_assign(number, i);
    return List[i].get();
  }
  return nullptr;
}

// Any number the turtle carried is replaced by the lowest free one. No layer is added here;
// NewTurtle adds it.
void TTurtles::AddTurtle(std::unique_ptr<TTurtle> turtle) {
  turtle->Owner = this;
  turtle->Number = LowestFreeNumber();
  List.push_back(std::move(turtle));
}

// turtle and item are the elements being named, so each is left out of the comparison with itself.
bool TTurtles::NameTaken(std::string_view name, const TTurtle* turtle,
                         const TLogoItem* item) const {
  if (IsFixedLayerName(name) || NameInUse(name, turtle)) return true;
  for (const auto& i : Items) {
    if (i.get() != item && engine::EqualFolded(i->Name, name)) return true;
  }
  return false;
}

// The 18-digit limit keeps n below 10^18, so the uint64 never overflows. With prefix "Teki" and
// the names "Teki1", "teki2", "Teki02" and "Teki3x", only 1 and 2 are marked, so the result is
// "Teki3". A name equal to the bare prefix is skipped.
std::string TTurtles::UniqueName(std::string_view prefix, int /*kind*/) const {
  // Turtles and objects share the view's layer names, so either kind skips
  // the names of both. One pass over every name marks the numbers n for
  // which prefix + n is taken (without regard to letter case); of e names
  // at most e numbers are marked, so one of 1 .. e + 1 is free.
  const std::size_t names = List.size() + Items.size() + 3;
  std::vector<bool> taken(names + 2, false);
  auto mark = [&](std::string_view name) {
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 18) return;
    if (!engine::EqualFolded(name.substr(0, prefix.size()), prefix)) return;
    const std::string_view digits = name.substr(prefix.size());
    // The numbers made here never begin with 0.
    if (digits.front() == '0') return;
    uint64_t n = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return;
      n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n < taken.size()) taken[static_cast<std::size_t>(n)] = true;
  };
  for (std::string_view name : {kDrawLayer, kTempLayer, kSelectLayer}) mark(name);
  for (const auto& t : List) mark(t->Name);
  for (const auto& i : Items) mark(i->Name);
  std::size_t n = 1;
  while (taken[n]) ++n;
  return std::string(prefix) + std::to_string(n);
}

// A turtle found by a non-empty name is reused: it is moved, turned and re-homed. Otherwise a new
// turtle is made, unless kMaxTurtles are already listed, in which case the result is null. An
// empty name always makes a new turtle.
TTurtle* TTurtles::NewTurtle(std::string_view name, double x, double y, double heading) {
  TTurtle* turtle = TurtleByName(name);
  const bool reused = turtle != nullptr && !name.empty();
  std::unique_ptr<TTurtle> created;
  if (!reused) {
    if (Count() >= kMaxTurtles) return nullptr;
    created = std::make_unique<TTurtle>(this);
    turtle = created.get();
  }
  const std::string oldName = turtle->Name;
  turtle->SetX(x);
  turtle->SetY(y);
  turtle->SetHeading(HeadingFromDouble(heading));
  turtle->HomeX = x;
  turtle->HomeY = y;
  // Set directly, not through SetRotating, because UpdateTurtleLayer runs at the end anyway.
  turtle->Rotating = true;
  // The fixed layers' names would make the turtle draw into them; an
  // object's name would give two elements one layer.
  if (!name.empty() && !NameTaken(name, turtle, nullptr)) {
    turtle->Name = std::string(name);
  } else if (!reused) {
    turtle->Name = UniqueName("Teki", 0);
  }
  TLayer* layer = nullptr;
  if (reused) {
    // A new spelling of the name renames the layer with it.
    layer = View.FindLayer(oldName);
    if (layer) View.RenameLayer(*layer, turtle->Name);
  } else {
    AddTurtle(std::move(created));
    layer = View.AddLayer(turtle->Name, TLayer::TKind::Rotating);
  }
  // Visibility is set here and again inside UpdateTurtleLayer; for a reused turtle the layer is
  // found under its old name before the rename.
  if (layer) layer->Visible = Shown(*turtle);
  UpdateTurtleLayer(*turtle);
  return turtle;
}

// A listed turtle loses its layer and is moved into deleted_, not destroyed, so the object
// outlives its place in the list. Passing the spare turtle replaces it with a fresh one. In every
// case the caller's pointer becomes null.
void TTurtles::DeleteTurtle(TTurtle*& turtle) {
  if (!turtle) return;
  const auto it = std::find_if(List.begin(), List.end(),
                               [turtle](const auto& t) { return t.get() == turtle; });
  if (it != List.end()) {
    if (TLayer* layer = View.FindLayer(turtle->Name)) View.RemoveLayer(layer);
    deleted_.push_back(std::move(*it));
    List.erase(it);
  } else if (turtle == DeletedTurtle.get()) {
    DeletedTurtle = std::make_unique<TTurtle>(this);
  }
  turtle = nullptr;
}

// Deletes from the back; DeleteTurtle nulls only the local copy t.
void TTurtles::DeleteAllTurtles() {
  while (!List.empty()) {
    TTurtle* t = List.back().get();
    DeleteTurtle(t);
  }
}

// Moves the layer only; picture, angle and visibility stay as they were.
void TTurtles::PlaceTurtleLayer(TTurtle& turtle) {
  TLayer* layer = turtle.Name.empty() ? nullptr : View.FindLayer(turtle.Name);
  if (!layer) return;
  layer->X = OriginX + turtle.X;
  layer->Y = OriginY - turtle.Y;
}

// The layer turns against the heading, so heading 90 gives angle -90, and a non-rotating turtle
// gives 0. The pivot is the picture's middle: 12.5, 12.5 for the 25x25 built-in turtle.
void TTurtles::UpdateTurtleLayer(TTurtle& turtle) {
  TLayer* layer = turtle.Name.empty() ? nullptr : View.FindLayer(turtle.Name);
  if (!layer) return;
  const QImage& picture = turtle.Costume ? turtle.Costume->Picture : BuiltInTurtlePicture();
  layer->Bitmap = picture;
  layer->Zoom = turtle.Costume ? turtle.Costume->Zoom : 1.0;
  layer->X = OriginX + turtle.X;
  layer->Y = OriginY - turtle.Y;
  layer->Angle = turtle.Rotating ? -static_cast<double>(turtle.Heading) : 0.0;
  layer->CentreX = picture.width() / 2.0;
  layer->CentreY = picture.height() / 2.0;
  layer->Visible = Shown(turtle);
  Modified = true;
}

// Only active turtles start their own command.
void TTurtles::StartCommands() {
  for (const auto& t : List) {
    if (t->Active) t->StartCommand();
  }
}

void TTurtles::SetVisibility(char kind, TTurtle* only) { ApplyVisibility(kind, only, nullptr); }

void TTurtles::SetVisibility(char kind, TLogoItem* only) { ApplyVisibility(kind, nullptr, only); }

// Clearing bit 0x20 upper-cases an ASCII letter, so 't' acts as 'T'. 'A' covers everything, 'T'
// turtles and 'O' objects. With a single target, only its own kind is touched: 'T' with an item
// changes nothing. Modified is set in every case.
void TTurtles::ApplyVisibility(char kind, const TTurtle* turtle, const TLogoItem* item) {
  const char k = static_cast<char>(kind & ~0x20);  // either letter case
  const bool single = turtle || item;
  if ((k == 'A' || k == 'T') && (!single || turtle)) {
    for (const auto& t : List) {
      if (turtle && t.get() != turtle) continue;
      if (TLayer* layer = t->Name.empty() ? nullptr : View.FindLayer(t->Name)) {
        layer->Visible = Shown(*t);
      }
    }
  }
  if ((k == 'A' || k == 'O') && (!single || item)) {
    for (const auto& i : Items) {
      if (item && i.get() != item) continue;
      if (TLayer* layer = i->Name.empty() ? nullptr : View.FindLayer(i->Name)) {
        layer->Visible = Shown(*i);
      }
    }
  }
  Modified = true;
}

// Returns -(i + 1) for object i, i + 1 for turtle i, or 0 when nothing is hit. Objects come first,
// and a later object overrides an earlier one. Turtles are searched from the end of the list.
// Example: with OriginX 300, OriginY 175 and an object at X 10, Y 20, sized 50 x 30, the object
// covers columns 310 .. 359 and rows 125 .. 154; the point (15, 25) falls on pixel (315, 150)
// inside it.
int TTurtles::HitTest(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0;
  // The page pixel under the point; far-away points are pinned, not wrapped.
  const int px = static_cast<int>(std::floor(std::clamp(OriginX + x, -1.0e9, 1.0e9)));
  const int py = static_cast<int>(std::floor(std::clamp(OriginY - y, -1.0e9, 1.0e9)));
  // An object's rectangle in page pixels: columns OriginX + X .. + Width,
  // rows from OriginY - Y - Height down to (not including) OriginY - Y, the
  // rows its layer covers.
  int hit = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    const TLogoItem& item = *Items[static_cast<std::size_t>(i)];
    if (!Shown(item)) continue;
    // Sums are done in int64 so that large coordinates cannot overflow int.
    const int64_t left = static_cast<int64_t>(OriginX) + item.X;
    const int64_t bottom = static_cast<int64_t>(OriginY) - item.Y;
    if (px < left || px >= left + item.Width || py >= bottom || py < bottom - item.Height) continue;
    const TLayer* layer = item.Name.empty() ? nullptr : View.FindLayer(item.Name);
    if (layer && layer->OpaqueAt(px, py)) hit = -(i + 1);
  }
  if (hit != 0) return hit;
  for (int i = Count() - 1; i >= 0; --i) {
    if (List[static_cast<std::size_t>(i)]->HitTest(px, py)) return i + 1;
  }
  return 0;
}

// NewTurtle with an empty name gives a fresh turtle with a unique name, number and layer. Assign
// then overwrites both, so they are put back. The copy lands 20 pixels right of and 20 below its
// source, and UpdateTurtleLayer moves the layer there because X and Y were changed directly.
TTurtle* TTurtles::Duplicate(const TTurtle& source) {
  TTurtle* copy = NewTurtle("", source.X, source.Y, source.Heading);
  if (!copy) return nullptr;
  const std::string name = copy->Name;
  const int32_t number = copy->Number;
  copy->Assign(source);
  copy->Name = name;
  copy->Number = number;
  copy->X += 20;
  copy->Y -= 20;
  UpdateTurtleLayer(*copy);
  return copy;
}

// Copies every field of the turtle into the spare turtle, Owner included.
void TTurtles::SaveDeleted(const TTurtle& turtle) { DeletedTurtle->Assign(turtle); }

// The layer is looked up by the generated name before Assign replaces that name, and it is renamed
// to the final name at the end.
TTurtle* TTurtles::RestoreDeleted() {
  TTurtle* turtle = NewTurtle("", 0, 0, 0);
  if (!turtle) return nullptr;
  const std::string generatedName = turtle->Name;
  const int32_t generatedNumber = turtle->Number;
  TLayer* layer = View.FindLayer(generatedName);
  turtle->Assign(*DeletedTurtle);
  // Names and numbers stay unique: whatever was taken meanwhile keeps the
  // freshly generated one.
  if (turtle->Name.empty() || NameTaken(turtle->Name, turtle, nullptr)) {
    turtle->Name = generatedName;
  }
  for (const auto& t : List) {
    if (t.get() != turtle && t->Number == turtle->Number) {
      turtle->Number = generatedNumber;
      break;
    }
  }
  if (layer) View.RenameLayer(*layer, turtle->Name);
  UpdateTurtleLayer(*turtle);
  return turtle;
}

// The pointers stay valid only as long as that turtle object lives.
bool TTurtles::TurtleAt(int32_t index, engine::TTurtlePacing& out) {
  if (index < 0 || index >= Count()) return false;
  TTurtle& t = *List[static_cast<std::size_t>(index)];
  out.Run = t.Run.get();
  out.StepDelay = &t.StepDelay;
  out.Speed = t.Speed;
  return true;
}

// The single new turtle gets number 1, since the list is empty, and a generated name.
void TTurtles::NewWork() {
  ClearScreen();
  DeleteAllItems();
  DeleteAllTurtles();
  NewTurtle("", 0, 0, 0);
}

// A non-zero filter selects the turtle with that number, and that turtle must also be active; a
// zero filter selects the first active turtle in list order.
bool TTurtles::FirstAddressed(int32_t filter, engine::TTurtleState& out) const {
  const TTurtle* first = nullptr;
  if (filter != 0) {
    first = TurtleByNumber(filter);
  } else {
    const auto it = std::find_if(List.begin(), List.end(), [](const auto& t) { return t->Active; });
    if (it != List.end()) first = it->get();
  }
  if (!first || !first->Active) return false;
  out.X = first->X;
  out.Y = first->Y;
  out.Heading = first->Heading;
  return true;
}

}  // namespace vidoka::world
