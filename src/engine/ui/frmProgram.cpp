/*
 * A tool window for the program store: a toolbar, a list of the store's procedures and a
 * highlighting editor. Edits are not applied at once; each edit restarts a countdown on
 * TimerUpdate, and when it runs out (or the window is hidden) Refresh stops all runs, loads the
 * editor text into the store and rebuilds the procedure list while keeping the selected name. The
 * file buttons, message boxes and sounds go through replaceable hooks that the constructor sets to
 * Qt defaults. Translation runs TranslateProgram on the editor text and replaces the editor text
 * only when the result was verified and something changed.
 */
#include "engine/ui/frmProgram.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <unordered_set>
#include <utility>

#include "engine/ColourScanner.h"
#include "engine/Logo.h"
#include "engine/LogoVar.h"
#include "engine/Translate.h"
#include "engine/ui/prgEditor.h"
#include "platform/qt/Cp1250Qt.h"
#include "platform/qt/ProgramFile.h"
#include "appkit/Config.h"
#include "appkit/Language.h"
#include "controls/frmMsgBox.h"

namespace vidoka::engine::ui {
namespace {

// The folded name of a list item (code-page-1250 bytes), for finding the
// remembered selection again.
constexpr int kFoldedNameRole = Qt::UserRole + 2;

// A Windows colour value 0x00BBGGRR.
QColor FromWinColor(uint32_t bgr) {
  // The low byte is red, the next green and the third blue; the top byte is ignored. For example
  // 0xCCFFFF gives red 0xFF, green 0xFF and blue 0xCC.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// The window's editor colours, as Windows colour values.
constexpr uint32_t kColorBack = 0xCCFFFF;
// These are in the same blue-green-red order, so kClBlue has its 0xFF in the third byte and kClRed
// in the lowest one.
constexpr uint32_t kClGreen = 0x008000;
constexpr uint32_t kClBlue = 0xFF0000;
constexpr uint32_t kClRed = 0x0000FF;
constexpr uint32_t kClBlack = 0x000000;
constexpr uint32_t kClSilver = 0xC0C0C0;
constexpr uint32_t kClTeal = 0x808000;

// Filters of the program store dialogs and of the procedure dialogs.
const char* const kProgramFilter = "Vidoka Logo (*.LGO)|*.LGO|Text File (*.TXT)|*.TXT";
// Each filter is pairs of a description and a pattern, separated by '|'; AskFile passes it through
// appkit::FileDialogFilter before any dialog sees it.
const char* const kProcedureFilter = "Vidoka Logo eljárás (*.LGE)|*.LGE|Text File (*.TXT)|*.TXT";

// This is the default fileDialog_ hook. sd and SDE are the save kinds; od and sd are the program
// kinds and get the LGO suffix, while the procedure kinds get LGE. It returns an empty string when
// the dialog is cancelled or nothing is selected.
QString DefaultFileDialog(QWidget* parent, TFormProgram::TFileDialog kind, const QString& folder,
                          const QString& filter) {
  using K = TFormProgram::TFileDialog;
  const bool save = kind == K::sd || kind == K::SDE;
  QFileDialog dialog(parent, QString(), folder, filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(kind == K::od || kind == K::sd ? QStringLiteral("LGO") : QStringLiteral("LGE"));
  // The save dialogs ask before overwriting (Qt's default).
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

// True when the two texts hold the same lines, whatever ends them (the
// editor's text and a store text read from a file may differ only there).
bool SameLines(std::string_view a, std::string_view b) {
  // This returns the line from i up to the next CR or LF and moves i past that line end, counting
  // CR LF as one break. Once i is at the end it returns an empty view.
  auto next = [](std::string_view t, std::size_t& i) {
    if (i >= t.size()) return std::string_view{};
    const std::size_t end = t.find_first_of("\r\n", i);
    std::string_view line = t.substr(i, end == std::string_view::npos ? t.size() - i : end - i);
    // For "a\r\nb", end is 1, so i goes from 0 to 3 and the next call returns "b".
    i = end == std::string_view::npos ? t.size() : end + (t.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return line;
  };
  std::size_t i = 0;
  std::size_t j = 0;
  // A text that is exhausted keeps returning empty lines, so trailing empty lines make no
  // difference: "x\n\n" and "x" compare equal.
  while (i < a.size() || j < b.size()) {
    if (next(a, i) != next(b, j)) return false;
  }
  return true;
}

}  // namespace

// ---- The procedure list --------------------------------------------------------

void TProcItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const QPalette& pal = option.palette;
  painter->save();
  painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
  // The name begins with the 10th character of the item's text.
  const QString text = index.data(Qt::DisplayRole).toString();
  // The item text is built in RebuildList as an eight-character position and a '0'/'1' flag, so
  // the name starts at index 9. A text of nine characters or fewer draws only the background.
  if (text.size() > 9) {
    const bool second = index.data(kSecondDefRole).toBool();
    painter->setFont(option.font);
    // Second and later definitions of a name are drawn red; the others use the palette's text
    // colour.
    painter->setPen(second ? FromWinColor(kClRed) : pal.color(QPalette::Text));
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.mid(9));
  }
  painter->restore();
}

QSize TProcItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Every row has the fixed height kItemHeight, which matches setUniformItemSizes on the list.
  return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
}

// ---- The window ------------------------------------------------------------------

TFormProgram::TFormProgram(engine::TLogo& logo, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), logo_(logo) {
  setObjectName(QStringLiteral("FormProgram"));
  setMinimumSize(200, 200);
  resize(600, 420);
  setFont(QFont(QStringLiteral("Tahoma"), 8));

  auto* top = new QHBoxLayout;
  top->setContentsMargins(2, 2, 2, 2);
  top->setSpacing(1);
  // The icon comes from the resource named after the object name. With NoFocus, clicks leave the
  // keyboard focus in the editor. A null slot leaves the button unconnected.
  auto makeButton = [&](const char* name, void (TFormProgram::*slot)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(26, 26);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    if (slot) connect(b, &QToolButton::clicked, this, slot);
    return b;
  };
  btnNew = makeButton("btnNew", &TFormProgram::btnNewClick);
  btnOpen = makeButton("btnOpen", &TFormProgram::btnOpenClick);
  btnSave = makeButton("btnSave", &TFormProgram::btnSaveClick);
  btnImport = makeButton("btnImport", &TFormProgram::btnImportClick);
  btnExport = makeButton("btnExport", &TFormProgram::btnExportClick);
  btnClose = makeButton("btnClose", &TFormProgram::btnCloseClick);
  // The translate button opens its menu of the two languages.
  btnTranslate = makeButton("btnTranslate", nullptr);
  btnTranslate->setFixedSize(34, 26);
  btnTranslate->setPopupMode(QToolButton::InstantPopup);
  pmTranslate = new QMenu(btnTranslate);
  pmTranslate->setObjectName(QStringLiteral("pmTranslate"));
  miTranslateHun = pmTranslate->addAction(QString());
  miTranslateHun->setObjectName(QStringLiteral("miTranslateHun"));
  connect(miTranslateHun, &QAction::triggered, this, &TFormProgram::miTranslateHunClick);
  miTranslateEng = pmTranslate->addAction(QString());
  miTranslateEng->setObjectName(QStringLiteral("miTranslateEng"));
  connect(miTranslateEng, &QAction::triggered, this, &TFormProgram::miTranslateEngClick);
  btnTranslate->setMenu(pmTranslate);
  btnStep = makeButton("btnStep", &TFormProgram::btnStepClick);
  btnStep->setCheckable(true);
  for (QToolButton* b : {btnNew, btnOpen, btnSave, btnImport, btnExport, btnTranslate}) top->addWidget(b);
  top->addSpacing(8);
  top->addWidget(btnStep);
  top->addStretch(1);
  top->addWidget(btnClose);

  Splitter3 = new QSplitter(Qt::Horizontal, this);
  Splitter3->setObjectName(QStringLiteral("Splitter3"));
  Splitter3->setChildrenCollapsible(false);

  LB = new QListWidget(Splitter3);
  LB->setObjectName(QStringLiteral("LB"));
  LB->setFont(QFont(QStringLiteral("Courier New"), 8));
  LB->setItemDelegate(new TProcItemDelegate(LB));
  LB->setUniformItemSizes(true);
  LB->setSelectionMode(QAbstractItemView::SingleSelection);
  // ScrollPerItem makes the scroll bar value count rows, which RebuildList relies on to keep the
  // selection's distance from the top.
  LB->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  LB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(LB, &QListWidget::itemDoubleClicked, this, [this] { LBDblClick(); });

  xe = new TPrgEditor(Splitter3);
  xe->setObjectName(QStringLiteral("xe"));
  xe->SetColorBack(FromWinColor(kColorBack));
  xe->SetColorComment(FromWinColor(kClGreen));
  xe->SetColorString(FromWinColor(kClBlue));
  xe->SetColorNumber(FromWinColor(kClRed));
  xe->SetColorText(FromWinColor(kClBlack));
  xe->SetColorSelect(FromWinColor(kClSilver));
  xe->SetColorVar(FromWinColor(kClTeal));
  xe->SetHighLightMode(THighLightMode::hmPascal);
  xe->setFont(QFont(QStringLiteral("Courier New"), 11));
  // Highlighting uses the primitive keyword list, so both languages' keywords are coloured.
  xe->SetKeywords(PrimitiveKeywords());
  // Every edit restarts the pause; Query stays unconnected, so Ctrl + Space
  // shows no completion list.
  connect(xe, &TPrgEditor::TextEdited, this, [this] {
    // No reparse happens here; the store is refreshed only when TimerUpdateTimer counts this down
    // to zero, or earlier through FlushEdits.
    editCountdown_ = kEditPauseTicks;
    if (!TimerUpdate->isActive()) TimerUpdate->start();
    programModified_ = true;
    ClearErrorMark();
    emit Edited();
  });

  Splitter3->addWidget(LB);
  Splitter3->addWidget(xe);
  Splitter3->setStretchFactor(0, 0);
  Splitter3->setStretchFactor(1, 1);
  Splitter3->setSizes({130, 470});

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(top);
  layout->addWidget(Splitter3, 1);
  layout->addWidget(StatusBar1);

  TimerUpdate = new QTimer(this);
  TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
  // The pause after the last edit lasts kEditPauseTicks intervals of kTimerInterval.
  TimerUpdate->setInterval(kTimerInterval);
  // Runs only while an edit pause is counted down.
  connect(TimerUpdate, &QTimer::timeout, this, &TFormProgram::TimerUpdateTimer);

  TimerMark = new QTimer(this);
  TimerMark->setObjectName(QStringLiteral("TimerMark"));
  TimerMark->setInterval(kMarkInterval);
  connect(TimerMark, &QTimer::timeout, this, &TFormProgram::TimerMarkTimer);

  // These are the default hooks, which the Set...Hook methods replace. Every caller checks that
  // its hook is set, so an empty hook just skips the dialog or the sound.
  fileDialog_ = &DefaultFileDialog;
  msgDialog_ = &controls::ShowMsgDialog;
  sound_ = [](TSound) { QApplication::beep(); };

  ApplyTexts();
  // Giving the window focus puts it into the editor.
  setFocusProxy(xe);
}

TFormProgram::~TFormProgram() = default;

// Each text is looked up by its key, with the Hungarian text as the fallback, and passed through
// DisplayText. The current stepping state is applied again last.
void TFormProgram::ApplyTexts() {
  using appkit::DisplayText;
  using appkit::LangText;
  setWindowTitle(DisplayText(LangText(QStringLiteral("570"), QStringLiteral(" Program"))));
  btnNew->setToolTip(DisplayText(LangText(QStringLiteral("571"), QStringLiteral("Programtár törlése"))));
  btnOpen->setToolTip(DisplayText(LangText(QStringLiteral("572"), QStringLiteral("Programtár betöltése"))));
  btnSave->setToolTip(DisplayText(LangText(QStringLiteral("573"), QStringLiteral("Programtár mentése"))));
  btnImport->setToolTip(DisplayText(LangText(QStringLiteral("574"), QStringLiteral("Eljárások betöltése"))));
  btnExport->setToolTip(DisplayText(LangText(QStringLiteral("575"), QStringLiteral("Eljárások mentése"))));
  btnClose->setToolTip(DisplayText(LangText(QStringLiteral("576"), QStringLiteral("Ablak bezárása"))));
  btnTranslate->setToolTip(DisplayText(LangText(QStringLiteral("2500"), QStringLiteral("Program fordítása"))));
  miTranslateHun->setText(DisplayText(LangText(QStringLiteral("2501"), QStringLiteral("Program fordítása magyarra"))));
  miTranslateEng->setText(DisplayText(LangText(QStringLiteral("2502"), QStringLiteral("Program fordítása angolra"))));
  btnStep->setToolTip(DisplayText(LangText(QStringLiteral("2651"), QStringLiteral("Egy lépés (léptetés)"))));
  SetStepping(stepping_);
}

QToolButton* TFormProgram::Button(const char* name) const {
  // This returns null when no direct child tool button has that object name.
  return findChild<QToolButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void TFormProgram::SetFileDialogHook(FileDialogHook hook) { fileDialog_ = std::move(hook); }
void TFormProgram::SetMsgDialogHook(MsgDialogHook hook) { msgDialog_ = std::move(hook); }
void TFormProgram::SetSoundHook(SoundHook hook) { sound_ = std::move(hook); }

void TFormProgram::Sound(TSound sound) {
  if (sound_) sound_(sound);
}

void TFormProgram::hideEvent(QHideEvent* e) {
  // A hidden window leaves no edit pending, so the store matches the editor.
  FlushEdits();
  QWidget::hideEvent(e);
}

void TFormProgram::showEvent(QShowEvent* e) {
  // Only the first show that the program itself causes centres the window on its owner's top-level
  // window; later shows keep wherever the window was moved.
  if (!shownOnce_ && !e->spontaneous()) {
    shownOnce_ = true;
    if (QWidget* owner = parentWidget()) {
      const QRect ownerRect = owner->window()->frameGeometry();
      QRect r = frameGeometry();
      r.moveCenter(ownerRect.center());
      move(r.topLeft());
    }
  }
  QWidget::showEvent(e);
}

// ---- Refresh ------------------------------------------------------------------------

void TFormProgram::Refresh() {
  // Processing pending messages below may reach a button that refreshes
  // too; the outer refresh reads the editor afterwards and covers it.
  if (refreshing_) return;
  // The Done guard resets the flag on every exit, including the exceptions that TimerUpdateTimer
  // catches, so a failed refresh does not block later ones.
  refreshing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{refreshing_};

  // With the countdown at zero, a pending timer tick just stops the timer, and FlushEdits no
  // longer refreshes.
  editCountdown_ = 0;
  // Runs are stopped and pending events handled before the store variables are cleared and the
  // store text is replaced.
  logo_.StopAll();
  QCoreApplication::processEvents();
  logo_.ClearStoreVariables();
  logo_.StoreRun->SetText(xe->Text());
  // A failed line belongs to the text it failed in.
  if (errorShown_ && !SameLines(logo_.StoreRun->Source, errorSource_)) ClearErrorMark();
  // RebuildList reads the procedures from the store that was just loaded.
  RebuildList();
}

void TFormProgram::RebuildList() {
  // The selected name and its distance from the top row.
  QByteArray keptName;
  int keptDistance = 0;
  if (QListWidgetItem* item = LB->currentItem(); item && item->isSelected()) {
    keptName = item->data(kFoldedNameRole).toByteArray();
    keptDistance = LB->row(item) - LB->verticalScrollBar()->value();
  }

  // Updates are off while the list is cleared and filled, so it is repainted once.
  LB->setUpdatesEnabled(false);
  LB->clear();
  std::unordered_set<std::string> seen;
  int keptRow = -1;
  for (const TProc& proc : logo_.StoreRun->Procs) {
    // Unnamed procedures and names beginning with '_' are not listed.
    if (proc.Name.empty() || proc.Name.front() == '_') continue;
    std::string folded = FoldCase(proc.Name);
    // Names are compared case-folded; the first definition of a name is unflagged and every later
    // one is marked second.
    const bool second = !seen.insert(folded).second;
    // For a NamePos of 37 on a first definition, the text is six spaces, "37", "0" and then the
    // name; the delegate draws only the name.
    auto* item = new QListWidgetItem(QString::asprintf("%8d%c", static_cast<int>(proc.NamePos), second ? '1' : '0') +
                                     platform::FromCp1250(proc.Name));
    item->setData(kNamePosRole, static_cast<int>(proc.NamePos));
    item->setData(kSecondDefRole, second);
    QByteArray foldedBytes(folded.data(), static_cast<qsizetype>(folded.size()));
    // Only the first row with the kept name is taken, so among duplicates the first definition
    // gets the selection back.
    if (keptRow < 0 && !keptName.isNull() && foldedBytes == keptName) keptRow = LB->count();
    item->setData(kFoldedNameRole, foldedBytes);
    LB->addItem(item);
  }

  if (keptRow >= 0) {
    LB->setCurrentRow(keptRow);
    // The layout is done first so that the scroll range fits the new rows before the value is set;
    // a negative top is clamped to 0.
    LB->doItemsLayout();
    const int top = keptRow - keptDistance;
    LB->verticalScrollBar()->setValue(top < 0 ? 0 : top);
  }
  LB->setUpdatesEnabled(true);
}

void TFormProgram::TimerUpdateTimer() {
  // A tick with no countdown running stops the timer, so it runs only during an edit pause.
  if (editCountdown_ <= 0) {
    TimerUpdate->stop();
    return;
  }
  // Each tick counts down once, and only the tick that reaches zero refreshes.
  if (--editCountdown_ != 0) return;
  TimerUpdate->stop();
  try {
    Refresh();
  } catch (...) {
    // A failed refresh leaves the store as it was; the next pause tries again.
  }
}

void TFormProgram::ShowStoreText() {
  // Refresh clears the error mark if the store's lines differ from the ones the error was found
  // in, so the check below sees only a mark that is still valid.
  xe->SetText(logo_.StoreRun->Source);
  Refresh();
  // Shown again on the same text: the failed line keeps the caret.
  if (errorShown_) {
    xe->GoToRow(errorPlace_.Row, false, true);
    xe->SetCaret({errorPlace_.Column, errorPlace_.Row});
  }
}

std::string TFormProgram::ProgramText() const { return xe->Text(); }

void TFormProgram::SetProgramText(std::string_view text) {
  xe->SetText(text);
  Refresh();
}

void TFormProgram::FlushEdits() {
  // This refreshes only when an edit pause is still being counted down.
  if (editCountdown_ > 0) Refresh();
}

// ---- Jump --------------------------------------------------------------------------------

void TFormProgram::LBDblClick() {
  QListWidgetItem* item = LB->currentItem();
  if (!item || !item->isSelected()) return;
  const int namePos = item->data(kNamePosRole).toInt();
  // This finds the token that starts at the procedure's name position and moves to its line. If no
  // token starts there, nothing happens.
  for (const TTokenRef t : logo_.StoreRun->Tokens) {
    if (t.Start() != namePos) continue;
    const int row = t.Line();
    xe->GoToRow(row, false, true);
    xe->SetCaret({0, row + 1});
    xe->setFocus();
    return;
  }
}

// ---- Buttons --------------------------------------------------------------------------------

QString TFormProgram::DialogFolder(TFileDialog kind) const {
  // Each dialog kind remembers its own folder; until one is chosen, the project folder from the
  // configuration is used.
  const QString& own = dialogFolders_[static_cast<int>(kind)];
  return own.isEmpty() ? appkit::AppConfig().ProjectFolder : own;
}

QString TFormProgram::AskFile(TFileDialog kind) {
  const bool program = kind == TFileDialog::od || kind == TFileDialog::sd;
  const QString filter = appkit::FileDialogFilter(QString::fromUtf8(program ? kProgramFilter : kProcedureFilter));
  const QString name = fileDialog_ ? fileDialog_(this, kind, DialogFolder(kind), filter) : QString();
  // The chosen file's folder becomes the starting folder for the next dialog of the same kind; a
  // cancelled dialog keeps the old one.
  if (!name.isEmpty()) dialogFolders_[static_cast<int>(kind)] = QFileInfo(name).absolutePath();
  return name;
}

void TFormProgram::ReportWriteFailure(const QString& fileName) {
  using appkit::LangText;
  // The message and the file path, in native separators, are joined with a CR.
  const QString text =
      LangText(QStringLiteral("113"),
               QStringLiteral("A mentés nem lehetséges, a megadott fájl|írásvédett vagy használatban van:")) +
      QLatin1Char('\r') + QDir::toNativeSeparators(fileName);
  if (msgDialog_) {
    msgDialog_(this, text, LangText(QStringLiteral("103"), QStringLiteral("Hiba!")),
               controls::kMbOk | controls::kMbIconError, 0, appkit::InterfaceCharSet(),
               LangText(QStringLiteral("MB_OK"), QStringLiteral("&OK")));
  }
}

// On a std::exception only the error sound is given, and programModified_ keeps its value.
void TFormProgram::ClearProgram() {
  try {
    logo_.StopAll();
    xe->SetText({});
    Refresh();
    programModified_ = false;
  } catch (const std::exception&) {
    Sound(TSound::Error);
  }
}

bool TFormProgram::ConfirmDiscard() {
  using appkit::LangText;
  // This returns true when nothing is modified or there is no message hook. No discards the
  // changes; Yes discards them only if the save succeeds, so a cancelled save dialog keeps the
  // program; any other answer, Cancel included, keeps it too.
  if (!programModified_ || !msgDialog_) return true;
  const int answer =
      msgDialog_(this, LangText("2003", "A program megváltozott.|Elmentsük a változásokat?"),
                 LangText("101", "Figyelem"), controls::kMbYesNoCancel | controls::kMbIconQuestion, 0,
                 appkit::InterfaceCharSet(), LangText("MB_YESNOCANCEL", "&Igen|&Nem|Mégsem"));
  if (answer == controls::kIdNo) return true;
  if (answer != controls::kIdYes) return false;
  return SaveProgram();
}

void TFormProgram::btnNewClick() {
  if (ConfirmDiscard()) ClearProgram();
}

void TFormProgram::btnOpenClick() {
  if (!ConfirmDiscard()) return;
  const QString name = AskFile(TFileDialog::od);
  if (name.isEmpty()) return;
  // The file is read before the store is touched: a file that cannot be
  // read leaves the pupil's program as it was.
  std::string text;
  if (!platform::ReadProgramFile(name, text)) {
    Sound(TSound::Error);
    return;
  }
  try {
    // After the store is cleared the editor gets the file text, and the modified flag is reset
    // last so the loaded program counts as unchanged.
    ClearProgram();
    logo_.ClearStoreVariables();
    xe->SetText(text);
    Refresh();
    programModified_ = false;
  } catch (const std::exception&) {
    Sound(TSound::Error);
  }
}

void TFormProgram::btnSaveClick() { SaveProgram(); }

bool TFormProgram::SaveProgram() {
  const QString name = AskFile(TFileDialog::sd);
  if (name.isEmpty()) return false;
  // The editor writes its own text. The modified flag is cleared only after a successful write.
  if (!xe->SaveToFile(name)) {
    ReportWriteFailure(name);
    return false;
  }
  programModified_ = false;
  return true;
}

void TFormProgram::btnImportClick() {
  const QString name = AskFile(TFileDialog::ODE);
  if (name.isEmpty()) return;
  try {
    std::string text;
    if (!platform::ReadProgramFile(name, text)) {
      Sound(TSound::Error);
      return;
    }
    // Read as lines, the text already ends with a line break.
    if (text.empty()) return;
    // The file text replaces the editor's selection, or is inserted at the caret when nothing is
    // selected, and the store is refreshed at once instead of after the edit pause.
    xe->ReplaceSelection(text);
    Refresh();
  } catch (const std::exception&) {
    Sound(TSound::Error);
  }
}

int TFormProgram::AskExportWholeText() {
  using appkit::LangText;
  if (!msgDialog_) return controls::kIdNo;
  const QString question = LangText(
      QStringLiteral("577"), QStringLiteral("Az egész programtárat egy eljárásként mentsük el?|Ha nem ez a cél, akkor "
                                            "a mentés előtt ki kell |jelölni a menteni kívánt program részletet."));
  return msgDialog_(this, question, LangText(QStringLiteral("101"), QStringLiteral("Figyelem")),
                    controls::kMbYesNo | controls::kMbIconQuestion, 0, appkit::InterfaceCharSet(),
                    LangText(QStringLiteral("MB_YESNO"), QStringLiteral("&Igen|&Nem")));
}

void TFormProgram::btnExportClick() {
  // This counts the listed procedures, so names beginning with '_' do not count and duplicate
  // definitions do.
  const int procs = LB->count();
  if (procs == 0) {
    Sound(TSound::Warning);
    return;
  }
  std::string text;
  // With one procedure the whole text is saved without asking. With more than one, a selection is
  // saved as it is; without a selection the whole text is saved only if the user answers Yes.
  if (procs > 1 && xe->HasSelection()) {
    text = xe->SelectedText();
  } else {
    if (procs > 1 && AskExportWholeText() != controls::kIdYes) return;
    text = xe->Text();
  }
  const QString name = AskFile(TFileDialog::SDE);
  if (name.isEmpty()) return;
  if (!platform::WriteProgramFile(name, text)) ReportWriteFailure(name);
}

void TFormProgram::btnCloseClick() { close(); }

// ---- Translation ------------------------------------------------------------------------

void TFormProgram::miTranslateHunClick() { TranslateProgramText(TSpellingLanguage::Hungarian); }
void TFormProgram::miTranslateEngClick() { TranslateProgramText(TSpellingLanguage::English); }

void TFormProgram::TranslateProgramText(TSpellingLanguage language) {
  using appkit::LangText;
  // A read-only editor is left alone.
  if (xe->ReadOnly()) return;
  const TTranslation t = TranslateProgram(xe->Text(), language);
  // An unverified translation changes nothing and only gives the error sound.
  if (!t.Verified) {
    Sound(TSound::Error);
    return;
  }
  // A program already in that language is left alone: no empty undo step.
  if (t.Changed > 0) xe->ReplaceAll(t.Text);
  // The status bar shows the counts even when nothing changed, with the rewritten count first and
  // the kept count second.
  StatusBar1->showMessage(LangText(QStringLiteral("2503"), QStringLiteral("Lefordított kulcsszavak: %1, változatlanul hagyva: %2"))
                              .arg(t.Changed)
                              .arg(t.Kept));
}

}  // namespace vidoka::engine::ui
