// The basic colour chooser and the colour bar.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "controls/ColorBar.h"
#include "controls/frmColorBasic.h"

namespace vidoka::controls {
namespace {

// The dialog has a fixed size of 360 x 195, and each SetMode is expected to redraw the field
// picture.
TEST(ColorBasic, TheFieldShowsTheModesColours) {
  TFormColorBasic dialog;
  EXPECT_EQ(dialog.size(), QSize(360, 195));
  dialog.SetMode(TFormColorBasic::BlackWhite);
  EXPECT_EQ(dialog.FieldPicture().pixel(10, 60), qRgb(0, 0, 0));
  EXPECT_EQ(dialog.FieldPicture().pixel(200, 60), qRgb(255, 255, 255));
  QList<QRgb> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.push_back(qRgb(i * 16, 0, 0));
  dialog.SetMode(TFormColorBasic::Sixteen, sixteen);
  // Colour 5 is in row 1, column 1 of the four columns, so its cell runs from (64, 32) to (127,
  // 63), and (69, 37) lies inside it.
  EXPECT_EQ(dialog.FieldPicture().pixel(64 + 5, 32 + 5), sixteen[5]) << "4 x 4 cells of 64 x 32";
  dialog.SetMode(TFormColorBasic::TwoFiftySix);
  EXPECT_EQ(dialog.FieldPicture().pixel(255, 127), qRgb(255, 255, 255)) << "the standard palette ends in white";
  EXPECT_EQ(dialog.FieldPicture().pixel(0, 0), qRgb(0, 0, 0));
  dialog.SetMode(TFormColorBasic::Spectrum);
  const QImage& s = dialog.FieldPicture();
  EXPECT_GT(qRed(s.pixel(0, 64)), 200) << "red at the left";
  EXPECT_LT(qGreen(s.pixel(0, 64)), 60);
  // Hue runs along the width, and lightness goes from light at the top to dark at the bottom.
  EXPECT_GT(qBlue(s.pixel(170, 64)), 200) << "blue two thirds along";
  EXPECT_GT(qGray(s.pixel(100, 0)), 220) << "nearly white at the top";
  EXPECT_LT(qGray(s.pixel(100, 127)), 30) << "nearly black at the bottom";
}

TEST(ColorBasic, PressingDraggingAndSwatchesPickTheColour) {
  TFormColorBasic dialog;
  dialog.SetMode(TFormColorBasic::BlackWhite);
  dialog.SetColor(qRgb(255, 0, 0));
  // Counts every pick from here on; the SetColor call before it is not counted.
  QSignalSpy changed(&dialog, &TFormColorBasic::ColorChanged);
  QTest::mousePress(dialog.ImageColor(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(dialog.Color(), qRgb(0, 0, 0));
  // A move with the left button held is a drag, and the drag keeps picking.
  QMouseEvent move(QEvent::MouseMove, QPointF(200, 20), QPointF(200, 20), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(dialog.ImageColor(), &move);
  EXPECT_EQ(dialog.Color(), qRgb(255, 255, 255));
  QTest::mousePress(dialog.ImageColor(), Qt::RightButton, {}, QPoint(20, 20));
  // A right press picks nothing and emits nothing, so the count below is 3: the press, the drag
  // and the swatch.
  EXPECT_EQ(dialog.Color(), qRgb(255, 255, 255)) << "only the left button picks";
  QTest::mouseClick(dialog.Shape(2), Qt::LeftButton);
  EXPECT_EQ(dialog.Color(), qRgb(192, 192, 192));
  EXPECT_EQ(changed.count(), 3);
}

TEST(ColorBasic, OkKeepsThePickAndTheSampleShowsOldAndNew) {
  TFormColorBasic dialog;
  dialog.SetColor(qRgb(255, 0, 0));
  // Edit runs a modal loop, so the clicks are queued on a zero timer that fires inside that loop.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dialog.OldColor(), qRgb(255, 0, 0));
    QTest::mouseClick(dialog.Shape(3), Qt::LeftButton);
    const QImage sample = dialog.PBColor()->grab().toImage();
    // The sample is split, with the old colour in the upper part and the new one in the lower
    // part.
    EXPECT_EQ(sample.pixel(20, 30), qRgb(255, 0, 0));
    EXPECT_EQ(sample.pixel(20, 100), qRgb(255, 255, 255));
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.Edit(), QDialog::Accepted);
  EXPECT_EQ(dialog.Color(), qRgb(255, 255, 255));

  dialog.SetColor(qRgb(255, 0, 0));
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(dialog.Shape(1), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Edit(), QDialog::Rejected) << "the caller keeps its red then";
}

TEST(ColorBar, CellsShareTheWidthWithATransparentCellFirst) {
  TColorBar bar;
  bar.resize(330, 20);
  bar.SetColors({qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), qRgb(4, 0, 0), qRgb(5, 0, 0), qRgb(6, 0, 0),
                 qRgb(7, 0, 0), qRgb(8, 0, 0), qRgb(9, 0, 0), qRgb(10, 0, 0)});
  EXPECT_EQ(bar.CellAt(QPoint(0, 5)), 0);
  EXPECT_EQ(bar.CellAt(QPoint(329, 5)), 9);
  // 330 pixels over 10 cells gives 33 pixels each, so cell 1 starts at x 33.
  EXPECT_EQ(bar.CellRect(1), QRect(33, 0, 33, 20));
  // Points beyond the bar's width fall in no cell.
  EXPECT_EQ(bar.CellAt(QPoint(400, 5)), TColorBar::kNoCell);
  bar.SetTransparentCell(true, 0xFF585768u);
  EXPECT_EQ(bar.CellCount(), 11);
  EXPECT_EQ(bar.CellAt(QPoint(0, 5)), TColorBar::kTransparentCell);
  // With the transparent cell, 11 cells share the width: 330 / 11 = 30, so x 0 is the transparent
  // cell and x 31 is in the first colour cell.
  EXPECT_EQ(bar.CellAt(QPoint(31, 5)), 0);
  EXPECT_EQ(bar.ColorOfCell(TColorBar::kTransparentCell), 0xFF585768u);
  const QImage shot = bar.grab().toImage();
  EXPECT_EQ(shot.pixel(31, 10), qRgb(1, 0, 0));
  // x 59 is the last column of the cell that runs from 30 to 59, where the separating line is
  // drawn.
  EXPECT_EQ(shot.pixel(59, 10), qRgb(255, 255, 255)) << "white lines between the cells";
}

TEST(ColorBar, ClicksDoubleClicksAndCtrlDragsAreReported) {
  TColorBar bar;
  bar.resize(200, 20);
  bar.SetColors({qRgb(1, 0, 0), qRgb(2, 0, 0)});
  QSignalSpy clicked(&bar, &TColorBar::CellClicked);
  QSignalSpy doubled(&bar, &TColorBar::CellDoubleClicked);
  QSignalSpy picked(&bar, &TColorBar::PickMoved);
  QSignalSpy ended(&bar, &TColorBar::PickEnded);
  // 200 / 2 gives cells 100 pixels wide, so x 150 is in cell 1. The right click is reported too,
  // with its button as the second argument.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(150, 5));
  QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(10, 5));
  ASSERT_EQ(clicked.count(), 2);
  EXPECT_EQ(clicked[0][0].toInt(), 1);
  EXPECT_EQ(clicked[1][1].value<Qt::MouseButton>(), Qt::RightButton);
  QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(doubled.count(), 1);
  // Taken after the double click, so the check below does not depend on how many clicks the double
  // click reported.
  const qsizetype clicks = clicked.count();
  QTest::mousePress(&bar, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 5));
  // The move goes far outside the bar, and the drag still reports a pick position.
  QMouseEvent move(QEvent::MouseMove, QPointF(300, -40), QPointF(300, -40), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(&bar, &move);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(300, -40));
  EXPECT_EQ(picked.count(), 2);
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(clicked.count(), clicks) << "a Ctrl drag chooses no cell";
}

}  // namespace
}  // namespace vidoka::controls
