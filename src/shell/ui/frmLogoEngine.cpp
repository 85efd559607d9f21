// The main window: the engine's timers, what the workspace reports, the
// command line with its history, the keyboard and the run buttons.
#include "shell/ui/frmLogo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTimer>

#include "appkit/Language.h"
#include "engine/Logo.h"
#include "engine/RunPlace.h"
#include "engine/ui/frmProgram.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Turtle.h"
#include "world/Workspace.h"
#include "world/ui/PageView.h"

namespace vidoka::shell::ui {

// ---- Command line and history ---------------------------------------------------------------

void TFormLogo::AddHistory(const QString& item) {
  if (ListCommand->count() == 0) ListCommand->AppendItem(QString());
  ListCommand->SetItem(ListCommand->count() - 1, item);
  ListCommand->AppendItem(QString());
  SelectHistory(ListCommand->count() - 1);
}

void TFormLogo::SelectHistory(int row) {
  ListCommand->setCurrentRow(row);
  if (QListWidgetItem* it = ListCommand->item(row)) ListCommand->scrollToItem(it);
}

void TFormLogo::ClearHistory() { ListCommand->clear(); }

void TFormLogo::RunTypedLine() {
  const QString text = eCommand->text().trimmed();
  eCommand->clear();
  if (text.isEmpty()) return;
  AddHistory(kCommandRow + text);
  workspace_->RunCommand(platform::ToCp1250(text));
  eCommand->clear();
  QCoreApplication::processEvents();
  if (Turtles().Modified) Turtles().Modified = false;
}

void TFormLogo::HistoryUp() {
  const int count = ListCommand->count();
  if (count == 0) {
    eCommand->clear();
    return;
  }
  int i = ListCommand->currentRow();
  if (i < 0 || i >= count) i = count - 1;
  if (i > 0) {
    --i;
    while (!ListCommand->ItemAt(i).startsWith(kCommandRow) && i > 0) --i;
  }
  SelectHistory(i);
  const QString item = ListCommand->ItemAt(i);
  eCommand->setText(item.startsWith(kCommandRow) ? item.mid(1) : QString());
}

void TFormLogo::HistoryDown() {
  const int count = ListCommand->count();
  if (count == 0) {
    eCommand->clear();
    return;
  }
  int i = ListCommand->currentRow();
  if (i < 0 || i >= count) i = count - 1;
  if (i < count - 1) {
    ++i;
    while (!ListCommand->ItemAt(i).startsWith(kCommandRow) && i < count - 1) ++i;
  }
  SelectHistory(i);
  const QString item = ListCommand->ItemAt(i);
  eCommand->setText(item.startsWith(kCommandRow) ? item.mid(1) : QString());
}

void TFormLogo::RunFromHistory() {
  const int row = ListCommand->currentRow();
  if (row < 0) return;
  const QString item = ListCommand->ItemAt(row);
  if (!item.startsWith(kCommandRow)) return;
  workspace_->RunCommand(platform::ToCp1250(item.mid(1).left(kMaxHistoryCommand)));
}

// ---- Keyboard ----------------------------------------------------------------------------------

namespace {

// Events by which a user can change the work, in any window of the program.
bool IsInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
      return true;
    case QEvent::MouseMove:
      return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
    default:
      return false;
  }
}

}  // namespace

bool TFormLogo::eventFilter(QObject* watched, QEvent* event) {
  if (initFailed_) return false;
  if (IsInput(*event)) NoteActivity();
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  return HandleKey(watched, static_cast<QKeyEvent*>(event));
}

bool TFormLogo::HandleKey(QObject* watched, QKeyEvent* key) {
  const int k = key->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  if (watched == eCommand) {
    if (enter) {
      RunTypedLine();
      return true;
    }
    if (k == Qt::Key_Up) {
      HistoryUp();
      return true;
    }
    if (k == Qt::Key_Down) {
      HistoryDown();
      return true;
    }
  }
  if (enter && (watched == ListCommand || watched == ListCommand->viewport())) {
    RunFromHistory();
    return true;
  }
  switch (k) {
    case Qt::Key_Escape:
      if (presenting_) {
        SetPresentation(false);
      } else if (!ChromeVisible()) {
        SetChrome(true);
      }
      btnRunStopClick();
      PaintKey(k, ctrl);
      return true;
    case Qt::Key_F1:
      btnHelpClick();
      return true;
    case Qt::Key_F2:
      ShowPage(TPage::Paint);
      return true;
    case Qt::Key_F3:
      ShowPage(TPage::Turtles);
      return true;
    case Qt::Key_F4:
      ShowPage(TPage::Command);
      return true;
    case Qt::Key_F5:
      // F5 turns the chrome off and on, the window keeping its size;
      // Shift+F5 projects the page full screen. Either key leaves a
      // full-screen presentation.
      if (presenting_) {
        SetPresentation(false);
      } else if (key->modifiers() & Qt::ShiftModifier) {
        SetPresentation(true);
      } else {
        SetChrome(!ChromeVisible());
      }
      return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (!ctrl) return false;
      img->ZoomIn();
      return true;
    case Qt::Key_Minus:
      if (!ctrl) return false;
      img->ZoomOut();
      return true;
    case Qt::Key_F9:
      btnPrgClick();
      return true;
    case Qt::Key_F10:
      return true;
    case Qt::Key_S:
      if (!ctrl) return false;
      SaveProject(projectFile_);
      return true;
    case Qt::Key_A:
      if (!ctrl) return false;
      PaintKey(k, ctrl);
      return true;
    case Qt::Key_Z:
      // The command line undoes its own typing first.
      if (!ctrl || (watched == eCommand && eCommand->isUndoAvailable())) return false;
      btnUndoClick();
      return true;
    case Qt::Key_Delete:
      if (PaintKey(k, ctrl)) return true;
      if (page_ != TPage::Turtles) return false;
      DeleteCostume();
      return true;
    default:
      return false;
  }
}

// ---- Timers ---------------------------------------------------------------------------------

bool TFormLogo::Guarded(const std::function<void()>& work) {
  // A pass may be waiting on a message it showed; never step inside it.
  if (engineDepth_ > 0 || !workspace_) return false;
  ++engineDepth_;
  try {
    work();
  } catch (...) {
    // What failed is dropped; the next tick runs normally.
  }
  --engineDepth_;
  return true;
}

void TFormLogo::TimerProgramTimer() {
  ++tickCount_;
  // Nothing to step: the timer sleeps until the engine wakes it (OnWake).
  // A SETTIMER timer waiting for its next firing needs only the engine timer.
  if (!workspace_ || (engineDepth_ == 0 && !Logo().StepsWaiting())) {
    TimerProgram->stop();
    return;
  }
  // Step mode lasts while the program window shows it; then the step
  // button runs the passes.
  if (stepMode_ && !(programWindow_ && programWindow_->isVisible())) SetStepMode(false);
  if (stepMode_) return;
  int passes = kPassesPerTick;
  if (Logo().SlowTurtle) {
    if (tickCount_ % kSlowTickDivider != 0) return;
    passes = kSlowPassesPerTick;
  }
  if (!Guarded([this, passes] {
        for (int i = 0; i < passes; ++i) workspace_->Pass();
      })) {
    return;
  }
  // What the passes changed is repainted at the view's next frame.
  img->RefreshPage();
  if (programWindow_) programWindow_->FollowRun();
}

// Changes made outside the passes (tools, dialogs, a project opened): only
// what changed is repainted, nothing when nothing did. The timer stops once
// nothing has happened for kQuietTicks ticks.
void TFormLogo::TimerUpdateTimer() {
  img->RefreshPage();
  if (++quietTicks_ >= kQuietTicks) TimerUpdate->stop();
}

void TFormLogo::NoteActivity() {
  quietTicks_ = 0;
  if (TimerUpdate && !TimerUpdate->isActive() && !initFailed_) TimerUpdate->start();
}

void TFormLogo::EngineTimerTimer() {
  if (!Guarded([this] { workspace_->EngineTick(engine::TLogo::Now()); })) return;
  if (!Logo().Busy()) EngineTimer->stop();
}

void TFormLogo::OnWake() {
  if (timersHeld_ || initFailed_) return;
  // The program timer runs from the window's first appearance on.
  if (TimerProgram && !firstActivation_ && !TimerProgram->isActive()) TimerProgram->start();
  if (EngineTimer && !EngineTimer->isActive()) EngineTimer->start();
}

void TFormLogo::HoldTimers(bool held) {
  timersHeld_ = held;
  if (held) {
    TimerProgram->stop();
    EngineTimer->stop();
  } else if (workspace_) {
    TimerProgram->start();
    EngineTimer->start();
  }
}

// ---- What the workspace reports ----------------------------------------------------------------

void TFormLogo::OnPrint(const std::string& text) { eCommand->setText(platform::FromCp1250(text)); }

void TFormLogo::OnErrorRow(int32_t, const std::string& row) {
  QString text = platform::FromCp1250(row);
  // A step that failed inside a procedure names it and its line, and the
  // program window marks that line.
  engine::TStorePlace place;
  if (engine::FailedStepPlace(Logo(), place)) {
    if (place.Proc >= 0) {
      text = appkit::LangText(QStringLiteral("2650"), QStringLiteral("%1 – %2, %3. sor"))
                 .arg(text, platform::FromCp1250(place.ProcName), QString::number(place.ProcLine));
    }
    if (programWindow_) programWindow_->ShowErrorPlace(place);
  }
  AddHistory(kErrorRow + text);
}

void TFormLogo::OnClearCommand() { ClearHistory(); }

void TFormLogo::OnChange() { workModified_ = true; }

void TFormLogo::OnBeep() { QApplication::beep(); }

void TFormLogo::OnScreenMode(bool split) {
  // Posted: the mode changes once the step has ended.
  QTimer::singleShot(0, this, [this, split] {
    if (split && presenting_) {
      SetPresentation(false);
    } else {
      SetChrome(split);
    }
  });
}

void TFormLogo::FlushProgram() {
  if (programWindow_) programWindow_->FlushEdits();
}

// ---- Run buttons ----------------------------------------------------------------------------

void TFormLogo::btnRunClick() {
  SetStepMode(false);
  Turtles().StartCommands();
}

void TFormLogo::btnRunStopClick() {
  SetStepMode(false);
  workspace_->StopEverything();
}

// ---- Step mode ----------------------------------------------------------------------------------

void TFormLogo::SetStepMode(bool on) {
  stepMode_ = on;
  if (programWindow_) programWindow_->SetStepping(on);
}

void TFormLogo::StepOnce() {
  SetStepMode(true);
  if (!workspace_ || !Logo().Busy()) return;
  if (!Guarded([this] { workspace_->Pass(); })) return;
  // Only what the step changed is repainted.
  img->RefreshPage();
  if (programWindow_) programWindow_->ShowRunPlace();
}

void TFormLogo::btnPrgClick() {
  Logo().StopAll();
  QCoreApplication::processEvents();
  if (!programWindow_) return;
  programWindow_->ShowStoreText();
  programWindow_->show();
  programWindow_->raise();
  programWindow_->activateWindow();
}

}  // namespace vidoka::shell::ui
