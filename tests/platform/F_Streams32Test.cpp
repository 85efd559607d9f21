// The tagged record stream: its byte layout, round trips, hostile and
// truncated input, and the file functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/qt/BmpFile.h"
#include "platform/qt/F_Streams32.h"

namespace vidoka::platform::test {
namespace {

using ::testing::HasSubstr;

// "2E 56 49" style, for readable comparisons of written bytes.
std::string Hex(const QByteArray& bytes) {
  // Formats each byte as two upper-case hex digits with one space between bytes, e.g. bytes 0x2E
  // 0x56 give "2E 56"; an empty array gives an empty string.
  std::string text;
  for (const char c : bytes) {
    static const char digits[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    if (!text.empty()) text += ' ';
    // High nibble first, then low nibble.
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// Takes ints so cases can list byte values such as 0xE1 or 0 without casts; each is narrowed to a
// char.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray data;
  for (const int b : bytes) data.append(static_cast<char>(b));
  return data;
}

// Little-endian encoding, lowest byte first: 0x12345678 gives 78 56 34 12. The layout cases show
// the stream writes its length prefixes and integers in this order.
QByteArray Le32(uint32_t v) {
  return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF), static_cast<int>(v >> 24)});
}

// Turns QString messages into std::string for gtest output and for HasSubstr matching.
std::string Text(const QString& s) { return s.toStdString(); }

// A small picture with a different colour and alpha in every pixel.
QImage Pattern(int w, int h, bool opaque) {
  // Format_ARGB32 keeps alpha, so a picture that survives a 32-bit round trip can be compared
  // whole with ==.
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Unless opaque, alpha varies with position: x=1, y=2 gives (60 + 50 + 10) % 256 = 120.
      // Neighbouring pixels therefore differ, so a swapped or flipped row shows up.
      const int alpha = opaque ? 255 : (x * 60 + y * 25 + 10) % 256;
      image.setPixel(x, y, qRgba(x * 40, y * 50, 200 - x * 10 - y, alpha));
    }
  }
  return image;
}

// --- Byte layout ----------------------------------------------------------------

TEST(TaggedStreamLayout, WritersProduceTheDocumentedBytes) {
  struct Case {
    const char* name;
    std::function<bool(TaggedStream&)> write;
    std::string bytes;
  };
  // Typed values carry a 4-byte little-endian length before their payload: empty text is stored as
  // one NUL with length 1, booleans as the byte 'T' or 'F', and -5 as FB FF FF FF. A section is
  // its tag plus a zero word, and a field is a 5-byte tag plus a typed value. Bare values and bare
  // tags have no prefix, and the bare double 1.5 is its 8 little-endian bytes.
  const Case cases[] = {
      {"string abc", [](TaggedStream& s) { return s.WriteString("abc"); }, "03 00 00 00 61 62 63"},
      {"empty string", [](TaggedStream& s) { return s.WriteString(""); }, "01 00 00 00 00"},
      {"boolean field .VISI true",
       [](TaggedStream& s) { return s.WriteFieldBoolean(".VISI", true); },
       "2E 56 49 53 49 01 00 00 00 54"},
      {"integer field .POSX -5", [](TaggedStream& s) { return s.WriteFieldInteger(".POSX", -5); },
       "2E 50 4F 53 58 04 00 00 00 FB FF FF FF"},
      {"section !OBJS", [](TaggedStream& s) { return s.WriteSection("!OBJS"); },
       "21 4F 42 4A 53 00 00 00 00"},
      {"boolean false", [](TaggedStream& s) { return s.WriteBoolean(false); }, "01 00 00 00 46"},
      {"integer 0x12345678", [](TaggedStream& s) { return s.WriteInteger(0x12345678); },
       "04 00 00 00 78 56 34 12"},
      {"string field with a code-page-1250 byte",
       [](TaggedStream& s) { return s.WriteFieldString(".PROG", "\xE1"); },
       "2E 50 52 4F 47 01 00 00 00 E1"},
      {"empty string field", [](TaggedStream& s) { return s.WriteFieldString(".NAME", ""); },
       "2E 4E 41 4D 45 01 00 00 00 00"},
      {"bare tag", [](TaggedStream& s) { return s.WriteTag(".DRAW"); }, "2E 44 52 41 57"},
      {"bare integer", [](TaggedStream& s) { return s.WriteBareInteger(-2); }, "FE FF FF FF"},
      {"bare double 1.5", [](TaggedStream& s) { return s.WriteBareDouble(1.5); },
       "00 00 00 00 00 00 F8 3F"},
      {"bare booleans",
       [](TaggedStream& s) { return s.WriteBareBoolean(true) && s.WriteBareBoolean(false); },
       "54 46"},
      {"payload", [](TaggedStream& s) { return s.WritePayload(QByteArray("xy")); },
       "02 00 00 00 78 79"},
  };
  // SCOPED_TRACE adds the case name to any failure in this iteration. Position equal to Size shows
  // that each writer leaves the cursor at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaggedStream s;
    EXPECT_TRUE(c.write(s));
    EXPECT_TRUE(s.Ok()) << Text(s.Error());
    EXPECT_EQ(Hex(s.Data()), c.bytes);
    EXPECT_EQ(s.Position(), s.Size());
  }
}

TEST(TaggedStreamLayout, PictureIsPrefixedWithTheExactSizeOfItsBitmapFile) {
  // Width 5 gives 24-bit rows of 15 bytes padded to 16, and 32-bit rows of 20.
  const QImage picture = Pattern(5, 3, false);
  struct Case {
    const char* name;
    std::function<bool(TaggedStream&)> write;
    int bits;
    QByteArray tag;
  };
  // WriteGraphic without a depth writes 24 bits, the other two write 32. The field writer also
  // puts its tag first, which shifts every later offset by 5.
  const Case cases[] = {
      {"WriteBitmap32", [&](TaggedStream& s) { return s.WriteBitmap32(picture); }, 32, ""},
      {"WriteGraphic", [&](TaggedStream& s) { return s.WriteGraphic(picture); }, 24, ""},
      {"WriteFieldGraphic",
       [&](TaggedStream& s) { return s.WriteFieldGraphic(".GLYP", picture, 32); }, 32, ".GLYP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaggedStream s;
    ASSERT_TRUE(c.write(s)) << Text(s.Error());
    const QByteArray file = platform::WriteBmp(picture, c.bits);
    // The file has 54 header bytes before the rows. For 5 x 3 that gives 54 + 3 * 20 = 114 bytes
    // at 32 bits and 54 + 3 * 16 = 102 at 24 bits.
    const int rowBytes = c.bits == 32 ? 20 : 16;
    ASSERT_EQ(file.size(), 54 + 3 * rowBytes);
    // The stream must hold the tag, a 4-byte size, then exactly the bytes WriteBmp produces for
    // the same depth, with nothing after them.
    EXPECT_EQ(Hex(s.Data()), Hex(c.tag + Le32(static_cast<uint32_t>(file.size())) + file));
    // The bitmap's own size field agrees with the prefix.
    EXPECT_EQ(s.Data().mid(c.tag.size() + 4 + 2, 4), Le32(static_cast<uint32_t>(file.size())));
  }
}

TEST(TaggedStreamLayout, WritingBeforeTheEndOverwrites) {
  // A writer that fills in a count after the records it counts.
  TaggedStream s;
  ASSERT_TRUE(s.WriteBareInteger(0));
  ASSERT_TRUE(s.WriteSection("!PHAS"));
  // After seeking back, the write replaces the four zero bytes instead of inserting. The size
  // stays 13 and the cursor stops at 4, not at the end.
  ASSERT_TRUE(s.Seek(0));
  ASSERT_TRUE(s.WriteBareInteger(1));
  EXPECT_EQ(s.Position(), 4);
  EXPECT_EQ(Hex(s.Data()), "01 00 00 00 21 50 48 41 53 00 00 00 00");
}

// Each case starts after three plain bytes, so messages report offset 3. Afterwards the data must
// still be exactly those bytes, which shows a refused write appends no partial tag or prefix. The
// rules: a tag is exactly 5 bytes, a section tag starts with '!', a field tag with '.', and
// pictures must be non-null at a supported depth.
TEST(TaggedStreamLayout, InvalidTagsAndPicturesAreRefusedWithoutWritingAnything) {
  struct Case {
    const char* name;
    std::function<bool(TaggedStream&)> write;
    const char* message;
  };
  const Case cases[] = {
      {"short tag", [](TaggedStream& s) { return s.WriteTag(".POS"); },
       "a tag is exactly 5 bytes, not 4"},
      {"long tag", [](TaggedStream& s) { return s.WriteFieldInteger(".POSXY", 1); },
       "a tag is exactly 5 bytes, not 6"},
      {"section tag without !", [](TaggedStream& s) { return s.WriteSection(".OBJS"); },
       "section tag \".OBJS\": it must begin with '!'"},
      {"field tag without .", [](TaggedStream& s) { return s.WriteFieldBoolean("!VISI", true); },
       "field tag \"!VISI\": it must begin with '.'"},
      {"string field with section tag",
       [](TaggedStream& s) { return s.WriteFieldString("!PROG", "x"); }, "must begin with '.'"},
      {"null picture", [](TaggedStream& s) { return s.WriteBitmap32(QImage()); },
       "cannot write a picture at offset 3"},
      {"null picture field", [](TaggedStream& s) { return s.WriteFieldGraphic(".GLYP", QImage()); },
       "cannot write picture field \".GLYP\" at offset 3"},
      {"unsupported depth", [](TaggedStream& s) { return s.WriteGraphic(Pattern(1, 1, true), 8); },
       "8 bits per pixel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaggedStream s;
    ASSERT_TRUE(s.WriteBytes("abc"));
    EXPECT_FALSE(c.write(s));
    EXPECT_FALSE(s.Ok());
    EXPECT_THAT(Text(s.Error()), HasSubstr(c.message));
    EXPECT_EQ(s.Data(), QByteArray("abc"));
  }
}

// --- Round trips ----------------------------------------------------------------

TEST(TaggedStreamRoundTrip, EveryValueTypeReadsBackAsWritten) {
  // 100,000 bytes cycling through all 256 values (7 is coprime with 256), NUL and high bytes
  // included. This shows that strings are length-prefixed and that long text survives.
  std::string allBytes;
  for (int i = 0; i < 100000; ++i) allBytes += static_cast<char>(i * 7 % 256);
  const std::string strings[] = {"abc", "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p",
                                 allBytes, std::string("a\0b", 3)};
  // The sign cases and both int32_t extremes, for both the typed and the bare integer forms.
  const int32_t integers[] = {0, -1, -5, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max()};
  // -0.0 and the smallest denormal are compared by bit pattern below, since == would take -0.0 and
  // 0.0 as equal.
  const double doubles[] = {1.0, -0.25, 1e300, -0.0, std::numeric_limits<double>::denorm_min()};

  // The return values of the writes are ignored; one Ok() check afterwards is enough because an
  // error stays set, as ErrorsAreSticky shows.
  TaggedStream w;
  for (const std::string& text : strings) w.WriteString(text);
  for (const int32_t v : integers) w.WriteInteger(v);
  for (const int32_t v : integers) w.WriteBareInteger(v);
  for (const double v : doubles) w.WriteBareDouble(v);
  w.WriteBoolean(true);
  w.WriteBoolean(false);
  w.WriteBareBoolean(true);
  w.WriteBareBoolean(false);
  w.WritePayload(QByteArray());
  ASSERT_TRUE(w.Ok()) << Text(w.Error());

  // A stream built from bytes reads them from position 0, in write order.
  TaggedStream r(w.Data());
  for (const std::string& text : strings) {
    std::string got;
    ASSERT_TRUE(r.ReadString(got)) << Text(r.Error());
    EXPECT_EQ(got, text);
  }
  for (const int32_t v : integers) {
    // Preset to a value not in the list, so a read that reports success without storing is caught.
    int32_t got = 12345;
    ASSERT_TRUE(r.ReadValue(got));
    EXPECT_EQ(got, v);
  }
  for (const int32_t v : integers) {
    int32_t got = 12345;
    ASSERT_TRUE(r.ReadBareInteger(got));
    EXPECT_EQ(got, v);
  }
  for (const double v : doubles) {
    double got = 0.5;
    ASSERT_TRUE(r.ReadBareDouble(got));
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(v)) << v;
  }
  // Each flag is preset to the opposite of the value it should receive, for the same reason.
  bool flags[4] = {false, true, false, true};
  ASSERT_TRUE(r.ReadBoolean(flags[0]) && r.ReadBoolean(flags[1]) && r.ReadBareBoolean(flags[2]) &&
              r.ReadBareBoolean(flags[3]));
  EXPECT_TRUE(flags[0]);
  EXPECT_FALSE(flags[1]);
  EXPECT_TRUE(flags[2]);
  EXPECT_FALSE(flags[3]);
  // An empty payload must clear the destination, not leave "x" in it.
  QByteArray payload("x");
  ASSERT_TRUE(r.ReadPayload(payload));
  EXPECT_TRUE(payload.isEmpty());
  EXPECT_TRUE(r.AtEnd());
  EXPECT_TRUE(r.Ok()) << Text(r.Error());
}

// Writing empty text stores one NUL byte with length 1 (see the layout cases). It therefore reads
// back as a one-character string holding NUL, not as empty.
TEST(TaggedStreamRoundTrip, EmptyTextReadsBackAsOneZeroCharacter) {
  TaggedStream w;
  w.WriteString("");
  TaggedStream r(w.Data());
  std::string got = "x";
  ASSERT_TRUE(r.ReadString(got));
  EXPECT_EQ(got, std::string(1, '\0'));
}

// A zero length prefix reads as empty text and consumes only the prefix. The following "!PROG" is
// left for the next read.
TEST(TaggedStreamRoundTrip, ZeroLengthStringReadsAsEmpty) {
  TaggedStream r(Le32(0) + "!PROG");
  std::string got = "x";
  ASSERT_TRUE(r.ReadString(got));
  EXPECT_EQ(got, "");
  EXPECT_EQ(r.Position(), 4);
}

// Each byte is read twice, once as a typed boolean (length 1, then the byte) and once bare. Only
// 'T' gives true; 't', 1 and NUL all read as false rather than as errors.
TEST(TaggedStreamRoundTrip, BooleanIsTrueOnlyForT) {
  const struct {
    char byte;
    bool expected;
  } cases[] = {{'T', true}, {'F', false}, {'t', false}, {'\x01', false}, {'\0', false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    TaggedStream r(Le32(1) + QByteArray(1, c.byte) + QByteArray(1, c.byte));
    bool typed = !c.expected;
    bool bare = !c.expected;
    ASSERT_TRUE(r.ReadBoolean(typed) && r.ReadBareBoolean(bare));
    EXPECT_EQ(typed, c.expected);
    EXPECT_EQ(bare, c.expected);
  }
}

TEST(TaggedStreamRoundTrip, PicturesKeepTheirPixels) {
  const QImage translucent = Pattern(7, 4, false);
  const QImage opaque = Pattern(3, 5, true);
  QImage clear(4, 2, QImage::Format_ARGB32);
  clear.fill(qRgba(0, 0, 0, 0));
  QImage clearColoured(2, 2, QImage::Format_ARGB32);
  clearColoured.fill(qRgba(10, 20, 30, 0));

  // The opaque picture goes through the default 24-bit form. The transparent one also goes through
  // a 32-bit WriteGraphic, so it can be read back by ReadGraphic and compared with the
  // ReadBitmap32 results.
  TaggedStream w;
  w.WriteBitmap32(translucent);
  w.WriteBitmap32(clear);
  w.WriteBitmap32(clearColoured);
  w.WriteGraphic(opaque);
  w.WriteGraphic(clear, 32);
  ASSERT_TRUE(w.Ok()) << Text(w.Error());

  TaggedStream r(w.Data());
  QImage got[5];
  // The && chain stops at the first failed read, so the streamed error names the first picture
  // that went wrong.
  ASSERT_TRUE(r.ReadBitmap32(got[0]) && r.ReadBitmap32(got[1]) && r.ReadBitmap32(got[2]) &&
              r.ReadGraphic(got[3]) && r.ReadGraphic(got[4]))
      << Text(r.Error());
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(got[0], translucent);
  // A wholly transparent page picture stays transparent, colours kept.
  EXPECT_EQ(got[1], clear);
  EXPECT_EQ(got[2], clearColoured);
  EXPECT_EQ(got[3], opaque);
  // As an ordinary picture, a 32-bit bitmap without any alpha is opaque.
  EXPECT_EQ(got[4].pixel(0, 0), qRgba(0, 0, 0, 255));
}

// A 24-bit bitmap carries no alpha, so ReadBitmap32 returns it fully opaque. The expected image is
// the same pattern built opaque, which also shows that the colours survive.
TEST(TaggedStreamRoundTrip, ReadBitmap32TakesOtherBitmapsAsOpaque) {
  TaggedStream w;
  w.WriteGraphic(Pattern(3, 2, false), 24);
  TaggedStream r(w.Data());
  QImage got;
  ASSERT_TRUE(r.ReadBitmap32(got)) << Text(r.Error());
  EXPECT_EQ(got, Pattern(3, 2, true));
}

// A document as the project and film writers build it: a header, sections of
// typed fields and of bare values, read back with the loop helpers.
TEST(TaggedStreamRoundTrip, DocumentOfSectionsReadsBackThroughTheLoops) {
  const QImage costume = Pattern(2, 3, false);
  TaggedStream w;
  // 64 filler bytes stand in front of the sections; the reader passes over them with Skip(64)
  // before its section loop.
  w.WriteBytes(QByteArray(64, 'h'));
  w.WriteSection("!TEKI");
  w.WriteTag(".TEKI");
  // !TEKI holds bare tags each followed by an unprefixed value, so the reader must know the layout
  // of every field. .CLOT is followed by an integer, a string and a picture.
  w.WriteBareInteger(3);
  w.WriteTag(".ZOOM");
  w.WriteBareDouble(2.5);
  w.WriteTag(".VISI");
  w.WriteBareBoolean(true);
  w.WriteTag(".CLOT");
  w.WriteBareInteger(1);
  w.WriteString("C:\\x\\cat.bmp");
  w.WriteBitmap32(costume);
  w.WriteSection("!OBJS");
  w.WriteString("LABEL");
  w.WriteFieldString(".CAPT", "Hello");
  w.WriteFieldInteger(".POSX", -40);
  w.WriteFieldBoolean(".BOLD", true);
  w.WriteSection("!EMPT");  // a section without fields
  w.WriteSection("!PROG");
  w.WriteFieldString(".PROG", "FD 10\r\nRT 90");
  ASSERT_TRUE(w.Ok()) << Text(w.Error());

  TaggedStream r(w.Data());
  ASSERT_TRUE(r.Skip(64));
  std::string section, tag, sections, fields;
  int32_t number = 0, loaded = 0, posx = 0;
  double zoom = 0;
  bool visible = false, bold = false;
  std::string fileName, kind, caption, program;
  QImage picture;
  // NextSection gives false at the end of the data or at a tag that is not a section. NextField
  // stops without consuming at a '!' tag, which leaves it for the outer loop.
  while (r.NextSection(section)) {
    sections += section;
    // An !OBJS record starts with an untagged kind string before its fields.
    if (section == "!OBJS") {
      ASSERT_TRUE(r.ReadString(kind));
    }
    while (r.NextField(tag)) {
      fields += tag;
      bool ok = false;
      if (tag == ".TEKI") ok = r.ReadBareInteger(number);
      if (tag == ".ZOOM") ok = r.ReadBareDouble(zoom);
      // .VISI is read only inside !TEKI; elsewhere ok stays false and the assertion below fails.
      if (tag == ".VISI" && section == "!TEKI") ok = r.ReadBareBoolean(visible);
      if (tag == ".CLOT") {
        ok = r.ReadBareInteger(loaded) && r.ReadString(fileName) && r.ReadBitmap32(picture);
      }
      if (tag == ".CAPT") ok = r.ReadString(caption);
      if (tag == ".POSX") ok = r.ReadValue(posx);
      if (tag == ".BOLD") ok = r.ReadBoolean(bold);
      if (tag == ".PROG") ok = r.ReadString(program);
      // An unrecognised tag leaves ok false, so the test fails instead of silently leaving bytes
      // unread.
      ASSERT_TRUE(ok) << tag << ": " << Text(r.Error());
    }
  }
  EXPECT_TRUE(r.Ok()) << Text(r.Error());
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(sections, "!TEKI!OBJS!EMPT!PROG");
  EXPECT_EQ(fields, ".TEKI.ZOOM.VISI.CLOT.CAPT.POSX.BOLD.PROG");
  EXPECT_EQ(number, 3);
  EXPECT_EQ(zoom, 2.5);
  EXPECT_TRUE(visible);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(fileName, "C:\\x\\cat.bmp");
  EXPECT_EQ(picture, costume);
  EXPECT_EQ(kind, "LABEL");
  EXPECT_EQ(caption, "Hello");
  EXPECT_EQ(posx, -40);
  EXPECT_TRUE(bold);
  EXPECT_EQ(program, "FD 10\r\nRT 90");
}

// --- Loop ends, tags and skipping -------------------------------------------------

TEST(TaggedStreamReading, LoopsStopQuietlyAtAForeignTagWithoutConsumingIt) {
  // Layout: !TEKI with its zero word at 0..8, .POSX with bare 7 at 9..17, then a tag starting with
  // '#' at 18 that is neither a section nor a field.
  TaggedStream r(QByteArray("!TEKI") + Le32(0) + ".POSX" + Le32(7) + "#JUNK" + "more");
  std::string tag;
  ASSERT_TRUE(r.NextSection(tag));
  EXPECT_FALSE(r.NextSection(tag)) << "a field tag does not start a section";
  // The refused field tag is not consumed; the position stays just after the 9-byte section
  // header.
  EXPECT_EQ(r.Position(), 9);
  ASSERT_TRUE(r.NextField(tag));
  int32_t v = 0;
  ASSERT_TRUE(r.ReadBareInteger(v));
  EXPECT_FALSE(r.NextField(tag));
  EXPECT_FALSE(r.NextSection(tag));
  // Both loops stop at the '#' tag at offset 18 without reading it.
  EXPECT_EQ(r.Position(), 18);
  EXPECT_TRUE(r.Ok()) << "a foreign tag ends the record quietly";
}

TEST(TaggedStreamReading, ReadSectionIgnoresTheWordAfterTheTag) {
  // The reader takes any 9 bytes as a section header; its caller decides
  // what a tag without '!' means.
  TaggedStream r(QByteArray("!PHAS") + Le32(0x12345678) + ".SLEE" + Le32(0));
  std::string tag;
  ASSERT_TRUE(r.ReadSection(tag));
  EXPECT_EQ(tag, "!PHAS");
  ASSERT_TRUE(r.ReadSection(tag));
  EXPECT_EQ(tag, ".SLEE");
  EXPECT_TRUE(r.AtEnd());
}

// The second tag differs only in case. ExpectTag fails, names offset 5 and leaves the position at
// 5, because a failed read consumes nothing.
TEST(TaggedStreamReading, TagsAreComparedExactly) {
  TaggedStream r(QByteArray(".BKBM.bkbm"));
  EXPECT_TRUE(r.ExpectTag(".BKBM"));
  EXPECT_FALSE(r.ExpectTag(".BKBM"));
  EXPECT_THAT(Text(r.Error()), HasSubstr("expected tag \".BKBM\" at offset 5, found \".bkbm\""));
  EXPECT_EQ(r.Position(), 5);
}

// Fields the reader does not know are skipped with SkipValue by their length prefix: a string, a
// picture (prefixed with its bitmap size) and an empty payload.
TEST(TaggedStreamReading, UnknownTypedFieldsAreSkippedByTheirLength) {
  TaggedStream w;
  w.WriteSection("!OBJS");
  w.WriteFieldString(".FUTR", "a newer field");
  w.WriteFieldInteger(".POSX", 12);
  w.WriteFieldGraphic(".ICON", Pattern(4, 4, true));
  // A bare tag followed by a zero-length payload, the smallest typed value SkipValue can meet.
  w.WriteTag(".NONE");
  w.WritePayload(QByteArray());
  w.WriteFieldBoolean(".VISI", true);
  w.WriteSection("!PROG");
  ASSERT_TRUE(w.Ok());

  TaggedStream r(w.Data());
  std::string tag, skipped;
  ASSERT_TRUE(r.NextSection(tag));
  int32_t posx = 0;
  bool visible = false;
  while (r.NextField(tag)) {
    if (tag == ".POSX") {
      ASSERT_TRUE(r.ReadValue(posx));
    } else if (tag == ".VISI") {
      ASSERT_TRUE(r.ReadBoolean(visible));
    } else {
      skipped += tag;
      ASSERT_TRUE(r.SkipValue()) << Text(r.Error());
    }
  }
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(skipped, ".FUTR.ICON.NONE");
  EXPECT_EQ(posx, 12);
  EXPECT_TRUE(visible);
  ASSERT_TRUE(r.NextSection(tag));
  EXPECT_EQ(tag, "!PROG");
}

// --- Truncated and corrupt input -------------------------------------------------

TEST(TaggedStreamReading, TruncatedAndCorruptInputIsAnErrorThatConsumesNothing) {
  // A 4 x 4 24-bit bitmap, and a copy missing its last 10 bytes whose size serves as a short
  // prefix.
  QByteArray bitmap = platform::WriteBmp(Pattern(4, 4, true), 24);
  // A prefix of this size in front of the whole bitmap makes the reader see a bitmap whose pixel
  // data ends 10 bytes early.
  const QByteArray cutBitmap = bitmap.left(bitmap.size() - 10);
  std::string tag;
  std::string text = "untouched";
  int32_t number = 77;
  bool flag = true;
  QImage picture = Pattern(1, 1, true);
  QByteArray bytes("untouched");
  double real = 0.5;

  struct Case {
    const char* name;
    QByteArray data;
    qsizetype start;  // bytes before the failing read
    std::function<bool(TaggedStream&)> read;
    const char* message;
  };
  // Length prefixes are read as signed 32-bit values. 0xFFFFFFFF is reported as -1 and 0x80000000
  // as -2147483648, while 0x7FFFFFFF is compared with the bytes left after it. Unprintable tag
  // bytes, and the backslash, appear in messages as \xNN escapes.
  const Case cases[] = {
      {"truncated section tag", "!TE", 0, [&](TaggedStream& s) { return s.NextSection(tag); },
       "end of data at offset 0: a section tag needs 5 bytes, only 3 remain"},
      {"section tag without its word", QByteArray("!TEKI") + Bytes({0, 0}), 0,
       [&](TaggedStream& s) { return s.NextSection(tag); },
       "a section header needs 9 bytes, only 7 remain"},
      {"truncated field tag", ".PO", 0, [&](TaggedStream& s) { return s.NextField(tag); },
       "a tag needs 5 bytes, only 3 remain"},
      {"truncated tag", "!OB", 0, [&](TaggedStream& s) { return s.ReadTag(tag); },
       "a tag needs 5 bytes"},
      {"truncated length prefix", Bytes({2, 0}), 0,
       [&](TaggedStream& s) { return s.ReadString(text); },
       "a length prefix needs 4 bytes, only 2 remain"},
      {"field at the end without its value", QByteArray("!TEKI") + Le32(0) + ".VISI", 14,
       [&](TaggedStream& s) {
         // Offset 14 is the 9-byte section header plus the 5-byte field tag. The boolean's length
         // prefix is missing.
         return s.NextSection(tag) && s.NextField(tag) && s.ReadBoolean(flag);
       },
       "end of data at offset 14: a length prefix needs 4 bytes, only 0 remain"},
      {"bare value cut off", QByteArray(".ZOOM") + Bytes({0, 0, 0, 0, 0, 0, 0}), 5,
       [&](TaggedStream& s) { return s.NextField(tag) && s.ReadBareDouble(real); },
       "a double needs 8 bytes, only 7 remain"},
      {"bare integer cut off", Bytes({1, 2, 3}), 0,
       [&](TaggedStream& s) { return s.ReadBareInteger(number); }, "an integer needs 4 bytes"},
      {"bare boolean at the end", QByteArray(), 0,
       [&](TaggedStream& s) { return s.ReadBareBoolean(flag); },
       "a boolean needs 1 byte, only 0 remain"},
      {"header longer than the file", QByteArray(10, 'h'), 0,
       [&](TaggedStream& s) { return s.Skip(64); },
       "a block of bytes needs 64 bytes, only 10 remain"},
      {"bytes beyond the end", QByteArray(10, 'h'), 0,
       [&](TaggedStream& s) { return s.ReadBytes(11, bytes); }, "needs 11 bytes, only 10 remain"},
      {"string prefix 0x7FFFFFFF", Le32(0x7FFFFFFF) + "abc", 0,
       [&](TaggedStream& s) { return s.ReadString(text); },
       "length prefix 2147483647 at offset 0 is larger than the 3 bytes after it"},
      {"string prefix 0xFFFFFFFF", Le32(0xFFFFFFFF) + "abc", 0,
       [&](TaggedStream& s) { return s.ReadString(text); },
       "length prefix at offset 0 is negative (-1)"},
      {"string prefix 0x80000000", Le32(0x80000000) + "abc", 0,
       [&](TaggedStream& s) { return s.ReadString(text); }, "negative (-2147483648)"},
      {"string one byte short", Le32(4) + "abc", 0,
       [&](TaggedStream& s) { return s.ReadString(text); },
       "length prefix 4 at offset 0 is larger than the 3 bytes after it"},
      {"hostile prefix after a record",
       QByteArray("!OBJS") + Le32(0) + ".CAPT" + Le32(0x7FFFFFFF) + "Hi", 14,
       [&](TaggedStream& s) {
         // Again 14: the !OBJS header (9) plus the .CAPT tag (5), after which the hostile prefix
         // claims far more than the 2 bytes left.
         return s.NextSection(tag) && s.NextField(tag) && s.ReadString(text);
       },
       "length prefix 2147483647 at offset 14 is larger than the 2 bytes after it"},
      {"payload prefix 0x7FFFFFFF", Le32(0x7FFFFFFF) + "abc", 0,
       [&](TaggedStream& s) { return s.ReadPayload(bytes); }, "is larger than the 3 bytes"},
      {"skip prefix 0x7FFFFFFF", Le32(0x7FFFFFFF) + "abc", 0,
       [&](TaggedStream& s) { return s.SkipValue(); }, "is larger than the 3 bytes"},
      {"skip prefix 0xFFFFFFFF", Le32(0xFFFFFFFF) + "abc", 0,
       [&](TaggedStream& s) { return s.SkipValue(); }, "negative (-1)"},
      {"picture prefix 0x7FFFFFFF", Le32(0x7FFFFFFF) + bitmap, 0,
       [&](TaggedStream& s) { return s.ReadGraphic(picture); }, "is larger than the"},
      {"bitmap32 prefix 0xFFFFFFFF", Le32(0xFFFFFFFF) + bitmap, 0,
       [&](TaggedStream& s) { return s.ReadBitmap32(picture); }, "negative (-1)"},
      {"picture prefix shorter than its bitmap",
       Le32(static_cast<uint32_t>(cutBitmap.size())) + bitmap, 0,
       [&](TaggedStream& s) { return s.ReadGraphic(picture); },
       "picture at offset 0 cannot be read: bitmap pixel data is truncated"},
      {"picture that is not a bitmap", Le32(4) + "abcd", 0,
       [&](TaggedStream& s) { return s.ReadBitmap32(picture); },
       "picture at offset 0 cannot be read: not a bitmap file"},
      {"integer payload too long", Le32(8) + QByteArray(8, '\x11'), 0,
       [&](TaggedStream& s) { return s.ReadValue(number); },
       "integer at offset 0 has a payload of 8 bytes, expected 4"},
      {"integer payload too short", Le32(2) + Bytes({1, 2}), 0,
       [&](TaggedStream& s) { return s.ReadInteger(number); }, "payload of 2 bytes, expected 4"},
      {"integer payload cut off", Le32(4) + Bytes({1, 2}), 0,
       [&](TaggedStream& s) { return s.ReadValue(number); }, "larger than the 2 bytes after it"},
      {"boolean payload empty", Le32(0) + "T", 0,
       [&](TaggedStream& s) { return s.ReadBoolean(flag); },
       "boolean at offset 0 has a payload of 0 bytes, expected 1"},
      {"boolean payload too long", Le32(2) + "TT", 0,
       [&](TaggedStream& s) { return s.ReadBoolean(flag); }, "payload of 2 bytes, expected 1"},
      {"wrong field tag", QByteArray(".BKBX") + Le32(0), 0,
       [&](TaggedStream& s) { return s.ExpectTag(".BKBM"); },
       "expected tag \".BKBM\" at offset 0, found \".BKBX\""},
      {"unprintable tag", Bytes({'.', 0, 0x0A, 0xE1, '\\'}), 0,
       [&](TaggedStream& s) { return s.ExpectTag(".DRAW"); }, "found \".\\x00\\x0A\\xE1\\x5C\""},
  };
  // All cases share the destinations declared above, so the checks after the loop catch any
  // failing read that wrote to one of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaggedStream s(c.data);
    EXPECT_FALSE(c.read(s));
    EXPECT_FALSE(s.Ok());
    EXPECT_THAT(Text(s.Error()), HasSubstr(c.message));
    EXPECT_EQ(s.Position(), c.start) << "the failing read consumes nothing";
    EXPECT_EQ(s.Size(), c.data.size());
  }
  // Destinations keep their values when a read fails.
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(number, 77);
  EXPECT_TRUE(flag);
  EXPECT_EQ(picture, Pattern(1, 1, true));
  EXPECT_EQ(bytes, QByteArray("untouched"));
  EXPECT_EQ(real, 0.5);
}

TEST(TaggedStreamReading, ErrorsAreSticky) {
  // A good field, then a hostile length, then good fields again.
  TaggedStream w;
  w.WriteFieldInteger(".POSX", 1);
  w.WriteTag(".CAPT");
  // A raw prefix of 0x7FFFFFFF with no payload behind it, after the .CAPT tag. The read fails at
  // 18: the .POSX field (5 + 4 + 4 = 13) plus the .CAPT tag (5).
  w.WriteBytes(Le32(0x7FFFFFFF));
  w.WriteFieldInteger(".POSY", 2);
  w.WriteSection("!PROG");
  TaggedStream r(w.Data());

  std::string tag;
  int32_t v = 0;
  ASSERT_TRUE(r.NextField(tag) && r.ReadValue(v));
  ASSERT_TRUE(r.NextField(tag));
  std::string text;
  EXPECT_FALSE(r.ReadString(text));
  const QString first = r.Error();
  const qsizetype at = r.Position();
  EXPECT_THAT(Text(first), HasSubstr("at offset 18"));

  // Every further operation fails at once; the first message and the
  // position stay.
  const std::function<bool(TaggedStream&)> later[] = {
      [&](TaggedStream& s) { return s.SkipValue(); },
      [&](TaggedStream& s) { return s.Skip(1); },
      [&](TaggedStream& s) { return s.Seek(0); },
      [&](TaggedStream& s) { return s.NextField(tag); },
      [&](TaggedStream& s) { return s.NextSection(tag); },
      [&](TaggedStream& s) { return s.ReadTag(tag); },
      [&](TaggedStream& s) { return s.ReadBareInteger(v); },
      [&](TaggedStream& s) { return s.WriteFieldInteger(".POSX", 1); },
      [&](TaggedStream& s) { return s.WriteBytes("x"); },
  };
  // Readers, skips, Seek and writers alike must fail without changing the message, the position or
  // the data.
  for (const auto& op : later) {
    EXPECT_FALSE(op(r));
    EXPECT_EQ(r.Error(), first);
    EXPECT_EQ(r.Position(), at);
  }
  EXPECT_EQ(r.Data(), w.Data());
  // A reader's loop ends.
  int rounds = 0;
  while (r.NextField(tag) && rounds < 10) ++rounds;
  EXPECT_EQ(rounds, 0);
}

// With a picture budget, pictures are refused before they are decoded when
// their headers promise more pixels than the budget has left or than their
// bytes can hold; without one, only the bitmap reader's limits apply.
TEST(TaggedStreamReading, PictureBudget) {
  TaggedStream written;
  // Each 10 x 10 picture costs 100 pixels. With a budget of 150 the first read leaves 50, and the
  // second, at 100, is refused before decoding with the position unchanged.
  ASSERT_TRUE(written.WriteGraphic(Pattern(10, 10, true)));
  ASSERT_TRUE(written.WriteBitmap32(Pattern(10, 10, false)));
  {
    TaggedStream s(written.Data());
    s.SetPictureBudget(150);
    QImage picture;
    ASSERT_TRUE(s.ReadGraphic(picture));
    EXPECT_EQ(s.PictureBudget(), 50);
    const qsizetype at = s.Position();
    EXPECT_FALSE(s.ReadBitmap32(picture));
    EXPECT_THAT(Text(s.Error()), HasSubstr("declares 100 pixels, more than the 50"));
    EXPECT_EQ(s.Position(), at);
  }
  // An 8-bit run-length bitmap of 1000 x 1000 pixels in 60 bytes.
  const QByteArray rle = Bytes({'B', 'M'}) + Le32(60) + Le32(0) + Le32(58) + Le32(40) +
                         Le32(1000) + Le32(1000) + Bytes({1, 0, 8, 0}) + Le32(1) + Le32(2) +
                         Le32(0) + Le32(0) + Le32(1) + Le32(0) + Le32(0) + Bytes({0, 1});
  // The bitmap is prefixed with its own size, as a picture value is.
  const QByteArray payload = Le32(static_cast<uint32_t>(rle.size())) + rle;
  {
    // Without a budget only the bitmap reader's limits apply, and it builds the full 1000 x 1000
    // image.
    TaggedStream s(payload);
    QImage picture;
    EXPECT_TRUE(s.ReadGraphic(picture)) << Text(s.Error());
    EXPECT_EQ(picture.size(), QSize(1000, 1000));
  }
  {
    TaggedStream s(payload);
    // Any budget, even one far above a million pixels, also turns on the check of pixels against
    // bytes, and 1,000,000 pixels in 60 bytes are refused.
    s.SetPictureBudget(int64_t{1} << 30);
    QImage picture;
    EXPECT_FALSE(s.ReadGraphic(picture));
    EXPECT_THAT(Text(s.Error()), HasSubstr("declares 1000000 pixels in only 60 bytes"));
  }
  // Pictures the reader makes itself are charged too.
  TaggedStream s;
  // With no budget set any charge succeeds. Once 10 is set, a charge of 6 leaves 4, so 5 fails,
  // and the message names what was charged.
  EXPECT_TRUE(s.ChargePictureBudget(int64_t{1} << 40, "anything"));
  s.SetPictureBudget(10);
  EXPECT_TRUE(s.ChargePictureBudget(6, "a label"));
  EXPECT_FALSE(s.ChargePictureBudget(5, "a button"));
  EXPECT_THAT(Text(s.Error()), HasSubstr("a button"));
}

TEST(TaggedStreamReading, SeekOutsideTheDataIsAnError) {
  // Seeking to the end (3) is allowed, but -1 and 4 are not; the failed seek leaves the position
  // at 3 and names the data size.
  for (const qsizetype to : {qsizetype{-1}, qsizetype{4}}) {
    TaggedStream s(QByteArray("abc"));
    EXPECT_TRUE(s.Seek(3));
    EXPECT_FALSE(s.Seek(to));
    EXPECT_THAT(Text(s.Error()), HasSubstr("the data holds 3 bytes"));
    EXPECT_EQ(s.Position(), 3);
  }
}

// --- Files ----------------------------------------------------------------------

class TaggedStreamFiles : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary folder, which QTemporaryDir removes when the fixture is
  // destroyed.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Gives empty bytes for a file that cannot be opened, so comparing with expected contents still
  // fails visibly.
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // 64 filler bytes, then one !PROG section with one string field.
  static TaggedStream Document() {
    TaggedStream s;
    s.WriteBytes(QByteArray(64, ' '));
    s.WriteSection("!PROG");
    s.WriteFieldString(".PROG", "FD 10");
    return s;
  }

  QTemporaryDir dir_;
};

TEST_F(TaggedStreamFiles, SavedDocumentLoadsBackWhole) {
  const QString path = Path(QStringLiteral("work.lgx"));
  const TaggedStream saved = Document();
  QString error;
  ASSERT_TRUE(saved.SaveToFile(path, &error)) << Text(error);
  EXPECT_EQ(Contents(path), saved.Data());

  // The stream starts with other data and an error: Skip(5) with only 2 bytes left fails. The load
  // must clear both the data and the error.
  TaggedStream loaded(QByteArray("old"));
  loaded.Skip(1);
  loaded.Skip(5);  // an earlier failure does not outlive a new load
  ASSERT_FALSE(loaded.Ok());
  ASSERT_TRUE(loaded.LoadFromFile(path, &error)) << Text(error);
  EXPECT_TRUE(loaded.Ok());
  EXPECT_EQ(loaded.Position(), 0);
  EXPECT_EQ(loaded.Data(), saved.Data());

  // Saving again replaces the file.
  TaggedStream shorter;
  shorter.WriteSection("!DRAW");
  ASSERT_TRUE(shorter.SaveToFile(path));
  EXPECT_EQ(Contents(path), shorter.Data());
  ASSERT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(loaded.Data(), shorter.Data());
}

// A default stream holds no bytes and saves as an empty file. Loading that file replaces "old",
// and the section loop then ends with no error.
TEST_F(TaggedStreamFiles, EmptyFileLoadsAsAnEmptyStream) {
  const QString path = Path(QStringLiteral("empty.lgf"));
  ASSERT_TRUE(TaggedStream().SaveToFile(path));
  TaggedStream s(QByteArray("old"));
  ASSERT_TRUE(s.LoadFromFile(path));
  EXPECT_TRUE(s.AtEnd());
  std::string tag;
  EXPECT_FALSE(s.NextSection(tag));
  EXPECT_TRUE(s.Ok());
}

TEST_F(TaggedStreamFiles, UnreadableFilesLeaveAnEmptyStreamInTheErrorState) {
  // Three ways to fail: a missing file, a folder where a file is expected, and a file one byte
  // over TaggedStream::kMaxFileBytes.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
  const QString big = Path(QStringLiteral("big.lgx"));
  {
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(TaggedStream::kMaxFileBytes + 1));  // sparse: nothing is written
  }
  const struct {
    QString path;
    const char* message;
  } cases[] = {
      {Path(QStringLiteral("missing.lgx")), "cannot open"},
      {Path(QStringLiteral("folder")), "it is a folder"},
      {big, "is larger than 268435456 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.path));
    TaggedStream s(QByteArray("old contents"));
    QString error;
    EXPECT_FALSE(s.LoadFromFile(c.path, &error));
    EXPECT_THAT(Text(error), HasSubstr(c.message));
    EXPECT_THAT(Text(error), HasSubstr(Text(c.path)));
    // After a failed load the stream is empty, its error is the same message that was returned,
    // and its loops end at once.
    EXPECT_EQ(s.Error(), error);
    EXPECT_EQ(s.Size(), 0);
    std::string tag;
    EXPECT_FALSE(s.NextSection(tag));
  }
}

TEST_F(TaggedStreamFiles, FailedSaveLeavesTheEarlierFileIntact) {
  const QString path = Path(QStringLiteral("work.lgx"));
  ASSERT_TRUE(Document().SaveToFile(path));
  const QByteArray before = Contents(path);

  // A document whose writing failed is not saved.
  TaggedStream broken = Document();
  // "BAD" is 3 bytes, so the section write fails and the stream keeps the error. SaveToFile then
  // refuses and reports both that the file is not saved and that first error.
  EXPECT_FALSE(broken.WriteSection("BAD"));
  QString error;
  EXPECT_FALSE(broken.SaveToFile(path, &error));
  EXPECT_THAT(Text(error), HasSubstr("is not saved"));
  EXPECT_THAT(Text(error), HasSubstr("a tag is exactly 5 bytes"));
  // The file from the earlier save is unchanged.
  EXPECT_EQ(Contents(path), before);

  // A folder in the way, and a folder that does not exist.
  const QString folder = Path(QStringLiteral("folder"));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
  // Saving onto a folder and into a folder that does not exist must both fail, with the path in
  // the message.
  for (const QString& target : {folder, Path(QStringLiteral("nowhere/work.lgx"))}) {
    SCOPED_TRACE(Text(target));
    error.clear();
    EXPECT_FALSE(Document().SaveToFile(target, &error));
    EXPECT_THAT(Text(error), HasSubstr(Text(target)));
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // Lists only files, so the folder made above is not counted.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("work.lgx")})
      << "no temporary file is left behind";
}

}  // namespace
}  // namespace vidoka::platform::test
