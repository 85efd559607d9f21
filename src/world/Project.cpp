// Project files: the turtle record, the page objects' records, and the
// whole-project writer and reader (see world/Project.h for the layout).
#include "world/Project.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/LogoVar.h"
#include "platform/core/Paths.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Costume.h"
#include "world/LogoItem.h"

namespace vidoka::world {

namespace {

// Font sizes in points a label may have; RenderFont draws at most 1024
// pixels high anyway.
constexpr int32_t kMaxFontPoints = 1000;

// Positions are stored as whole numbers, rounded half to even (the default
// rounding mode); values beyond the 32-bit range are pinned to it.
int32_t RoundCoordinate(double value) {
  // NaN is stored as 0. The bounds are checked on the double before the cast, because converting
  // an out-of-range double to int32_t is undefined. Halves round to even: 2.5 stores as 2 and 3.5
  // as 4, while 1e12 is pinned to the int32 maximum.
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value);
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(r);
}

double SaneZoom(double zoom) {
  // An infinite or NaN zoom falls back to 1.0; any finite zoom is clamped into kMinZoom ..
  // kMaxZoom.
  if (!std::isfinite(zoom)) return 1.0;
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

// A string field. The writers store the empty text as one 0x00 byte, so that
// byte alone reads back as the empty text.
bool ReadStoredText(TaggedStream& stream, std::string& text) {
  // The string is read into a local first, so the caller's text changes only when the read
  // succeeds.
  std::string read;
  if (!stream.ReadString(read)) return false;
  if (read.size() == 1 && read[0] == '\0') read.clear();
  text = std::move(read);
  return true;
}

// A text that will be rendered into a picture; longer than `limit` bytes
// makes the file damaged.
bool ReadRenderedText(TaggedStream& stream, std::string& text, std::size_t limit,
                      const char* what) {
  // The offset is taken before the read so that the message names where the field begins, not
  // where it ends.
  const qsizetype at = stream.Position();
  std::string read;
  if (!ReadStoredText(stream, read)) return false;
  // The length is checked only after the whole string has been read. A rejected text leaves `text`
  // unchanged, and the function returns whatever Reject returns.
  if (read.size() > limit) {
    return stream.Reject(QStringLiteral("%1 at offset %2 has %3 bytes, more than the %4 allowed")
                             .arg(QLatin1String(what))
                             .arg(at)
                             .arg(read.size())
                             .arg(limit));
  }
  text = std::move(read);
  return true;
}

// Bytes of a file shown in a message: at most 32 of them, code page 1250.
QString Shown(std::string_view bytes) {
  // Bytes below 0x20 are shown as '?', so a stored control byte cannot break the message. A
  // 40-byte kind name shows its first 32 bytes followed by "...".
  QString text = platform::FromCp1250(bytes.substr(0, 32));
  for (QChar& c : text) {
    if (c.unicode() < 0x20) c = QChar(u'?');
  }
  return bytes.size() > 32 ? text + QStringLiteral("...") : text;
}

int32_t PointSize(const QFont& font) {
  // A positive point size wins. Otherwise a pixel size is converted at 96 pixels per inch, so 16
  // px gives 12 pt, and never less than 1. With neither size set the result is 8.
  if (font.pointSize() > 0) return font.pointSize();
  if (font.pixelSize() > 0) {
    return std::max(1, static_cast<int32_t>(std::lround(font.pixelSize() * 72.0 / 96.0)));
  }
  return 8;
}

void WriteInteger(TaggedStream& stream, std::string_view tag, int32_t value) {
  // A bare value follows its tag with no length, which is the pairing that ReadBareInteger expects
  // on load.
  stream.WriteTag(tag);
  stream.WriteBareInteger(value);
}

void WriteFlag(TaggedStream& stream, std::string_view tag, bool value) {
  stream.WriteTag(tag);
  stream.WriteBareBoolean(value);
}

// The names a project reader hands out: every name of a turtle, an object
// or a fixed layer, compared without regard to letter case as
// TTurtles::NameTaken does, kept in a set so that thousands of elements do
// not cost a scan of the lists each.
class NameBook {
 public:
  explicit NameBook(const TTurtles& turtles) {
    // The fixed layer names are taken from the start, so no loaded turtle or object can claim
    // them.
    for (std::string_view name : {kDrawLayer, kTempLayer, kSelectLayer}) Add(name);
    for (const auto& t : turtles.List) Add(t->Name);
    for (const auto& i : turtles.Items) Add(i->Name);
  }

  bool Taken(std::string_view name) const { return taken_.contains(engine::FoldCase(name)); }
  void Add(std::string_view name) {
    // Empty names are never recorded; the readers give such elements a generated name instead.
    if (!name.empty()) taken_.insert(engine::FoldCase(name));
  }

  // prefix + the lowest n >= 1 no element has: what TTurtles::UniqueName
  // gives. Names are only ever added while a project is read, so the lowest
  // free n never goes down and the search goes on where it stopped.
  std::string Generate(std::string_view prefix) {
    // A new prefix starts its counter at 1, and the reference stays valid because std::map nodes
    // do not move. With "Teki1" and "teki2" taken, n tries 1 and 2, returns "Teki3" and is left at
    // 4.
    int& n = next_.try_emplace(std::string(prefix), 1).first->second;
    for (;; ++n) {
      std::string name = std::string(prefix) + std::to_string(n);
      if (!Taken(name)) {
        Add(name);
        // The returned number is now taken, so the next search for this prefix begins one past it.
        ++n;
        return name;
      }
    }
  }

 private:
  std::unordered_set<std::string> taken_;
  std::map<std::string, int, std::less<>> next_;
};

// Turtle numbers in use, and the lowest free one.
class NumberBook {
 public:
  explicit NumberBook(const TTurtles& turtles) {
    // The book is seeded from turtles already in the set, because LoadProject may read into a set
    // that has not been cleared.
    for (const auto& t : turtles.List) used_.insert(t->Number);
  }
  bool Taken(int32_t number) const { return used_.contains(number); }
  void Add(int32_t number) { used_.insert(number); }
  // lowest_ only moves up, since numbers are only added. With {1, 2, 4} used this gives 3; after
  // Add(3) the next call gives 5.
  int32_t LowestFree() {
    while (used_.contains(lowest_)) ++lowest_;
    return lowest_;
  }

 private:
  std::set<int32_t> used_;
  int32_t lowest_ = 1;
};

class ProjectReader {
 public:
  ProjectReader(TTurtles& turtles, TaggedStream& stream, TProjectLoad& result)
      : turtles_(turtles), s_(stream), result_(result), names_(turtles), numbers_(turtles) {}

  void Read() {
    // Every picture read from here on is charged against this one pixel budget, which bounds the
    // memory a project can claim.
    s_.SetPictureBudget(kMaxProjectPixels);
    // Input shorter than the header fails at once, and no section is read.
    if (s_.Remaining() < kProjectHeaderSize) {
      s_.Reject(QStringLiteral("the data holds %1 bytes, less than the %2-byte project header")
                    .arg(s_.Remaining())
                    .arg(kProjectHeaderSize));
      return;
    }
    // The header is not checked: any 64 bytes will do.
    s_.Skip(kProjectHeaderSize);
    std::string tag;
    // Each known section is handled by its own reader. An unknown section has its fields skipped,
    // and the `continue` keeps it from counting as something read.
    while (s_.NextSection(tag)) {
      if (tag == "!BACK") {
        ReadBackground();
      } else if (tag == "!DRAW") {
        ReadDrawing();
      } else if (tag == "!TEKI") {
        ReadTurtle();
      } else if (tag == "!OBJS") {
        ReadItem();
      } else if (tag == "!PROG") {
        ReadProgram();
      } else {
        // A section of a later version: its typed fields are passed over.
        std::string field;
        while (s_.NextField(field)) s_.SkipValue();
        continue;
      }
      // ReadAnything is set as soon as one known section ends with the stream still sound.
      if (s_.Ok()) result_.ReadAnything = true;
    }
    // Leftover bytes that do not start a section make the whole load fail, even after good
    // sections.
    if (s_.Ok() && !s_.AtEnd()) {
      s_.Reject(QStringLiteral("the bytes at offset %1 do not begin a section (its tag begins "
                               "with '!')")
                    .arg(s_.Position()));
    }
  }

 private:
  void ReadBackground() {
    QImage picture;
    // The field's tag is skipped without checking its name.
    if (!s_.Skip(TaggedStream::kTagSize) || !s_.ReadGraphic(picture)) return;
    // The background is shown opaquely.
    for (int y = 0; y < picture.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x) row[x] |= 0xFF000000u;
    }
    turtles_.BackPicture = std::move(picture);
    // The page's background is rebuilt only after BackPicture has been replaced.
    turtles_.RedrawBackground();
  }

  void ReadDrawing() {
    QImage picture;
    // Without a drawing layer the read picture is discarded.
    if (!s_.Skip(TaggedStream::kTagSize) || !s_.ReadBitmap32(picture)) return;
    // The stored size is kept, whatever the page's size.
    if (TLayer* layer = turtles_.DrawLayer()) layer->Bitmap = std::move(picture);
  }

  void ReadTurtle() {
    // The limit is checked before the record is read; the rejection stops the whole load.
    if (turtles_.Count() >= kMaxProjectTurtles) {
      s_.Reject(QStringLiteral("the turtle at offset %1 is one more than the %2 a project may hold")
                    .arg(s_.Position())
                    .arg(kMaxProjectTurtles));
      return;
    }
    auto turtle = std::make_unique<TTurtle>(&turtles_);
    // The free number is chosen before the load, so a record without .TEKI gets it. After the
    // load, a number below 1 or one already used is replaced by that same value. For example, with
    // 1 and 2 in use, a record saying 2 becomes 3.
    const int32_t free = numbers_.LowestFree();
    turtle->Number = free;
    turtle->LoadFromStream(s_);
    // A record cut short is not added.
    if (!s_.Ok()) return;
    if (turtle->Number < 1 || numbers_.Taken(turtle->Number)) turtle->Number = free;
    numbers_.Add(turtle->Number);
    // A turtle needs a name of its own: it names the turtle's layer.
    if (turtle->Name.empty() || names_.Taken(turtle->Name)) {
      turtle->Name = names_.Generate("Teki");
    } else {
      names_.Add(turtle->Name);
    }
    // The reference is taken before the move; moving the unique_ptr does not move the turtle
    // itself.
    TTurtle& added = *turtle;
    turtles_.List.push_back(std::move(turtle));
    // A layer is created only when none has this name; UpdateTurtleLayer then draws the turtle
    // into it.
    if (!turtles_.FindLayer(added.Name)) {
      turtles_.View.AddLayer(added.Name, TLayer::TKind::Rotating);
    }
    turtles_.UpdateTurtleLayer(added);
  }

  void ReadItem() {
    // The offset is taken before the kind name so that both messages point at the record's start.
    const qsizetype at = s_.Position();
    if (turtles_.ItemCount() >= kMaxProjectItems) {
      s_.Reject(QStringLiteral("the object at offset %1 is one more than the %2 a project may hold")
                    .arg(at)
                    .arg(kMaxProjectItems));
      return;
    }
    std::string kindName;
    if (!s_.ReadString(kindName)) return;
    const std::optional<TItemKind> kind = ItemKindFromName(kindName);
    // An unknown kind cannot be skipped, because its fields' layout is unknown, so the whole load
    // fails.
    if (!kind) {
      s_.Reject(
          QStringLiteral("unknown object kind \"%1\" at offset %2").arg(Shown(kindName)).arg(at));
      return;
    }
    std::unique_ptr<TLogoItem> item = CreateItem(*kind, &turtles_);
    item->LoadFromStream(s_);
    if (!s_.Ok()) return;
    // The picture is built from the fields just read.
    if (*kind == TItemKind::Label) {
      item->Refresh();
      const int64_t pixels = int64_t{item->Picture.width()} * item->Picture.height();
      if (!s_.ChargePictureBudget(pixels, "the picture of a label")) return;
    } else if (*kind == TItemKind::Button) {
      if (!s_.ChargePictureBudget(int64_t{item->Width} * item->Height, "the face of a button")) {
        return;
      }
      static_cast<TButtonItem&>(*item).RenderButton();
    }
    // Objects follow the same naming rule as turtles, using their kind's own prefix.
    if (item->Name.empty() || names_.Taken(item->Name)) {
      item->Name = names_.Generate(ItemNamePrefix(*kind));
    } else {
      names_.Add(item->Name);
    }
    // The object is added only after every check has passed; each early return frees it.
    turtles_.AddItem(std::move(item));
  }

  void ReadProgram() {
    std::string text;
    // The program counts as present only when its text was read in full.
    if (!s_.Skip(TaggedStream::kTagSize) || !ReadStoredText(s_, text)) return;
    result_.HasProgram = true;
    result_.ProgramText = std::move(text);
  }

  TTurtles& turtles_;
  TaggedStream& s_;
  TProjectLoad& result_;
  NameBook names_;
  NumberBook numbers_;
};

}  // namespace

// ---- The turtle record ------------------------------------------------------------
// Numbers and flags are bare values after their tags; the name, the command
// text and the costume's file name and picture carry their lengths.

void TTurtle::SaveToStream(TaggedStream& stream) const {
  // The fields are written in a fixed order, but LoadFromStream accepts them in any order.
  WriteInteger(stream, ".TEKI", Number);
  WriteInteger(stream, ".HOMX", RoundCoordinate(HomeX));
  WriteInteger(stream, ".HOMY", RoundCoordinate(HomeY));
  WriteInteger(stream, ".POSX", RoundCoordinate(X));
  WriteInteger(stream, ".POSY", RoundCoordinate(Y));
  WriteInteger(stream, ".WIDT", Width);
  WriteInteger(stream, ".HEIG", Height);
  WriteInteger(stream, ".DIRE", Heading);
  stream.WriteTag(".ZOOM");
  // The zoom lives on the costume; a turtle without one stores 1.0.
  stream.WriteBareDouble(Costume ? Costume->Zoom : 1.0);
  WriteInteger(stream, ".SPEE", Speed);
  WriteFlag(stream, ".VISI", Visible);
  WriteFlag(stream, ".ACTI", Active);
  WriteInteger(stream, ".PCOL", static_cast<int32_t>(PenColor));
  WriteInteger(stream, ".PWID", PenWidth);
  WriteInteger(stream, ".PMOD", PenMode);
  WriteFlag(stream, ".ROTA", Rotating);
  WriteFlag(stream, ".DOWN", PenDown);
  // An empty name is left out, and the reader then generates one.
  if (!Name.empty()) stream.WriteFieldString(".NAME", Name);
  const std::string command = GetCommand();
  // .REPE is written only alongside a command.
  if (!command.empty()) {
    stream.WriteFieldString(".PROC", command);
    WriteFlag(stream, ".REPE", Repeat);
  }
  // The .CLOT value is a loaded integer, then a file name, then a bitmap, which is the order the
  // reader at .CLOT expects. A turtle with no picture of its own stores the built-in one.
  stream.WriteTag(".CLOT");
  stream.WriteBareInteger(Costume ? Costume->Loaded : 0);
  stream.WriteString(Costume ? Costume->FileName : std::string());
  const bool ownPicture = Costume && !Costume->Picture.isNull();
  stream.WriteBitmap32(ownPicture ? Costume->Picture : BuiltInTurtlePicture());
}

void TTurtle::LoadFromStream(TaggedStream& stream) {
  // The zoom is held aside because .CLOT, which creates the costume, may come after .ZOOM; it is
  // applied once all fields are read.
  double zoom = 1.0;
  std::string tag;
  while (stream.NextField(tag)) {
    int32_t value = 0;
    bool flag = false;
    // Through these helpers a field changes only when its value was read.
    const auto integer = [&](int32_t& field) {
      if (stream.ReadBareInteger(value)) field = value;
    };
    const auto boolean = [&](bool& field) {
      if (stream.ReadBareBoolean(flag)) field = flag;
    };
    if (tag == ".TEKI") {
      integer(Number);
    } else if (tag == ".HOMX" || tag == ".HOMY" || tag == ".POSX" || tag == ".POSY") {
      // A failed coordinate read ends the field loop.
      if (!stream.ReadBareInteger(value)) break;
      (tag == ".HOMX" ? HomeX : tag == ".HOMY" ? HomeY : tag == ".POSX" ? X : Y) = value;
    } else if (tag == ".WIDT") {
      integer(Width);
    } else if (tag == ".HEIG") {
      integer(Height);
    } else if (tag == ".DIRE") {
      // Headings are kept within -359 .. 359.
      if (stream.ReadBareInteger(value)) Heading = NormalHeading(value);
    } else if (tag == ".ZOOM") {
      stream.ReadBareDouble(zoom);
    } else if (tag == ".SPEE") {
      // Above 100 a turtle's program never steps, which is kept; below 0 is
      // taken as 0, the slowest pace.
      if (stream.ReadBareInteger(value)) Speed = std::max(value, 0);
    } else if (tag == ".PCOL") {
      // The stored int32 is taken back as the same 32-bit pattern.
      if (stream.ReadBareInteger(value)) PenColor = static_cast<uint32_t>(value);
    } else if (tag == ".PWID") {
      integer(PenWidth);
    } else if (tag == ".PMOD") {
      integer(PenMode);
    } else if (tag == ".VISI") {
      boolean(Visible);
    } else if (tag == ".ACTI") {
      boolean(Active);
    } else if (tag == ".DOWN") {
      boolean(PenDown);
    } else if (tag == ".REPE") {
      boolean(Repeat);
    } else if (tag == ".ROTA") {
      boolean(Rotating);
    } else if (tag == ".NAME") {
      ReadStoredText(stream, Name);
    } else if (tag == ".PROC") {
      std::string text;
      if (ReadStoredText(stream, text)) SetCommand(std::move(text));
    } else if (tag == ".CLOT") {
      int32_t loaded = 0;
      std::string file;
      QImage picture;
      // All three parts must be read, or the loop ends without touching the costume.
      if (!stream.ReadBareInteger(loaded) || !ReadStoredText(stream, file) ||
          !stream.ReadBitmap32(picture)) {
        break;
      }
      // An existing costume is reused, so only its loaded fields are overwritten.
      if (!Costume) Costume = std::make_unique<TClothesItem>();
      Costume->Loaded = loaded;
      Costume->FileName = std::move(file);
      Costume->Picture = std::move(picture);
      // The thumbnail is built only when the loaded value is 1.
      if (loaded == 1) FitThumbnail(Costume->Picture, Costume->Thumbnail, 1);
    } else {
      // A field of a later version, taken as a typed one.
      stream.SkipValue();
    }
  }
  // A zoom read for a turtle without a costume is dropped.
  if (Costume) {
    Costume->Zoom = SaneZoom(zoom);
    Costume->Angle = Heading;
  }
  StepDelay = 0;
}

// ---- The page objects' records ------------------------------------------------------

void TLabelItem::SaveToStream(TaggedStream& stream) {
  stream.WriteString(ItemKindName(Kind()));
  // A label without text is stored as its kind alone.
  if (Text.empty()) return;
  stream.WriteFieldString(".CAPT", Text);
  // The font family is stored as code page 1250 bytes and read back with FromCp1250.
  stream.WriteFieldString(".FNAM", platform::ToCp1250(Font.Font.family()));
  stream.WriteFieldInteger(".POSX", X);
  stream.WriteFieldInteger(".POSY", Y);
  stream.WriteFieldInteger(".FSIZ", PointSize(Font.Font));
  stream.WriteFieldInteger(".FCOL", static_cast<int32_t>(Font.Color));
  stream.WriteFieldBoolean(".BOLD", Font.Font.bold());
  stream.WriteFieldBoolean(".ITAL", Font.Font.italic());
  stream.WriteFieldBoolean(".UNDE", Font.Font.underline());
  stream.WriteFieldInteger(".ALIG", Alignment);
  stream.WriteFieldBoolean(".VISI", Visible);
}

void TLabelItem::LoadFromStream(TaggedStream& stream) {
  std::string tag;
  while (stream.NextField(tag)) {
    int32_t value = 0;
    bool flag = false;
    if (tag == ".CAPT") {
      // Text longer than kMaxRenderedText makes the whole file count as damaged.
      ReadRenderedText(stream, Text, kMaxRenderedText, "the text of a label");
    } else if (tag == ".FNAM") {
      std::string face;
      if (ReadRenderedText(stream, face, kMaxFontFace, "the font face of a label")) {
        Font.Font.setFamily(platform::FromCp1250(face));
      }
    } else if (tag == ".POSX") {
      stream.ReadInteger(X);
    } else if (tag == ".POSY") {
      stream.ReadInteger(Y);
    } else if (tag == ".FSIZ") {
      // For example, a size of 0 becomes 1 and 5000 becomes 1000.
      if (stream.ReadInteger(value)) Font.Font.setPointSize(std::clamp(value, 1, kMaxFontPoints));
    } else if (tag == ".FCOL") {
      if (stream.ReadInteger(value)) Font.Color = static_cast<uint32_t>(value);
    } else if (tag == ".BOLD") {
      if (stream.ReadBoolean(flag)) Font.Font.setBold(flag);
    } else if (tag == ".ITAL") {
      if (stream.ReadBoolean(flag)) Font.Font.setItalic(flag);
    } else if (tag == ".UNDE") {
      if (stream.ReadBoolean(flag)) Font.Font.setUnderline(flag);
    } else if (tag == ".ALIG") {
      // 0 left, 1 right, 2 centred; anything else is left.
      if (stream.ReadInteger(value)) {
        // For example, a stored 7 becomes 0.
        Alignment = value >= 0 && value <= 2 ? static_cast<uint8_t>(value) : 0;
      }
    } else if (tag == ".VISI") {
      stream.ReadBoolean(Visible);
    } else {
      stream.SkipValue();
    }
  }
}

void TButtonItem::SaveToStream(TaggedStream& stream) {
  stream.WriteString(ItemKindName(Kind()));
  if (!Caption.empty()) stream.WriteFieldString(".CAPT", Caption);
  stream.WriteFieldBoolean(".VISI", Visible);
  stream.WriteFieldInteger(".POSX", X);
  stream.WriteFieldInteger(".POSY", Y);
  stream.WriteFieldInteger(".WIDT", Width);
  stream.WriteFieldInteger(".HEIG", Height);
  stream.WriteFieldBoolean(".LOCK", Locked);
  if (!Procedure.empty()) stream.WriteFieldString(".PROC", Procedure);
  if (!Glyph.isNull()) stream.WriteFieldGraphic(".GLYP", Glyph, 24);
}

void TButtonItem::LoadFromStream(TaggedStream& stream) {
  std::string tag;
  while (stream.NextField(tag)) {
    int32_t value = 0;
    if (tag == ".CAPT") {
      ReadRenderedText(stream, Caption, kMaxRenderedText, "the caption of a button");
    } else if (tag == ".VISI") {
      stream.ReadBoolean(Visible);
    } else if (tag == ".POSX") {
      stream.ReadInteger(X);
    } else if (tag == ".POSY") {
      stream.ReadInteger(Y);
    } else if (tag == ".WIDT" || tag == ".HEIG") {
      // The face is drawn at most kMaxItemSide pixels on a side.
      if (stream.ReadInteger(value)) {
        (tag == ".WIDT" ? Width : Height) = std::clamp(value, 0, kMaxItemSide);
      }
    } else if (tag == ".LOCK") {
      stream.ReadBoolean(Locked);
    } else if (tag == ".PROC") {
      ReadStoredText(stream, Procedure);
    } else if (tag == ".GLYP") {
      QImage glyph;
      if (stream.ReadGraphic(glyph)) Glyph = std::move(glyph);
    } else {
      stream.SkipValue();
    }
  }
}

void TMidiItem::SaveToStream(TaggedStream& stream) {
  stream.WriteString(ItemKindName(Kind()));
  if (!Name.empty()) stream.WriteFieldString(".NAME", Name);
  if (!Song.empty()) stream.WriteFieldString(".SONG", Song);
  stream.WriteFieldInteger(".POSX", X);
  stream.WriteFieldInteger(".POSY", Y);
  stream.WriteFieldInteger(".INST", Instrument);
  stream.WriteFieldInteger(".CHAN", Channel);
  stream.WriteFieldBoolean(".VISI", Visible);
}

void TMidiItem::LoadFromStream(TaggedStream& stream) {
  std::string tag;
  while (stream.NextField(tag)) {
    int32_t value = 0;
    if (tag == ".NAME") {
      ReadStoredText(stream, Name);
    } else if (tag == ".SONG") {
      ReadStoredText(stream, Song);
    } else if (tag == ".POSX") {
      stream.ReadInteger(X);
    } else if (tag == ".POSY") {
      stream.ReadInteger(Y);
    } else if (tag == ".INST") {
      stream.ReadInteger(Instrument);
    } else if (tag == ".CHAN") {
      // The channel is a byte.
      if (stream.ReadInteger(value)) Channel = static_cast<uint8_t>(value & 0xFF);
    } else if (tag == ".VISI") {
      stream.ReadBoolean(Visible);
    } else {
      stream.SkipValue();
    }
  }
}

namespace {

// Sound and media objects: the same fields, each kind in its own order.
void LoadPlayerFields(TPlayerItem& item, TaggedStream& stream) {
  // Fields are matched by tag, not position, so the different write orders of TSoundItem and
  // TMCIItem read back the same way.
  std::string tag;
  while (stream.NextField(tag)) {
    if (tag == ".NAME") {
      ReadStoredText(stream, item.Name);
    } else if (tag == ".FILE") {
      ReadStoredText(stream, item.FileName);
    } else if (tag == ".POSX") {
      stream.ReadInteger(item.X);
    } else if (tag == ".POSY") {
      stream.ReadInteger(item.Y);
    } else if (tag == ".VISI") {
      stream.ReadBoolean(item.Visible);
    } else {
      stream.SkipValue();
    }
  }
}

}  // namespace

void TSoundItem::SaveToStream(TaggedStream& stream) {
  stream.WriteString(ItemKindName(Kind()));
  if (!Name.empty()) stream.WriteFieldString(".NAME", Name);
  if (!FileName.empty()) stream.WriteFieldString(".FILE", FileName);
  stream.WriteFieldInteger(".POSX", X);
  stream.WriteFieldInteger(".POSY", Y);
  stream.WriteFieldBoolean(".VISI", Visible);
}

void TSoundItem::LoadFromStream(TaggedStream& stream) { LoadPlayerFields(*this, stream); }

void TMCIItem::SaveToStream(TaggedStream& stream) {
  stream.WriteString(ItemKindName(Kind()));
  if (!Name.empty()) stream.WriteFieldString(".NAME", Name);
  stream.WriteFieldInteger(".POSX", X);
  stream.WriteFieldInteger(".POSY", Y);
  stream.WriteFieldBoolean(".VISI", Visible);
  // Here .FILE comes last, while TSoundItem writes it before the position; LoadPlayerFields reads
  // either order.
  if (!FileName.empty()) stream.WriteFieldString(".FILE", FileName);
}

void TMCIItem::LoadFromStream(TaggedStream& stream) { LoadPlayerFields(*this, stream); }

// ---- The whole project ---------------------------------------------------------------

int64_t PicturePixels(const QImage& picture) { return int64_t{picture.width()} * picture.height(); }

int64_t CostumePixels(const TTurtle& turtle) {
  // This picks the same picture that SaveToStream writes, so the count matches the stored bytes.
  const bool ownPicture = turtle.Costume && !turtle.Costume->Picture.isNull();
  return PicturePixels(ownPicture ? turtle.Costume->Picture : BuiltInTurtlePicture());
}

int64_t ProjectPixels(const TTurtles& turtles) {
  // Buttons count their face area plus their glyph, labels their rendered picture; other kinds add
  // nothing.
  int64_t pixels = PicturePixels(turtles.BackPicture);
  if (const TLayer* drawing = turtles.DrawLayer()) pixels += PicturePixels(drawing->Bitmap);
  for (const auto& turtle : turtles.List) pixels += CostumePixels(*turtle);
  for (const auto& item : turtles.Items) {
    if (item->Kind() == TItemKind::Label) {
      pixels += PicturePixels(item->Picture);
    } else if (item->Kind() == TItemKind::Button) {
      const auto& button = static_cast<const TButtonItem&>(*item);
      pixels += int64_t{button.Width} * button.Height + PicturePixels(button.Glyph);
    }
  }
  return pixels;
}

QByteArray ProjectHeader() {
  // The header is filled with spaces and the signature is copied at its start. The reader skips
  // all 64 bytes unchecked.
  QByteArray header(kProjectHeaderSize, ' ');
  std::copy(kProjectSignature.begin(), kProjectSignature.end(), header.begin());
  return header;
}

bool SaveProject(TTurtles& turtles, std::string_view programText, TaggedStream& stream) {
  // The written order is: header, !BACK when the background has a size, !DRAW always, one !TEKI
  // per turtle, one !OBJS per object, and !PROG when there is text.
  stream.WriteBytes(ProjectHeader());
  const QImage& back = turtles.BackPicture;
  if (back.width() > 0 && back.height() > 0) {
    stream.WriteSection("!BACK");
    stream.WriteFieldGraphic(".BKBM", back, 24);
  }
  stream.WriteSection("!DRAW");
  stream.WriteTag(".DRAW");
  const TLayer* drawing = turtles.DrawLayer();
  // With no drawing layer an empty image is written, so the !DRAW section is always present.
  stream.WriteBitmap32(drawing ? drawing->Bitmap : QImage());
  for (const auto& turtle : turtles.List) {
    stream.WriteSection("!TEKI");
    turtle->SaveToStream(stream);
  }
  for (const auto& item : turtles.Items) {
    stream.WriteSection("!OBJS");
    item->SaveToStream(stream);
  }
  if (!programText.empty()) {
    stream.WriteSection("!PROG");
    stream.WriteFieldString(".PROG", programText);
  }
  // Write faults are gathered in the stream, so one Ok check covers every section.
  return stream.Ok();
}

bool LoadProject(TTurtles& turtles, TaggedStream& stream, TProjectLoad& result) {
  // Opened is not reset, so OpenProject's flag survives this call.
  result.ReadAnything = false;
  result.HasProgram = false;
  result.ProgramText.clear();
  result.Error.clear();
  ProjectReader(turtles, stream, result).Read();
  // Whatever was read shows as its flags say, even after a fault.
  turtles.SetVisibility('A');
  turtles.Modified = true;
  // The stream's error text is copied even on success.
  result.Error = stream.Error();
  return stream.Ok();
}

void ClearForProject(TTurtles& turtles) {
  turtles.ClearScreen();
  turtles.DeleteAllTurtles();
  turtles.DeleteAllItems();
}

bool OpenProject(TTurtles& turtles, const QString& path, TProjectLoad& result) {
  result = TProjectLoad{};
  TaggedStream stream;
  QString error;
  // When the file cannot be read, the current page is left as it was.
  if (!stream.LoadFromFile(path, &error)) {
    result.Error = error;
    return false;
  }
  result.Opened = true;
  // The page is cleared only after the file is in memory. A damaged file still leaves whatever was
  // read before the fault.
  ClearForProject(turtles);
  if (LoadProject(turtles, stream, result)) return true;
  // The path is put in front of the reader's message.
  result.Error = QStringLiteral("%1 is damaged: %2").arg(path, result.Error);
  return false;
}

bool SaveProjectFile(TTurtles& turtles, std::string_view programText, const QString& path,
                     QString* error) {
  const auto fail = [error](const QString& reason) {
    // Callers that pass a null error pointer only get false.
    if (error) *error = reason;
    return false;
  };
  const QString folder = QFileInfo(path).absolutePath();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    return fail(
        QStringLiteral("cannot save %1: the folder %2 cannot be created").arg(path, folder));
  }
  TaggedStream stream;
  // The whole project is serialised into memory first, so the file is written only when
  // serialising succeeded.
  if (!SaveProject(turtles, programText, stream)) {
    return fail(QStringLiteral("cannot save %1: %2").arg(path, stream.Error()));
  }
  return stream.SaveToFile(path, error);
}

}  // namespace vidoka::world
