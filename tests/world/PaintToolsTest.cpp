// The painting tools: press, drag and release on the drawing layer.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/PaintTools.h"

namespace vidoka::world::test {
namespace {

class PaintTest : public WorldTest {
 protected:
  // The bounding box of what a gesture painted.
  QRect Painted() const {
    QRect box;
    const QImage& drawing = turtles.DrawLayer()->Bitmap;
    for (const auto& [x, y] : OpaquePixels(drawing)) box |= QRect(x, y, 1, 1);
    return box;
  }
  TPaintSession paint{turtles};
};

// One press leaves one tip: a square of side PenSize + 2 for the pencil,
// 2 PenSize + 4 for the brush, whose round interior (the side less its
// one-pixel outline each way) takes the drawing colour.
TEST_F(PaintTest, APressLeavesOneTipOfTheToolsSize) {
  struct Case {
    int tool;
    int side;
  };
  for (const Case c : {Case{ptPencil, 7}, Case{ptBrush, 14}}) {
    SCOPED_TRACE(c.tool);
    Drawing().fill(0);
    paint.SetTool(c.tool);
    paint.State.PenSize = 5;
    paint.State.PenColor = qRgb(255, 0, 0);
    paint.Press({100, 100}, false);
    paint.Release();
    const QRect box = Painted();
    EXPECT_EQ(box.width(), c.side - 2);
    EXPECT_EQ(box.height(), c.side - 2);
    EXPECT_EQ(Drawing().pixel(100, 100), qRgb(255, 0, 0));
  }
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

}  // namespace
}  // namespace vidoka::world::test
