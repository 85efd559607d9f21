// The turtle properties dialog: filling, confirming, cancelling, the name
// check, the direction dial and the pen colour.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "controls/ColorControls.h"
#include "controls/frmColorBasic.h"
#include "DialogTestSupport.h"
#include "world/Turtle.h"
#include "world/ui/DirectionDial.h"
#include "world/ui/frmTurtle.h"

namespace vidoka::world::ui::test {
namespace {

// Each test has two turtles, Teki at the origin heading 0 and Masik at (30, 40) heading 90, and a
// form whose messages go to a log rather than onto the screen.
class TurtleDialogTest : public ::testing::Test {
 protected:
  TurtleDialogTest() {
    teki = turtles.NewTurtle("Teki", 0, 0, 0);
    other = turtles.NewTurtle("Masik", 30, 40, 90);
    form.SetMessageHook(messages.Hook());
  }

  // Opens the dialog on the turtle and lets `act` work on it while it runs.
  int EditWhile(TTurtle& turtle, const std::function<void(TFormTurtleProp&)>& act) {
    // Runs EditProperties on the turtle while `act` works on the open dialog; the tests compare
    // what comes back with QDialog::Accepted and QDialog::Rejected.
    return WhileModal<TFormTurtleProp>([&] { return form.EditProperties(turtle); }, act);
  }

  TTurtles turtles;
  TTurtle* teki = nullptr;
  TTurtle* other = nullptr;
  TMessageLog messages;
  TFormTurtleProp form;
};

// A turtle with every field away from its default.
void Dress(TTurtle& t) {
  t.Visible = false;
  t.Active = false;
  t.Speed = 37;
  // Fractional homes test rounding: the dialog's whole-number controls bring 12.6 back as 13 and
  // -40.2 as -40.
  t.HomeX = 12.6;
  t.HomeY = -40.2;
  t.SetHeading(135);
  t.SetRotating(false);
  t.PenDown = true;
  t.PenWidth = 7;
  t.PenColor = 0x00336699;
  t.PenMode = pmReverse;
  t.SetCommand("FD 10 RT 90");
  t.Repeat = true;
}

TEST_F(TurtleDialogTest, OkWithoutChangesKeepsEveryField) {
  Dress(*other);
  // OK is pressed without touching a control, so every value must survive a fill and a read-back.
  ASSERT_EQ(EditWhile(*other, [](TFormTurtleProp& f) { f.OkButton()->click(); }), QDialog::Accepted);
  EXPECT_EQ(other->Name, "Masik");
  EXPECT_FALSE(other->Visible);
  EXPECT_FALSE(other->Active);
  EXPECT_EQ(other->Speed, 37);
  EXPECT_EQ(other->HomeX, 13.0) << "home is shown rounded";
  EXPECT_EQ(other->HomeY, -40.0);
  EXPECT_EQ(other->Heading, 135);
  EXPECT_FALSE(other->Rotating);
  EXPECT_TRUE(other->PenDown);
  EXPECT_EQ(other->PenWidth, 7);
  EXPECT_EQ(other->PenColor, 0x00336699u);
  EXPECT_EQ(other->PenMode, pmReverse);
  EXPECT_EQ(other->GetCommand(), "FD 10 RT 90");
  EXPECT_TRUE(other->Repeat);
  // The layer found under the turtle's name takes its visibility from the turtle.
  EXPECT_EQ(turtles.FindLayer("Masik")->Visible, false) << "the layer follows the visibility";
}

TEST_F(TurtleDialogTest, ChangedControlsReachTheTurtle) {
  ASSERT_EQ(EditWhile(*teki,
                      [](TFormTurtleProp& f) {
                        // The é must pass the name check and be stored as the single byte 0xE9
                        // checked below.
                        f.NameEdit()->setText(QStringLiteral("Béka"));
                        f.VisibleBox()->setChecked(false);
                        f.SpeedBar()->setValue(5);
                        f.HomeXEdit()->setValue(-100);
                        f.HomeYEdit()->setValue(55);
                        f.DirectionEdit()->setValue(-90);
                        f.PenDownBox()->setChecked(true);
                        f.WidthEdit()->setValue(3);
                        f.ModeButton(pmErase)->setChecked(true);
                        f.CommandEdit()->setText(QStringLiteral("RT 5"));
                        f.RepeatBox()->setChecked(true);
                        f.OkButton()->click();
                      }),
            QDialog::Accepted);
  EXPECT_EQ(teki->Name, "B\xE9ka") << "code page 1250";
  // Renaming moves the layer, so none remains under the old name.
  EXPECT_EQ(turtles.FindLayer("Teki"), nullptr) << "the layer takes the new name";
  ASSERT_NE(turtles.FindLayer("B\xE9ka"), nullptr);
  EXPECT_FALSE(turtles.FindLayer("B\xE9ka")->Visible);
  EXPECT_EQ(teki->Speed, 5);
  EXPECT_EQ(teki->HomeX, -100.0);
  EXPECT_EQ(teki->HomeY, 55.0);
  // Direction -90 is stored as given, not wrapped to 270.
  EXPECT_EQ(teki->Heading, -90);
  EXPECT_TRUE(teki->PenDown);
  EXPECT_EQ(teki->PenWidth, 3);
  EXPECT_EQ(teki->PenMode, pmErase);
  EXPECT_EQ(teki->GetCommand(), "RT 5");
  EXPECT_TRUE(teki->Repeat);
}

TEST_F(TurtleDialogTest, PenModesMapToTheirButtons) {
  struct Case {
    int32_t mode;
    const char* button;
  };
  // Each pen mode has its own radio button with a fixed object name.
  for (const Case& c : {Case{pmPaint, "rbNormal"}, Case{pmErase, "rbClear"}, Case{pmReverse, "rbXor"}}) {
    teki->PenMode = c.mode;
    form.Fill(*teki);
    EXPECT_EQ(form.ModeButton(c.mode)->objectName(), QLatin1String(c.button));
    EXPECT_TRUE(form.ModeButton(c.mode)->isChecked()) << c.button;
    // -1 matches no mode, so the read-back must set the mode from the checked button.
    teki->PenMode = -1;
    form.ReadBack(*teki);
    EXPECT_EQ(teki->PenMode, c.mode) << c.button;
  }
}

TEST_F(TurtleDialogTest, ValuesBeyondTheControlsStayUnlessMoved) {
  teki->PenWidth = 25;
  teki->Speed = 250;
  form.Fill(*teki);
  // The width control stops at 10 and shows 25 as 10.
  EXPECT_EQ(form.WidthEdit()->value(), 10);
  form.ReadBack(*teki);
  // Neither control was moved, so the larger values stay.
  EXPECT_EQ(teki->PenWidth, 25);
  EXPECT_EQ(teki->Speed, 250);
  form.WidthEdit()->setValue(4);
  form.SpeedBar()->setValue(60);
  form.ReadBack(*teki);
  // Once moved, a control's value is written.
  EXPECT_EQ(teki->PenWidth, 4);
  EXPECT_EQ(teki->Speed, 60);
}

TEST_F(TurtleDialogTest, CancelAndEscapeChangeNothing) {
  Dress(*teki);
  // The same edits are abandoned once through the Cancel button and once through the Escape key.
  for (bool escape : {false, true}) {
    const int result = EditWhile(*teki, [escape](TFormTurtleProp& f) {
      f.NameEdit()->setText(QStringLiteral("Valami"));
      f.DirectionEdit()->setValue(10);
      f.PenDownBox()->setChecked(false);
      if (escape) {
        QTest::keyClick(&f, Qt::Key_Escape);
      } else {
        f.CancelButton()->click();
      }
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Name, heading and pen state keep the values Dress gave them, and the layer keeps its name.
    EXPECT_EQ(teki->Name, "Teki");
    EXPECT_EQ(teki->Heading, 135);
    EXPECT_TRUE(teki->PenDown);
    EXPECT_NE(turtles.FindLayer("Teki"), nullptr);
  }
}

TEST_F(TurtleDialogTest, NameCheckRefusesClashesAndBadNames) {
  turtles.AddItem(CreateItem(TItemKind::Label));  // "Cimke1"
  struct Case {
    QString name;
    bool accepted;
  };
  const Case cases[] = {
      {QStringLiteral("TEKI"), false},      // another turtle, other letter case
      {QStringLiteral("cimke1"), false},    // a page object
      {QStringLiteral("drawlayer"), false}, // a fixed layer
      {QStringLiteral("   "), false},
      {QStringLiteral("a b"), false},
      {QStringLiteral("Teki\u4E00"), false},  // not in the code page
      {QStringLiteral("MASIK"), true},      // its own name in other case
      {QStringLiteral("  Uj  "), true},     // blanks around are dropped
  };
  for (const Case& c : cases) {
    // Filling before each case makes Masik the turtle being edited, so its own name counts as
    // free.
    form.Fill(*other);
    form.NameEdit()->setText(c.name);
    EXPECT_EQ(form.NameAcceptable(), c.accepted) << c.name.toStdString();
  }
  form.Fill(*other);
  form.NameEdit()->setText(QStringLiteral("  Uj  "));
  form.ReadBack(*other);
  // ReadBack stores the trimmed name.
  EXPECT_EQ(other->Name, "Uj");
}

TEST_F(TurtleDialogTest, ClashIsRefusedWithText620AndTheDialogStaysOpen) {
  bool stayedOpen = false;
  bool nameFocused = false;
  const int result = EditWhile(*other, [&](TFormTurtleProp& f) {
    f.NameEdit()->setText(QStringLiteral("teki"));
    // Focus is moved away first, so the check below shows that the refusal returns focus to the
    // name field.
    f.CommandEdit()->setFocus();
    f.OkButton()->click();
    // Read while the dialog still runs, right after the refused OK.
    stayedOpen = f.isVisible();
    nameFocused = f.focusWidget() == f.NameEdit();
    // Masik's own name in lower case passes, so this OK closes the dialog.
    f.NameEdit()->setText(QStringLiteral("masik"));
    f.OkButton()->click();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(nameFocused);
  // Only the first OK raised a message.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("A megadott név már foglalt!"));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("Hiba"));
  EXPECT_EQ(messages.shown[0].style, 48u);
  EXPECT_EQ(messages.shown[0].buttons, QStringLiteral("&OK"));
  EXPECT_EQ(result, QDialog::Accepted) << "its own name in other case is fine";
  EXPECT_EQ(other->Name, "masik");
  EXPECT_NE(turtles.FindLayer("masik"), nullptr);
}

TEST_F(TurtleDialogTest, RefusalShowsTheRealMessageDialog) {
  // The real message dialog replaces the log for this test.
  form.SetMessageHook(&controls::ShowMsgDialog);
  QString shownText;
  const int result = EditWhile(*other, [&](TFormTurtleProp& f) {
    f.NameEdit()->setText(QStringLiteral("Teki"));
    // Set up before the OK click that opens the box; the handler collects its label texts and
    // presses its first button.
    WhenModal<controls::TMsgDialog>([&](controls::TMsgDialog& box) {
      for (auto* label : box.Labels()) shownText += label->text();
      box.Buttons().front()->click();
    });
    f.OkButton()->click();
    // The refused OK leaves the dialog open, so Cancel ends it and the turtle keeps its name.
    f.CancelButton()->click();
  });
  EXPECT_EQ(shownText, QStringLiteral("A megadott név már foglalt!"));
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(other->Name, "Masik");
}

TEST_F(TurtleDialogTest, ATurtleErasedWhileTheDialogIsOpenIsLeftAlone) {
  const int result = EditWhile(*other, [this](TFormTurtleProp& f) {
    f.NameEdit()->setText(QStringLiteral("Teki"));
    turtles.DeleteTurtle(teki);  // the name is free now
    EXPECT_TRUE(f.NameAcceptable());
    // Deleting the turtle being edited makes the later OK reject the dialog, writing nothing and
    // showing no message.
    turtles.DeleteTurtle(other);
    f.OkButton()->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  // Both turtles are gone.
  EXPECT_EQ(turtles.Count(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST(DirectionDial, PointsGiveDirections) {
  struct Case {
    QPoint at;
    int direction;
  };
  // Points on a 50 by 50 dial centred near (25, 25): 0 is up, 90 right, 180 down, -90 left, and
  // lower left reads 225; the centre itself reads -90, one pixel right of it 90.
  const Case cases[] = {
      {{25, 40}, 180}, {{25, 2}, 0},    {{10, 25}, -90}, {{25, 25}, -90}, {{26, 25}, 90},
      {{40, 10}, 45},  {{10, 10}, -45}, {{40, 40}, 135}, {{10, 40}, 225},
  };
  for (const Case& c : cases) EXPECT_EQ(DialDirection(c.at), c.direction) << c.at.x() << "," << c.at.y();
}

TEST(DirectionDial, PictureShowsTheHandTowardsTheDirection) {
  const QColor back(200, 100, 50);
  const QRgb silver = qRgb(192, 192, 192);
  struct Case {
    int direction;
    QPoint onHand;
    QPoint offHand;
  };
  // For each direction a point 20 pixels from the centre along the hand is silver, and a point a
  // quarter or half turn away is white.
  for (const Case& c : {Case{0, {25, 5}, {45, 25}}, Case{90, {45, 25}, {25, 5}}, Case{180, {25, 45}, {5, 25}},
                        Case{-90, {5, 25}, {25, 45}}}) {
    const QImage dial = DrawDial(c.direction, back);
    EXPECT_EQ(dial.size(), QSize(50, 50));
    EXPECT_EQ(dial.pixel(c.onHand), silver) << c.direction;
    EXPECT_EQ(dial.pixel(c.offHand), qRgb(255, 255, 255)) << c.direction;
    EXPECT_EQ(dial.pixel(0, 0), back.rgb()) << "the group's colour outside the disc";
    EXPECT_EQ(dial.pixel(25, 0), qRgb(0, 0, 0)) << "the disc's outline";
  }
}

TEST_F(TurtleDialogTest, DraggingOnTheDialSetsTheDirection) {
  form.Fill(*teki);
  // Pressing below the centre chooses 180 at once.
  QTest::mousePress(form.Dial(), Qt::LeftButton, {}, QPoint(25, 45));
  EXPECT_EQ(form.DirectionEdit()->value(), 180);
  // A move with the left button held keeps choosing: (3, 25) is left of centre, so -90.
  QMouseEvent move(QEvent::MouseMove, QPointF(3, 25), QPointF(3, 25), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(form.Dial(), &move);
  EXPECT_EQ(form.DirectionEdit()->value(), -90);
  EXPECT_EQ(form.Dial()->Direction(), -90) << "the dial is redrawn";
  QMouseEvent hover(QEvent::MouseMove, QPointF(45, 25), QPointF(45, 25), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(form.Dial(), &hover);
  EXPECT_EQ(form.DirectionEdit()->value(), -90) << "moving without the button chooses nothing";
  // The spin box drives the dial as well, and ReadBack takes the heading from the spin box.
  form.DirectionEdit()->setValue(30);
  EXPECT_EQ(form.Dial()->Direction(), 30);
  form.ReadBack(*teki);
  EXPECT_EQ(teki->Heading, 30);
}

TEST_F(TurtleDialogTest, PenColourComesFromTheChooserOnlyOnOk) {
  controls::TFormColorBasic chooser;
  // The form opens this chooser instead of a new one.
  form.SetColorDialog(&chooser);
  teki->PenColor = 0x000000FF;  // red
  form.Fill(*teki);
  struct Case {
    bool ok;
    uint32_t expected;
  };
  for (const Case& c : {Case{false, 0x000000FFu}, Case{true, 0x00FFFFFFu}}) {
    WhenModal<controls::TFormColorBasic>([&c](controls::TFormColorBasic& d) {
      // The pen colour 0x000000FF arrives in the chooser as qRgb(255, 0, 0), the other byte order.
      EXPECT_EQ(d.Color(), qRgb(255, 0, 0)) << "opened with the pen colour";
      // Shape 3 picks white, 0x00FFFFFF in the pen's byte order.
      QTest::mouseClick(d.Shape(3), Qt::LeftButton);
      (c.ok ? d.OkButton() : d.CancelButton())->click();
    });
    // Clicking the form's colour shape opens the chooser.
    QTest::mouseClick(form.ColorShape(), Qt::LeftButton);
    EXPECT_EQ(form.PenColor(), c.expected);
    // After OK the form holds white, but the turtle is read back only at the end.
    if (c.ok) continue;
    form.ReadBack(*teki);
    EXPECT_EQ(teki->PenColor, 0x000000FFu) << "Cancel leaves the colour";
  }
  form.ReadBack(*teki);
  // The colour reaches the turtle only through ReadBack.
  EXPECT_EQ(teki->PenColor, 0x00FFFFFFu);
  EXPECT_EQ(form.ColorShape()->Color(), QColor(Qt::white));
}

TEST_F(TurtleDialogTest, TextsGroupsAndPreview) {
  // The dialog opens at a fixed 325 by 450, group titles carry a blank on each side, and an empty
  // caption stays empty.
  EXPECT_EQ(form.size(), QSize(325, 450));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Teknős tulajdonságok"));
  EXPECT_EQ(form.Group("gbName")->title(), QStringLiteral(" Név "));
  EXPECT_EQ(form.Group("gbCommand")->title(), QStringLiteral(" Parancs "));
  EXPECT_EQ(GroupCaption(QString()), QString());
  // The phase control stays disabled.
  EXPECT_FALSE(form.PhaseEdit()->isEnabled());
  form.Fill(*teki);
  const QImage& preview = form.PreviewPicture();
  int opaque = 0;
  // Counts non-transparent preview pixels; a costume must cover more than 100.
  for (int y = 0; y < preview.height(); ++y) {
    for (int x = 0; x < preview.width(); ++x) opaque += qAlpha(preview.pixel(x, y)) != 0 ? 1 : 0;
  }
  EXPECT_GT(opaque, 100) << "the costume shows in the preview";
  teki->Costume.reset();
  form.Fill(*teki);
  // Without a costume the preview's pixel (32, 32) is transparent.
  EXPECT_EQ(qAlpha(form.PreviewPicture().pixel(32, 32)), 0) << "no costume, empty preview";
}

}  // namespace
}  // namespace vidoka::world::ui::test
