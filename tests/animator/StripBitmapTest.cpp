/*
 * Checks reading and writing of phase strips, where one bitmap holds every phase side by side or
 * stacked. ReadStrip cuts BMP bytes into a given number of phases. StripPhaseCount settles that
 * number from the arguments it gets. SaveDocument, StripPicture and StripBytes produce strips that
 * OpenDocument and ReadStrip must read back unchanged. A failing read must leave the target list
 * as it was and give a reason in the error text.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AnimatorTestUtil.h"
#include "animator/Dib.h"
#include "animator/Document.h"
#include "animator/StripBitmap.h"
#include "platform/qt/BmpFile.h"

using namespace vidoka::animator;
using namespace vidoka::animator::test;

namespace {

// Each case pairs a picture size, a count and an arrangement with the expected phase size and
// document type. The phase side is the picture side divided by the count, with the remainder
// dropped. For example, 100 rows / 3 gives 33 rows, leaving one row unused, and 302 columns / 3
// gives 100 columns.
TEST(StripBitmap, OpeningSplitsThePictureByThePhaseCount) {
  struct Case {
    const char* name;
    QSize picture;
    int phases;
    TStripArrangement arrangement;
    QSize phase;
    TDocType type;
  };
  const std::vector<Case> cases = {
      {"300 x 100 as 3 horizontal", {300, 100}, 3, TStripArrangement::Horizontal, {100, 100}, TDocType::Film},
      {"300 x 100 as 3 vertical drops a row", {300, 100}, 3, TStripArrangement::Vertical, {300, 33}, TDocType::Film},
      {"a costume strip without a count is one phase", {300, 100}, 1, TStripArrangement::Horizontal, {300, 100},
       TDocType::Bitmap},
      {"a remainder column is dropped", {302, 10}, 3, TStripArrangement::Horizontal, {100, 10}, TDocType::Film},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage picture = Pattern(c.picture.width(), c.picture.height(), 3);
    // The list starts with 9 x 9 phases, so the phase size checked afterwards can only come from
    // the strip. The DefaultDelay of 80 must reach every phase that is read.
    TPhaseList list(9, 9);
    list.DefaultDelay = 80;
    QString error;
    // The picture is written as a 24-bit BMP in memory, so ReadStrip is fed real file bytes.
    ASSERT_TRUE(ReadStrip(vidoka::platform::WriteBmp(picture, 24), c.phases, c.arrangement, list, &error))
        << error.toStdString();
    EXPECT_EQ(QSize(list.PhaseWidth, list.PhaseHeight), c.phase);
    EXPECT_EQ(list.DocType, c.type);
    ASSERT_EQ(list.Count(), c.phases);
    for (int k = 0; k < c.phases; ++k) {
      const bool horizontal = c.arrangement == TStripArrangement::Horizontal;
      // Slice k starts k phase widths to the right, or k heights down. For 300 x 100 horizontal,
      // phase 2 is the columns from 200 to 299.
      const QRect slice(horizontal ? k * c.phase.width() : 0, horizontal ? 0 : k * c.phase.height(),
                        c.phase.width(), c.phase.height());
      EXPECT_EQ(list.Phase(k).Picture, picture.copy(slice));
      EXPECT_EQ(list.Phase(k).Delay, 80);
    }
  }
}

// When the first argument gives a count, it wins: 0 becomes 1 and anything above kMaxPhases is
// clamped to it. Without a count and with the second argument false, the answer is 1. With the
// second argument true, the third argument is taken only when it is above 1, and 0 is returned
// otherwise.
TEST(StripBitmap, PhaseCountRuleWhenOpening) {
  EXPECT_EQ(StripPhaseCount(kPhasesNotGiven, false), 1);
  EXPECT_EQ(StripPhaseCount(3, false), 3);
  EXPECT_EQ(StripPhaseCount(3, true, 7), 3);  // the switch wins over the dialog
  EXPECT_EQ(StripPhaseCount(0, false), 1);
  EXPECT_EQ(StripPhaseCount(kPhasesNotGiven, true, 4), 4);
  EXPECT_EQ(StripPhaseCount(kPhasesNotGiven, true, 1), 0);  // the dialog takes only n > 1
  EXPECT_EQ(StripPhaseCount(kMaxPhases + 9, false), kMaxPhases);
}

// Saves a three-phase document at each depth and arrangement and checks the bit count written into
// the file. It then opens the file with the same count and arrangement and compares the depth, the
// palette (indexed depths only) and every picture.
TEST(StripBitmap, RoundTripsAtEveryDepthAndArrangement) {
  struct Case {
    TColorDepth depth;
    TStripArrangement arrangement;
    bool currentOnly;
  };
  QTemporaryDir dir;
  for (const TColorDepth depth : {TColorDepth::Bits1, TColorDepth::Bits4, TColorDepth::Bits8, TColorDepth::Bits24}) {
    for (const TStripArrangement arrangement : {TStripArrangement::Horizontal, TStripArrangement::Vertical}) {
      SCOPED_TRACE(testing::Message() << "bits " << BitsOf(depth) << " vertical " << (arrangement == TStripArrangement::Vertical));
      TPhaseList list(7, 5);
      list.ColorDepth = depth;
      // Indexed documents hold colours of their palette only.
      const QList<QRgb> palette = StandardPalette(depth == TColorDepth::Bits24 ? TColorDepth::Bits8 : depth).Colors();
      list.Palette = depth == TColorDepth::Bits24 ? TLogPalette() : StandardPalette(depth);
      // Clear empties the list, so the three phases added below are the only ones saved and
      // compared.
      list.Clear();
      for (int i = 0; i < 3; ++i) {
        TPhaseItem& phase = list.AddBlankPhase();
        // Each phase takes five palette colours starting at index i, so the three phases differ. A
        // two-colour palette is used whole, because mid(i, 5) on it would give one colour or none
        // for i of 1 and 2.
        const QList<QRgb> some = palette.size() <= 2 ? palette : palette.mid(i, 5);
        phase.Picture = depth == TColorDepth::Bits24 ? Pattern(7, 5, i) : Stripes(7, 5, some);
      }
      const QString path = dir.filePath("strip.bmp");
      TStripOptions options;
      options.arrangement = arrangement;
      QString error;
      ASSERT_TRUE(SaveDocument(list, path, options, &error)) << error.toStdString();
      QList<QRgb> filePalette;
      int bits = 0;
      // ReadBmpPalette reports the bits per pixel stored in the saved file, which must equal the
      // document depth.
      ASSERT_TRUE(ReadBmpPalette(ReadAll(path), filePalette, bits, &error));
      EXPECT_EQ(bits, BitsOf(depth));

      TPhaseList back;
      TOpenOptions open;
      // The count and arrangement given here match those used for saving, so the strip is cut back
      // into the same three phases.
      open.phases = 3;
      open.arrangement = arrangement;
      ASSERT_EQ(OpenDocument(path, back, open, &error), TLoadStatus::Ok) << error.toStdString();
      EXPECT_EQ(back.ColorDepth, depth);
      if (depth != TColorDepth::Bits24) {
        EXPECT_EQ(back.Palette.Colors(), list.Palette.Colors());
      }
      ASSERT_EQ(back.Count(), 3);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(back.Phase(i).Picture, list.Phase(i).Picture);
    }
  }
}

// With currentOnly set, StripPicture yields only phase 1's picture, the one SelectOnly(1) left
// current, instead of a strip of all three.
TEST(StripBitmap, SavingTheCurrentPhaseOnly) {
  TPhaseList list(4, 3);
  Fill(list, 3, 4, 3);
  list.SelectOnly(1);
  TStripOptions options;
  options.currentOnly = true;
  const QImage strip = StripPicture(list, options);
  EXPECT_EQ(strip, list.Phase(1).Picture);
}

TEST(StripBitmap, ALongStripOfManyPhasesOpensAgain) {
  // 200 phases of 100 x 100 side by side: wider than ordinary bitmaps go.
  TPhaseList list(100, 100);
  Fill(list, 200, 100, 100);
  QString error;
  // Default options give a horizontal strip of 200 × 100 = 20000 columns, which ReadStrip must
  // still cut back into 200 phases.
  const QByteArray bytes = StripBytes(list, {}, &error);
  ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
  TPhaseList back;
  ASSERT_TRUE(ReadStrip(bytes, 200, TStripArrangement::Horizontal, back, &error)) << error.toStdString();
  EXPECT_EQ(back.Phase(199).Picture, list.Phase(199).Picture);
}

// Each case gives bytes, a count and a piece of the expected error. After every failure the list
// must still hold its two 3 x 3 phases.
TEST(StripBitmap, BadStripsChangeNothing) {
  const QByteArray small = vidoka::platform::WriteBmp(Pattern(4, 2, 0), 24);
  const std::vector<std::tuple<const char*, QByteArray, int, const char*>> cases = {
      {"more phases than columns", small, 5, "cannot hold 5 phases"},
      {"zero phases", small, 0, "outside"},
      {"too many phases", small, kMaxPhases + 1, "outside"},
      {"phases wider than the limit", vidoka::platform::WriteBmp(QImage(kMaxPhaseSide + 1, 1, QImage::Format_RGB32), 24),
       1, "larger than 1024"},
      {"not a bitmap", QByteArray("GIF89a"), 1, "bitmap"},
      {"a cut bitmap", small.left(40), 1, "truncated"},
  };
  // The cases cover a 4-column picture asked for 5 phases, counts outside the allowed range, a
  // phase one column wider than kMaxPhaseSide, bytes that are no bitmap, and a bitmap cut to its
  // first 40 bytes.
  for (const auto& [name, bytes, phases, says] : cases) {
    SCOPED_TRACE(name);
    TPhaseList list(3, 3);
    Fill(list, 2, 3, 3);
    QString error;
    EXPECT_FALSE(ReadStrip(bytes, phases, TStripArrangement::Horizontal, list, &error));
    EXPECT_TRUE(error.contains(says)) << error.toStdString();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.PhaseWidth, 3);
  }
}

}  // namespace
