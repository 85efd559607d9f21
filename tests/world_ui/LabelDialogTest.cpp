// The label dialog: filling, confirming and cancelling, OK by the trimmed
// texts, the face list, sizes, style toggles, alignment and colour.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "DialogTestSupport.h"
#include "controls/ColorControls.h"
#include "controls/frmColorBasic.h"
#include "world/LogoItem.h"
#include "world/ui/FontList.h"
#include "world/ui/frmLabel.h"

namespace vidoka::world::ui::test {
namespace {

class LabelDialogTest : public ::testing::Test {
 protected:
  // The fixture label uses values that differ from the new-label defaults: alignment 1, an
  // 18-point bold italic serif face and a non-zero colour. This lets each check tell filled values
  // apart from defaults.
  LabelDialogTest() {
    label.Name = "Cimke1";
    label.Text = "els\xF5 sor\r\nm\xE1sodik";  // code page 1250
    label.Alignment = 1;
    label.Font.Font = QFont(QStringLiteral("DejaVu Serif"));
    label.Font.Font.setPointSize(18);
    label.Font.Font.setBold(true);
    label.Font.Font.setItalic(true);
    // This shows as QColor(255, 0, 0), so the stored value keeps red in its lowest byte. Likewise,
    // 0x00C0C0C0 shows as (192, 192, 192).
    label.Font.Color = 0x000000FF;
  }

  // Runs the dialog modally in the given mode while `act` works on it. As the tests show, mode 1
  // edits an existing label with a read-only name, and mode 0 sets up a new label.
  int EditWhile(int mode, const std::function<void(TFormLabel&)>& act) {
    return WhileModal<TFormLabel>([&] { return form.Edit(mode); }, act);
  }

  TLabelItem label;
  TFormLabel form;
};

TEST_F(LabelDialogTest, OkWithoutChangesKeepsAnEditedLabel) {
  form.Fill(label);
  ASSERT_EQ(EditWhile(1,
                      [](TFormLabel& f) {
                        // Alignment 1 checks alignment button 1, which the message calls right.
                        EXPECT_TRUE(f.AlignButton(1)->isChecked()) << "right-aligned shows right";
                        EXPECT_TRUE(f.BoldButton()->isChecked());
                        EXPECT_TRUE(f.ItalicButton()->isChecked());
                        EXPECT_FALSE(f.UnderlineButton()->isChecked());
                        EXPECT_EQ(f.SizeBox()->currentText(), QStringLiteral("18"));
                        EXPECT_EQ(f.Memo()->font().family(), QStringLiteral("DejaVu Serif"));
                        EXPECT_EQ(f.ColorShape()->Color(), QColor(255, 0, 0));
                        f.OkButton()->click();
                      }),
            QDialog::Accepted);
  TLabelItem out;
  out.Name = "Cimke1";
  form.ReadBack(out);
  // ReadBack returns the filled text byte for byte, with the CR LF line break and the code-page
  // characters.
  EXPECT_EQ(out.Text, label.Text) << "lines keep their CR LF and the code page";
  EXPECT_EQ(out.Alignment, 1);
  EXPECT_EQ(out.Font.Font.family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(out.Font.Font.pointSize(), 18);
  EXPECT_TRUE(out.Font.Font.bold());
  EXPECT_TRUE(out.Font.Font.italic());
  EXPECT_FALSE(out.Font.Font.underline());
  EXPECT_EQ(out.Font.Color, 0x000000FFu);
}

TEST_F(LabelDialogTest, ANewLabelStartsPlainButTheTextStays) {
  form.Fill(label);
  // The dialog is prepared for editing and its fields are changed, then it is opened in mode 0.
  // The checks inside show that mode 0 resets styles, alignment, size and visibility but keeps the
  // memo's text.
  form.Prepare(1);
  form.Memo()->setPlainText(QStringLiteral("marad"));
  form.VisibleBox()->setChecked(false);
  ASSERT_EQ(EditWhile(0,
                      [](TFormLabel& f) {
                        for (QToolButton* b : {f.BoldButton(), f.ItalicButton(), f.UnderlineButton()}) {
                          EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
                        }
                        EXPECT_TRUE(f.AlignButton(0)->isChecked());
                        EXPECT_TRUE(f.VisibleBox()->isChecked());
                        EXPECT_EQ(f.Memo()->toPlainText(), QStringLiteral("marad"));
                        EXPECT_EQ(f.SizeBox()->currentText(), QStringLiteral("12"));
                        EXPECT_FALSE(f.NameEdit()->isReadOnly());
                        // The padding is trimmed on ReadBack, as the expected "Cimke7" shows.
                        f.NameEdit()->setText(QStringLiteral(" Cimke7 "));
                        f.OkButton()->click();
                      }),
            QDialog::Accepted);
  TLabelItem out;
  form.ReadBack(out);
  EXPECT_EQ(out.Name, "Cimke7") << "a new label takes the name";
  EXPECT_EQ(out.Text, "marad");
  EXPECT_EQ(out.Alignment, 0);
  // A new label gets Arial 12 in colour 0, whatever face the dialog was filled with.
  EXPECT_EQ(out.Font.Font.family(), QStringLiteral("Arial"));
  EXPECT_EQ(out.Font.Font.pointSize(), 12);
  EXPECT_FALSE(out.Font.Font.bold());
  EXPECT_EQ(out.Font.Color, 0u);
  EXPECT_TRUE(out.Visible);
}

TEST_F(LabelDialogTest, AnEditedLabelKeepsItsName) {
  form.Fill(label);
  form.Prepare(1);
  // In edit mode the name cannot be typed over, and ReadBack leaves the target's name untouched.
  EXPECT_TRUE(form.NameEdit()->isReadOnly());
  TLabelItem out;
  out.Name = "Regi";
  form.ReadBack(out);
  EXPECT_EQ(out.Name, "Regi");
}

TEST_F(LabelDialogTest, OkNeedsANameAndATextAfterTrimming) {
  form.Fill(label);
  form.Prepare(1);
  struct Case {
    QString name;
    QString text;
    bool enabled;
  };
  // OK is enabled only when both the name and the text are non-empty after trimming. Spaces,
  // newlines and tabs all count as blank.
  const Case cases[] = {
      {QStringLiteral("Cimke1"), QStringLiteral("Szia"), true},
      {QStringLiteral("Cimke1"), QStringLiteral("   "), false},
      {QStringLiteral("Cimke1"), QStringLiteral(" \n \t"), false},
      {QStringLiteral("Cimke1"), QString(), false},
      {QStringLiteral("  "), QStringLiteral("Szia"), false},
      {QString(), QStringLiteral("Szia"), false},
      {QStringLiteral(" x "), QStringLiteral(" y "), true},
  };
  for (const Case& c : cases) {
    form.NameEdit()->setText(c.name);
    form.Memo()->setPlainText(c.text);
    EXPECT_EQ(form.OkButton()->isEnabled(), c.enabled) << c.name.toStdString() << "/" << c.text.toStdString();
  }
  // A blank text cannot be confirmed by Enter either.
  form.NameEdit()->setText(QStringLiteral("Cimke1"));
  form.Memo()->setPlainText(QStringLiteral("   "));
  // Calling accept() directly with a blank text must not close the dialog. It stays visible, and
  // reject() then ends it with Rejected.
  const int result = EditWhile(1, [](TFormLabel& f) {
    f.accept();
    EXPECT_TRUE(f.isVisible());
    f.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(LabelDialogTest, CancelAndEscapeKeepTheDialogsFont) {
  form.Fill(label);
  for (bool escape : {false, true}) {
    // Cancel and Escape both return Rejected, and ChosenFont keeps the filled bold 18-point font.
    // This holds even though the bold, size and alignment controls were changed.
    const int result = EditWhile(1, [escape](TFormLabel& f) {
      f.BoldButton()->click();
      f.SizeBox()->setCurrentText(QStringLiteral("48"));
      f.AlignButton(2)->click();
      if (escape) {
        QTest::keyClick(&f, Qt::Key_Escape);
      } else {
        f.CancelButton()->click();
      }
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(form.ChosenFont().bold()) << "only OK takes the text box's font";
    EXPECT_EQ(form.ChosenFont().pointSize(), 18);
  }
}

TEST_F(LabelDialogTest, StyleTogglesSwitchTheirStyleOnAndOff) {
  form.Prepare(0);
  struct Case {
    QToolButton* button;
    // A pointer to the matching const getter of QFont lets one loop check the bold, italic and
    // underline buttons.
    bool (QFont::*style)() const;
  };
  for (const Case& c : {Case{form.BoldButton(), &QFont::bold}, Case{form.ItalicButton(), &QFont::italic},
                        Case{form.UnderlineButton(), &QFont::underline}}) {
    const std::string name = c.button->objectName().toStdString();
    QTest::mouseClick(c.button, Qt::LeftButton);
    // Each click toggles the matching style of the memo's font, so two clicks restore it.
    EXPECT_TRUE((form.Memo()->font().*c.style)()) << name;
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_FALSE((form.Memo()->font().*c.style)()) << name;
  }
  ASSERT_EQ(EditWhile(0,
                      [](TFormLabel& f) {
                        f.Memo()->setPlainText(QStringLiteral("x"));
                        f.NameEdit()->setText(QStringLiteral("y"));
                        QTest::mouseClick(f.BoldButton(), Qt::LeftButton);
                        f.OkButton()->click();
                      }),
            QDialog::Accepted);
  TLabelItem out;
  form.ReadBack(out);
  EXPECT_TRUE(out.Font.Font.bold()) << "bold reaches the label";
}

TEST_F(LabelDialogTest, SizesAndFacesReachTheTextBox) {
  form.Prepare(0);
  struct Case {
    QString typed;
    int size;
  };
  // Text that is not a usable size, such as "abc", "0" or "100000", gives 12 rather than the
  // previous 24. Invalid input falls back to the default instead of keeping the last value.
  for (const Case& c : {Case{QStringLiteral("24"), 24}, Case{QStringLiteral("abc"), 12}, Case{QStringLiteral("0"), 12},
                        Case{QStringLiteral("100000"), 12}, Case{QStringLiteral("9"), 9}}) {
    form.SizeBox()->setCurrentText(c.typed);
    EXPECT_EQ(form.Memo()->font().pointSize(), c.size) << c.typed.toStdString();
  }
  QStringList items;
  for (int i = 0; i < form.SizeBox()->count(); ++i) items << form.SizeBox()->itemText(i);
  // These are the sizes the box offers, in list order.
  EXPECT_EQ(items.join(u','), QStringLiteral("8,10,12,18,24,32,48"));

  form.FontList()->SelectFace(QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(form.Memo()->font().family(), QStringLiteral("DejaVu Sans Mono"));
  // The size 9 left by the last case survives the face change.
  EXPECT_EQ(form.Memo()->font().pointSize(), 9) << "a new face keeps the size";
}

TEST_F(LabelDialogTest, FaceListHoldsTheScreenFontsEachDrawnInItsFace) {
  TFontList* list = form.FontList();
  // Every family the font database reports is in the list. The match ignores case because of
  // Qt::MatchFixedString.
  for (const QString& family : QFontDatabase::families()) {
    EXPECT_GE(list->findText(family, Qt::MatchFixedString), 0) << family.toStdString();
  }
  // An item drawn by the list looks like its name written in its own face,
  // and not like the name in another face.
  auto drawn = [list](int index) {
    QImage image(260, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.font = list->font();
    option.palette = list->palette();
    list->itemDelegate()->paint(&p, option, list->model()->index(index, 0));
    return image;
  };
  // Draws the family name in the face from ItemFont, in the palette's text colour. It is inset 4
  // pixels on the left and 2 on the right, vertically centred on one line, and must equal the
  // delegate's image pixel for pixel.
  auto written = [list](const QString& family) {
    QImage image(260, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(TFontItemDelegate::ItemFont(family, list->font()));
    p.setPen(list->palette().color(QPalette::Text));
    p.drawText(image.rect().adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, family);
    return image;
  };
  const int serif = list->findText(QStringLiteral("DejaVu Serif"));
  const int mono = list->findText(QStringLiteral("DejaVu Sans Mono"));
  ASSERT_GE(serif, 0);
  ASSERT_GE(mono, 0);
  EXPECT_EQ(drawn(serif), written(QStringLiteral("DejaVu Serif")));
  EXPECT_EQ(drawn(mono), written(QStringLiteral("DejaVu Sans Mono")));
  // This is the negative check: the serif item must not match the name written in the mono face.
  EXPECT_NE(drawn(serif), written(QStringLiteral("DejaVu Sans Mono")));
}

TEST_F(LabelDialogTest, AlignmentButtonsGiveTheirValues) {
  form.Fill(label);
  form.Prepare(1);
  // The order 0, 2, 1 makes each click move the choice away from another button. After every click
  // exactly one of the three is down.
  for (int alignment : {0, 2, 1}) {
    QTest::mouseClick(form.AlignButton(alignment), Qt::LeftButton);
    EXPECT_EQ(form.Alignment(), alignment);
    int down = 0;
    for (int a : {0, 1, 2}) down += form.AlignButton(a)->isChecked() ? 1 : 0;
    EXPECT_EQ(down, 1) << "one of the three is down";
  }
}

TEST_F(LabelDialogTest, ColourComesFromTheChooserOnlyOnOk) {
  controls::TFormColorBasic chooser;
  // The chooser is injected into the form, so WhenModal can find it as the active modal window
  // once the colour shape is clicked.
  form.SetColorDialog(&chooser);
  form.Fill(label);  // red
  form.Prepare(1);
  for (bool ok : {false, true}) {
    // WhenModal queues the action before the click opens the chooser, and the chooser opens
    // showing the label's current red.
    WhenModal<controls::TFormColorBasic>([ok](controls::TFormColorBasic& d) {
      EXPECT_EQ(d.Color(), qRgb(255, 0, 0));
      // Swatch 2 gives 0x00C0C0C0 on OK. After Escape, the chosen colour stays 0x000000FF.
      QTest::mouseClick(d.Shape(2), Qt::LeftButton);
      if (ok) {
        d.OkButton()->click();
      } else {
        QTest::keyClick(&d, Qt::Key_Escape);
      }
    });
    QTest::mouseClick(form.ColorShape(), Qt::LeftButton);
    EXPECT_EQ(form.ChosenColor(), ok ? 0x00C0C0C0u : 0x000000FFu) << (ok ? "OK" : "Cancel");
  }
  // After OK, the colour shape shows the chosen grey.
  EXPECT_EQ(form.ColorShape()->Color(), QColor(192, 192, 192));
}

TEST_F(LabelDialogTest, Texts) {
  // No language is loaded here, so the form shows its built-in Hungarian texts at its 315 x 340
  // size.
  EXPECT_EQ(form.size(), QSize(315, 340));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Címke"));
  EXPECT_EQ(form.VisibleBox()->text(), QStringLiteral("A szöveg legyen látható a rajzlapon"));
  EXPECT_EQ(form.BoldButton()->text(), QStringLiteral("F"));
  EXPECT_EQ(form.BoldButton()->toolTip(), QStringLiteral("Félkövér"));
  EXPECT_EQ(form.ItalicButton()->toolTip(), QStringLiteral("Dőlt"));
  EXPECT_EQ(form.UnderlineButton()->toolTip(), QStringLiteral("Aláhúzott"));
  EXPECT_EQ(form.CancelButton()->text(), QStringLiteral("Mégsem"));
}

}  // namespace
}  // namespace vidoka::world::ui::test
