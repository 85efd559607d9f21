/*
 * Checks reading and writing of .ico, .cur and .ani files. Two tests compare exported bytes with
 * streams built by hand, and one saves and reopens every kind at four depths and three sizes.
 * Others open fixture files made by another encoder and compare their pixels with PNG copies
 * beside them. CursorDocument and OneCursor give a fixed 4 x 2 four-bit cursor, which later tests
 * reuse as animation frames or patch into damaged files. A damaged file must fail with a message
 * naming the path and the fault, and it must leave the target document's phases untouched.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "AnimatorTestUtil.h"
#include "animator/AniCur04.h"
#include "animator/CursorImport.h"
#include "animator/Dib.h"
#include "animator/Document.h"

using namespace vidoka::animator;
using namespace vidoka::animator::test;

namespace {

constexpr QRgb T = kTransparentPixel;

// Joins the fixture folder from the ANIMATOR_FIXTURES literal with a name, so "pil_1bit.ico"
// becomes that folder followed by "/pil_1bit.ico".
QString Fixture(const char* name) { return QStringLiteral(ANIMATOR_FIXTURES "/") + name; }

QImage Picture(int w, int h, const std::vector<QRgb>& pixels) {
  QImage image(w, h, QImage::Format_RGB32);
  // Pixels are taken row by row, so index i lands at (i % w, i / w); with w = 4, index 5 is (1,
  // 1). The vector must hold at least w * h entries.
  for (int i = 0; i < w * h; ++i) image.setPixel(i % w, i / w, pixels[i]);
  return image;
}

void CursorDocument(TPhaseList& list) {
  // Clear comes first so that the list starts with no phases and AddBlankPhase below makes phase
  // 0. The byte test depends on every value set here, including the two transparent pixels at
  // positions 1 and 6.
  list.Clear();
  list.PhaseWidth = 4;
  list.PhaseHeight = 2;
  list.DocType = TDocType::Cursor;
  list.ColorDepth = TColorDepth::Bits4;
  list.Palette = StandardPalette(TColorDepth::Bits4);
  list.HotSpotX = 1;
  list.HotSpotY = 0;
  list.AddBlankPhase().Picture = Picture(4, 2, {qRgb(255, 0, 0), T, qRgb(255, 255, 255), qRgb(0, 0, 0),
                                               qRgb(0, 0, 255), qRgb(0, 255, 0), T, qRgb(128, 128, 128)});
}

QByteArray OneCursor() {
  TPhaseList list;
  CursorDocument(list);
  // A known good .cur stream, reused as an animation frame and as the base that the damage cases
  // patch.
  return ExportAnimatedCursor(list, TCursorFile::Cursor);
}

// Spaces are dropped so that expected bytes can be grouped by field; each hex pair is one byte, so
// "0100" is the little-endian 1.
QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

TEST(CursorFile, OneImageCursorBytes) {
  const QByteArray bytes = OneCursor();
  QByteArray table;
  // Rebuilds the 16-entry colour table in file order (blue, green, red, then a zero byte), giving
  // 64 bytes. Together with the 40-byte header, two 4-byte colour rows and two 4-byte mask rows,
  // this makes the 120-byte image: 40 + 64 + 8 + 8.
  for (const QRgb c : StandardPalette(TColorDepth::Bits4).Colors()) {
    table.append(static_cast<char>(qBlue(c)));
    table.append(static_cast<char>(qGreen(c)));
    table.append(static_cast<char>(qRed(c)));
    table.append('\0');
  }
  const QByteArray expected =
      Hex("0000 0200 0100") +                                  // directory: cursor, one image
      Hex("04 02 10 00 0100 0000 78000000 16000000") +         // 4 x 2, 16 colours, hot spot (1, 0), 120 bytes at 22
      Hex("28000000 04000000 04000000 0100 0400") + QByteArray(24, '\0') +  // info header, height doubled
      table +                                                  // 16 entries blue, green, red, 0
      Hex("CA080000 90F00000") +                               // colour rows, bottom first; transparent is index 0
      Hex("20000000 40000000");                                // mask rows, bottom first
  // Comparing the hex text makes a failure print the differing bytes in readable form.
  EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
}

// Each "icon" chunk must hold exactly the .cur bytes that a one-phase export gives for that frame,
// so the expected stream is assembled from two separate exports.
TEST(CursorFile, TwoFrameAnimatedCursorBytes) {
  TPhaseList list;
  CursorDocument(list);
  list.DocType = TDocType::AnimatedCursor;
  list.AddBlankPhase().Picture = Picture(4, 2, std::vector<QRgb>(8, qRgb(0, 0, 0)));
  list.Phase(0).Delay = 100;
  list.Phase(1).Delay = 50;
  const QByteArray bytes = ExportAnimatedCursor(list, TCursorFile::Animated);

  TPhaseList one;
  CursorDocument(one);
  const QByteArray first = ExportAnimatedCursor(one, TCursorFile::Cursor);
  // Reusing the one-phase document with the second phase's picture yields the second frame with
  // the same depth, palette and hot spot.
  one.Phase(0).Picture = list.Phase(1).Picture;
  const QByteArray second = ExportAnimatedCursor(one, TCursorFile::Cursor);
  // 142 is the 22-byte directory plus the 120-byte image from the byte test; "8E000000" is 142 in
  // little-endian order.
  ASSERT_EQ(first.size(), 142);
  const QByteArray fram = QByteArray("LIST") + Hex("30010000") + "fram" +  // 4 + 2 * (8 + 142) = 304
                          "icon" + Hex("8E000000") + first + "icon" + Hex("8E000000") + second;
  // The 44 is the anih tag and length (8 bytes) plus its 36 bytes of data; the 16 is the rate
  // chunk's 8 header bytes plus two 4-byte rates; the 312 is the LIST chunk's 8 header bytes plus
  // its 304.
  const QByteArray expected =
      QByteArray("RIFF") + Hex("78010000") + "ACON" +  // 4 + 44 + 16 + 312 = 376
      "anih" + Hex("24000000") +
      Hex("24000000 02000000 02000000 00000000 00000000 00000000 00000000 06000000 01000000") +
      "rate" + Hex("08000000 06000000 03000000") +      // 100 ms = 6 jiffies, 50 ms = 3
      fram;
  EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
}

// One row per file kind: how to export it, the extension that picks the format on save, the type
// that must come back, and how many phases to make (several only for the animated kind).
struct RoundTrip {
  TCursorFile kind;
  const char* extension;
  TDocType type;
  int phases;
};

TEST(CursorFile, RoundTripsEveryKindAndDepth) {
  const std::vector<RoundTrip> kinds = {{TCursorFile::Icon, "ico", TDocType::Icon, 1},
                                        {TCursorFile::Cursor, "cur", TDocType::Cursor, 1},
                                        {TCursorFile::Animated, "ani", TDocType::AnimatedCursor, 3}};
  QTemporaryDir dir;
  for (const auto& kind : kinds) {
    for (const TColorDepth depth : {TColorDepth::Bits1, TColorDepth::Bits4, TColorDepth::Bits8, TColorDepth::Bits24}) {
      // 5 x 3 gives rows that need padding at every depth, and 256 x 1 reaches the width limit
      // that the export test names.
      for (const QSize size : {QSize(32, 32), QSize(5, 3), QSize(256, 1)}) {
        SCOPED_TRACE(testing::Message() << kind.extension << " at " << BitsOf(depth) << " bits, " << size.width()
                                        << " x " << size.height());
        TPhaseList list(size.width(), size.height());
        list.DocType = kind.type;
        list.ColorDepth = depth;
        list.Palette = StandardPalette(depth);
        // The hot spot sits at the right edge and at half the height, so swapped or clipped
        // coordinates fail the comparison.
        list.HotSpotX = size.width() - 1;
        list.HotSpotY = size.height() / 2;
        // Colours the depth can hold: its palette (24 bits: any).
        const QList<QRgb> colors = depth == TColorDepth::Bits24 ? QList<QRgb>{qRgb(1, 2, 3), qRgb(250, 128, 7), qRgb(9, 99, 199)}
                                                                : StandardPalette(depth).Colors();
        for (int i = 0; i < kind.phases; ++i) {
          TPhaseItem& phase = list.AddBlankPhase();
          // mid gives each phase a different tail of the colour list, for example phase 1 starts
          // at the second colour. T is appended so that every picture has transparent pixels and
          // the mask is exercised.
          QList<QRgb> some = colors.mid(i % colors.size());
          some.push_back(T);
          phase.Picture = Stripes(size.width(), size.height(), some);
          // Delays become 50, 100 and 150 ms; as multiples of 50 ms (3 jiffies), they convert to
          // jiffies and back without rounding.
          phase.Delay = 50 * (i + 1);
        }
        const QString path = dir.filePath(QStringLiteral("doc.") + kind.extension);
        QString error;
        ASSERT_TRUE(SaveDocument(list, path, {}, &error)) << error.toStdString();
        TPhaseList back;
        ASSERT_EQ(OpenDocument(path, back, {}, &error), TLoadStatus::Ok) << error.toStdString();
        EXPECT_EQ(back.DocType, kind.type);
        ASSERT_EQ(back.Count(), kind.phases);
        EXPECT_EQ(back.PhaseWidth, size.width());
        EXPECT_EQ(back.PhaseHeight, size.height());
        // Icons carry no hot spot, so only the cursor kinds are compared.
        if (kind.type != TDocType::Icon) {
          EXPECT_EQ(back.HotSpotX, list.HotSpotX);
          EXPECT_EQ(back.HotSpotY, list.HotSpotY);
        }
        for (int i = 0; i < kind.phases; ++i) {
          EXPECT_EQ(back.Phase(i).Picture, list.Phase(i).Picture) << "phase " << i;
          // Only the .ani kind stores delays.
          if (kind.kind == TCursorFile::Animated) {
            EXPECT_EQ(back.Phase(i).Delay, list.Phase(i).Delay);
          }
        }
      }
    }
  }
}

// Pillow's picture: a pixel whose alpha is below 128 must be our transparent
// colour, every other pixel the same colour.
void ExpectLikePillow(const QImage& ours, const QString& png) {
  const QImage want = QImage(png).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(want.isNull()) << png.toStdString();
  ASSERT_EQ(ours.size(), want.size());
  for (int y = 0; y < want.height(); ++y) {
    for (int x = 0; x < want.width(); ++x) {
      const QRgb w = want.pixel(x, y);
      // Alpha below 128 maps to the transparent colour, and any other pixel is made opaque so that
      // only its colour counts; for example 0x80112233 is expected as 0xFF112233. ASSERT stops at
      // the first differing pixel.
      const QRgb expected = qAlpha(w) < 128 ? T : (w | 0xFF000000u);
      ASSERT_EQ(ours.pixel(x, y), expected) << png.toStdString() << " at " << x << "," << y;
    }
  }
}

TEST(CursorFile, IconsAndCursorsWrittenByPillowOpenWithTheirPixels) {
  struct Case {
    const char* file;
    TDocType type;
    QSize size;
    QPoint hotSpot;
  };
  // Icons have no hot spot, so (0, 0) is expected for them. The two multi-image icons must open as
  // one 16 x 16 phase.
  const std::vector<Case> cases = {
      {"pil_1bit.ico", TDocType::Icon, {16, 16}, {0, 0}},
      {"pil_8bit.ico", TDocType::Icon, {16, 16}, {0, 0}},
      {"pil_24bit.ico", TDocType::Icon, {16, 16}, {0, 0}},
      {"pil_32bit.ico", TDocType::Icon, {16, 16}, {0, 0}},
      {"pil_png_three_sizes.ico", TDocType::Icon, {16, 16}, {0, 0}},
      {"pil_bmp_two_sizes.ico", TDocType::Icon, {16, 16}, {0, 0}},
      {"pil_24bit_hot_5_7.cur", TDocType::Cursor, {32, 32}, {5, 7}},
      {"pil_32bit_hot_0_31.cur", TDocType::Cursor, {32, 32}, {0, 31}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TPhaseList list;
    QString error;
    ASSERT_EQ(OpenDocument(Fixture(c.file), list, {}, &error), TLoadStatus::Ok) << error.toStdString();
    EXPECT_EQ(list.DocType, c.type);
    EXPECT_EQ(QSize(list.PhaseWidth, list.PhaseHeight), c.size);
    EXPECT_EQ(QPoint(list.HotSpotX, list.HotSpotY), c.hotSpot);
    ASSERT_EQ(list.Count(), 1);
    if (c.type == TDocType::Icon) {
      EXPECT_EQ(list.Phase(0).Delay, 0);
    }
    // The reference picture sits beside the fixture with the same base name; the pattern replaces
    // only a trailing .ico or .cur.
    ExpectLikePillow(list.Phase(0).Picture, Fixture(c.file).replace(QRegularExpression("\\.(ico|cur)$"), ".png"));
  }
}

TEST(CursorFile, AnimatedCursorAroundPillowsCursorsOpensFrameByFrame) {
  TPhaseList list;
  QString error;
  ASSERT_EQ(OpenDocument(Fixture("pil_two_frames.ani"), list, {}, &error), TLoadStatus::Ok) << error.toStdString();
  EXPECT_EQ(list.DocType, TDocType::AnimatedCursor);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Phase(0).Delay, 100);
  EXPECT_EQ(list.Phase(1).Delay, 200);
  EXPECT_EQ(QPoint(list.HotSpotX, list.HotSpotY), QPoint(2, 3));
  ExpectLikePillow(list.Phase(0).Picture, Fixture("pil_two_frames_1.png"));
  ExpectLikePillow(list.Phase(1).Picture, Fixture("pil_two_frames_2.png"));

  // Reads the file a second time at the chunk level to check that the info entries and the anih
  // data are kept exactly as stored.
  TAniCursor ani;
  ASSERT_TRUE(ani.Read(ReadAll(Fixture("pil_two_frames.ani"))));
  EXPECT_EQ(ani.Info[13], QByteArray("Two frames\0", 11));  // INAM, kept as read
  EXPECT_EQ(ani.Anih.size(), 36);
}

TEST(CursorFile, AnimatedCursorOfSixFramesGivesSixPhases) {
  TPhaseList list(32, 32);
  list.DocType = TDocType::AnimatedCursor;
  list.ColorDepth = TColorDepth::Bits4;
  list.Palette = StandardPalette(TColorDepth::Bits4);
  const QList<QRgb> colors = {qRgb(0, 0, 0), qRgb(255, 0, 0), T};
  // mid(0, 1 + i % 3) gives frames of 1, 2, 3, 1, 2 and 3 colours, so neighbouring frames differ;
  // only the last frame is compared.
  for (int i = 0; i < 6; ++i) list.AddBlankPhase().Picture = Stripes(32, 32, colors.mid(0, 1 + i % 3));
  const QByteArray bytes = ExportAnimatedCursor(list, TCursorFile::Animated);
  TPhaseList back;
  ASSERT_TRUE(ImportCursorFile(bytes, back));
  EXPECT_EQ(back.Count(), 6);
  EXPECT_EQ(back.PhaseWidth, 32);
  EXPECT_EQ(back.Phase(5).Picture, list.Phase(5).Picture);
}

TEST(CursorFile, FramesOfAnotherSizeAreScaledToTheFirst) {
  TPhaseList small(2, 2);
  small.ColorDepth = TColorDepth::Bits24;
  small.AddBlankPhase().Picture = Picture(2, 2, {qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), T});
  TPhaseList big(4, 4);
  big.ColorDepth = TColorDepth::Bits24;
  big.AddBlankPhase().Picture = Pattern(4, 4, 1);
  // Two .cur frames of different sizes are wrapped with rates 3 and 3. The import takes the first
  // frame's 2 x 2 as the phase size and scales the 4 x 4 frame down to it.
  const QByteArray ani = TAniCursor::WriteAnimated(
      {ExportAnimatedCursor(small, TCursorFile::Cursor), ExportAnimatedCursor(big, TCursorFile::Cursor)}, {3, 3});
  TPhaseList list;
  QString error;
  ASSERT_TRUE(ImportCursorFile(ani, list, &error)) << error.toStdString();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(QSize(list.PhaseWidth, list.PhaseHeight), QSize(2, 2));
  EXPECT_EQ(list.Phase(1).Picture.size(), QSize(2, 2));
  EXPECT_EQ(list.Phase(0).Picture.pixel(1, 1), T);  // the mask made it transparent again
  EXPECT_EQ(list.Phase(1).Picture.pixel(0, 0), Pattern(4, 4, 1).pixel(0, 0));
}

TEST(CursorFile, RatesAndSequenceGiveTheDelays) {
  // Two frames, default rate 12 jiffies; a sequence 1, 0 with rates 3, 30:
  // frame 0 is shown at step 1 (30 jiffies = 500 ms), frame 1 at step 0.
  std::vector<QByteArray> frames;
  frames.push_back(OneCursor());
  frames.push_back(frames.front());
  QByteArray bytes = TAniCursor::WriteAnimated(frames, {12, 12});
  TAniCursor plain;
  ASSERT_TRUE(plain.Read(bytes));
  EXPECT_EQ(plain.FrameRates, (std::vector<uint32_t>{12, 12}));
  // Insert a "seq " chunk and new rates before the frame list.
  const qsizetype fram = bytes.indexOf("LIST");
  bytes.insert(fram, QByteArray("seq ") + Hex("08000000 01000000 00000000"));
  const qsizetype rate = bytes.indexOf("rate");
  // Skipping the 4-byte tag and 4-byte length overwrites both rates (12, 12) with 3 and 30 (0x1E).
  bytes.replace(rate + 8, 8, Hex("03000000 1E000000"));
  // The RIFF size becomes 16, far less than the file holds; the import must still read every chunk
  // up to the end of the bytes.
  bytes.replace(4, 4, Hex("10000000"));  // a RIFF size that is wrong: the file's end counts
  TPhaseList list;
  QString error;
  ASSERT_TRUE(ImportCursorFile(bytes, list, &error)) << error.toStdString();
  // Frame 0 takes step 1's rate: 30 jiffies * 1000 / 60 = 500 ms. Frame 1 takes step 0's 3 jiffies
  // = 50 ms.
  EXPECT_EQ(list.Phase(0).Delay, 500);
  EXPECT_EQ(list.Phase(1).Delay, 50);
}

// Name for the trace, extension that picks the reader, file bytes, and a text the error message
// must contain.
struct BadFile {
  const char* name;
  const char* extension;
  QByteArray bytes;
  const char* says;
};

TEST(CursorFile, DamagedFilesGiveAClearErrorAndChangeNothing) {
  const QByteArray cursor = OneCursor();
  TPhaseList two;
  CursorDocument(two);
  two.AddBlankPhase();
  const QByteArray ani = ExportAnimatedCursor(two, TCursorFile::Animated);
  // b is taken by value, so every case patches its own copy. The replacement has the same length
  // as the bytes it covers, so the file size does not change.
  const auto patched = [](QByteArray b, qsizetype at, const QByteArray& with) { return b.replace(at, with.size(), with); };
  // Offsets used: 2 and 4 are the directory's type and image count; 14 and 18 are the entry's byte
  // size and data offset (6 + 8, 6 + 12); 22 + n lands inside the info header. For the .ani file,
  // 16 is the anih length after RIFF, size, ACON and anih. "cut mask" drops 7 bytes and sets the
  // size to 0x71 = 120 - 7. "cut colours" keeps 40 + 64 + 2 image bytes and sets the size to 0x6A
  // = 106. In both, the directory agrees with the file and only the rows run short.
  const std::vector<BadFile> cases = {
      {"directory type 3", "cur", patched(cursor, 2, Hex("0300")), "directory type 3"},
      {"no images", "ico", patched(cursor, 4, Hex("0000")), "no image"},
      {"cut directory", "cur", cursor.left(10), "truncated"},
      {"image beyond the file", "cur", patched(cursor, 18, Hex("00010000")), "beyond"},
      {"image size beyond the file", "ico", patched(cursor, 14, Hex("FFFFFF7F")), "beyond"},
      {"odd height", "cur", patched(cursor, 22 + 8, Hex("05000000")), "not an icon size"},
      {"huge width", "cur", patched(cursor, 22 + 4, Hex("00000100")), "not an icon size"},
      {"cut mask", "cur", patched(cursor.left(cursor.size() - 7), 14, Hex("71000000")), "mask rows"},
      {"cut colours", "cur", patched(cursor.left(22 + 40 + 64 + 2), 14, Hex("6A000000")), "colour rows"},
      {"colour table too long", "cur", patched(cursor, 22 + 32, Hex("11000000")), "too long"},
      {"run-length image", "ico", patched(cursor, 22 + 16, Hex("02000000")), "compression 2"},
      {"not a cursor at all", "ani", QByteArray("GIF89a......"), "directory type"},
      {"RIFF of another form", "ani", patched(ani, 8, "WAVE"), "ACON"},
      {"chunk longer than the file", "ani", patched(ani, 16, Hex("FFFFFF0F")), "runs past"},
      {"frame damaged", "ani", patched(ani, ani.indexOf("icon") + 8 + 2, Hex("0900")), "frame 1"},
      {"no frames", "ani", QByteArray("RIFF") + Hex("04000000") + "ACON", "no frames"},
      {"short anih", "ani", QByteArray("RIFF") + Hex("0E000000") + "ACON" + "anih" + Hex("02000000") + "xx",
       "too short"},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QStringLiteral("bad.") + c.extension);
    ASSERT_TRUE(WriteAll(path, c.bytes));
    TPhaseList list(3, 3);
    // The target holds two 3 x 3 phases before each open, so the checks afterwards prove that a
    // failed load replaced nothing.
    Fill(list, 2, 3, 3);
    QString message;
    EXPECT_EQ(OpenDocument(path, list, {}, &message), TLoadStatus::Failed);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Phase(1).Picture, Pattern(3, 3, 1));
  }
}

// A width of 300 is over the icon limit; the message must state the limit and the result must be
// empty.
TEST(CursorFile, ExportRefusesWhatTheFormatCannotHold) {
  TPhaseList list(300, 10);
  Fill(list, 1, 300, 10);
  QString error;
  EXPECT_TRUE(ExportAnimatedCursor(list, TCursorFile::Icon, &error).isEmpty());
  EXPECT_TRUE(error.contains("at most 256")) << error.toStdString();
  // Two phases cannot be stored as one .cur; the message must point to .ani, and the same list
  // exports as an animation.
  Fill(list, 2, 8, 8);
  EXPECT_TRUE(ExportAnimatedCursor(list, TCursorFile::Cursor, &error).isEmpty());
  EXPECT_TRUE(error.contains(".ani")) << error.toStdString();
  EXPECT_FALSE(ExportAnimatedCursor(list, TCursorFile::Animated, &error).isEmpty());
}

// The cases show that white always counts as a drawn colour: black alone or red with white fits 1
// bit, but black with red (three colours with white) needs 4 bits, and 17 colours need 8.
TEST(CursorFile, DepthComesFromTheColoursDrawnOnWhite) {
  struct Case {
    const char* name;
    QList<QRgb> colors;
    TColorDepth depth;
  };
  const std::vector<Case> cases = {
      {"black only: black and white", {qRgb(0, 0, 0), T}, TColorDepth::Bits1},
      {"red and white", {qRgb(255, 0, 0), qRgb(255, 255, 255)}, TColorDepth::Bits1},
      {"black and red: three with white", {qRgb(0, 0, 0), qRgb(255, 0, 0)}, TColorDepth::Bits4},
      {"sixteen standard colours", StandardPalette(TColorDepth::Bits4).Colors(), TColorDepth::Bits4},
      {"seventeen", StandardPalette(TColorDepth::Bits8).Colors().mid(20, 17), TColorDepth::Bits8},
      {"more than 256 (400 distinct)", {}, TColorDepth::Bits24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPhaseList list(20, 20);
    list.AddBlankPhase().Picture = c.colors.isEmpty() ? Pattern(20, 20, 0) : Stripes(20, 20, c.colors);
    TLogPalette palette;
    // Starting from an empty palette, the chosen palette must contain every drawn colour other
    // than the transparent one. It must also fit the depth: at most 1 << bits entries, for example
    // 16 at 4 bits.
    EXPECT_EQ(DepthFromColors(list, TLogPalette(), palette), c.depth);
    if (c.depth != TColorDepth::Bits24) {
      for (const QRgb color : c.colors) {
        if (color != T) {
          EXPECT_TRUE(palette.Colors().contains(color));
        }
      }
      EXPECT_LE(palette.count, 1 << BitsOf(c.depth));
    }
  }
}

}  // namespace
