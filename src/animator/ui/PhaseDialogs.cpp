/*
 * Builds three modal dialogs about phases. Their widgets are public, so callers can set and read
 * them. TFormPhaseNo asks how many phases a picture series holds and how they are laid out;
 * Prepare resets it before each showing, and Phases reads the count from the close result.
 * TFormPhaseTimer edits one delay in milliseconds, for all phases or for the selected ones.
 * TFormSaveSet chooses between saving every phase, arranged horizontally or vertically, and saving
 * only the current one. Texts come from the Animator language as it stands when each dialog is
 * constructed.
 */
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

// ---- Phase count ---------------------------------------------------------------------------------

TFormPhaseNo::TFormPhaseNo(QWidget* parent) : QDialog(parent) {
  // Object names give each widget a fixed name, independent of the language.
  setObjectName(QStringLiteral("FormPhaseNo"));
  setWindowTitle(Text::Tr("2492a", "Fázisszám"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Text::Tr("2492b", "A fájlban tárolt fázisképek száma:"), this));
  eNumber = new QSpinBox(this);
  eNumber->setObjectName(QStringLiteral("eNumber"));
  // A series can hold from 1 to kMaxPhases phases.
  eNumber->setRange(1, kMaxPhases);
  row->addWidget(eNumber);
  layout->addLayout(row);
  rbHorz = new QRadioButton(Text::Tr("2492c", "vízszintesen"), this);
  rbVert = new QRadioButton(Text::Tr("2492d", "függőlegesen"), this);
  rbHorz->setObjectName(QStringLiteral("rbHorz"));
  rbVert->setObjectName(QStringLiteral("rbVert"));
  layout->addWidget(rbHorz);
  layout->addWidget(rbVert);
  QDialogButtonBox* box = OkCancelButtons(this);
  btnOK = box->button(QDialogButtonBox::Ok);
  layout->addWidget(box);
  // valueChanged fires only on a real change, so the OK state follows each edit, and Prepare must
  // set it itself.
  connect(eNumber, &QSpinBox::valueChanged, this, [this](int n) { btnOK->setEnabled(n > 1); });
  Prepare();
}

void TFormPhaseNo::Prepare() {
  // If the value was already 1, setValue emits nothing, so OK is disabled explicitly next.
  eNumber->setValue(1);
  btnOK->setEnabled(false);
  // rbHorz and rbVert share a parent, so they are mutually exclusive.
  rbHorz->setChecked(true);
}

// Any result but Accepted gives one phase; Vertical still reads the radio buttons.
int TFormPhaseNo::Phases(int result) const { return result == QDialog::Accepted ? eNumber->value() : 1; }

bool TFormPhaseNo::Vertical() const { return rbVert->isChecked(); }

// ---- Phase time -----------------------------------------------------------------------------------

TFormPhaseTimer::TFormPhaseTimer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPhaseTimer"));
  setWindowTitle(Text::Tr("2492e", "Időzítés"));
  // Stays above other windows while the phase time is edited.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Text::Tr("2492f", "A fáziskép(ek) időzítése:"), this));
  eNumber = new QSpinBox(this);
  eNumber->setObjectName(QStringLiteral("eNumber"));
  // Typed values outside the range are pulled back to the nearer limit.
  eNumber->setRange(0, TPhaseList::kMaxPhaseTime);
  eNumber->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  row->addWidget(eNumber);
  auto* unit = new QLabel(QStringLiteral("[ms]"), this);
  unit->setToolTip(Text::Tr("2492g", "ezred másodperc"));
  row->addWidget(unit);
  layout->addLayout(row);
  rbAllPhase = new QRadioButton(Text::Tr("2492h", "Minden fázisképre"), this);
  rbSelPhase = new QRadioButton(Text::Tr("2492i", "A kijelölt fáziskép(ek)re"), this);
  rbAllPhase->setObjectName(QStringLiteral("rbAllPhase"));
  rbSelPhase->setObjectName(QStringLiteral("rbSelPhase"));
  layout->addWidget(rbAllPhase);
  layout->addWidget(rbSelPhase);
  layout->addWidget(OkCancelButtons(this));
  // The delay is not reset here; Prepare sets it before each showing.
  rbAllPhase->setChecked(true);
}

void TFormPhaseTimer::Prepare(int delay) { eNumber->setValue(delay); }

int TFormPhaseTimer::Delay() const { return eNumber->value(); }

bool TFormPhaseTimer::AllPhases() const { return rbAllPhase->isChecked(); }

// ---- Save settings -------------------------------------------------------------------------------

TFormSaveSet::TFormSaveSet(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSaveSet"));
  setWindowTitle(Text::Tr("2492j", "Kép mentési beállításai"));
  auto* layout = new QVBoxLayout(this);
  rbAllPhases = new QRadioButton(Text::Tr("2492k", "Az összes fáziskép mentése"), this);
  rbAllPhases->setObjectName(QStringLiteral("rbAllPhases"));
  layout->addWidget(rbAllPhases);
  auto* gbDir = new QGroupBox(Text::Tr("2492l", " Fázisok elrendezése "), this);
  gbDir->setObjectName(QStringLiteral("gbDir"));
  auto* dirLayout = new QHBoxLayout(gbDir);
  // These two have gbDir as their parent, so they exclude each other but not the buttons outside
  // the box.
  rbHorizontal = new QRadioButton(Text::Tr("2492m", "vízszintes"), gbDir);
  rbVertical = new QRadioButton(Text::Tr("2492n", "függőleges"), gbDir);
  dirLayout->addWidget(rbHorizontal);
  dirLayout->addWidget(rbVertical);
  rbHorizontal->setChecked(true);
  layout->addWidget(gbDir);
  rbActPhase = new QRadioButton(Text::Tr("2492o", "Csak a kijelölt fáziskép mentése"), this);
  rbActPhase->setObjectName(QStringLiteral("rbActPhase"));
  layout->addWidget(rbActPhase);
  layout->addWidget(OkCancelButtons(this));
  // The explicit group makes all-phases and current-only one choice, separate from the arrangement
  // pair inside gbDir.
  auto* group = new QButtonGroup(this);
  group->addButton(rbAllPhases);
  group->addButton(rbActPhase);
  rbAllPhases->setChecked(true);
  // The arrangement box is enabled only while all phases are chosen. It starts enabled, matching
  // the initial checked state.
  connect(rbAllPhases, &QRadioButton::toggled, gbDir, &QWidget::setEnabled);
}

bool TFormSaveSet::CurrentOnly() const { return rbActPhase->isChecked(); }

// Read whatever the choice; the arrangement only matters when CurrentOnly is false.
bool TFormSaveSet::Vertical() const { return rbVertical->isChecked(); }

}  // namespace vidoka::animator::ui
