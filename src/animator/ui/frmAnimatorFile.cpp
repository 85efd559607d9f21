// The main window's start, settings and file commands.
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>
#include <QTimer>
#include <QUrl>

#include "animator/PaletteFile.h"
#include "animator/ui/AboutDialog.h"
#include "animator/ui/AnimatorTexts.h"
#include "animator/ui/CanvasView.h"
#include "animator/ui/PhaseDialogs.h"
#include "animator/ui/PhaseStrip.h"
#include "animator/ui/StatusPanels.h"
#include "animator/ui/SizeDialogs.h"
#include "animator/ui/frmAnimator.h"
#include "appkit/Language.h"
#include "controls/frmMsgBox.h"
#include "platform/qt/Registry.h"

namespace vidoka::animator::ui {

namespace {

// The native separator is added unless the folder already ends in '/' or '\'. An empty folder gets
// only the separator, so "" becomes "/" on POSIX.
QString WithSeparator(QString folder) {
  if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += QDir::separator();
  return folder;
}

// A name is relative when it is shorter than 2 characters or its second
// character is neither ':' nor '\' (on POSIX also unless it begins with '/').
bool IsRelativeName(const QString& name) {
#ifndef Q_OS_WIN
  if (name.startsWith(u'/')) return false;
#endif
  // Example: "ab.bmp" is relative, while "C:\x" and "\\srv" are not, because their second
  // character is ':' or '\'.
  return name.size() < 2 || (name[1] != u':' && name[1] != u'\\');
}

// A relative name is prefixed with the folder and a separator; any other name passes unchanged.
// Example: ("a.bmp", "/w") gives "/w/a.bmp" on POSIX.
QString InFolder(const QString& name, const QString& folder) {
  return IsRelativeName(name) ? WithSeparator(folder) + name : name;
}

// The folder of a document path ("" when there is none).
QString FolderOf(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).absolutePath(); }

// Creates a folder, falling back to `fallback` when that fails.
QString EnsureFolder(const QString& folder, const QString& fallback) {
  // `mkpath` also succeeds when the folder already exists. The fallback is never created here; it
  // only gets a separator.
  return QDir().mkpath(folder) ? WithSeparator(folder) : WithSeparator(fallback);
}

// `SaveDialog` indexes this with filter minus one, so the order follows the numbers 1 to 5 that
// `SaveFilterOf` gives.
const char* const kSaveExtensions[] = {".bmp", ".lgf", ".ico", ".cur", ".ani"};

// Gives the 1-based save filter of a document type; a value outside the listed cases falls back to
// 1, the bitmap filter.
int SaveFilterOf(TDocType type) {
  switch (type) {
    case TDocType::Bitmap:
      return 1;
    case TDocType::Film:
      return 2;
    case TDocType::Icon:
      return 3;
    case TDocType::Cursor:
      return 4;
    case TDocType::AnimatedCursor:
      return 5;
  }
  return 1;
}

}  // namespace

// ---- Modal parts ------------------------------------------------------------------------------

int TFormAnimator::ShowMessage(const QString& text, const QString& title, unsigned style) {
  // A set message hook answers in place of the dialog. Otherwise the Yes/No/Cancel style,
  // recognised from the low four bits of `style`, gets its own button texts.
  if (hooks_.msgDialog) return hooks_.msgDialog(text, title, style);
  return controls::ShowMsgDialog(this, text, title, style, 0, appkit::InterfaceCharSet(),
                                 (style & 0xF) == controls::kMbYesNoCancel ? Text::kYesNoCancel : QString());
}

// A set dialog hook replaces the modal run, and its return value stands for the dialog's result.
int TFormAnimator::Exec(QDialog& dialog) {
  if (hooks_.execDialog) return hooks_.execDialog(dialog);
  return dialog.exec();
}

// Returns the chosen path, or an empty string on cancel. The preselected filter is 1 for palettes,
// the remembered one for Open, and the document type's save filter for Save and Export.
QString TFormAnimator::SaveDialog(TFileDialogKind kind, const QString& folder) {
  const bool palette = kind == TFileDialogKind::PaletteLoad || kind == TFileDialogKind::PaletteSave;
  int filter = palette ? 1 : SaveFilterOf(list_.DocType);
  // Opening ignores the document type and reuses the filter picked at the previous open.
  if (kind == TFileDialogKind::Open) filter = openFilter_;
  QString chosen;
  if (hooks_.fileDialog) {
    chosen = hooks_.fileDialog(kind, folder, filter);
  } else {
    const QString filterText = appkit::FileDialogFilter(
        palette ? Text::kPaletteFilter : (kind == TFileDialogKind::Open ? Text::kOpenFilter : Text::kSaveFilter));
    const QStringList filters = filterText.split(QStringLiteral(";;"));
    // `value()` yields an empty string for an out-of-range number, so a bad filter preselects
    // nothing instead of failing.
    QString selected = filters.value(filter - 1);
    QFileDialog dialog(this);
    dialog.setDirectory(folder);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(selected);
    const bool opening = kind == TFileDialogKind::Open || kind == TFileDialogKind::PaletteLoad;
    dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Overwrite confirmation stays switched on for saves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (palette) {
      dialog.setWindowTitle(kind == TFileDialogKind::PaletteLoad ? QStringLiteral("Színpaletta betöltése")
                                                                 : QStringLiteral("Színpaletta mentése"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    chosen = dialog.selectedFiles().constFirst();
    // A selected filter missing from the list gives `indexOf` -1 and so filter 0, which the
    // extension step below skips.
    filter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  }
  if (chosen.isEmpty()) return {};
  // Only opening remembers the filter; a 2 here later makes `btnOpenClick` ask for the series
  // phases.
  if (kind == TFileDialogKind::Open) openFilter_ = filter;
  // A name typed without extension gets the one of the filter used.
  if (!palette && kind != TFileDialogKind::Open && QFileInfo(chosen).suffix().isEmpty() && filter >= 1 &&
      filter <= 5) {
    chosen += QString::fromLatin1(kSaveExtensions[filter - 1]);
  }
  return chosen;
}

// ---- Start and settings ---------------------------------------------------------------------

void TFormAnimator::Start() {
  // `ReadSettings` must run first, because it sets `workFolder_` and the geometry that the
  // following steps use.
  ReadSettings();
  // The work and palette folders, the default palette.
  workFolder_ = EnsureFolder(workFolder_, place_.programFolder);
  // The palette folder is the Colors subfolder of the program folder; when it cannot be made, the
  // program folder itself is used.
  paletteFolder_ = EnsureFolder(WithSeparator(place_.programFolder) + QStringLiteral("Colors"), place_.programFolder);
  // Both the open and the save dialogs start in the work folder.
  openFolder_ = saveFolder_ = workFolder_;
  EnsureDefaultPalette(paletteFolder_);
  FindHelp();

  // An existing file at the given path is opened. Otherwise a new document takes that path as its
  // own. Either way `startedWithPath_` makes a later completed save end the program.
  if (!options_.documentPath.isEmpty()) {
    startedWithPath_ = true;
    const QString path = InFolder(options_.documentPath, openFolder_);
    if (QFileInfo(path).isFile()) {
      OpenPath(path);
    } else {
      // `atStart` keeps the size from `options_` even under a fixed size, since no current picture
      // exists yet.
      NewDocument(true);
      documentPath_ = path;
    }
  }
  show();
  SelectTool(TToolCode::Pen);
  status_->SetText(3, QStringLiteral("0"));
  status_->SetText(4, QStringLiteral("0"));
  // A positive zoom is applied directly and zero means fit to window. A negative zoom keeps
  // fit-to-window if it is already on, otherwise it sets zoom 1.
  if (options_.zoom > 0) {
    canvas_->SetZoom(options_.zoom);
  } else if (options_.zoom == 0) {
    canvas_->SetFitToWindow(true);
  } else if (!canvas_->FitToWindow()) {
    canvas_->SetZoom(1);
  }
  if (options_.grid) canvas_->SetGrid(true);
  UpdateAll();
}

void TFormAnimator::ReadSettings() {
  platform::Registry user(platform::RegistryRoot::User);
  const TAnimatorSettings s = ReadAnimatorSettings(user, AnimatorIniPath(place_.executablePath));
  if (s.hasAdvanced) SetAdvanced(s.useAdvanced);
  // Index 1 holds 3 when maximised, and indices 6 to 9 hold left, top, right and bottom with right
  // and bottom exclusive. Example: 10, 20, 110, 220 gives a 100x200 rectangle.
  if (const auto bounds = ParseMainBounds(s.mainBounds)) {
    const auto& b = *bounds;
    const QRect normal(QPoint(b[6], b[7]), QPoint(b[8] - 1, b[9] - 1));
    // An invalid rectangle, for example one whose right edge is not past its left edge, leaves the
    // geometry untouched.
    if (normal.isValid()) setGeometry(normal);
    if (b[1] == 3) setWindowState(windowState() | Qt::WindowMaximized);
  }
  workFolder_ = ResolveWorkFolder(s.workPath, place_.programFolder);
}

void TFormAnimator::WriteSettings() {
  const QRect g = geometry();
  // Mirrors the layout `ReadSettings` expects: index 1 is 3 or 1, indices 2 to 5 are -1, and
  // indices 6 to 9 are the corners with an exclusive right and bottom.
  const std::array<int, 10> bounds = {0, isMaximized() ? 3 : 1, -1, -1, -1, -1, g.left(), g.top(),
                                      g.left() + g.width(), g.top() + g.height()};
  platform::Registry user(platform::RegistryRoot::User);
  WriteAnimatorSettings(user, advanced_, FormatMainBounds(bounds), workFolder_, place_.programFolder);
}

void TFormAnimator::closeEvent(QCloseEvent* event) {
  StopPlayback();
  // `finished_` skips the question once a save has already ended the program, because `SaveToPath`
  // sets it before posting the close.
  if (!finished_ && !AskSaveChanges()) {
    event->ignore();
    return;
  }
  WriteSettings();
  finished_ = true;
  event->accept();
}

// Looks beside the executable for a file with the executable's base name, trying .html, .htm and
// .hlp in that order; the first one found wins. The help button and action are hidden when none
// exists. The file is opened only when a signal invoked this method.
void TFormAnimator::FindHelp() {
  const QFileInfo exe(place_.executablePath);
  helpFile_.clear();
  for (const char* ext : {".html", ".htm", ".hlp"}) {
    const QString candidate = exe.dir().filePath(exe.completeBaseName() + QString::fromLatin1(ext));
    // An empty executable path never yields a help file.
    if (!place_.executablePath.isEmpty() && QFileInfo(candidate).isFile()) {
      helpFile_ = candidate;
      break;
    }
  }
  if (QToolButton* help = Button(QStringLiteral("btnHelp"))) help->setVisible(!helpFile_.isEmpty());
  if (actHelp_ != nullptr) actHelp_->setVisible(!helpFile_.isEmpty());
  if (!helpFile_.isEmpty() && sender() != nullptr) QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile_));
}

// ---- The unsaved-changes question ---------------------------------------------------------

bool TFormAnimator::AskSaveChanges() {
  // Returns true when the caller may go on: the document is unmodified, was saved, or was
  // discarded with No. Cancel, a cancelled save dialog or a failed save return false.
  if (!list_.Modified) return true;
  const int answer = ShowMessage(Text::kAskSave, Text::kCaution, controls::kMbYesNoCancel | controls::kMbIconWarning);
  if (answer == controls::kIdYes) {
    if (documentPath_.isEmpty()) {
      const QString path = SaveDialog(TFileDialogKind::Save, saveFolder_);
      if (path.isEmpty()) return false;
      // A relative name typed in the dialog is placed in the work folder.
      return SaveToPath(InFolder(path, workFolder_));
    }
    // A save that closes the program ends the action here too.
    return SaveToPath(documentPath_);
  }
  if (answer == controls::kIdNo) {
    // Answering No clears the flag, so the document counts as unmodified from here on.
    list_.Modified = false;
    UpdateAll();
    return true;
  }
  return false;
}

// ---- New ---------------------------------------------------------------------------------------

void TFormAnimator::StopPlayback() {
  // Does nothing unless the timer is running; otherwise it stops the timer and refreshes which
  // commands are enabled.
  if (!playTimer_.isActive()) return;
  playTimer_.stop();
  UpdateEnabled();
}

void TFormAnimator::btnNewClick() {
  StopPlayback();
  // `finished_` can be set after Yes saved a document that was given at start, since that save has
  // already scheduled the close.
  if (!AskSaveChanges() || finished_) return;
  NewDocument(false);
}

// In simple or costume mode the result is a 24-bit bitmap whose size comes from the resize dialog.
// A fixed size instead keeps the current type, depth and size, except at start. Advanced mode asks
// the new-document dialog for everything. Cancelling any dialog leaves the document as it is.
void TFormAnimator::NewDocument(bool atStart) {
  TDocType type = TDocType::Bitmap;
  TColorDepth depth = TColorDepth::Bits24;
  int width = options_.width;
  int height = options_.height;
  bool grey = false;
  if (!advanced_ || options_.costumeMode) {
    if (options_.fixedSize) {
      // The size is fixed: the current phase size, type and depth stay.
      if (!atStart) {
        type = list_.DocType;
        depth = list_.ColorDepth;
        width = list_.PhaseWidth;
        height = list_.PhaseHeight;
      }
    } else {
      // The dialog starts at the size from `options_`, not at the current picture's size.
      resizeDialog_->Prepare(TFormAnimatorResize::Mode::NewPicture, options_.width, options_.height, false);
      if (Exec(*resizeDialog_) != QDialog::Accepted) return;
      width = resizeDialog_->ResultWidth();
      height = resizeDialog_->ResultHeight();
    }
  } else {
    newDialog_->Prepare(list_.PhaseWidth, list_.PhaseHeight);
    if (Exec(*newDialog_) != QDialog::Accepted) return;
    type = newDialog_->DocType();
    depth = newDialog_->Depth();
    grey = newDialog_->GreyPalette();
    width = newDialog_->ResultWidth();
    height = newDialog_->ResultHeight();
  }
  list_.NewDocument(type, depth, width, height);
  if (grey) {
    QList<QRgb> greys;
    // After `NewDocument`, a 256-entry palette where entry i is (i, i, i) replaces the palette.
    for (int i = 0; i < 256; ++i) greys << qRgb(i, i, i);
    list_.Palette = TLogPalette::FromColors(greys);
  }
  documentPath_.clear();
  AfterDocumentChanged();
}

// Resets the editor first, then selects the first phase when none is selected, and only then
// applies the type, resizes the canvas and scrolls the strip back to row 0.
void TFormAnimator::AfterDocumentChanged() {
  editor_.ResetForDocument();
  if (list_.CurrentIndex() < 0 && list_.Count() > 0) list_.SelectOnly(0);
  ApplyDocType();
  canvas_->PictureResized();
  strip_->ShowRow(0);
  UpdateAll();
}

// ---- Open ---------------------------------------------------------------------------------------

void TFormAnimator::btnOpenClick() {
  StopPlayback();
  if (!AskSaveChanges() || finished_) return;
  const QString path = SaveDialog(TFileDialogKind::Open, openFolder_);
  if (path.isEmpty()) return;
  // The second filter is the picture series, whose phases are asked for.
  OpenPath(path, openFilter_ == 2);
}

// Resolves a relative name against the open folder. A name without a suffix tries the five
// extensions in order; when none exists, the open dialog is shown with filter 1 and the chosen
// filter decides the series flag. Unknown and PNG kinds return false without a message.
bool TFormAnimator::OpenPath(const QString& typed, bool seriesFilter) {
  StopPlayback();
  QString path = InFolder(typed, openFolder_);
  if (QFileInfo(path).suffix().isEmpty()) {
    QString found;
    for (const char* ext : {".bmp", ".lgf", ".ico", ".cur", ".ani"}) {
      if (QFileInfo(path + QString::fromLatin1(ext)).isFile()) {
        found = path + QString::fromLatin1(ext);
        break;
      }
    }
    if (found.isEmpty()) {
      openFilter_ = 1;
      found = SaveDialog(TFileDialogKind::Open, openFolder_);
      if (found.isEmpty()) return false;
      seriesFilter = openFilter_ == 2;
    }
    path = found;
  }
  const TFileKind kind = KindOfPath(path);
  if (kind == TFileKind::Unknown || kind == TFileKind::Png) return false;
  TOpenOptions open;
  if (kind == TFileKind::Strip) {
    // The phase count from `options_` wins; the phase dialog is shown only when the series filter
    // was used.
    if (options_.phases != kPhasesNotGiven) {
      open.phases = StripPhaseCount(options_.phases, false);
    } else if (seriesFilter) {
      phaseNoDialog_->Prepare();
      // The dialog's result is passed to `Phases`, which gives the count for both an accepted and
      // a cancelled dialog; the arrangement is read in either case.
      open.phases = phaseNoDialog_->Phases(Exec(*phaseNoDialog_));
      open.arrangement =
          phaseNoDialog_->Vertical() ? TStripArrangement::Vertical : TStripArrangement::Horizontal;
    }
  }
  QString message;
  const TLoadStatus status = OpenDocument(path, list_, open, &message);
  if (status == TLoadStatus::Failed) {
    ShowMessage(message, Text::kOpenErrorTitle, controls::kMbOk | controls::kMbIconError);
    return false;
  }
  // A partial load shows a warning but still adopts the document and its path.
  if (status == TLoadStatus::Partial) {
    ShowMessage(message, Text::kOpenErrorTitle, controls::kMbOk | controls::kMbIconWarning);
  }
  list_.Modified = false;
  documentPath_ = path;
  // The open folder follows the file just opened.
  openFolder_ = WithSeparator(FolderOf(path));
  AfterDocumentChanged();
  return true;
}

// ---- Save ---------------------------------------------------------------------------------------

bool TFormAnimator::SaveToPath(const QString& path, bool exporting) {
  // A floating editor state is merged first so that the saved pixels include it.
  if (editor_.Floating) editor_.Merge();
  TStripOptions strip;
  // The strip options dialog appears only for a strip path in advanced, non-costume mode with more
  // than one phase; cancelling it aborts the save with false.
  if (KindOfPath(path) == TFileKind::Strip && advanced_ && !options_.costumeMode && list_.Count() > 1) {
    if (Exec(*saveSetDialog_) != QDialog::Accepted) return false;
    strip.currentOnly = saveSetDialog_->CurrentOnly();
    strip.arrangement = saveSetDialog_->Vertical() ? TStripArrangement::Vertical : TStripArrangement::Horizontal;
  }
  QString error;
  if (!SaveDocument(list_, path, strip, &error)) {
    ShowMessage(error, Text::kSaveErrorTitle, controls::kMbOk | controls::kMbIconError);
    UpdateAll();
    return false;
  }
  // The modified flag is cleared on export too, although the document keeps its own path.
  list_.Modified = false;
  if (startedWithPath_ && !exporting) {
    // Started to edit one document: a completed save ends the program.
    finished_ = true;
    UpdateAll();
    // The zero-delay timer posts the close so this call returns first; `closeEvent` then skips the
    // question because `finished_` is set.
    QTimer::singleShot(0, this, &QWidget::close);
    return true;
  }
  if (!exporting) {
    documentPath_ = path;
    saveFolder_ = WithSeparator(FolderOf(path));
  }
  UpdateAll();
  return true;
}

void TFormAnimator::btnSaveClick() {
  StopPlayback();
  // Only costume mode, or advanced mode with a known path, saves without a dialog; costume mode
  // without a path falls through to the dialog.
  if (options_.costumeMode || (advanced_ && !documentPath_.isEmpty())) {
    if (!documentPath_.isEmpty()) {
      SaveToPath(documentPath_);
      return;
    }
  }
  const QString folder = documentPath_.isEmpty() ? saveFolder_ : FolderOf(documentPath_);
  const QString path = SaveDialog(TFileDialogKind::Save, folder);
  if (path.isEmpty()) return;
  // The typed name is resolved against the work folder or the document's folder, while the dialog
  // itself may have started in `saveFolder_`.
  SaveToPath(InFolder(path, documentPath_.isEmpty() ? workFolder_ : FolderOf(documentPath_)));
}

void TFormAnimator::SaveAsClick() {
  StopPlayback();
  // Save As starts in the document's folder or the work folder, never in `saveFolder_` as
  // `btnSaveClick` can.
  const QString folder = documentPath_.isEmpty() ? workFolder_ : FolderOf(documentPath_);
  const QString path = SaveDialog(TFileDialogKind::Save, folder);
  if (path.isEmpty()) return;
  SaveToPath(InFolder(path, folder));
}

void TFormAnimator::ExportClick() {
  if (options_.costumeMode) return;
  StopPlayback();
  const QString path = SaveDialog(TFileDialogKind::Export, saveFolder_);
  if (path.isEmpty()) return;
  // `exporting` keeps `documentPath_` and `saveFolder_` unchanged and never ends the program.
  SaveToPath(InFolder(path, saveFolder_), true);
}

// ---- Work folder, about, resize, palettes ------------------------------------------------

void TFormAnimator::WorkFolderClick() {
  QString chosen;
  if (hooks_.folderDialog) {
    chosen = hooks_.folderDialog(workFolder_);
  } else {
    chosen = QFileDialog::getExistingDirectory(this, Text::kWorkFolderTitle, workFolder_);
  }
  if (chosen.isEmpty()) return;
  const QString old = workFolder_;
  // The new folder is stored with a separator and written to the user settings at once.
  workFolder_ = WithSeparator(chosen);
  // Dialogs still in the old work folder move along.
  if (openFolder_ == old) openFolder_ = workFolder_;
  if (saveFolder_ == old) saveFolder_ = workFolder_;
  platform::Registry user(platform::RegistryRoot::User);
  WriteWorkPath(user, workFolder_, place_.programFolder);
}

void TFormAnimator::AboutClick() {
  aboutDialog_->PrepareAbout(advanced_, options_.costumeMode);
  Exec(*aboutDialog_);
  // In costume mode the advanced setting stays as it was, whatever the dialog shows.
  if (!options_.costumeMode) SetAdvanced(aboutDialog_->Advanced());
}

void TFormAnimator::ResizeClick() {
  // Only bitmaps and films can be resized; icons, cursors and animated cursors return at once.
  if (list_.DocType != TDocType::Bitmap && list_.DocType != TDocType::Film) return;
  StopPlayback();
  if (editor_.Floating) editor_.Merge();
  resizeDialog_->Prepare(TFormAnimatorResize::Mode::Resize, list_.PhaseWidth, list_.PhaseHeight, advanced_);
  if (Exec(*resizeDialog_) != QDialog::Accepted) return;
  // The editor's background colour goes with the new size, and the document counts as modified
  // only when `ResizeAll` reports true.
  if (list_.ResizeAll(resizeDialog_->ResultWidth(), resizeDialog_->ResultHeight(), resizeDialog_->ResizeMode(),
                      editor_.ColorOf(editor_.Background))) {
    list_.Modified = true;
    editor_.ResetForDocument();
    canvas_->PictureResized();
    UpdateAll();
  }
}

void TFormAnimator::PaletteLoadClick() {
  const QString name = SaveDialog(TFileDialogKind::PaletteLoad, paletteFolder_);
  if (name.isEmpty()) return;
  // The loaded palette replaces `editor_.Quick`; colours are refreshed only after a successful
  // load.
  if (LoadPalette(editor_.Quick, PalettePath(paletteFolder_, name))) UpdateColors();
}

void TFormAnimator::PaletteSaveClick() {
  // The dialog is shown again, after a warning, as long as `SavePalette` reports Protected; any
  // other result, failure included, ends the loop.
  for (;;) {
    const QString name = SaveDialog(TFileDialogKind::PaletteSave, paletteFolder_);
    if (name.isEmpty()) return;
    const QString path = PalettePath(paletteFolder_, name);
    const TPaletteSave result = SavePalette(editor_.Quick, paletteFolder_, path);
    if (result != TPaletteSave::Protected) return;
    ShowMessage(QString::fromUtf8(kProtectedPaletteText), QString::fromUtf8(kProtectedPaletteTitle),
                controls::kMbOk | controls::kMbIconWarning);
  }
}

}  // namespace vidoka::animator::ui
