// The program window watching the run: the line the command line executes,
// the line of a failed step, and the step button.
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "appkit/Language.h"
#include "engine/Logo.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"

namespace vidoka::engine::ui {

using TRowMark = TPrgEditor::TRowMark;

void TFormProgram::FollowRun() {
  if (stepping_ || !isVisible() || TimerMark->isActive() || !logo_.CommandRun->Running) return;
  TimerMark->start();
  ShowRunPlace();
}

bool TFormProgram::MarkTimerActive() const { return TimerMark->isActive(); }

void TFormProgram::TimerMarkTimer() {
  if (!isVisible() || !logo_.CommandRun->Running) {
    TimerMark->stop();
    xe->SetRowMark(TRowMark::Run, -1);
    return;
  }
  ShowRunPlace();
}

void TFormProgram::ShowRunPlace() {
  // Another command line has started since the failure on show.
  if (errorShown_ && logo_.CommandRun->Generation != errorGeneration_ && logo_.CommandRun->Running) {
    ClearErrorMark();
  }
  const int row = CommandRunRow(logo_);
  if (row == xe->RowMark(TRowMark::Run)) return;
  xe->SetRowMark(TRowMark::Run, row);
  // The marked line is brought into view when it moves out of it.
  if (row >= 0 && (row < xe->FirstRow() || row >= xe->FirstRow() + xe->VisibleRows())) {
    xe->GoToRow(row, false, true);
  }
}

void TFormProgram::ShowErrorPlace(const TStorePlace& place) {
  errorShown_ = true;
  errorPlace_ = place;
  errorSource_ = logo_.StoreRun->Source;
  errorGeneration_ = logo_.CommandRun->Generation;
  xe->SetRowMark(TRowMark::Run, -1);
  xe->SetRowMark(TRowMark::Error, place.Row);
  xe->GoToRow(place.Row, false, true);
  xe->SetCaret({place.Column, place.Row});
}

void TFormProgram::ClearErrorMark() {
  if (!errorShown_) return;
  errorShown_ = false;
  errorSource_.clear();
  xe->SetRowMark(TRowMark::Error, -1);
}

void TFormProgram::SetStepping(bool on) {
  stepping_ = on;
  btnStep->setChecked(on);
  if (on) {
    TimerMark->stop();
    StatusBar1->showMessage(appkit::DisplayText(appkit::LangText(
        QStringLiteral("2652"), QStringLiteral("Léptetés: minden gombnyomás egy lépés. Folytatás: Futtatás, vége: "
                                               "Futtatás megszakítása."))));
  } else {
    StatusBar1->clearMessage();
  }
}

void TFormProgram::btnStepClick() {
  emit StepRequested();
  // The owner decides about step mode; the button shows what it decided.
  btnStep->setChecked(stepping_);
}

}  // namespace vidoka::engine::ui
