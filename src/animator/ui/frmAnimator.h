// The Animator's main window (`TFormAnimator`): the tool bar, the editing
// canvas, the phase strip with its buttons, the colour bar with the
// foreground and background boxes and the width picker, the status bar and,
// in advanced mode, the main menu. It wires these to the document
// (TPhaseList) and the editor (TEditor) and carries the file commands, the
// keys, playback and the settings.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "animator/Document.h"
#include "animator/Editor.h"
#include "animator/PhaseList.h"
#include "animator/StartOptions.h"

class QAction;
class QDialog;
class QMenu;
class QToolButton;

namespace vidoka::controls {
class TColorBar;
class TColorShape;
class TFormColorBasic;
}  // namespace vidoka::controls

namespace vidoka::animator::ui {

class TCanvasView;
class TFormAnimatorAbout;
class TFormAnimatorNew;
class TFormAnimatorResize;
class TFormColorSel;
class TFormDebug;
class TFormObjText;
class TFormPhaseNo;
class TFormPhaseTimer;
class TFormSaveSet;
class TPhaseStrip;
class TStatusPanels;
class TWidthPicker;

// Where the program lives: its folder (with a trailing separator) and its
// executable (for the ini and help files).
struct TAnimatorPlace {
  QString programFolder;
  QString executablePath;
  QString version = QStringLiteral("2.0.0");
};

enum class TFileDialogKind { Open, Save, Export, PaletteLoad, PaletteSave };

class TFormAnimator : public QMainWindow {
  Q_OBJECT

 public:
  // What a test puts in place of the modal parts; an empty hook keeps the
  // real one.
  struct Hooks {
    // The message dialog: returns kIdYes, kIdNo, kIdCancel or kIdOk.
    std::function<int(const QString& text, const QString& title, unsigned style)> msgDialog;
    // A file dialog starting in `folder` with the 1-based filter index
    // preselected (updated to the filter used); "" for Cancel.
    std::function<QString(TFileDialogKind kind, const QString& folder, int& filter)> fileDialog;
    // A folder browser; "" for Cancel.
    std::function<QString(const QString& folder)> folderDialog;
    // Runs a prepared dialog modally and returns its result.
    std::function<int(QDialog& dialog)> execDialog;
  };

  TFormAnimator(const TAnimatorOptions& options, const TAnimatorPlace& place, const Hooks& hooks = {},
                QWidget* parent = nullptr);
  ~TFormAnimator() override;

  // Reads the settings, prepares the folders and the default palette,
  // opens the start document (or makes it new), shows the window, selects
  // the pencil and applies the start zoom and grid.
  void Start();

  // --- What the window shows -----------------------------------------------------
  TPhaseList& List() { return list_; }
  TEditor& Editor() { return editor_; }
  TCanvasView* Canvas() const { return canvas_; }
  TPhaseStrip* Strip() const { return strip_; }
  controls::TColorBar* ColorBar() const { return colorBar_; }
  TWidthPicker* WidthPickerWidget() const { return widthPicker_; }
  TStatusPanels* Status() const { return status_; }
  QToolButton* ToolButton(TToolCode code) const { return toolButtons_.value(static_cast<int>(code)); }
  QToolButton* Button(const QString& name) const;
  QString DocumentPath() const { return documentPath_; }
  QString WorkFolder() const { return workFolder_; }
  QString PaletteFolder() const { return paletteFolder_; }
  bool Advanced() const { return advanced_; }
  void SetAdvanced(bool on);
  bool CostumeMode() const { return options_.costumeMode; }
  bool Playing() const { return playTimer_.isActive(); }
  // Whether the program has asked to end (after a closing save, or Exit).
  bool Finished() const { return finished_; }

  // --- File commands --------------------------------------------------------------------
  void btnNewClick();
  void btnOpenClick();
  // Opens a path as typed (relative names in the open dialog's folder, the
  // extension searched when missing). False when nothing was opened.
  bool OpenPath(const QString& path, bool seriesFilter = false);
  void btnSaveClick();
  void SaveAsClick();
  void ExportClick();
  // Saves to a path: merges what floats, asks for the save settings where
  // they apply, writes through a temporary file. A failure is shown and
  // leaves the document open and modified.
  bool SaveToPath(const QString& path, bool exporting = false);
  // The unsaved-changes question: true when the action may go on.
  bool AskSaveChanges();
  void WorkFolderClick();
  void AboutClick();
  void ResizeClick();
  void PaletteLoadClick();
  void PaletteSaveClick();

  // --- Tools, colours, keys ----------------------------------------------------------------
  void SelectTool(TToolCode code);
  // The keyboard table; true when the key was used.
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
  void ColorCellClicked(int index, Qt::MouseButton button);
  void EditForegroundColor();
  // The text tool: the text dialog renders into a floating text object.
  void TextClick();
  // The screen grab: while the capture button is held, the screen area
  // around the pointer is copied in.
  void CaptureStart();
  void CaptureAt(QPoint globalPosition);
  void CaptureEnd();
  // Opens or closes the diagnostic window (a double click on the status bar).
  void ToggleDebug();
  TFormDebug* DebugWindow() const { return debug_.get(); }
  TFormObjText* TextDialog() const { return objText_.get(); }
  void CopyClick();
  void CutClick();
  void PasteClick();

  // --- Phases ---------------------------------------------------------------------------------
  void AddPhaseClick();
  void DuplicatePhaseClick();
  void DeletePhaseClick();
  void MovePhaseClick(int direction);
  void PhaseTimeClick();
  void PlayClick();
  void GoToPhase(int index);
  QMenu* PhaseMenu() const { return phaseMenu_; }

  // Everything the window shows from the state: title, status, enablement.
  void UpdateAll();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTools();
  void BuildMenu();
  void BuildPhaseButtons(QWidget* column);
  void ReadSettings();
  void WriteSettings();
  void NewDocument(bool atStart);
  void AfterDocumentChanged();
  void ApplyDocType();
  void UpdateTitle();
  void UpdateStatus();
  void UpdateColors();
  void UpdateEnabled();
  void PointerMoved(QPoint point, bool inside);
  void StopPlayback();
  void PlayTick();
  void ScreenPick(QPoint globalPosition);
  QString SaveDialog(TFileDialogKind kind, const QString& folder);
  int ShowMessage(const QString& text, const QString& title, unsigned style);
  int Exec(QDialog& dialog);
  void FindHelp();

  TAnimatorOptions options_;
  TAnimatorPlace place_;
  Hooks hooks_;
  TPhaseList list_;
  TEditor editor_;
  TPlayback playback_;
  QTimer playTimer_;
  QTimer outlineTimer_;
  bool advanced_ = false;
  bool finished_ = false;
  bool startedWithPath_ = false;
  QString documentPath_;
  QString workFolder_;
  QString paletteFolder_;
  QString openFolder_;
  QString saveFolder_;
  QString helpFile_;
  int openFilter_ = 1;

  TCanvasView* canvas_ = nullptr;
  TPhaseStrip* strip_ = nullptr;
  QWidget* stripColumn_ = nullptr;
  controls::TColorBar* colorBar_ = nullptr;
  controls::TColorShape* shapePen_ = nullptr;
  controls::TColorShape* shapeBack_ = nullptr;
  TWidthPicker* widthPicker_ = nullptr;
  TStatusPanels* status_ = nullptr;
  QMenu* phaseMenu_ = nullptr;
  QHash<int, QToolButton*> toolButtons_;
  QHash<QString, QToolButton*> buttons_;
  QAction* actSave_ = nullptr;
  QAction* actExport_ = nullptr;
  QAction* actResize_ = nullptr;
  QAction* actHelp_ = nullptr;
  QMenu* colorMenu_ = nullptr;

  std::unique_ptr<TFormAnimatorResize> resizeDialog_;
  std::unique_ptr<TFormAnimatorNew> newDialog_;
  std::unique_ptr<TFormPhaseNo> phaseNoDialog_;
  std::unique_ptr<TFormPhaseTimer> phaseTimerDialog_;
  std::unique_ptr<TFormSaveSet> saveSetDialog_;
  std::unique_ptr<TFormAnimatorAbout> aboutDialog_;
  std::unique_ptr<controls::TFormColorBasic> colorBasic_;
  std::unique_ptr<TFormColorSel> colorSel_;
  std::unique_ptr<TFormObjText> objText_;
  std::unique_ptr<TFormDebug> debug_;
  QTimer captureTimer_;
};

}  // namespace vidoka::animator::ui
