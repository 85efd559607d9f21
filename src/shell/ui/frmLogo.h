// The main window: tool bars, the page view, the bottom notebook with the
// command line and its history, the "Paint" and "Turtles" pages, and the
// status bar. It owns the engine and the turtle world, drives the engine
// with its program timer, shows what the engine reports and carries out the
// engine's whole-window requests (screen mode, new work, projects,
// background pictures).
//
// Timers, all on the user-interface thread:
//   - program timer (5 ms, precise): ten scheduler passes; with SLOWTURTLE
//     only every kSlowTickDivider-th tick runs, and then only
//     kSlowPassesPerTick passes; the page view repaints
//     what they changed at its next frame (at most about 60 a second);
//   - update timer (50 ms): the page view repaints what changed, if anything;
//   - engine timer (100 ms): SETTIMER blocks and a pending LOAD.
// An idle window wakes for nothing: the program timer stops at its first
// tick that finds nothing to step, the engine timer at its first tick that
// finds no run, no SETTIMER timer and no LOAD, and the engine's OnWake
// (every way a run, a timer or a LOAD can begin) starts them again; the
// update timer runs for kQuietTicks ticks after the last input event or
// outside change (a project opened, new work, a background) and then stops.
// A pass can reach the window (a request that shows a message), and a
// message runs an event loop; the timers therefore never step the engine
// while a pass or an engine tick is still in progress.
#pragma once

#include <QCursor>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "engine/ui/frmProgram.h"
#include "media/MediaKit.h"
#include "controls/ColorControls.h"
#include "shell/ui/LogoWidgets.h"
#include "world/ui/ClothesBox.h"
#include "world/ui/PaintWidgets.h"
#include "world/Workspace.h"

class QFrame;
class QLineEdit;
class QMenu;
class QScrollBar;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace vidoka::appkit {
class TRecoveryStore;
struct TRecoveryCopy;
}
namespace vidoka::engine {
class TLogo;
}
namespace vidoka::world {
class TLogoItem;
class TPagePointer;
class TPaintSession;
class TTurtle;
class TTurtles;
class TClothesGallery;
}
namespace vidoka::media::ui {
class TFormMidi;
class TFormSound;
class TFormMCI;
}
namespace vidoka::world::ui {
class TPageView;
class TFormButton;
class TFormLabel;
class TFormTurtleProp;
}

namespace vidoka::shell::ui {

class TPageOutput;

// Shown in the top and side bars and the bottom panel; false in presentation
// mode (process-wide, as the windows of the program share it).
bool& ChromeVisible();

class TFormLogo : public QWidget, public world::TWorkspaceDriver {
  Q_OBJECT

 public:
  static constexpr int kStartWidth = 732;
  static constexpr int kStartHeight = 681;
  static constexpr int kProgramInterval = 5;    // ms
  static constexpr int kPassesPerTick = 10;
  static constexpr int kUpdateInterval = 50;    // ms
  static constexpr int kEngineInterval = 100;   // ms
  // Update-timer ticks without input or outside change before it stops.
  static constexpr int kQuietTicks = 20;
  // SLOWTURTLE: passes run on every tenth tick only, one pass each, so a
  // turtle makes about 20 steps a second and the window stays responsive.
  static constexpr int kSlowTickDivider = 10;
  static constexpr int kSlowPassesPerTick = 1;
  // A command run again from the history is cut to this length.
  static constexpr int kMaxHistoryCommand = 255;
  static constexpr int kPanelHeadHeight = 34;
  static constexpr int kPanelLeftWidth = 35;
  static constexpr int kPanelRightWidth = 34;
  static constexpr int kPanelBottomHeight = 111;
  // The page's surround: Windows colour 7434496, red 0, green 113, blue 113.
  static constexpr QRgb kScrollBoxColor = 0xFF007171u;

  using TPage = TNotebookPage;

  enum class TFileDialog { OpenProject, SaveProject, OpenBackground, SaveBackground };

  // The parameters and result of ShowMsgDialog.
  using MsgDialogHook = std::function<int(QWidget* owner, const QString& text, const QString& title,
                                          unsigned style, int helpContext, int charset, const QString& buttons)>;
  // Asks for a file: the dialog kind, its title, start folder, Qt name
  // filter and preset name; an empty answer means cancelled.
  using FileDialogHook = std::function<QString(QWidget* parent, TFileDialog kind, const QString& title,
                                               const QString& folder, const QString& filter,
                                               const QString& preset)>;
  // Opens a document with the system's default program.
  using OpenUrlHook = std::function<bool(const QUrl& url)>;
  // Run and wait: program path, arguments, show mode.
  using RunProgramHook = std::function<bool(const QString& program, const QString& arguments, int showMode)>;

  // Replacements of the real dialogs and outside programs (for tests); an
  // empty hook keeps the real one.
  struct Hooks {
    MsgDialogHook msgDialog;
    FileDialogHook fileDialog;
    OpenUrlHook openUrl;
    RunProgramHook runProgram;
  };

  // Builds and shows the window, creating the folders of the configuration
  // (AppConfig) first. When a folder cannot be created the message is shown
  // and the window stays unfinished: InitFailed() tells.
  explicit TFormLogo(const Hooks& hooks = {}, QWidget* parent = nullptr);
  ~TFormLogo() override;

  bool InitFailed() const { return initFailed_; }

  world::TWorkspace& Workspace() { return *workspace_; }
  engine::TLogo& Logo() { return workspace_->Logo(); }
  world::TTurtles& Turtles() { return workspace_->Turtles(); }
  media::TMediaKit& Media() { return *media_; }
  media::ui::TFormMidi* FormMidi() const { return formMidi_; }
  media::ui::TFormSound* FormSound() const { return formSound_; }
  media::ui::TFormMCI* FormMCI() const { return formMCI_; }
  world::ui::TFormTurtleProp* FormTurtle() const { return formTurtle_; }
  world::ui::TFormLabel* FormLabel() const { return formLabel_; }
  world::ui::TFormButton* FormButton() const { return formButton_; }
  world::ui::TPageView* PageView() const { return img; }

  // The program window (created by start-up after this one), or none.
  void SetProgramWindow(engine::ui::TFormProgram* window);
  engine::ui::TFormProgram* ProgramWindow() const { return programWindow_; }
  // Step mode: the program timer runs no passes; each press of the program
  // window's step button runs one (StepOnce). Run and Stop end it, and so
  // does hiding the program window.
  bool StepMode() const { return stepMode_; }
  void SetStepMode(bool on);

  // ---- Parts (for start-up, the paint tools and tests) -----------------------------
  QLineEdit* CommandLine() const { return eCommand; }
  TCommandList* History() const { return ListCommand; }
  QToolButton* Button(const QString& name) const;
  TPage CurrentPage() const { return page_; }
  TTabStrip* TabStrip() const { return ImgKey; }
  const QPixmap& TabPicture(TPage page) const;
  TLogoStatusBar* StatusBar() const { return statusBar_; }
  QMenu* LanguageMenu() const { return pmLanguages; }
  // The print and export command (null until the world exists).
  TPageOutput* PageOutput() const { return pageOutput_; }
  world::ui::TClothesBox* ClothesBox() const { return pbClothes; }
  QScrollBar* ClothesScrollBar() const { return sbClothes; }
  world::TClothesGallery& Gallery() { return *gallery_; }
  QWidget* PanelHead() const { return panelHead_; }
  QWidget* PanelLeft() const { return panelLeft_; }
  QWidget* PanelRight() const { return panelRight_; }
  QWidget* PanelBottom() const { return panelBottom_; }
  QStackedWidget* Notebook() const { return NB; }
  // The current project file ("" for new work), the help file chosen at
  // start ("" when there is none), the task-bar title.
  QString ProjectFile() const { return projectFile_; }
  QString HelpFile() const { return helpFile_; }
  QString ApplicationTitle() const { return applicationTitle_; }
  // Cursors by number (100 .. 124); 0, 109 and unknown numbers give the
  // arrow.
  QCursor CursorOf(int number) const;
  bool ProgramTimerActive() const;
  int TickCount() const { return tickCount_; }
  // Held timers: the program and engine timers stop and the engine's wake
  // leaves them stopped; the caller ticks the window itself. Releasing
  // starts them again.
  void HoldTimers(bool held);

  // Paint-page state the paint tools build on.
  int PenSize = 5;
  int PenIndex = 0;
  int BackIndex = 5;
  int PaintTool = 0;
  int EditMode = 0;
  int ClothesSelection() const;
  // The colours of the palette (a double click changes one).
  const std::array<QRgb, 32>& Palette() const { return palette_; }
  world::TPaintSession& Paint() { return *paint_; }
  QToolButton* EditModeButton(int mode) const;
  // Editing modes 0 .. 13: the mode's button goes down, the others up;
  // choosing the mode in use goes back to 0 (the pointer).
  void ChooseEditMode(int mode);
  bool WorkModified() const { return workModified_; }
  void SetWorkModified(bool modified);

  // ---- Commands ----------------------------------------------------------------------
  // New work: the page, turtles, objects, timers and history go, the first
  // turtle comes back, the program is emptied, the caption says untitled.
  void NewWork();
  // Opens a project: without a name the open dialog asks. False when
  // cancelled or the file cannot be read (a message says so).
  bool OpenProject(const QString& name = QString(), bool askWhenEmpty = true);
  // Saves the project: without a name the save dialog asks. False when
  // cancelled or the file cannot be written (a message says so).
  bool SaveProject(const QString& name = QString());
  // Opens a background picture: without a name the dialog asks. Tries the
  // name, then .bmp and .jpg; false when none exists or it cannot be read.
  bool OpenBackground(const QString& name = QString(), bool askWhenEmpty = true);
  // Writes the page bitmap as a Windows bitmap under the chosen name.
  bool SaveBackground(const QString& name = QString());
  // Presentation mode off (true) or on (false).
  void SetChrome(bool visible);
  // Full-screen presentation (Shift+F5): chrome off, the window full screen
  // and the page fitted to it; off again restores the window as it was.
  void SetPresentation(bool on);
  bool Presenting() const { return presenting_; }
  // The view zoom in the status bar ("" at 100 %).
  void ShowZoom();
  void ShowPage(TPage page);
  void ApplyTexts();
  void UpdateCaption();
  void ChooseLanguage(const QString& code);
  // ---- Recovery of unsaved work ------------------------------------------------------
  // While the work is modified, the recovery timer (the configured
  // RecoveryInterval) writes it as a recovery copy; saving it, new work, a
  // project opened whole and a normal exit remove the copy. At start-up
  // OfferRecovery asks, newest first, about every copy that a crashed or
  // killed run left behind: Yes restores it as modified work under its own
  // project file name (untitled when it had none) and stops asking (the
  // copies not asked about stay for a later start); No deletes it.
  // `beforeAsking` runs once, before the first question (start-up closes
  // its splash picture there, so that it does not cover the question).
  void OfferRecovery(const std::function<void()>& beforeAsking = {});
  appkit::TRecoveryStore* Recovery() const { return recovery_.get(); }

  // Command line and history.
  void RunTypedLine();
  void HistoryUp();
  void HistoryDown();
  void RunFromHistory();

 public slots:
  void TimerProgramTimer();
  void TimerUpdateTimer();
  void EngineTimerTimer();
  // Writes the recovery copy when the work is modified.
  void TimerRecoveryTimer();
  // Input or a change made outside the passes: the update timer runs (again)
  // for kQuietTicks ticks.
  void NoteActivity();

  void btnNewClick();
  void btnOpenClick();
  void btnSaveClick();
  void btnOpenBackClick();
  void btnSaveBackClick();
  void btnPresentClick();
  void btnRunClick();
  void btnRunStopClick();
  void btnDownloadClick();
  void btnLanguageClick();
  void btnHelpClick();
  void btnAboutClick();
  void btnPrgClick();
  void btnNewClothesClick();
  // The step button: step mode on, then one scheduler pass.
  void StepOnce();
  void ImgKeyClick(int x);

  // ---- TWorkspaceDriver ----------------------------------------------------------------
 public:
  void OnPrint(const std::string& text) override;
  void OnErrorRow(int32_t code, const std::string& row) override;
  void OnClearCommand() override;
  void OnChange() override;
  void OnBeep() override;
  void OnScreenMode(bool split) override;
  void OnNewWork() override;
  void OnProjectOpened(const world::TProjectOutcome& outcome) override;
  void OnProjectSaved(const QString& file, const QString& error) override;
  void OnBackgroundOpened(const QString& file, const QString& error) override;
  void FlushProgram() override;
  void OnWake() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Initialize();
  void CreateControls();
  QToolButton* MakeButton(QWidget* parent, const QString& name, int width = 32, int height = 32);
  void LayoutWindow();
  void LayoutBottomPanel();
  void LoadCursors();
  void BuildLanguageMenu();
  void FirstActivation();
  bool HandleKey(QObject* watched, QKeyEvent* key);
  void AddHistory(const QString& item);
  void SelectHistory(int row);
  void ClearHistory();
  void ReloadGallery();
  // The help file of the current language; the help button is enabled when
  // there is one.
  void UpdateHelpFile();
  void DeleteCostume();
  void EditCostume();
  // The page view's mouse: the paint tools on the "Paint" page, the pointer
  // position in the status bar everywhere.
  void PagePressed(QPoint page, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void PageMoved(QPoint page, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void PageReleased(QPoint page, Qt::MouseButton button);
  void PageDoubleClicked(QPoint page);
  void ChoosePaintTool(int tool);
  // A click in an editing mode other than 0, at a page pixel.
  void EditModeClick(int mode, QPoint page);
  // The right button: the element under the pointer in its dialog. True
  // when a dialog was accepted.
  bool EditElementAt(QPoint page);
  // Placing a label (mode 2) or a button (6), or editing a turtle, a label
  // or a button (mode -1), through the property dialogs.
  bool PlaceOrEditWithPropertyDialog(int mode, QPoint page, world::TTurtle* turtle, world::TLogoItem* item);
  void ClickItemAt(int index);
  void ClickTurtle(world::TTurtle& turtle);
  void PenSizeChosen(int size);
  void PalettePressed(QPoint point, Qt::MouseButton button);
  void PaletteDoubleClicked(QPoint point);
  void btnUndoClick();
  void btnShowClick();
  void TimerMarqueeTimer();
  // The selection frame follows the paint session; its timer runs while
  // the select tool is chosen on the "Paint" page.
  void UpdateSelectionFrame();
  // Escape, Delete and Ctrl+A on the "Paint" page; false when the key is
  // not the paint tools'.
  bool PaintKey(int key, bool ctrl);
  int ShowMessage(const QString& text, const QString& title, unsigned style, const QString& buttonsKey);
  QString AskFile(TFileDialog kind, const QString& preset);
  bool RunProgram(const QString& program, const QString& arguments, int showMode);
  void ReportOpenFailure(const QString& file);
  // When the work has changed since it was last saved, opened or made new,
  // asks whether to save it: Yes saves (false when that is cancelled or
  // fails), No goes on, Cancel stops. True when the caller may go on.
  bool ConfirmDiscard();
  // Runs engine work (passes, a tick) unless engine work is already under
  // way; the one place where its exceptions end. False when it did not run.
  bool Guarded(const std::function<void()>& work);
  void ReportSaveFailure(const QString& file);
  // The work is safe or given up: the recovery copy goes.
  void DiscardRecovery();
  // Opens a recovery copy as the work; false when nothing could be read.
  bool RestoreCopy(const appkit::TRecoveryCopy& copy);

  Hooks hooks_;
  bool initFailed_ = false;
  bool firstActivation_ = true;
  bool presenting_ = false;
  Qt::WindowStates statesBeforePresenting_;

  // The media side (it outlives the turtle set, which plays through it), the
  // engine and its turtle world, and the painting tools on its page.
  std::unique_ptr<media::TMediaKit> media_;
  std::unique_ptr<world::TWorkspace> workspace_;
  std::unique_ptr<world::TPaintSession> paint_;
  std::unique_ptr<world::TPagePointer> pointer_;
  std::unique_ptr<appkit::TRecoveryStore> recovery_;
  std::array<QRgb, 32> palette_{};
  // The rest of a gesture that began with an editing mode's click.
  bool pointerIdle_ = false;
  // The media dialogs, created once and reused.
  media::ui::TFormMidi* formMidi_ = nullptr;
  media::ui::TFormSound* formSound_ = nullptr;
  media::ui::TFormMCI* formMCI_ = nullptr;
  // The property dialogs of turtles, labels and buttons, created once.
  world::ui::TFormTurtleProp* formTurtle_ = nullptr;
  world::ui::TFormLabel* formLabel_ = nullptr;
  world::ui::TFormButton* formButton_ = nullptr;
  std::unique_ptr<world::TClothesGallery> gallery_;
  QPointer<engine::ui::TFormProgram> programWindow_;

  // Bars and panels.
  QWidget* panelHead_ = nullptr;
  QWidget* panelLeft_ = nullptr;
  QWidget* panelRight_ = nullptr;
  QWidget* panelBottom_ = nullptr;
  QFrame* sepDownload_ = nullptr;
  TLogoStatusBar* statusBar_ = nullptr;
  world::ui::TPageView* img = nullptr;

  QToolButton* btnNew = nullptr;
  QToolButton* btnOpen = nullptr;
  QToolButton* btnSave = nullptr;
  QToolButton* btnOpenBack = nullptr;
  QToolButton* btnSaveBack = nullptr;
  QToolButton* btnPresent = nullptr;
  QToolButton* btnRun = nullptr;
  QToolButton* btnRunStop = nullptr;
  QToolButton* btnDownload = nullptr;
  QToolButton* btnPrint = nullptr;
  // Printing the page and saving it as a PDF or PNG file (its menu).
  QToolButton* btnExportPage = nullptr;
  TPageOutput* pageOutput_ = nullptr;
  QToolButton* btnLanguage = nullptr;
  QToolButton* btnHelp = nullptr;
  QToolButton* btnAbout = nullptr;
  QMenu* pmLanguages = nullptr;

  // Object tools (left) and edit tools (right).
  QToolButton* btnTeki = nullptr;
  QToolButton* btnText = nullptr;
  QToolButton* btnMidi = nullptr;
  QToolButton* btnSound = nullptr;
  QToolButton* btnMCI = nullptr;
  QToolButton* btnButton = nullptr;
  QToolButton* btnShow = nullptr;
  QToolButton* btnPoint = nullptr;
  QToolButton* btnUndo = nullptr;
  QToolButton* btnCut = nullptr;
  QToolButton* btnStamp = nullptr;
  QToolButton* btnDupla = nullptr;
  QToolButton* btnMirrorH = nullptr;
  QToolButton* btnMirrorV = nullptr;
  QToolButton* btnZoomIn = nullptr;
  QToolButton* btnZoomOut = nullptr;

  // Bottom panel.
  QStackedWidget* NB = nullptr;
  QWidget* pageCommand_ = nullptr;
  QWidget* pagePaint_ = nullptr;
  QWidget* pageTurtles_ = nullptr;
  QFrame* Bevel = nullptr;
  TTabStrip* ImgKey = nullptr;
  std::array<QPixmap, 3> tabPictures_;  // ImgTabPrg, ImgTabPaint, ImgTabClothes
  QToolButton* btnPrg = nullptr;
  TCommandList* ListCommand = nullptr;
  QLineEdit* eCommand = nullptr;
  std::array<QToolButton*, 11> paintTools_{};
  world::ui::TPenSizePicker* imgSize = nullptr;
  controls::TColorShape* ShapePen = nullptr;
  controls::TColorShape* ShapeBack = nullptr;
  controls::TPaletteBox* imgColor = nullptr;
  world::ui::TClothesBox* pbClothes = nullptr;
  QScrollBar* sbClothes = nullptr;
  QToolButton* btnNewClothes = nullptr;

  // Timers.
  QTimer* TimerProgram = nullptr;
  QTimer* TimerUpdate = nullptr;
  QTimer* EngineTimer = nullptr;
  QTimer* TimerMarquee = nullptr;
  QTimer* TimerRecovery = nullptr;
  int tickCount_ = 0;
  int engineDepth_ = 0;  // > 0 while a pass or an engine tick runs
  bool timersHeld_ = false;
  int quietTicks_ = 0;  // update-timer ticks since the last activity
  bool stepMode_ = false;

  TPage page_ = TPage::Command;
  QString projectFile_;
  // The work changed since it was last saved, opened or made new.
  bool workModified_ = false;
  QString helpFile_;
  QString applicationTitle_;
  QHash<int, QCursor> cursors_;
  std::array<QString, 3> pageNames_;  // strip order: Paint, Turtles, Command
};

}  // namespace vidoka::shell::ui
