// Page objects: their pictures, placing and clamping, layers, picking,
// deletion and undo, and what PLAY, WHIST and STOP do to them.
#include <QFile>
#include <QRect>
#include <QTemporaryDir>

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "appkit/Config.h"
#include "engine/Logo.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Workspace.h"

namespace vidoka::world::test {
namespace {

using Log = std::vector<std::string>;

// Records each MIDI call in the shared log as text, so a test can compare the exact sequence of
// driver calls an object makes.
class FakeMidi : public TMidiOut {
 public:
  explicit FakeMidi(Log& log) : log_(log) {}
  void Stop() override { log_.push_back("midi stop"); }
  void ProcessPending() override { log_.push_back("midi pending"); }
  void SetChannel(uint8_t channel) override {
    log_.push_back("midi channel " + std::to_string(channel));
  }
  void PlaySong(const std::string& song, int32_t instrument) override {
    log_.push_back("midi play " + std::to_string(instrument) + " " + song);
  }

 private:
  Log& log_;
};

// Stands in for a sound or MCI player: each call appends its tag and the call's name to the log,
// and FileName returns whatever SetFileName last stored.
class FakePlayer : public TMediaPlayer {
 public:
  FakePlayer(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  std::string FileName() const override { return file_; }
  void SetFileName(const std::string& name) override {
    file_ = name;
    log_.push_back(tag_ + " file " + name);
  }
  void Open() override {
    log_.push_back(tag_ + " open");
    // The call is logged before the throw, so a failing Open still leaves its entry.
    if (failOpen) throw std::runtime_error("no device");
  }
  void Play() override { log_.push_back(tag_ + " play"); }
  void Stop() override { log_.push_back(tag_ + " stop"); }
  void Close() override { log_.push_back(tag_ + " close"); }
  bool failOpen = false;

 private:
  Log& log_;
  std::string tag_;
  std::string file_;
};

// The bounding box of the pixels of `image` for which `ink` holds, in the
// rows [top, bottom).
template <class Pred>
QRect InkBox(const QImage& image, Pred ink, int top = 0, int bottom = -1) {
  // A negative bottom, the default, means the last row of the image.
  if (bottom < 0) bottom = image.height();
  // A default QRect is null and its union with another rectangle gives that rectangle, so the box
  // grows one pixel at a time and stays empty when no pixel matches.
  QRect box;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (ink(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

bool Opaque(QRgb p) { return qAlpha(p) != 0; }

// Adds objects to the fixture's page and shares one log with the fake MIDI driver and players.
class ItemTest : public WorldTest {
 protected:
  template <class T>
  T* Add(std::unique_ptr<T> item, int32_t x = 0, int32_t y = 0, std::string name = {}) {
    item->X = x;
    item->Y = y;
    item->Name = std::move(name);
    return static_cast<T*>(turtles.AddItem(std::move(item)));
  }
  TLabelItem* AddLabel(const std::string& text, int32_t x = 0, int32_t y = 0) {
    auto label = std::make_unique<TLabelItem>();
    label->Text = text;
    // The picture is drawn before adding, so the new layer starts with the text's picture.
    label->Refresh();
    return Add(std::move(label), x, y);
  }
  const TLayer* LayerOf(const TLogoItem& item) const { return turtles.FindLayer(item.Name); }

  Log log;
};

// ---- Objects on their own --------------------------------------------------------

TEST(LogoItem, CreationValuesPerKind) {
  struct Case {
    TItemKind kind;
    const char* fileName;
    const char* prefix;
    int width, height;
    QSize picture;
  };
  // A label has its 60 x 10 rectangle but no picture until Refresh; a button's picture matches its
  // size, and the media objects carry pictures (25 x 25 and 22 x 22) smaller than their 30 x 30
  // rectangle.
  const Case cases[] = {
      {TItemKind::Label, "LABEL", "Cimke", 60, 10, QSize(0, 0)},
      {TItemKind::Button, "BUTTON", "Gomb", 60, 30, QSize(60, 30)},
      {TItemKind::Midi, "MIDI", "Midi", 30, 30, QSize(25, 25)},
      {TItemKind::Sound, "SOUND", "Hang", 30, 30, QSize(22, 22)},
      {TItemKind::MCI, "MCI", "Mci", 30, 30, QSize(22, 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    const std::unique_ptr<TLogoItem> item = CreateItem(c.kind);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Kind(), c.kind);
    EXPECT_EQ(item->Width, c.width);
    EXPECT_EQ(item->Height, c.height);
    EXPECT_EQ(item->Picture.size(), c.picture);
    EXPECT_TRUE(item->Visible);
    EXPECT_FALSE(item->Locked);
    EXPECT_TRUE(item->Name.empty());
    EXPECT_EQ(item->X, 0);
    // The kind name written to files reads back as the same kind; the prefix begins the names
    // AddItem gives, as in Cimke1.
    EXPECT_EQ(ItemKindName(c.kind), c.fileName);
    EXPECT_EQ(ItemKindFromName(c.fileName), c.kind);
    EXPECT_EQ(ItemNamePrefix(c.kind), c.prefix);
  }
  // Kind names in files are case-sensitive.
  EXPECT_FALSE(ItemKindFromName("label").has_value());
  EXPECT_FALSE(ItemKindFromName("").has_value());

  // Objects built directly, without CreateItem, start with these defaults.
  const TLabelItem label;
  EXPECT_EQ(label.Alignment, 0);
  EXPECT_EQ(label.Font.Color, clBlack);
  EXPECT_TRUE(label.Text.empty());
  const TButtonItem button;
  EXPECT_FALSE(button.Pressed);
  EXPECT_TRUE(button.Glyph.isNull());
  const TMidiItem midi;
  EXPECT_EQ(midi.Instrument, 0);
  EXPECT_EQ(midi.Channel, 0);
  const TSoundItem sound;
  EXPECT_EQ(sound.Player, nullptr);
}

TEST(LogoItem, BuiltInPicturesHaveTransparentCornersAndAnOpaqueIcon) {
  const QImage* pictures[] = {&BuiltInMidiPicture(), &BuiltInSoundPicture(), &BuiltInMciPicture()};
  // Each built-in picture must have clear corners, alpha of only 0 or 255, and more than a sixth
  // of its pixels opaque but not all of them.
  for (const QImage* picture : pictures) {
    const int w = picture->width();
    const int h = picture->height();
    SCOPED_TRACE(w);
    ASSERT_EQ(picture->format(), QImage::Format_ARGB32);
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
      EXPECT_EQ(qAlpha(picture->pixel(corner)), 0);
    }
    int opaque = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int a = qAlpha(picture->pixel(x, y));
        EXPECT_TRUE(a == 0 || a == 255);
        opaque += a == 255;
      }
    }
    EXPECT_GT(opaque, w * h / 6);
    EXPECT_LT(opaque, w * h);
  }
  // The sound and MCI pictures share a size but not their pixels.
  EXPECT_NE(BuiltInSoundPicture(), BuiltInMciPicture());
}

TEST_F(WorldTest, MoveToClampsOntoThePage) {
  // A 600 x 350 page: x in -300 .. 300, y in -175 .. 175.
  struct Case {
    int32_t x, y, width, height;
    int32_t expectX, expectY;
  };
  // The extreme positions land on the page's edges without wrapping round.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The numbers fit x kept within -300 .. 300 - Width and y within -175 .. 175 - Height, the upper
  // bound applied last: 250, 160 at 60 x 30 become 240, 145, and a 700 x 400 item gets 300 - 700 =
  // -400 and 175 - 400 = -225 although these lie below the lower bounds.
  const Case cases[] = {
      {10, 20, 60, 30, 10, 20},         // inside
      {-300, -175, 60, 30, -300, -175},  // lower-left corner exactly
      {-400, -200, 60, 30, -300, -175},  // beyond the left and bottom edges
      {250, 160, 60, 30, 240, 145},     // beyond the right and top edges
      {-100, 0, 700, 400, -400, -225},  // larger than the page: flush right and top
      {kMax, kMin, 60, 30, 240, -175},  // extreme positions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
    // Built with the page's turtles as its owner, the button is clamped to that page.
    TButtonItem item(&turtles);
    item.Width = c.width;
    item.Height = c.height;
    item.MoveTo(c.x, c.y);
    EXPECT_EQ(item.X, c.expectX);
    EXPECT_EQ(item.Y, c.expectY);
  }
  // Without an owner nothing is clamped.
  TButtonItem loose;
  loose.MoveTo(-5000, 5000);
  EXPECT_EQ(loose.X, -5000);
  EXPECT_EQ(loose.Y, 5000);
}

// ---- Label pictures --------------------------------------------------------------

TEST(LabelPicture, OneLineTakesTheTextExtentInTheFontColour) {
  TLabelItem label;
  label.Font.Color = 0x000000FF;  // red
  label.Text = "Hello";
  label.Refresh();
  ASSERT_FALSE(label.Picture.isNull());
  // Refresh sets Width and Height to the size of the picture it draws, here wider than tall for a
  // single word.
  EXPECT_EQ(label.Picture.size(), QSize(label.Width, label.Height));
  EXPECT_GT(label.Width, label.Height);
  const Points ink = OpaquePixels(label.Picture);
  ASSERT_FALSE(ink.empty());
  int full = 0;
  for (auto [x, y] : ink) {
    const QRgb p = label.Picture.pixel(x, y);
    if (qAlpha(p) == 255) {
      // Font.Color is 0x00BBGGRR, so the red 0x000000FF reads 0xFFFF0000 in the ARGB picture; only
      // fully opaque pixels are checked, since edge pixels carry partial alpha.
      EXPECT_EQ(p, 0xFFFF0000u) << x << "," << y;
      ++full;
    }
  }
  EXPECT_GT(full, 0);
  EXPECT_EQ(qAlpha(label.Picture.pixel(0, 0)), 0);  // the background stays clear

  // Alignment plays no part for one line; a larger font gives a larger picture.
  const QImage left = label.Picture;
  for (uint8_t alignment : {1, 2}) {
    label.Alignment = alignment;
    label.Refresh();
    EXPECT_EQ(label.Picture, left);
  }
  label.Font.Font.setPointSize(24);
  label.Refresh();
  EXPECT_GT(label.Height, left.height());
  EXPECT_GT(label.Width, left.width());

  // An empty text has no picture.
  label.Text.clear();
  label.Refresh();
  EXPECT_TRUE(label.Picture.isNull());
  // Width falls to 0 with the picture.
  EXPECT_EQ(label.Width, 0);
}

TEST(LabelPicture, SeveralLinesAreAlignedWithinTheWidestLine) {
  TLabelItem label;
  label.Font.Font.setPointSize(18);
  // The \r\n divides the text into lines: a short one of narrow letters above a long one of wide
  // letters.
  label.Text = "ii\r\nWWWWWWWW";
  struct Case {
    uint8_t alignment;
    const char* name;
  };
  const Case cases[] = {{0, "left"}, {1, "right"}, {2, "centred"}};
  std::vector<int> centres;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label.Alignment = c.alignment;
    label.Refresh();
    ASSERT_FALSE(label.Picture.isNull());
    const int w = label.Width;
    const int h = label.Height;
    EXPECT_EQ(label.Picture.size(), QSize(w, h));
    // The short first line lies in the upper half, the wide one below.
    const QRect first = InkBox(label.Picture, Opaque, 0, h / 2);
    const QRect second = InkBox(label.Picture, Opaque, h / 2);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_GT(second.width(), w * 3 / 4);
    EXPECT_LT(first.width(), w / 3);
    // left + right is twice the centre, so a line centred in a picture of width w gives about w -
    // 1; the margins of 4 and 5 pixels leave room for the space around the letters.
    const int centre = first.left() + first.right();  // twice the centre
    centres.push_back(centre);
    switch (c.alignment) {
      case 0: EXPECT_LE(first.left(), 4); break;
      case 1: EXPECT_GE(first.right(), w - 5); break;
      default: EXPECT_NEAR(centre, w - 1, 4); break;
    }
  }
  // Left, centred and right place the short line further right in that order.
  EXPECT_LT(centres[0], centres[2]);
  EXPECT_LT(centres[2], centres[1]);

  // Two lines stand taller than one.
  TLabelItem oneLine;
  oneLine.Font = label.Font;
  oneLine.Text = "WWWWWWWW";
  oneLine.Refresh();
  // The two-line picture is more than half again as tall as one line in the same font.
  EXPECT_GT(label.Height, oneLine.Height * 3 / 2);
}

TEST(LabelPicture, SeveralLinesTurnCoverageIntoAlphaOfTheFontColour) {
  TLabelItem label;
  label.Font.Font.setPointSize(20);
  label.Font.Color = 0x00FF8040;  // blue 0xFF, green 0x80, red 0x40
  label.Text = "Sw\r\nao";
  label.Refresh();
  ASSERT_FALSE(label.Picture.isNull());
  int full = 0;
  int partial = 0;
  for (int y = 0; y < label.Height; ++y) {
    for (int x = 0; x < label.Width; ++x) {
      const QRgb p = label.Picture.pixel(x, y);
      if (p == 0) continue;  // untouched pixels stay fully transparent
      // Every touched pixel carries the font colour turned round into RGB, 0x4080FF, and only its
      // alpha varies with the coverage.
      EXPECT_EQ(p & 0xFFFFFFu, 0x4080FFu) << x << "," << y;
      full += qAlpha(p) == 255;
      partial += qAlpha(p) > 0 && qAlpha(p) < 255;
    }
  }
  // The inside of the strokes is opaque, their antialiased edges partly so.
  EXPECT_GT(full, 0);
  EXPECT_GT(partial, 0);
}

TEST(LabelPicture, HugeFontsAndTextsStayWithinTheSizeLimit) {
  TLabelItem label;
  // A 100000-point font and two lines of 300 wide letters would far exceed kMaxItemSide; the
  // picture is cut to that limit and Width and Height follow the cut picture.
  label.Font.Font.setPointSize(100000);
  label.Text = std::string(300, 'W') + "\r\n" + std::string(300, 'W');
  label.Refresh();
  EXPECT_LE(label.Picture.width(), kMaxItemSide);
  EXPECT_LE(label.Picture.height(), kMaxItemSide);
  EXPECT_EQ(label.Picture.size(), QSize(label.Width, label.Height));
}

// ---- Button pictures ----------------------------------------------------------------

TEST(ButtonPicture, FaceEdgesAndCaptionFollowThePressedState) {
  // The three opaque tones of the face and its edges.
  constexpr QRgb kSilver = 0xFFC0C0C0u;
  constexpr QRgb kWhite = 0xFFFFFFFFu;
  constexpr QRgb kGrey = 0xFF7F7F7Fu;
  TButtonItem button;
  button.Width = 61;
  button.Height = 31;
  // A 61 x 31 button has its middle column at 30 and its middle row at 15, so each probe sits on
  // one edge or on the centre.
  button.RenderButton();
  const QImage& up = button.Picture;
  ASSERT_EQ(up.size(), QSize(61, 31));
  EXPECT_EQ(up.pixel(0, 15), kWhite);   // left column
  EXPECT_EQ(up.pixel(30, 0), kWhite);   // top row
  EXPECT_EQ(up.pixel(30, 30), kGrey);   // bottom row
  EXPECT_EQ(up.pixel(60, 15), kGrey);   // right column
  EXPECT_EQ(up.pixel(60, 0), kGrey);    // the shadow ends the top row
  EXPECT_EQ(up.pixel(30, 15), kSilver);  // no caption: the bare face

  // Pressed, the edges change places: grey on the top and left, silver on the bottom and right.
  button.Pressed = true;
  button.RenderButton();
  const QImage down = button.Picture;
  EXPECT_EQ(down.pixel(0, 15), kGrey);
  EXPECT_EQ(down.pixel(30, 0), kGrey);
  EXPECT_EQ(down.pixel(30, 30), kSilver);
  EXPECT_EQ(down.pixel(60, 15), kSilver);

  // The caption is centred and sinks by one pixel with the button.
  button.Caption = "OK";
  button.Pressed = false;
  button.RenderButton();
  const QImage captionUp = button.Picture;
  button.Pressed = true;
  button.RenderButton();
  const QImage captionDown = button.Picture;
  auto black = [](QRgb p) { return p == 0xFF000000u; };
  const QRect inkUp = InkBox(captionUp, black);
  const QRect inkDown = InkBox(captionDown, black);
  ASSERT_FALSE(inkUp.isEmpty());
  // Twice the centre of the ink should be near 60 and 30, the last column and row of the 61 x 31
  // face.
  EXPECT_NEAR(inkUp.left() + inkUp.right(), 60, 3);
  EXPECT_NEAR(inkUp.top() + inkUp.bottom(), 30, 4);
  // The pressed caption is the unpressed one moved exactly one pixel right and one down.
  EXPECT_EQ(inkDown, inkUp.translated(1, 1));

  // The button pictures have no transparent or partly transparent pixel, caption or not.
  for (const QImage* picture : {&captionUp, &captionDown}) {
    EXPECT_TRUE(InkBox(*picture, [](QRgb p) { return qAlpha(p) != 255; }).isEmpty());
  }
}

TEST(ButtonPicture, GlyphIsStretchedAndSinksWhenPressed) {
  TButtonItem button;
  button.Width = 40;
  button.Height = 20;
  // A 2 x 1 glyph, red then blue, is stretched over the 40 x 20 face: columns 0 .. 19 red, 20 ..
  // 39 blue.
  button.Glyph = QImage(2, 1, QImage::Format_RGB32);
  button.Glyph.setPixel(0, 0, 0xFFFF0000u);
  button.Glyph.setPixel(1, 0, 0xFF0000FFu);
  button.RenderButton();
  EXPECT_EQ(button.Picture.pixel(19, 10), 0xFFFF0000u);
  EXPECT_EQ(button.Picture.pixel(20, 10), 0xFF0000FFu);
  EXPECT_EQ(button.Picture.pixel(5, 18), 0xFFFF0000u);  // the whole face
  // Pressed, the stretched glyph moves one pixel right, so the border falls between columns 20 and
  // 21 and blue still reaches (39, 19).
  button.Pressed = true;
  button.RenderButton();
  EXPECT_EQ(button.Picture.pixel(20, 10), 0xFFFF0000u);
  EXPECT_EQ(button.Picture.pixel(21, 10), 0xFF0000FFu);
  EXPECT_EQ(button.Picture.pixel(39, 19), 0xFF0000FFu);  // moved over the right edge
}

TEST(ButtonPicture, SizesOutsideTheLimitsGiveNoneOrACutPicture) {
  struct Case {
    int32_t w, h;
    QSize picture;
  };
  // Zero, negative or hugely negative sizes give a null picture; a width of the int32 maximum is
  // cut to kMaxItemSide while the height of 10 stays.
  const Case cases[] = {
      {0, 30, QSize(0, 0)},
      {-5, 30, QSize(0, 0)},
      {60, std::numeric_limits<int32_t>::min(), QSize(0, 0)},
      {std::numeric_limits<int32_t>::max(), 10, QSize(kMaxItemSide, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    TButtonItem button;
    button.Width = c.w;
    button.Height = c.h;
    button.RenderButton();
    EXPECT_EQ(button.Picture.size(), c.picture);
  }
}

TEST(LogoItem, AssignCopiesFieldsButNotThePicture) {
  TButtonItem source;
  source.X = 5;
  source.Y = -7;
  source.Width = 80;
  source.Name = "Gomb9";
  source.Visible = false;
  source.Locked = true;
  source.Pressed = true;
  source.Caption = "Start";
  source.Procedure = "FD 10";
  TButtonItem target;
  target.Glyph = QImage(4, 4, QImage::Format_RGB32);
  // The target's picture before Assign, kept to show that Assign leaves it as it was.
  const QImage picture = target.Picture;
  target.Assign(source);
  EXPECT_EQ(target.X, 5);
  EXPECT_EQ(target.Y, -7);
  EXPECT_EQ(target.Width, 80);
  EXPECT_EQ(target.Name, "Gomb9");
  EXPECT_FALSE(target.Visible);
  EXPECT_TRUE(target.Locked);
  EXPECT_TRUE(target.Pressed);
  EXPECT_EQ(target.Caption, "Start");
  EXPECT_EQ(target.Procedure, "FD 10");
  EXPECT_TRUE(target.Glyph.isNull());  // the source has none
  EXPECT_EQ(target.Picture, picture);

  TLabelItem label;
  label.Text = "x";
  label.Alignment = 2;
  label.Font.Color = 0x123456;
  label.Font.Font.setItalic(true);
  TLabelItem labelCopy;
  labelCopy.Assign(label);
  EXPECT_EQ(labelCopy.Text, "x");
  EXPECT_EQ(labelCopy.Alignment, 2);
  EXPECT_EQ(labelCopy.Font.Color, 0x123456u);
  EXPECT_TRUE(labelCopy.Font.Font.italic());

  TSoundItem sound;
  sound.FileName = "a.wav";
  TSoundItem soundCopy;
  soundCopy.Assign(sound);
  EXPECT_EQ(soundCopy.FileName, "a.wav");
}

// ---- Objects on the page ------------------------------------------------------------

TEST_F(ItemTest, AddItemGivesEachObjectANameAndALayerOfItsOwn) {
  TLabelItem* label = AddLabel("Szia");
  // Names are the kind's prefix and the first free number.
  EXPECT_EQ(label->Name, "Cimke1");
  EXPECT_EQ(label->Owner, &turtles);
  // Layers stack in creation order above the fixed layers and Teki1.
  EXPECT_EQ(turtles.LayerIndex("Cimke1"), 4);
  EXPECT_EQ(LayerOf(*label)->Kind, TLayer::TKind::Plain);
  EXPECT_EQ(LayerOf(*label)->Bitmap, label->Picture);

  // Names other elements have, in any letter case, are replaced.
  struct Case {
    TItemKind kind;
    const char* name;
    const char* expect;
  };
  // A requested name is kept unless a turtle, an object or a fixed layer already has it in any
  // letter case; then the prefix and the next free number are used, so DALLAM gives Midi1 and
  // teki1 gives Hang1.
  const Case cases[] = {
      {TItemKind::Label, "", "Cimke2"},
      {TItemKind::Button, "", "Gomb1"},
      {TItemKind::Midi, "Dallam", "Dallam"},
      {TItemKind::Midi, "DALLAM", "Midi1"},    // another object's
      {TItemKind::Sound, "teki1", "Hang1"},    // a turtle's
      {TItemKind::MCI, "drawlayer", "Mci1"},   // a fixed layer's
      {TItemKind::MCI, "Film", "Film"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TLogoItem> item = CreateItem(c.kind);
    item->Name = c.name;
    TLogoItem* added = turtles.AddItem(std::move(item));
    EXPECT_EQ(added->Name, c.expect);
    // Each new layer goes on top of the stack.
    EXPECT_EQ(turtles.View.LayerAt(turtles.View.LayerCount() - 1)->Name, c.expect);
  }
  // The first label and the seven from the table.
  EXPECT_EQ(turtles.ItemCount(), 8);
  // A turtle made later stacks above them and cannot take an object's name.
  TTurtle* turtle = turtles.NewTurtle("dallam", 0, 0, 0);
  EXPECT_EQ(turtle->Name, "Teki2");
  EXPECT_EQ(turtles.View.LayerAt(turtles.View.LayerCount() - 1)->Name, "Teki2");
  // The turtle falls back to Teki2 because the object Dallam holds the name, and no turtle answers
  // to it.
  EXPECT_EQ(turtles.TurtleByName("Dallam"), nullptr);
}

TEST_F(ItemTest, LayersStandAtThePagePositionOfTheObject) {
  TMidiItem* midi = Add(std::make_unique<TMidiItem>(), 10, 20);
  // Left OriginX + X, top OriginY - Y - picture height.
  EXPECT_DOUBLE_EQ(LayerOf(*midi)->X, 310.0);
  EXPECT_DOUBLE_EQ(LayerOf(*midi)->Y, 175.0 - 20 - 25);
  // Clamping uses the 30 x 30 rectangle, so X stops at 300 - 30 = 270, while the layer's top uses
  // the 25-pixel picture: 175 - (-175) - 25 = 325, and its left is 300 + 270 = 570.
  turtles.MoveItem(*midi, 1000, -1000);  // clamped: 30 x 30 on a 600 x 350 page
  EXPECT_EQ(midi->X, 270);
  EXPECT_EQ(midi->Y, -175);
  EXPECT_DOUBLE_EQ(LayerOf(*midi)->X, 570.0);
  EXPECT_DOUBLE_EQ(LayerOf(*midi)->Y, 350.0 - 25);

  // What the pupil sees: the picture's opaque pixels on the page.
  const QImage page = turtles.ComposePage();
  const QImage& picture = midi->Picture;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      if (qAlpha(picture.pixel(x, y)) == 255) {
        ASSERT_EQ(page.pixel(570 + x, 325 + y), picture.pixel(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(ItemTest, RefreshItemLayerTakesTheNewPictureAndSize) {
  TLabelItem* label = AddLabel("a", 0, 0);
  // The layer's top with the one-line picture, at 175 less its height.
  const double top = LayerOf(*label)->Y;
  label->Text = "a\r\nb\r\nc";
  label->Refresh();
  // Refresh redraws Picture, but the layer keeps the old bitmap until RefreshItemLayer is called.
  EXPECT_NE(LayerOf(*label)->Bitmap, label->Picture);  // not until asked
  turtles.RefreshItemLayer("cimke1");                   // names are exact here
  EXPECT_NE(LayerOf(*label)->Bitmap, label->Picture);
  turtles.RefreshItemLayer("Cimke1");
  EXPECT_EQ(LayerOf(*label)->Bitmap, label->Picture);
  // The lower-left corner stays; the taller picture reaches higher.
  EXPECT_DOUBLE_EQ(LayerOf(*label)->Y, 175.0 - label->Picture.height());
  EXPECT_LT(LayerOf(*label)->Y, top);
}

TEST_F(ItemTest, DeleteAndRestoreKeepOneCopyAndUniqueNames) {
  TLogoItem* deletedNothing = turtles.RestoreItem();
  EXPECT_EQ(deletedNothing, nullptr);

  auto made = std::make_unique<TButtonItem>();
  made->Caption = "Indul";
  made->Procedure = "FD 50";
  made->Pressed = true;
  made->RenderButton();
  TButtonItem* button = Add(std::move(made), -20, 30);
  // The picture the same caption gets when unpressed, for comparing with the restored button.
  const QImage upPicture = [&] {
    TButtonItem up;
    up.Caption = "Indul";
    up.RenderButton();
    return up.Picture;
  }();
  TMidiItem* midi = Add(std::make_unique<TMidiItem>(), 5, 5);
  midi->Song = "50_32\r\n";
  // Selecting the button shows that deleting it also clears the selection.
  turtles.SelectedItem = button;

  turtles.DeleteItem(button);
  // Only the MIDI object is left, and a copy of the button is kept as DeletedItem.
  EXPECT_EQ(turtles.ItemCount(), 1);
  EXPECT_EQ(turtles.FindLayer("Gomb1"), nullptr);
  EXPECT_EQ(turtles.SelectedItem, nullptr);
  ASSERT_NE(turtles.DeletedItem, nullptr);
  EXPECT_EQ(turtles.DeletedItem->Kind(), TItemKind::Button);
  EXPECT_TRUE(turtles.Modified);

  // Undo brings it back, on top, un-pressed and drawn again.
  auto* back = static_cast<TButtonItem*>(turtles.RestoreItem());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name, "Gomb1");
  EXPECT_EQ(back->Procedure, "FD 50");
  EXPECT_FALSE(back->Pressed);
  EXPECT_EQ(back->Picture, upPicture);
  EXPECT_EQ(back->X, -20);
  EXPECT_EQ(back->Y, 30);
  // ItemByIndex counts from 1 at the most recently added object, so the restored button is number
  // 1.
  EXPECT_EQ(turtles.ItemByIndex(1), back);
  EXPECT_EQ(turtles.View.LayerAt(turtles.View.LayerCount() - 1)->Name, "Gomb1");
  EXPECT_EQ(LayerOf(*back)->Bitmap, upPicture);

  // A name taken meanwhile leaves the restored object a fresh one.
  turtles.DeleteItem(midi);
  TMidiItem* usurper = Add(std::make_unique<TMidiItem>());
  // The new MIDI object takes Midi1, freed by the deletion; the restored one then gets Midi2 and
  // keeps its song.
  ASSERT_EQ(usurper->Name, "Midi1");
  auto* restored = static_cast<TMidiItem*>(turtles.RestoreItem());
  EXPECT_EQ(restored->Name, "Midi2");
  EXPECT_EQ(restored->Song, "50_32\r\n");
  EXPECT_NE(turtles.FindLayer("Midi1"), turtles.FindLayer("Midi2"));

  // An object that is not in the list is left alone.
  TLabelItem stranger;
  turtles.DeleteItem(&stranger);
  turtles.DeleteItem(nullptr);
  // The button, the usurper and the restored object remain, and the kept copy is still the MIDI
  // object's: neither call deleted anything.
  EXPECT_EQ(turtles.ItemCount(), 3);
  EXPECT_EQ(turtles.DeletedItem->Kind(), TItemKind::Midi);
}

TEST_F(ItemTest, ItemByIndexAndSelectItemByName) {
  EXPECT_EQ(turtles.ItemByIndex(0), nullptr);
  // \xE9 and \xC9 are é and É in these CP1250 names.
  TMidiItem* zene = Add(std::make_unique<TMidiItem>(), 0, 0, "Zen\xE9");  // Zené
  TSoundItem* sound = Add(std::make_unique<TSoundItem>());
  EXPECT_EQ(turtles.ItemByIndex(1), sound);
  EXPECT_EQ(turtles.ItemByIndex(2), zene);
  // With two objects, 1 is the later sound and 2 is Zené; -1 also gives Zené, the first added.
  EXPECT_EQ(turtles.ItemByIndex(-1), zene);
  EXPECT_EQ(turtles.ItemIndex(sound), 1);

  // Names match in any letter case, the accented É included; a miss returns false and keeps the
  // selection.
  EXPECT_TRUE(turtles.SelectItemByName("ZEN\xC9"));  // ZENÉ
  EXPECT_EQ(turtles.SelectedItem, zene);
  EXPECT_TRUE(turtles.SelectItemByName("hang1"));
  EXPECT_EQ(turtles.SelectedItem, sound);
  EXPECT_FALSE(turtles.SelectItemByName("nincs"));
  EXPECT_EQ(turtles.SelectedItem, sound);
}

TEST_F(ItemTest, UniqueNameSkipsTurtlesAndObjectsAlike) {
  // UniqueName skips the names of objects and turtles alike, in any letter case: the turtle CIMKE2
  // pushes the label prefix to Cimke3, and the object teki2 pushes turtles to Teki3.
  EXPECT_EQ(turtles.UniqueName("Cimke", 1), "Cimke1");
  AddLabel("a");
  EXPECT_EQ(turtles.UniqueName("Cimke", 1), "Cimke2");
  turtles.NewTurtle("CIMKE2", 0, 0, 0);
  EXPECT_EQ(turtles.UniqueName("Cimke", 1), "Cimke3");
  Add(std::make_unique<TMidiItem>(), 0, 0, "teki2");
  EXPECT_EQ(turtles.UniqueName("Teki", 0), "Teki3");
  EXPECT_EQ(turtles.NewTurtle("", 0, 0, 0)->Name, "Teki3");
}

TEST_F(ItemTest, RenameItemRenamesTheLayerAndRefusesTakenNames) {
  TMidiItem* midi = Add(std::make_unique<TMidiItem>());
  Add(std::make_unique<TSoundItem>());
  // A name held by a turtle, another object or a fixed layer, in any letter case, is refused, as
  // is the empty name, and the object stays Midi1.
  EXPECT_FALSE(turtles.RenameItem(*midi, "TEKI1"));
  EXPECT_FALSE(turtles.RenameItem(*midi, "hang1"));
  EXPECT_FALSE(turtles.RenameItem(*midi, "templayer"));
  EXPECT_FALSE(turtles.RenameItem(*midi, ""));
  EXPECT_EQ(midi->Name, "Midi1");
  // Its own name in other letters is accepted.
  EXPECT_TRUE(turtles.RenameItem(*midi, "MIDI1"));  // its own name in other letters
  EXPECT_TRUE(turtles.RenameItem(*midi, "Dal"));
  EXPECT_EQ(midi->Name, "Dal");
  EXPECT_EQ(turtles.FindLayer("Midi1"), nullptr);
  // The layer keeps its place in the stack under its new name.
  EXPECT_EQ(turtles.LayerIndex("Dal"), 4);
}

TEST_F(ItemTest, PlaceItemCentresTheObjectOnTheClick) {
  struct Case {
    TItemKind kind;
    QSize size;  // the picture (or a button's Width x Height)
    QPoint click;
    int32_t x, y;
  };
  // X is the click's turtle x less half the width and Y the turtle y less half the height, by
  // integer division, then clamped: 310 - 300 - 40 = -30 and 175 - 165 - 8 = 2; the 61 x 31 button
  // at (0, 0) gives -330 and 160, clamped to -300 and 175 - 31 = 144; the MIDI click gives 287 and
  // -186, clamped by its 30 x 30 rectangle to 270 and -175.
  const Case cases[] = {
      {TItemKind::Label, {80, 16}, {300, 175}, -40, -8},   // the page centre
      {TItemKind::Label, {81, 17}, {310, 165}, -30, 2},    // odd sizes: div 2
      {TItemKind::Button, {61, 31}, {0, 0}, -300, 144},    // top-left corner: clamped
      {TItemKind::Midi, {25, 25}, {599, 349}, 270, -175},  // 30 x 30 for clamping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.click.x() << "," << c.click.y());
    std::unique_ptr<TLogoItem> item = CreateItem(c.kind);
    if (c.kind == TItemKind::Button) {
      item->Width = c.size.width();
      item->Height = c.size.height();
      static_cast<TButtonItem&>(*item).RenderButton();
    } else if (c.kind == TItemKind::Label) {
      // A blank picture of the given size takes the place of a drawn text.
      item->Picture = QImage(c.size, QImage::Format_ARGB32);
      item->Width = c.size.width();
      item->Height = c.size.height();
    }
    TLogoItem* placed = turtles.PlaceItem(std::move(item), c.click.x(), c.click.y());
    EXPECT_EQ(placed->X, c.x);
    EXPECT_EQ(placed->Y, c.y);
    EXPECT_NE(LayerOf(*placed), nullptr);
  }
}

// ---- Picking ------------------------------------------------------------------------

// Page pixel -> the turtle point HitTest is given.
int HitAt(const TTurtles& turtles, int px, int py) {
  // Page y grows downwards and turtle y upwards, hence OriginY - py.
  return turtles.HitTest(px - turtles.OriginX, turtles.OriginY - py);
}

TEST_F(ItemTest, PickingTriesObjectsPixelByPixelBeforeTurtles) {
  // The note lies over Teki1 (page pixels 287 .. 311 x 162 .. 186): where
  // it shows a pixel it wins, elsewhere the turtle below is picked.
  TMidiItem* midi = Add(std::make_unique<TMidiItem>(), -20, -15);
  // The note's layer starts at page column 300 - 20 = 280 and row 175 + 15 - 25 = 165; the scan
  // runs three pixels beyond it on every side.
  const int left = 300 - 20;
  const int top = 175 + 15 - 25;
  const QImage& note = midi->Picture;
  const QImage& turtle = first->Costume->Picture;
  int objectHits = 0, turtleHits = 0, misses = 0;
  for (int py = top - 3; py < top + 28; ++py) {
    for (int px = left - 3; px < left + 28; ++px) {
      const bool onNote = px >= left && px < left + 25 && py >= top && py < top + 25 &&
                          qAlpha(note.pixel(px - left, py - top)) != 0;
      const bool onTurtle = px >= 287 && px < 312 && py >= 162 && py < 187 &&
                            qAlpha(turtle.pixel(px - 287, py - 162)) != 0;
      // HitTest gives -1 for the first object, 1 for Teki1 and 0 where nothing is hit.
      const int expect = onNote ? -1 : onTurtle ? 1 : 0;
      ASSERT_EQ(HitAt(turtles, px, py), expect) << px << "," << py;
      (expect < 0 ? objectHits : expect > 0 ? turtleHits : misses)++;
    }
  }
  EXPECT_GT(objectHits, 0);
  EXPECT_GT(turtleHits, 0);
  EXPECT_GT(misses, 0);
}

TEST_F(ItemTest, PickingPrefersTheLaterObjectAndKeepsToTheRectangle) {
  TButtonItem* lower = Add(std::make_unique<TButtonItem>(), 100, 0);   // pixels 400 .. 459
  TButtonItem* upper = Add(std::make_unique<TButtonItem>(), 130, 10);  // pixels 430 .. 489
  // The lower button covers page rows 145 .. 174 and the upper one, 10 higher, rows 135 .. 164;
  // objects are numbered -1, -2 in the order they were added.
  EXPECT_EQ(HitAt(turtles, 410, 170), -1);
  EXPECT_EQ(HitAt(turtles, 440, 160), -2);  // in both: the later one
  EXPECT_EQ(HitAt(turtles, 440, 170), -1);  // below the upper one
  // The rectangle decides as well as the picture: a button made narrower
  // than its picture is picked only inside its Width.
  upper->Width = 20;
  // With Width 20 the upper button picks only columns 430 .. 449; column 450 falls through to the
  // lower button and 470 lies past both.
  EXPECT_EQ(HitAt(turtles, 445, 160), -2);
  EXPECT_EQ(HitAt(turtles, 449, 160), -2);
  EXPECT_EQ(HitAt(turtles, 450, 160), -1);
  EXPECT_EQ(HitAt(turtles, 470, 160), 0);
  (void)lower;
  // The rows: the top row of the layer picks, the row under it does not.
  EXPECT_EQ(HitAt(turtles, 410, 175 - 30), -1);
  EXPECT_EQ(HitAt(turtles, 410, 175), 0);
  EXPECT_EQ(HitAt(turtles, 410, 174), -1);
}

TEST_F(ItemTest, HiddenObjectsArePickedOnlyWhenHiddenElementsAreShown) {
  TButtonItem* button = Add(std::make_unique<TButtonItem>(), -30, -15);  // over Teki1
  // The button covers the turtle point (0, 0), where Teki1 also lies.
  EXPECT_EQ(turtles.HitTest(0, 0), -1);
  button->Visible = false;
  turtles.SetVisibility('O', button);
  EXPECT_FALSE(LayerOf(*button)->Visible);
  // Hidden, the button lets the pick through to Teki1.
  EXPECT_EQ(turtles.HitTest(0, 0), 1);
  turtles.ShowHidden = true;
  EXPECT_EQ(turtles.HitTest(0, 0), -1);
}

TEST_F(ItemTest, SetVisibilityRefreshesTheLayersOfTheKindAsked) {
  struct Case {
    char kind;
    bool withObject;  // only the first object
    bool turtle, object1, object2;  // layer visible afterwards
  };
  // Every element's Visible is false before the call while its layer still shows, so a layer that
  // reads false was refreshed: 'T' refreshes turtles, 'o' every object, 'O' and 'a' with an object
  // just that one, 'A' all of them and 'X' none, yet every call marks the work modified.
  const Case cases[] = {
      {'T', false, false, true, true},
      {'o', false, true, false, false},
      {'O', true, true, false, true},
      {'A', false, false, false, false},
      {'a', true, true, false, true},
      {'X', false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << c.withObject);
    // NewWork starts each case over with a fresh Teki1, so first is looked up again.
    turtles.NewWork();
    first = turtles.TurtleByIndex(0);
    TLabelItem* one = AddLabel("1");
    TLabelItem* two = AddLabel("2");
    first->Visible = one->Visible = two->Visible = false;
    turtles.Modified = false;
    if (c.withObject) {
      turtles.SetVisibility(c.kind, one);
    } else {
      turtles.SetVisibility(c.kind);
    }
    EXPECT_EQ(turtles.FindLayer(first->Name)->Visible, c.turtle);
    EXPECT_EQ(LayerOf(*one)->Visible, c.object1);
    EXPECT_EQ(LayerOf(*two)->Visible, c.object2);
    EXPECT_TRUE(turtles.Modified);
  }
  // With ShowHidden on, refreshing shows the layers of hidden elements too.
  turtles.ShowHidden = true;
  turtles.SetVisibility('A');
  EXPECT_TRUE(turtles.FindLayer("Cimke2")->Visible);
  EXPECT_TRUE(turtles.FindLayer(first->Name)->Visible);
}

// ---- PLAY, WHIST, STOP and clicks ----------------------------------------------------

class MediaTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    turtles.Midi = &midi;
    // Sound and MCI objects added after this get fake players that log under their kind's tag.
    turtles.NewPlayer = [this](TItemKind kind) {
      return std::make_unique<FakePlayer>(log, kind == TItemKind::Sound ? "sound" : "mci");
    };
  }
  // Writes a small file so the object finds that it exists, and returns its path in CP1250, the
  // form FileName holds.
  std::string MakeFile(const char* name) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    return platform::ToCp1250(file.fileName());
  }

  QTemporaryDir dir;
  FakeMidi midi{log};
};

TEST_F(MediaTest, PlayAndWhistFindObjectsByNameInAnyLetterCase) {
  TMidiItem* tune = Add(std::make_unique<TMidiItem>(), 0, 0, "Zen\xE9");
  tune->Song = "50_32\r\n52_64\r\n";
  tune->Instrument = 19;
  tune->Channel = 3;
  TSoundItem* sound = Add(std::make_unique<TSoundItem>());
  sound->FileName = MakeFile("felvetel.wav");
  TMCIItem* film = Add(std::make_unique<TMCIItem>());
  film->FileName = MakeFile("film.avi");
  TLabelItem* label = AddLabel("x");

  struct Case {
    bool play;  // PLAY, else WHIST
    const char* name;
    bool found;
    Log expect;
  };
  const std::string song = "midi play 19 50_32\r\n52_64\r\n";
  // PLAY on a tune stops the driver, handles pending events, sets the channel and plays with the
  // instrument; a player is closed and given the file only when it differs from the last one; a
  // label is found but does nothing; WHIST stops a tune or a sound and closes an MCI player.
  const Case cases[] = {
      // PLAY restarts a tune from the beginning every time.
      {true, "ZEN\xC9", true, {"midi stop", "midi pending", "midi channel 3", song}},
      {true, "zen\xE9", true, {"midi stop", "midi pending", "midi channel 3", song}},
      {true, "HANG1", true,
       {"sound close", "sound file " + sound->FileName, "sound open", "sound play"}},
      {true, "hang1", true, {"sound open", "sound play"}},  // the same file: not closed
      {true, "mci1", true, {"mci close", "mci file " + film->FileName, "mci open", "mci play"}},
      {true, "CIMKE1", true, {}},
      {true, "nincs", false, {}},
      {false, "Zen\xC9", true, {"midi stop"}},
      {false, "HANG1", true, {"sound stop"}},
      {false, "Mci1", true, {"mci close"}},
      {false, "cimke1", true, {}},
      {false, "nincs", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.play ? "PLAY " : "WHIST ") << c.name);
    log.clear();
    turtles.SelectedItem = label;
    const bool found = c.play ? turtles.PlayObject(c.name) : turtles.WhistObject(c.name);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(log, c.expect);
    // An unknown name leaves the selection alone; a found one selects its object.
    if (!c.found) {
      EXPECT_EQ(turtles.SelectedItem, label);
    }
  }
  EXPECT_TRUE(turtles.PlayObject("zen\xE9"));
  EXPECT_EQ(turtles.SelectedItem, tune);

  // STOP: every object stops.
  log.clear();
  turtles.StopMedia();
  // STOP reaches the three media objects; the label adds nothing.
  EXPECT_EQ(log, (Log{"midi stop", "sound stop", "mci close"}));
}

TEST_F(MediaTest, PlayingNeedsAnExistingFileAndSwallowsPlayerFailures) {
  TSoundItem* sound = Add(std::make_unique<TSoundItem>());
  ASSERT_NE(sound->Player, nullptr);
  auto& player = static_cast<FakePlayer&>(*sound->Player);

  sound->Play();  // no file
  sound->FileName = platform::ToCp1250(dir.filePath("nincs.wav"));
  sound->Play();  // a file that does not exist
  // Without a file that exists, the player is never touched.
  EXPECT_TRUE(log.empty());

  const std::string a = MakeFile("a.wav");
  const std::string b = MakeFile("b.wav");
  sound->FileName = a;
  sound->Play();
  sound->FileName = b;
  log.clear();
  sound->Play();  // another file: the player is closed first
  EXPECT_EQ(log, (Log{"sound close", "sound file " + b, "sound open", "sound play"}));

  player.failOpen = true;
  log.clear();
  sound->Play();
  // Open throws, Play swallows the failure, and the player is not asked to play.
  EXPECT_EQ(log, (Log{"sound open"}));

  // Without a player or a MIDI driver nothing happens.
  sound->Player.reset();
  sound->Play();
  sound->Stop();
  turtles.Midi = nullptr;
  auto* tune = Add(std::make_unique<TMidiItem>());
  log.clear();
  // The object is still found, so PLAY reports true although nothing sounds.
  EXPECT_TRUE(turtles.PlayObject(tune->Name));
  turtles.StopMedia();
  EXPECT_TRUE(log.empty());
}

TEST_F(MediaTest, ClicksPlayObjectsAndHandButtonProceduresToTheCaller) {
  auto made = std::make_unique<TButtonItem>();
  made->Procedure = "ELORE 10";
  TButtonItem* button = Add(std::move(made));
  TButtonItem* idle = Add(std::make_unique<TButtonItem>(), 100, 0);
  TMidiItem* tune = Add(std::make_unique<TMidiItem>(), -100, 0);
  tune->Song = "50_32\r\n";
  const QImage upPicture = button->Picture;

  // ClickItem counts objects from 0 in the order they were added; a button with a procedure stays
  // pressed with its layer redrawn, and the procedure goes back to the caller.
  EXPECT_EQ(turtles.ClickItem(0), "ELORE 10");
  EXPECT_TRUE(button->Pressed);
  EXPECT_EQ(LayerOf(*button)->Bitmap, button->Picture);
  EXPECT_NE(button->Picture, upPicture);
  turtles.PressButton(*button, false);
  // Releasing redraws the unpressed picture into the layer.
  EXPECT_EQ(LayerOf(*button)->Bitmap, upPicture);

  // A button without a procedure is released at once.
  turtles.PressButton(*idle, true);
  // Pressed by hand first, the idle button comes back up and its layer takes the redrawn picture.
  EXPECT_EQ(turtles.ClickItem(1), "");
  EXPECT_FALSE(idle->Pressed);
  EXPECT_EQ(LayerOf(*idle)->Bitmap, idle->Picture);

  EXPECT_EQ(turtles.ClickItem(2), "");
  // Clicking the tune plays it on channel 0 with instrument 0, its defaults.
  EXPECT_EQ(log, (Log{"midi stop", "midi pending", "midi channel 0", "midi play 0 50_32\r\n"}));
  // Indices past the last object or below 0 give an empty string.
  EXPECT_EQ(turtles.ClickItem(3), "");
  EXPECT_EQ(turtles.ClickItem(-1), "");
}

TEST(MelodyItem, ItsPlayOperationSoundsTheSystemBeep) {
  // The beep goes the engine's way to the program that shows the work.
  struct Beeps : TWorkspaceDriver {
    void OnBeep() override { ++count; }
    int count = 0;
  } beeps;
  QTemporaryDir dir;
  // The configuration is built on the temporary folder, given with a trailing slash.
  TWorkspace workspace(appkit::DefaultConfig(dir.path() + QLatin1Char('/')), &beeps);
  TLogoItem* tune = workspace.Turtles().AddItem(std::make_unique<TMidiItem>());
  // Played directly, the MIDI object on the workspace's page sounds exactly one beep.
  tune->Play();
  EXPECT_EQ(beeps.count, 1);
}

// ---- New work and the page size ------------------------------------------------------

TEST_F(ItemTest, NewWorkDeletesEveryObjectKeepingACopyOfTheLast) {
  AddLabel("a");
  TMidiItem* last = Add(std::make_unique<TMidiItem>());
  last->Song = "60_16\r\n";
  turtles.SelectedItem = last;
  turtles.NewWork();
  EXPECT_EQ(turtles.ItemCount(), 0);
  EXPECT_EQ(turtles.SelectedItem, nullptr);
  EXPECT_EQ(turtles.View.LayerCount(), 4);  // the fixed layers and the new Teki1
  ASSERT_NE(turtles.DeletedItem, nullptr);
  // The kept copy is the last object deleted, Midi1, with its song.
  EXPECT_EQ(turtles.DeletedItem->Name, "Midi1");
  EXPECT_EQ(static_cast<TMidiItem&>(*turtles.DeletedItem).Song, "60_16\r\n");
}

TEST_F(ItemTest, ChangingThePageSizePlacesObjectLayersAgain) {
  TButtonItem* corner = Add(std::make_unique<TButtonItem>(), 240, 145);  // top-right corner
  TMidiItem* midi = Add(std::make_unique<TMidiItem>(), -50, 20);

  turtles.SetGraphicSize(1000, 700);  // origin (500, 350)
  EXPECT_EQ(corner->X, 240);
  // Positions within the larger page stay, and the layers move with the origin: 500 + 240 = 740
  // and 350 - 145 - 30 = 175; the MIDI layer is at 500 - 50 = 450 and 350 - 20 - 25 = 305.
  EXPECT_DOUBLE_EQ(LayerOf(*corner)->X, 740.0);
  EXPECT_DOUBLE_EQ(LayerOf(*corner)->Y, 350.0 - 145 - 30);
  EXPECT_DOUBLE_EQ(LayerOf(*midi)->X, 450.0);
  EXPECT_DOUBLE_EQ(LayerOf(*midi)->Y, 350.0 - 20 - 25);
  // Page pixel (745, 180) lies in the corner button's layer, columns 740 .. 799 and rows 175 ..
  // 204.
  EXPECT_EQ(HitAt(turtles, 745, 180), -1);

  // A smaller page pulls objects onto it, so they stay in reach.
  turtles.SetGraphicSize(200, 200);  // x and y in -100 .. 100
  // The button is clamped to 100 - 60 = 40 and 100 - 30 = 70, so its layer stands at 100 + 40 =
  // 140 and 100 - 70 - 30 = 0.
  EXPECT_EQ(corner->X, 40);
  EXPECT_EQ(corner->Y, 70);
  EXPECT_DOUBLE_EQ(LayerOf(*corner)->X, 140.0);
  EXPECT_DOUBLE_EQ(LayerOf(*corner)->Y, 0.0);
  EXPECT_EQ(HitAt(turtles, 150, 10), -1);
}

}  // namespace
}  // namespace vidoka::world::test
