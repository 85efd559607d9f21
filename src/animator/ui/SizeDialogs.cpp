/*
 * Builds the two size dialogs and turns their widgets into plain results. Callers run Prepare on
 * TFormAnimatorResize before showing it, then read ResultWidth, ResultHeight and ResizeMode; the
 * shift choice counts only when Prepare enabled the options for a resize. TFormAnimatorNew keeps
 * its visible groups and its colour list in step with the checked type through TypeChanged. The
 * constructor, Prepare, SetDocType, a type click and a type double click all call TypeChanged. Its
 * results come from DocType, Depth, GreyPalette and the two Result methods, which give 16 or 32
 * for icons and cursors instead of the edits' values.
 */
#include "animator/ui/SizeDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "animator/ui/AnimatorTexts.h"

namespace vidoka::animator::ui {

namespace {

// A side edit limited to 1..kMaxPhaseSide, so neither dialog can return a zero or negative side.
QSpinBox* SideEdit(QWidget* parent, const char* name) {
  auto* e = new QSpinBox(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setRange(1, kMaxPhaseSide);
  return e;
}

}  // namespace

// ---- Picture size --------------------------------------------------------------------------

TFormAnimatorResize::TFormAnimatorResize(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAnimatorResize"));
  auto* layout = new QVBoxLayout(this);
  auto* size = new QGroupBox(Text::Tr("2490a", " Rajzlap méret "), this);
  auto* sizeLayout = new QHBoxLayout(size);
  eWidth = SideEdit(size, "eWidth");
  eHeight = SideEdit(size, "eHeight");
  sizeLayout->addWidget(eWidth);
  sizeLayout->addWidget(new QLabel(QStringLiteral("×"), size));
  sizeLayout->addWidget(eHeight);
  layout->addWidget(size);
  lblOrigin = new QLabel(this);
  lblOrigin->setObjectName(QStringLiteral("lblOrigin"));
  QFont small = lblOrigin->font();
  if (small.pointSize() > 1) small.setPointSize(small.pointSize() - 1);
  lblOrigin->setFont(small);
  layout->addWidget(lblOrigin);
  gbOptions = new QGroupBox(Text::Tr("2490e", " Az átméretezés beállításai "), this);
  auto* options = new QVBoxLayout(gbOptions);
  rbStretch = new QRadioButton(Text::Tr("2490f", "A meglévő tartalom nyújtása / zsugorítása"), gbOptions);
  rbShift = new QRadioButton(Text::Tr("2490g", "A meglévő tartalom eltolása"), gbOptions);
  rbStretch->setObjectName(QStringLiteral("rbStretch"));
  rbShift->setObjectName(QStringLiteral("rbShift"));
  coShift = new QComboBox(gbOptions);
  coShift->setObjectName(QStringLiteral("coShift"));
  // Each item is drawn without its "n=" part; the digit is the anchor.
  const QString anchors[] = {
      Text::Tr("2490h", "1=bal felső sarokba"),  Text::Tr("2490i", "2=fent középre"),
      Text::Tr("2490j", "3=jobb felső sarokba"), Text::Tr("2490k", "4=bal szélen középre"),
      Text::Tr("2490l", "5=középre"),            Text::Tr("2490m", "6=jobb szélen középre"),
      Text::Tr("2490n", "7=bal alsó sarokba"),   Text::Tr("2490o", "8=alul középre"),
      Text::Tr("2490p", "9=jobb alsó sarokba")};
  for (const QString& anchor : anchors) {
    // Shown without the part up to "="; the digit before it is the anchor.
    const qsizetype eq = anchor.indexOf(u'=');
    // The item text is the part after "=" and the item data is its leading digit as an int:
    // "5=középre" gives the text "középre" and the data 5. A translation without "=" makes indexOf
    // return -1. Then the whole text shows and toInt fails to 0, which ResizeMode would report as
    // stretch.
    coShift->addItem(anchor.mid(eq + 1), anchor.left(eq).toInt());
  }
  options->addWidget(rbStretch);
  options->addWidget(rbShift);
  options->addWidget(coShift);
  layout->addWidget(gbOptions);
  layout->addWidget(OkCancelButtons(this));
  // The anchor list is usable only while the shift option is checked.
  connect(rbShift, &QRadioButton::toggled, coShift, &QWidget::setEnabled);
  rbStretch->setChecked(true);
  // This is needed explicitly: rbShift starts unchecked, so checking rbStretch emits no
  // toggled(false) for it, and the connection above would not disable the list.
  coShift->setEnabled(false);
}

void TFormAnimatorResize::Prepare(Mode mode, int width, int height, bool advanced) {
  // The options exist only when resizing; a new picture ignores the advanced flag.
  advanced_ = advanced && mode == Mode::Resize;
  setWindowTitle(mode == Mode::NewPicture ? Text::Tr("2490b", " Új rajzlap") : Text::Tr("2490c", " Új méret"));
  eWidth->setValue(width);
  eHeight->setValue(height);
  lblOrigin->setText(Text::Tr("2490d", "Eredeti méret: %1×%2").arg(width).arg(height));
  lblOrigin->setVisible(mode == Mode::Resize);
  gbOptions->setVisible(advanced_);
  rbStretch->setChecked(true);
  // Index 4 is the fifth anchor, whose data is 5, the centre. Each Prepare resets to stretch and
  // centre, so an earlier choice does not carry over.
  coShift->setCurrentIndex(4);
  // The taller height makes room for the options group when it is shown.
  resize(300, advanced_ ? 265 : 135);
}

int TFormAnimatorResize::ResultWidth() const { return eWidth->value(); }
int TFormAnimatorResize::ResultHeight() const { return eHeight->value(); }

int TFormAnimatorResize::ResizeMode() const {
  // Stretch, or a dialog prepared without the options, gives 0; otherwise the result is the chosen
  // item's digit, 1..9.
  if (!advanced_ || rbStretch->isChecked()) return 0;
  return coShift->currentData().toInt();
}

// ---- New work ---------------------------------------------------------------------------------

TFormAnimatorNew::TFormAnimatorNew(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAnimatorNew"));
  setWindowTitle(Text::Tr("2491a", "Új munka"));
  auto* layout = new QVBoxLayout(this);
  auto* typeRow = new QHBoxLayout;
  types_ = new QButtonGroup(this);
  // Each type button joins the group with its TDocType as id, so checkedId maps straight back to
  // the type. The event filter catches the button's double clicks.
  const auto typeButton = [&](const char* name, const QString& caption, TDocType type) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setCheckable(true);
    b->installEventFilter(this);
    types_->addButton(b, static_cast<int>(type));
    typeRow->addWidget(b);
    return b;
  };
  btnLGF = typeButton("btnLGF", Text::Tr("2491b", "Képsorozat"), TDocType::Film);
  btnBMP = typeButton("btnBMP", Text::Tr("2491c", "Bitkép"), TDocType::Bitmap);
  btnICO = typeButton("btnICO", Text::Tr("2491d", "Ikon"), TDocType::Icon);
  btnCUR = typeButton("btnCUR", Text::Tr("2491e", "Kurzor"), TDocType::Cursor);
  layout->addLayout(typeRow);

  gbSize = new QGroupBox(this);
  auto* sizeLayout = new QHBoxLayout(gbSize);
  eWidth = SideEdit(gbSize, "eWidth");
  eHeight = SideEdit(gbSize, "eHeight");
  sizeLayout->addWidget(eWidth);
  sizeLayout->addWidget(new QLabel(QStringLiteral("×"), gbSize));
  sizeLayout->addWidget(eHeight);
  layout->addWidget(gbSize);

  rgIconSize = new QGroupBox(Text::Tr("2491h", " Méret "), this);
  rgIconSize->setObjectName(QStringLiteral("rgIconSize"));
  auto* iconLayout = new QVBoxLayout(rgIconSize);
  rbIcon16 = new QRadioButton(Text::Tr("2491i", "16 × 16 képpont"), rgIconSize);
  rbIcon32 = new QRadioButton(Text::Tr("2491j", "32 × 32 képpont"), rgIconSize);
  iconLayout->addWidget(rbIcon16);
  iconLayout->addWidget(rbIcon32);
  rbIcon32->setChecked(true);
  layout->addWidget(rgIconSize);

  auto* colorBox = new QGroupBox(Text::Tr("2491k", " Szín "), this);
  auto* colorLayout = new QVBoxLayout(colorBox);
  rgColor = new QListWidget(colorBox);
  rgColor->setObjectName(QStringLiteral("rgColor"));
  colorLayout->addWidget(rgColor);
  layout->addWidget(colorBox);
  layout->addWidget(OkCancelButtons(this));

  // Only user clicks reach TypeChanged through this connection. Checks made in code must call it
  // themselves, as the lines below and SetDocType do.
  connect(types_, &QButtonGroup::idClicked, this, [this] { TypeChanged(); });
  btnBMP->setChecked(true);
  // Called once here so the colour list is filled for the starting bitmap type.
  TypeChanged();
}

bool TFormAnimatorNew::eventFilter(QObject* watched, QEvent* event) {
  // A double click on a type button checks it and closes the dialog with accept, as if OK were
  // pressed. Returning true keeps the button from handling the event itself.
  if (event->type() == QEvent::MouseButtonDblClick && types_->buttons().contains(watched)) {
    static_cast<QToolButton*>(watched)->setChecked(true);
    TypeChanged();
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormAnimatorNew::Prepare(int width, int height) {
  eWidth->setValue(width);
  eHeight->setValue(height);
  TypeChanged();
}

TDocType TFormAnimatorNew::DocType() const { return static_cast<TDocType>(types_->checkedId()); }

void TFormAnimatorNew::SetDocType(TDocType type) {
  // A type without a button in the group leaves the previously checked button as it is.
  if (QAbstractButton* b = types_->button(static_cast<int>(type))) b->setChecked(true);
  TypeChanged();
}

void TFormAnimatorNew::TypeChanged() {
  const TDocType type = DocType();
  const bool iconLike = type == TDocType::Icon || type == TDocType::Cursor;
  gbSize->setVisible(!iconLike);
  gbSize->setTitle(type == TDocType::Film ? Text::Tr("2491f", " A fázisképek egyenkénti mérete ")
                                          : Text::Tr("2491g", " A kép mérete "));
  rgIconSize->setVisible(iconLike);
  // The list is rebuilt only when the number of its entries changes.
  const int wanted = iconLike ? 3 : 5;
  if (rgColor->count() != wanted) {
    rgColor->clear();
    const QString depths[] = {Text::Tr("2491l", "Fekete\\Fehér"), Text::Tr("2491m", "16 szín"),
                              Text::Tr("2491n", "256 szín"), Text::Tr("2491o", "256 szürke"),
                              Text::Tr("2491p", "Valósághű")};
    for (int i = 0; i < wanted; ++i) rgColor->addItem(depths[i]);
    rgColor->setCurrentRow(iconLike ? 1 : 4);
  }
}

TColorDepth TFormAnimatorNew::Depth() const {
  // Rows 2 and 3 both mean 8 bits, and GreyPalette tells them apart. No current row (-1) falls to
  // the default, 24 bits.
  switch (rgColor->currentRow()) {
    case 0:
      return TColorDepth::Bits1;
    case 1:
      return TColorDepth::Bits4;
    case 2:
    case 3:
      return TColorDepth::Bits8;
    default:
      return TColorDepth::Bits24;
  }
}

bool TFormAnimatorNew::GreyPalette() const { return rgColor->currentRow() == 3; }

int TFormAnimatorNew::ResultWidth() const {
  const TDocType type = DocType();
  // Icons and cursors are square, 16 or 32 pixels by the radio choice; the hidden width and height
  // edits are ignored then.
  if (type == TDocType::Icon || type == TDocType::Cursor) return rbIcon16->isChecked() ? 16 : 32;
  return eWidth->value();
}

int TFormAnimatorNew::ResultHeight() const {
  const TDocType type = DocType();
  if (type == TDocType::Icon || type == TDocType::Cursor) return rbIcon16->isChecked() ? 16 : 32;
  return eHeight->value();
}

}  // namespace vidoka::animator::ui
