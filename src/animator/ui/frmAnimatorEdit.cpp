// The main window's tools, keys, colours, clipboard, phases and playback.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolButton>

#include "animator/ui/AnimatorTexts.h"
#include "animator/ui/CanvasView.h"
#include "animator/ui/PhaseDialogs.h"
#include "animator/ui/PhaseStrip.h"
#include "animator/ui/frmColorSel.h"
#include "animator/ui/frmObjText.h"
#include "animator/ui/frmAnimator.h"
#include "controls/ColorBar.h"
#include "controls/frmColorBasic.h"
#include "controls/frmMsgBox.h"

namespace vidoka::animator::ui {

// The editor holds the tool; UpdateAll then refreshes the title, status and enablement from it, so
// each tool change, whether from a key or a button, goes through here.
void TFormAnimator::SelectTool(TToolCode code) {
  editor_.SetTool(code);
  UpdateAll();
}

// ---- Keys --------------------------------------------------------------------------------------------

bool TFormAnimator::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses aimed at the canvas are routed to the keyboard table; a used key returns true
  // so the canvas never sees it, and every other event goes on to the base filter.
  if (watched == canvas_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (HandleKey(key->key(), key->modifiers())) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormAnimator::keyPressEvent(QKeyEvent* event) {
  // Keys the table does not use go on to the default QMainWindow handling.
  if (!HandleKey(event->key(), event->modifiers())) QMainWindow::keyPressEvent(event);
}

// Cases that break end in UpdateAll and return true; cases that return false leave the key unused;
// the tool cases return early because SelectTool already calls UpdateAll.
bool TFormAnimator::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  const bool shift = (modifiers & Qt::ShiftModifier) != 0;
  const bool alt = (modifiers & Qt::AltModifier) != 0;
  const auto tool = [this](TToolCode code) {
    SelectTool(code);
    return true;
  };
  switch (key) {
    case Qt::Key_Backspace:
      // Backspace undoes only with Alt held; a plain Backspace stays unused.
      if (!alt) return false;
      editor_.Undo();
      break;
    case Qt::Key_Escape:
      editor_.Escape();
      break;
    case Qt::Key_Space:
      return tool(TToolCode::Point);
    case Qt::Key_PageUp: {
      const int n = list_.Count();
      if (n == 0) return true;
      // Without Ctrl this jumps to the last phase; with Ctrl it steps back one and wraps, e.g.
      // with 5 phases, current 0 (or none, -1) goes to 4 and current 3 goes to 2. An empty list
      // swallows the key.
      GoToPhase(ctrl ? (list_.CurrentIndex() <= 0 ? n - 1 : list_.CurrentIndex() - 1) : n - 1);
      return true;
    }
    case Qt::Key_PageDown: {
      const int n = list_.Count();
      if (n == 0) return true;
      // Without Ctrl this jumps to the first phase; with Ctrl it steps forward and wraps, e.g.
      // with 5 phases current 4 goes to 0, and no current phase (-1) goes to 0.
      GoToPhase(ctrl ? (list_.CurrentIndex() + 1 >= n ? 0 : list_.CurrentIndex() + 1) : 0);
      return true;
    }
    case Qt::Key_Insert:
      // Ctrl+Insert copies and Shift+Insert pastes; a plain Insert does nothing but still counts
      // as used.
      if (ctrl) {
        CopyClick();
      } else if (shift) {
        PasteClick();
      }
      break;
    case Qt::Key_Delete:
      editor_.DeleteSelection();
      break;
    // A selects the whole picture whatever modifiers are held.
    case Qt::Key_A:
      editor_.SelectWholePicture();
      break;
    case Qt::Key_C:
      // Letter keys without Ctrl pick a tool; with Ctrl they run the command. Shift and Alt are
      // not checked for letters.
      if (!ctrl) return tool(TToolCode::Pen);
      CopyClick();
      break;
    case Qt::Key_D:
      if (!ctrl) return false;
      editor_.Merge();
      break;
    case Qt::Key_E:
      return tool(TToolCode::Brush);
    case Qt::Key_F:
      return tool(TToolCode::Spray);
    case Qt::Key_J:
      return tool(TToolCode::Select);
    case Qt::Key_L:
      return tool(TToolCode::Ellipse);
    case Qt::Key_T:
      return tool(TToolCode::Fill);
    case Qt::Key_G:
      if (!ctrl) return tool(TToolCode::Rectangle);
      canvas_->SetGrid(!canvas_->Grid());
      break;
    case Qt::Key_N:
      // N and O act with or without Ctrl.
      btnNewClick();
      break;
    case Qt::Key_O:
      btnOpenClick();
      break;
    case Qt::Key_S:
      if (!ctrl) {
        TextClick();
        break;
      }
      // Ctrl+S goes through btnSaveClick while the document has no path yet, else it writes
      // straight to the current path; SaveToPath shows its own failures.
      if (documentPath_.isEmpty()) {
        btnSaveClick();
      } else {
        SaveToPath(documentPath_);
      }
      break;
    case Qt::Key_V:
      if (!ctrl) return tool(TToolCode::Line);
      PasteClick();
      break;
    case Qt::Key_X:
      if (!ctrl) return false;
      CutClick();
      break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
      // Zoom needs Ctrl and the keypad plus or minus; the main-keyboard keys stay unused.
      if (!ctrl || (modifiers & Qt::KeypadModifier) == 0) return false;
      if (key == Qt::Key_Plus) {
        canvas_->ZoomIn();
      } else {
        canvas_->ZoomOut();
      }
      break;
    default:
      return false;
  }
  UpdateAll();
  return true;
}

// ---- Colours ----------------------------------------------------------------------------------------

void TFormAnimator::ColorCellClicked(int index, Qt::MouseButton button) {
  // Left sets the foreground index, right the background; other buttons change nothing but still
  // refresh the colour boxes.
  if (index == controls::TColorBar::kNoCell) return;
  if (button == Qt::LeftButton) {
    editor_.Foreground = index;
  } else if (button == Qt::RightButton) {
    editor_.Background = index;
  }
  UpdateColors();
}

void TFormAnimator::EditForegroundColor() {
  // 1-bit and 4-bit documents are not edited here, and a negative foreground index has no colour
  // to edit; the second check also keeps the size_t casts below from wrapping.
  if (list_.ColorDepth == TColorDepth::Bits1 || list_.ColorDepth == TColorDepth::Bits4) return;
  if (editor_.Foreground < 0) return;
  if (advanced_) {
    // Advanced mode: the colour selector.
    colorSel_->SetColor(editor_.ColorOf(editor_.Foreground));
    if (Exec(*colorSel_) != QDialog::Accepted) return;
    // The chosen colour is forced opaque by setting the alpha byte to 0xFF before it goes into the
    // quick colours.
    editor_.Quick.Colors[static_cast<size_t>(editor_.Foreground)] = colorSel_->Color() | 0xFF000000u;
    UpdateColors();
    return;
  }
  // Simple and costume mode: the basic chooser: the 8-bit palette for 8-bit documents, else the
  // spectrum.
  if (list_.ColorDepth == TColorDepth::Bits8) {
    // 8-bit documents choose from the document's own palette.
    colorBasic_->SetMode(controls::TFormColorBasic::TwoFiftySix, list_.Palette.Colors());
  } else {
    colorBasic_->SetMode(controls::TFormColorBasic::Spectrum);
  }
  colorBasic_->SetColor(editor_.ColorOf(editor_.Foreground));
  if (Exec(*colorBasic_) != QDialog::Accepted) return;
  editor_.Quick.Colors[static_cast<size_t>(editor_.Foreground)] = colorBasic_->Color() | 0xFF000000u;
  UpdateColors();
}

// ---- Text ------------------------------------------------------------------------------------------

void TFormAnimator::TextClick() {
  // The dialog is cleared before text mode starts, and UpdateAll runs before the modal loop so the
  // window shows text mode meanwhile; Cancel discards the floating text through CancelText.
  objText_->Clear();
  editor_.BeginText();
  UpdateAll();
  if (Exec(*objText_) == QDialog::Accepted) {
    // The text stays floating and movable.
    UpdateAll();
    return;
  }
  editor_.CancelText();
  UpdateAll();
}

// ---- Clipboard --------------------------------------------------------------------------------------

void TFormAnimator::CopyClick() {
  // A null image means nothing to copy, and the clipboard is left as it was.
  const QImage image = editor_.CopyImage();
  if (!image.isNull()) QGuiApplication::clipboard()->setImage(image);
  UpdateAll();
}

void TFormAnimator::CutClick() {
  const QImage image = editor_.Cut();
  if (!image.isNull()) QGuiApplication::clipboard()->setImage(image);
  UpdateAll();
}

void TFormAnimator::PasteClick() {
  // Pasting needs image data that converts to a non-null QImage; otherwise it returns without
  // refreshing.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasImage()) return;
  const QImage image = qvariant_cast<QImage>(data->imageData());
  if (image.isNull()) return;
  editor_.Paste(image);
  UpdateAll();
}

// ---- Phases -----------------------------------------------------------------------------------------

void TFormAnimator::GoToPhase(int index) {
  // The index becomes the only selected phase, the strip scrolls to its row and the canvas
  // repaints.
  list_.SelectOnly(index);
  strip_->ShowRow(index);
  canvas_->viewport()->update();
  UpdateAll();
}

void TFormAnimator::AddPhaseClick() {
  // Adding is refused during playback; the strip is scrolled to the last row.
  if (Playing()) return;
  list_.AddPhaseCommand();
  strip_->ShowRow(list_.Count() - 1);
  UpdateAll();
}

void TFormAnimator::DuplicatePhaseClick() {
  // Nothing is refreshed when playback runs or DuplicatePhase declines.
  if (Playing() || !list_.DuplicatePhase()) return;
  strip_->ShowRow(list_.CurrentIndex());
  UpdateAll();
}

void TFormAnimator::DeletePhaseClick() {
  // The list itself decides what playback allows; only a RefusedAll result warns the user.
  if (list_.DeletePhases(Playing()) == TDeleteResult::RefusedAll) {
    ShowMessage(QString::fromUtf8(kDeleteAllText), QString::fromUtf8(kDeleteAllTitle),
                controls::kMbOk | controls::kMbIconWarning);
  }
  UpdateAll();
}

void TFormAnimator::MovePhaseClick(int direction) {
  if (!list_.MovePhase(direction, Playing())) return;
  strip_->ShowRow(list_.CurrentIndex());
  UpdateAll();
}

void TFormAnimator::PhaseTimeClick() {
  // The timer dialog starts from the current phase's delay and applies the accepted delay to that
  // phase or, when chosen, to all phases.
  if (list_.Current() == nullptr) return;
  phaseTimerDialog_->Prepare(list_.Current()->Delay);
  if (Exec(*phaseTimerDialog_) != QDialog::Accepted) return;
  list_.SetPhaseTime(phaseTimerDialog_->Delay(), phaseTimerDialog_->AllPhases());
  UpdateAll();
}

void TFormAnimator::PlayClick() {
  // Play toggles: stopping only stops the timer; starting needs at least one phase, selects the
  // first when none is current, and resets the playback before the timer runs.
  if (playTimer_.isActive()) {
    playTimer_.stop();
  } else if (list_.Count() > 0) {
    if (list_.Current() == nullptr) list_.SelectOnly(0);
    playback_.Start();
    playTimer_.start();
  }
  UpdateAll();
}

void TFormAnimator::PlayTick() {
  // The viewports repaint only when Tick reports a change.
  if (playback_.Tick(list_)) {
    canvas_->viewport()->update();
    strip_->viewport()->update();
  }
}

}  // namespace vidoka::animator::ui
