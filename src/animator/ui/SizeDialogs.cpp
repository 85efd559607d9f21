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

QSpinBox* SideEdit(QWidget* parent, const char* name) {
  auto* e = new QSpinBox(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setRange(1, kMaxPhaseSide);
  return e;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  box->button(QDialogButtonBox::Ok)->setText(Text::kOk);
  box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
  box->button(QDialogButtonBox::Cancel)->setText(Text::kCancel);
  box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

}  // namespace

// ---- Picture size --------------------------------------------------------------------------

TFormAnimatorResize::TFormAnimatorResize(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAnimatorResize"));
  auto* layout = new QVBoxLayout(this);
  auto* size = new QGroupBox(QStringLiteral(" Rajzlap méret "), this);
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
  gbOptions = new QGroupBox(QStringLiteral(" Az átméretezés beállításai "), this);
  auto* options = new QVBoxLayout(gbOptions);
  rbStretch = new QRadioButton(QStringLiteral("A meglévő tartalom nyújtása / zsugorítása"), gbOptions);
  rbShift = new QRadioButton(QStringLiteral("A meglévő tartalom eltolása"), gbOptions);
  rbStretch->setObjectName(QStringLiteral("rbStretch"));
  rbShift->setObjectName(QStringLiteral("rbShift"));
  coShift = new QComboBox(gbOptions);
  coShift->setObjectName(QStringLiteral("coShift"));
  // Each item is drawn without its "n=" part; the digit is the anchor.
  const char* anchors[] = {"bal felső sarokba", "fent középre",     "jobb felső sarokba",
                           "bal szélen középre", "középre",          "jobb szélen középre",
                           "bal alsó sarokba",   "alul középre",     "jobb alsó sarokba"};
  for (int i = 0; i < 9; ++i) coShift->addItem(QString::fromUtf8(anchors[i]), i + 1);
  options->addWidget(rbStretch);
  options->addWidget(rbShift);
  options->addWidget(coShift);
  layout->addWidget(gbOptions);
  layout->addWidget(OkCancel(this));
  connect(rbShift, &QRadioButton::toggled, coShift, &QWidget::setEnabled);
  rbStretch->setChecked(true);
  coShift->setEnabled(false);
}

void TFormAnimatorResize::Prepare(Mode mode, int width, int height, bool advanced) {
  advanced_ = advanced && mode == Mode::Resize;
  setWindowTitle(mode == Mode::NewPicture ? QStringLiteral(" Új rajzlap") : QStringLiteral(" Új méret"));
  eWidth->setValue(width);
  eHeight->setValue(height);
  lblOrigin->setText(QStringLiteral("Eredeti méret: %1×%2").arg(width).arg(height));
  lblOrigin->setVisible(mode == Mode::Resize);
  gbOptions->setVisible(advanced_);
  rbStretch->setChecked(true);
  coShift->setCurrentIndex(4);
  resize(300, advanced_ ? 265 : 135);
}

int TFormAnimatorResize::ResultWidth() const { return eWidth->value(); }
int TFormAnimatorResize::ResultHeight() const { return eHeight->value(); }

int TFormAnimatorResize::ResizeMode() const {
  if (!advanced_ || rbStretch->isChecked()) return 0;
  return coShift->currentData().toInt();
}

// ---- New work ---------------------------------------------------------------------------------

TFormAnimatorNew::TFormAnimatorNew(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAnimatorNew"));
  setWindowTitle(QStringLiteral("Új munka"));
  auto* layout = new QVBoxLayout(this);
  auto* typeRow = new QHBoxLayout;
  types_ = new QButtonGroup(this);
  const auto typeButton = [&](const char* name, const char* caption, TDocType type) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(caption));
    b->setCheckable(true);
    b->installEventFilter(this);
    types_->addButton(b, static_cast<int>(type));
    typeRow->addWidget(b);
    return b;
  };
  btnLGF = typeButton("btnLGF", "Képsorozat", TDocType::Film);
  btnBMP = typeButton("btnBMP", "Bitkép", TDocType::Bitmap);
  btnICO = typeButton("btnICO", "Ikon", TDocType::Icon);
  btnCUR = typeButton("btnCUR", "Kurzor", TDocType::Cursor);
  layout->addLayout(typeRow);

  gbSize = new QGroupBox(this);
  auto* sizeLayout = new QHBoxLayout(gbSize);
  eWidth = SideEdit(gbSize, "eWidth");
  eHeight = SideEdit(gbSize, "eHeight");
  sizeLayout->addWidget(eWidth);
  sizeLayout->addWidget(new QLabel(QStringLiteral("×"), gbSize));
  sizeLayout->addWidget(eHeight);
  layout->addWidget(gbSize);

  rgIconSize = new QGroupBox(QStringLiteral(" Méret "), this);
  rgIconSize->setObjectName(QStringLiteral("rgIconSize"));
  auto* iconLayout = new QVBoxLayout(rgIconSize);
  rbIcon16 = new QRadioButton(QStringLiteral("16 × 16 képpont"), rgIconSize);
  rbIcon32 = new QRadioButton(QStringLiteral("32 × 32 képpont"), rgIconSize);
  iconLayout->addWidget(rbIcon16);
  iconLayout->addWidget(rbIcon32);
  rbIcon32->setChecked(true);
  layout->addWidget(rgIconSize);

  auto* colorBox = new QGroupBox(QStringLiteral(" Szín "), this);
  auto* colorLayout = new QVBoxLayout(colorBox);
  rgColor = new QListWidget(colorBox);
  rgColor->setObjectName(QStringLiteral("rgColor"));
  colorLayout->addWidget(rgColor);
  layout->addWidget(colorBox);
  layout->addWidget(OkCancel(this));

  connect(types_, &QButtonGroup::idClicked, this, [this] { TypeChanged(); });
  btnBMP->setChecked(true);
  TypeChanged();
}

bool TFormAnimatorNew::eventFilter(QObject* watched, QEvent* event) {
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
  if (QAbstractButton* b = types_->button(static_cast<int>(type))) b->setChecked(true);
  TypeChanged();
}

void TFormAnimatorNew::TypeChanged() {
  const TDocType type = DocType();
  const bool iconLike = type == TDocType::Icon || type == TDocType::Cursor;
  gbSize->setVisible(!iconLike);
  gbSize->setTitle(type == TDocType::Film ? QStringLiteral(" A fázisképek egyenkénti mérete ")
                                          : QStringLiteral(" A kép mérete "));
  rgIconSize->setVisible(iconLike);
  // The list is rebuilt only when the number of its entries changes.
  const int wanted = iconLike ? 3 : 5;
  if (rgColor->count() != wanted) {
    rgColor->clear();
    const char* depths[] = {"Fekete\\Fehér", "16 szín", "256 szín", "256 szürke", "Valósághű"};
    for (int i = 0; i < wanted; ++i) rgColor->addItem(QString::fromUtf8(depths[i]));
    rgColor->setCurrentRow(iconLike ? 1 : 4);
  }
}

TColorDepth TFormAnimatorNew::Depth() const {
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
  if (type == TDocType::Icon || type == TDocType::Cursor) return rbIcon16->isChecked() ? 16 : 32;
  return eWidth->value();
}

int TFormAnimatorNew::ResultHeight() const {
  const TDocType type = DocType();
  if (type == TDocType::Icon || type == TDocType::Cursor) return rbIcon16->isChecked() ? 16 : 32;
  return eHeight->value();
}

}  // namespace vidoka::animator::ui
