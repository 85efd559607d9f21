// Pen strokes (round tips and spray), colour conversion and the exact-colour
// flood fill on ARGB32 bitmaps.
#include "world/PenStroke.h"
#include "../common/Maze.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vidoka::world {
namespace {

// Opaque white, black and red in the 0xAARRGGBB layout QRgb uses.
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;

// Every pixel of the result is `value`, so Filled(w, h, 0) is a fully transparent black bitmap.
QImage Filled(int width, int height, QRgb value) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(value);
  return image;
}

// Reads the pixel by treating the scan line as an array of 32-bit QRgb values, so it is only
// meaningful for 32-bit formats, and there is no bounds check: callers keep x and y inside the
// image.
QRgb At(const QImage& image, int x, int y) {
  return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// Writes one 32-bit pixel the same way as At, with the same need for in-range coordinates.
void Set(QImage& image, int x, int y, QRgb value) { reinterpret_cast<QRgb*>(image.scanLine(y))[x] = value; }

// Lowercase hex without leading zeros, so a transparent black pixel prints as "0x0".
std::string Hex(QRgb value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

// "" when the images are equal, else where and how they first differ.
std::string FirstDifference(const QImage& got, const QImage& want) {
  // Size is compared before any pixel is read, so the scan below stays in bounds for both images.
  if (got.size() != want.size()) return "size differs";
  if (got.format() != want.format()) return "format differs";
  // The scan goes row by row, so the difference reported is the topmost one and, within that row,
  // the leftmost.
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if (At(got, x, y) != At(want, x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): got " + Hex(At(got, x, y)) + ", want " +
               Hex(At(want, x, y));
  return "";
}

// Rows of '#' (pixel equals `ink`) and '.' (anything else), '\n' after each.
std::string Picture(const QImage& image, QRgb ink, int left, int top, int width, int height) {
  // The rectangle must lie inside the image because At does not clip.
  std::string out;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) out += At(image, x, y) == ink ? '#' : '.';
    out += '\n';
  }
  return out;
}

// A background with varied colours and alphas (some fully transparent), so
// that paint and erase both change visible values.
QImage Background(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Alpha is 0 on every pixel where x + y is a multiple of 5, else one of 0x3F, 0x7F, 0xBF or
      // 0xFF chosen by (x + 2y) mod 4; for (1, 0) that gives 0x7F, and the low bits give 37, so
      // the pixel is 0x7F000025.
      const uint32_t alpha = (x + y) % 5 == 0 ? 0u : 0x40u * static_cast<uint32_t>((x + 2 * y) % 4) + 0x3Fu;
      Set(image, x, y, (alpha << 24) | static_cast<uint32_t>((x * 37 + y * 91) & 0xFFFFFF));
    }
  return image;
}

// ---------------------------------------------------------------------------
// Colours

TEST(PenStrokeColor, WindowsColourToPixelAndBack) {
  // Each case pairs a 0x00BBGGRR colour value with the opaque pixel it must become.
  struct Case {
    uint32_t win;
    QRgb pixel;
  };
  const Case cases[] = {
      {0x00563412u, 0xFF123456u},  // 0x00BBGGRR -> 0xFFRRGGBB
      {0x000000FFu, 0xFFFF0000u},  // red
      {0x0000FF00u, 0xFF00FF00u},  // green
      {0x00FF0000u, 0xFF0000FFu},  // blue
      {0x00000000u, 0xFF000000u},  // black is opaque
  };
  // Both directions are checked for every pair, so the two conversions must be exact inverses on
  // these values.
  for (const Case& c : cases) {
    EXPECT_EQ(WinColorToPixel(c.win), c.pixel) << Hex(c.win);
    EXPECT_EQ(PixelToWinColor(c.pixel), c.win) << Hex(c.pixel);
  }
  // The high byte of a colour value and the alpha of a pixel are dropped.
  EXPECT_EQ(WinColorToPixel(0xAB563412u), 0xFF123456u);
  EXPECT_EQ(PixelToWinColor(0x00123456u), 0x00563412u);
  EXPECT_EQ(PixelToWinColor(0x80123456u), 0x00563412u);
}

// ---------------------------------------------------------------------------
// Tip masks

std::string MaskPicture(int side) {
  // Builds a picture in the same '#' and '.' format as the masks in kTipCases, using only
  // TipRowSpan, so a mask can be compared as a string.
  std::string out;
  for (int row = 0; row < side; ++row) {
    // When TipRowSpan returns false the whole row prints as '.', whatever left and right hold.
    int left = -1, right = -1;
    const bool any = TipRowSpan(side, row, &left, &right);
    // The span is inclusive at both ends.
    for (int i = 0; i < side; ++i) out += any && i >= left && i <= right ? '#' : '.';
    out += '\n';
  }
  return out;
}

// The masks worked out by hand from the rule "pixel (i, j) is inside when
// (2i + 1 - s)^2 + (2j + 1 - s)^2 < (s - 2)^2". Two of them in full:
//   s = 3: only (1, 1) gives 0 + 0 < 1; any other pixel has a term of 4.
//   s = 6: (s - 2)^2 = 16. Row 1 (term 9): (2i - 5)^2 < 7 gives i = 2, 3.
//          Row 2 (term 1): (2i - 5)^2 < 15 gives i = 1 .. 4. Row 0 (25) is
//          empty; rows 3, 4, 5 mirror rows 2, 1, 0.
struct TipCase {
  // kind and width go to TipSide; side is the square it must return, and mask is the expected
  // picture of that square, one row per line.
  int kind;
  int width;
  int side;
  const char* mask;
};

// The expected sides follow width + 2 for the round pen and 2 * width + 4 for the round brush
// (brush width 3 gives 10), the same formula ReferenceStroke uses. Side 2 has (s - 2)^2 = 0, so no
// pixel is inside and the mask is blank.
const TipCase kTipCases[] = {
    {pkRoundPen, 0, 2, "..\n..\n"},
    {pkRoundPen, 1, 3, "...\n.#.\n...\n"},
    {pkRoundPen, 2, 4, "....\n.##.\n.##.\n....\n"},
    {pkRoundPen, 3, 5, ".....\n.###.\n.###.\n.###.\n.....\n"},
    {pkRoundPen, 5, 7,
     ".......\n"
     "..###..\n"
     ".#####.\n"
     ".#####.\n"
     ".#####.\n"
     "..###..\n"
     ".......\n"},
    {pkRoundBrush, 0, 4, "....\n.##.\n.##.\n....\n"},
    {pkRoundBrush, 1, 6,
     "......\n"
     "..##..\n"
     ".####.\n"
     ".####.\n"
     "..##..\n"
     "......\n"},
    {pkRoundBrush, 2, 8,
     "........\n"
     "..####..\n"
     ".######.\n"
     ".######.\n"
     ".######.\n"
     ".######.\n"
     "..####..\n"
     "........\n"},
    {pkRoundBrush, 3, 10,
     "..........\n"
     "...####...\n"
     "..######..\n"
     ".########.\n"
     ".########.\n"
     ".########.\n"
     ".########.\n"
     "..######..\n"
     "...####...\n"
     "..........\n"},
    {pkRoundBrush, 5, 14,
     "..............\n"
     ".....####.....\n"
     "...########...\n"
     "..##########..\n"
     "..##########..\n"
     ".############.\n"
     ".############.\n"
     ".############.\n"
     ".############.\n"
     "..##########..\n"
     "..##########..\n"
     "...########...\n"
     ".....####.....\n"
     "..............\n"},
};

// The mask is drawn from the side alone, so equal sides must give equal masks: brush width 0 and
// pen width 2 both have side 4 and the same picture.
TEST(PenStrokeTip, SideAndMaskPerKindAndWidth) {
  for (const TipCase& c : kTipCases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " width " + std::to_string(c.width));
    EXPECT_EQ(TipSide(c.kind, c.width), c.side);
    EXPECT_EQ(MaskPicture(c.side), c.mask);
  }
}

// A zero-length stroke draws exactly one tip, its top-left at the point
// minus side div 2.
TEST(PenStrokeTip, ZeroLengthStrokeDrawsOneTipAtThePoint) {
  // The point (20, 20) on a 41 x 41 bitmap leaves room for the largest tip here, side 14, which
  // spans columns 13 to 26.
  for (const TipCase& c : kTipCases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " width " + std::to_string(c.width));
    QImage image = Filled(41, 41, 0);
    DrawPenLine(image, 20, 20, 20, 20, c.kind, c.width, kRed, TStrokeMode::Paint);
    // For an even side the tip's centre falls right of and below the point: side 4 gives m = 2, so
    // the tip covers columns 18 to 21 around x = 20.
    const int m = c.side / 2;
    EXPECT_EQ(Picture(image, kRed, 20 - m, 20 - m, c.side, c.side), c.mask);
    QImage tipOnly = Filled(41, 41, 0);
    // Each mask row holds side + 1 characters with its newline, hence the index y * (side + 1) +
    // x.
    for (int y = 0; y < c.side; ++y)
      for (int x = 0; x < c.side; ++x)
        if (c.mask[y * (c.side + 1) + x] == '#') Set(tipOnly, 20 - m + x, 20 - m + y, kRed);
    // Comparing the whole bitmap against a tip-only copy catches stray pixels outside the side x
    // side square, which the first comparison cannot see.
    EXPECT_EQ(FirstDifference(image, tipOnly), "") << "pixels outside the tip changed";
  }
}

TEST(PenStrokeTip, RowSpanRejectsRowsOutsideAndTinySides) {
  // Both outputs start at 7 so the final checks show that a rejected row leaves them untouched.
  int left = 7, right = 7;
  // Rows -1 and 5 sit just outside the valid rows 0 to 4 of a side-5 tip.
  EXPECT_FALSE(TipRowSpan(5, -1, &left, &right));
  EXPECT_FALSE(TipRowSpan(5, 5, &left, &right));
  // Sides up to 2 must report no span, which matches ReferenceStroke drawing nothing when s <= 2.
  for (int side : {-3, 0, 1, 2}) EXPECT_FALSE(TipRowSpan(side, 0, &left, &right)) << side;
  EXPECT_EQ(left, 7);
  EXPECT_EQ(right, 7);
}

TEST(PenStrokeTip, HugeSidesNeitherOverflowNorMisbehave) {
  // The middle row of an odd side s spans 1 .. s - 2; the squares near
  // 2^62 overflow anything narrower than 64 bits.
  int left = 0, right = 0;
  ASSERT_TRUE(TipRowSpan(INT_MAX, INT_MAX / 2, &left, &right));
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, INT_MAX - 2);
  // Widths far beyond any page stay positive and wider than twice the
  // largest page diagonal (1024 x 768: 1280), so they still cover the page.
  EXPECT_GE(TipSide(pkRoundBrush, INT_MAX), 2 * 1280);
  EXPECT_GE(TipSide(pkRoundPen, INT_MAX), 2 * 1280);
  // A very negative width must not wrap round to a huge side; a side of 2 or less has an empty
  // tip.
  EXPECT_LE(TipSide(pkRoundBrush, INT_MIN), 2);
  EXPECT_LE(TipSide(pkRoundPen, INT_MIN), 2);
}

// ---------------------------------------------------------------------------
// Round strokes against the tip-by-tip definition

// The step point as the stroke defines it.
struct ReferenceWalk {
  // x0, y0 is the start, sx, sy the change per step and len the rounded Euclidean length. The 0.1
  // defaults stay only when len is 0, and then only t = 0 is used, where the step is multiplied by
  // zero.
  double x0, y0, sx = 0.1, sy = 0.1;
  int64_t len;
  ReferenceWalk(int ax, int ay, int bx, int by) : x0(ax), y0(ay) {
    // The differences are taken in double so that ends at INT_MIN and INT_MAX cannot overflow int
    // arithmetic.
    const double dx = static_cast<double>(bx) - ax;
    const double dy = static_cast<double>(by) - ay;
    // std::nearbyint rounds in the current rounding mode, by default to nearest with ties to even,
    // so half-pixel lengths and positions round to the even neighbour.
    len = static_cast<int64_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
    if (len != 0) {
      sx = dx / static_cast<double>(len);
      sy = dy / static_cast<double>(len);
    }
  }
  // Each step point is rounded independently from the start rather than accumulated. For (0, 0) to
  // (10, 10), len is 14 and sx is 10/14, so X(7) rounds 5.0 to 5.
  int64_t X(int64_t t) const { return static_cast<int64_t>(std::nearbyint(x0 + static_cast<double>(t) * sx)); }
  int64_t Y(int64_t t) const { return static_cast<int64_t>(std::nearbyint(y0 + static_cast<double>(t) * sy)); }
};

// Slow but literal: a materialised side x side mask stamped at every step.
void ReferenceStroke(QImage& image, int x0, int y0, int x1, int y1, int kind, int width, QRgb color,
                     TStrokeMode mode) {
  // The brush side is worked out in 64 bits so 2 * width + 4 does not overflow for large widths;
  // any kind other than pkRoundPen gets the brush formula here.
  const int64_t s = kind == pkRoundPen ? width + 2 : 2 * static_cast<int64_t>(width) + 4;
  // A side of 2 or less has no inside pixels, so width 0 pens and negative widths draw nothing.
  if (s <= 2) return;
  // The mask is kept as the list of inside offsets, so each stamp only visits pixels that are
  // painted.
  std::vector<std::pair<int, int>> mask;
  for (int64_t j = 0; j < s; ++j)
    for (int64_t i = 0; i < s; ++i)
      if ((2 * i + 1 - s) * (2 * i + 1 - s) + (2 * j + 1 - s) * (2 * j + 1 - s) < (s - 2) * (s - 2))
        mask.emplace_back(static_cast<int>(i), static_cast<int>(j));
  // Erase writes fully transparent black; paint forces the alpha to 0xFF whatever the colour's
  // high byte.
  const QRgb value = mode == TStrokeMode::Erase ? 0u : (color | 0xFF000000u);
  const ReferenceWalk walk(x0, y0, x1, y1);
  // The top-left offset s / 2 is the same one the zero-length tip test expects.
  const int64_t m = s / 2;
  // Steps run from 0 to len inclusive, len + 1 tips in all, so a zero-length stroke still stamps
  // one tip.
  for (int64_t t = 0; t <= walk.len; ++t) {
    const int64_t left = walk.X(t) - m;
    const int64_t top = walk.Y(t) - m;
    // Tips whose whole square misses the bitmap are skipped before the mask is walked, which keeps
    // million-pixel strokes affordable.
    if (left >= image.width() || top >= image.height() || left + s <= 0 || top + s <= 0) continue;
    for (const auto& [i, j] : mask) {
      const int64_t x = left + i, y = top + j;
      // Tips that overlap an edge are clipped pixel by pixel.
      if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        Set(image, static_cast<int>(x), static_cast<int>(y), value);
    }
  }
}

// One stroke case: a label for the trace, both ends, the tip kind and the width passed to
// DrawPenLine.
struct Segment {
  const char* name;
  int x0, y0, x1, y1;
  int kind;
  int width;
};

// Both sides start from the same varied Background, and the colour has alpha 0, so a paint that
// failed to force opacity, or an erase that missed pixels, shows up as a difference.
void ExpectSameAsReference(const Segment& c, TStrokeMode mode, int imageWidth = 40, int imageHeight = 30) {
  SCOPED_TRACE(std::string(c.name) + (mode == TStrokeMode::Erase ? " (erase)" : " (paint)"));
  QImage got = Background(imageWidth, imageHeight);
  // copy() gives a detached image, so drawing into one cannot show through in the other despite
  // QImage's implicit sharing.
  QImage want = got.copy();
  DrawPenLine(got, c.x0, c.y0, c.x1, c.y1, c.kind, c.width, 0x00123456u, mode);
  ReferenceStroke(want, c.x0, c.y0, c.x1, c.y1, c.kind, c.width, 0x00123456u, mode);
  EXPECT_EQ(FirstDifference(got, want), "");
}

TEST(PenStrokeUnion, EqualsStampingEveryTip) {
  // In "tip reaching in from the left", width 8 makes side 10 with its top-left at x = -8, and the
  // mask's columns 1 to 8 reach column 0; with width 6, side 8 starts at x = -7 and columns 1 to 6
  // end at -1, just off the bitmap.
  const Segment cases[] = {
      {"horizontal", 3, 10, 30, 10, pkRoundPen, 3},
      {"vertical", 20, 2, 20, 27, pkRoundBrush, 2},
      {"diagonal", 2, 2, 28, 28, pkRoundPen, 5},
      {"shallow", 1, 5, 38, 12, pkRoundPen, 4},
      {"steep", 5, 1, 12, 28, pkRoundBrush, 1},
      {"shallow reversed", 38, 12, 1, 5, pkRoundPen, 4},
      {"steep reversed", 12, 28, 5, 1, pkRoundBrush, 1},
      {"up and left", 35, 25, 4, 3, pkRoundBrush, 3},
      {"zero length", 15, 15, 15, 15, pkRoundBrush, 3},
      {"length one", 15, 15, 16, 15, pkRoundPen, 6},
      {"half steps round to even", 4, 4, 5, 6, pkRoundBrush, 0},
      {"even side", 10, 10, 27, 19, pkRoundPen, 6},
      {"partly outside", -10, 5, 20, 40, pkRoundPen, 6},
      {"through the whole bitmap", -20, -10, 60, 45, pkRoundPen, 2},
      {"wholly outside", -30, -20, -5, -25, pkRoundPen, 3},
      {"tip reaching in from the left", -3, 10, -3, 20, pkRoundPen, 8},
      {"tip stopping short of the left", -3, 10, -3, 20, pkRoundPen, 6},
      {"past the bottom-right corner", 35, 25, 60, 50, pkRoundBrush, 5},
      {"tip wider than the bitmap", 10, 10, 30, 20, pkRoundBrush, 30},
      {"huge tip centred outside", -50, 15, 90, 15, pkRoundPen, 100},
      {"huge tip mostly outside", -80, -60, -40, -30, pkRoundBrush, 60},
      {"width zero pen draws nothing", 3, 3, 30, 20, pkRoundPen, 0},
      {"negative width draws nothing", 3, 3, 30, 20, pkRoundBrush, -1},
  };
  // Every case runs in both modes, so erase is held to the same footprint as paint.
  for (const Segment& c : cases)
    for (TStrokeMode mode : {TStrokeMode::Paint, TStrokeMode::Erase}) ExpectSameAsReference(c, mode);
}

TEST(PenStrokeUnion, EqualsStampingEveryTipForRandomStrokes) {
  // A fixed seed makes the 300 strokes the same on every run. The coordinate ranges reach well
  // past all four edges of the 40 x 30 bitmap, and the widths include -1 and 0.
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> xs(-15, 55), ys(-15, 45), widths(-1, 12), kinds(1, 2), coin(0, 1);
  for (int i = 0; i < 300; ++i) {
    const std::string name = "random stroke " + std::to_string(i);
    // A braced list evaluates its elements in order, so the draws are fixed.
    const Segment c{name.c_str(), xs(random), ys(random), xs(random),
                    ys(random),   kinds(random), widths(random)};
    // name outlives c in each iteration, so the pointer kept in c.name stays valid while it is
    // used.
    ExpectSameAsReference(c, coin(random) ? TStrokeMode::Erase : TStrokeMode::Paint);
  }
}

// A stroke whose ends lie a million pixels away still draws exactly the tips
// of its steps that reach the bitmap.
TEST(PenStrokeUnion, FarEndsGiveTheSameStepsAsTheDefinition) {
  // Both segments have their midpoint at (0, 10), so only a few of the roughly two million steps
  // touch the bitmap; the rest must be skipped with step points that still round exactly as the
  // reference's do.
  const Segment cases[] = {
      {"diagonal through the bitmap", -1000000, -999990, 1000000, 1000010, pkRoundPen, 2},
      {"shallow through the bitmap", -1000000, -250000, 1000000, 250020, pkRoundBrush, 3},
  };
  for (const Segment& c : cases) ExpectSameAsReference(c, TStrokeMode::Paint);
}

TEST(PenStrokeUnion, FullIntRangeStrokesDoNotOverflow) {
  // Horizontal and vertical walks have exact unit steps, so the covered
  // pixels are known: a width-1 pen covers its row, a width-0 brush (2 x 2
  // tip, columns p - 1 and p) two columns.
  QImage image = Filled(50, 40, 0);
  // The pen line runs along row 10 from left to right; the brush line runs down column 5 from the
  // largest y to the smallest, so the reversed direction is covered too.
  DrawPenLine(image, INT_MIN, 10, INT_MAX, 10, pkRoundPen, 1, kRed, TStrokeMode::Paint);
  DrawPenLine(image, 5, INT_MAX, 5, INT_MIN, pkRoundBrush, 0, kRed, TStrokeMode::Paint);
  QImage want = Filled(50, 40, 0);
  for (int x = 0; x < 50; ++x) Set(want, x, 10, kRed);
  for (int y = 0; y < 40; ++y) {
    Set(want, 4, y, kRed);
    Set(want, 5, y, kRed);
  }
  EXPECT_EQ(FirstDifference(image, want), "");
}

TEST(PenStrokeUnion, HugeWidthOnThePageCoversTheWholePage) {
  // Each tip's side is at least twice the page diagonal, so a tip centred anywhere on the diagonal
  // from bottom-left to top-right must cover every pixel.
  for (const auto& [kind, width] : {std::pair{pkRoundPen, 1000000}, std::pair{pkRoundBrush, INT_MAX}}) {
    SCOPED_TRACE(width);
    QImage image = Filled(1024, 768, 0);
    DrawPenLine(image, 0, 767, 1023, 0, kind, width, kRed, TStrokeMode::Paint);
    EXPECT_EQ(FirstDifference(image, Filled(1024, 768, kRed)), "");
  }
}

// ---------------------------------------------------------------------------
// Paint and erase, thin lines

TEST(PenStrokeMode, PaintIsOpaqueAndEraseClearsToTransparent) {
  // A half-transparent background shows both the forced opacity of paint and the full clearing of
  // erase.
  QImage image = Filled(12, 12, 0x80112233u);
  DrawPenLine(image, 1, 5, 10, 5, pkRoundPen, 1, 0x00ABCDEFu, TStrokeMode::Paint);
  DrawPenLine(image, 6, 1, 6, 10, pkRoundPen, 1, 0x00ABCDEFu, TStrokeMode::Erase);
  QImage want = Filled(12, 12, 0x80112233u);
  for (int x = 1; x <= 10; ++x) Set(want, x, 5, 0xFFABCDEFu);
  // The crossing at (6, 5) ends transparent because the erase ran after the paint.
  for (int y = 1; y <= 10; ++y) Set(want, 6, y, 0);
  EXPECT_EQ(FirstDifference(image, want), "");
}

TEST(PenStrokeMode, WidthOnePenIsOnePixelWide) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> pixels;
  };
  // Both end points are drawn, whichever way the line runs.
  const Case cases[] = {
      {"horizontal", 2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
      {"vertical upwards", 3, 6, 3, 3, {{3, 3}, {3, 4}, {3, 5}, {3, 6}}},
      // Length round(sqrt(200)) = 14: 15 steps of 10/14, rounded onto the
      // diagonal, visit each of its 11 pixels.
      {"diagonal",
       0,
       0,
       10,
       10,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
      // Length round(sqrt(5)) = 2, step (0.5, 1): x = 4.5 rounds to 4.
      {"half pixel rounds to even", 4, 4, 5, 6, {{4, 4}, {4, 5}, {5, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = Filled(12, 12, 0);
    DrawPenLine(image, c.x0, c.y0, c.x1, c.y1, pkRoundPen, 1, kRed, TStrokeMode::Paint);
    QImage want = Filled(12, 12, 0);
    for (const auto& [x, y] : c.pixels) Set(want, x, y, kRed);
    EXPECT_EQ(FirstDifference(image, want), "");
  }
}

TEST(PenStrokeMode, NullBitmapAndUnknownKindAreIgnored) {
  // A default-constructed QImage is null; the call must leave it null and not allocate.
  QImage null;
  DrawPenLine(null, 0, 0, 10, 10, pkRoundPen, 3, kRed, TStrokeMode::Paint);
  EXPECT_TRUE(null.isNull());
  QImage image = Filled(10, 10, 0);
  // Kinds 0, 4 and -1 are not drawing kinds here, and none of them may change a pixel.
  for (int kind : {0, 4, -1}) DrawPenLine(image, 0, 0, 9, 9, kind, 3, kRed, TStrokeMode::Paint);
  EXPECT_EQ(FirstDifference(image, Filled(10, 10, 0)), "");
}

TEST(PenStrokeMode, OtherFormatsAreConvertedFirst) {
  // The bitmap starts as RGB32; after the call it must have been replaced by an ARGB32 image
  // holding the old pixels plus the line.
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(kWhite);
  DrawPenLine(image, 2, 4, 7, 4, pkRoundPen, 1, kRed, TStrokeMode::Paint);
  ASSERT_EQ(image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(At(image, 2, 4), kRed);
  // The row above the line keeps its white, so the conversion itself changed no colours.
  EXPECT_EQ(At(image, 2, 3), kWhite);
}

// ---------------------------------------------------------------------------
// Spray

int CountWhite(const QImage& pattern) {
  // Counts only pixels that are exactly opaque white.
  int n = 0;
  for (int y = 0; y < pattern.height(); ++y)
    for (int x = 0; x < pattern.width(); ++x) n += At(pattern, x, y) == kWhite;
  return n;
}

TEST(PenStrokeSpray, PatternSizeDotsAndDisc) {
  struct Case {
    int size;
    int side;
    int maxDots;
  };
  // The sides are 6a, where a is size + 1 for sizes below 3 and size otherwise, as in
  // ReferenceSpray: size 1 gives a = 2 and side 12. maxDots is 2 * side + 1 in every case.
  const Case cases[] = {{1, 12, 25}, {2, 18, 37}, {3, 18, 37}, {5, 30, 61}, {7, 42, 85}, {9, 54, 109}};
  for (const Case& c : cases) {
    // Several seeds, so that points on the disc's rim (distance exactly 3a,
    // which must stay black) come up.
    for (unsigned seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("size " + std::to_string(c.size) + " seed " + std::to_string(seed));
      std::mt19937 random(seed);
      const QImage pattern = MakeSprayPattern(c.size, random);
      ASSERT_EQ(pattern.format(), QImage::Format_ARGB32);
      ASSERT_EQ(pattern.width(), c.side);
      ASSERT_EQ(pattern.height(), c.side);
      // The disc is centred on 3a, half the side, and white is allowed only strictly inside radius
      // 3a.
      const int centre = c.side / 2;  // 3a
      for (int y = 0; y < c.side; ++y)
        for (int x = 0; x < c.side; ++x) {
          const QRgb p = At(pattern, x, y);
          // A pattern may hold only exact opaque black or opaque white, because StampSpray treats
          // only exact white as a dot.
          ASSERT_TRUE(p == kBlack || p == kWhite) << x << "," << y << " " << Hex(p);
          if (p == kWhite) {
            ASSERT_LT((x - centre) * (x - centre) + (y - centre) * (y - centre), centre * centre)
                << x << "," << y;
          }
        }
      const int dots = CountWhite(pattern);
      EXPECT_LE(dots, c.maxDots);
      // About pi/4 of the points land in the disc; with these seeds far
      // more than a third of the tries do (a wrong radius or range would not).
      EXPECT_GT(3 * dots, c.maxDots);
    }
    // The pattern must depend only on the generator's draws: equal seeds give equal patterns, a
    // different seed a different one.
    std::mt19937 random(7u), again(7u), other(8u);
    const QImage pattern = MakeSprayPattern(c.size, random);
    EXPECT_EQ(MakeSprayPattern(c.size, again), pattern) << "same seed, same pattern";
    EXPECT_NE(MakeSprayPattern(c.size, other), pattern) << "another seed, another pattern";
  }
}

TEST(PenStrokeSpray, PatternOfBadSizes) {
  std::mt19937 random(1u);
  // Sizes below 1 give a null pattern.
  EXPECT_TRUE(MakeSprayPattern(0, random).isNull());
  EXPECT_TRUE(MakeSprayPattern(-5, random).isNull());
  // INT_MAX must still give a real pattern, capped at 2048 pixels across.
  const QImage huge = MakeSprayPattern(INT_MAX, random);
  EXPECT_FALSE(huge.isNull());
  EXPECT_LE(huge.width(), 2048) << "the pattern must stay bounded";
}

TEST(PenStrokeSpray, StampSetsPixelsUnderWhiteOnlyAndClips) {
  // 6 x 6: white at (0, 0), (2, 3), (5, 5); a light grey at (1, 1) is not white.
  QImage pattern = Filled(6, 6, kBlack);
  Set(pattern, 0, 0, kWhite);
  Set(pattern, 2, 3, kWhite);
  Set(pattern, 5, 5, kWhite);
  // 0xFFFEFEFE is near white but not exactly white, so it must not be stamped.
  Set(pattern, 1, 1, 0xFFFEFEFEu);
  struct Case {
    const char* name;
    int x, y;
    std::vector<std::pair<int, int>> pixels;
  };
  // At (1, 1) the top-left is (-2, -2): dot (0, 0) falls off, (2, 3) lands on (0, 1) and (5, 5) on
  // (3, 3). At (9, 9) the top-left is (6, 6), and (5, 5) lands on (11, 11), past the edge.
  const Case cases[] = {
      {"inside: top-left at the point minus 3", 3, 3, {{0, 0}, {2, 3}, {5, 5}}},
      {"clipped at the top-left", 1, 1, {{0, 1}, {3, 3}}},
      {"clipped at the bottom-right", 9, 9, {{6, 6}, {8, 9}}},
      {"wholly outside", -10, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = Filled(10, 10, 0);
    StampSpray(image, pattern, c.x, c.y, 0x00112233u);
    QImage want = Filled(10, 10, 0);
    // Stamped pixels are opaque even though the colour passed has alpha 0.
    for (const auto& [x, y] : c.pixels) Set(want, x, y, 0xFF112233u);
    EXPECT_EQ(FirstDifference(image, want), "");
  }
}

// The spray stroke as the definition states it: a pattern made and stamped at
// t = 0, width, 2 * width, ..., skipping (without drawing random numbers)
// the stamps whose pattern square misses the bitmap.
void ReferenceSpray(QImage& image, int x0, int y0, int x1, int y1, int width, QRgb color,
                    std::mt19937& random) {
  const ReferenceWalk walk(x0, y0, x1, y1);
  // Widths below 3 use a = width + 1, so width 2 gives a = 3 and a pattern square reaching 9
  // pixels each side of the step point.
  const int a = width < 3 ? width + 1 : width;
  // Stamps fall every `width` steps along the same walk the round strokes use; width must be at
  // least 1 here or t never advances.
  for (int64_t t = 0; t <= walk.len; t += width) {
    const int64_t x = walk.X(t), y = walk.Y(t);
    // The miss test comes before MakeSprayPattern, so off-page stamps use no random numbers and
    // later stamps get the same draws as in DrawPenLine.
    if (x - 3 * a >= image.width() || y - 3 * a >= image.height() || x + 3 * a <= 0 || y + 3 * a <= 0) continue;
    // Every stamp gets a fresh pattern, and each one uses up further draws from the generator.
    StampSpray(image, MakeSprayPattern(width, random), static_cast<int>(x), static_cast<int>(y), color);
  }
}

TEST(PenStrokeSpray, StrokeStampsAFreshPatternEveryWidthSteps) {
  const Segment cases[] = {
      {"horizontal, width 3", 10, 30, 60, 30, pkSpray, 3},
      {"diagonal, width 2", 5, 5, 70, 50, pkSpray, 2},
      {"zero length", 40, 30, 40, 30, pkSpray, 5},
      {"along the top edge, clipped", 0, 0, 79, 0, pkSpray, 5},
      {"out past the corner, clipped", 60, 40, 95, 75, pkSpray, 4},
      {"starting far off the page", -1000, 30, 40, 30, pkSpray, 5},
  };
  for (const Segment& c : cases) {
    SCOPED_TRACE(c.name);
    QImage got = Filled(80, 60, 0);
    QImage want = Filled(80, 60, 0);
    // Two generators with the same seed drive the two sides, so the bitmaps can only match if both
    // make the same draws in the same order.
    std::mt19937 random(99u), same(99u);
    // The spray kind paints even when asked to erase.
    DrawPenLine(got, c.x0, c.y0, c.x1, c.y1, c.kind, c.width, 0x00336699u, TStrokeMode::Erase, &random);
    ReferenceSpray(want, c.x0, c.y0, c.x1, c.y1, c.width, 0x00336699u, same);
    EXPECT_EQ(FirstDifference(got, want), "");
    // Guards against a case that passes only because neither side drew anything.
    EXPECT_NE(FirstDifference(got, Filled(80, 60, 0)), "") << "something must be sprayed";
  }
}

TEST(PenStrokeSpray, WidthBelowOneDrawsNothing) {
  // Widths 0, -1 and INT_MIN must return without drawing; the reference walk could not be used for
  // them, as its step would not advance.
  for (int width : {0, -1, INT_MIN}) {
    QImage image = Filled(20, 20, 0);
    std::mt19937 random(3u);
    DrawPenLine(image, 0, 0, 19, 19, pkSpray, width, kRed, TStrokeMode::Paint, &random);
    EXPECT_EQ(FirstDifference(image, Filled(20, 20, 0)), "") << width;
  }
}

// No generator is passed, so the pattern is random, but at size 5 (a = 5) every dot must lie
// strictly within radius 15 of (50, 50) and number at most 61, as with a seeded pattern.
TEST(PenStrokeSpray, ClockSeededStampStaysInItsDisc) {
  QImage image = Filled(100, 100, 0);
  DrawPenLine(image, 50, 50, 50, 50, pkSpray, 5, kRed, TStrokeMode::Paint);
  int dots = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      if (At(image, x, y) == 0) continue;
      ++dots;
      EXPECT_EQ(At(image, x, y), kRed);
      EXPECT_LT((x - 50) * (x - 50) + (y - 50) * (y - 50), 15 * 15) << x << "," << y;
    }
  EXPECT_GT(dots, 0);
  EXPECT_LE(dots, 61);
}

// ---------------------------------------------------------------------------
// Flood fill

// '.' white, '#' black, 'w' white but for one blue step, 'a' white with
// alpha 0, 'h' white with alpha 0x80, 'r' opaque red.
QRgb ColourOf(char c) {
  // Any other character maps to opaque green, a colour no case expects, so a typo in a picture
  // makes that case fail.
  switch (c) {
    case '.': return kWhite;
    case '#': return kBlack;
    case 'w': return 0xFFFFFFFEu;
    case 'a': return 0x00FFFFFFu;
    case 'h': return 0x80FFFFFFu;
    case 'r': return kRed;
    default: return 0xFF00FF00u;
  }
}

QImage FromPicture(const std::vector<std::string>& rows) {
  // The width comes from the first row, so every row must be as long as the first.
  QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      Set(image, x, y, ColourOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]));
  return image;
}

TEST(PenStrokeFill, FillsExactlyTheFourConnectedArea) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int x, y;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"bounded by a wall",
       {"...#....",
        "...#....",
        "####....",
        "........"},
       1, 1,
       {"rrr#....",
        "rrr#....",
        "####....",
        "........"}},
      {"a colour one step away bounds the area",
       {"..w.....",
        "..w.....",
        "www.....",
        "........"},
       0, 0,
       {"rrw.....",
        "rrw.....",
        "www.....",
        "........"}},
      {"no leak through a diagonal gap",
       {"..#.....",
        ".#......",
        "#..#....",
        "..#....."},
       0, 0,
       {"rr#.....",
        "r#......",
        "#..#....",
        "..#....."}},
      {"alpha is ignored and the fill is opaque",
       {"aah#..",
        "ha.#..",
        "####.."},
       0, 0,
       {"rrr#..",
        "rrr#..",
        "####.."}},
      {"filling a black area",
       {"#.##",
        "#.##",
        "###."},
       0, 0,
       {"r.rr",
        "r.rr",
        "rrr."}},
      {"a winding corridor reached only by going up and back down",
       {"........",
        ".######.",
        ".#....#.",
        ".#.##.#.",
        ".#.#..#.",
        ".#.####.",
        "........"},
       0, 6,
       {"rrrrrrrr",
        "r######r",
        "r#rrrr#r",
        "r#r##r#r",
        "r#r#rr#r",
        "r#r####r",
        "rrrrrrrr"}},
      {"a closed room fills alone",
       {"........",
        ".######.",
        ".#....#.",
        ".#.##.#.",
        ".#.#..#.",
        ".######.",
        "........"},
       5, 4,
       {"........",
        ".######.",
        ".#rrrr#.",
        ".#r##r#.",
        ".#r#rr#.",
        ".######.",
        "........"}},
      {"a lone pixel", {"###", "#.#", "###"}, 1, 1, {"###", "#r#", "###"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = FromPicture(c.before);
    // A point inside the bitmap must return true, even when the fill changes nothing.
    EXPECT_TRUE(FloodFillExact(image, c.x, c.y, 0x00FF0000u));
    EXPECT_EQ(FirstDifference(image, FromPicture(c.after)), "");
  }
}

TEST(PenStrokeFill, SameColourIsANoOp) {
  // The area already has the fill colour's red, green and blue: nothing is
  // written, not even the alpha.
  QImage image = FromPicture({"hh#", "h.#"});
  const QImage before = image.copy();
  EXPECT_TRUE(FloodFillExact(image, 0, 0, kWhite));
  EXPECT_EQ(FirstDifference(image, before), "");
}

TEST(PenStrokeFill, PointOutsideReturnsFalseAndChangesNothing) {
  QImage image = Filled(5, 4, kWhite);
  // Points just past each of the four edges, plus an extreme pair, must all be rejected.
  for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{5, 0}, std::pair{0, 4},
                             std::pair{INT_MIN, INT_MAX}}) {
    EXPECT_FALSE(FloodFillExact(image, x, y, kRed)) << x << "," << y;
  }
  EXPECT_EQ(FirstDifference(image, Filled(5, 4, kWhite)), "");
  QImage null;
  // A null bitmap returns false as well.
  EXPECT_FALSE(FloodFillExact(null, 0, 0, kRed));
}

// Breadth-first, one pixel at a time: slow and obviously right.
void ReferenceFill(QImage& image, int x, int y, QRgb color) {
  // Only red, green and blue decide membership; alpha is masked off on both sides.
  const QRgb target = At(image, x, y) & 0xFFFFFFu;
  const QRgb value = color | 0xFF000000u;
  // Without this early return, filled pixels would still match the target and be queued again
  // forever.
  if (target == (value & 0xFFFFFFu)) return;
  std::deque<std::pair<int, int>> queue{{x, y}};
  // Pixels are coloured when queued, so each is queued at most once and the loop ends.
  Set(image, x, y, value);
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    for (const auto& [nx, ny] : {std::pair{px + 1, py}, std::pair{px - 1, py}, std::pair{px, py + 1},
                                 std::pair{px, py - 1}}) {
      if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) continue;
      if ((At(image, nx, ny) & 0xFFFFFFu) != target) continue;
      Set(image, nx, ny, value);
      queue.emplace_back(nx, ny);
    }
  }
}

void ExpectFillLikeReference(const QImage& picture, int x, int y, QRgb color) {
  // Both copies start identical, and the caller's picture stays unchanged.
  QImage got = picture.copy();
  QImage want = picture.copy();
  EXPECT_TRUE(FloodFillExact(got, x, y, color));
  ReferenceFill(want, x, y, color);
  EXPECT_EQ(FirstDifference(got, want), "");
}

using vidoka::test::Maze;

// Vertical corridors of one pixel joined alternately at the top and bottom.
QImage Serpentine(int width, int height) {
  // Odd columns become black walls, each with a single white gap: at the bottom row for x = 1, 5,
  // 9, ... and at the top row for x = 3, 7, 11, ..., so the white columns form one long winding
  // corridor.
  QImage image = Filled(width, height, kWhite);
  for (int x = 1; x < width; x += 2)
    for (int y = 0; y < height; ++y)
      if (!((x / 2) % 2 == 0 ? y == height - 1 : y == 0)) Set(image, x, y, kBlack);
  return image;
}

TEST(PenStrokeFill, ShapesMatchAPixelByPixelFill) {
  {
    SCOPED_TRACE("maze");
    ExpectFillLikeReference(Maze(61, 41, 5u), 1, 1, kRed);
  }
  {
    SCOPED_TRACE("serpentine from its far end");
    ExpectFillLikeReference(Serpentine(40, 30), 39, 29, kRed);
  }
  // Random two-colour noise at several densities: ragged areas with holes.
  std::mt19937 random(424242u);
  for (int density : {30, 45, 55, 70}) {
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE("noise " + std::to_string(density) + "% #" + std::to_string(i));
      QImage image = Filled(37, 23, kWhite);
      std::uniform_int_distribution<int> percent(0, 99);
      for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
          if (percent(random) < density) Set(image, x, y, kBlack);
      // The start point is drawn after the picture and may land on black or white; the reference
      // must agree either way.
      const int x = std::uniform_int_distribution<int>(0, 36)(random);
      const int y = std::uniform_int_distribution<int>(0, 22)(random);
      ExpectFillLikeReference(image, x, y, kRed);
    }
  }
}

TEST(PenStrokeFill, FullPageSizedAreas) {
  {
    SCOPED_TRACE("blank page");
    // On a blank page every pixel is in the area, so the whole page must become opaque 0xFF123456
    // even though the fill colour has alpha 0.
    QImage image = Filled(1024, 768, kWhite);
    EXPECT_TRUE(FloodFillExact(image, 500, 400, 0x00123456u));
    EXPECT_EQ(FirstDifference(image, Filled(1024, 768, 0xFF123456u)), "");
  }
  {
    SCOPED_TRACE("page-sized maze");
    // Page-sized shapes make long, narrow areas, which check that large fills still finish and
    // match the pixel-by-pixel result.
    ExpectFillLikeReference(Maze(1023, 767, 11u), 1021, 765, kRed);
  }
  {
    SCOPED_TRACE("page-sized serpentine");
    ExpectFillLikeReference(Serpentine(1024, 768), 0, 0, kRed);
  }
}

}  // namespace
}  // namespace vidoka::world
