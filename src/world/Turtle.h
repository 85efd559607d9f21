// The turtles and the page they live on: the turtle set owns the layered
// page (page bitmap and layers), the turtles and the page objects.
//
// TTurtle and TClothesItem are defined in Turtle.cpp; the turtle set's
// methods by concern:
//   Turtle.cpp         the turtle list, names, visibility, hit tests
//   TurtlesPage.cpp    the page: size, background, clearing, SETSHAPE, SAVEPIC
//   TurtlesMotion.cpp  the commands on the addressed turtles
//   TurtlesItems.cpp   the page objects
//   Project.cpp        the turtle and object records of project files
//
// Names and texts are code-page-1250 byte strings, as in the engine. All of
// it is used from one thread only.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Run.h"
#include "engine/TurtleWorld.h"
#include "platform/core/WinColor.h"
#include "world/Layers.h"
#include "world/LogoItem.h"

namespace vidoka::engine {
class TLogo;
}

namespace vidoka::world {

class TTurtles;

// Names of the fixed layers, bottom to top.
inline constexpr std::string_view kDrawLayer = "DrawLayer";
inline constexpr std::string_view kTempLayer = "TempLayer";
inline constexpr std::string_view kSelectLayer = "SelectLayer";

// Windows colour values.
using platform::clBlack;
using platform::clWhite;

// The most turtles one set holds: NEWTURTLE and the tools make no more, so
// that every saved project can be read again.
inline constexpr int kMaxTurtles = 4096;

// Pen modes.
inline constexpr int32_t pmPaint = 0;
inline constexpr int32_t pmErase = 1;
inline constexpr int32_t pmReverse = 2;

// Turns and headings keep the remainder after division by 360 with the sign
// of the dividend.
int32_t NormalHeading(int64_t degrees);

// A costume: the picture a turtle wears (also one entry of the gallery).
class TClothesItem {
 public:
  TClothesItem();  // wears the built-in turtle picture

  double Angle = 0.0;
  double Zoom = 1.0;
  std::string FileName;
  QImage Picture;    // Format_ARGB32
  QImage Thumbnail;  // 40 x 40
  int32_t Loaded = 0;

  // Loads `file` (a path on disk) into Picture. A missing or unreadable
  // file leaves Picture as it was; Loaded tells whether it was read. The
  // reason of a failure goes to `error` when given.
  bool LoadFromFile(const QString& file, QString* error = nullptr);
};

// The built-in turtle picture, 25 x 25, corner colour transparent.
const QImage& BuiltInTurtlePicture();

class TTurtle {
 public:
  explicit TTurtle(TTurtles* owner);
  ~TTurtle();
  TTurtle(const TTurtle&) = delete;
  TTurtle& operator=(const TTurtle&) = delete;

  double X = 0.0;
  double Y = 0.0;
  TTurtles* Owner;
  int32_t StepDelay = 0;
  int32_t Heading = 0;
  uint32_t PenColor = clBlack;
  int32_t PenWidth = 1;
  std::unique_ptr<engine::TRun> Run;
  bool Rotating = true;
  int32_t Number = 0;
  double HomeX = 0.0;
  double HomeY = 0.0;
  int32_t Width = 20;
  int32_t Height = 20;
  bool PenDown = false;
  bool Repeat = false;
  bool Active = true;
  bool Visible = true;
  int32_t Speed = 100;
  int32_t PenMode = pmPaint;
  std::string Name;
  std::unique_ptr<TClothesItem> Costume;  // null after Assign from a bare turtle

  // Position changes move the display layer only when the value changes.
  void SetX(double x);
  void SetY(double y);
  void SetXY(int32_t x, int32_t y);
  void SetHeading(int32_t heading);
  void SetRotating(bool rotating);

  std::string GetCommand() const;
  // Replaces the own command text and reads it into tokens.
  void SetCommand(std::string text);
  // Loads a costume picture; a missing file changes only the file name.
  void LoadCostume(const QString& file);
  // Puts on a costume read once for several turtles (LoadCostume's result
  // without reading the file again): the picture is shared, not copied.
  void WearCostume(const TClothesItem& loaded);
  // Starts the own program when its text has tokens.
  void StartCommand();
  // Copies the other turtle's properties (see the implementation for which).
  void Assign(const TTurtle& other);
  // True when the turtle shows a non-transparent pixel at the page pixel.
  bool HitTest(int px, int py) const;

  // The turtle record of a project file (world/Project.cpp): its fields,
  // without the section header. LoadFromStream reads fields up to the next
  // tag that does not begin with '.' and sets them directly, without moving
  // a display layer: the project reader names the turtle and makes its
  // layer afterwards. Failures leave the stream in its error state.
  void SaveToStream(TaggedStream& stream) const;
  void LoadFromStream(TaggedStream& stream);

  // The page pixel the turtle stands on.
  int PageX() const;
  int PageY() const;
};

class TTurtles : public engine::TTurtleWorld, public TItemHost {
 public:
  // A 600 x 350 white page with the three fixed layers and no turtle.
  explicit TTurtles(engine::TLogo* logo = nullptr);
  ~TTurtles() override;
  TTurtles(const TTurtles&) = delete;
  TTurtles& operator=(const TTurtles&) = delete;

  // ---- Page (TurtlesPage.cpp) -------------------------------------------
  engine::TLogo* Logo;
  TLayeredPage View;
  // PageWidth and PageHeight are the host's (TItemHost).
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  uint32_t BackColor = clWhite;
  QImage BackPicture;  // empty when there is none
  bool Modified = false;
  bool ShowHidden = false;

  TLayer* DrawLayer() const { return View.FindLayer(kDrawLayer); }
  TLayer* TempLayer() const { return View.FindLayer(kTempLayer); }
  TLayer* SelectLayer() const { return View.FindLayer(kSelectLayer); }
  TLayer* FindLayer(std::string_view name) const { return View.FindLayer(name); }
  int LayerIndex(std::string_view name) const { return View.LayerIndex(name); }

  // New page size: the page bitmap and the drawing and preview layers keep
  // their content at the top-left (new page area white, new layer area
  // transparent); the origin moves and every turtle layer follows it.
  // Objects keep their turtle coordinates, clamped onto the new page, and
  // their layers are placed again, so none ends out of reach.
  void SetPageSize(int32_t width, int32_t height);
  // SETGRAPHICSIZE: clamps to 100 .. 1024 x 100 .. 768 first.
  void SetGraphicSize(int32_t width, int32_t height) override;
  // White page with the background picture drawn centred again.
  void RedrawBackground();
  // Reads a background picture and draws it centred on the page bitmap. A
  // file that is missing or cannot be read changes nothing and gives false
  // with the reason in `error`.
  bool LoadBackground(const QString& file, QString* error = nullptr);
  // SETBG: BackColor := colour, the whole page bitmap filled with it.
  void FillBackground(uint32_t color) override;
  // Page point -> turtle coordinates.
  QPointF PageToTurtle(double px, double py) const { return {px - OriginX, OriginY - py}; }
  // The page as the pupil sees it.
  QImage ComposePage() const { return View.Compose(); }

  // ---- Turtles (Turtle.cpp) ---------------------------------------------
  std::vector<std::unique_ptr<TTurtle>> List;
  // Kept aside for undoing the last deletion by the cut tool.
  std::unique_ptr<TTurtle> DeletedTurtle;
  // The one-level undo of the editing tools: what it restores (0 nothing,
  // 1 DeletedTurtle, 2 DeletedItem, 3 UndoPicture), and the copy of the
  // drawing layer taken at the last paint press.
  int UndoKind = 0;
  QImage UndoPicture;

  int Count() const { return static_cast<int>(List.size()); }
  // Null, changing nothing, when the name is new and the set already holds
  // kMaxTurtles turtles.
  TTurtle* NewTurtle(std::string_view name, double x, double y, double heading);
  TTurtle* TurtleByName(std::string_view name) const;
  // An index outside the list gives the first turtle (none when empty).
  TTurtle* TurtleByIndex(int index) const;
  void AddTurtle(std::unique_ptr<TTurtle> turtle);
  // Removes the turtle and its layer, frees it and clears the reference.
  void DeleteTurtle(TTurtle*& turtle);
  void DeleteAllTurtles();
  // prefix + the lowest n >= 1 that makes a name no turtle (kind 0) or page
  // object (kind 1) carries, compared without regard to letter case. Both
  // kinds avoid the names of every turtle, every object and the fixed
  // layers, since each of them names a layer of the one view.
  std::string UniqueName(std::string_view prefix, int kind) const;
  // True when a turtle other than `turtle`, an object other than `item` or a
  // fixed layer carries the name, compared without regard to letter case.
  bool NameTaken(std::string_view name, const TTurtle* turtle, const TLogoItem* item) const;
  void UpdateTurtleLayer(TTurtle& turtle);
  // Every active turtle starts its own program (RUN).
  void StartCommands() override;
  // Layer visibility from the Visible flags and ShowHidden: kind 'A' all,
  // 'T' turtles, 'O' page objects (either letter case); with a turtle or an
  // object only that one. Marks the page modified.
  void SetVisibility(char kind, TTurtle* only = nullptr);
  void SetVisibility(char kind, TLogoItem* only);
  // The element shown at a point in turtle coordinates. Objects come first:
  // of the shown objects whose rectangle holds the point and whose layer
  // has a pixel with alpha other than 0 there, the last in the list wins and
  // gives -(index + 1). Only when no object is hit, the turtles from the
  // last to the first: a turtle's list index + 1. 0 for nothing.
  int HitTest(double x, double y) const;
  // A copy of the turtle under a new name and number, 20 pixels right and
  // down; the "duplicate" tool. Null when the set is full.
  TTurtle* Duplicate(const TTurtle& source);
  // Keeps a copy of the turtle for RestoreDeleted.
  void SaveDeleted(const TTurtle& turtle);
  // Brings the last saved turtle back. Its name and number are kept unless
  // another turtle has taken them meanwhile. Null when the set is full.
  TTurtle* RestoreDeleted();

  bool IsAddressed(const TTurtle& turtle, int32_t filter) const {
    return turtle.Active && (filter == 0 || turtle.Number == filter);
  }
  // Calls `visit` with every turtle a command given with `filter` addresses,
  // in list order: each active turtle for 0, else the active turtle of that
  // number. Numbers are unique in a set, so that one is found through the
  // number index instead of a search through every turtle.
  template <class Visit>
  void ForEachAddressed(int32_t filter, Visit&& visit) {
    if (filter != 0) {
      if (TTurtle* t = TurtleByNumber(filter); t && t->Active) visit(*t);
      return;
    }
    for (const auto& t : List) {
      if (t->Active) visit(*t);
    }
  }
  // The turtle with this number, or null.
  TTurtle* TurtleByNumber(int32_t number) const;
  bool Shown(const TTurtle& turtle) const { return turtle.Visible || ShowHidden; }
  bool FirstAddressed(int32_t filter, engine::TTurtleState& out) const override;

  // ---- The engine's view (Turtle.cpp; SETSHAPE and SAVEPIC in TurtlesPage.cpp, PLAY,
  //      WHIST and STOP in TurtlesItems.cpp) ------------------------------------
  int32_t TurtleCount() const override { return Count(); }
  bool TurtleAt(int32_t index, engine::TTurtlePacing& out) override;
  void ReleaseDeleted() override { deleted_.clear(); }
  bool PageModified() const override { return Modified; }
  void SetPageModified(bool modified) override { Modified = modified; }
  bool CreateTurtle(std::string_view name, double x, double y, double heading) override {
    return NewTurtle(name, x, y, heading) != nullptr;
  }
  // SETSHAPE: every active turtle puts on the costume file (a code-page-1250
  // name, looked up without regard to letter case), read once and shared.
  // False, changing nothing, when the work's pictures would then be more
  // than a project may hold (kMaxProjectPixels).
  bool SetShape(const std::string& path) override;
  // SAVEPIC: the composed page as JPEG, written through a temporary file.
  bool SavePicture(const std::string& path) override;
  // PLAY: selects the object by name; a melody restarts its tune, a sound
  // or media object plays, labels and buttons do nothing. False when no
  // object has the name.
  bool PlayObject(std::string_view name) override;
  // WHIST: selects the object by name; melody, sound and media objects stop.
  bool WhistObject(std::string_view name) override;
  // STOP's part: every object stops.
  void StopMedia() override;
  // NEWWORK's part on the page: a white page without drawing, every object
  // and every turtle deleted and the first turtle made again. Background
  // picture and page size stay.
  void NewWork();

  // ---- Page objects (TurtlesItems.cpp) ---------------------------------------
  // In creation order; later objects lie above earlier ones.
  std::vector<std::unique_ptr<TLogoItem>> Items;
  TLogoItem* SelectedItem = nullptr;  // the last picked object
  // A copy of the last deleted object, for undo; null before any deletion.
  std::unique_ptr<TLogoItem> DeletedItem;
  // The MIDI driver and the players of the objects are the host's
  // (TItemHost).

  int ItemCount() const { return static_cast<int>(Items.size()); }
  // Takes the object into the set: Owner, a name (a new one from
  // UniqueName with the kind's prefix when it has none or another element
  // has it), a player when it needs one, the end of the list and a layer of
  // its own on top of the view showing a copy of Picture; then MoveItem to
  // its position.
  TLogoItem* AddItem(std::unique_ptr<TLogoItem> item);
  // MoveTo (x, y) with clamping, then the layer follows: left OriginX + X,
  // top OriginY - Y - the picture's height.
  void MoveItem(TLogoItem& item, int32_t x, int32_t y);
  // The layer of that exact name shows the first object of that exact
  // name's current Picture, placed as by MoveItem.
  void RefreshItemLayer(std::string_view name);
  // A button is un-pressed; a copy of the object becomes DeletedItem; its
  // layer goes, the object is freed and leaves the list. Nothing for an
  // object not in the list.
  void DeleteItem(TLogoItem* item);
  // DeleteItem on every object, first to last.
  void DeleteAllItems();
  // Adds a new object made from DeletedItem, its picture rebuilt. It keeps
  // its name unless another element took it meanwhile. Null when nothing
  // was deleted.
  TLogoItem* RestoreItem();
  // The object at a list position; an index outside the list gives the
  // first object, or null for an empty list.
  TLogoItem* ItemByIndex(int index) const;
  // The list position of an object, or -1.
  int ItemIndex(const TLogoItem* item) const;
  // The first object whose name equals `name` without regard to letter
  // case becomes SelectedItem. False (and SelectedItem kept) when none has it.
  bool SelectItemByName(std::string_view name);
  bool Shown(const TLogoItem& item) const { return item.Visible || ShowHidden; }

  // ---- What the window does with objects (TurtlesItems.cpp) ----------------
  // A placing tool's click at page pixel (px, py): the object, filled from
  // its dialog and its picture built, is centred on the point (a button by
  // its Width and Height, the others by their picture), clamped and added.
  TLogoItem* PlaceItem(std::unique_ptr<TLogoItem> item, int px, int py);
  // A dialog's new name for an object; its layer is renamed with it. False,
  // changing nothing, when the name is empty or another element has it.
  bool RenameItem(TLogoItem& item, std::string_view name);
  // Pressed state of a button with its picture and layer brought up to date.
  void PressButton(TButtonItem& button, bool pressed);
  // A click on the object at a list position: a melody restarts its tune,
  // a sound or media object plays. A button with a Procedure is shown
  // pressed and its Procedure returned: the caller runs it as a typed
  // command line, lets pending messages run, waits 10 ms and calls
  // PressButton (button, false). A button without one is released at once.
  // Every other case gives "".
  std::string ClickItem(int index);

  // ---- Commands on the addressed turtles (TurtlesMotion.cpp) ---------------
  void Forward(int32_t n, int32_t filter) override;
  void Turn(int32_t degrees, int32_t filter) override;
  void SetHeadingOf(int32_t degrees, int32_t filter) override;
  void SetXOf(int32_t x, int32_t filter) override;
  void SetYOf(int32_t y, int32_t filter) override;
  void SetXYOf(int32_t x, int32_t y, int32_t filter) override;
  void Home(int32_t filter) override;
  void SetHomeOf(int32_t x, int32_t y, int32_t filter) override;
  void SetPenDown(bool down, int32_t filter) override;
  void SetPenMode(int32_t mode, int32_t filter) override;
  void SetPenColor(uint32_t color, int32_t filter) override;
  void SetPenSize(int32_t width, int32_t filter) override;
  void SetShown(bool visible, int32_t filter) override;
  void Stamp(int32_t filter) override;
  void Dot(int32_t filter) override;
  void Fill(int32_t filter) override;
  void Label(std::string_view text, int32_t filter) override;
  void Clear() override;
  void ClearScreen() override;
  // TELL / NOTELL of one name: false when no turtle has it.
  bool SetActiveByName(std::string_view name, bool active) override;
  void SetAllActive(bool active) override;
  // ASK: activates every turtle with this number.
  void ActivateNumber(int32_t number) override;
  // ERASETURTLE: false when no turtle has the name.
  bool EraseTurtle(std::string_view name) override;

  // The generator of spray patterns (seeded from the clock; tests reseed).
  std::mt19937 Random;

 private:
  void MoveTurtle(TTurtle& turtle, int32_t n);
  void StrokeTo(TTurtle& turtle, int x0, int y0, int x1, int y1, QRect* dirty);
  void PlaceTurtleLayer(TTurtle& turtle);
  void PlaceItemLayer(const TLogoItem& item);
  void ApplyVisibility(char kind, const TTurtle* turtle, const TLogoItem* item);
  bool NameInUse(std::string_view name, const TTurtle* except) const;
  int32_t LowestFreeNumber() const;
  // Scratch bitmap of the reverse pen: black, page-sized.
  QImage scratch_;
  // Deleted turtles wait here until ReleaseDeleted: a step may delete the
  // turtle whose program it is executing.
  std::vector<std::unique_ptr<TTurtle>> deleted_;
  // Where numbers were found in List; an entry is used only when the turtle
  // at its position still has the number.
  mutable std::unordered_map<int32_t, std::size_t> numberIndex_;
};

}  // namespace vidoka::world
