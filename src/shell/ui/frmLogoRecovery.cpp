// The main window: recovery copies of unsaved work, written while the work
// is modified and offered again after a crash.
#include "shell/ui/frmLogo.h"

#include <QDir>

#include "appkit/Language.h"
#include "appkit/Recovery.h"
#include "controls/frmMsgBox.h"
#include "engine/ui/frmProgram.h"
#include "world/Workspace.h"

namespace vidoka::shell::ui {

void TFormLogo::TimerRecoveryTimer() {
  if (!recovery_ || initFailed_) return;
  const bool programModified = programWindow_ && programWindow_->ProgramModified();
  if (!workModified_ && !programModified) return;
  // The copy is made between passes only: a pass that waits on a message
  // has the work half-way through a step, and the next tick comes soon.
  QByteArray bytes;
  bool made = false;
  if (!Guarded([&] { made = workspace_->ProjectBytes(bytes); })) return;
  // Writing happens on the store's worker; a failure is tried again at the
  // next tick and never bothers the pupil.
  if (made) recovery_->Save(bytes, projectFile_);
}

void TFormLogo::DiscardRecovery() {
  if (recovery_) recovery_->Discard();
}

void TFormLogo::OfferRecovery(const std::function<void()>& beforeAsking) {
  if (!recovery_ || initFailed_) return;
  bool restored = false;
  bool asked = false;
  for (const appkit::TRecoveryCopy& copy : recovery_->ClaimOrphans()) {
    if (restored) {
      recovery_->Release(copy);
      continue;
    }
    if (!asked && beforeAsking) beforeAsking();
    asked = true;
    const QString name = copy.OriginalFile.isEmpty()
                             ? appkit::LangText("108", "névtelen")
                             : QDir::toNativeSeparators(copy.OriginalFile);
    const QString text = appkit::LangText("2550", "A legutóbbi munka nem lett elmentve. Visszaállítsuk?") + u'\r' +
                         name + u'\r' + appkit::LangText("2551", "Az automatikus mentés ideje:") + u' ' +
                         // The same digits in either interface language, whatever the
                         // system's locale.
                         copy.Saved.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const int answer = ShowMessage(text, appkit::LangText("101", "Figyelem"),
                                   controls::kMbYesNo | controls::kMbIconQuestion, QStringLiteral("MB_YESNO"));
    if (answer == controls::kIdYes) restored = RestoreCopy(copy);
    // No gives the copy up. A restored copy lives on as this run's own copy,
    // and one that could not be read at all is of no use to anybody.
    recovery_->Remove(copy);
  }
}

bool TFormLogo::RestoreCopy(const appkit::TRecoveryCopy& copy) {
  const world::TProjectOutcome outcome = workspace_->OpenProject(copy.ProjectPath);
  if (!outcome.Replaced) return false;
  // The work goes back where it came from: Save writes it over its own
  // project file (untitled work asks for a name), and until then it is
  // modified, so leaving asks first.
  projectFile_ = copy.OriginalFile;
  workModified_ = true;
  UpdateCaption();
  // This run's own copy is on disk before the old one goes.
  TimerRecoveryTimer();
  recovery_->WaitIdle();
  return true;
}

}  // namespace vidoka::shell::ui
