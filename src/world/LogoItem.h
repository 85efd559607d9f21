// Page objects: labels, push-buttons, melody players, sound recordings and
// media players. Each object is shown by a plain layer of the page view named
// after it; the turtle set owns the objects and their layers (world/Turtle.h).
//
// Coordinates are turtle coordinates: an object covers the rectangle from
// (X, Y), its lower-left corner, to (X + Width, Y + Height), y upwards.
// Names and texts are code-page-1250 byte strings.
#pragma once

#include <QFont>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vidoka::platform {
class TaggedStream;
}

namespace vidoka::world {

// The tagged record stream of project files (platform/qt/F_Streams32.h).
using platform::TaggedStream;

enum class TItemKind : uint8_t { Label, Button, Midi, Sound, MCI };

// The kind's name in project files: "LABEL", "BUTTON", "MIDI", "SOUND", "MCI".
std::string_view ItemKindName(TItemKind kind);
// The kind of a name from a project file (case-sensitive); none for others.
std::optional<TItemKind> ItemKindFromName(std::string_view name);
// The prefix of the generated names: "Cimke", "Gomb", "Midi", "Hang", "Mci".
std::string_view ItemNamePrefix(TItemKind kind);

// Largest side of an object's picture in pixels. Sizes come from dialogs and
// files without limits; the picture is cut to this, never allocated larger.
inline constexpr int32_t kMaxItemSide = 2048;

// The player of a sound or media object. Every failure is the player's to
// swallow; an exception that escapes one of these is swallowed by the object.
class TMediaPlayer {
 public:
  virtual ~TMediaPlayer() = default;
  // The file the player is set to (a code-page-1250 name); empty at first.
  virtual std::string FileName() const = 0;
  virtual void SetFileName(const std::string& name) = 0;
  virtual void Open() = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void Close() = 0;
};

// The engine's MIDI driver as the melody objects use it.
class TMidiOut {
 public:
  virtual ~TMidiOut() = default;
  virtual void Stop() = 0;
  // Lets the messages pending for the driver run before a new tune starts.
  virtual void ProcessPending() {}
  virtual void SetChannel(uint8_t channel) = 0;
  // Plays a song text (one "key_length" line per note) with the instrument;
  // the driver turns it into its play string.
  virtual void PlaySong(const std::string& song, int32_t instrument) = 0;
};

// What a page object needs of the set that holds it: the page size (objects
// stay on the page), the MIDI driver (melodies), the players of sound and
// media objects, and the system beep. The turtle set is the host of its
// objects; the media model connects the MIDI driver and the players.
class TItemHost {
 public:
  virtual ~TItemHost() = default;
  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
  // The MIDI driver (not owned); null when there is none, and melody
  // objects are then silent.
  TMidiOut* Midi = nullptr;
  // Makes the player of a sound or media object; the set gives one to each
  // such object that has none. While it is unset they play nothing.
  std::function<std::unique_ptr<TMediaPlayer>(TItemKind)> NewPlayer;
  // The system beep; none when unset.
  std::function<void()> Beep;
};

class TLogoItem {
 public:
  explicit TLogoItem(TItemHost* owner = nullptr) : Owner(owner) {}
  virtual ~TLogoItem();
  TLogoItem(const TLogoItem&) = delete;
  TLogoItem& operator=(const TLogoItem&) = delete;

  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::string Name;  // also the name of the object's layer
  bool Visible = true;
  bool Locked = false;  // cannot be dragged
  QImage Picture;       // Format_ARGB32; what the layer shows
  TItemHost* Owner;

  // ---- The five operations every kind answers, in this order ------------
  virtual void Play() {}
  // Rebuilds the picture from the object's fields where the kind has one
  // that depends on them (labels).
  virtual void Refresh() {}
  virtual void Stop() {}
  // The object's record in a project file (the kinds' records are in
  // world/Project.cpp). SaveToStream writes the kind's name as a string and
  // then its fields; LoadFromStream reads the fields that follow the name,
  // up to the next tag that does not begin with '.', skipping fields it
  // does not know. Neither rebuilds the picture or touches a layer.
  // Failures leave the stream in its error state. The base writes and reads
  // nothing.
  virtual void SaveToStream(TaggedStream& stream);
  virtual void LoadFromStream(TaggedStream& stream);

  virtual TItemKind Kind() const = 0;
  // Copies the base fields (not Picture, not Owner) and, from an object of
  // the same kind, the kind's fields.
  virtual void Assign(const TLogoItem& source);

  // X, Y := x, y, then clamped onto the page when the object has an owner:
  // the left edge not left of the page, then the right edge not right of it
  // (so an object wider than the page ends flush with the right edge), and
  // the same for the bottom and top.
  void MoveTo(int32_t x, int32_t y);
};

// The font of a label: face, size in points, bold, italic and underline in
// Font; the colour as a Windows colour value.
struct TItemFont {
  TItemFont();
  QFont Font;
  uint32_t Color = 0;
};

class TLabelItem : public TLogoItem {
 public:
  // 60 x 10, left-aligned, default font, no text and no picture yet.
  explicit TLabelItem(TItemHost* owner = nullptr);

  TItemFont Font;
  uint8_t Alignment = 0;  // 0 left, 1 right, 2 centred (several lines only)
  std::string Text;       // lines end with CR LF

  // One line: the picture is the text's extent, the text drawn in the font
  // colour. Several lines (the text holds a CR): the lines are drawn white on
  // black, aligned, and each touched pixel becomes the font colour with its
  // blue value as alpha. Width and Height become the picture's size.
  void Refresh() override;
  void SaveToStream(TaggedStream& stream) override;
  void LoadFromStream(TaggedStream& stream) override;
  TItemKind Kind() const override { return TItemKind::Label; }
  void Assign(const TLogoItem& source) override;
};

class TButtonItem : public TLogoItem {
 public:
  // 60 x 30, not pressed, no caption, procedure or glyph; picture drawn.
  explicit TButtonItem(TItemHost* owner = nullptr);

  bool Pressed = false;
  std::string Caption;
  std::string Procedure;  // Logo text run on a click
  QImage Glyph;           // null when the button has none

  // Silver face, the glyph stretched over it, raised or sunk edges, the
  // caption centred; opaque.
  void RenderButton();
  void SaveToStream(TaggedStream& stream) override;
  void LoadFromStream(TaggedStream& stream) override;
  TItemKind Kind() const override { return TItemKind::Button; }
  void Assign(const TLogoItem& source) override;
};

class TMidiItem : public TLogoItem {
 public:
  // 30 x 30, empty song, instrument 0, channel 0; the built-in note picture.
  explicit TMidiItem(TItemHost* owner = nullptr);

  std::string Song;  // one "key_length" line per note (CR LF)
  int32_t Instrument = 0;
  uint8_t Channel = 0;

  // The system beep.
  void Play() override;
  // Stops the owner's MIDI driver.
  void Stop() override;
  // Restarts the tune: stops the driver, lets it settle, sets its channel
  // and plays the song with the instrument. Nothing without a driver.
  void PlayMelody();
  void SaveToStream(TaggedStream& stream) override;
  void LoadFromStream(TaggedStream& stream) override;
  TItemKind Kind() const override { return TItemKind::Midi; }
  void Assign(const TLogoItem& source) override;
};

// What sound and media objects share: a file and the player for it.
class TPlayerItem : public TLogoItem {
 public:
  explicit TPlayerItem(TItemHost* owner) : TLogoItem(owner) {}

  std::unique_ptr<TMediaPlayer> Player;  // null until one is attached
  std::string FileName;

  // Nothing when FileName is empty, names no existing file or there is no
  // player. A player set to another file is closed and given this one; then
  // it is opened and played.
  void Play() override;
  void Assign(const TLogoItem& source) override;
};

class TSoundItem : public TPlayerItem {
 public:
  // 30 x 30, no file; the built-in microphone picture.
  explicit TSoundItem(TItemHost* owner = nullptr);
  // Stops playing.
  void Stop() override;
  void SaveToStream(TaggedStream& stream) override;
  void LoadFromStream(TaggedStream& stream) override;
  TItemKind Kind() const override { return TItemKind::Sound; }
};

class TMCIItem : public TPlayerItem {
 public:
  // 30 x 30, no file; the built-in film picture.
  explicit TMCIItem(TItemHost* owner = nullptr);
  // Closes the player.
  void Stop() override;
  void SaveToStream(TaggedStream& stream) override;
  void LoadFromStream(TaggedStream& stream) override;
  TItemKind Kind() const override { return TItemKind::MCI; }
};

// A new object of the kind with its creation values.
std::unique_ptr<TLogoItem> CreateItem(TItemKind kind, TItemHost* owner = nullptr);

// The built-in pictures, corner colour transparent: a beamed note (25 x 25),
// a microphone (22 x 22) and a film frame with a play sign (22 x 22).
const QImage& BuiltInMidiPicture();
const QImage& BuiltInSoundPicture();
const QImage& BuiltInMciPicture();

}  // namespace vidoka::world
