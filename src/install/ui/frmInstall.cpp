/*
 * The installer's wizard window owns an InstallSession and shows one page widget per page name in
 * a stack. After each navigation step, Display fills the session's current page, shows it, places
 * the buttons for it and loads that page's controls from the session. Button clicks pass the path
 * text to the session and hand the session's NavResult to Handle, which may ask a question and
 * feed the answer back. PROCESS runs on a single-shot timer that calls ProcessNext until it
 * returns false, and ABORT runs UndoNext the same way on a second timer. Finish stops both timers
 * and ends the dialog, while rollingBack_ and finishing_ keep abort and close requests from
 * re-entering these paths.
 */
#include "install/ui/frmInstall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>

#include "controls/frmMsgBox.h"
#include "install/InstallPaths.h"
#include "install/WizardPages.h"
#include "install/ui/InstallPages.h"
#include "install/ui/frmGetPath.h"

namespace vidoka::install::ui {
namespace {

// Next sits at the right, Back 80 pixels to its left and Abort another 80 further left; Help
// shares Back's place because the two never show together.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonTop = 268;
constexpr int kNextLeft = 397;
constexpr int kBackLeft = 317;
constexpr int kAbortLeft = 237;
constexpr int kLanguageWidth = 100;

// These are the pages shown at the end: their texts are refilled each time they are shown, and
// closing the window on them finishes instead of asking to abort.
bool IsClosingPage(const QString& name) {
  return name == page::kReady || name == page::kVerTooLow || name == page::kVerTooHigh ||
         name == page::kNotInstalled;
}

// Language texts break lines with CR; text boxes want LF.
QString Lines(QString text) {
  // CRLF is handled first so a pair becomes one LF: "a\r\nb" gives "a\nb", whereas turning lone
  // CRs first would give "a\n\nb".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

}  // namespace

TFormVidokaInstall::TFormVidokaInstall(SessionOptions options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(std::make_unique<InstallSession>(std::move(options))) {
  setObjectName(QStringLiteral("TFormVidokaInstall"));
  setFixedSize(480, 300);
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  setAutoFillBackground(true);
  // The session is started before anything reads from it (language names, help files, texts and
  // colours).
  session_->Start();

  nbPages = new QStackedWidget(this);
  nbPages->setObjectName(QStringLiteral("nbPages"));
  nbPages->setGeometry(0, 0, 480, 260);
  CreatePages();

  pnlStrips = new TStrips(this);
  pnlStrips->move(0, 260);
  cbLanguage = new QComboBox(this);
  cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
  cbLanguage->addItems(session_->LanguageNames());
  // The buttons never become default on focus, so Enter keeps triggering Next, the only default
  // button.
  auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(name));
    b->resize(kButtonWidth, kButtonHeight);
    b->setAutoDefault(false);
    return b;
  };
  btnHelp = button("btnHelp");
  btnAbort = button("btnAbort");
  btnBack = button("btnBack");
  btnNext = button("btnNext");
  btnNext->setDefault(true);
  connect(btnNext, &QPushButton::clicked, this, &TFormVidokaInstall::btnNextClick);
  connect(btnBack, &QPushButton::clicked, this, &TFormVidokaInstall::btnBackClick);
  connect(btnAbort, &QPushButton::clicked, this, &TFormVidokaInstall::btnAbortClick);
  connect(btnHelp, &QPushButton::clicked, this, &TFormVidokaInstall::btnHelpClick);
  // Setting the index in Preset also runs this slot, which loads the language.
  connect(cbLanguage, &QComboBox::currentIndexChanged, this, &TFormVidokaInstall::cbLanguageChange);
  pathDialog_ = new TGetPathDlg(this);

  // With no languages, the default language's help file is checked. Help is offered when any
  // language has a help file; whether the button is enabled follows only the current language.
  for (const QString& code : session_->LanguageCodes().isEmpty() ? QStringList{QString()} : session_->LanguageCodes()) {
    helpOffered_ = helpOffered_ || !session_->HelpFile(code).isEmpty();
  }
  processTimer_.setSingleShot(true);
  undoTimer_.setSingleShot(true);
  connect(&processTimer_, &QTimer::timeout, this, &TFormVidokaInstall::ProcessTick);
  connect(&undoTimer_, &QTimer::timeout, this, &TFormVidokaInstall::UndoTick);
  // While the session is on ABORT, labels and progress go to the ABORT page; otherwise they go to
  // PROCESS.
  session_->onLabel = [this](const QString& text) {
    (session_->CurrentPage() == page::kAbort ? abort_ : process_)->lblProgress->setText(text);
  };
  session_->onProgress = [this] {
    if (session_->CurrentPage() == page::kAbort) {
      abort_->SetProgress(session_->RemovalPosition(), session_->ProgressMaximum());
    } else {
      process_->SetProgress(session_->ProgressPosition(), session_->ProgressMaximum());
    }
  };
  // The session's wait runs a nested event loop for the folder-retry pause, so the window keeps
  // painting meanwhile.
  session_->wait = [this] { Pause(pauses_.folderRetry); };

  ApplyTexts();
  session_->ShowPage(page::kStart);
  Display();
  // The window is centred on the primary screen's available area when there is one.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

// The callbacks capture this; they are cleared here because the session_ member outlives this body
// until members are destroyed.
TFormVidokaInstall::~TFormVidokaInstall() {
  processTimer_.stop();
  undoTimer_.stop();
  session_->onLabel = nullptr;
  session_->onProgress = nullptr;
  session_->wait = nullptr;
}

void TFormVidokaInstall::CreatePages() {
  // Each page lives inside a holder widget, and the stack holds the holder. pages_ maps each page
  // name to its page, so the current page is found by comparing the stack's current widget with a
  // page's parentWidget.
  auto add = [this](TInstallPage* p) {
    pages_.insert(p->Name(), p);
    nbPages->addWidget(p->parentWidget());
    return p;
  };
  auto holder = [this] {
    auto* w = new QWidget(nbPages);
    w->setAutoFillBackground(false);
    return w;
  };
  add(new TInstallPage(page::kStart, holder(), true));
  // The static_cast holds because add returns the same pointer it was given.
  eula_ = static_cast<TEulaPage*>(add(new TEulaPage(holder())));
  place_ = static_cast<TPlacePage*>(add(new TPlacePage(holder())));
  modules_ = static_cast<TModulesPage*>(add(new TModulesPage(holder())));
  documents_ = static_cast<TDocumentsPage*>(add(new TDocumentsPage(holder())));
  assoc_ = static_cast<TAssocPage*>(add(new TAssocPage(holder())));
  process_ = static_cast<TProgressPage*>(add(new TProgressPage(page::kProcess, holder())));
  abort_ = static_cast<TProgressPage*>(add(new TProgressPage(page::kAbort, holder())));
  for (const QString& name : {page::kReady, page::kVerTooLow, page::kVerTooHigh, page::kNotInstalled}) {
    add(new TInstallPage(name, holder()));
  }

  // Ticking the licence both records the answer and gates Next, and focus moves to Next so Enter
  // continues.
  connect(eula_->cbLicence, &QCheckBox::toggled, this, [this](bool checked) {
    session_->SetLicenceAccepted(checked);
    btnNext->setEnabled(checked);
    if (checked) btnNext->setFocus();
  });
  connect(place_->btnBrowse, &QPushButton::clicked, this, &TFormVidokaInstall::btnBrowseClick);
  connect(modules_->lbModules, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // A row number equals a module index only because Display builds the list in the session's
    // Modules order.
    session_->SetModuleChecked(modules_->lbModules->row(item), item->checkState() == Qt::Checked);
  });
  connect(modules_->lbModules, &QListWidget::currentRowChanged, this, [this](int row) {
    const auto& items = session_->Modules();
    // The row is -1 while the list is cleared, and the range check covers it.
    modules_->lblModuleInfo->setText(row >= 0 && row < items.size() ? Lines(items[row].description) : QString());
  });
  // This order must match rbDocuments and the integer values of DocumentsChoice, since Display
  // indexes the buttons by the enum's value.
  static constexpr DocumentsChoice kChoices[3] = {DocumentsChoice::ProgramFolder, DocumentsChoice::UserDocuments,
                                                  DocumentsChoice::SharedDocuments};
  for (int i = 0; i < 3; ++i) {
    connect(documents_->rbDocuments[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Only the button switched on reports, so the one switched off does not overwrite the
      // choice.
      if (on) session_->SetDocumentsChoice(kChoices[i]);
    });
  }
  for (int i = 0; i < TAssocPage::kBoxes; ++i) {
    connect(assoc_->cbAssoc[i], &QCheckBox::toggled, this,
            [this, i](bool on) { session_->SetAssociationChecked(i, on); });
  }
}

// Applies presets given from outside and returns false with a message for an unknown language or
// module. Every module id is checked before any check state changes, so a bad list leaves the
// modules as they were. When modules are given, exactly the listed ones end up checked, and an
// empty list unchecks all of them.
bool TFormVidokaInstall::Preset(const InstallOptions& options, QString* error) {
  if (!options.language.isEmpty()) {
    const QStringList codes = session_->LanguageCodes();
    int found = -1;
    for (int i = 0; i < codes.size() && found < 0; ++i) {
      if (codes[i].compare(options.language, Qt::CaseInsensitive) == 0) found = i;
    }
    if (found < 0) {
      *error = QStringLiteral("unknown language %1 (offered: %2)").arg(options.language, codes.join(QStringLiteral(", ")));
      return false;
    }
    // This runs cbLanguageChange, which loads the language only while the session is on START.
    cbLanguage->setCurrentIndex(found);
  }
  if (options.modulesGiven) {
    const auto& modules = session_->Modules();
    for (const QString& id : options.modules) {
      bool known = false;
      for (const ModuleItem& m : modules) known = known || m.id == id;
      if (!known) {
        *error = QStringLiteral("unknown module %1").arg(id);
        return false;
      }
    }
    for (int i = 0; i < modules.size(); ++i) session_->SetModuleChecked(i, options.modules.contains(modules[i].id));
  }
  // The folder is made absolute against the current directory and kept until PLACE is next
  // displayed.
  if (!options.dir.isEmpty()) proposedFolder_ = QDir::cleanPath(QDir::current().absoluteFilePath(DiskPath(options.dir)));
  return true;
}

QString TFormVidokaInstall::Text(const char* id, const char* defaultText) const {
  return session_->Text(QLatin1String(id), QString::fromUtf8(defaultText));
}

// Searches linearly for the page whose holder is current and returns "" when none is.
QString TFormVidokaInstall::PageShown() const {
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    if (nbPages->currentWidget() == it.value()->parentWidget()) return it.key();
  }
  return QString();
}

// Re-reads colours and captions from the current language; clearing filled_ makes every page
// refill with the new texts the next time it is shown.
void TFormVidokaInstall::ApplyTexts() {
  const WizardColours colours = session_->Colours();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, WindowsColour(colours.page));
  setPalette(palette);
  pnlStrips->SetColours(colours);
  process_->SetColours(colours);
  abort_->SetColours(colours);
  setWindowTitle(session_->Caption());
  btnNext->setText(Text("1001", ">>"));
  btnBack->setText(Text("1002", "<<"));
  btnAbort->setText(Text("1003", "X"));
  btnHelp->setText(Text("1004", "?"));
  pathDialog_->SetTexts(Text("1012", "Vidoka Installer"), Text("1054", "OK"), Text("1052", "Cancel"));
  filled_.clear();
}

void TFormVidokaInstall::FillPage(const QString& name) {
  TInstallPage* p = pages_.value(name);
  if (p == nullptr) return;
  // The pages whose texts depend on the installation's state are filled
  // every time they are shown.
  const bool always = name == page::kAbort || IsClosingPage(name);
  if (filled_.contains(name) && !always) return;
  // The ABORT page takes the session's REMOVE content.
  PageContent content = session_->Content(name == page::kAbort ? QStringLiteral("REMOVE") : name);
  // When processing has finished with failures, READY shows the "incomplete" caption, and the memo
  // lists the failures one per line in place of %s; for example failures "a" and "b" give "a\nb".
  if (name == page::kReady && session_->Phase() == ProcessPhase::Finished && !session_->Finished()) {
    content.caption = u' ' + Text("1061", "Installation incomplete") + u' ';
    QString memo = Text("1062", "The installation ended, but these could not be done:|%s");
    memo.replace(QStringLiteral("%s"), session_->Failures().join(u'\n'));
    content.memo = Lines(memo);
  }
  p->Fill(content);
  filled_.insert(name);
}

void TFormVidokaInstall::PlaceButtons(const QString& name) {
  btnNext->move(kNextLeft, kButtonTop);
  btnBack->move(kBackLeft, kButtonTop);
  btnAbort->move(kAbortLeft, kButtonTop);
  btnHelp->move(kBackLeft, kButtonTop);
  btnNext->setText(Text("1001", ">>"));
  btnNext->setEnabled(true);
  // Back is enabled only when the session has a page to go back to.
  btnBack->setEnabled(!session_->BackTarget().isEmpty());
  cbLanguage->setVisible(false);
  btnHelp->setVisible(false);
  if (name == page::kStart) {
    btnAbort->setVisible(false);
    btnBack->setVisible(false);
    btnNext->setVisible(true);
    btnHelp->setVisible(helpOffered_);
    btnHelp->setEnabled(!session_->HelpFile(session_->LanguageCode()).isEmpty());
    // The language box sits 5 pixels left of Help when help is offered, or else left of Next: 317
    // - 5 - 100 = 212, or 397 - 5 - 100 = 292.
    const int anchor = helpOffered_ ? btnHelp->x() : kNextLeft;
    cbLanguage->setGeometry(anchor - 5 - kLanguageWidth, kButtonTop + 1, kLanguageWidth, kButtonHeight - 2);
    // The language box appears only with two or more languages to choose from.
    cbLanguage->setVisible(session_->LanguageCodes().size() >= 2);
  } else if (name == page::kProcess) {
    // On PROCESS, Abort takes Next's place and is the only button shown.
    btnAbort->move(kNextLeft, kButtonTop);
    btnAbort->setVisible(true);
    btnBack->setVisible(false);
    btnNext->setVisible(false);
  } else if (IsClosingPage(name)) {
    btnAbort->setVisible(false);
    btnBack->setVisible(false);
    btnNext->setVisible(true);
    // A closing page captions Next with its own BUTTON label.
    btnNext->setText(session_->Content(name).labels.value(QStringLiteral("BUTTON")));
    btnNext->setFocus();
  } else if (name == page::kAbort) {
    btnAbort->setVisible(false);
    btnBack->setVisible(false);
    btnNext->setVisible(false);
  } else {
    btnAbort->setVisible(true);
    btnBack->setVisible(true);
    btnNext->setVisible(true);
  }
}

void TFormVidokaInstall::Display() {
  const QString name = session_->CurrentPage();
  TInstallPage* p = pages_.value(name);
  if (p == nullptr) return;
  // The shown page is taken before the switch so PLACE can tell arriving from staying.
  const QString shown = PageShown();
  FillPage(name);
  nbPages->setCurrentWidget(p->parentWidget());
  PlaceButtons(name);
  if (name == page::kEula) {
    eula_->cbLicence->setChecked(session_->LicenceAccepted());
    btnNext->setEnabled(session_->LicenceAccepted());
  } else if (name == page::kPlace) {
    // Coming back to PLACE shows the destination; staying (a folder not
    // made, or not usable) keeps what the user typed.
    if (!proposedFolder_.isEmpty()) {
      // A preset folder wins once and is then cleared, so later visits show the session's values.
      session_->SetPathText(proposedFolder_);
      place_->ePath->setText(proposedFolder_);
      proposedFolder_.clear();
    } else if (shown != page::kPlace) {
      place_->ePath->setText(session_->Destination().isEmpty() ? session_->PathText() : session_->Destination());
    }
  } else if (name == page::kModules) {
    QListWidget* list = modules_->lbModules;
    // The rebuild is done with signals blocked, so filling the list does not send itemChanged back
    // into SetModuleChecked.
    const QSignalBlocker block(list);
    list->clear();
    for (const ModuleItem& m : session_->Modules()) {
      auto* item = new QListWidgetItem(m.name, list);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(m.checked ? Qt::Checked : Qt::Unchecked);
    }
    // The first module is selected and its description shown; an empty list selects nothing and
    // shows no text.
    list->setCurrentRow(list->count() > 0 ? 0 : -1);
    const auto& items = session_->Modules();
    modules_->lblModuleInfo->setText(items.isEmpty() ? QString() : Lines(items.front().description));
  } else if (name == page::kDocuments) {
    const int chosen = static_cast<int>(session_->GetDocumentsChoice());
    documents_->rbDocuments[chosen]->setChecked(true);
  } else if (name == page::kAssoc) {
    assoc_->ShowAssociations(session_->Associations());
  } else if (name == page::kProcess) {
    ShowProgressPage(name);
    setCursor(Qt::WaitCursor);
    // A zero-delay start lets Display return and the page paint before the first step runs.
    processTimer_.start(0);
  } else if (name == page::kAbort) {
    // Showing ABORT starts the rollback straight away.
    BeginRollback();
  } else if (IsClosingPage(name)) {
    unsetCursor();
  }
}

void TFormVidokaInstall::ShowProgressPage(const QString& name) {
  // PROCESS keeps the label the session gave it on starting ("Unzip data").
  TProgressPage* p = name == page::kAbort ? abort_ : process_;
  if (p == abort_) p->lblProgress->clear();
  // Each progress page starts at 0 of 1; only ABORT's label is cleared.
  p->SetProgress(0, 1);
}

// ---- Buttons ------------------------------------------------------------------

void TFormVidokaInstall::btnNextClick() {
  // Next counts only while the current page shows and enables it, as EULA does only after the
  // licence is accepted.
  if (!btnNext->isVisible() || !btnNext->isEnabled()) return;
  btnHelp->setVisible(false);
  cbLanguage->setVisible(false);
  // The typed path reaches the session before Next, so the session checks what is in the box.
  if (session_->CurrentPage() == page::kPlace) session_->SetPathText(place_->ePath->text());
  Handle(session_->Next());
}

void TFormVidokaInstall::btnBackClick() {
  if (!btnBack->isVisible() || !btnBack->isEnabled()) return;
  if (session_->CurrentPage() == page::kPlace) session_->SetPathText(place_->ePath->text());
  Handle(session_->Back());
}

void TFormVidokaInstall::btnAbortClick() {
  const QString current = session_->CurrentPage();
  // Abort does nothing on ABORT or a closing page, or while a rollback or finish is under way.
  if (current == page::kAbort || IsClosingPage(current) || rollingBack_ || finishing_) return;
  // The process timer is held while the question is open, so no step runs under it; after "No" it
  // resumes with the step pause.
  const bool wasRunning = processTimer_.isActive();
  processTimer_.stop();
  if (Ask(Text("1063", "Do you want to cancel the installation?"), Text("101", "Attention"),
          controls::kMbYesNo | controls::kMbIconQuestion | controls::kMbDefButton2) != controls::kIdYes) {
    if (wasRunning) processTimer_.start(pauses_.step);
    return;
  }
  session_->Abort();
  // Display shows the page the session is on after Abort; on ABORT that begins the rollback.
  Display();
}

void TFormVidokaInstall::btnHelpClick() {
  const QString path = session_->HelpPath(session_->LanguageCode());
  if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TFormVidokaInstall::btnBrowseClick() {
  pathDialog_->OpenAt(place_->ePath->text());
  if (pathDialog_->exec() != QDialog::Accepted) return;
  // The chosen folder is turned into the path box's text together with the projectGroup macro.
  place_->ePath->setText(PathFromChosenFolder(pathDialog_->SelectedFolder(), session_->Macros().projectGroup));
}

void TFormVidokaInstall::cbLanguageChange(int index) {
  const QStringList codes = session_->LanguageCodes();
  // Language changes apply only on START, and indexes outside the code list are ignored.
  if (index < 0 || index >= codes.size() || session_->CurrentPage() != page::kStart) return;
  session_->LoadLanguage(codes[index]);
  ApplyTexts();
  Display();
}

// Escape and the close button reach this. On a closing page they finish, on ABORT they do nothing,
// and elsewhere they ask whether to abort.
void TFormVidokaInstall::reject() {
  if (finishing_) {
    QDialog::reject();
    return;
  }
  const QString current = session_->CurrentPage();
  if (IsClosingPage(current)) {
    Finish();
  } else if (current != page::kAbort) {
    btnAbortClick();
  }
}

// ---- Navigation results --------------------------------------------------------

void TFormVidokaInstall::Handle(NavResult result) {
  switch (result) {
    case NavResult::Shown:
      Display();
      return;
    case NavResult::Closed:
      Finish();
      return;
    case NavResult::AskCreateFolder: {
      const int answer = Ask(Text("1006", "Path not exists.|Do you want to create folder?"), Text("101", "Attention"),
                             controls::kMbYesNo | controls::kMbIconQuestion);
      // The answer goes back to the session, and its new result is handled again by this method.
      Handle(session_->ConfirmCreateFolder(answer == controls::kIdYes));
      return;
    }
    case NavResult::FolderNotWritable:
      Ask(Text("1007", "The given path is invalid or write-protected.|Define a new folder!"), Text("101", "Attention"),
          controls::kMbOk | controls::kMbIconError);
      // The PLACE page is redisplayed so the user can type another folder.
      Display();
      return;
    case NavResult::ScriptMissing:
      // Nothing can be installed: the installer ends after the message.
      Ask(Text("1009", "Install information is missing!"), Text("103", "Error"),
          controls::kMbOk | controls::kMbIconError);
      Finish();
      return;
  }
}

int TFormVidokaInstall::Ask(const QString& text, const QString& title, unsigned style) {
  // The low four bits of the style pick the button set: yes/no gets the language's "Yes" and "No"
  // separated by CR, and anything else gets "OK".
  const QString buttons = (style & 15) == controls::kMbYesNo
                              ? Text("1050", "Yes") + u'\r' + Text("1051", "No")
                              : Text("1054", "OK");
  return controls::ShowMsgDialog(this, text, title, style, 0, 0, buttons);
}

// ---- PROCESS ---------------------------------------------------------------------

void TFormVidokaInstall::ProcessTick() {
  // A tick that arrives after the page has changed is ignored.
  if (session_->CurrentPage() != page::kProcess) return;
  if (session_->ProcessNext()) {
    // While expanding, the job pause is used between steps; every other phase uses the step pause.
    processTimer_.start(session_->Phase() == ProcessPhase::Expanding ? pauses_.job : pauses_.step);
    return;
  }
  AfterProcess();
}

void TFormVidokaInstall::AfterProcess() {
  // After an abort, the rollback path has already taken over.
  if (session_->Aborted()) return;
  if (session_->Phase() == ProcessPhase::Failed) {
    QString text = Text("1060", "A step of the installation failed:|%s|Do you want to undo the installation?");
    text.replace(QStringLiteral("%s"), session_->FailureText());
    if (Ask(text, Text("101", "Attention"), controls::kMbYesNo | controls::kMbIconWarning) == controls::kIdYes) {
      session_->Abort();
      Display();
      return;
    }
    // After "No", the session continues; if it is still on PROCESS the timer resumes, otherwise
    // the next page is displayed.
    session_->ContinueAfterFailure();
    if (session_->CurrentPage() == page::kProcess) {
      processTimer_.start(pauses_.step);
      return;
    }
  }
  unsetCursor();
  Display();
}

// ---- ABORT -----------------------------------------------------------------------

void TFormVidokaInstall::BeginRollback() {
  processTimer_.stop();
  unsetCursor();
  ShowProgressPage(page::kAbort);
  // The rollback first shows only the text at full height, 200, with the label and bar hidden.
  // When there is nothing to undo, the window finishes at once.
  abort_->SetTextHeight(200);
  abort_->lblProgress->setVisible(false);
  abort_->pbProgress->setVisible(false);
  abort_->SetProgress(session_->RemovalPosition(), session_->ProgressMaximum());
  if (!session_->HasUndoWork()) {
    Finish();
    return;
  }
  rollingBack_ = true;
  QTimer::singleShot(pauses_.abortShow, this, [this] {
    // The bar appears, with the text cut to 150, only when removal has already advanced by the end
    // of the abortShow pause.
    if (session_->RemovalPosition() > 0) {
      abort_->SetTextHeight(150);
      abort_->lblProgress->setVisible(true);
      abort_->pbProgress->setVisible(true);
    }
    undoTimer_.start(pauses_.undo);
  });
}

void TFormVidokaInstall::UndoTick() {
  // Undo steps continue until UndoNext returns false, and then the window finishes.
  if (session_->UndoNext()) {
    undoTimer_.start(pauses_.undo);
    return;
  }
  rollingBack_ = false;
  Finish();
}

void TFormVidokaInstall::Pause(int milliseconds) {
  // A nested event loop waits for the given time while the window keeps handling events.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void TFormVidokaInstall::Finish() {
  finishing_ = true;
  processTimer_.stop();
  undoTimer_.stop();
  unsetCursor();
  // The dialog's result is Accepted only when Installed() reports true.
  done(Installed() ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace vidoka::install::ui
