/*
 * Builds the text-object dialog: a row with a font box, a size spin box and six checkable tool
 * buttons, a text memo below it, and a button box. Every edit of these controls emits Changed, so
 * a listener can redraw the text while it is typed. TextFont and Alignment read the controls back
 * into a QFont and a Qt alignment. The three alignment buttons share an exclusive button group, so
 * once one is checked exactly one stays pressed.
 */
#include "animator/ui/frmObjText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "animator/ui/AnimatorTexts.h"

namespace vidoka::animator::ui {

TFormObjText::TFormObjText(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormObjText"));
  setWindowTitle(Text::Tr("2494a", "Szöveg elem"));
  setMinimumSize(265, 125);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  coFonts = new QFontComboBox(this);
  coFonts->setObjectName(QStringLiteral("coFonts"));
  coFonts->setToolTip(Text::Tr("2494b", "Betűtípus"));
  coFonts->setCurrentFont(QFont(QStringLiteral("Arial")));
  ieFontSize = new QSpinBox(this);
  ieFontSize->setObjectName(QStringLiteral("ieFontSize"));
  ieFontSize->setToolTip(Text::Tr("2494c", "Betűméret"));
  // The range starts at 0, so a size of zero can be entered; TextFont raises it to 1 because a
  // QFont point size must be positive.
  ieFontSize->setRange(0, 128);
  ieFontSize->setValue(10);
  row->addWidget(coFonts, 1);
  row->addWidget(ieFontSize);
  // Each toggle goes into the same row, to the right of the size box, and its toggled signal
  // reports a change like the other controls do.
  const auto toggle = [this, row](const char* name, const char* caption) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(caption));
    b->setCheckable(true);
    row->addWidget(b);
    connect(b, &QToolButton::toggled, this, &TFormObjText::Changed);
    return b;
  };
  btnBold = toggle("btnBold", "F");
  btnItalic = toggle("btnItalic", "D");
  btnUnderline = toggle("btnUnderline", "A");
  btnAlignLeft = toggle("btnAlignLeft", "⇤");
  btnAlignCenter = toggle("btnAlignCenter", "↔");
  btnAlignRight = toggle("btnAlignRight", "⇥");
  auto* align = new QButtonGroup(this);
  align->addButton(btnAlignLeft);
  align->addButton(btnAlignCenter);
  align->addButton(btnAlignRight);
  layout->addLayout(row);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setFont(QFont(QStringLiteral("Arial"), 16));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(Memo1, 1);
  auto* box = OkCancelButtons(this);
  layout->addWidget(box);
  connect(coFonts, &QFontComboBox::currentFontChanged, this, &TFormObjText::Changed);
  connect(ieFontSize, &QSpinBox::valueChanged, this, &TFormObjText::Changed);
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TFormObjText::Changed);
  // This runs last, after every connection is made, so the group starts with left alignment; the
  // toggled signal it causes fires Changed before any outside listener can be connected.
  btnAlignLeft->setChecked(true);
}

void TFormObjText::Clear() {
  Memo1->clear();
  btnAlignLeft->setChecked(true);
}

QString TFormObjText::Text() const { return Memo1->toPlainText(); }

QFont TFormObjText::TextFont() const {
  QFont font = coFonts->currentFont();
  font.setPointSize(std::max(1, ieFontSize->value()));
  font.setBold(btnBold->isChecked());
  font.setItalic(btnItalic->isChecked());
  font.setUnderline(btnUnderline->isChecked());
  return font;
}

Qt::Alignment TFormObjText::Alignment() const {
  if (btnAlignCenter->isChecked()) return Qt::AlignHCenter;
  if (btnAlignRight->isChecked()) return Qt::AlignRight;
  return Qt::AlignLeft;
}

}  // namespace vidoka::animator::ui
