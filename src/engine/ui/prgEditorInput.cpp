// The program editor's input: keys, typed text and the mouse, mapped to the
// operations of its text; then the view follows the caret and repaints.
#include "engine/ui/prgEditor.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/qt/Cp1250Qt.h"

namespace vidoka::engine::ui {
namespace {

// Typed text without the control characters that never reach a line.
QString Printable(const QString& text) {
  // Keeps every code point from 32 upward except 127 (DEL), so letters outside Latin pass through
  // and an empty result means the event carried only control characters such as Tab, Return or
  // Escape.
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() >= 32 && c.unicode() != 127) out.append(c);
  }
  return out;
}

}  // namespace

// ---- Keys ---------------------------------------------------------------------------

bool TPrgEditor::HandleKeyDown(QKeyEvent* e) {
  // Movement keys break out of the switch to the shared AfterMove at the end; editing and
  // clipboard keys return true on their own because they call AfterEdit or a command; false leaves
  // the key to keyPressEvent.
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool shift = mods & Qt::ShiftModifier;
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;

  switch (e->key()) {
    case Qt::Key_Left:
      if (ctrl) text_.WordLeft(shift);
      else text_.CharLeft(shift);
      break;
    case Qt::Key_Right:
      if (ctrl) text_.WordRight(shift);
      else text_.CharRight(shift);
      break;
    case Qt::Key_Up:
      text_.MoveRows(-1, shift);
      break;
    case Qt::Key_Down:
      text_.MoveRows(1, shift);
      break;
    case Qt::Key_PageUp:
      text_.MoveRows(-kPageRows, shift);
      break;
    case Qt::Key_PageDown:
      text_.MoveRows(kPageRows, shift);
      break;
    case Qt::Key_Home:
      text_.Home(ctrl, shift);
      break;
    case Qt::Key_End:
      text_.End(ctrl, shift);
      break;
    case Qt::Key_Backspace:
      // Alt + Backspace undoes; plain Backspace calls AfterEdit only when the text reports a
      // change, so Backspace at (0, 0) emits no TextEdited.
      if (alt) UndoByKey();
      else if (!readOnly_ && text_.Backspace()) AfterEdit();
      return true;
    case Qt::Key_Delete:
      if (shift) CutToClipboard();
      else if (!readOnly_ && text_.DeleteForward()) AfterEdit();
      return true;
    case Qt::Key_Insert:
      // Ctrl + Insert copies, Shift + Insert pastes and plain Insert toggles insert and overwrite
      // mode.
      if (ctrl) {
        CopyToClipboard();
      } else if (shift) {
        PasteFromClipboard();
      } else {
        text_.ToggleInsertMode();
        emit ModeChange();
      }
      return true;
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_A:
      // Without Ctrl, or with Ctrl + Alt (AltGr), these letters return false so keyPressEvent
      // types them as characters.
      if (!ctrl || alt) return false;
      if (e->key() == Qt::Key_X) CutToClipboard();
      else if (e->key() == Qt::Key_C) CopyToClipboard();
      else if (e->key() == Qt::Key_V) PasteFromClipboard();
      else SelectAll();
      return true;
    case Qt::Key_Z:
      // Ctrl + Z undoes as Alt + Backspace does (with Shift it is no undo).
      if (!ctrl || alt || shift) return false;
      UndoByKey();
      return true;
    default:
      return false;
  }
  AfterMove();
  return true;
}

// Must accept at least the keys that HandleKeyDown and keyPressEvent act on: a key accepted here
// at ShortcutOverride reaches this widget as a key press instead of firing an application
// shortcut.
bool TPrgEditor::IsHandledShortcut(const QKeyEvent* e) const {
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_A:
    case Qt::Key_Space:
      if (ctrl && !alt) return true;
      break;
    case Qt::Key_Z:
      if (ctrl && !alt && !(mods & Qt::ShiftModifier)) return true;
      break;
    default:
      break;
  }
  // ctrl == alt holds with neither modifier or with both (AltGr), matching the typing test in
  // keyPressEvent.
  return ctrl == alt && !Printable(e->text()).isEmpty();
}

void TPrgEditor::UndoByKey() {
  if (!readOnly_) Undo();
}

void TPrgEditor::TypeText(const QString& typed) {
  if (readOnly_) return;
  const QString text = Printable(typed);
  if (text.isEmpty()) return;
  // The whole string is refused if any one character has no code-page-1250 byte; nothing is
  // inserted partly.
  if (!platform::FitsCp1250(text)) {
    Beep();
    return;
  }
  text_.TypeText(platform::ToCp1250(text));
  AfterEdit();
}

void TPrgEditor::keyPressEvent(QKeyEvent* e) {
  if (HandleKeyDown(e)) {
    e->accept();
    return;
  }
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!readOnly_) {
        text_.TypeEnter();
        AfterEdit();
      }
      e->accept();
      return;
    case Qt::Key_Tab:
      if (ctrl || alt) break;
      if (!readOnly_) {
        // TypeTab returns false in overwrite mode, where it only moves the caret and records no
        // undo step.
        if (text_.TypeTab()) AfterEdit();
        else AfterMove();  // overwrite mode: the caret only moves
      }
      e->accept();
      return;
    case Qt::Key_Space:
      if (!ctrl || alt) break;
      if (!readOnly_) {
        // Query goes out before ShowCompletion so the owner can fill the list that is then shown.
        emit Query();
        ShowCompletion();
      }
      e->accept();
      return;
    default:
      break;
  }
  // Ctrl or Alt alone make commands, not characters (Ctrl + Alt is AltGr).
  if (ctrl == alt && !Printable(e->text()).isEmpty()) {
    TypeText(e->text());
    e->accept();
    return;
  }
  // The base class ignores the event, so it can propagate to the parent widget.
  QWidget::keyPressEvent(e);
}

void TPrgEditor::inputMethodEvent(QInputMethodEvent* e) {
  // Only committed input-method text is typed, through the same filter and code-page check as
  // keys; pre-edit text is not drawn.
  if (!e->commitString().isEmpty()) TypeText(e->commitString());
  e->accept();
}

QVariant TPrgEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle) {
    const TTextPoint caret = Caret();
    // The caret cell in widget pixels, e.g. caret column 10, firstCol_ 4, charWidth_ 8: x = 6 * 8
    // + 2 = 50.
    return QRect((caret.Col - firstCol_) * charWidth_ + kMargin, (caret.Row - firstRow_) * lineHeight_, 2,
                 lineHeight_);
  }
  return QWidget::inputMethodQuery(query);
}

bool TPrgEditor::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && IsHandledShortcut(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QWidget::event(e);
}

// Tab is a character of the text, not a move to the next control.
bool TPrgEditor::focusNextPrevChild(bool) { return false; }

// ---- Mouse --------------------------------------------------------------------------

TTextPoint TPrgEditor::CellAt(QPoint pos) const {
  // Rounds to the nearest cell boundary: with charWidth_ 8, x = 15 gives 13 / 8 = 1.625,
  // floor(2.125) = 2, so a click past a character's middle puts the caret after it. Negative y is
  // mapped to -1 explicitly because integer division would give 0 for y between -lineHeight_ and
  // 0.
  const double col = static_cast<double>(pos.x() - kMargin) / charWidth_;
  const int row = pos.y() >= 0 ? pos.y() / lineHeight_ : -1;
  return text_.Clamp({static_cast<int>(std::floor(col + 0.5)) + firstCol_, row + firstRow_});
}

void TPrgEditor::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  if (completion_->isVisible()) HideCompletion();
  // Shift + click extends the selection from the existing anchor instead of collapsing it.
  text_.MoveCaret(CellAt(e->position().toPoint()), e->modifiers().testFlag(Qt::ShiftModifier));
  // Any button moves the caret, but only the left one starts a drag selection.
  dragging_ = e->button() == Qt::LeftButton;
  dragPos_ = e->position().toPoint();
  AfterMove();
}

void TPrgEditor::mouseMoveEvent(QMouseEvent* e) {
  // After a double click the drag stays inactive until that click's release clears ignoreMouseUp_.
  if (!dragging_ || ignoreMouseUp_ || !(e->buttons() & Qt::LeftButton)) return;
  dragPos_ = e->position().toPoint();
  const int bottom = BufferRect().height();
  if (dragPos_.y() < 0) {
    // Beyond 40 pixels outside the buffer the scroll is 5 rows per tick, otherwise 1; the timer
    // runs at 50 ms while scrolling and at 250 ms otherwise.
    dragScroll_ = dragPos_.y() < -40 ? -5 : -1;
  } else if (dragPos_.y() >= bottom) {
    dragScroll_ = dragPos_.y() >= bottom + 40 ? 5 : 1;
  } else {
    dragScroll_ = 0;
  }
  SetTimerInterval(dragScroll_ != 0 ? 50 : 250);
  if (dragScroll_ != 0) return;  // the timer scrolls and moves the caret
  text_.MoveCaret(CellAt(dragPos_), true);
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::mouseReleaseEvent(QMouseEvent* e) {
  // Swallows the release of a double click's second press, so it neither ends a drag nor changes
  // the word selection.
  if (ignoreMouseUp_) {
    ignoreMouseUp_ = false;
    return;
  }
  if (e->button() != Qt::LeftButton || !dragging_) return;
  // The selection already ends at the caret: dragging moved both.
  dragging_ = false;
  dragScroll_ = 0;
  SetTimerInterval(250);
  Redraw(false);
}

void TPrgEditor::mouseDoubleClickEvent(QMouseEvent* e) {
  // A non-left double click acts as an ordinary press.
  if (e->button() != Qt::LeftButton) {
    mousePressEvent(e);
    return;
  }
  dragging_ = false;
  dragScroll_ = 0;
  SetTimerInterval(250);
  ignoreMouseUp_ = true;  // the release of the second click
  if (LineCount() == 0) return;
  // The caret was already placed by the first click's press; the word around it becomes the
  // selection.
  text_.SelectWordAtCaret();
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::wheelEvent(QWheelEvent* e) {
  // Angles are summed and 120 counts as one notch, so two events of 60 give one notch on the
  // second; the remainder carries over.
  wheelRest_ += e->angleDelta().y();
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  e->accept();
  if (notches == 0) return;
  const int maxFirst = std::max(0, LineCount() - VisibleRows() + 1);
  // Each notch scrolls 3 rows, upwards for a positive angle; the caret does not move.
  firstRow_ = std::clamp(firstRow_ - 3 * notches, 0, maxFirst);
  Redraw(true);
}

}  // namespace vidoka::engine::ui

