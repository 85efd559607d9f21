// Drawing on the canvas with real mouse events, the keys, the grid, the
// phase strip's click rules and the dialogs reached from the window.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

#include "animator/AnimatorTestUtil.h"
#include "animator/ui/PhaseDialogs.h"
#include "animator/ui/PhaseStrip.h"
#include "animator/ui/SizeDialogs.h"
#include "animator/ui/StatusPanels.h"
#include "animator/ui/WidthPicker.h"
#include "animator_ui/AnimatorWindowFixture.h"
#include "controls/ColorBar.h"
#include "controls/frmColorBasic.h"

namespace vidoka::animator::ui::test {
namespace {

// Both colours are opaque ARGB values, matching what QImage::pixel returns for an opaque pixel.
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

// Counts the pixels whose full ARGB value differs from opaque white, so any drawn colour counts as
// painted.
int Painted(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != kWhite ? 1 : 0;
  }
  return n;
}

class CanvasTest : public AnimatorWindowTest {
 protected:
  // Starts a 40 x 30 picture without the splash screen; every picture point used below lies inside
  // this size.
  TFormAnimator& StartSmall() { return Start({"/NOSPLASH", "/W=40", "/H=30", "/FIXWH"}); }
  QImage& Picture() { return window->List().Current()->Picture; }
  // Looks the colour up in the editor's quick list and clicks its cell in the colour bar with the
  // given button. The assertion stops the helper when the colour is not in the list.
  void ClickCell(QRgb color, Qt::MouseButton button) {
    controls::TColorBar* bar = window->ColorBar();
    const int index = window->Editor().Quick.IndexOf(color);
    ASSERT_GE(index, 0);
    const QPoint at = bar->CellRect(index).center();
    Mouse(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier, bar);
    Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier, bar);
  }
  // Only a key press is sent to the canvas, with no matching release.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(window->Canvas(), &press);
  }
};

// Red is picked with the left button and blue with the right button. Each tool then draws one
// three-point stroke on a white picture at zoom 1 and zoom 4.
TEST_F(CanvasTest, EveryToolDrawsWithBothButtonsAtZoomOneAndFour) {
  const TToolCode tools[] = {TToolCode::Pen,       TToolCode::Brush,         TToolCode::Spray,
                             TToolCode::Fill,      TToolCode::Ellipse,       TToolCode::FilledEllipse,
                             TToolCode::Rectangle, TToolCode::FilledRectangle, TToolCode::Line};
  StartSmall();
  ClickCell(qRgb(255, 0, 0), Qt::LeftButton);
  ClickCell(qRgb(0, 0, 255), Qt::RightButton);
  for (int zoom : {1, 4}) {
    window->Canvas()->SetZoom(zoom);
    for (TToolCode tool : tools) {
      for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        Picture().fill(kWhite);
        window->ToolButton(tool)->click();
        ASSERT_EQ(window->Editor().Tool(), tool);
        DrawOnCanvas({{5, 5}, {12, 9}, {20, 15}}, button);
        const std::string what = "tool " + std::to_string(static_cast<int>(tool)) + " zoom " +
                                 std::to_string(zoom) + (button == Qt::LeftButton ? " left" : " right");
        EXPECT_GT(Painted(Picture()), 0) << what;
        // Tools from Ellipse onward in the enum order draw their outline in the left-button colour
        // whichever button is used. FilledRectangle fills its inside with the right-button colour,
        // which the check at (12, 9) expects.
        const bool shape = tool >= TToolCode::Ellipse;
        const QRgb expected = shape || button == Qt::LeftButton ? 0xFFFF0000u : 0xFF0000FFu;
        if (tool == TToolCode::Pen || tool == TToolCode::Brush || tool == TToolCode::Line) {
          EXPECT_EQ(Picture().pixel(5, 5), expected) << what;
        }
        if (tool == TToolCode::Fill) {
          // A fill on the all-white picture floods it, so even the far corner at (39, 29) takes
          // the colour.
          EXPECT_EQ(Picture().pixel(39, 29), expected) << what;
        }
        if (tool == TToolCode::FilledRectangle) {
          EXPECT_EQ(Picture().pixel(12, 9), 0xFF0000FFu) << what;  // the background fill
        }
      }
    }
  }
}

TEST_F(CanvasTest, PencilLineFollowsThePointerAtZoomFour) {
  StartSmall();
  window->Canvas()->SetZoom(4);
  window->ToolButton(TToolCode::Pen)->click();
  DrawOnCanvas({{2, 3}, {10, 3}});
  // A pen line from x 2 to x 10 at zoom 4 must cover exactly those 9 pixels of row 3 and nothing
  // beyond.
  for (int x = 2; x <= 10; ++x) EXPECT_EQ(Picture().pixel(x, 3), kBlack) << x;
  EXPECT_EQ(Picture().pixel(11, 3), kWhite);
  EXPECT_EQ(Painted(Picture()), 9);
}

TEST_F(CanvasTest, WidthPickerSetsThePenWidth) {
  StartSmall();
  TWidthPicker* picker = window->WidthPickerWidget();
  // Pressing one pixel below the first fifth of the picker's height must set the pen width to 3,
  // so a single pen point then covers a 3 × 3 = 9 pixel dot.
  const int row = picker->height() / 5;
  Mouse(QEvent::MouseButtonPress, QPoint(10, row + 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, picker);
  EXPECT_EQ(window->Editor().PenWidth, 3);
  window->ToolButton(TToolCode::Pen)->click();
  DrawOnCanvas({{10, 10}});
  EXPECT_EQ(Painted(Picture()), 9);
}

TEST_F(CanvasTest, GridLinesFromZoomFour) {
  StartSmall();
  window->Canvas()->SetGrid(true);
  for (int zoom : {3, 4}) {
    window->Canvas()->SetZoom(zoom);
    const QImage shot = window->Canvas()->viewport()->grab().toImage();
    // Inside the white picture a grid line is grey; without it white.
    const QPoint line = window->Canvas()->ViewportPoint({5, 5}) + QPoint(0, 1);
    const QRgb c = shot.pixel(line * shot.devicePixelRatio()) | 0xFF000000u;
    // At zoom 3 the grid stays hidden even though it is switched on; it shows only from zoom 4.
    EXPECT_EQ(c == qRgb(128, 128, 128), zoom == 4) << zoom;
    EXPECT_EQ(window->Canvas()->GridShown(), zoom == 4);
  }
}

TEST_F(CanvasTest, ZoomButtonsStopAtTheLimits) {
  StartSmall();
  QToolButton* in = window->Button(QStringLiteral("btnZoomIn"));
  QToolButton* out = window->Button(QStringLiteral("btnZoomOut"));
  // Zoom out is disabled at the start. Forty clicks on zoom in stop at 30 and disable the button.
  // Ctrl with keypad minus then lowers the zoom by one, and status panel 2 shows the new value.
  EXPECT_FALSE(out->isEnabled());
  for (int i = 0; i < 40; ++i) in->click();
  EXPECT_EQ(window->Canvas()->Zoom(), 30);
  EXPECT_FALSE(in->isEnabled());
  Key(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(window->Canvas()->Zoom(), 29);
  EXPECT_EQ(window->Status()->Text(2), QStringLiteral("29×"));
}

TEST_F(CanvasTest, SelectionMoveWithTheMouseAndEscape) {
  StartSmall();
  Picture().setPixel(3, 3, kBlack);
  Key(Qt::Key_J);
  ASSERT_EQ(window->Editor().Tool(), TToolCode::Select);
  window->Canvas()->SetZoom(4);
  // The first drag marks (2,2)–(6,6). The second drag starts inside that mark and moves it,
  // leaving a 4×4 floating copy. Escape discards the copy, so changing tools afterwards leaves
  // (15, 10) white.
  DrawOnCanvas({{2, 2}, {6, 6}});
  DrawOnCanvas({{3, 3}, {15, 10}});
  EXPECT_TRUE(window->Editor().Floating.has_value());
  EXPECT_TRUE(window->Status()->Text(5).startsWith(QStringLiteral("4×4")));
  Key(Qt::Key_Escape);
  EXPECT_FALSE(window->Editor().Floating.has_value());
  Key(Qt::Key_C);  // back to the pencil: nothing lands
  EXPECT_EQ(Picture().pixel(15, 10), kWhite);
  EXPECT_EQ(Picture().pixel(3, 3), kBlack);

  // Moved again and merged by Ctrl+D, the copy lands.
  Key(Qt::Key_J);
  DrawOnCanvas({{2, 2}, {6, 6}});
  DrawOnCanvas({{3, 3}, {15, 10}});
  // Ctrl+D merges the moved copy, so the black pixel now also appears at its new place.
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Picture().pixel(15, 10), kBlack);
}

TEST_F(CanvasTest, AltBackspaceUndoesTenStepsAndNoMore) {
  StartSmall();
  window->ToolButton(TToolCode::Pen)->click();
  for (int i = 0; i < 12; ++i) DrawOnCanvas({{i, 1}});
  EXPECT_TRUE(window->Button(QStringLiteral("btnUndo"))->isEnabled());
  // Twelve pen dots are made, but Alt+Backspace undoes only ten of them. Two dots remain and the
  // undo button becomes disabled, and a plain Backspace changes nothing.
  for (int i = 0; i < 12; ++i) Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Painted(Picture()), 2);
  EXPECT_FALSE(window->Button(QStringLiteral("btnUndo"))->isEnabled());
  Key(Qt::Key_Backspace);  // without Alt: nothing
  EXPECT_EQ(Painted(Picture()), 2);
}

TEST_F(CanvasTest, KeysChooseTools) {
  StartSmall();
  struct Case {
    int key;
    TToolCode tool;
  };
  const Case cases[] = {{Qt::Key_C, TToolCode::Pen},       {Qt::Key_E, TToolCode::Brush},
                        {Qt::Key_F, TToolCode::Spray},     {Qt::Key_J, TToolCode::Select},
                        {Qt::Key_L, TToolCode::Ellipse},   {Qt::Key_T, TToolCode::Fill},
                        {Qt::Key_G, TToolCode::Rectangle}, {Qt::Key_V, TToolCode::Line},
                        {Qt::Key_Space, TToolCode::Point}};
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_EQ(window->Editor().Tool(), c.tool) << c.key;
    EXPECT_TRUE(window->ToolButton(c.tool)->isChecked());
  }
  // Ctrl+G turns the grid on rather than choosing the Rectangle tool that plain G selects.
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_TRUE(window->Canvas()->Grid());
}

TEST_F(CanvasTest, CopyAndPasteThroughTheClipboard) {
  StartSmall();
  Picture().fill(qRgb(0, 255, 0));
  // A selects the whole picture and Ctrl+C copies it. After the picture is cleared, Ctrl+V must
  // give a floating copy of the full 40 × 30 size.
  Key(Qt::Key_A);  // the whole picture selected
  Key(Qt::Key_C, Qt::ControlModifier);
  Picture().fill(kWhite);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(window->Editor().Floating.has_value());
  EXPECT_EQ(window->Editor().Floating->picture.size(), QSize(40, 30));
}

TEST_F(CanvasTest, PhaseStripClickRules) {
  TFormAnimator& w = StartSmall();
  for (int i = 0; i < 3; ++i) w.Button(QStringLiteral("btnAddPhase"))->click();
  ASSERT_EQ(w.List().Count(), 4);
  TPhaseStrip* strip = w.Strip();
  strip->show();
  // Scrolling to the top keeps RowCentre pointing at visible rows when the clicks are sent.
  strip->verticalScrollBar()->setValue(0);
  const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    const QPoint at = strip->RowCentre(row);
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers, strip->viewport());
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers, strip->viewport());
  };
  const auto selected = [&] {
    std::vector<int> rows;
    for (int i = 0; i < w.List().Count(); ++i) {
      if (w.List().Phase(i).Selected) rows.push_back(i);
    }
    return rows;
  };
  // A plain click selects one row and makes it current. Ctrl adds a row and makes it current.
  // Shift selects every row between the current one and the clicked one and makes the clicked row
  // current.
  click(1, Qt::NoModifier);
  EXPECT_EQ(selected(), std::vector<int>{1});
  EXPECT_EQ(w.List().CurrentIndex(), 1);
  click(3, Qt::ControlModifier);
  EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
  EXPECT_EQ(w.List().CurrentIndex(), 3);
  click(0, Qt::ShiftModifier);  // from the current row 3 up to 0
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(w.List().CurrentIndex(), 0);
  click(0, Qt::NoModifier);
  // Ctrl-clicking the only selected phase leaves it selected. With phase 0 current, Phase Up is
  // disabled and Phase Down is enabled.
  click(0, Qt::ControlModifier);  // the last selected phase stays
  EXPECT_EQ(selected(), std::vector<int>{0});
  EXPECT_FALSE(w.Button(QStringLiteral("btnPhaseUp"))->isEnabled());
  EXPECT_TRUE(w.Button(QStringLiteral("btnPhaseDown"))->isEnabled());
  // Page keys walk the phases.
  Key(Qt::Key_PageUp);
  // PageUp from phase 0 goes to the last phase, 3, and Ctrl+PageDown goes back to phase 0.
  EXPECT_EQ(w.List().CurrentIndex(), 3);
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(w.List().CurrentIndex(), 0);
}

TEST_F(CanvasTest, DeletingEveryPhaseIsRefused) {
  TFormAnimator& w = StartSmall();
  w.Button(QStringLiteral("btnAddPhase"))->click();
  w.Button(QStringLiteral("btnAddPhase"))->click();
  // The first action of the phase menu selects all three phases, so deleting them is refused with
  // one message and the count stays 3.
  w.PhaseMenu()->actions().at(0)->trigger();  // select all
  w.Button(QStringLiteral("btnDelPhase"))->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Nem törölheti az összes fázisképet, egynek maradnia kell!"));
  EXPECT_EQ(messages[0].title, QStringLiteral("Sajnálom!"));
  EXPECT_EQ(w.List().Count(), 3);
  w.GoToPhase(1);
  // After GoToPhase(1) the same delete button removes a phase, leaving 2.
  w.Button(QStringLiteral("btnDelPhase"))->click();
  EXPECT_EQ(w.List().Count(), 2);
}

TEST_F(CanvasTest, PhaseTimeDialogFromADoubleClick) {
  TFormAnimator& w = StartSmall();
  w.Button(QStringLiteral("btnAddPhase"))->click();
  // Modified is cleared after the phase is added, so the final check sees only what the phase-time
  // dialog did.
  w.List().Modified = false;
  struct Case {
    bool accept;
    bool all;
    int first, second;
  };
  // A rejected dialog keeps both delays at 50. Accepting with selected phases changes only phase
  // 1, to 120. Accepting with all phases sets both delays to 300.
  const Case cases[] = {{false, true, 50, 50}, {true, false, 50, 120}, {true, true, 300, 300}};
  for (const Case& c : cases) {
    dialogScript.push_back([c](QDialog& d) {
      auto& timer = dynamic_cast<TFormPhaseTimer&>(d);
      // The edit takes phase 1's expected delay; for the all-phases case this equals phase 0's
      // value as well.
      timer.eNumber->setValue(c.first == c.second ? c.first : c.second);
      (c.all ? timer.rbAllPhase : timer.rbSelPhase)->setChecked(true);
      return static_cast<int>(c.accept ? QDialog::Accepted : QDialog::Rejected);
    });
    const QPoint at = w.Strip()->RowCentre(1);
    Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, w.Strip()->viewport());
    EXPECT_EQ(w.List().Phase(0).Delay, c.first);
    EXPECT_EQ(w.List().Phase(1).Delay, c.second);
  }
  EXPECT_FALSE(w.List().Modified);  // phase times do not mark the document
}

TEST_F(CanvasTest, DialogsOfTheirOwn) {
  TFormPhaseNo phases;
  phases.Prepare();
  // OK stays disabled until the count reaches 2. Phases returns 1 after a rejection and the
  // entered count after acceptance.
  EXPECT_FALSE(phases.btnOK->isEnabled());
  phases.eNumber->setValue(2);
  EXPECT_TRUE(phases.btnOK->isEnabled());
  EXPECT_EQ(phases.Phases(QDialog::Rejected), 1);
  EXPECT_EQ(phases.Phases(QDialog::Accepted), 2);

  TFormAnimatorNew work;
  work.Prepare(50, 40);
  // A new work offers five depths and defaults to 24 bits. Choosing ICO hides the size group,
  // leaves three depths with 16 colours chosen, and gives width 32. Choosing LGF shows the
  // per-phase size title and the prepared width of 50.
  EXPECT_EQ(work.rgColor->count(), 5);
  EXPECT_EQ(work.Depth(), TColorDepth::Bits24);
  work.btnICO->click();
  EXPECT_TRUE(work.gbSize->isHidden());
  EXPECT_EQ(work.rgColor->count(), 3);
  EXPECT_EQ(work.rgColor->currentItem()->text(), QStringLiteral("16 szín"));
  EXPECT_EQ(work.DocType(), TDocType::Icon);
  EXPECT_EQ(work.ResultWidth(), 32);
  work.btnLGF->click();
  EXPECT_EQ(work.gbSize->title(), QStringLiteral(" A fázisképek egyenkénti mérete "));
  EXPECT_EQ(work.ResultWidth(), 50);

  TFormAnimatorResize resize;
  // Without options, ResizeMode reports 0 even when Shift is checked. With options it reports 5,
  // and the label shows the original size.
  resize.Prepare(TFormAnimatorResize::Mode::Resize, 10, 10, false);
  EXPECT_TRUE(resize.gbOptions->isHidden());
  resize.rbShift->setChecked(true);
  EXPECT_EQ(resize.ResizeMode(), 0);  // simple mode always stretches
  resize.Prepare(TFormAnimatorResize::Mode::Resize, 10, 10, true);
  resize.rbShift->setChecked(true);
  EXPECT_EQ(resize.ResizeMode(), 5);
  EXPECT_EQ(resize.lblOrigin->text(), QStringLiteral("Eredeti méret: 10×10"));
}

TEST_F(CanvasTest, AdvancedNewMakesAnIconWithTheTransparentCell) {
  TFormAnimator& w = StartSmall();
  w.SetAdvanced(true);
  dialogScript.push_back([](QDialog& d) {
    auto& work = dynamic_cast<TFormAnimatorNew&>(d);
    // In advanced mode a new 16-pixel icon gets 4-bit colour, a transparent colour cell and a
    // transparent first pixel, and the hot-spot tool is not visible.
    work.SetDocType(TDocType::Icon);
    work.rbIcon16->setChecked(true);
    return static_cast<int>(QDialog::Accepted);
  });
  w.btnNewClick();
  EXPECT_EQ(w.List().DocType, TDocType::Icon);
  EXPECT_EQ(w.List().PhaseWidth, 16);
  EXPECT_EQ(w.List().ColorDepth, TColorDepth::Bits4);
  EXPECT_TRUE(w.ColorBar()->HasTransparentCell());
  EXPECT_EQ(w.List().Phase(0).Picture.pixel(0, 0), kTransparentPixel);
  EXPECT_FALSE(w.ToolButton(TToolCode::HotSpot)->isVisibleTo(&w));
}

TEST_F(CanvasTest, ColourDoubleClickEditsTheForeground) {
  TFormAnimator& w = StartSmall();
  // The first EditForegroundColor call meets a rejected dialog and keeps the colour. The second
  // call is accepted with (1, 2, 3), which becomes the foreground colour.
  dialogScript.push_back([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  dialogScript.push_back([](QDialog& d) {
    dynamic_cast<controls::TFormColorBasic&>(d).SetColor(qRgb(1, 2, 3));
    return static_cast<int>(QDialog::Accepted);
  });
  const int fg = w.Editor().Foreground;
  const QRgb before = w.Editor().ColorOf(fg);
  w.EditForegroundColor();
  EXPECT_EQ(w.Editor().ColorOf(fg), before);
  w.EditForegroundColor();
  EXPECT_EQ(w.Editor().ColorOf(fg), qRgb(1, 2, 3));
}

}  // namespace
}  // namespace vidoka::animator::ui::test

#include <QLineEdit>
#include <cmath>

#include "animator/ui/frmColorSel.h"

namespace vidoka::animator::ui::test {
namespace {

TEST(ColorSelector, EditGroupsFollowEachOther) {
  TFormColorSel sel(QStringLiteral(VIDOKA_SOURCE_DIR "/data/Colors"));
  sel.SetColor(qRgb(255, 0, 0));
  // Pure red reads as hue 0, lightness 120 and saturation 240 on the 0–240 scale. The hex field
  // shows red as the last byte, $0000ff.
  EXPECT_EQ(sel.eHue->value(), 0);
  EXPECT_EQ(sel.eLight->value(), 120);
  EXPECT_EQ(sel.eSat->value(), 240);
  EXPECT_EQ(sel.eNUM->text(), QStringLiteral("$0000ff"));
  sel.eLight->setValue(60);  // darker red through the HLS group
  EXPECT_EQ(sel.Color(), HlsToRgb({0, 60, 240}));
  EXPECT_EQ(sel.eRed->value(), qRed(sel.Color()));
  // With C, M and Y at 0, K of 55 gives 255 − 55 = 200 on every channel. The RGB edits follow this
  // grey, and its saturation drops to 0.
  for (QSpinBox* e : {sel.eC, sel.eM, sel.eY}) e->setValue(0);  // CMYK: a grey
  sel.eK->setValue(55);
  EXPECT_EQ(sel.Color(), qRgb(200, 200, 200));
  EXPECT_EQ(sel.eRed->value(), 200);
  EXPECT_EQ(sel.eSat->value(), 0);
  // OldColor keeps the colour first given to SetColor, with full alpha added.
  EXPECT_EQ(sel.OldColor(), qRgb(255, 0, 0) | 0xFF000000u);
}

TEST(ColorSelector, FieldAndHueBarByMouse) {
  TFormColorSel sel{QString()};
  sel.SetColor(qRgb(0, 0, 255));
  QWidget* field = reinterpret_cast<QWidget*>(sel.Field());
  // A press at the field's top right, x 249 and y 0, gives saturation 240 and lightness 240, which
  // is white.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(249, 0), field->mapToGlobal(QPointF(249, 0)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &press);
  EXPECT_EQ(sel.Hls().saturation, 240);
  EXPECT_EQ(sel.Hls().lightness, 240);  // the top is full lightness: white
  EXPECT_EQ(sel.Color(), qRgb(255, 255, 255));
  // No catalogues: the custom view stays.
  sel.coSystem->setCurrentIndex(1);
  EXPECT_FALSE(sel.CatalogView());
}

TEST(ColorSelector, CatalogueColoursGoThroughTheCmykEdits) {
  TFormColorSel sel(QStringLiteral(VIDOKA_SOURCE_DIR "/data/Colors"));
  ASSERT_FALSE(sel.Catalogs().isEmpty());
  sel.coSystem->setCurrentIndex(1);
  ASSERT_TRUE(sel.CatalogView());
  ASSERT_GT(sel.lbDefColors->count(), 0);
  // Catalogue CMYK values are fractions. Each is multiplied by 100 and rounded into the edits, and
  // the colour is then computed from those whole numbers. The RGB edits become read-only in the
  // catalogue view.
  const TCatalogColor& first = sel.Catalogs()[sel.coSerie->currentIndex()].Colors[0];
  sel.SelectCatalogColor(0);
  const int c = static_cast<int>(std::lround(first.Cyan * 100));
  EXPECT_EQ(sel.eC->value(), c);
  EXPECT_EQ(sel.Color(), CmykToRgb(c, static_cast<int>(std::lround(first.Magenta * 100)),
                                   static_cast<int>(std::lround(first.Yellow * 100)),
                                   static_cast<int>(std::lround(first.Black * 100))));
  EXPECT_TRUE(sel.eRed->isReadOnly());
}

TEST_F(CanvasTest, AdvancedModeEditsColoursWithTheSelector) {
  TFormAnimator& w = StartSmall();
  w.SetAdvanced(true);
  // In advanced mode EditForegroundColor opens TFormColorSel, and the accepted RGB values become
  // the foreground colour.
  dialogScript.push_back([](QDialog& d) {
    auto& sel = dynamic_cast<TFormColorSel&>(d);
    sel.eRed->setValue(10);
    sel.eGreen->setValue(20);
    sel.eBlue->setValue(30);
    return static_cast<int>(QDialog::Accepted);
  });
  w.EditForegroundColor();
  EXPECT_EQ(w.Editor().ColorOf(w.Editor().Foreground), qRgb(10, 20, 30));
}

}  // namespace
}  // namespace vidoka::animator::ui::test

#include <QPlainTextEdit>

#include "animator/ui/frmDebug.h"
#include "animator/ui/frmObjText.h"

namespace vidoka::animator::ui::test {
namespace {

TEST_F(CanvasTest, TextDialogOkLeavesTheTextFloatingAndCancelDropsIt) {
  TFormAnimator& w = StartSmall();
  dialogScript.push_back([](QDialog& d) {
    auto& text = dynamic_cast<TFormObjText&>(d);
    text.Memo1->setPlainText(QStringLiteral("Ab"));
    return static_cast<int>(QDialog::Accepted);
  });
  // S opens the text dialog. OK leaves the text floating in text mode with the selection tool
  // active, and choosing the pen then merges its ink into the picture.
  Key(Qt::Key_S);
  ASSERT_TRUE(w.Editor().Floating.has_value());
  EXPECT_TRUE(w.Editor().TextMode());
  EXPECT_GT(w.Editor().Selection.rect.width(), 5);
  EXPECT_EQ(w.Editor().Tool(), TToolCode::Select);
  w.ToolButton(TToolCode::Pen)->click();  // merged into the picture
  int ink = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) ink += Picture().pixel(x, y) != kWhite ? 1 : 0;
  }
  EXPECT_GT(ink, 5);

  dialogScript.push_back([](QDialog& d) {
    dynamic_cast<TFormObjText&>(d).Memo1->setPlainText(QStringLiteral("Cd"));
    return static_cast<int>(QDialog::Rejected);
  });
  // Cancelling the text dialog opened by the button drops the floating text and leaves the Point
  // tool active.
  w.Button(QStringLiteral("btnText"))->click();
  EXPECT_FALSE(w.Editor().Floating.has_value());
  EXPECT_EQ(w.Editor().Tool(), TToolCode::Point);
}

TEST_F(CanvasTest, StatusBarDoubleClickTogglesTheDiagnosticWindow) {
  TFormAnimator& w = StartSmall();
  QWidget* status = reinterpret_cast<QWidget*>(w.Status());
  // A double click on the status bar shows the diagnostic window, and a second double click hides
  // it again.
  Mouse(QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, status);
  ASSERT_NE(w.DebugWindow(), nullptr);
  EXPECT_TRUE(w.DebugWindow()->isVisible());
  DrawOnCanvas({{1, 1}});
  Key(Qt::Key_J);
  DrawOnCanvas({{2, 3}, {12, 7}});
  const QStringList lines = w.DebugWindow()->Lines();
  // One pen dot and one selection drag give 2 undo steps and no floating selection. The selection
  // rectangle runs from (2,3) to (12,7), which is 12 − 2 by 7 − 3, so 10×4.
  EXPECT_EQ(lines[0], QStringLiteral("Undo steps: 2"));
  EXPECT_EQ(lines[1], QStringLiteral("Flying sel: 0"));
  EXPECT_EQ(lines[2], QStringLiteral("SelRect: 2,3,12,7 (10×4)"));
  Mouse(QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, status);
  EXPECT_FALSE(w.DebugWindow()->isVisible());
}

}  // namespace
}  // namespace vidoka::animator::ui::test
