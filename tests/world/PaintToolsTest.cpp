// The painting tools: press, drag and release on the drawing layer, the
// shapes, the selection, the imprint and the one-level undo.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/LogoItem.h"
#include "world/PaintShapes.h"
#include "world/PaintTools.h"

namespace vidoka::world::test {
namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kGreen = 0xFF00FF00u;

QRect BoxOf(const Points& points) {
  QRect box;
  for (const auto& [x, y] : points) box |= QRect(x, y, 1, 1);
  return box;
}

class PaintTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Drawing().fill(0);
    paint.State.PenSize = 5;
    paint.State.PenColor = kRed;
    paint.State.FillColor = kBlue;
  }
  // The bounding box of what is opaque on the drawing layer.
  QRect Painted() { return BoxOf(OpaquePixels(Drawing())); }
  void Gesture(int tool, QPoint from, QPoint to, bool ctrl = false) {
    paint.SetTool(tool);
    paint.Press(from, ctrl);
    paint.Drag(to);
    paint.Release();
  }
  TPaintSession paint{turtles};
};

// One press leaves one tip: a square of side PenSize + 2 for the pencil,
// 2 PenSize + 4 for the brush, whose round interior (the side less its
// one-pixel outline each way) takes the drawing colour; the eraser's tip is
// the brush's of twice the size and clears instead.
TEST_F(PaintTest, APressLeavesOneTipOfTheToolsSize) {
  struct Case {
    int tool;
    int side;
  };
  for (const Case c : {Case{ptPencil, 7}, Case{ptBrush, 14}, Case{ptEraser, 24}}) {
    SCOPED_TRACE(c.tool);
    const bool erasing = c.tool == ptEraser;
    Drawing().fill(erasing ? kGreen : 0);
    paint.SetTool(c.tool);
    paint.Press({100, 100}, false);
    paint.Release();
    const QRect box = erasing ? BoxOf(PixelsNot(Drawing(), kGreen)) : Painted();
    EXPECT_EQ(box.width(), c.side - 2);
    EXPECT_EQ(box.height(), c.side - 2);
    EXPECT_EQ(Drawing().pixel(100, 100), erasing ? 0u : kRed);
  }
}

// The spray stamps a 30-pixel pattern at size 5: its dots lie in the
// 30 x 30 square centred on the press, at most 61 of them.
TEST_F(PaintTest, TheSprayStampsItsPatternAroundThePress) {
  paint.SetTool(ptSpray);
  paint.Press({100, 100}, false);
  paint.Release();
  const Points dots = OpaquePixels(Drawing());
  ASSERT_FALSE(dots.empty());
  EXPECT_LE(dots.size(), 61u);
  EXPECT_TRUE(QRect(85, 85, 30, 30).contains(BoxOf(dots)));
  for (const auto& [x, y] : dots) EXPECT_EQ(Drawing().pixel(x, y), kRed);
}

// A drag strokes from the press to every pointer position; the press keeps
// the drawing as it was for the undo.
TEST_F(PaintTest, ADragStrokesAndThePressKeepsTheUndoPicture) {
  paint.State.PenSize = 1;
  paint.Press({10, 10}, false);
  paint.Drag({60, 10});
  paint.Drag({60, 40});
  paint.Release();
  EXPECT_EQ(Painted(), QRect(QPoint(10, 10), QPoint(60, 40)));
  EXPECT_EQ(turtles.UndoKind, 3);
  EXPECT_TRUE(OpaquePixels(turtles.UndoPicture).empty());
  EXPECT_TRUE(turtles.Modified);
  // Moves after the release draw nothing.
  paint.Drag({100, 100});
  EXPECT_EQ(Painted(), QRect(QPoint(10, 10), QPoint(60, 40)));
}

// A filled rectangle covers the rectangle the two points span whichever
// way it was dragged: the outline in the pen colour, the inside in the fill
// colour, every pixel opaque.
TEST_F(PaintTest, AFilledRectangleIsTheSameDraggedEitherWay) {
  Gesture(ptRectangleFill, {50, 50}, {10, 20});
  const QImage backwards = Drawing().copy();
  Drawing().fill(0);
  Gesture(ptRectangleFill, {10, 20}, {50, 50});
  EXPECT_EQ(Drawing(), backwards);
  const QRect box = Painted();
  EXPECT_TRUE(box.contains(QRect(QPoint(10, 20), QPoint(50, 50))));
  EXPECT_LE(box.width(), 40 + 5);
  EXPECT_EQ(Drawing().pixel(10, 20), kRed);
  EXPECT_EQ(Drawing().pixel(30, 35), kBlue);
  for (const auto& [x, y] : OpaquePixels(Drawing())) ASSERT_EQ(qAlpha(Drawing().pixel(x, y)), 255);
}

// The outline-only shapes leave their inside as it was; the filled ellipse
// fills it.
TEST_F(PaintTest, OutlinesLeaveTheInsideAndFilledShapesFillIt) {
  struct Case {
    int tool;
    QRgb centre;
  };
  for (const Case c : {Case{ptRectangle, 0u}, Case{ptEllipse, 0u}, Case{ptEllipseFill, kBlue}}) {
    SCOPED_TRACE(c.tool);
    Drawing().fill(0);
    Gesture(c.tool, {20, 20}, {80, 60});
    EXPECT_EQ(Drawing().pixel(50, 40), c.centre);
    EXPECT_FALSE(OpaquePixels(Drawing()).empty());
    EXPECT_TRUE(ShapeBounds({20, 20}, {80, 60}, 5).contains(Painted()));
  }
}

// While a shape is dragged it shows on the preview layer only; the release
// draws it on the drawing layer and clears the preview.
TEST_F(PaintTest, AShapeIsPreviewedOnTheTempLayerUntilTheRelease) {
  paint.SetTool(ptEllipse);
  paint.Press({20, 20}, false);
  paint.Drag({60, 50});
  paint.Drag({80, 60});
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
  const QRect preview = BoxOf(OpaquePixels(turtles.TempLayer()->Bitmap));
  EXPECT_TRUE(ShapeBounds({20, 20}, {80, 60}, 5).contains(preview));
  EXPECT_GT(preview.width(), 55);  // the last drag, not the first
  paint.Release();
  EXPECT_TRUE(OpaquePixels(turtles.TempLayer()->Bitmap).empty());
  EXPECT_EQ(Painted(), preview);
}

// A press and a release without moving, with the line tool, leave one dot
// of the pen size in the drawing colour.
TEST_F(PaintTest, ALineToolClickLeavesOneDot) {
  paint.SetTool(ptLine);
  paint.Press({30, 30}, false);
  paint.Release();
  const QRect box = Painted();
  EXPECT_TRUE(box.contains(30, 30));
  EXPECT_GE(box.width(), 5);
  EXPECT_LE(box.width(), 7);
  EXPECT_EQ(box.width(), box.height());
  for (const auto& [x, y] : OpaquePixels(Drawing())) EXPECT_EQ(Drawing().pixel(x, y), kRed);
}

TEST_F(PaintTest, TheFillToolPoursThePenColourIntoAClosedOutline) {
  paint.State.PenSize = 1;
  Gesture(ptRectangle, {20, 20}, {60, 60});
  paint.State.PenColor = kGreen;
  paint.SetTool(ptFill);
  paint.Press({40, 40}, false);
  paint.Release();
  EXPECT_EQ(Drawing().pixel(40, 40), kGreen);
  EXPECT_EQ(Drawing().pixel(21, 21), kGreen);
  EXPECT_EQ(Drawing().pixel(20, 20), kRed);
  EXPECT_EQ(Drawing().pixel(10, 10), 0u);
  // Outside, the transparent area touches the page edge and is filled whole.
  paint.State.PenColor = kBlue;
  paint.Press({0, 0}, false);
  paint.Release();
  EXPECT_EQ(Drawing().pixel(10, 10), kBlue);
  EXPECT_EQ(Drawing().pixel(Drawing().width() - 1, Drawing().height() - 1), kBlue);
  EXPECT_EQ(Drawing().pixel(40, 40), kGreen);
}

// ---- The selection -------------------------------------------------------------------

class SelectTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    paint.State.PenSize = 3;
    Gesture(ptRectangleFill, {12, 12}, {30, 30});
    original = Drawing().copy();
    paint.SetTool(ptSelect);
    paint.Press({10, 10}, false);
    paint.Drag({40, 40});
    paint.Release();
  }
  // Drawing pixels in the square at (x, y) like the one drawn at (10, 10).
  QImage Square(int x, int y) { return Drawing().copy(x, y, 31, 31); }
  QImage original;
};

TEST_F(SelectTest, DraggingDefinesTheRectangleAndNothingIsLiftedYet) {
  EXPECT_EQ(paint.State.SelectState, TSelectState::Defined);
  EXPECT_EQ(paint.State.SelectRect(), QRect(QPoint(10, 10), QPoint(39, 39)));
  EXPECT_EQ(Drawing(), original);
  // Dragged up and to the left, the rectangle is the same.
  paint.Press({100, 100}, false);
  paint.Drag({70, 70});
  EXPECT_EQ(paint.State.SelectRect(), QRect(QPoint(70, 70), QPoint(99, 99)));
}

TEST_F(SelectTest, MovingThePieceAndEscapePutItBackUnchanged) {
  paint.Press({20, 20}, false);
  EXPECT_EQ(paint.State.SelectState, TSelectState::Floating);
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());  // cut from the drawing
  paint.Drag({120, 90});
  paint.Release();
  EXPECT_EQ(turtles.SelectLayer()->X, 110);
  EXPECT_EQ(turtles.SelectLayer()->Y, 80);
  paint.CancelSelection();
  EXPECT_EQ(paint.State.SelectState, TSelectState::None);
  EXPECT_EQ(Drawing(), original);
  EXPECT_TRUE(turtles.SelectLayer()->Bitmap.isNull());
}

TEST_F(SelectTest, ThePieceIsDroppedWhereItWasMoved) {
  const QImage piece = Square(10, 10);
  paint.Press({20, 20}, false);
  paint.Drag({120, 90});
  paint.Release();
  // A press outside drops the piece and starts a new rectangle.
  paint.Press({300, 300}, false);
  EXPECT_EQ(paint.State.SelectState, TSelectState::Defined);
  EXPECT_EQ(Square(110, 80), piece);
  EXPECT_TRUE(OpaquePixels(Square(10, 10)).empty());
}

TEST_F(SelectTest, CtrlLiftsACopyAndLeavesTheDrawing) {
  const QImage piece = Square(10, 10);
  paint.Press({20, 20}, true);
  EXPECT_EQ(Drawing(), original);
  paint.Drag({120, 90});
  paint.DropSelection();
  EXPECT_EQ(Square(10, 10), piece);
  EXPECT_EQ(Square(110, 80), piece);
}

TEST_F(SelectTest, ChoosingTheSelectToolAgainDropsAFloatingPiece) {
  const QImage piece = Square(10, 10);
  paint.Press({20, 20}, false);
  paint.Drag({120, 90});
  paint.SetTool(ptSelect);
  EXPECT_EQ(paint.State.SelectState, TSelectState::None);
  EXPECT_EQ(Square(110, 80), piece);
}

TEST_F(SelectTest, DeleteClearsTheRectangleUndoablyOrThrowsThePieceAway) {
  EXPECT_TRUE(paint.DeleteSelection());
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
  EXPECT_FALSE(paint.DeleteSelection());
  EXPECT_TRUE(UndoLastChange(turtles));
  EXPECT_EQ(Drawing(), original);

  paint.Press({5, 5}, false);
  paint.Drag({40, 40});
  paint.Press({20, 20}, false);  // lift
  EXPECT_TRUE(paint.DeleteSelection());
  paint.DropSelection();
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
}

TEST_F(SelectTest, SelectAllTakesTheWholePage) {
  paint.SelectAll();
  EXPECT_EQ(paint.State.SelectState, TSelectState::Defined);
  EXPECT_EQ(paint.State.SelectRect(), QRect(0, 0, turtles.PageWidth, turtles.PageHeight));
}

TEST(MarqueeTest, ThePatternMovesUpTwoRowsAPhase) {
  // Phase 0, rows 0, 2, 4 and 6, columns 0 to 7.
  const char* rows[] = {"11110000", "00111100", "00001111", "11000011"};
  for (int r = 0; r < 4; ++r) {
    for (int x = 0; x < 8; ++x) {
      SCOPED_TRACE(testing::Message() << "row " << 2 * r << " x " << x);
      const bool white = rows[r][x] == '1';
      EXPECT_EQ(MarqueeCellWhite(0, x, 2 * r), white);
      EXPECT_EQ(MarqueeCellWhite(0, x, 2 * r + 1), white);
      // Phase k shows at row y what phase 0 shows at row y + 2k.
      EXPECT_EQ(MarqueeCellWhite(1, x, (2 * r + 6) % 8), white);
      EXPECT_EQ(MarqueeCellWhite(5, x, (2 * r + 6) % 8), white);
    }
  }
}

// ---- Undo, cut and the imprint ------------------------------------------------------------

TEST_F(PaintTest, UndoAfterTwoStrokesBringsBackTheFirstOnly) {
  Gesture(ptPencil, {10, 10}, {50, 10});
  const QImage afterFirst = Drawing().copy();
  Gesture(ptBrush, {10, 40}, {50, 40});
  EXPECT_TRUE(UndoLastChange(turtles));
  EXPECT_EQ(Drawing(), afterFirst);
  EXPECT_EQ(turtles.UndoKind, 0);
  EXPECT_FALSE(UndoLastChange(turtles));
  EXPECT_EQ(Drawing(), afterFirst);
}

TEST_F(PaintTest, CutElementsComeBackWithTheUndo) {
  TTurtle* second = turtles.NewTurtle("Csiga", 50, 40, 0);
  EXPECT_TRUE(CutElement(turtles, second, nullptr));
  EXPECT_EQ(turtles.TurtleByName("Csiga"), nullptr);
  EXPECT_EQ(turtles.UndoKind, 1);
  EXPECT_TRUE(UndoLastChange(turtles));
  ASSERT_NE(turtles.TurtleByName("Csiga"), nullptr);
  EXPECT_EQ(turtles.TurtleByName("Csiga")->X, 50);

  auto label = CreateItem(TItemKind::Label, &turtles);
  label->Name = "Felirat";
  TLogoItem* item = turtles.AddItem(std::move(label));
  EXPECT_TRUE(CutElement(turtles, nullptr, item));
  EXPECT_EQ(turtles.ItemCount(), 0);
  EXPECT_EQ(turtles.UndoKind, 2);
  EXPECT_TRUE(UndoLastChange(turtles));
  EXPECT_EQ(turtles.ItemCount(), 1);

  EXPECT_FALSE(CutElement(turtles, nullptr, nullptr));
}

// The imprint is the turtle's picture, unrotated, in the rectangle of its
// zoomed size centred on it; then the turtle steps 2 right and 2 up.
TEST_F(PaintTest, TheImprintIsThePictureBesideTheTurtle) {
  first->SetXY(10, 20);
  first->SetHeading(90);
  first->Costume->Zoom = 2.0;
  const int cx = first->PageX();
  const int cy = first->PageY();
  ImprintTurtle(turtles, *first);
  const QRect box = Painted();
  EXPECT_FALSE(box.isEmpty());
  EXPECT_TRUE(QRect(cx - 20, cy - 20, 40, 40).contains(box)) << box.x() << "," << box.y();
  EXPECT_GT(box.width(), 30);
  EXPECT_EQ(first->X, 12);
  EXPECT_EQ(first->Y, 22);
  EXPECT_TRUE(turtles.Modified);
}

}  // namespace
}  // namespace vidoka::world::test
