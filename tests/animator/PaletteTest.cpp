/*
 * Exercises the palette and colour code: standard and quick-colour palettes, the text palette file
 * (.lgc) with its loading rules and its protected default file, the CMYK colour catalogue reader
 * and finder, and the HLS, CMYK and hex conversions. The PaletteText helper builds file bodies
 * with CRLF line ends. Every file is written into a QTemporaryDir. Load tests first fill the
 * colours with a marker value, so a check can show which entries loading left alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "AnimatorTestUtil.h"
#include "animator/ColorCatalog.h"
#include "animator/PaletteFile.h"

using namespace vidoka::animator;
using namespace vidoka::animator::test;

namespace {

QByteArray PaletteText(const QByteArray& count, const QList<QByteArray>& lines) {
  QByteArray text = QByteArray(kPaletteHeader) + "\r\n0100\r\n" + count + "\r\n";
  for (const QByteArray& line : lines) text += line + "\r\n";
  return text;
}

// Standard palettes have 256 entries (8-bit, the last white) or 16 (4-bit, version 0x0300). Quick
// colours are black and white at 1 bit, the whole 16-colour palette at 4 bits, and 32 picks from
// the palette at 8 bits. At 24 bits the result is a fixed set of 32 that does not depend on the
// palette passed, which here is an empty one.
TEST(Palette, QuickColoursByDepth) {
  const TLogPalette& eight = StandardPalette(TColorDepth::Bits8);
  ASSERT_EQ(eight.count, 256);
  EXPECT_EQ(eight.Colors()[255], qRgb(255, 255, 255));
  EXPECT_EQ(StandardPalette(TColorDepth::Bits4).count, 16);
  EXPECT_EQ(StandardPalette(TColorDepth::Bits4).version, 0x0300);

  EXPECT_EQ(QuickColorsForDepth(TColorDepth::Bits1, eight), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  EXPECT_EQ(QuickColorsForDepth(TColorDepth::Bits4, StandardPalette(TColorDepth::Bits4)),
            StandardPalette(TColorDepth::Bits4).Colors());
  const QList<QRgb> quick8 = QuickColorsForDepth(TColorDepth::Bits8, eight);
  ASSERT_EQ(quick8.size(), 32);
  // The checks fit index i * 8 for entries 1 and 30, while entry 31 is palette index 255 rather
  // than 248.
  EXPECT_EQ(quick8[1], eight.Colors()[8]);
  EXPECT_EQ(quick8[30], eight.Colors()[240]);
  EXPECT_EQ(quick8[31], eight.Colors()[255]);
  const QList<QRgb> quick24 = QuickColorsForDepth(TColorDepth::Bits24, TLogPalette());
  ASSERT_EQ(quick24.size(), 32);
  EXPECT_EQ(quick24[8], qRgb(255, 128, 0));
  EXPECT_EQ(quick24[20], qRgb(255, 160, 155));
  EXPECT_EQ(quick24[31], qRgb(224, 0, 112));
}

// Round trip: saving 16 colours and loading into a list pre-filled with 9,9,9 restores exactly the
// first Count entries and leaves entry 16 at the marker.
TEST(PaletteFile, SavedColoursLoadBack) {
  QTemporaryDir dir;
  TQuickColors colors = TQuickColors::BuiltIn();
  colors.Count = 16;
  colors.Colors[3] = qRgb(1, 2, 3);
  const QString path = PalettePath(dir.path(), "sajat");
  // PalettePath appends ".lgc" to the bare name inside the given folder.
  EXPECT_EQ(path, QDir(dir.path()).filePath("sajat.lgc"));
  ASSERT_EQ(SavePalette(colors, dir.path(), path), TPaletteSave::Saved);
  // The first 48 bytes cover the header, version, count 16 and the first colour's three decimal
  // values separated by single blanks.
  EXPECT_EQ(ReadAll(path).left(48), QByteArray("Tarnwick Animator Color Palette\r\n0100\r\n16\r\n0 0 0\r\n").left(48));
  TQuickColors back;
  back.Colors.fill(qRgb(9, 9, 9));
  ASSERT_TRUE(LoadPalette(back, path));
  EXPECT_EQ(back.Count, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back.Colors[i], colors.Colors[i]);
  EXPECT_EQ(back.Colors[16], qRgb(9, 9, 9));
}

// One load scenario: file bytes, whether LoadPalette should succeed, the Count expected
// afterwards, and sample entries to check.
struct LoadCase {
  const char* name;
  QByteArray text;
  bool loads;
  int count;
  std::vector<std::pair<int, QRgb>> colors;  // index, colour after loading
};

// Each case starts from 32 marker entries with Count 32. A failed load must leave both untouched.
// A count of 32 or an unreadable count loads as 31, and entry 31 is not written. Fields split at
// each single blank, so "10  20 30" gives 10, an empty field read as 0, then 20, and the fourth
// field is ignored. "x" reads as 0. Values are clamped to 0..255. LF-only line ends and a
// differently worded header are accepted. Version 0200 and a foreign header are rejected.
TEST(PaletteFile, LoadingRules) {
  const QRgb kept = qRgb(7, 7, 7);
  const std::vector<LoadCase> cases = {
      {"count 32 becomes 31; the 32nd keeps its value", PaletteText("32", {"1 2 3"}), true, 31,
       {{0, qRgb(1, 2, 3)}, {1, kept}, {31, kept}}},
      {"an unreadable count becomes 31", PaletteText("sok", {"4 5 6"}), true, 31, {{0, qRgb(4, 5, 6)}}},
      {"fields split at every single blank", PaletteText("2", {"10  20 30", "1 2 x"}), true, 2,
       {{0, qRgb(10, 0, 20)}, {1, qRgb(1, 2, 0)}}},
      {"values outside a byte are limited", PaletteText("1", {"-5 300 128"}), true, 1, {{0, qRgb(0, 255, 128)}}},
      {"a missing line keeps its colour", PaletteText("3", {"1 1 1"}), true, 3, {{0, qRgb(1, 1, 1)}, {1, kept}}},
      {"line ends without CR", QByteArray("Tarnwick's Animator - Color Palette\n0100\n1\n8 9 10\n"), true, 1,
       {{0, qRgb(8, 9, 10)}}},
      {"wrong version", QByteArray(kPaletteHeader) + "\r\n0200\r\n1\r\n1 2 3\r\n", false, 32, {{0, kept}}},
      {"wrong header", QByteArray("Animator Color Palette\r\n0100\r\n1\r\n1 2 3\r\n"), false, 32, {{0, kept}}},
      {"empty file", QByteArray(), false, 32, {}},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath("p.lgc");
    // Every case overwrites the same file path.
    ASSERT_TRUE(WriteAll(path, c.text));
    TQuickColors colors;
    colors.Colors.fill(kept);
    colors.Count = 32;
    EXPECT_EQ(LoadPalette(colors, path), c.loads);
    EXPECT_EQ(colors.Count, c.count);
    for (const auto& [index, color] : c.colors) EXPECT_EQ(colors.Colors[index], color) << index;
  }
  TQuickColors colors = TQuickColors::BuiltIn();
  // A file that does not exist fails to load.
  EXPECT_FALSE(LoadPalette(colors, dir.filePath("missing.lgc")));
  // Text one byte longer than kMaxPaletteFileBytes is refused by ParsePalette.
  EXPECT_FALSE(ParsePalette(QByteArray(kMaxPaletteFileBytes + 1, ' '), colors));
}

// EnsureDefaultPalette writes Alap.lgc with the built-in quick colours. SavePalette, given that
// folder, refuses the name in any letter case or without its extension, returns Protected and
// writes nothing. A second EnsureDefaultPalette leaves the file byte-for-byte as it was.
TEST(PaletteFile, TheDefaultPaletteIsWrittenOnceAndNeverOverwritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(EnsureDefaultPalette(dir.path()));
  const QString alap = QDir(dir.path()).filePath("Alap.lgc");
  const QByteArray written = ReadAll(alap);
  TQuickColors loaded;
  ASSERT_TRUE(LoadPalette(loaded, alap));
  EXPECT_EQ(loaded.Count, 31);  // a count of 32 reads back as 31
  EXPECT_EQ(loaded.Colors[30], BuiltInQuickColors()[30]);

  TQuickColors other;
  other.Count = 2;
  for (const QString name : {"Alap.lgc", "ALAP.LGC", "alap"}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(SavePalette(other, dir.path(), PalettePath(dir.path(), name)), TPaletteSave::Protected);
  }
  EXPECT_EQ(ReadAll(alap), written);
  // The refused saves created no other file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Alap.lgc"});
  EXPECT_TRUE(EnsureDefaultPalette(dir.path()));
  EXPECT_EQ(ReadAll(alap), written);
  // Elsewhere the name is an ordinary one.
  QTemporaryDir elsewhere;
  // The target lies outside the folder given as the first argument, so the same name is saved
  // normally.
  EXPECT_EQ(SavePalette(other, dir.path(), QDir(elsewhere.path()).filePath("Alap.lgc")), TPaletteSave::Saved);
  // The message text is compared as UTF-8, with a lone CR between its two sentences.
  EXPECT_EQ(QString::fromUtf8(kProtectedPaletteText), QString::fromUtf8("Az alap beállítást nem lehet módosítani,\rHasználjon másik nevet!"));
}

// Inks are fractions in 0..1. The cases fit channel = 255 - round(255 * min(1, ink + black)). For
// example, 0.5 cyan gives 255 - 128 = 127 red, and 0.998 magenta gives 255 - 254 = 1 green.
TEST(ColorCatalog, CmykRule) {
  struct Case {
    double c, m, y, k;
    QRgb rgb;
  };
  for (const Case t : {Case{0.5, 0, 0, 0, qRgb(127, 255, 255)}, Case{0, 0, 0, 1, qRgb(0, 0, 0)},
                       Case{1, 0.5, 0, 0.5, qRgb(0, 0, 127)}, Case{0, 0, 0, 0, qRgb(255, 255, 255)},
                       Case{0.002, 0.998, 0, 0, qRgb(254, 1, 255)}}) {
    TCatalogColor color;
    color.Cyan = t.c;
    color.Magenta = t.m;
    color.Yellow = t.y;
    color.Black = t.k;
    EXPECT_EQ(color.Rgb(), t.rgb) << t.c << " " << t.m << " " << t.y << " " << t.k;
  }
  // The integer overload takes 0..255 components and gives channel = 255 - ink - black: 255 - 30 =
  // 225, 255 - 100 = 155.
  EXPECT_EQ(CmykToRgb(30, 0, 100, 0), qRgb(225, 255, 155));
}

// The signature line matches regardless of case. The next line is the title, then one colour per
// line as Name^C^M^Y^K. Byte 0xE9 decodes to é. A comma is accepted as the decimal point, "x"
// reads as 0, blank lines are skipped, and a line with only a name gives zero inks, which is
// white.
TEST(ColorCatalog, ReadsNamesValuesAndTitle) {
  TColorCatalog catalog;
  QString error;
  ASSERT_TRUE(ParseCatalog("vidokacolortable v1.00\r\nK\xe9kek\r\nT\xfcrkiz^1^0,5^0.25^x\r\n\r\nCsak n\xe9v\r\n",
                           catalog, &error))
      << error.toStdString();
  EXPECT_EQ(catalog.Title, QString::fromUtf8("Kékek"));
  ASSERT_EQ(catalog.Colors.size(), 2);
  EXPECT_EQ(catalog.Colors[0].Name, QString::fromUtf8("Türkiz"));
  EXPECT_DOUBLE_EQ(catalog.Colors[0].Magenta, 0.5);
  EXPECT_DOUBLE_EQ(catalog.Colors[0].Yellow, 0.25);
  EXPECT_DOUBLE_EQ(catalog.Colors[0].Black, 0);
  EXPECT_EQ(catalog.Colors[1].Rgb(), qRgb(255, 255, 255));
  // A signature with version 1.01 is rejected.
  EXPECT_FALSE(ParseCatalog("VidokaColorTable V1.01\r\nX\r\n", catalog, &error));
}

// FindCatalogs searches subfolders, matches the .lct extension in any case, skips files without
// the signature, and sorts by title (Alfa before Béta).
TEST(ColorCatalog, FindsTheShippedCataloguesSortedByTitleAndSkipsOthers) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.filePath("Colors/deeper")));
  ASSERT_TRUE(WriteAll(dir.filePath("Colors/b.LCT"), "VidokaColorTable V1.00\r\nBéta\r\n"));
  ASSERT_TRUE(WriteAll(dir.filePath("Colors/deeper/a.lct"), "VidokaColorTable V1.00\r\nAlfa\r\nX^0^0^0^0\r\n"));
  ASSERT_TRUE(WriteAll(dir.filePath("Colors/bad.lct"), "Colour table\r\nRossz\r\n"));
  const QList<TColorCatalog> found = FindCatalogs(dir.filePath("Colors"));
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0].Title, "Alfa");
  EXPECT_TRUE(found[1].Path.endsWith("b.LCT"));

  // Checks the catalogues in the source tree's data/Colors: at least two, each titled, each with
  // at least 8 named colours, and every ink within 0..1.
  const QList<TColorCatalog> shipped = FindCatalogs(QStringLiteral(VIDOKA_SOURCE_DIR "/data/Colors"));
  ASSERT_GE(shipped.size(), 2);
  for (const TColorCatalog& catalog : shipped) {
    SCOPED_TRACE(catalog.Path.toStdString());
    EXPECT_FALSE(catalog.Title.isEmpty());
    EXPECT_GE(catalog.Colors.size(), 8);
    for (const TCatalogColor& color : catalog.Colors) {
      EXPECT_FALSE(color.Name.isEmpty());
      for (const double v : {color.Cyan, color.Magenta, color.Yellow, color.Black}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
      }
    }
  }
}

}  // namespace

#include "animator/ColorSpaces.h"

namespace vidoka::animator {
namespace {

// H, L and S each run on a 0..240 scale, with hue 0 red, 80 green and 160 blue. Greys have
// saturation 0 and report hue 160. HlsToRgb returns an opaque colour.
TEST(ColorSpaces, HlsOfKnownColours) {
  struct Case {
    QRgb rgb;
    THls hls;
  };
  const Case cases[] = {
      {qRgb(255, 0, 0), {0, 120, 240}},     {qRgb(0, 255, 0), {80, 120, 240}},
      {qRgb(0, 0, 255), {160, 120, 240}},   {qRgb(0, 0, 0), {160, 0, 0}},
      {qRgb(255, 255, 255), {160, 240, 0}}, {qRgb(127, 127, 127), {160, 120, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RgbToHls(c.rgb), c.hls) << std::hex << c.rgb;
    EXPECT_EQ(HlsToRgb(c.hls), c.rgb | 0xFF000000u) << std::hex << c.rgb;
  }
}

// Samples the RGB cube in steps of 17, 51 and 85, giving 16 x 6 x 4 colours. Integer HLS loses
// precision, so each channel may come back up to 3 off.
TEST(ColorSpaces, HlsRoundTripStaysClose) {
  for (int r = 0; r < 256; r += 17) {
    for (int g = 0; g < 256; g += 51) {
      for (int b = 0; b < 256; b += 85) {
        const QRgb back = HlsToRgb(RgbToHls(qRgb(r, g, b)));
        EXPECT_NEAR(qRed(back), r, 3);
        EXPECT_NEAR(qGreen(back), g, 3);
        EXPECT_NEAR(qBlue(back), b, 3);
      }
    }
  }
}

TEST(ColorSpaces, CmykAndHex) {
  // Black is 255 minus the largest channel, and each ink is 255 - channel - black. For (10,20,30):
  // black 225, cyan 20, magenta 10, yellow 0.
  EXPECT_EQ(RgbToCmyk(qRgb(255, 128, 0)), (TCmyk{0, 127, 255, 0}));
  EXPECT_EQ(RgbToCmyk(qRgb(10, 20, 30)), (TCmyk{20, 10, 0, 225}));
  EXPECT_EQ(CmykToRgb(20, 10, 0, 225), qRgb(10, 20, 30));
  // "$" is followed by blue, green and red as lowercase two-digit hex: 0x0f, 0xab, 0x12.
  EXPECT_EQ(HexOfColor(qRgb(0x12, 0xAB, 0x0F)), QStringLiteral("$0fab12"));
}

}  // namespace
}  // namespace vidoka::animator
