/*
 * Tests the drawing kernels (stroke stepping, stamps, flood fill and quarter turns) on plain
 * images. It then drives TEditor through press, drag and release to check tools, previews,
 * floating selections, undo, the clipboard, the hot spot, text and capture. The fixture owns a
 * phase list and an editor built on it, which starts as a 20 x 12 24-bit bitmap whose white
 * picture the checks rely on. list is declared before editor, so it is constructed first. Compose
 * shows the picture with any preview, floating copy or text laid over it, while Picture() holds
 * only what has been committed.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "AnimatorTestUtil.h"
#include "animator/Editor.h"
#include "animator/PaintKernels.h"
#include "animator/PictureUtil.h"

namespace vidoka::animator {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

// The pixels of a picture that differ from white.
int Painted(const QImage& image, QRgb background = kWhite) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    // The alpha byte is forced on, so pixels from formats with or without alpha compare alike
    // against the opaque background.
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xFF000000u) != background ? 1 : 0;
  }
  return n;
}

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() : editor(list) {
    list.NewDocument(TDocType::Bitmap, TColorDepth::Bits24, 20, 12);
    // Quick colours are set for the 24-bit depth before any test looks up a colour index in them.
    editor.SetColorsForDepth();
  }
  // A reference to the editor's current picture; tests edit and inspect it in place.
  QImage& Picture() { return *editor.Picture(); }
  // A full gesture: press at a, one drag to b, release at b.
  void DragLine(QPoint a, QPoint b, TPaintButton button = TPaintButton::Left) {
    editor.Press(a, button);
    editor.Drag(b);
    editor.Release(b);
  }

  TPhaseList list;
  TEditor editor;
};

TEST(PaintKernels, StrokePointsStepAlongTheLongerDistance) {
  const std::vector<QPoint> same = StrokePoints({3, 4}, {3, 4});
  ASSERT_EQ(same.size(), 1u);
  EXPECT_EQ(same[0], QPoint(3, 4));
  const std::vector<QPoint> across = StrokePoints({0, 0}, {4, 0});
  // Both ends are included, so a 4-pixel distance gives 5 points.
  EXPECT_EQ(across, (std::vector<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  // The spray advances by the pen width.
  EXPECT_EQ(StrokePoints({0, 0}, {9, 0}, 3).size(), 4u);
}

TEST(PaintKernels, StampSizes) {
  EXPECT_EQ(PencilStamp(1).Count(), 1);  // width 1 paints exactly one pixel
  EXPECT_EQ(PencilStamp(3).Count(), 9);
  EXPECT_GT(BrushStamp(1).Count(), PencilStamp(1).Count());
  // A fixed seed makes the spray stamps repeatable.
  QRandomGenerator random(7);
  for (int w : {1, 3, 9}) {
    const TStamp s = SprayStamp(w, random);
    // Size is 6 * (w + 1) below width 3, otherwise 6 * w: 12, 18 and 54 for widths 1, 3 and 9. The
    // centre is never set, and at most size + 1 pixels are set.
    EXPECT_EQ(s.size, w < 3 ? 6 * (w + 1) : 6 * w);
    EXPECT_FALSE(s.At(0, 0));
    EXPECT_LE(s.Count(), s.size + 1);
  }
}

TEST(PaintKernels, FloodFillStopsAtOtherColours) {
  QImage image(6, 5, QImage::Format_RGB32);
  image.fill(kWhite);
  for (int y = 0; y < 5; ++y) image.setPixel(3, y, kBlack);  // a wall
  // Filling from (0, 0) spreads through the white columns 0 to 2 and stops at the black column 3,
  // so column 4 stays white.
  FloodFill(image, {0, 0}, 0xFFFF0000u);
  EXPECT_EQ(image.pixel(2, 4), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(3, 2), kBlack);
  EXPECT_EQ(image.pixel(4, 0), kWhite);
  FloodFill(image, {-1, 0}, kBlack);  // outside: nothing
  EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
}

TEST(PaintKernels, TurnsMapPixelsAndSwapSizes) {
  const QImage source = test::Pattern(10, 4, 1);
  const QImage left = Rotate90(source);
  ASSERT_EQ(left.size(), QSize(4, 10));
  EXPECT_EQ(left.pixel(2, 10 - 1 - 7), source.pixel(7, 2));  // (x, y) -> (y, W - 1 - x)
  const QImage right = Rotate270(source);
  EXPECT_EQ(right.pixel(4 - 1 - 2, 7), source.pixel(7, 2));  // (x, y) -> (H - 1 - y, x)
  // Turning left and then right must give back the source's colours.
  EXPECT_TRUE(SameColors(Rotate270(left), source));
  EXPECT_EQ(FlipRows(source).pixel(0, 0), source.pixel(0, 3));
  EXPECT_EQ(FlipColumns(source).pixel(0, 0), source.pixel(9, 0));
}

TEST_F(EditorTest, FreehandToolsPaintInTheButtonsColour) {
  struct Case {
    TToolCode tool;
    TPaintButton button;
    int minPainted;
  };
  // Pen's 9 are the pixels x = 2 to 10 on row 5; Fill's 240 is the whole 20 x 12 picture.
  const Case cases[] = {
      {TToolCode::Pen, TPaintButton::Left, 9},     {TToolCode::Brush, TPaintButton::Left, 20},
      {TToolCode::Spray, TPaintButton::Left, 1},   {TToolCode::Fill, TPaintButton::Left, 240},
      {TToolCode::Pen, TPaintButton::Right, 0},  // the background is white: nothing shows
  };
  for (const Case& c : cases) {
    // The document and editor are rebuilt for each case, so paint from one tool never counts for
    // the next.
    list.NewDocument(TDocType::Bitmap, TColorDepth::Bits24, 20, 12);
    editor.ResetForDocument();
    editor.SetTool(c.tool);
    DragLine({2, 5}, {10, 5}, c.button);
    EXPECT_GE(Painted(Picture()), c.minPainted) << static_cast<int>(c.tool);
    // Spray and the right-button pen are not certain to cover (5, 5), so only the other cases
    // check that pixel.
    if (c.minPainted > 1) {
      EXPECT_EQ(Picture().pixel(5, 5), kBlack) << static_cast<int>(c.tool);
    }
    EXPECT_TRUE(list.Modified);
  }
}

TEST_F(EditorTest, PencilClickWithWidthOneSetsOnePixel) {
  editor.SetTool(TToolCode::Pen);
  editor.Press({4, 4}, TPaintButton::Left);
  editor.Release({4, 4});
  EXPECT_EQ(Painted(Picture()), 1);
  EXPECT_EQ(Picture().pixel(4, 4), kBlack);
}

TEST_F(EditorTest, RightDraggedFilledRectanglePreviewsTheOtherWay) {
  editor.Foreground = editor.Quick.IndexOf(qRgb(255, 0, 0));
  editor.Background = editor.Quick.IndexOf(qRgb(0, 0, 255));
  editor.SetTool(TToolCode::FilledRectangle);
  editor.Press({2, 2}, TPaintButton::Right);
  editor.Drag({10, 8});
  // The preview: background-coloured outline, foreground fill.
  const QImage preview = editor.Compose(Picture().rect());
  EXPECT_EQ(preview.pixel(2, 2), 0xFF0000FFu);
  EXPECT_EQ(preview.pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(Painted(Picture()), 0);  // nothing committed yet
  editor.Release({10, 8});
  // The commit: foreground outline, background fill.
  EXPECT_EQ(Picture().pixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(Picture().pixel(5, 5), 0xFF0000FFu);
  // (11, 9) is just outside the rectangle dragged to (10, 8), so the shape ends at the release
  // point.
  EXPECT_EQ(Picture().pixel(11, 9), kWhite);
}

TEST_F(EditorTest, MovingASelectionKeepsTheOldPixelsUntilMerge) {
  Picture().fill(kWhite);
  Picture().setPixel(3, 3, kBlack);
  editor.SetTool(TToolCode::Select);
  DragLine({2, 2}, {5, 5});
  // The rectangle from the drag excludes its end point: (2, 2) to (5, 5) gives 3 x 3.
  EXPECT_EQ(editor.Selection.rect, QRect(2, 2, 3, 3));
  editor.Press({3, 3}, TPaintButton::Left);
  editor.Drag({13, 5});
  editor.Release({13, 5});
  ASSERT_TRUE(editor.Floating.has_value());
  // Dragging from (3, 3) to (13, 5) moves the selection by (10, 2), so the black pixel at (3, 3)
  // is shown at (13, 5).
  EXPECT_EQ(editor.Selection.rect, QRect(12, 4, 3, 3));
  EXPECT_EQ(Picture().pixel(3, 3), kBlack);   // the picture keeps them
  EXPECT_EQ(Picture().pixel(13, 5), kWhite);  // the copy has not landed
  EXPECT_EQ(editor.Compose(Picture().rect()).pixel(13, 5), kBlack);
  editor.SetTool(TToolCode::Pen);  // changing the tool merges
  EXPECT_FALSE(editor.Floating.has_value());
  EXPECT_EQ(Picture().pixel(13, 5), kBlack);
  EXPECT_EQ(Picture().pixel(3, 3), kBlack);
}

TEST_F(EditorTest, EscapeDropsTheFloatingPicture) {
  Picture().setPixel(3, 3, kBlack);
  editor.SetTool(TToolCode::Select);
  DragLine({2, 2}, {5, 5});
  // The second drag starts inside the selection, so it lifts the selection into a floating copy
  // before Escape drops it.
  DragLine({3, 3}, {13, 5});
  editor.Escape();
  EXPECT_FALSE(editor.Floating.has_value());
  EXPECT_FALSE(editor.Selection.active);
  editor.SetTool(TToolCode::Pen);
  EXPECT_EQ(Picture().pixel(13, 5), kWhite);
}

TEST_F(EditorTest, RotatingASelectionKeepsItsCorner) {
  editor.SetTool(TToolCode::Select);
  DragLine({2, 3}, {12, 7});
  ASSERT_EQ(editor.Selection.rect, QRect(2, 3, 10, 4));
  editor.RotateLeft();
  ASSERT_TRUE(editor.Floating.has_value());
  // The rotation lifts the 10 x 4 selection into a floating copy that becomes 4 x 10, with its
  // top-left corner still at (2, 3).
  EXPECT_EQ(editor.Floating->picture.size(), QSize(4, 10));
  EXPECT_EQ(editor.Selection.rect, QRect(2, 3, 4, 10));
}

TEST_F(EditorTest, TurningTheWholeDocumentTurnsEveryPhaseAndUndoes) {
  test::Fill(list, 2, 6, 4);
  // Only phase 0 is selected and no area is selected, yet the turn reaches phase 1 as well, and a
  // single Undo restores both phases and the width.
  list.SelectOnly(0);
  const QImage first = list.Phase(0).Picture.copy();
  const QImage second = list.Phase(1).Picture.copy();
  editor.SetTool(TToolCode::Pen);
  editor.RotateRight();
  EXPECT_EQ(list.PhaseWidth, 4);
  EXPECT_EQ(list.Phase(1).Picture.size(), QSize(4, 6));
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(list.PhaseWidth, 6);
  EXPECT_TRUE(SameColors(list.Phase(0).Picture, first));
  EXPECT_TRUE(SameColors(list.Phase(1).Picture, second));
}

TEST_F(EditorTest, UndoKeepsTenSteps) {
  editor.SetTool(TToolCode::Pen);
  // Twelve one-pixel clicks at x = 0 to 11 on row 1, each one an undo step.
  for (int i = 0; i < 12; ++i) {
    editor.Press({i, 1}, TPaintButton::Left);
    editor.Release({i, 1});
  }
  EXPECT_EQ(editor.UndoSteps.Count(), TUndoStack::kMax);
  int undone = 0;
  while (editor.Undo()) ++undone;
  // The ten undos clear the dots at x = 2 to 11.
  EXPECT_EQ(undone, 10);
  // The two oldest dots stay: their snapshots were dropped.
  EXPECT_EQ(Picture().pixel(0, 1), kBlack);
  EXPECT_EQ(Picture().pixel(1, 1), kBlack);
  EXPECT_EQ(Picture().pixel(2, 1), kWhite);
}

TEST_F(EditorTest, UndoRestoresTheFloatingPictureAndTool) {
  editor.SetTool(TToolCode::Select);
  DragLine({2, 2}, {6, 6});
  DragLine({3, 3}, {10, 3});
  ASSERT_TRUE(editor.Floating.has_value());
  // Deleting while the copy floats drops the copy; Undo must bring back both the floating picture
  // and the Select tool.
  editor.DeleteSelection();  // while it floats: drop it
  EXPECT_FALSE(editor.Floating.has_value());
  ASSERT_TRUE(editor.Undo());
  EXPECT_TRUE(editor.Floating.has_value());
  EXPECT_EQ(editor.Tool(), TToolCode::Select);
}

TEST_F(EditorTest, CopyCutAndPaste) {
  Picture().setPixel(1, 1, 0xFF00FF00u);
  editor.SetTool(TToolCode::Select);
  DragLine({0, 0}, {3, 3});
  const QImage copied = editor.CopyImage();
  ASSERT_EQ(copied.size(), QSize(3, 3));
  EXPECT_EQ(copied.pixel(1, 1), 0xFF00FF00u);
  editor.SetTool(TToolCode::Pen);
  EXPECT_EQ(editor.CopyImage().size(), Picture().size());  // not selecting: the whole picture

  editor.Background = editor.Quick.IndexOf(qRgb(255, 0, 0));
  editor.SetTool(TToolCode::Select);
  DragLine({0, 0}, {3, 3});
  editor.Cut();
  // Cut fills the hole with the background colour, set to red just before.
  EXPECT_EQ(Picture().pixel(1, 1), 0xFFFF0000u);

  editor.Paste(copied);
  EXPECT_EQ(editor.Tool(), TToolCode::Select);
  EXPECT_EQ(editor.Selection.rect, QRect(0, 0, 3, 3));
  ASSERT_TRUE(editor.Floating.has_value());
  // Transparent in the colour of its top-left pixel (white here).
  EXPECT_EQ(editor.Floating->transparentColor, kWhite);
  editor.Merge();
  EXPECT_EQ(Picture().pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(Picture().pixel(0, 0), 0xFFFF0000u);  // white skipped
}

TEST_F(EditorTest, HotSpotClickReturnsToThePreviousTool) {
  editor.SetTool(TToolCode::Line);
  editor.SetTool(TToolCode::HotSpot);
  // The HotSpot tool acts once: a click sets the hot spot, marks the document modified and brings
  // back Line.
  editor.Press({7, 3}, TPaintButton::Left);
  editor.Release({7, 3});
  EXPECT_EQ(list.HotSpotX, 7);
  EXPECT_EQ(list.HotSpotY, 3);
  EXPECT_EQ(editor.Tool(), TToolCode::Line);
  EXPECT_TRUE(list.Modified);
}

TEST_F(EditorTest, ColoursForDepth) {
  list.NewDocument(TDocType::Icon, TColorDepth::Bits1, 16, 16);
  editor.SetColorsForDepth();
  // At 1 bit there are two quick colours, with foreground at index 0 and background at index 1.
  // Index -1 gives the transparent pixel.
  EXPECT_EQ(editor.Quick.Count, 2);
  EXPECT_EQ(editor.Foreground, 0);
  EXPECT_EQ(editor.Background, 1);
  EXPECT_EQ(editor.ColorOf(-1), kTransparentPixel);
}

}  // namespace
}  // namespace vidoka::animator

#include "animator/TextObject.h"

namespace vidoka::animator {
namespace {

// The width is the widest line's and the height is one line's height per line; "\r\n" counts as a
// single break, so two lines double the height. Empty text still gives a 1 x 1 image.
TEST(TextObject, SizeFollowsTheLinesAndAlignmentPlacesThem) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  const QImage one = RenderText(QStringLiteral("Hello"), font, Qt::AlignLeft);
  const QImage two = RenderText(QStringLiteral("Hello\r\nHi"), font, Qt::AlignLeft);
  EXPECT_EQ(two.width(), one.width());
  EXPECT_EQ(two.height(), 2 * one.height());
  EXPECT_EQ(RenderText(QString(), font, Qt::AlignLeft).size(), QSize(1, 1));
  // A short line: left-aligned ink starts at the left, right-aligned ends at the right.
  const auto inkColumns = [](const QImage& image, int row0, int rows) {
    // Starts at (width, -1), so a band with no ink returns those values; ink means a blue channel
    // below 128.
    int first = image.width();
    int last = -1;
    for (int y = row0; y < row0 + rows; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qBlue(image.pixel(x, y)) < 128) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
    return std::pair<int, int>(first, last);
  };
  const QImage left = RenderText(QStringLiteral("Hello world\nx"), font, Qt::AlignLeft);
  const QImage right = RenderText(QStringLiteral("Hello world\nx"), font, Qt::AlignRight);
  // Half the height is where the second line, "x", starts, so only the short line's rows are
  // scanned.
  const int h = left.height() / 2;
  EXPECT_LT(inkColumns(left, h, h).first, 3);
  EXPECT_GT(inkColumns(right, h, h).second, right.width() - 4);
}

TEST_F(EditorTest, TextBlendsTheForegroundOverThePicture) {
  editor.Foreground = editor.Quick.IndexOf(qRgb(255, 0, 0));
  Picture().fill(qRgb(0, 0, 255));
  // With text, white in the rendered image means no ink and darker pixels mean more ink, measured
  // against the foreground colour.
  editor.BeginText();
  // The inside of the rectangle (its edges carry the selection outline).
  QImage rendered(6, 4, QImage::Format_RGB32);
  rendered.fill(0xFFFFFFFFu);
  rendered.setPixel(1, 1, qRgb(0, 0, 0));      // full ink
  rendered.setPixel(2, 1, qRgb(0, 0, 102));    // q = 102: 60 % ink
  editor.SetText(rendered);
  ASSERT_TRUE(editor.TextMode());
  EXPECT_EQ(editor.Selection.rect, QRect(0, 0, 6, 4));
  const QImage shown = editor.Compose(Picture().rect());
  EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 0, 0));
  // Ink 0.6 = (255 - 102) / 255 mixes red and blue: 0.6 * 255 = 153 red and 0.4 * 255 = 102 blue.
  EXPECT_EQ(shown.pixel(2, 1), qRgb(153, 0, 102));
  EXPECT_EQ(shown.pixel(3, 1), qRgb(0, 0, 255));  // no ink: the picture beneath
  editor.Merge();
  EXPECT_EQ(Picture().pixel(2, 1), qRgb(153, 0, 102));
  EXPECT_EQ(Picture().pixel(0, 0), qRgb(0, 0, 255));
  // Undo goes back to before the text.
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(Picture().pixel(1, 1), qRgb(0, 0, 255));
}

TEST_F(EditorTest, OpaqueTextBlendsOverTheBackgroundColour) {
  // With the selection opaque, pixels without ink show the background colour instead of the
  // picture.
  editor.TransparentSelection = false;
  editor.Background = editor.Quick.IndexOf(qRgb(0, 255, 0));
  editor.BeginText();
  QImage rendered(4, 4, QImage::Format_RGB32);
  rendered.fill(0xFFFFFFFFu);
  editor.SetText(rendered);
  EXPECT_EQ(editor.Compose(Picture().rect()).pixel(1, 1), qRgb(0, 255, 0));
  editor.CancelText();
  EXPECT_FALSE(editor.Floating.has_value());
  // Cancelling drops the floating text and leaves the editor on the Point tool.
  EXPECT_EQ(editor.Tool(), TToolCode::Point);
}

TEST_F(EditorTest, CaptureGoesWhereTheSelectionIs) {
  QImage area(3, 2, QImage::Format_RGB32);
  area.fill(qRgb(9, 9, 9));
  // With no selection the capture would have to be the whole picture's size; a 3 x 2 area does not
  // match, so nothing changes.
  editor.Capture(area);  // the whole picture's size is wanted: refused
  EXPECT_EQ(Picture().pixel(0, 0), kWhite);
  editor.SetTool(TToolCode::Select);
  // The drag gives a 3 x 2 selection, (4, 5) to (7, 7) with the end excluded. The capture fills x
  // = 4 to 6 and y = 5 to 6, and (7, 7) stays white.
  DragLine({4, 5}, {7, 7});
  ASSERT_EQ(editor.CaptureSize(), QSize(3, 2));
  editor.Capture(area);
  EXPECT_EQ(Picture().pixel(4, 5), qRgb(9, 9, 9));
  EXPECT_EQ(Picture().pixel(6, 6), qRgb(9, 9, 9));
  EXPECT_EQ(Picture().pixel(7, 7), kWhite);
}

}  // namespace
}  // namespace vidoka::animator
