// Project files: the bytes they hold, whole works saved and read back,
// damaged and hostile files, saving over an earlier file, and opening a
// project through the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/Logo.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Gallery.h"
#include "world/Project.h"

namespace vidoka::world::test {
namespace {

using ::testing::HasSubstr;

// Bytes as the format describes them, built by hand.
struct Bytes {
  // The bytes built so far. Each builder method appends to this and returns *this, so a whole
  // record can be written as one chain of calls.
  QByteArray data;

  // Appends the bytes exactly as given, with no length prefix. Used for the header, for whole
  // earlier saves and for hand-made bitmaps.
  Bytes& Raw(QByteArrayView bytes) {
    data.append(bytes);
    return *this;
  }
  // Every tag in the format is five characters, such as "!TEKI" for a section or ".NAME" for a
  // field. The expectation marks the building test as failed when a tag of any other length is
  // passed.
  Bytes& Tag(const char* tag) {
    EXPECT_EQ(std::strlen(tag), 5u) << tag;
    data.append(tag, 5);
    return *this;
  }
  // Takes int64_t so callers can pass both negative values and values up to 0xFFFFFFFF. The cast
  // keeps the low 32 bits, which are written least significant byte first: -10 becomes 0xFFFFFFF6
  // and is written as F6 FF FF FF.
  Bytes& I32(int64_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) data.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
  }
  // A flag is a single byte, 'T' or 'F', with no length before it.
  Bytes& Flag(bool value) {
    data.append(value ? 'T' : 'F');
    return *this;
  }
  // Writes the IEEE 754 bit pattern of the double, least significant byte first. For example, 1.0
  // has the bits 0x3FF0000000000000 and is written as 00 00 00 00 00 00 F0 3F.
  Bytes& Double(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) data.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return *this;
  }
  // A string value: its length and bytes; the empty text as one 0x00 byte.
  Bytes& Str(std::string_view text) {
    // Str("") is therefore five bytes, 01 00 00 00 00, and not a zero length. Str("FD 10") is 05
    // 00 00 00 followed by the five characters, nine bytes in all.
    if (text.empty()) return I32(1).Raw(QByteArrayView("\0", 1));
    return I32(static_cast<int64_t>(text.size()))
        .Raw(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  }
  // A length-prefixed blob, used for bitmap pictures. The prefix is the payload's byte count, so a
  // reader knows where the next tag starts.
  Bytes& Payload(const QByteArray& payload) { return I32(payload.size()).Raw(payload); }
  // A section opens with its tag and a 32-bit zero. Every section built in these tests carries
  // zero there.
  Bytes& Section(const char* tag) { return Tag(tag).I32(0); }
  // A bare integer or flag field of the turtle record.
  Bytes& Bare(const char* tag, int64_t value) { return Tag(tag).I32(value); }
  // Turtle flags are bare: tag and one byte. Object flags carry an I32(1) length before the byte,
  // as the object records below show.
  Bytes& BareFlag(const char* tag, bool value) { return Tag(tag).Flag(value); }
};

// The header is 64 bytes: the 22-character text, 10 spaces and 32 more spaces. The damage tests
// show that the reader accepts any 64 bytes here.
QByteArray Header() {
  return QByteArray("VidokaLogo version 2.0") + QByteArray(10, ' ') + QByteArray(32, ' ');
}

// Pictures are stored as 32-bit bitmaps. The expected bytes must use the same depth to compare
// equal with what SaveProject writes.
QByteArray Bmp32(const QImage& image) { return platform::WriteBmp(image, 32); }

// Where two byte arrays first differ, for readable failures.
std::string Difference(const QByteArray& a, const QByteArray& b) {
  // Only the common prefix can be compared byte by byte. When it matches, the arrays differ only
  // in length, or not at all.
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    if (a[i] != b[i]) {
      return "first difference at offset " + std::to_string(i) + " of " + std::to_string(a.size()) +
             " / " + std::to_string(b.size()) + " bytes";
    }
  }
  return a.size() == b.size()
             ? "equal"
             : "sizes " + std::to_string(a.size()) + " / " + std::to_string(b.size());
}

// Saves into an in-memory stream. A failed save is recorded as a non-fatal test failure carrying
// the stream's error text, and whatever bytes the stream holds are still returned.
QByteArray Save(TTurtles& turtles, std::string_view program = {}) {
  TaggedStream stream;
  EXPECT_TRUE(SaveProject(turtles, program, stream)) << stream.Error().toStdString();
  return stream.Data();
}

// LoadProject may leave `into` partly filled when it fails. The damage tests rely on this to check
// what was read before the fault.
bool Load(const QByteArray& bytes, TTurtles& into, TProjectLoad& result) {
  TaggedStream stream(bytes);
  return LoadProject(into, stream, result);
}

// A picture with a different colour in every pixel.
QImage Pattern(int w, int h, int seed, bool opaque = true) {
  // Each channel is a simple function of x, y and seed. For example, x=2, y=1, seed=3 gives red
  // 29, green 32 and blue 5. With opaque=false the alpha varies too, which tests that transparency
  // survives.
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int alpha = opaque ? 255 : (x * 37 + y * 11 + seed) % 256;
      image.setPixel(
          x, y, qRgba((x * 13 + seed) % 256, (y * 29 + seed) % 256, (x * y + seed) % 256, alpha));
    }
  }
  return image;
}

// Both images are converted to ARGB32 first, so pictures held in different formats compare by
// pixel value. Comparing only width*4 bytes per row ignores any padding past the last pixel of a
// scan line.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < x.height(); ++row) {
    if (std::memcmp(x.constScanLine(row), y.constScanLine(row),
                    static_cast<size_t>(x.width()) * 4) != 0) {
      return false;
    }
  }
  return true;
}

// The offset of the tag within the section that starts at the n-th
// occurrence of `section` (0-based).
qsizetype FindIn(const QByteArray& data, const char* section, int n, const char* tag) {
  // Starting at -1 makes the first search begin at offset 0. The loop runs n+1 times, so n=1 lands
  // on the second occurrence of the section tag.
  qsizetype at = -1;
  for (int i = 0; i <= n; ++i) at = data.indexOf(section, at + 1);
  EXPECT_GE(at, 0) << section << " #" << n;
  // The tag is searched from the section start onward, so this finds the first occurrence at or
  // after that section. If the section lacks the tag, the match can lie in a later section. A tag
  // that is absent altogether gives -1 and a failed expectation.
  const qsizetype found = data.indexOf(tag, at);
  EXPECT_GE(found, 0) << tag;
  return found;
}

// Overwrites four bytes in place, least significant first. The damage tests use it to plant
// hostile length prefixes at offsets worked out from the tags.
void Put32(QByteArray& data, qsizetype at, uint32_t value) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// ---- Bytes ------------------------------------------------------------------------

// Right after start-up (Teki1 at the centre of the 600 x 350 page, nothing
// drawn) a project is the header, the empty drawing layer and one turtle: no
// background section and no program section.
TEST(ProjectBytes, FileRightAfterStartUp) {
  // An unnamed new turtle gets the name Teki1 and the number 1, as the checks after loading
  // confirm.
  TTurtles turtles;
  turtles.NewTurtle("", 0, 0, 0);

  // A freshly made drawing layer is a 600 x 350 picture filled with zero, meaning fully
  // transparent black in ARGB32.
  QImage emptyDrawing(600, 350, QImage::Format_ARGB32);
  emptyDrawing.fill(0u);
  Bytes expected;
  expected.Raw(Header());
  // The drawing section is its section header, the .DRAW tag and the bitmap as a length-prefixed
  // payload.
  expected.Section("!DRAW").Tag(".DRAW").Payload(Bmp32(emptyDrawing));
  // Turtle fields are bare, with no length prefix, and appear in this fixed order. .ZOOM is
  // followed directly by eight double bytes. .CLOT holds 0 when no costume file is loaded, an
  // empty file name, and the built-in picture.
  expected.Section("!TEKI")
      .Bare(".TEKI", 1)
      .Bare(".HOMX", 0)
      .Bare(".HOMY", 0)
      .Bare(".POSX", 0)
      .Bare(".POSY", 0)
      .Bare(".WIDT", 20)
      .Bare(".HEIG", 20)
      .Bare(".DIRE", 0)
      .Tag(".ZOOM")
      .Double(1.0)
      .Bare(".SPEE", 100)
      .BareFlag(".VISI", true)
      .BareFlag(".ACTI", true)
      .Bare(".PCOL", 0)
      .Bare(".PWID", 1)
      .Bare(".PMOD", 0)
      .BareFlag(".ROTA", true)
      .BareFlag(".DOWN", false)
      .Tag(".NAME")
      .Str("Teki1")
      .Tag(".CLOT")
      .I32(0)
      .Str("")
      .Payload(Bmp32(BuiltInTurtlePicture()));
  const QByteArray saved = Save(turtles);
  // The save must match byte for byte, so any change in field order or encoding shows up here.
  EXPECT_EQ(saved, expected.data) << Difference(saved, expected.data);

  TTurtles loaded;
  TProjectLoad result;
  ASSERT_TRUE(Load(saved, loaded, result)) << result.Error.toStdString();
  ASSERT_EQ(loaded.Count(), 1);
  const TTurtle& t = *loaded.List[0];
  EXPECT_EQ(t.Name, "Teki1");
  EXPECT_EQ(t.Number, 1);
  EXPECT_EQ(t.X, 0.0);
  EXPECT_EQ(t.Y, 0.0);
  // Turtle coordinates are relative to the page centre, while the layer holds page pixels. A
  // turtle at 0,0 stands at 300,175 on the 600 x 350 page.
  const TLayer* layer = loaded.FindLayer("Teki1");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->X, 300.0);
  EXPECT_EQ(layer->Y, 175.0);
  EXPECT_TRUE(layer->Visible);
  // Save was called without a program, so no !PROG section was written and none is reported.
  EXPECT_FALSE(result.HasProgram);
  EXPECT_TRUE(SamePixels(loaded.ComposePage(), turtles.ComposePage()));
}

// Positions are stored rounded half to even, and come back as stored.
TEST(ProjectBytes, PositionsAreRoundedHalfToEven) {
  struct Case {
    double x, y;
    int32_t storedX, storedY;
  };
  // Traced: 12.5 becomes 12, -3.5 becomes -4, 13.5 becomes 14, -2.5 becomes -2, 0.49 becomes 0,
  // 7.6 becomes 8, -0.5 becomes 0 and 1.5 becomes 2. Halves go to the even neighbour, and other
  // values go to the nearest integer.
  const Case cases[] = {
      {12.5, -3.5, 12, -4}, {13.5, -2.5, 14, -2}, {0.49, 7.6, 0, 8}, {-0.5, 1.5, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    TTurtles turtles;
    turtles.NewTurtle("T", c.x, c.y, 0);  // home there as well
    const QByteArray saved = Save(turtles);
    for (const auto& [tag, value] :
         {std::pair{".POSX", c.storedX}, std::pair{".POSY", c.storedY},
          std::pair{".HOMX", c.storedX}, std::pair{".HOMY", c.storedY}}) {
      // The value follows the five-byte tag, so the four bytes at at+5 hold it.
      const qsizetype at = FindIn(saved, "!TEKI", 0, tag);
      EXPECT_EQ(saved.mid(at + 5, 4), Bytes().I32(value).data) << tag;
    }
    TTurtles loaded;
    TProjectLoad result;
    ASSERT_TRUE(Load(saved, loaded, result));
    const TTurtle& t = *loaded.List[0];
    // The loaded turtle takes the stored integers, not the original fractional positions.
    EXPECT_EQ(t.X, c.storedX);
    EXPECT_EQ(t.Y, c.storedY);
    EXPECT_EQ(t.HomeX, c.storedX);
    EXPECT_EQ(t.HomeY, c.storedY);
  }
}

// The command text is written only when there is one, and then with the
// Repeat flag right after it; without one, Repeat is not stored and reads
// back false.
TEST(ProjectBytes, CommandTextAndRepeat) {
  TTurtles turtles;
  TTurtle* with = turtles.NewTurtle("A", 0, 0, 0);
  with->SetCommand("FD 10");
  with->Repeat = true;
  TTurtle* without = turtles.NewTurtle("B", 0, 0, 0);
  without->Repeat = true;
  const QByteArray saved = Save(turtles);

  const qsizetype proc = FindIn(saved, "!TEKI", 0, ".PROC");
  // 20 bytes cover the .PROC tag (5), the length (4), "FD 10" (5), the .REPE tag (5) and the flag
  // (1).
  EXPECT_EQ(saved.mid(proc, 20), Bytes().Tag(".PROC").Str("FD 10").Tag(".REPE").Flag(true).data);
  // The second !TEKI section starts turtle B. Nothing after it may hold a command or a Repeat
  // field, even though B had Repeat set before saving.
  const qsizetype second = saved.indexOf("!TEKI", saved.indexOf("!TEKI") + 1);
  EXPECT_EQ(saved.indexOf(".PROC", second), -1);
  EXPECT_EQ(saved.indexOf(".REPE", second), -1);

  TTurtles loaded;
  TProjectLoad result;
  ASSERT_TRUE(Load(saved, loaded, result));
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.List[0]->GetCommand(), "FD 10");
  EXPECT_TRUE(loaded.List[0]->Repeat);
  // Loading the command also prepares it to run: its token list is filled, not just its text.
  EXPECT_FALSE(loaded.List[0]->Run->Tokens.empty());
  EXPECT_EQ(loaded.List[1]->GetCommand(), "");
  EXPECT_FALSE(loaded.List[1]->Repeat);
}

// Object records: each kind's name and fields in the kind's order; a label
// without text is its kind alone.
TEST(ProjectBytes, ObjectRecords) {
  TTurtles turtles;
  // Page 200 x 100 with no turtles. The bytes saved now are the header and drawing, which the
  // object sections must follow unchanged.
  turtles.SetPageSize(200, 100);
  const QByteArray before = Save(turtles);

  auto label = std::make_unique<TLabelItem>();
  TLogoItem* emptyLabel = turtles.AddItem(std::move(label));
  // The label is moved, yet its expected record holds only the kind. Without text, no field of the
  // label is written, its position included.
  emptyLabel->MoveTo(5, 5);

  auto midi = std::make_unique<TMidiItem>();
  midi->Name = "Dal";
  midi->X = -10;
  midi->Y = 7;
  midi->Instrument = 5;
  midi->Channel = 3;
  midi->Visible = false;
  turtles.AddItem(std::move(midi));

  auto sound = std::make_unique<TSoundItem>();
  sound->Name = "Hang1";
  sound->FileName = "rec.wav";
  turtles.AddItem(std::move(sound));

  auto mci = std::make_unique<TMCIItem>();
  mci->Name = "Film";
  mci->FileName = "a.avi";
  mci->X = 1;
  mci->Y = 2;
  turtles.AddItem(std::move(mci));

  auto button = std::make_unique<TButtonItem>();
  button->Width = 40;
  button->Height = 20;
  button->Locked = true;
  turtles.AddItem(std::move(button));

  // clang-format off
  Bytes expected;
  expected.Raw(before);
  expected.Section("!OBJS").Str("LABEL");
  // Unlike turtle fields, object fields are length-prefixed: 4 for an integer, 1 for a flag, and a
  // Str for text. The order is fixed per kind. MCI writes .FILE after .VISI, the sound writes it
  // after .NAME, and the button starts with .VISI.
  expected.Section("!OBJS")
      .Str("MIDI")
      .Tag(".NAME").Str("Dal")
      .Tag(".POSX").I32(4).I32(-10)
      .Tag(".POSY").I32(4).I32(7)
      .Tag(".INST").I32(4).I32(5)
      .Tag(".CHAN").I32(4).I32(3)
      .Tag(".VISI").I32(1).Flag(false);
  expected.Section("!OBJS")
      .Str("SOUND")
      .Tag(".NAME").Str("Hang1")
      .Tag(".FILE").Str("rec.wav")
      .Tag(".POSX").I32(4).I32(0)
      .Tag(".POSY").I32(4).I32(0)
      .Tag(".VISI").I32(1).Flag(true);
  expected.Section("!OBJS")
      .Str("MCI")
      .Tag(".NAME").Str("Film")
      .Tag(".POSX").I32(4).I32(1)
      .Tag(".POSY").I32(4).I32(2)
      .Tag(".VISI").I32(1).Flag(true)
      .Tag(".FILE").Str("a.avi");
  // This button was given no name, caption or procedure, and its record holds none of them: only
  // visibility, position, size and the lock flag.
  expected.Section("!OBJS")
      .Str("BUTTON")
      .Tag(".VISI").I32(1).Flag(true)
      .Tag(".POSX").I32(4).I32(0)
      .Tag(".POSY").I32(4).I32(0)
      .Tag(".WIDT").I32(4).I32(40)
      .Tag(".HEIG").I32(4).I32(20)
      .Tag(".LOCK").I32(1).Flag(true);
  // The program text comes last, in its own section, after all objects.
  expected.Section("!PROG").Tag(".PROG").Str("PRINT 1");
  // clang-format on
  const QByteArray saved = Save(turtles, "PRINT 1");
  EXPECT_EQ(saved, expected.data) << Difference(saved, expected.data);
}

// A costume travels in the file with its file name, so the project opens
// with it even when the file is gone.
TEST(ProjectBytes, CostumeTravelsWithTheProject) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("cat.bmp"));
  // Written as a 24-bit bitmap file. Loading it as a costume sets Loaded to 1, the value the .CLOT
  // field then carries.
  ASSERT_TRUE(platform::WriteBmpFile(file, Pattern(16, 12, 3), 24));
  TTurtles turtles;
  TTurtle* t = turtles.NewTurtle("", 0, 0, 0);
  t->LoadCostume(file);
  ASSERT_EQ(t->Costume->Loaded, 1);
  const QByteArray saved = Save(turtles);
  // The costume file is deleted before loading, so the pictures checked below can only come from
  // the bytes of the project.
  ASSERT_TRUE(QFile::remove(file));

  // The file name is stored as code page 1250 bytes, the same conversion ToCp1250 makes.
  const std::string name = platform::ToCp1250(file);
  const qsizetype clot = FindIn(saved, "!TEKI", 0, ".CLOT");
  // 13 bytes are the tag (5), the Loaded value (4) and the name's length (4). The name's bytes
  // follow, and the picture payload after them is left out of this comparison.
  EXPECT_EQ(saved.mid(clot, 13 + static_cast<qsizetype>(name.size())),
            Bytes().Tag(".CLOT").I32(1).Str(name).data);

  TTurtles loaded;
  TProjectLoad result;
  ASSERT_TRUE(Load(saved, loaded, result));
  const TClothesItem& costume = *loaded.List[0]->Costume;
  EXPECT_EQ(costume.Loaded, 1);
  EXPECT_EQ(costume.FileName, name);
  EXPECT_TRUE(SamePixels(costume.Picture, t->Costume->Picture));
  EXPECT_TRUE(SamePixels(costume.Thumbnail, t->Costume->Thumbnail));
}

// The page size is not stored: a project keeps the page it is opened on,
// and its drawing keeps its stored size at the top-left.
TEST(ProjectBytes, PageSizeIsNotStored) {
  TTurtles small;
  small.NewTurtle("", 0, 0, 0);
  // 0xFF0000FF is opaque blue in ARGB32, so every drawn pixel is easy to tell from the page's
  // white.
  small.DrawLayer()->Bitmap.fill(0xFF0000FFu);  // everything drawn blue
  const QByteArray saved = Save(small);

  TTurtles large;
  large.SetPageSize(800, 600);
  TProjectLoad result;
  ASSERT_TRUE(Load(saved, large, result));
  EXPECT_EQ(large.PageWidth, 800);
  EXPECT_EQ(large.PageHeight, 600);
  // The drawing keeps the 600 x 350 size it was saved with. The page does not stretch or resize
  // it.
  EXPECT_EQ(large.DrawLayer()->Bitmap.size(), QSize(600, 350));
  const QImage page = large.ComposePage();
  EXPECT_EQ(page.size(), QSize(800, 600));
  // The first two pixels are the drawing's corners. The next two lie just right of it and just
  // below it, where the page shows white.
  EXPECT_EQ(page.pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(page.pixel(599, 349), 0xFF0000FFu);
  EXPECT_EQ(page.pixel(600, 0), 0xFFFFFFFFu);
  EXPECT_EQ(page.pixel(0, 350), 0xFFFFFFFFu);
  // Teki1 stands at the centre of the new page.
  EXPECT_EQ(large.FindLayer("Teki1")->X, 400.0);
}

// ---- A whole work -------------------------------------------------------------------

class ProjectRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // A page size of its own. The loaded copy must be given the same size, because page size is
    // not stored and layer positions depend on the page centre.
    turtles.SetPageSize(240, 180);

    const QString back = dir.filePath(QStringLiteral("back.bmp"));
    ASSERT_TRUE(platform::WriteBmpFile(back, Pattern(100, 60, 9), 24));
    // The background comes from a 100 x 60 file that is smaller than the page, so the stored
    // background picture is tested for its own size.
    ASSERT_TRUE(turtles.LoadBackground(back));

    // Teki1: draws, has its own repeating program, is not active.
    TTurtle* t1 = turtles.NewTurtle("", 0, 0, 0);
    // Pen colour, width and down state are set before moving, so the two Forward calls draw lines
    // into the drawing layer that the round trip must keep.
    turtles.SetPenColor(0x0000FF, 0);
    turtles.SetPenSize(3, 0);
    turtles.SetPenDown(true, 0);
    turtles.Forward(40, 0);
    turtles.Turn(-90, 0);
    turtles.Forward(30, 0);
    turtles.SetPenDown(false, 0);
    // Position and home are set to different values after drawing, so a loader that mixed them up
    // would fail the comparison.
    t1->SetXY(10, -20);
    t1->HomeX = 5;
    t1->HomeY = 6;
    t1->Speed = 40;
    t1->SetCommand("FD 10 RT 90");
    t1->Repeat = true;
    t1->Active = false;
    // A half-transparent pixel of the drawing keeps its alpha.
    Drawing().setPixel(3, 4, qRgba(10, 20, 30, 0x80));

    // A turtle between them is deleted, so the third keeps number 3.
    turtles.NewTurtle("", 0, 0, 0);
    // "Ágnes" in code page 1250: a costume, zoomed twice, hidden, not
    // rotating, reverse pen.
    TTurtle* t3 = turtles.NewTurtle("\xC1gnes", -50, 30, 135);
    // The unnamed turtle made just before is removed only after the third exists. This leaves a
    // gap in the numbers that loading must not close.
    TTurtle* gone = turtles.TurtleByName("Teki2");
    turtles.DeleteTurtle(gone);
    const QString costume = dir.filePath(QStringLiteral("cat.bmp"));
    ASSERT_TRUE(platform::WriteBmpFile(costume, Pattern(18, 14, 4), 24));
    t3->LoadCostume(costume);
    // Zooming changes both the costume's Zoom and the layer's, and both are compared after
    // loading.
    ZoomIn(turtles, *t3);
    ZoomIn(turtles, *t3);
    t3->SetRotating(false);
    t3->PenMode = pmReverse;
    t3->PenWidth = 7;
    t3->Visible = false;
    t3->PenDown = true;

    TTurtle* t4 = turtles.NewTurtle("Teki9", 60, 50, -45);
    t4->Visible = true;
    turtles.SetVisibility('A');

    // One object of each kind, away from the turtles.
    auto label = std::make_unique<TLabelItem>();
    // The text holds CR LF and code page 1250 letters, so line breaks and non-ASCII bytes both go
    // through the file.
    label->Text = "Els\xF5 sor\r\nm\xE1sodik";  // "Első sor", "második"
    label->Alignment = 2;
    label->Font.Font.setFamily(QStringLiteral("DejaVu Sans"));
    label->Font.Font.setPointSize(14);
    label->Font.Font.setBold(true);
    label->Font.Font.setItalic(true);
    label->Font.Color = 0x00008000;
    // ExpectSameItem compares the rendered Picture, so the loaded label must render to the same
    // pixels from the stored text, font, colour and alignment.
    label->Refresh();
    label->X = -110;
    label->Y = -80;
    turtles.AddItem(std::move(label));

    auto button = std::make_unique<TButtonItem>();
    button->Caption = "Rajz";
    button->Procedure = "REPEAT 4 [FD 20 RT 90]";
    button->Width = 70;
    button->Height = 26;
    button->Locked = true;
    button->Glyph = Pattern(8, 8, 5);
    // The glyph is set before rendering. The loaded button must come back with both the glyph and
    // the same rendered face.
    button->RenderButton();
    button->X = 30;
    button->Y = -85;
    turtles.AddItem(std::move(button));

    auto midi = std::make_unique<TMidiItem>();
    midi->Name = "Dallam";
    // A song text with CR LF line ends, stored as given.
    midi->Song = "C4_4\r\nD4_8\r\n";
    midi->Instrument = 12;
    midi->Channel = 9;
    midi->X = 80;
    midi->Y = 40;
    turtles.AddItem(std::move(midi));

    auto sound = std::make_unique<TSoundItem>();
    sound->FileName = "hang.wav";
    sound->X = -115;
    sound->Y = 50;
    // The sound is given no name and is hidden, so a hidden object's visibility flag is tested.
    sound->Visible = false;
    turtles.AddItem(std::move(sound));

    auto mci = std::make_unique<TMCIItem>();
    mci->Name = "Film";
    mci->FileName = "film.avi";
    mci->X = -60;
    mci->Y = 55;
    turtles.AddItem(std::move(mci));
  }

  // Gives direct access to the drawing layer's bitmap, for planting single pixels and for
  // comparing against the loaded copy.
  QImage& Drawing() { return turtles.DrawLayer()->Bitmap; }

  QTemporaryDir dir;
  TTurtles turtles;
};

// Compares every turtle field the file carries, command text and costume included.
void ExpectSameTurtle(const TTurtle& a, const TTurtle& b) {
  SCOPED_TRACE(a.Name);
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Number, b.Number);
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
  EXPECT_EQ(a.HomeX, b.HomeX);
  EXPECT_EQ(a.HomeY, b.HomeY);
  EXPECT_EQ(a.Heading, b.Heading);
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.Speed, b.Speed);
  EXPECT_EQ(a.Visible, b.Visible);
  EXPECT_EQ(a.Active, b.Active);
  EXPECT_EQ(a.PenColor, b.PenColor);
  EXPECT_EQ(a.PenWidth, b.PenWidth);
  EXPECT_EQ(a.PenMode, b.PenMode);
  EXPECT_EQ(a.PenDown, b.PenDown);
  EXPECT_EQ(a.Rotating, b.Rotating);
  EXPECT_EQ(a.GetCommand(), b.GetCommand());
  EXPECT_EQ(a.Repeat, b.Repeat);
  // ASSERT inside a helper returns only from the helper. The test goes on to the next turtle, and
  // the failure is still recorded.
  ASSERT_TRUE(a.Costume && b.Costume);
  EXPECT_EQ(a.Costume->Loaded, b.Costume->Loaded);
  EXPECT_EQ(a.Costume->FileName, b.Costume->FileName);
  EXPECT_EQ(a.Costume->Zoom, b.Costume->Zoom);
  EXPECT_EQ(a.Costume->Angle, b.Costume->Angle);
  EXPECT_TRUE(SamePixels(a.Costume->Picture, b.Costume->Picture));
  EXPECT_TRUE(SamePixels(a.Costume->Thumbnail, b.Costume->Thumbnail));
}

// Layers are compared by placement, angle, zoom, visibility and every pixel.
void ExpectSameLayer(const TLayer* a, const TLayer* b) {
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->X, b->X);
  EXPECT_EQ(a->Y, b->Y);
  EXPECT_EQ(a->Angle, b->Angle);
  EXPECT_EQ(a->Zoom, b->Zoom);
  EXPECT_EQ(a->Visible, b->Visible);
  EXPECT_TRUE(SamePixels(a->Bitmap, b->Bitmap));
}

// The common fields are compared first. The static casts are valid only because both kinds were
// asserted equal. Sound and MCI both read FileName through TPlayerItem.
void ExpectSameItem(const TLogoItem& a, const TLogoItem& b) {
  SCOPED_TRACE(std::string(ItemKindName(a.Kind())));
  ASSERT_EQ(a.Kind(), b.Kind());
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.Visible, b.Visible);
  EXPECT_TRUE(SamePixels(a.Picture, b.Picture));
  switch (a.Kind()) {
    case TItemKind::Label: {
      const auto& x = static_cast<const TLabelItem&>(a);
      const auto& y = static_cast<const TLabelItem&>(b);
      EXPECT_EQ(x.Text, y.Text);
      EXPECT_EQ(x.Alignment, y.Alignment);
      EXPECT_EQ(x.Font.Font.family(), y.Font.Font.family());
      EXPECT_EQ(x.Font.Font.pointSize(), y.Font.Font.pointSize());
      EXPECT_EQ(x.Font.Font.bold(), y.Font.Font.bold());
      EXPECT_EQ(x.Font.Font.italic(), y.Font.Font.italic());
      EXPECT_EQ(x.Font.Font.underline(), y.Font.Font.underline());
      EXPECT_EQ(x.Font.Color, y.Font.Color);
      break;
    }
    case TItemKind::Button: {
      const auto& x = static_cast<const TButtonItem&>(a);
      const auto& y = static_cast<const TButtonItem&>(b);
      EXPECT_EQ(x.Caption, y.Caption);
      EXPECT_EQ(x.Procedure, y.Procedure);
      EXPECT_EQ(x.Locked, y.Locked);
      EXPECT_TRUE(SamePixels(x.Glyph, y.Glyph));
      break;
    }
    case TItemKind::Midi: {
      const auto& x = static_cast<const TMidiItem&>(a);
      const auto& y = static_cast<const TMidiItem&>(b);
      EXPECT_EQ(x.Name, y.Name);
      EXPECT_EQ(x.Song, y.Song);
      EXPECT_EQ(x.Instrument, y.Instrument);
      EXPECT_EQ(x.Channel, y.Channel);
      break;
    }
    case TItemKind::Sound:
    case TItemKind::MCI:
      EXPECT_EQ(a.Name, b.Name);
      EXPECT_EQ(static_cast<const TPlayerItem&>(a).FileName,
                static_cast<const TPlayerItem&>(b).FileName);
      break;
  }
}

TEST_F(ProjectRoundTrip, EveryFieldAndPixelComesBack) {
  // A multi-line program with CR LF ends must come back exactly, and with HasProgram set.
  const std::string program = "TO SQ\r\nREPEAT 4 [FD 10 RT 90]\r\nEND\r\n";
  const QByteArray saved = Save(turtles, program);

  TTurtles loaded;
  loaded.SetPageSize(240, 180);
  TProjectLoad result;
  ASSERT_TRUE(Load(saved, loaded, result)) << result.Error.toStdString();
  EXPECT_TRUE(result.HasProgram);
  EXPECT_EQ(result.ProgramText, program);

  EXPECT_TRUE(SamePixels(loaded.BackPicture, turtles.BackPicture));
  // View.Page is compared as well as the separate layers, so the composed background view must
  // also match.
  EXPECT_TRUE(SamePixels(loaded.View.Page, turtles.View.Page));
  EXPECT_TRUE(SamePixels(loaded.DrawLayer()->Bitmap, Drawing()));
  // A separate check that the half-transparent pixel keeps its alpha of 0x80. SamePixels alone
  // would not point to alpha as the cause of a failure.
  EXPECT_EQ(qAlpha(loaded.DrawLayer()->Bitmap.pixel(3, 4)), 0x80);

  ASSERT_EQ(loaded.Count(), turtles.Count());
  for (int i = 0; i < turtles.Count(); ++i) {
    // Turtles and objects are compared in list order. Layers are found by name, so a renamed
    // element would fail to find its layer.
    ExpectSameTurtle(*loaded.List[i], *turtles.List[i]);
    ExpectSameLayer(loaded.FindLayer(loaded.List[i]->Name),
                    turtles.FindLayer(turtles.List[i]->Name));
  }
  ASSERT_EQ(loaded.ItemCount(), turtles.ItemCount());
  for (int i = 0; i < turtles.ItemCount(); ++i) {
    ExpectSameItem(*loaded.Items[i], *turtles.Items[i]);
    ExpectSameLayer(loaded.FindLayer(loaded.Items[i]->Name),
                    turtles.FindLayer(turtles.Items[i]->Name));
  }
  EXPECT_TRUE(SamePixels(loaded.ComposePage(), turtles.ComposePage()));

  // The loaded work saves to the same bytes.
  const QByteArray again = Save(loaded, result.ProgramText);
  EXPECT_EQ(again, saved) << Difference(again, saved);
}

// Labels and buttons have no name in the file: each loaded one gets a name
// of its own, which no turtle or other object has, and with it a layer of
// its own on which it can be picked.
TEST(ProjectNames, LabelsAndButtonsGetNamesOfTheirOwn) {
  TTurtles turtles;
  turtles.SetPageSize(240, 180);
  // A turtle already named Cimke1 takes the first label name. The loaded labels must therefore
  // start at Cimke2, while buttons count on their own from Gomb1.
  turtles.NewTurtle("Cimke1", 0, 60, 0);
  for (int i = 0; i < 2; ++i) {
    auto label = std::make_unique<TLabelItem>();
    label->Text = "Sz\xF6veg";
    label->Refresh();
    label->X = -100 + 40 * i;
    label->Y = 0;
    turtles.AddItem(std::move(label));
    auto button = std::make_unique<TButtonItem>();
    button->X = 20 + 30 * i;
    button->Y = 0;
    button->Width = 25;
    turtles.AddItem(std::move(button));
  }
  TTurtles loaded;
  loaded.SetPageSize(240, 180);
  TProjectLoad result;
  ASSERT_TRUE(Load(Save(turtles), loaded, result));

  std::vector<std::string> names;
  for (const auto& item : loaded.Items) names.push_back(item->Name);
  EXPECT_THAT(names, ::testing::ElementsAre("Cimke2", "Gomb1", "Cimke3", "Gomb2"));
  for (int i = 0; i < loaded.ItemCount(); ++i) {
    const TLogoItem& item = *loaded.Items[i];
    ASSERT_NE(loaded.FindLayer(item.Name), nullptr) << item.Name;
    if (item.Kind() != TItemKind::Button) continue;
    // The middle of the button picks it.
    EXPECT_EQ(loaded.HitTest(item.X + item.Width / 2, item.Y + item.Height / 2), -(i + 1))
        << item.Name;
  }
}

// ---- Damaged and hostile files --------------------------------------------------------

class ProjectDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    // A small page keeps the drawing bitmap, and so the file, small.
    turtles.SetPageSize(40, 30);
    turtles.NewTurtle("", 0, 0, 0);
    turtles.NewTurtle("Masik", 5, 5, 90);
    auto midi = std::make_unique<TMidiItem>();
    midi->Name = "Dal";
    midi->Instrument = 7;
    turtles.AddItem(std::move(midi));
    auto label = std::make_unique<TLabelItem>();
    label->Text = "L";
    label->Refresh();
    turtles.AddItem(std::move(label));
    // The good file holds the header, the drawing, two turtles, the melody before the label, and a
    // program, in that order. The damage cases below cut or alter it at offsets found from these
    // tags.
    good = Save(turtles, "PRINT 1");
  }

  TTurtles turtles;
  QByteArray good;
};

struct Outcome {
  bool ok;
  // The check passes any message that contains this text, so "" accepts any message when the load
  // is expected to fail.
  const char* error;  // a part of the message; "" when it must be empty
  int turtles;
  int items;
  bool program;
};

TEST_F(ProjectDamage, ReadingKeepsWhatCameBeforeTheFault) {
  // The drawing section opens with !DRAW (5), a zero (4) and .DRAW (5). Its length prefix is
  // therefore at draw+14, and the bitmap's first byte is at draw+18.
  const qsizetype draw = good.indexOf("!DRAW");
  // A bare field's value lies 5 to 8 bytes after its tag, and a Str's length prefix lies at tag+5.
  const qsizetype second = FindIn(good, "!TEKI", 1, ".TEKI");
  const qsizetype secondName = FindIn(good, "!TEKI", 1, ".NAME");
  const qsizetype midi = good.indexOf("!OBJS");
  // In an object section, !OBJS (5) and its zero (4) are followed by the kind's length prefix at
  // offset 9.
  const qsizetype label = good.indexOf("!OBJS", midi + 1);
  const qsizetype prog = good.indexOf("!PROG");
  const QByteArray unknownField = Bytes().Tag(".XTRA").Str("later").data;

  struct Case {
    const char* name;
    std::function<QByteArray()> bytes;
    Outcome expected;
  };
  // Where the fault falls decides what survives. A fault in the drawing loses everything. A fault
  // in the second turtle keeps the first. A fault in the label keeps both turtles and the melody.
  // Unknown fields and sections are skipped, but an unknown object kind stops reading.
  const Case cases[] = {
      {"the whole file", [&] { return good; }, {true, "", 2, 2, true}},
      {"empty", [] { return QByteArray(); }, {false, "64-byte project header", 0, 0, false}},
      {"only the header", [] { return Header(); }, {true, "", 0, 0, false}},
      {"cut in the header", [&] { return good.left(40); }, {false, "project header", 0, 0, false}},
      {"cut in the drawing",
       [&] { return good.left(draw + 30); },
       {false, "larger than", 0, 0, false}},
      {"cut in a section header",
       [&] { return good.left(draw + 7); },
       {false, "end of data", 0, 0, false}},
      {"cut in the second turtle",
       [&] { return good.left(second + 20); },
       {false, "end of data", 1, 0, false}},
      {"cut in a bare value",
       [&] { return good.left(second + 7); },
       {false, "end of data", 1, 0, false}},
      {"cut in the label", [&] { return good.left(label + 12); }, {false, "", 2, 1, false}},
      {"cut in the program",
       [&] { return good.left(good.size() - 3); },
       {false, "larger than", 2, 2, false}},
      {"drawing length 0x7FFFFFFF",
       [&] {
         QByteArray b = good;
         Put32(b, draw + 14, 0x7FFFFFFF);
         return b;
       },
       {false, "length prefix 2147483647", 0, 0, false}},
      {"negative name length",
       [&] {
         QByteArray b = good;
         Put32(b, secondName + 5, 0xFFFFFFFF);
         return b;
       },
       {false, "negative", 1, 0, false}},
      {"object kind length 0x7FFFFFFF",
       [&] {
         QByteArray b = good;
         Put32(b, label + 9, 0x7FFFFFFF);
         return b;
       },
       {false, "length prefix 2147483647", 2, 1, false}},
      {"not a bitmap",
       [&] {
         QByteArray b = good;
         b[draw + 18] = 'X';
         return b;
       },
       {false, "cannot be read", 0, 0, false}},
      {"a header of other bytes",
       [&] { return QByteArray(64, '\x01') + good.mid(64); },
       {true, "", 2, 2, true}},
      {"an unknown field in a turtle",
       [&] { return good.left(secondName) + unknownField + good.mid(secondName); },
       {true, "", 2, 2, true}},
      {"an unknown field in an object",
       [&] {
         const qsizetype posx = good.indexOf(".POSX", midi);
         return good.left(posx) + unknownField + good.mid(posx);
       },
       {true, "", 2, 2, true}},
      {"an unknown section of fields",
       [&] {
         return good.left(midi) + Bytes().Section("!NEWS").Raw(unknownField).data + good.mid(midi);
       },
       {true, "", 2, 2, true}},
      {"an unknown object kind",
       [&] {
         return good.left(midi) + Bytes().Section("!OBJS").Str("SPRITE").data + good.mid(midi);
       },
       {false, "unknown object kind \"SPRITE\"", 2, 0, false}},
      {"bytes that begin no section",
       [&] { return good.left(prog) + QByteArray("junk!") + good.mid(prog); },
       {false, "do not begin a section", 2, 2, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTurtles loaded;
    loaded.SetPageSize(40, 30);
    TProjectLoad result;
    const bool ok = Load(c.bytes(), loaded, result);
    EXPECT_EQ(ok, c.expected.ok);
    // An empty error text is required only when the load is expected to succeed. For failures,
    // HasSubstr matches any message against an empty fragment.
    if (*c.expected.error == '\0' && c.expected.ok) {
      EXPECT_EQ(result.Error, QString());
    } else {
      EXPECT_THAT(result.Error.toStdString(), HasSubstr(c.expected.error));
    }
    EXPECT_EQ(loaded.Count(), c.expected.turtles);
    EXPECT_EQ(loaded.ItemCount(), c.expected.items);
    EXPECT_EQ(result.HasProgram, c.expected.program);
    // What was read is complete: the turtles keep their names and their
    // layers, the melody its fields.
    if (loaded.Count() >= 2) {
      EXPECT_EQ(loaded.List[1]->Name, "Masik");
    }
    for (const auto& t : loaded.List) EXPECT_NE(loaded.FindLayer(t->Name), nullptr);
    if (loaded.ItemCount() >= 1) {
      EXPECT_EQ(loaded.Items[0]->Name, "Dal");
      EXPECT_EQ(static_cast<const TMidiItem&>(*loaded.Items[0]).Instrument, 7);
    }
  }
}

// A zoom that is not a finite number becomes 1; others are clamped into
// 0.2 .. 4.0.
TEST_F(ProjectDamage, ZoomIsKeptWithinItsRange) {
  // Cases: 2.5 stays as stored, non-finite values become 1, 100 is clamped to 4 and both 0.01 and
  // -3 are clamped to 0.2.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> cases[] = {{2.5, 2.5},   {nan, 1.0},  {inf, 1.0}, {-inf, 1.0},
                                             {100.0, 4.0}, {0.01, 0.2}, {-3.0, 0.2}};
  const qsizetype zoom = FindIn(good, "!TEKI", 0, ".ZOOM");
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored);
    QByteArray b = good;
    // The eight bytes right after the .ZOOM tag are the double itself, so replacing them changes
    // only the zoom.
    b.replace(zoom + 5, 8, Bytes().Double(stored).data);
    TTurtles loaded;
    TProjectLoad result;
    ASSERT_TRUE(Load(b, loaded, result)) << result.Error.toStdString();
    EXPECT_EQ(loaded.List[0]->Costume->Zoom, expected);
    // The costume's zoom and the layer's zoom must agree after the value is corrected.
    EXPECT_EQ(loaded.FindLayer(loaded.List[0]->Name)->Zoom, expected);
  }
}

// Names and numbers from a file are never shared: a taken or missing one is
// replaced as a new element would get it, and no turtle can take the name of
// a fixed layer.
TEST(ProjectNames, TakenNamesAndNumbersAreReplaced) {
  Bytes b;
  b.Raw(Header());
  // Each hand-made turtle has only a number and, optionally, a name. All other fields are absent,
  // so the reader must fall back on its own defaults.
  const auto turtle = [&b](int number, const char* name) {
    b.Section("!TEKI").Bare(".TEKI", number);
    if (*name) b.Tag(".NAME").Str(name);
  };
  // Traced: Teki1/1 is kept. "teki1" and number 1 clash regardless of case and become Teki2/2. The
  // unnamed turtle with number 0 gets Teki3/3. "drawlayer" is refused as a name but keeps its free
  // number 7, becoming Teki4/7. Hetes keeps its name, and its taken 7 becomes 4, the lowest free
  // number.
  turtle(1, "Teki1");
  turtle(1, "teki1");      // both taken
  turtle(0, "");           // no name, number 0
  turtle(7, "drawlayer");  // the drawing layer's name
  turtle(7, "Hetes");      // number taken
  // "HETES" clashes with the turtle Hetes regardless of case, so the melody gets the default
  // Midi1. The unnamed sound gets Hang1.
  b.Section("!OBJS").Str("MIDI").Tag(".NAME").Str("HETES");
  b.Section("!OBJS").Str("SOUND");

  TTurtles loaded;
  const QImage drawing = loaded.DrawLayer()->Bitmap;
  TProjectLoad result;
  ASSERT_TRUE(Load(b.data, loaded, result)) << result.Error.toStdString();
  std::vector<std::pair<std::string, int>> seen;
  for (const auto& t : loaded.List) seen.emplace_back(t->Name, t->Number);
  EXPECT_THAT(seen, ::testing::ElementsAre(std::pair<std::string, int>{"Teki1", 1},
                                           std::pair<std::string, int>{"Teki2", 2},
                                           std::pair<std::string, int>{"Teki3", 3},
                                           std::pair<std::string, int>{"Teki4", 7},
                                           std::pair<std::string, int>{"Hetes", 4}));
  EXPECT_EQ(loaded.Items[0]->Name, "Midi1");
  EXPECT_EQ(loaded.Items[1]->Name, "Hang1");
  // A turtle claiming the drawing layer's name must not replace or alter that layer's bitmap.
  EXPECT_TRUE(SamePixels(loaded.DrawLayer()->Bitmap, drawing));
}

// What a file can make the reader allocate is bounded: turtle and object
// counts, the pixels of all pictures together, and pictures whose headers
// promise far more pixels than their bytes can hold.
TEST(ProjectLimits, HostileSizesAreRefused) {
  {
    SCOPED_TRACE("turtles");
    Bytes b;
    b.Raw(Header());
    // One turtle section more than the limit, each with nothing but its header. The surplus one is
    // refused and the load fails, while all earlier turtles stay.
    for (int i = 0; i <= kMaxProjectTurtles; ++i) b.Section("!TEKI");
    TTurtles loaded;
    TProjectLoad result;
    EXPECT_FALSE(Load(b.data, loaded, result));
    EXPECT_THAT(result.Error.toStdString(), HasSubstr("4096"));
    EXPECT_EQ(loaded.Count(), kMaxProjectTurtles);
  }
  {
    SCOPED_TRACE("button faces");
    Bytes b;
    b.Raw(Header());
    // face is the pixel count of one button face at its largest allowed side, and fit is how many
    // such faces the total budget holds. Writing fit+1 buttons with sides of one million, clamped
    // to kMaxItemSide, puts the last one over the budget.
    const int64_t face = int64_t{kMaxItemSide} * kMaxItemSide;
    const int64_t fit = kMaxProjectPixels / face;
    for (int64_t i = 0; i <= fit; ++i) {
      b.Section("!OBJS").Str("BUTTON");
      // Object fields carry their length: I32(4) before each integer value.
      b.Tag(".WIDT").I32(4).I32(1000000).Tag(".HEIG").I32(4).I32(1000000);
    }
    TTurtles loaded;
    TProjectLoad result;
    EXPECT_FALSE(Load(b.data, loaded, result));
    EXPECT_THAT(result.Error.toStdString(), HasSubstr("face of a button"));
    ASSERT_EQ(loaded.ItemCount(), fit);
    EXPECT_EQ(loaded.Items[0]->Width, kMaxItemSide);
  }
  {
    SCOPED_TRACE("run-length costume");
    // An 8-bit RLE bitmap of 4000 x 4000 pixels, within the bitmap
    // reader's limits, whose two bytes of data say "end of bitmap".
    QByteArray bmp = Bytes()
                         .Raw("BM")
                         .I32(14 + 40 + 4 + 2)
                         .I32(0)
                         .I32(14 + 40 + 4)
                         .I32(40)
                         .I32(4000)
                         .I32(4000)
                         .Raw(QByteArray("\x01\x00\x08\x00", 4))
                         .I32(1)  // BI_RLE8
                         .I32(2)
                         .I32(0)
                         .I32(0)
                         .I32(1)
                         .I32(0)
                         .I32(0)
                         .Raw(QByteArray("\x00\x01", 2))
                         .data;
    Bytes b;
    // The costume sits in a turtle section with no other field. When the picture is refused, the
    // turtle is not kept either.
    b.Raw(Header()).Section("!TEKI").Tag(".CLOT").I32(0).Str("").Payload(bmp);
    TTurtles loaded;
    TProjectLoad result;
    EXPECT_FALSE(Load(b.data, loaded, result));
    // 4000 x 4000 = 16000000 pixels, far more than two bytes of data can describe, so the picture
    // is refused before it is decoded.
    EXPECT_THAT(result.Error.toStdString(), HasSubstr("declares 16000000 pixels"));
    EXPECT_EQ(loaded.Count(), 0);
  }
  {
    SCOPED_TRACE("label text");
    Bytes b;
    // In the file, a label's text is the .CAPT field. One character over kMaxRenderedText is
    // enough for the label to be refused and not added.
    b.Raw(Header()).Section("!OBJS").Str("LABEL").Tag(".CAPT").Str(
        std::string(kMaxRenderedText + 1, 'x'));
    TTurtles loaded;
    TProjectLoad result;
    EXPECT_FALSE(Load(b.data, loaded, result));
    EXPECT_THAT(result.Error.toStdString(), HasSubstr("text of a label"));
    EXPECT_EQ(loaded.ItemCount(), 0);
  }
}

// ---- Files ------------------------------------------------------------------------------

class ProjectFiles : public WorldTest {
 protected:
  // Every test writes under its own temporary folder, which is removed with the fixture.
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("work.lgx"));
  }
  // Reads the whole file. An open failure is marked as a test failure, and the read then gives no
  // bytes.
  QByteArray FileBytes(const QString& file) const {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
  }

  QTemporaryDir dir;
  QString path;
};

// A save that fails leaves the earlier file as it was and says why.
TEST_F(ProjectFiles, FailedSaveKeepsTheEarlierFile) {
  QString error;
  ASSERT_TRUE(SaveProjectFile(turtles, "PRINT 1", path, &error)) << error.toStdString();
  const QByteArray earlier = FileBytes(path);
  // The file on disk holds exactly the bytes SaveProject produces in memory for the same work and
  // program.
  EXPECT_EQ(earlier, Save(turtles, "PRINT 1"));

  // A drawing wider than any bitmap file may be cannot be written.
  turtles.DrawLayer()->Bitmap = QImage(platform::kMaxBmpSide + 1, 1, QImage::Format_ARGB32);
  // The bitmap cannot be written, so the save fails before the earlier file is touched. Its bytes
  // stay the same, and the folder holds only that one file afterwards.
  EXPECT_FALSE(SaveProjectFile(turtles, "PRINT 2", path, &error));
  EXPECT_THAT(error.toStdString(), HasSubstr("cannot save " + path.toStdString()));
  EXPECT_EQ(FileBytes(path), earlier);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("work.lgx")});

  // A folder in the file's place, and a file in the folder's place.
  turtles.DrawLayer()->Bitmap = QImage(600, 350, QImage::Format_ARGB32);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.lgx")));
  EXPECT_FALSE(SaveProjectFile(turtles, "", dir.filePath(QStringLiteral("folder.lgx")), &error));
  EXPECT_THAT(error.toStdString(), HasSubstr("folder.lgx"));
  // work.lgx is a file, so no folder can be made at that path to hold inner.lgx.
  EXPECT_FALSE(
      SaveProjectFile(turtles, "", dir.filePath(QStringLiteral("work.lgx/inner.lgx")), &error));
  EXPECT_THAT(error.toStdString(), HasSubstr("cannot be created"));
  EXPECT_EQ(FileBytes(path), earlier);

  // A missing folder is made.
  const QString nested = dir.filePath(QStringLiteral("a/b/deep.lgx"));
  EXPECT_TRUE(SaveProjectFile(turtles, "", nested, &error)) << error.toStdString();
  EXPECT_TRUE(QFile::exists(nested));
}

// Opening: a file that cannot be read leaves the work alone; a damaged one
// replaces it with what could be read, and the message names the file.
TEST_F(ProjectFiles, OpenProject) {
  first->SetXY(30, 40);
  turtles.NewTurtle("Masik", 0, 0, 0);
  ASSERT_TRUE(SaveProjectFile(turtles, "TO A\r\nEND\r\n", path));

  TTurtles other;
  other.NewTurtle("Sajat", 1, 2, 3);
  TProjectLoad result;
  // A file that does not exist leaves the work untouched and reports Opened false. The message
  // names the file.
  EXPECT_FALSE(OpenProject(other, dir.filePath(QStringLiteral("none.lgx")), result));
  EXPECT_FALSE(result.Opened);
  EXPECT_THAT(result.Error.toStdString(), HasSubstr("none.lgx"));
  ASSERT_EQ(other.Count(), 1);
  EXPECT_EQ(other.List[0]->Name, "Sajat");

  // The drawing is filled green, so a successful open can be seen to replace it with the saved
  // drawing.
  other.DrawLayer()->Bitmap.fill(0xFF00FF00u);
  ASSERT_TRUE(OpenProject(other, path, result)) << result.Error.toStdString();
  EXPECT_TRUE(result.Opened);
  EXPECT_EQ(result.ProgramText, "TO A\r\nEND\r\n");
  ASSERT_EQ(other.Count(), 2);
  EXPECT_EQ(other.List[0]->X, 30.0);
  EXPECT_TRUE(SamePixels(other.DrawLayer()->Bitmap, turtles.DrawLayer()->Bitmap));

  // Cut inside the second turtle.
  const QByteArray bytes = FileBytes(path);
  const QString cut = dir.filePath(QStringLiteral("cut.lgx"));
  QFile out(cut);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // Ten bytes past the second turtle's tag keep its tag, its number and one byte of the next tag.
  // The turtle record is cut off.
  out.write(bytes.left(FindIn(bytes, "!TEKI", 1, ".TEKI") + 10));
  out.close();
  EXPECT_FALSE(OpenProject(other, cut, result));
  // The file was read and the work replaced, so Opened is true even though the load failed. Only
  // the first turtle, at its saved position, remains, and the program section was never reached.
  EXPECT_TRUE(result.Opened);
  EXPECT_FALSE(result.HasProgram);
  EXPECT_THAT(result.Error.toStdString(), HasSubstr(cut.toStdString() + " is damaged"));
  ASSERT_EQ(other.Count(), 1);
  EXPECT_EQ(other.List[0]->X, 30.0);
}

}  // namespace
}  // namespace vidoka::world::test
