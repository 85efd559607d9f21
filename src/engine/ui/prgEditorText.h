// The text of the program editor: its lines, caret and selection, the
// editing operations its keys perform and the undo list. Plain C++ with
// code-page-1250 bytes; the widget maps keys and mouse to these operations
// and then scrolls and repaints.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vidoka::engine::ui {

// A text position: 0-based column and row.
struct TTextPoint {
  int Col = 0;
  int Row = 0;
  friend bool operator==(const TTextPoint&, const TTextPoint&) = default;
  friend std::strong_ordering operator<=>(const TTextPoint& a, const TTextPoint& b) {
    if (auto c = a.Row <=> b.Row; c != 0) return c;
    return a.Col <=> b.Col;
  }
};

// A snapshot taken before a change: the whole text, caret and selection.
struct TUndoRec {
  std::string Text;
  int32_t CaretCol = 0;
  int32_t CaretRow = 0;
  int32_t AnchorCol = 0;
  int32_t AnchorRow = 0;
  int32_t EndCol = 0;
  int32_t EndRow = 0;
};

// The lines with caret, selection (anchor and end; none when equal) and
// undo. Every operation leaves caret, anchor and end inside the text.
//
// Undo steps: every change takes a snapshot first, except that typed word
// characters (anything but blanks and tabs) join the step of the word
// being typed. Any other operation, and every caret or selection change,
// ends that word, so a paste, a cut, an Enter, a blank, a deletion or a
// caret move each begin a step of their own.
class TEditorText {
 public:
  static constexpr int kTabWidth = 3;
  // The snapshots of the undo list together hold at most this many bytes of
  // text; the oldest ones are dropped beyond it (the newest always stays).
  static constexpr std::size_t kUndoBudget = std::size_t{64} << 20;

  explicit TEditorText(std::size_t undoBudget = kUndoBudget) : undoBudget_(undoBudget) {}

  // ---- Text -------------------------------------------------------------------
  // The lines, each followed by carriage return and line feed.
  std::string Text() const;
  // Replaces all lines (carriage return, line feed or both end a line; a
  // final line end does not start another line). Caret and selection go to
  // (0, 0) and the undo list is emptied.
  void SetText(std::string_view text);
  // No lines, caret and selection at (0, 0); the undo list is kept.
  void Clear();
  const std::vector<std::string>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Length of `row` (0 for a row outside the text).
  int LineLength(int row) const;

  // ---- Caret and selection ----------------------------------------------------
  TTextPoint Caret() const { return caret_; }
  TTextPoint Anchor() const { return anchor_; }
  TTextPoint SelEnd() const { return end_; }
  bool HasSelection() const { return anchor_ != end_; }
  // The selection's start and end, in text order.
  std::pair<TTextPoint, TTextPoint> SelectionRange() const;
  // The characters between the selection's start and end, line breaks
  // (CR LF) included.
  std::string SelectedText() const;
  // `p` limited to the text: row to 0 .. last line, column to 0 .. its length.
  TTextPoint Clamp(TTextPoint p) const;
  TTextPoint EndOfText() const;

  // Caret, anchor and end to `p` (clamped).
  void SetCaret(TTextPoint p);
  // Selects from `anchor` to `end` (clamped); the caret goes to `end`.
  void SetSelection(TTextPoint anchor, TTextPoint end);
  void SelectAll() { SetSelection({0, 0}, EndOfText()); }
  // The caret (and the selection end) to `to`, clamped; with `extend` the
  // anchor stays, otherwise it follows.
  void MoveCaret(TTextPoint to, bool extend);
  // One column; at a line start to the end of the previous line, at a line
  // end to the start of the next.
  void CharLeft(bool extend);
  void CharRight(bool extend);
  // By words: over blanks, then over the word; at a line start (end) to the
  // end of the previous (start of the next) line.
  void WordLeft(bool extend);
  void WordRight(bool extend);
  // `delta` rows up (negative) or down, the column kept where the row is
  // long enough.
  void MoveRows(int delta, bool extend);
  // Start of the line, or of the text with `wholeText`.
  void Home(bool wholeText, bool extend);
  // End of the line, or of the text with `wholeText`.
  void End(bool wholeText, bool extend);
  // Selects the word around the caret, bounded by blanks.
  void SelectWordAtCaret();

  // ---- Editing (each one undo step unless noted) --------------------------------
  bool InsertMode() const { return insertMode_; }
  void ToggleInsertMode();
  // Typed characters (printable bytes): they replace the selection, if any,
  // and go in at the caret in insert mode or over the characters under it in
  // overwrite mode (appended at the line end). Word characters typed one
  // after another make one undo step.
  void TypeText(std::string_view bytes);
  // A line break: the new line starts with the leading blanks and tabs of
  // the current one and, in insert mode, the rest of the line after the
  // caret; in overwrite mode an indented line opens below.
  void TypeEnter();
  // Insert mode: three blanks at the caret (true). Overwrite mode: the caret
  // moves three columns and nothing changes (false).
  bool TypeTab();
  // Deletes the selection; at column 0 joins the line to the previous one;
  // at the end of the leading blanks back to the indentation of the nearest
  // earlier line indented less; otherwise one character. False when there
  // was nothing to delete.
  bool Backspace();
  // Deletes the selection, else the character at the caret, or at a line end
  // joins the next line. False when there was nothing to delete.
  bool DeleteForward();
  // Deletes the selection (a selection of the whole text leaves no lines).
  // False without a selection.
  bool EraseSelection();
  // The selection (or nothing) replaced by `bytes`; the caret after them.
  void InsertText(std::string_view bytes);
  // The selection (or nothing) replaced by `text`, which becomes the
  // selection; the caret at its end.
  void ReplaceSelection(std::string_view text);
  // The whole text replaced by `text` (any line ends) as one undo step;
  // caret and selection keep their places, limited to the new text.
  void ReplaceAll(std::string_view text);

  // ---- Undo ----------------------------------------------------------------------
  // Restores the newest snapshot and removes it; false when there is none.
  bool Undo();
  std::size_t UndoCount() const { return undo_.size(); }
  // Bytes of text the snapshots hold together.
  std::size_t UndoBytes() const { return undoBytes_; }

 private:
  void Collapse(TTextPoint p);  // caret, anchor and end to p
  void EnsureLine();
  TTextPoint Insert(TTextPoint at, std::string_view text);
  void Erase(TTextPoint from, TTextPoint to);
  void DeleteSelection();
  // Takes the snapshot of a new undo step.
  void PushUndo();
  // One undo step: the text from `from` to `to` erased, the caret at `from`.
  void EraseAsEdit(TTextPoint from, TTextPoint to);

  std::vector<std::string> lines_;
  TTextPoint caret_;
  TTextPoint anchor_;
  TTextPoint end_;
  bool insertMode_ = true;

  std::deque<TUndoRec> undo_;
  std::size_t undoBytes_ = 0;
  std::size_t undoBudget_;
  // The newest snapshot belongs to the word being typed: further word
  // characters join it.
  bool typingWord_ = false;
};

}  // namespace vidoka::engine::ui
