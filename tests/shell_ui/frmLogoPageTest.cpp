// The main window's page under the mouse: the paint tools on the "Paint"
// page, the palette and the pen-size picker, the editing modes and the
// pointer on the "Command" and "Turtles" pages, the keys of the paint page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "LogoWindowFixture.h"
#include "controls/ColorControls.h"
#include "world/LogoItem.h"
#include "world/PaintTools.h"
#include "world/Turtle.h"
#include "world/ui/PageView.h"
#include "world/ui/PaintWidgets.h"
#include "world/ui/frmButton.h"
#include "world/ui/frmLabel.h"
#include "world/ui/frmTurtle.h"

namespace vidoka::shell::ui::testing {
namespace {

using TPage = TFormLogo::TPage;

// Helpers that drive the page view as a user would, by real mouse and key events, with every point
// given in page pixels.
class LogoPageTest : public LogoWindowTest {
 protected:
  world::ui::TPageView* View() { return Form().PageView(); }

  // A mouse event at a page pixel, as the viewport receives it.
  void Mouse(QEvent::Type type, QPoint page, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Adding PageOrigin turns a page pixel into a viewport position. sendEvent then delivers the
    // event at once, before the helper returns.
    QWidget* viewport = View()->viewport();
    const QPointF local = QPointF(page + View()->PageOrigin());
    QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(viewport, &event);
  }
  // On a press, the button that changes is also the only one held.
  void Press(QPoint page, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, page, button, button, mods);
  }
  // A move changes no button; `buttons` says what is held, by default the left one.
  void Move(QPoint page, Qt::MouseButtons buttons = Qt::LeftButton) {
    Mouse(QEvent::MouseMove, page, Qt::NoButton, buttons);
  }
  // After a release no button is held any more.
  void Release(QPoint page, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonRelease, page, button, Qt::NoButton);
  }
  // A drag passes through the midpoint, so tools see at least two moves. From (20, 20) to (40, 40)
  // the moves are (30, 30) and then (40, 40).
  void DragLine(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Press(from, Qt::LeftButton, mods);
    Move((from + to) / 2);
    Move(to);
    Release(to);
  }

  // The composed page is all layers together. Forcing the alpha byte opaque lets the result be
  // compared with plain 0xFF-alpha colours such as white 0xFFFFFFFF.
  QRgb PagePixel(QPoint p) { return Form().Turtles().ComposePage().pixel(p) | 0xFF000000u; }

  // ASSERT in a void helper returns only from the helper. The test's own checks then fail, since
  // no tool was chosen.
  void ChooseTool(const char* button) {
    QToolButton* b = Form().Button(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }

  void KeyOnPage(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(View()->viewport(), static_cast<Qt::Key>(key), mods);
  }

  // The turtle in the page's pixels.
  QPoint TurtleOnPage(const world::TTurtle& t) {
    const world::TTurtles& ts = Form().Turtles();
    return QPoint(ts.OriginX + static_cast<int>(t.X), ts.OriginY - static_cast<int>(t.Y));
  }

  world::TTurtle& FirstTurtle() { return *Form().Turtles().TurtleByIndex(0); }

  // Runs `answer` on the modal dialog once it shows; false when none did.
  bool WhenDialogShows(const std::function<void(QDialog*)>& answer, const std::function<void()>& action) {
    // The zero-delay timer is queued before `action`. It fires inside the event loop of the modal
    // dialog that `action` opens, answers that dialog, and records that one was shown.
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      shown = dialog != nullptr;
      if (dialog) answer(dialog);
    });
    action();
    return shown;
  }
  // Press and release at one point, with no move between them.
  void ClickAt(QPoint page, Qt::MouseButton button = Qt::LeftButton) {
    Press(page, button);
    Release(page, button);
  }
};

// ---- The paint page -------------------------------------------------------------------------

TEST_F(LogoPageTest, FilledRectangleDraggedWithTheMouseUsesPenAndBackColours) {
  Form().ShowPage(TPage::Paint);
  ChooseTool("btnRectangleFill");
  EXPECT_EQ(Form().PaintTool, world::ptRectangleFill);
  // Palette entries are ORed with full alpha to match PagePixel.
  const QRgb pen = Form().Palette()[static_cast<std::size_t>(Form().PenIndex)] | 0xFF000000u;
  const QRgb back = Form().Palette()[static_cast<std::size_t>(Form().BackIndex)] | 0xFF000000u;
  // The colours must differ, or outline and fill could not be told apart.
  ASSERT_NE(pen, back);
  // Dragged backwards, from the lower right to the upper left; while the
  // button is down the shape is a preview only.
  Press({160, 140});
  Move({130, 120});
  Move({100, 100});
  EXPECT_EQ(PagePixel({130, 120}), back) << "the preview shows the shape";
  // The drawing layer is still transparent at that point while the button is down, so the colour
  // seen above comes only from the preview.
  EXPECT_EQ(qAlpha(Form().Turtles().DrawLayer()->Bitmap.pixel(130, 120)), 0)
      << "nothing is drawn before the release";
  Release({100, 100});
  // (130, 120) is inside and takes the back colour. (100, 120) lies on the left edge and takes the
  // pen colour. (90, 120) is outside and stays white.
  EXPECT_EQ(PagePixel({130, 120}), back);
  EXPECT_EQ(PagePixel({100, 120}), pen);
  EXPECT_EQ(PagePixel({90, 120}), 0xFFFFFFFFu);
  EXPECT_TRUE(Form().WorkModified());
}

TEST_F(LogoPageTest, FillPoursThePenColourInsideAnOutline) {
  Form().ShowPage(TPage::Paint);
  ChooseTool("btnRectangle");
  // A rectangle outline from (50, 50) to (120, 110) gives the fill a closed border.
  DragLine({50, 50}, {120, 110});
  ChooseTool("btnFill");
  // The paint is the drawing colour.
  Form().PenIndex = 2;
  const QRgb paint = Form().Palette()[2] | 0xFF000000u;
  ASSERT_NE(paint, 0xFFFFFFFFu);
  Press({80, 80});
  Release({80, 80});
  // A click at (80, 80) paints both that point and (60, 60), both inside the outline.
  EXPECT_EQ(PagePixel({80, 80}), paint);
  EXPECT_EQ(PagePixel({60, 60}), paint);
  EXPECT_EQ(PagePixel({40, 40}), 0xFFFFFFFFu) << "the outline holds the paint";
}

TEST_F(LogoPageTest, SelectionIsLiftedMovedAndPutBackByEscape) {
  Form().ShowPage(TPage::Paint);
  ChooseTool("btnRectangleFill");
  DragLine({20, 20}, {40, 40});
  const QRgb shape = PagePixel({30, 30});
  ChooseTool("btnSelect");
  // Choosing the select tool starts the marquee timer, which ticks every 100 ms.
  auto* marquee = Form().findChild<QTimer*>(QStringLiteral("TimerMarquee"));
  ASSERT_NE(marquee, nullptr);
  EXPECT_TRUE(marquee->isActive());
  EXPECT_EQ(marquee->interval(), 100);
  // A drag on empty selection state defines the frame (10, 10)-(50, 50). The view shows it exactly
  // as the paint state holds it.
  DragLine({10, 10}, {50, 50});
  EXPECT_EQ(View()->SelectionFrame(), Form().Paint().State.SelectRect());
  EXPECT_FALSE(View()->SelectionFrame().isEmpty());
  // Lift and move it by (100, 50).
  DragLine({30, 30}, {130, 80});
  EXPECT_EQ(Form().Paint().State.SelectState, world::TSelectState::Floating);
  EXPECT_EQ(PagePixel({130, 80}), shape);
  EXPECT_EQ(PagePixel({30, 30}), 0xFFFFFFFFu);
  // Escape puts it back where it came from.
  KeyOnPage(Qt::Key_Escape);
  EXPECT_EQ(PagePixel({30, 30}), shape);
  EXPECT_EQ(PagePixel({130, 80}), 0xFFFFFFFFu);
  // The frame and its timer stop on another page.
  Form().ShowPage(TPage::Command);
  EXPECT_FALSE(marquee->isActive());
  EXPECT_TRUE(View()->SelectionFrame().isEmpty());
}

TEST_F(LogoPageTest, CtrlDragCopiesTheSelectionAndDeleteRemovesIt) {
  Form().ShowPage(TPage::Paint);
  ChooseTool("btnRectangleFill");
  DragLine({20, 20}, {40, 40});
  const QRgb shape = PagePixel({30, 30});
  ChooseTool("btnSelect");
  DragLine({10, 10}, {50, 50});
  // The same drag with Ctrl held copies instead of lifting, so the shape is seen at both (30, 30)
  // and (130, 30).
  DragLine({30, 30}, {130, 30}, Qt::ControlModifier);
  EXPECT_EQ(PagePixel({30, 30}), shape) << "Ctrl leaves the original";
  EXPECT_EQ(PagePixel({130, 30}), shape);
  // Delete removes only the floating copy; the original at (30, 30) stays.
  KeyOnPage(Qt::Key_Delete);
  EXPECT_EQ(PagePixel({130, 30}), 0xFFFFFFFFu);
  EXPECT_EQ(PagePixel({30, 30}), shape);
}

TEST_F(LogoPageTest, CtrlASelectsTheWholePageAndCtrlZUndoesTheLastStroke) {
  Form().ShowPage(TPage::Paint);
  ChooseTool("btnRectangleFill");
  DragLine({20, 20}, {40, 40});
  const QRgb shape = PagePixel({30, 30});
  DragLine({200, 20}, {240, 40});
  // Ctrl+Z takes back only the second rectangle, at x 200..240.
  KeyOnPage(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PagePixel({220, 30}), 0xFFFFFFFFu) << "the last stroke is undone";
  EXPECT_EQ(PagePixel({30, 30}), shape) << "the one before stays";
  // Ctrl+A switches to the select tool and defines a selection of the whole 600 x 350 page.
  KeyOnPage(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Form().PaintTool, world::ptSelect);
  EXPECT_EQ(Form().Paint().State.SelectState, world::TSelectState::Defined);
  EXPECT_EQ(Form().Paint().State.SelectRect(), QRect(0, 0, 600, 350));
}

TEST_F(LogoPageTest, PaletteButtonsChoosePenAndBackAndThePickerChoosesTheSize) {
  Form().ShowPage(TPage::Paint);
  auto* palette = Form().findChild<controls::TPaletteBox*>(QStringLiteral("imgColor"));
  ASSERT_NE(palette, nullptr);
  // The palette is a grid of 16 columns by 2 rows.
  const double cellW = palette->width() / 16.0;
  const double cellH = palette->height() / 2.0;
  struct Case {
    int row, column;
    Qt::MouseButton button;
  };
  // Left clicks set the pen colour and right clicks the back colour.
  for (const Case c : {Case{0, 3, Qt::LeftButton}, Case{1, 15, Qt::LeftButton}, Case{1, 0, Qt::RightButton},
                       Case{0, 9, Qt::RightButton}}) {
    // Each click hits the middle of its cell. Row 1, column 15 gives index 1 * 16 + 15 = 31.
    const QPoint at(static_cast<int>((c.column + 0.5) * cellW), static_cast<int>((c.row + 0.5) * cellH));
    QTest::mouseClick(palette, c.button, Qt::NoModifier, at);
    const int index = c.row * 16 + c.column;
    if (c.button == Qt::LeftButton) {
      EXPECT_EQ(Form().PenIndex, index);
    } else {
      EXPECT_EQ(Form().BackIndex, index);
      const QRgb rgb = Form().Palette()[static_cast<std::size_t>(index)];
      // BackColor packs red in the low byte, green in the next and blue in the third: (0, 0, 255)
      // becomes 0xFF0000.
      EXPECT_EQ(Form().Turtles().BackColor,
                static_cast<uint32_t>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16)));
    }
  }
  // The pen picker: its lowest part is the widest pen.
  auto* picker = Form().findChild<world::ui::TPenSizePicker*>(QStringLiteral("imgSize"));
  ASSERT_NE(picker, nullptr);
  // Two pixels above the picker's bottom edge falls in its widest pen. The size taken must be what
  // SizeAt reports there, and more than 1.
  const int y = picker->height() - 2;
  QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(picker->width() / 2, y));
  EXPECT_EQ(Form().PenSize, picker->SizeAt(y));
  EXPECT_GT(Form().PenSize, 1);
}

TEST_F(LogoPageTest, PaintPageHidesWhatTheShowButtonShowed) {
  // A hidden first turtle gives the Show button something to reveal.
  FirstTurtle().Visible = false;
  Form().ShowPage(TPage::Command);
  QToolButton* show = Form().Button(QStringLiteral("btnShow"));
  show->click();
  EXPECT_TRUE(Form().Turtles().ShowHidden);
  Form().ShowPage(TPage::Paint);
  // Going to the paint page unchecks Show and turns ShowHidden off again.
  EXPECT_FALSE(show->isChecked());
  EXPECT_FALSE(Form().Turtles().ShowHidden);
}

// ---- Editing modes and the pointer ---------------------------------------------------------

TEST_F(LogoPageTest, EveryEditingModeActsOnceOnTheTurtleAndReturnsToThePointer) {
  using world::TTurtles;
  // Each mode is paired with what one use of it on the first turtle must leave. Mode 7 leaves no
  // turtle, modes 1 and 9 leave two, modes 10 and 11 shrink or grow the costume zoom, and modes 12
  // and 13 replace the built-in picture.
  struct Case {
    int mode;
    std::function<void(const TTurtles&)> check;
  };
  auto costume = [](const TTurtles& ts) -> const world::TClothesItem& { return *ts.TurtleByIndex(0)->Costume; };
  const std::vector<Case> cases = {
      {1, [](const TTurtles& ts) { EXPECT_EQ(ts.Count(), 2); }},
      {7, [](const TTurtles& ts) { EXPECT_EQ(ts.Count(), 0); }},
      {9, [](const TTurtles& ts) { EXPECT_EQ(ts.Count(), 2); }},
      {10, [&](const TTurtles& ts) { EXPECT_LT(costume(ts).Zoom, 1.0); }},
      {11, [&](const TTurtles& ts) { EXPECT_GT(costume(ts).Zoom, 1.0); }},
      {12, [&](const TTurtles& ts) { EXPECT_NE(costume(ts).Picture, world::BuiltInTurtlePicture()); }},
      {13, [&](const TTurtles& ts) { EXPECT_NE(costume(ts).Picture, world::BuiltInTurtlePicture()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Dropping the window lets each case start from one untouched turtle, unaffected by the cases
    // before it.
    form_.reset();
    Form().ShowPage(TPage::Command);
    const QPoint at = TurtleOnPage(FirstTurtle());
    Form().EditModeButton(c.mode)->click();
    EXPECT_EQ(Form().EditMode, c.mode);
    EXPECT_TRUE(Form().EditModeButton(c.mode)->isChecked());
    // Press on the turtle, then drag 30 pixels right. The mode acts on the press, and the rest of
    // the gesture must not drag the turtle.
    Press(at);
    Move(at + QPoint(30, 0));
    Release(at + QPoint(30, 0));
    c.check(Form().Turtles());
    EXPECT_EQ(Form().EditMode, 0) << "one click, then the pointer again";
    EXPECT_TRUE(Form().EditModeButton(0)->isChecked());
    EXPECT_TRUE(Form().WorkModified());
    // After mode 7 no turtle is left, so the position check is skipped.
    if (Form().Turtles().Count() > 0) {
      EXPECT_EQ(TurtleOnPage(FirstTurtle()), at) << "the rest of the gesture moves nothing";
    }
  }
}

TEST_F(LogoPageTest, CutTurtleComesBackWithUndoAndAModeButtonPressedTwiceIsThePointer) {
  Form().ShowPage(TPage::Turtles);
  const QPoint at = TurtleOnPage(FirstTurtle());
  // A second click on an armed mode button disarms it and goes back to the pointer, mode 0.
  Form().EditModeButton(7)->click();
  Form().EditModeButton(7)->click();
  EXPECT_EQ(Form().EditMode, 0);
  Form().EditModeButton(7)->click();
  Press(at);
  Release(at);
  ASSERT_EQ(Form().Turtles().Count(), 0);
  // Undo brings the cut turtle back to the very pixel it was cut from.
  Form().Button(QStringLiteral("btnUndo"))->click();
  ASSERT_EQ(Form().Turtles().Count(), 1);
  EXPECT_EQ(TurtleOnPage(FirstTurtle()), at);
}

TEST_F(LogoPageTest, ImprintStampsTheTurtleAndMovesIt) {
  Form().ShowPage(TPage::Command);
  world::TTurtle& turtle = FirstTurtle();
  const QPoint at = TurtleOnPage(turtle);
  const double x = turtle.X;
  const double y = turtle.Y;
  Form().EditModeButton(8)->click();
  Press(at);
  Release(at);
  // Imprint shifts the turtle by 2 in both X and Y.
  EXPECT_EQ(turtle.X, x + 2);
  EXPECT_EQ(turtle.Y, y + 2);
  // The drawing now holds the turtle's picture.
  const QImage& drawing = Form().Turtles().DrawLayer()->Bitmap;
  bool stamped = false;
  // The stamp is searched in the 17 x 17 pixels around the turtle's old spot. Any pixel that is
  // not white shows the picture was drawn there.
  for (int dy = -8; dy <= 8 && !stamped; ++dy) {
    for (int dx = -8; dx <= 8 && !stamped; ++dx) {
      stamped = (drawing.pixel(at + QPoint(dx, dy)) | 0xFF000000u) != 0xFFFFFFFFu;
    }
  }
  EXPECT_TRUE(stamped);
}

TEST_F(LogoPageTest, PointerDragsTheTurtleWithShiftSnappingAndAClickRunsItsProgram) {
  Form().ShowPage(TPage::Command);
  world::TTurtle& turtle = FirstTurtle();
  const QPoint at = TurtleOnPage(turtle);
  Press(at);
  // The page moves are (37, 0) and then (43, -21). Page y up is turtle Y up, so the turtle ends at
  // X 43, Y 21.
  Move(at + QPoint(37, 0));
  Move(at + QPoint(43, -21));
  Release(at + QPoint(43, -21));
  EXPECT_EQ(turtle.X, 43);
  EXPECT_EQ(turtle.Y, 21);
  EXPECT_TRUE(Form().WorkModified());
  // With Shift the pointer's turtle coordinates are cut to tens.
  const QPoint now = TurtleOnPage(turtle);
  Press(now);
  // Moving by (14, 3) from (43, 21) gives (57, 18). With Shift, each coordinate is cut down to
  // tens, which makes (50, 10); 57 becomes 50, not 60.
  Mouse(QEvent::MouseMove, now + QPoint(14, 3), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  Release(now + QPoint(14, 3));
  EXPECT_EQ(turtle.X, 50);
  EXPECT_EQ(turtle.Y, 10);
  // A click (a move within two pixels) starts the turtle's own program.
  turtle.SetCommand("FD 30");
  const QPoint here = TurtleOnPage(turtle);
  Press(here);
  // The release is 2 pixels off in each direction, still within the click limit. So the turtle's
  // FD 30 runs instead of a drag, taking Y from 10 to 40.
  Release(here + QPoint(2, -2));
  RunUntilIdle();
  EXPECT_EQ(turtle.Y, 40);
}

TEST_F(LogoPageTest, ClickOnAButtonRunsItsProcedureAndALockedButtonStays) {
  Form().ShowPage(TPage::Command);
  Logo().StoreRun->SetText("TO JUMP\r\nFD 50\r\nEND\r\n");
  world::TTurtles& turtles = Form().Turtles();
  auto button = std::make_unique<world::TButtonItem>(&turtles);
  button->Name = "Gomb1";
  button->Caption = "Jump";
  button->Procedure = "JUMP";
  button->Width = 60;
  button->Height = 24;
  button->Refresh();
  // The button is placed at page pixel (100, 60), the point clicked below.
  turtles.PlaceItem(std::move(button), 100, 60);
  world::TLogoItem* item = turtles.ItemByIndex(0);
  ASSERT_NE(item, nullptr);
  const QPoint centre(100, 60);
  Press(centre);
  Release(centre);
  RunUntilIdle();
  // From Y 0, the procedure's FD 50 puts the turtle at Y 50.
  EXPECT_EQ(FirstTurtle().Y, 50) << "the button ran JUMP";
  // A locked button does not follow the pointer.
  static_cast<world::TButtonItem*>(item)->Locked = true;
  const int x = item->X;
  Press(centre);
  Move(centre + QPoint(40, 0));
  Release(centre + QPoint(40, 0));
  // A locked item stays where it is after a 40-pixel drag.
  EXPECT_EQ(item->X, x);
}

TEST_F(LogoPageTest, RightButtonOnAMediaObjectOpensItsDialogAndCancelChangesNothing) {
  Form().ShowPage(TPage::Command);
  world::TTurtles& turtles = Form().Turtles();
  auto sound = std::make_unique<world::TSoundItem>(&turtles);
  sound->Name = "Hang1";
  sound->Refresh();
  const world::TLogoItem* item = turtles.PlaceItem(std::move(sound), 200, 100);
  ASSERT_NE(item, nullptr);
  // A pixel where the pointer picks it (by its opaque pixels).
  QPoint at;
  // The 80 x 80 square around the placed sound is scanned. The scan converts each pixel to turtle
  // coordinates and stops at the first one where HitTest returns -1.
  for (int y = 60; y < 140 && at.isNull(); ++y) {
    for (int x = 160; x < 240 && at.isNull(); ++x) {
      if (turtles.HitTest(x - turtles.OriginX, turtles.OriginY - y) == -1) at = QPoint(x, y);
    }
  }
  ASSERT_FALSE(at.isNull());
  const bool modified = Form().WorkModified();
  bool shown = false;
  // The dialog is rejected through a queued call, after its own event loop has started.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    shown = dialog != nullptr;
    if (dialog) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  });
  Press(at, Qt::RightButton);
  Release(at, Qt::RightButton);
  EXPECT_TRUE(shown);
  EXPECT_EQ(turtles.ItemByIndex(0)->Name, "Hang1");
  // Rejecting the dialog leaves both the name and the modified flag unchanged.
  EXPECT_EQ(Form().WorkModified(), modified);
}


// ---- The property dialogs ----------------------------------------------------------------

TEST_F(LogoPageTest, LabelAndButtonPlacingModesOpenTheirDialogs) {
  Form().ShowPage(TPage::Command);
  world::TTurtles& turtles = Form().Turtles();
  // Cancel places nothing and leaves the work as it was.
  Form().SetWorkModified(false);
  // Mode 2 places a label: the click opens its dialog instead of placing at once.
  Form().EditModeButton(2)->click();
  EXPECT_TRUE(WhenDialogShows([](QDialog* d) { d->reject(); }, [&] { ClickAt({100, 80}); }));
  EXPECT_EQ(turtles.ItemCount(), 0);
  EXPECT_FALSE(Form().WorkModified());
  EXPECT_EQ(Form().EditMode, 0);
  // OK places the label with the next free name, centred on the click.
  Form().EditModeButton(2)->click();
  EXPECT_TRUE(WhenDialogShows(
      [&](QDialog*) {
        Form().FormLabel()->Memo()->setPlainText(QStringLiteral("Hello"));
        Form().FormLabel()->OkButton()->click();
      },
      [&] { ClickAt({100, 80}); }));
  ASSERT_EQ(turtles.ItemCount(), 1);
  world::TLogoItem* label = turtles.ItemByIndex(0);
  EXPECT_EQ(label->Kind(), world::TItemKind::Label);
  EXPECT_EQ(label->Name, "Cimke1");
  // X is the label's left edge in turtle coordinates, so OriginX + X + Width / 2 is its centre on
  // the page, within 1 pixel of the click at 100.
  EXPECT_NEAR(turtles.OriginX + label->X + label->Width / 2, 100, 1);
  EXPECT_TRUE(Form().WorkModified());
  // The button placing mode.
  Form().EditModeButton(6)->click();
  EXPECT_TRUE(WhenDialogShows(
      [&](QDialog*) {
        Form().FormButton()->CaptionEdit()->setText(QStringLiteral("Go"));
        Form().FormButton()->OkButton()->click();
      },
      [&] { ClickAt({400, 80}); }));
  ASSERT_EQ(turtles.ItemCount(), 2);
  EXPECT_EQ(turtles.ItemByIndex(1)->Kind(), world::TItemKind::Button);
  EXPECT_EQ(turtles.ItemByIndex(1)->Name, "Gomb1");
  EXPECT_EQ(static_cast<world::TButtonItem*>(turtles.ItemByIndex(1))->Caption, "Go");
}

TEST_F(LogoPageTest, RightButtonAndDoubleClickEditATurtleAndItsNameIsChecked) {
  Form().ShowPage(TPage::Command);
  world::TTurtles& turtles = Form().Turtles();
  // A second turtle named "Other" takes the name that is tried below.
  turtles.NewTurtle("Other", 200, 100, 0);
  world::TTurtle& turtle = FirstTurtle();
  const QPoint at = TurtleOnPage(turtle);
  const std::string name = turtle.Name;
  // A name another turtle has is refused with text 620 and the dialog stays.
  bool stillOpen = false;
  EXPECT_TRUE(WhenDialogShows(
      [&](QDialog* d) {
        // "other" differs only in case and is still refused, so the name check ignores case.
        Form().FormTurtle()->NameEdit()->setText(QStringLiteral("other"));
        // accept runs at once. The refused name keeps the dialog up, which is why it can be
        // checked and then rejected by hand.
        QMetaObject::invokeMethod(d, "accept");
        stillOpen = d->isVisible();
        d->reject();
      },
      [&] { ClickAt(at, Qt::RightButton); }));
  EXPECT_TRUE(stillOpen);
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_.back().text, appkit::LangText("620", ""));
  EXPECT_EQ(turtle.Name, name);
  // A double click opens it too; a free name is taken on OK.
  EXPECT_TRUE(WhenDialogShows(
      [&](QDialog* d) {
        Form().FormTurtle()->NameEdit()->setText(QStringLiteral("Pupil"));
        QMetaObject::invokeMethod(d, "accept");
      },
      [&] {
        // A real double click arrives as press, release, double-click and release. This sequence
        // opens the same dialog.
        Press(at);
        Release(at);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Release(at);
      }));
  EXPECT_EQ(turtle.Name, "Pupil");
  EXPECT_TRUE(Form().WorkModified());
}

TEST_F(LogoPageTest, RightButtonOnALabelOpensItsDialogAndOkRebuildsIt) {
  Form().ShowPage(TPage::Command);
  world::TTurtles& turtles = Form().Turtles();
  Form().EditModeButton(2)->click();
  WhenDialogShows(
      [&](QDialog*) {
        Form().FormLabel()->Memo()->setPlainText(QStringLiteral("Short"));
        Form().FormLabel()->OkButton()->click();
      },
      [&] { ClickAt({150, 150}); });
  ASSERT_EQ(turtles.ItemCount(), 1);
  world::TLogoItem* label = turtles.ItemByIndex(0);
  // The width before the edit, for comparison after the longer text.
  const int width = label->Width;
  QPoint at;
  // The scan finds a point on the label's opaque pixels, as for the sound item.
  for (int y = 120; y < 180 && at.isNull(); ++y) {
    for (int x = 100; x < 200 && at.isNull(); ++x) {
      if (turtles.HitTest(x - turtles.OriginX, turtles.OriginY - y) == -1) at = QPoint(x, y);
    }
  }
  ASSERT_FALSE(at.isNull());
  EXPECT_TRUE(WhenDialogShows(
      [&](QDialog*) {
        Form().FormLabel()->Memo()->setPlainText(QStringLiteral("A much longer label text"));
        Form().FormLabel()->OkButton()->click();
      },
      [&] { ClickAt(at, Qt::RightButton); }));
  // OK rebuilds the label, so longer text makes it wider while the name stays "Cimke1".
  EXPECT_GT(label->Width, width);
  EXPECT_EQ(label->Name, "Cimke1");
}


TEST_F(LogoPageTest, AMediaObjectErasedWhileItsDialogIsOpenIsLeftAlone) {
  Form().ShowPage(TPage::Command);
  world::TTurtles& turtles = Form().Turtles();
  auto sound = std::make_unique<world::TSoundItem>(&turtles);
  sound->Name = "Hang1";
  turtles.PlaceItem(std::move(sound), 200, 100);
  QPoint at;
  for (int y = 60; y < 140 && at.isNull(); ++y) {
    for (int x = 160; x < 240 && at.isNull(); ++x) {
      if (turtles.HitTest(x - turtles.OriginX, turtles.OriginY - y) == -1) at = QPoint(x, y);
    }
  }
  ASSERT_FALSE(at.isNull());
  // A program clears the page while the pupil edits; OK then changes nothing.
  EXPECT_TRUE(WhenDialogShows(
      [&](QDialog* d) {
        // All items are deleted while the dialog is open. Accepting afterwards must neither bring
        // the sound back nor add another item.
        turtles.DeleteAllItems();
        d->accept();
      },
      [&] { ClickAt(at, Qt::RightButton); }));
  EXPECT_EQ(turtles.ItemCount(), 0);
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
