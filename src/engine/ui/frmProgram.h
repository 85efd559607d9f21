// The program window: the tool window in which the pupil writes procedures.
//
// Its editor holds the text of the program store. About a second after the
// last edit the window hands the whole text to the engine's store run, which
// re-reads it, and the procedure list on the left is rebuilt from the
// procedures found. The window also loads and saves the store as a program
// file (.LGO, .TXT), imports procedures into it and exports them (.LGE).
//
// Program files are read and written as platform/qt/ProgramFile.h says; a
// failed save or export is reported with the message dialog.
#pragma once

#include <QListWidget>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/RunPlace.h"

class QAction;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;

namespace vidoka::engine {
class TLogo;
enum class TSpellingLanguage;
}

namespace vidoka::engine::ui {

class TPrgEditor;

// ---- The procedure list ----------------------------------------------------

// One procedure of the list, kept as item data beside the item's text
// ("%8d%s%s": the name's position, the flag "0" or "1", the name).
inline constexpr int kNamePosRole = Qt::UserRole;      // int: TProc::NamePos
inline constexpr int kSecondDefRole = Qt::UserRole + 1;  // bool: the flag is "1"

// Draws a list item: the row filled with the list's brush (the highlight for
// the selected row), then the name at its top-left corner, red for a second
// definition of a name, else in the window-text colour. Rows are 14 pixels.
class TProcItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kItemHeight = 14;

  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// ---- The window ------------------------------------------------------------

class TFormProgram : public QWidget {
  Q_OBJECT

 public:
  // The refresh runs this many timer ticks after the last edit.
  static constexpr int kEditPauseTicks = 5;
  static constexpr int kTimerInterval = 200;  // ms
  // The marked line follows the command line at most this often (about
  // the screen's rate).
  static constexpr int kMarkInterval = 16;  // ms

  // The four file dialogs of the window.
  enum class TFileDialog { od, sd, ODE, SDE };
  // The sounds the window makes instead of a message.
  enum class TSound { Warning, Error };

  // Asks for a file name: the dialog kind, the folder to start in and the Qt
  // name filter; an empty result means cancelled.
  using FileDialogHook =
      std::function<QString(QWidget* parent, TFileDialog kind, const QString& folder, const QString& filter)>;
  // Shows a message; the parameters and result of ShowMsgDialog.
  using MsgDialogHook = std::function<int(QWidget* owner, const QString& text, const QString& title, unsigned style,
                                          int helpContext, int charset, const QString& buttons)>;
  using SoundHook = std::function<void(TSound)>;

  // The window works on `logo`'s program store; `parent` is the main window
  // (the window is a tool window of it, centred on it at first show).
  explicit TFormProgram(engine::TLogo& logo, QWidget* parent = nullptr);
  ~TFormProgram() override;

  // ---- Interfaces ------------------------------------------------------------
  // Stops every running program, hands the editor text to the store run
  // and rebuilds the procedure list, keeping the selected name selected at
  // the same distance from the list's top.
  void Refresh();
  // Reloads the editor from the store run's text, then Refresh. Called by
  // the main window when it shows this window and after it opened a
  // project.
  void ShowStoreText();
  // The editor's text (CR LF after every line).
  std::string ProgramText() const;
  // Editor text := `text` (any line ends), then Refresh.
  void SetProgramText(std::string_view text);
  // The text was saved with the work (a project saved or opened, new work):
  // New and Open no longer ask about it.
  void MarkSaved() { programModified_ = false; }
  bool ProgramModified() const { return programModified_; }
  // Runs a pending editing-pause refresh now, so that the store holds what
  // the editor shows (before a project is saved or opened, a command line
  // runs, or the window hides). Nothing when none is due.
  void FlushEdits();

  // ---- The line being run, the failed line, stepping ----------------------------
  // While the command line runs inside the program store, the line it will
  // execute next is marked (the editor's run mark). The owner calls
  // FollowRun after its scheduler passes; it costs nothing while the window
  // is hidden or the command line does not run, and otherwise starts the
  // mark timer, which asks the engine where the command line stands at most
  // every kMarkInterval ms and stops when the command line ends.
  void FollowRun();
  // Marks the line where the command line stands now; no mark when it does
  // not run or runs outside the program store.
  void ShowRunPlace();
  // A step failed at `place` (engine::FailedStepPlace): its line is marked
  // in red and the caret goes to the failing word. The mark stays until the
  // text changes or another command line runs.
  void ShowErrorPlace(const engine::TStorePlace& place);
  // Step mode as the owner keeps it: the step button is shown pressed and
  // the status bar says how to go on; the mark timer rests, since each step
  // marks its line itself.
  void SetStepping(bool on);
  bool Stepping() const { return stepping_; }
  bool MarkTimerActive() const;

  // ---- Parts (for the owner and for tests) ------------------------------------
  TPrgEditor* Editor() const { return xe; }
  QListWidget* ProcList() const { return LB; }
  QToolButton* Button(const char* name) const;
  int EditCountdown() const { return editCountdown_; }
  // The folder a dialog starts in: its own folder once it has one, else
  // the configured Project folder.
  QString DialogFolder(TFileDialog kind) const;

  // ---- Hooks (the real dialogs and the system beep by default) --------------
  void SetFileDialogHook(FileDialogHook hook);
  void SetMsgDialogHook(MsgDialogHook hook);
  void SetSoundHook(SoundHook hook);

 signals:
  // The pupil changed the text (typing, editing keys, clipboard, undo).
  void Edited();
  // The step button was pressed: the owner runs one scheduler pass.
  void StepRequested();

 public slots:
  // New and Open first ask whether to save a text changed since it was last
  // saved, opened or saved with the work (Yes saves, Cancel stops).
  void btnNewClick();
  void btnOpenClick();
  void btnSaveClick();
  void btnImportClick();
  void btnExportClick();
  void btnCloseClick();
  // The translate button's menu: every keyword of the program turned into
  // its Hungarian or its English spelling, as one undoable edit; the status
  // bar tells how many keywords changed (and how many had to stay).
  void miTranslateHunClick();
  void miTranslateEngClick();
  void btnStepClick();
  // Jumps to the selected procedure of the list.
  void LBDblClick();
  // One tick of the editing pause.
  void TimerUpdateTimer();

 protected:
  void showEvent(QShowEvent* e) override;
  // Hiding the window hands a pending edit to the store at once.
  void hideEvent(QHideEvent* e) override;

 private:
  void ApplyTexts();
  void RebuildList();
  // Asks for a file with dialog `kind`; remembers its folder when confirmed.
  QString AskFile(TFileDialog kind);
  void ReportWriteFailure(const QString& fileName);
  // The question before exporting the whole store of several procedures.
  int AskExportWholeText();
  void Sound(TSound sound);
  void TranslateProgramText(engine::TSpellingLanguage language);
  // Empties the editor and the store (every run stops first).
  void ClearProgram();
  // The save dialog and the file; false when cancelled or failed.
  bool SaveProgram();
  // The question of New and Open; true when they may go on.
  bool ConfirmDiscard();
  void TimerMarkTimer();
  void ClearErrorMark();

  engine::TLogo& logo_;

  QToolButton* btnNew = nullptr;
  QToolButton* btnOpen = nullptr;
  QToolButton* btnSave = nullptr;
  QToolButton* btnImport = nullptr;
  QToolButton* btnExport = nullptr;
  QToolButton* btnClose = nullptr;
  QToolButton* btnTranslate = nullptr;
  QMenu* pmTranslate = nullptr;
  QAction* miTranslateHun = nullptr;
  QAction* miTranslateEng = nullptr;
  QToolButton* btnStep = nullptr;
  QListWidget* LB = nullptr;
  QSplitter* Splitter3 = nullptr;
  TPrgEditor* xe = nullptr;
  QTimer* TimerUpdate = nullptr;
  QTimer* TimerMark = nullptr;
  QStatusBar* StatusBar1 = nullptr;

  int editCountdown_ = 0;
  bool programModified_ = false;
  bool refreshing_ = false;
  bool shownOnce_ = false;
  QString dialogFolders_[4];

  bool stepping_ = false;
  // The failed step on show: where, in which store text, and the command
  // line's start it happened in.
  bool errorShown_ = false;
  engine::TStorePlace errorPlace_;
  std::string errorSource_;
  uint32_t errorGeneration_ = 0;

  FileDialogHook fileDialog_;
  MsgDialogHook msgDialog_;
  SoundHook sound_;
};

}  // namespace vidoka::engine::ui
