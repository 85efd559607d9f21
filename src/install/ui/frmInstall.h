// The installer's wizard window: client area 480 x 300, white, the pages in
// the upper 260 pixels and, in the lower 40, the four coloured strips, the
// language box and the buttons Help, Abort, Back and Next (Next the default
// button; Esc and the window's close box act as Abort, or close the window
// on READY and the version pages).
//
// The window only wires the session (InstallSession), which holds every
// rule: which page follows, the checks on leaving PLACE, the version pages,
// the steps and the rollback. The window asks the questions the session
// needs answered, with the installer's own texts:
//
//   leaving PLACE for a missing folder   101 / 1006, Yes or No
//   a folder that cannot be used         101 / 1007
//   Next on START without a script       103 / 1009; the installer closes
//   Abort                                101 / 1063, Yes or No
//   a step that failed                   101 / 1060 with the file and the
//                                        reason: Yes undoes the whole
//                                        installation, No goes on
//
// PROCESS does one job or one step per timer tick (about 1 ms between jobs,
// 10 ms between steps), so the window repaints and Abort works while files
// are copied. ABORT shows its page for about two seconds, then undoes one
// carried-out step every 10 ms, the last first, and closes the window. An
// installation with a failed step ends on READY with the incomplete title
// (1061) and the list of what failed (1062), never with the finished page.
#pragma once

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTimer>
#include <memory>

#include "install/CommandLine.h"
#include "install/InstallSession.h"

class QComboBox;
class QPushButton;
class QStackedWidget;

namespace vidoka::install::ui {

class TAssocPage;
class TDocumentsPage;
class TEulaPage;
class TGetPathDlg;
class TInstallPage;
class TModulesPage;
class TPlacePage;
class TProgressPage;
class TStrips;

// The pauses of PROCESS and ABORT, in milliseconds.
struct WizardPauses {
  int job = 1;
  int step = 10;
  int abortShow = 2000;
  int undo = 10;
  int folderRetry = 100;
};

class TFormVidokaInstall : public QDialog {
  Q_OBJECT

 public:
  // Opens the package and the description (InstallSession::Start) and
  // shows START.
  explicit TFormVidokaInstall(SessionOptions options, QWidget* parent = nullptr);
  ~TFormVidokaInstall() override;

  InstallSession& Session() { return *session_; }
  // The command line's switches as the wizard's first answers: the language
  // (/LANG), the folder proposed on PLACE (/DIR) and the modules checked
  // (/MODULES). False, with a reason, for a language or a module the
  // installer does not offer.
  bool Preset(const InstallOptions& options, QString* error);
  void SetPauses(const WizardPauses& pauses) { pauses_ = pauses; }
  // The page shown, by its name.
  QString PageShown() const;
  TInstallPage* Page(const QString& name) const { return pages_.value(name); }
  TGetPathDlg* PathDialog() const { return pathDialog_; }
  // True once the installation finished without a failure.
  bool Installed() const { return session_->Finished(); }

  QStackedWidget* nbPages = nullptr;
  TStrips* pnlStrips = nullptr;
  QComboBox* cbLanguage = nullptr;
  QPushButton* btnHelp = nullptr;
  QPushButton* btnAbort = nullptr;
  QPushButton* btnBack = nullptr;
  QPushButton* btnNext = nullptr;

 public slots:
  void btnNextClick();
  void btnBackClick();
  void btnAbortClick();
  void btnHelpClick();
  void btnBrowseClick();
  void cbLanguageChange(int index);
  // Esc: as the Abort button.
  void reject() override;

 private:
  void CreatePages();
  void Handle(NavResult result);
  // Shows the session's current page with its settings.
  void Display();
  void FillPage(const QString& name);
  void ApplyTexts();
  void PlaceButtons(const QString& page);
  void ShowProgressPage(const QString& name);
  void ProcessTick();
  void AfterProcess();
  void BeginRollback();
  void UndoTick();
  void Pause(int milliseconds);
  int Ask(const QString& text, const QString& title, unsigned style);
  QString Text(const char* id, const char* defaultText) const;
  void Finish();

  std::unique_ptr<InstallSession> session_;
  WizardPauses pauses_;
  QHash<QString, TInstallPage*> pages_;
  TEulaPage* eula_ = nullptr;
  TPlacePage* place_ = nullptr;
  TModulesPage* modules_ = nullptr;
  TDocumentsPage* documents_ = nullptr;
  TAssocPage* assoc_ = nullptr;
  TProgressPage* process_ = nullptr;
  TProgressPage* abort_ = nullptr;
  TGetPathDlg* pathDialog_ = nullptr;
  QSet<QString> filled_;  // pages filled in the current language
  QString proposedFolder_;  // /DIR, put in the path box when PLACE first shows
  QTimer processTimer_;
  QTimer undoTimer_;
  bool helpOffered_ = false;
  bool finishing_ = false;
  bool rollingBack_ = false;
};

}  // namespace vidoka::install::ui
