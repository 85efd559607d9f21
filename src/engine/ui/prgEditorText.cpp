/*
 * Holds the editor's text as a vector of byte lines, together with a caret, a selection anchor and
 * end, an insert or overwrite mode and a bounded list of whole-text undo snapshots. Stored points
 * may lie outside the lines after a change, so every method clamps them with Clamp before use. The
 * editing methods take a snapshot with PushUndo before changing the lines; consecutive word
 * characters share one snapshot through typingWord_, which each caret or selection change clears.
 * Insert and Erase change the lines without undo, and the editing methods build on them with
 * DeleteSelection and Collapse.
 */
#include "engine/ui/prgEditorText.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace vidoka::engine::ui {
namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Sizes above INT_MAX are capped so that the conversion to int cannot overflow.
int Len(const std::string& s) { return static_cast<int>(std::min<std::size_t>(s.size(), INT_MAX)); }

// Number of leading blanks and tabs.
int Indentation(const std::string& line) {
  int n = 0;
  while (n < Len(line) && IsBlank(line[static_cast<std::size_t>(n)])) ++n;
  return n;
}

bool IsBlankLine(const std::string& line) { return Indentation(line) == Len(line); }

// Pieces of a text between its line breaks (CR LF, CR or LF): one more
// piece than there are line breaks.
std::vector<std::string> SplitAtLineBreaks(std::string_view text) {
  // "a\r\nb\rc" gives "a", "b", "c"; "x\n" gives "x" and ""; an empty text gives one empty piece.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    pieces.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// The lines of a whole text: a final line break does not start a line.
std::vector<std::string> LinesOf(std::string_view text) {
  // "a\r\n\r\n" splits into "a", "", "" and loses the last piece, giving "a" and ""; "" gives no
  // lines at all.
  if (text.empty()) return {};
  std::vector<std::string> lines = SplitAtLineBreaks(text);
  if (text.back() == '\r' || text.back() == '\n') lines.pop_back();
  return lines;
}

}  // namespace

// ---- Text ----------------------------------------------------------------------

std::string TEditorText::Text() const {
  std::size_t size = 0;
  // The size is summed first (each line plus 2 for CR LF) so the result is allocated once; no
  // lines give an empty string.
  for (const std::string& line : lines_) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TEditorText::SetText(std::string_view text) {
  lines_ = LinesOf(text);
  Collapse({0, 0});
  // Unlike Clear, loading a text also drops the undo snapshots.
  undo_.clear();
  undoBytes_ = 0;
  typingWord_ = false;
}

void TEditorText::Clear() {
  lines_.clear();
  Collapse({0, 0});
  typingWord_ = false;
}

int TEditorText::LineLength(int row) const {
  if (row < 0 || row >= LineCount()) return 0;
  return Len(lines_[static_cast<std::size_t>(row)]);
}

// ---- Positions -----------------------------------------------------------------

TTextPoint TEditorText::Clamp(TTextPoint p) const {
  // On an empty text only (0, 0) exists; otherwise the row is limited first, then the column to
  // that row's length, e.g. (50, 3) on a 10-byte row 3 becomes (10, 3).
  if (lines_.empty()) return {0, 0};
  p.Row = std::clamp(p.Row, 0, LineCount() - 1);
  p.Col = std::clamp(p.Col, 0, Len(lines_[static_cast<std::size_t>(p.Row)]));
  return p;
}

TTextPoint TEditorText::EndOfText() const {
  if (lines_.empty()) return {0, 0};
  return {Len(lines_.back()), LineCount() - 1};
}

std::pair<TTextPoint, TTextPoint> TEditorText::SelectionRange() const {
  TTextPoint s = Clamp(anchor_);
  TTextPoint e = Clamp(end_);
  // After the swap s is not after e, whichever way the user selected.
  if (e < s) std::swap(s, e);
  return {s, e};
}

std::string TEditorText::SelectedText() const {
  const auto [s, e] = SelectionRange();
  if (s == e) return {};
  const std::string& first = lines_[static_cast<std::size_t>(s.Row)];
  if (s.Row == e.Row) {
    return first.substr(static_cast<std::size_t>(s.Col), static_cast<std::size_t>(e.Col - s.Col));
  }
  // E.g. lines "abcd", "ef", "gh" selected from (2, 0) to (1, 2) give "cd\r\nef\r\ng".
  std::string text = first.substr(static_cast<std::size_t>(s.Col));
  for (int r = s.Row + 1; r < e.Row; ++r) {
    text += "\r\n";
    text += lines_[static_cast<std::size_t>(r)];
  }
  text += "\r\n";
  text += lines_[static_cast<std::size_t>(e.Row)].substr(0, static_cast<std::size_t>(e.Col));
  return text;
}

// ---- Caret and selection -------------------------------------------------------

void TEditorText::Collapse(TTextPoint p) {
  // No clamping here; callers pass points that are already clamped or (0, 0).
  caret_ = p;
  anchor_ = p;
  end_ = p;
}

void TEditorText::SetCaret(TTextPoint p) {
  typingWord_ = false;
  Collapse(Clamp(p));
}

void TEditorText::SetSelection(TTextPoint anchor, TTextPoint end) {
  typingWord_ = false;
  anchor_ = Clamp(anchor);
  caret_ = end_ = Clamp(end);
}

void TEditorText::MoveCaret(TTextPoint to, bool extend) {
  typingWord_ = false;
  caret_ = end_ = Clamp(to);
  // end_ always follows the caret; extending keeps only the anchor.
  if (!extend) anchor_ = caret_;
}

void TEditorText::CharLeft(bool extend) {
  const TTextPoint c = Clamp(caret_);
  // At a row start the caret wraps to the end of the row above; at (0, 0) MoveCaret still runs, so
  // without extend the selection collapses.
  if (c.Col > 0) return MoveCaret({c.Col - 1, c.Row}, extend);
  if (c.Row > 0) return MoveCaret({LineLength(c.Row - 1), c.Row - 1}, extend);
  MoveCaret(c, extend);
}

void TEditorText::CharRight(bool extend) {
  const TTextPoint c = Clamp(caret_);
  if (c.Col < LineLength(c.Row)) return MoveCaret({c.Col + 1, c.Row}, extend);
  if (c.Row < LineCount() - 1) return MoveCaret({0, c.Row + 1}, extend);
  MoveCaret(c, extend);
}

void TEditorText::WordLeft(bool extend) {
  TTextPoint p = Clamp(caret_);
  if (lines_.empty()) return MoveCaret(p, extend);
  if (p.Col == 0) {
    if (p.Row > 0) p = {LineLength(p.Row - 1), p.Row - 1};
    return MoveCaret(p, extend);
  }
  const std::string& line = lines_[static_cast<std::size_t>(p.Row)];
  while (p.Col > 0 && IsBlank(line[static_cast<std::size_t>(p.Col - 1)])) --p.Col;
  while (p.Col > 0 && !IsBlank(line[static_cast<std::size_t>(p.Col - 1)])) --p.Col;
  MoveCaret(p, extend);
}

void TEditorText::WordRight(bool extend) {
  TTextPoint p = Clamp(caret_);
  if (lines_.empty()) return MoveCaret(p, extend);
  const std::string& line = lines_[static_cast<std::size_t>(p.Row)];
  if (p.Col >= Len(line)) {
    if (p.Row < LineCount() - 1) p = {0, p.Row + 1};
    return MoveCaret(p, extend);
  }
  while (p.Col < Len(line) && !IsBlank(line[static_cast<std::size_t>(p.Col)])) ++p.Col;
  while (p.Col < Len(line) && IsBlank(line[static_cast<std::size_t>(p.Col)])) ++p.Col;
  MoveCaret(p, extend);
}

void TEditorText::MoveRows(int delta, bool extend) {
  const TTextPoint c = Clamp(caret_);
  // The column is kept and MoveCaret clamps it to the target row, so Page Down near the end stops
  // on the last line.
  MoveCaret({c.Col, c.Row + delta}, extend);
}

void TEditorText::Home(bool wholeText, bool extend) {
  MoveCaret(wholeText ? TTextPoint{0, 0} : TTextPoint{0, Clamp(caret_).Row}, extend);
}

void TEditorText::End(bool wholeText, bool extend) {
  const int row = Clamp(caret_).Row;
  MoveCaret(wholeText ? EndOfText() : TTextPoint{LineLength(row), row}, extend);
}

void TEditorText::SelectWordAtCaret() {
  typingWord_ = false;
  if (lines_.empty()) return;
  const TTextPoint c = Clamp(caret_);
  const std::string& line = lines_[static_cast<std::size_t>(c.Row)];
  int s = c.Col;
  int t = c.Col;
  while (s > 0 && !IsBlank(line[static_cast<std::size_t>(s - 1)])) --s;
  while (t < Len(line) && !IsBlank(line[static_cast<std::size_t>(t)])) ++t;
  anchor_ = {s, c.Row};
  caret_ = end_ = {t, c.Row};
}

// ---- Changing the lines (no undo) ----------------------------------------------

void TEditorText::EnsureLine() {
  if (lines_.empty()) lines_.emplace_back();
}

// A text without line breaks is inserted in place; otherwise the rest of the line moves behind the
// last piece. E.g. "abXY" with "1\r\n2" at column 2 gives "ab1" and "2XY", returning (1, row + 1),
// the point after the inserted text.
TTextPoint TEditorText::Insert(TTextPoint at, std::string_view text) {
  EnsureLine();
  at = Clamp(at);
  std::vector<std::string> pieces = SplitAtLineBreaks(text);
  std::string& line = lines_[static_cast<std::size_t>(at.Row)];
  const auto col = static_cast<std::size_t>(at.Col);
  if (pieces.size() == 1) {
    line.insert(col, pieces.front());
    return {at.Col + Len(pieces.front()), at.Row};
  }
  std::string tail = line.substr(col);
  line.erase(col);
  line += pieces.front();
  const TTextPoint end{Len(pieces.back()), at.Row + static_cast<int>(pieces.size()) - 1};
  pieces.back() += tail;
  lines_.insert(lines_.begin() + at.Row + 1, std::make_move_iterator(pieces.begin() + 1),
                std::make_move_iterator(pieces.end()));
  return end;
}

void TEditorText::Erase(TTextPoint from, TTextPoint to) {
  from = Clamp(from);
  to = Clamp(to);
  if (to < from) std::swap(from, to);
  if (from == to) return;
  std::string& first = lines_[static_cast<std::size_t>(from.Row)];
  if (from.Row == to.Row) {
    first.erase(static_cast<std::size_t>(from.Col), static_cast<std::size_t>(to.Col - from.Col));
    return;
  }
  // Keeps the head of the first row, appends the tail of the last and drops the rows between:
  // "abc", "de", "fgh" erased from (1, 0) to (2, 2) leave "ah".
  first.erase(static_cast<std::size_t>(from.Col));
  first += lines_[static_cast<std::size_t>(to.Row)].substr(static_cast<std::size_t>(to.Col));
  lines_.erase(lines_.begin() + from.Row + 1, lines_.begin() + to.Row + 1);
}

void TEditorText::DeleteSelection() {
  const auto [s, e] = SelectionRange();
  if (s == e) {
    Collapse(Clamp(caret_));
    return;
  }
  if (s == TTextPoint{0, 0} && e == EndOfText()) {
    // Erase would leave one empty line; clearing makes LineCount 0.
    lines_.clear();  // a selection of the whole text empties the editor
  } else {
    Erase(s, e);
  }
  Collapse(s);
}

// ---- Editing -------------------------------------------------------------------

void TEditorText::ToggleInsertMode() {
  typingWord_ = false;
  insertMode_ = !insertMode_;
}

void TEditorText::TypeText(std::string_view bytes) {
  if (bytes.empty()) return;
  const bool word = std::none_of(bytes.begin(), bytes.end(), IsBlank);
  // A selection always ends the word (every selection change does), so a
  // joining character never replaces one.
  if (!(word && typingWord_)) PushUndo();
  // Must follow PushUndo, which clears typingWord_.
  typingWord_ = word;
  const bool replaced = HasSelection();
  DeleteSelection();
  EnsureLine();
  const TTextPoint p = Clamp(caret_);
  std::string& line = lines_[static_cast<std::size_t>(p.Row)];
  const auto col = static_cast<std::size_t>(p.Col);
  if (insertMode_ || replaced) {
    line.insert(col, bytes);
  } else {
    // Overwrite replaces as many bytes as are typed, fewer at the line end: "abc" with "xyz" typed
    // at column 2 becomes "abxyz".
    line.replace(col, std::min(bytes.size(), line.size() - col), bytes);
  }
  Collapse({p.Col + static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)), p.Row});
}

void TEditorText::TypeEnter() {
  PushUndo();
  DeleteSelection();
  EnsureLine();
  const TTextPoint p = Clamp(caret_);
  const std::string& line = lines_[static_cast<std::size_t>(p.Row)];
  // The new line copies the whole leading blank run of the current line, even when the caret sits
  // inside it.
  const std::string indent = line.substr(0, static_cast<std::size_t>(Indentation(line)));
  if (insertMode_) {
    // Insert mode splits the line at the caret; overwrite mode leaves the line whole and opens an
    // indented line below it.
    Collapse(Insert(p, "\r\n" + indent));
  } else {
    lines_.insert(lines_.begin() + p.Row + 1, indent);
    Collapse({Len(indent), p.Row + 1});
  }
}

bool TEditorText::TypeTab() {
  if (!insertMode_) {
    // Moves kTabWidth columns right; MoveCaret clamps at the line end.
    MoveCaret({caret_.Col + kTabWidth, caret_.Row}, false);
    return false;
  }
  InsertText(std::string(kTabWidth, ' '));
  return true;
}

void TEditorText::EraseAsEdit(TTextPoint from, TTextPoint to) {
  PushUndo();
  Erase(from, to);
  Collapse(from);
}

bool TEditorText::Backspace() {
  typingWord_ = false;
  if (EraseSelection()) return true;
  if (lines_.empty()) return false;
  const TTextPoint p = Clamp(caret_);
  if (p.Col == 0) {
    if (p.Row == 0) return false;
    // At a row start the line break before it goes, joining the row to the one above.
    EraseAsEdit({LineLength(p.Row - 1), p.Row - 1}, p);
    return true;
  }
  int target = p.Col - 1;
  // With the caret exactly at the end of the indentation Backspace outdents: for "if x", "  y", "
  // z" with the caret at (4, 2), row 1's indent 2 is less than 4, so two blanks go; without such a
  // row the target is 0. A line of blanks only counts as all indentation.
  if (p.Col == Indentation(lines_[static_cast<std::size_t>(p.Row)])) {
    // Back to the indentation of the nearest earlier line indented less
    // (lines holding only blanks say nothing about indentation).
    target = 0;
    for (int r = p.Row - 1; r >= 0; --r) {
      const std::string& above = lines_[static_cast<std::size_t>(r)];
      if (IsBlankLine(above)) continue;
      const int indent = Indentation(above);
      if (indent < p.Col) {
        target = indent;
        break;
      }
    }
  }
  EraseAsEdit({target, p.Row}, p);
  return true;
}

bool TEditorText::DeleteForward() {
  typingWord_ = false;
  if (EraseSelection()) return true;
  if (lines_.empty()) return false;
  const TTextPoint p = Clamp(caret_);
  TTextPoint next{p.Col + 1, p.Row};
  // At a line end the line break goes and the next row joins; at the end of the last row nothing
  // changes.
  if (p.Col >= LineLength(p.Row)) {
    if (p.Row >= LineCount() - 1) return false;
    next = {0, p.Row + 1};
  }
  EraseAsEdit(p, next);
  return true;
}

bool TEditorText::EraseSelection() {
  typingWord_ = false;
  if (!HasSelection()) return false;
  // Inserting nothing makes the deletion an undoable edit through InsertText.
  InsertText({});
  return true;
}

void TEditorText::InsertText(std::string_view bytes) {
  PushUndo();
  DeleteSelection();
  if (!bytes.empty()) Collapse(Insert(caret_, bytes));
}

void TEditorText::ReplaceSelection(std::string_view text) {
  PushUndo();
  DeleteSelection();
  const TTextPoint start = Clamp(caret_);
  // Unlike InsertText this also inserts an empty text, which through EnsureLine leaves one empty
  // line when the whole text was selected.
  const TTextPoint end = Insert(start, text);
  anchor_ = start;
  caret_ = end_ = end;
}

void TEditorText::ReplaceAll(std::string_view text) {
  PushUndo();
  lines_ = LinesOf(text);
  // Caret and selection keep their coordinates, clamped to the new lines.
  caret_ = Clamp(caret_);
  anchor_ = Clamp(anchor_);
  end_ = Clamp(end_);
}

// ---- Undo ----------------------------------------------------------------------

void TEditorText::PushUndo() {
  typingWord_ = false;
  TUndoRec rec;
  rec.Text = Text();
  rec.CaretCol = caret_.Col;
  rec.CaretRow = caret_.Row;
  rec.AnchorCol = anchor_.Col;
  rec.AnchorRow = anchor_.Row;
  rec.EndCol = end_.Col;
  rec.EndRow = end_.Row;
  undoBytes_ += rec.Text.size();
  undo_.push_back(std::move(rec));
  // The oldest snapshots go first, but the newest always stays, even when it alone exceeds the
  // budget.
  while (undoBytes_ > undoBudget_ && undo_.size() > 1) {
    undoBytes_ -= undo_.front().Text.size();
    undo_.pop_front();
  }
}

bool TEditorText::Undo() {
  typingWord_ = false;
  if (undo_.empty()) return false;
  TUndoRec rec = std::move(undo_.back());
  undo_.pop_back();
  undoBytes_ -= rec.Text.size();
  // Text() and LinesOf round-trip: CR LF after each line returns the same lines, and no lines
  // return no lines.
  lines_ = LinesOf(rec.Text);
  caret_ = Clamp({rec.CaretCol, rec.CaretRow});
  anchor_ = Clamp({rec.AnchorCol, rec.AnchorRow});
  end_ = Clamp({rec.EndCol, rec.EndRow});
  return true;
}

}  // namespace vidoka::engine::ui
