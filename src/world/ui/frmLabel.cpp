/*
 * Implements the label property dialog, with the text box Memo_ as a live preview. The face, size
 * and style controls each rebuild Memo_'s font, and the alignment buttons set its document
 * alignment. font_, color_ and alignment_ carry the values between calls. Fill and Prepare set
 * them, the colour and alignment controls update them directly, accept copies Memo_'s font into
 * font_, and ReadBack writes all three to the item. OK is enabled only while both the name and the
 * text contain non-blank characters.
 */
#include "world/ui/frmLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>

#include "appkit/Language.h"
#include "controls/ColorControls.h"
#include "platform/core/WinColor.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/LogoItem.h"
#include "world/ui/FontList.h"

namespace vidoka::world::ui {

using appkit::DisplayText;
using appkit::LangText;

namespace {

constexpr int kDefaultSize = 12;

QString Text(const char* id, const char* defaultText) { return DisplayText(LangText(id, defaultText)); }

// Arial at kDefaultSize points, used at construction and for every new label.
QFont DefaultLabelFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(kDefaultSize);
  return font;
}

// Four lines aligned as the button's alignment (0 left, 1 right, 2 centre).
QIcon AlignIcon(int alignment) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(30, 30, 30));
  const int widths[4] = {12, 8, 12, 6};
  for (int i = 0; i < 4; ++i) {
    const int w = widths[i];
    // Left lines start at x = 2. Right lines end at x = 13, so w = 8 spans 6 to 13. Centred lines
    // sit around x = 8, so w = 6 spans 5 to 10.
    const int left = alignment == 0 ? 2 : (alignment == 1 ? 14 - w : 8 - w / 2);
    p.drawLine(left, 3 + i * 3, left + w - 1, 3 + i * 3);
  }
  p.end();
  return QIcon(pixmap);
}

QToolButton* StyleButton(QWidget* parent, const char* name, const char* letter, QRect geometry) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(QString::fromUtf8(letter));
  b->setCheckable(true);
  // NoFocus keeps keyboard focus in the text box when a style or alignment button is clicked.
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(geometry);
  return b;
}

// CR LF, CR and LF become "\n" for the text box, and back to CR LF.
QString LinesForDisplay(const std::string& text) { return DisplayText(platform::FromCp1250(text)); }

std::string LinesForItem(QString text) {
  // The text box yields plain "\n" line ends; each becomes CR LF before conversion to the item's
  // 8-bit encoding.
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return platform::ToCp1250(text);
}

}  // namespace

TFormLabel::TFormLabel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), font_(DefaultLabelFont()) {
  setObjectName(QStringLiteral("FormLabel"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(kClientWidth, kClientHeight);

  lblName = new QLabel(this);
  lblName->setGeometry(8, 10, 60, 20);
  eName = new QLineEdit(this);
  eName->setObjectName(QStringLiteral("eName"));
  eName->setGeometry(70, 8, 237, 24);
  eName->setMaxLength(255);
  lblName->setBuddy(eName);

  Memo_ = new QPlainTextEdit(this);
  Memo_->setObjectName(QStringLiteral("Memo"));
  Memo_->setGeometry(8, 40, 299, 120);
  Memo_->setTabChangesFocus(true);

  lblFont = new QLabel(this);
  lblFont->setGeometry(8, 170, 80, 20);
  cbFontname = new TFontList(this);
  cbFontname->setGeometry(90, 168, 217, 24);
  lblFont->setBuddy(cbFontname);

  lblSize = new QLabel(this);
  lblSize->setGeometry(8, 200, 80, 20);
  cbSize = new QComboBox(this);
  cbSize->setObjectName(QStringLiteral("cbSize"));
  cbSize->setEditable(true);
  cbSize->setInsertPolicy(QComboBox::NoInsert);
  // The box is editable with NoInsert, so a typed size is handled by SizeChanged but never added
  // to this list.
  cbSize->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("18"),
                    QStringLiteral("24"), QStringLiteral("32"), QStringLiteral("48")});
  cbSize->setCurrentText(QString::number(kDefaultSize));
  cbSize->setGeometry(90, 198, 70, 24);
  lblSize->setBuddy(cbSize);

  btnBold = StyleButton(this, "btnBold", "F", QRect(225, 198, 26, 26));
  btnItalic = StyleButton(this, "btnItalic", "D", QRect(253, 198, 26, 26));
  btnUnderline = StyleButton(this, "btnUnderline", "A", QRect(281, 198, 26, 26));
  QFont bold = btnBold->font();
  bold.setBold(true);
  btnBold->setFont(bold);
  QFont italic = btnItalic->font();
  italic.setItalic(true);
  btnItalic->setFont(italic);
  QFont underline = btnUnderline->font();
  underline.setUnderline(true);
  btnUnderline->setFont(underline);

  btnLeft = StyleButton(this, "btnLeft", "", QRect(8, 232, 26, 26));
  btnCenter = StyleButton(this, "btnCenter", "", QRect(36, 232, 26, 26));
  btnRight = StyleButton(this, "btnRight", "", QRect(64, 232, 26, 26));
  btnLeft->setIcon(AlignIcon(0));
  btnCenter->setIcon(AlignIcon(2));
  btnRight->setIcon(AlignIcon(1));
  // The group ids are the alignment codes (0 left, 1 right, 2 centre) that AlignButton and
  // AlignmentChosen also use. Exclusivity keeps exactly one button down.
  alignGroup_ = new QButtonGroup(this);
  alignGroup_->setExclusive(true);
  alignGroup_->addButton(btnLeft, 0);
  alignGroup_->addButton(btnRight, 1);
  alignGroup_->addButton(btnCenter, 2);
  btnLeft->setChecked(true);

  lblColor = new QLabel(this);
  lblColor->setGeometry(120, 236, 110, 20);
  lblColor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  shapeColor = new controls::TColorShape(this);
  shapeColor->setObjectName(QStringLiteral("shapeColor"));
  shapeColor->setGeometry(236, 232, 26, 26);

  cbVisible = new QCheckBox(this);
  cbVisible->setObjectName(QStringLiteral("cbVisible"));
  cbVisible->setGeometry(8, 268, 299, 22);
  cbVisible->setChecked(true);

  btnOK = new QPushButton(this);
  btnOK->setGeometry(139, 302, 82, 30);
  btnCancel = new QPushButton(this);
  btnCancel->setGeometry(225, 302, 82, 30);
  SetUpOkCancel(this, btnOK, btnCancel, "OK");

  connect(eName, &QLineEdit::textChanged, this, &TFormLabel::UpdateOk);
  connect(Memo_, &QPlainTextEdit::textChanged, this, &TFormLabel::UpdateOk);
  connect(cbFontname, &QComboBox::currentTextChanged, this, &TFormLabel::FaceChosen);
  connect(cbSize, &QComboBox::currentTextChanged, this, &TFormLabel::SizeChanged);
  for (QToolButton* b : {btnBold, btnItalic, btnUnderline}) {
    connect(b, &QToolButton::toggled, this, &TFormLabel::StyleToggled);
  }
  connect(alignGroup_, &QButtonGroup::idClicked, this, &TFormLabel::AlignmentChosen);
  connect(shapeColor, &controls::TColorShape::Clicked, this, &TFormLabel::ShapeColorClick);

  // The face list is filled before ShowFont selects the default face in it.
  cbFontname->FillScreenFonts();
  ShowFont(font_);
  shapeColor->SetColor(Qt::black);
  ApplyTexts();
  UpdateOk();
}

void TFormLabel::ApplyTexts() {
  setWindowTitle(Text("540", "Címke"));
  lblName->setText(Text("541", "Név:"));
  lblFont->setText(Text("542", "Betűtípus:"));
  lblSize->setText(Text("543", "Méret:"));
  btnBold->setToolTip(Text("544a", "Félkövér"));
  btnUnderline->setToolTip(Text("544b", "Aláhúzott"));
  btnItalic->setToolTip(Text("544c", "Dőlt"));
  btnLeft->setToolTip(Text("545a", "Balra"));
  btnCenter->setToolTip(Text("545b", "Középre"));
  btnRight->setToolTip(Text("545c", "Jobbra"));
  lblColor->setText(Text("546", "Betűszín"));
  cbVisible->setText(Text("547", "A szöveg legyen látható a rajzlapon"));
  btnOK->setText(Text("11", "OK"));
  btnCancel->setText(Text("12", "Mégsem"));
}

// Maps an alignment code back to its button; codes outside 0 to 2 give null, which Prepare skips.
QToolButton* TFormLabel::AlignButton(int alignment) const {
  switch (alignment) {
    case 0: return btnLeft;
    case 1: return btnRight;
    case 2: return btnCenter;
    default: return nullptr;
  }
}

void TFormLabel::Fill(const TLabelItem& item) {
  eName->setText(platform::FromCp1250(item.Name));
  Memo_->setPlainText(LinesForDisplay(item.Text));
  font_ = item.Font.Font;
  // Only the low 24 bits of the stored colour value are kept.
  color_ = item.Font.Color & 0x00FFFFFFu;
  // Codes above 2 are read as left alignment.
  alignment_ = item.Alignment <= 2 ? item.Alignment : 0;
  cbVisible->setChecked(item.Visible);
}

void TFormLabel::Prepare(int mode) {
  mode_ = mode == 0 ? 0 : 1;
  // A new label starts with the default font, black, left-aligned and visible. The name and text
  // boxes keep whatever they already hold.
  if (mode_ == 0) {
    font_ = DefaultLabelFont();
    color_ = platform::clBlack;
    alignment_ = 0;
    cbVisible->setChecked(true);
  }
  // An existing label's name is read-only, matching ReadBack, which writes the name only in mode
  // 0.
  eName->setReadOnly(mode_ != 0);
  ShowFont(font_);
  if (QToolButton* b = AlignButton(alignment_)) b->setChecked(true);
  // Called directly because setChecked does not emit idClicked; this stores alignment_ and aligns
  // the text box.
  AlignmentChosen(alignment_);
  shapeColor->SetColor(QColor::fromRgb(platform::WinColorToPixel(color_)));
  UpdateOk();
}

int TFormLabel::Edit(int mode) {
  Prepare(mode);
  return exec();
}

void TFormLabel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base class has shown the dialog, so the text box gets focus each time the
  // dialog opens.
  Memo_->setFocus();
}

void TFormLabel::ShowFont(const QFont& font) {
  // While filling_ is set, the slots ignore the signals raised by setting the face, size and style
  // controls. Without it, the font would be rebuilt piece by piece from half-updated controls.
  filling_ = true;
  Memo_->setFont(font);
  cbFontname->SelectFace(font.family());
  // A font sized in pixels reports pointSize -1; the size box then shows the default 12.
  const int size = font.pointSize() > 0 ? font.pointSize() : kDefaultSize;
  cbSize->setCurrentText(QString::number(size));
  btnBold->setChecked(font.bold());
  btnItalic->setChecked(font.italic());
  btnUnderline->setChecked(font.underline());
  filling_ = false;
  // The text box's font is exactly the given one, whatever the controls
  // made of it.
  Memo_->setFont(font);
}

void TFormLabel::FaceChosen(const QString& family) {
  // An empty family leaves the font unchanged.
  if (filling_ || family.isEmpty()) return;
  QFont font = Memo_->font();
  font.setFamilies({family});
  Memo_->setFont(font);
}

void TFormLabel::SizeChanged(const QString& text) {
  if (filling_) return;
  bool ok = false;
  int size = text.trimmed().toInt(&ok);
  // Text that is not a whole number, or lies outside 1 to kMaxFontSize, falls back to 12. "abc"
  // and "0" both give 12 points, while the box still shows what was typed.
  if (!ok || size < 1 || size > kMaxFontSize) size = kDefaultSize;
  QFont font = Memo_->font();
  font.setPointSize(size);
  Memo_->setFont(font);
}

void TFormLabel::StyleToggled() {
  // All three buttons are read at once, so one slot serves whichever of them toggled.
  if (filling_) return;
  QFont font = Memo_->font();
  font.setBold(btnBold->isChecked());
  font.setItalic(btnItalic->isChecked());
  font.setUnderline(btnUnderline->isChecked());
  Memo_->setFont(font);
}

void TFormLabel::AlignmentChosen(int alignment) {
  // Only the document's default text option changes, so the whole text takes one alignment.
  alignment_ = static_cast<uint8_t>(alignment);
  QTextOption option = Memo_->document()->defaultTextOption();
  option.setAlignment(alignment == 1 ? Qt::AlignRight : (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
  Memo_->document()->setDefaultTextOption(option);
}

void TFormLabel::ShapeColorClick() {
  uint32_t color = color_;
  // Works on a copy, so a cancelled chooser leaves color_ and the swatch as they were.
  if (!colors_.Choose(this, color)) return;
  color_ = color;
  shapeColor->SetColor(QColor::fromRgb(platform::WinColorToPixel(color_)));
}

bool TFormLabel::CanAccept() const {
  return !eName->text().trimmed().isEmpty() && !Memo_->toPlainText().trimmed().isEmpty();
}

void TFormLabel::UpdateOk() { btnOK->setEnabled(CanAccept()); }

QFont TFormLabel::ChosenFont() const { return font_; }

void TFormLabel::accept() {
  // The condition is checked again here, so the dialog cannot close with a blank name or text even
  // when accept is called directly.
  if (!CanAccept()) return;
  // font_ takes the text box's font only here. After a cancel, font_ stays as Fill or Prepare set
  // it, and ChosenFont returns that font.
  font_ = Memo_->font();
  QDialog::accept();
}

void TFormLabel::ReadBack(TLabelItem& item) const {
  if (mode_ == 0) item.Name = platform::ToCp1250(eName->text().trimmed());
  item.Text = LinesForItem(Memo_->toPlainText());
  // The font comes from font_, not from the controls, so a ReadBack after a cancel writes the font
  // from before the dialog.
  item.Font.Font = font_;
  item.Font.Color = color_;
  item.Alignment = alignment_;
  item.Visible = cbVisible->isChecked();
}

void TFormLabel::SetButtonPictures(const QIcon& ok, const QIcon& cancel) {
  btnOK->setIcon(ok);
  btnCancel->setIcon(cancel);
}

}  // namespace vidoka::world::ui
