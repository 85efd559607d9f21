#include "animator/ui/PhaseDialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "animator/PhaseList.h"
#include "animator/ui/AnimatorTexts.h"

namespace vidoka::animator::ui {

namespace {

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

// ---- Phase count ---------------------------------------------------------------------------------

TFormPhaseNo::TFormPhaseNo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPhaseNo"));
  setWindowTitle(QStringLiteral("Fázisszám"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("A fájlban tárolt fázisképek száma:"), this));
  eNumber = new QSpinBox(this);
  eNumber->setObjectName(QStringLiteral("eNumber"));
  eNumber->setRange(1, kMaxPhases);
  row->addWidget(eNumber);
  layout->addLayout(row);
  rbHorz = new QRadioButton(QStringLiteral("vízszintesen"), this);
  rbVert = new QRadioButton(QStringLiteral("függőlegesen"), this);
  rbHorz->setObjectName(QStringLiteral("rbHorz"));
  rbVert->setObjectName(QStringLiteral("rbVert"));
  layout->addWidget(rbHorz);
  layout->addWidget(rbVert);
  QDialogButtonBox* box = OkCancel(this);
  btnOK = box->button(QDialogButtonBox::Ok);
  layout->addWidget(box);
  connect(eNumber, &QSpinBox::valueChanged, this, [this](int n) { btnOK->setEnabled(n > 1); });
  Prepare();
}

void TFormPhaseNo::Prepare() {
  eNumber->setValue(1);
  btnOK->setEnabled(false);
  rbHorz->setChecked(true);
}

int TFormPhaseNo::Phases(int result) const { return result == QDialog::Accepted ? eNumber->value() : 1; }

bool TFormPhaseNo::Vertical() const { return rbVert->isChecked(); }

// ---- Phase time -----------------------------------------------------------------------------------

TFormPhaseTimer::TFormPhaseTimer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPhaseTimer"));
  setWindowTitle(QStringLiteral("Időzítés"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("A fáziskép(ek) időzítése:"), this));
  eNumber = new QSpinBox(this);
  eNumber->setObjectName(QStringLiteral("eNumber"));
  // Typed values outside the range are pulled back to the nearer limit.
  eNumber->setRange(0, TPhaseList::kMaxPhaseTime);
  eNumber->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  row->addWidget(eNumber);
  auto* unit = new QLabel(QStringLiteral("[ms]"), this);
  unit->setToolTip(QStringLiteral("ezred másodperc"));
  row->addWidget(unit);
  layout->addLayout(row);
  rbAllPhase = new QRadioButton(QStringLiteral("Minden fázisképre"), this);
  rbSelPhase = new QRadioButton(QStringLiteral("A kijelölt fáziskép(ek)re"), this);
  rbAllPhase->setObjectName(QStringLiteral("rbAllPhase"));
  rbSelPhase->setObjectName(QStringLiteral("rbSelPhase"));
  layout->addWidget(rbAllPhase);
  layout->addWidget(rbSelPhase);
  layout->addWidget(OkCancel(this));
  rbAllPhase->setChecked(true);
}

void TFormPhaseTimer::Prepare(int delay) { eNumber->setValue(delay); }

int TFormPhaseTimer::Delay() const { return eNumber->value(); }

bool TFormPhaseTimer::AllPhases() const { return rbAllPhase->isChecked(); }

// ---- Save settings -------------------------------------------------------------------------------

TFormSaveSet::TFormSaveSet(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSaveSet"));
  setWindowTitle(QStringLiteral("Kép mentési beállításai"));
  auto* layout = new QVBoxLayout(this);
  rbAllPhases = new QRadioButton(QStringLiteral("Az összes fáziskép mentése"), this);
  rbAllPhases->setObjectName(QStringLiteral("rbAllPhases"));
  layout->addWidget(rbAllPhases);
  auto* gbDir = new QGroupBox(QStringLiteral(" Fázisok elrendezése "), this);
  gbDir->setObjectName(QStringLiteral("gbDir"));
  auto* dirLayout = new QHBoxLayout(gbDir);
  rbHorizontal = new QRadioButton(QStringLiteral("vízszintes"), gbDir);
  rbVertical = new QRadioButton(QStringLiteral("függőleges"), gbDir);
  dirLayout->addWidget(rbHorizontal);
  dirLayout->addWidget(rbVertical);
  rbHorizontal->setChecked(true);
  layout->addWidget(gbDir);
  rbActPhase = new QRadioButton(QStringLiteral("Csak a kijelölt fáziskép mentése"), this);
  rbActPhase->setObjectName(QStringLiteral("rbActPhase"));
  layout->addWidget(rbActPhase);
  layout->addWidget(OkCancel(this));
  auto* group = new QButtonGroup(this);
  group->addButton(rbAllPhases);
  group->addButton(rbActPhase);
  rbAllPhases->setChecked(true);
  connect(rbAllPhases, &QRadioButton::toggled, gbDir, &QWidget::setEnabled);
}

bool TFormSaveSet::CurrentOnly() const { return rbActPhase->isChecked(); }

bool TFormSaveSet::Vertical() const { return rbVertical->isChecked(); }

}  // namespace vidoka::animator::ui
