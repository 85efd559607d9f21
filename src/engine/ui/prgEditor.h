// The program editor: a self-drawn, single-font text editor with syntax
// colouring, its own scroll bars, a blinking caret, mouse and keyboard
// selection, clipboard commands, a whole-text undo and an optional
// completion pop-up.
//
// The text is a list of code-page-1250 lines (the engine's bytes); Unicode
// appears only where the user types, pastes or sees characters. A typed or
// pasted character that code page 1250 cannot hold is refused with a beep.
#pragma once

#include <QColor>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <QWidget>

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QScrollBar;
class QTimer;

namespace vidoka::engine::ui {

// ---- Colouring -------------------------------------------------------------

enum class THighLightMode { hmNone, hmLogo, hmPascal };

enum class TTokenClass { Plain, String, Number, Keyword, Delimiter, Variable };

// One colouring token of a line: `Len` characters from column `Start`.
struct TColourToken {
  int Start = 0;
  int Len = 0;
  TTokenClass Class = TTokenClass::Plain;
  bool Comment = false;  // lies inside a comment
};

// The keyword list an owner gives the editor, indexed for lookup by the
// upper-cased (case-folded) text of a token.
class TKeywordSet {
 public:
  void Assign(std::vector<std::string> words);
  const std::vector<std::string>& Words() const { return words_; }
  // True when the case-folded `word` is one of the words.
  bool Contains(std::string_view foldedWord) const;

 private:
  std::vector<std::string> words_;  // as given
  std::vector<std::string> index_;  // sorted, without duplicates
};

// Cuts one line into colouring tokens (into `out`, which is cleared first).
// `inBlockComment` carries the state of a `{ }` comment of hmPascal from the
// end of the line before and is left at the state of this line's end.
void ColourTokens(std::string_view line, THighLightMode mode, const TKeywordSet& keywords,
                  bool& inBlockComment, std::vector<TColourToken>& out);

// The `{ }` comment state of hmPascal at the end of `line`, given the state
// at its start: the same rules as ColourTokens, without building tokens.
bool BlockCommentAfter(std::string_view line, bool inBlockComment);

// How one token is drawn.
struct TStyleRun {
  int Start = 0;
  int Len = 0;
  TTokenClass Class = TTokenClass::Plain;
  bool Comment = false;
  bool Bold = false;
  QColor Color;
};

// The runs of one drawn row.
struct TRowStyle {
  int Row = 0;
  std::vector<TStyleRun> Runs;
};

// ---- Positions and undo ----------------------------------------------------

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

// A snapshot taken before every change.
struct TUndoRec {
  std::string Text;
  int32_t CaretCol = 0;
  int32_t CaretRow = 0;
  int32_t AnchorCol = 0;
  int32_t AnchorRow = 0;
  int32_t EndCol = 0;
  int32_t EndRow = 0;
};

// ---- The control -----------------------------------------------------------

class TPrgEditor : public QWidget {
  Q_OBJECT

 public:
  // Thickness of the scroll bars.
  static constexpr int kBarSize = 19;
  // Left margin of the text in the drawing buffer.
  static constexpr int kMargin = 2;
  static constexpr int kTabWidth = 3;
  // Page Up / Page Down move this many rows.
  static constexpr int kPageRows = 10;
  // The snapshots of the undo list together hold at most this many bytes of
  // text; the oldest ones are dropped beyond it (the newest always stays).
  static constexpr std::size_t kUndoBudget = std::size_t{64} << 20;

  explicit TPrgEditor(QWidget* parent = nullptr);
  ~TPrgEditor() override;

  // The spellings of the primitive table's main part, sorted: the keyword
  // list of a Logo program editor.
  static std::vector<std::string> PrimitiveKeywords();

  // ---- Text -----------------------------------------------------------------
  // The lines, each followed by carriage return and line feed.
  std::string Text() const;
  // Replaces all lines (carriage return, line feed or both end a line; a
  // final line end does not start another line). Caret and selection go to
  // (0, 0), the view follows the caret and the undo list is emptied.
  void SetText(std::string_view text);
  const std::vector<std::string>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // No lines, caret and selection at (0, 0); the undo list is kept.
  void Clear();
  // Writes the lines as text lines (CR LF) through a temporary file renamed
  // over `fileName`; false (with the reason in `error`) when that fails.
  bool SaveToFile(const QString& fileName, QString* error = nullptr) const;

  // ---- View -----------------------------------------------------------------
  int FirstRow() const { return firstRow_; }
  // Values at or beyond the last line index are ignored, negative ones
  // become 0.
  void SetFirstRow(int row);
  int FirstColumn() const { return firstCol_; }
  // Centres `row`: FirstRow becomes row minus half the rows that fit in the
  // control's height, limited to the lines. With `moveCaret` the caret goes
  // to the start of `row` and the selection is emptied.
  void GoToRow(int row, bool moveCaret, bool redraw);
  // Schedules a repaint of the buffer, updating the scroll bars when asked.
  void Redraw(bool updateScrollBars = true);

  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  int VisibleRows() const;
  int VisibleColumns() const;
  QRect BufferRect() const;  // the drawing area, in widget coordinates

  // ---- Caret and selection -------------------------------------------------
  TTextPoint Caret() const { return caret_; }
  TTextPoint Anchor() const { return anchor_; }
  TTextPoint SelEnd() const { return end_; }
  // Puts the caret at `p` (clamped to the text), empties the selection and
  // brings the caret into view.
  void SetCaret(TTextPoint p);
  // Selects from `anchor` to `end` (clamped); the caret goes to `end`.
  void SetSelection(TTextPoint anchor, TTextPoint end);
  bool HasSelection() const { return anchor_ != end_; }
  // The characters between the selection's start and end, line breaks
  // (CR LF) included.
  std::string SelectedText() const;
  // Replaces the selection (or inserts at the caret) with `text`, which then
  // becomes the selection; the caret goes to its end. Undoable.
  void ReplaceSelection(std::string_view text);
  void SelectAll();

  // ---- Commands (also reached by their keys) -------------------------------
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // Restores the newest snapshot and removes it; false when there is none.
  bool Undo();
  std::size_t UndoCount() const { return undo_.size(); }

  // ---- Settings -------------------------------------------------------------
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  bool InsertMode() const { return insertMode_; }
  THighLightMode HighLightMode() const { return mode_; }
  void SetHighLightMode(THighLightMode mode);
  // The keyword list (compared with the upper-cased tokens).
  const std::vector<std::string>& Keywords() const { return keywords_.Words(); }
  void SetKeywords(std::vector<std::string> words);

  QColor ColorBack() const { return colors_[kBack]; }
  QColor ColorComment() const { return colors_[kComment]; }
  QColor ColorString() const { return colors_[kString]; }
  QColor ColorNumber() const { return colors_[kNumber]; }
  QColor ColorText() const { return colors_[kText]; }
  QColor ColorSelect() const { return colors_[kSelect]; }
  QColor ColorVar() const { return colors_[kVar]; }
  void SetColorBack(const QColor& c) { SetColor(kBack, c); }
  void SetColorComment(const QColor& c) { SetColor(kComment, c); }
  void SetColorString(const QColor& c) { SetColor(kString, c); }
  void SetColorNumber(const QColor& c) { SetColor(kNumber, c); }
  void SetColorText(const QColor& c) { SetColor(kText, c); }
  void SetColorSelect(const QColor& c) { SetColor(kSelect, c); }
  void SetColorVar(const QColor& c) { SetColor(kVar, c); }

  // ---- Inspection -----------------------------------------------------------
  // How the rows that a redraw draws are coloured (the same computation the
  // drawing uses).
  std::vector<TRowStyle> VisibleStyles() const;
  // Whether the blink phase currently shows the caret.
  bool CaretShown() const { return blinkOn_; }
  QScrollBar* VerticalBar() const { return vBar_; }
  QScrollBar* HorizontalBar() const { return hBar_; }
  // The completion list: hidden until Ctrl + Space leaves items in it.
  QListWidget* CompletionList() const { return completion_; }
  // Paints the visible rows into the off-screen buffer and returns it.
  const QImage& RenderBuffer();

 signals:
  // After every change the user makes to the text (typing, editing keys,
  // clipboard, undo, completion); not for SetText, Clear or
  // ReplaceSelection.
  void TextEdited();
  // Insert switched between insert and overwrite mode.
  void ModeChange();
  // Ctrl + Space: the owner may fill CompletionList() now.
  void Query();

 protected:
  // The system beep; a hook so that a refusal can be observed.
  virtual void Beep();

  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum ColorIndex { kBack, kComment, kString, kNumber, kText, kSelect, kVar, kColorCount };

  void SetColor(ColorIndex index, const QColor& c);
  void UpdateMetrics();
  void LayoutChildren();
  void UpdateScrollBars();
  void OnBarMoved();
  void OnTimer();
  void SetTimerInterval(int ms);

  // Text helpers.
  TTextPoint Clamp(TTextPoint p) const;
  void ClampAll();
  TTextPoint EndOfText() const;
  std::size_t OffsetOf(TTextPoint p) const;
  void EnsureLine();
  TTextPoint Insert(TTextPoint at, std::string_view text);
  void Erase(TTextPoint from, TTextPoint to);
  void DeleteSelection();
  void Collapse(TTextPoint p);  // caret, anchor and end to p
  void PushUndo();
  void AfterEdit();
  // One undoable edit: the selection replaced by `bytes` (none: deleted),
  // the caret after them.
  void ReplaceAsEdit(std::string_view bytes);
  // One undoable edit: the text from `from` to `to` erased, the caret at
  // `from`.
  void EraseAsEdit(TTextPoint from, TTextPoint to);
  void ScrollToCaret();
  TTextPoint CellAt(QPoint pos) const;

  // Keys and typing.
  bool HandleKeyDown(QKeyEvent* e);
  bool IsHandledShortcut(const QKeyEvent* e) const;
  void Move(TTextPoint to, bool extend);
  void WordLeft(bool extend);
  void WordRight(bool extend);
  void Backspace();
  void DeleteForward();
  void TypeEnter();
  void TypeTab();
  void TypeText(const QString& text);
  void ShowCompletion();
  void HideCompletion();
  void AcceptCompletion(QListWidgetItem* item);

  // Drawing.
  bool CommentStateAt(int row) const;
  static ColorIndex RunColorIndex(const TColourToken& t);
  static bool RunBold(const TColourToken& t);

  std::vector<std::string> lines_;
  TTextPoint caret_;
  TTextPoint anchor_;
  TTextPoint end_;
  int firstRow_ = 0;
  int firstCol_ = 0;
  bool insertMode_ = true;
  bool readOnly_ = false;
  THighLightMode mode_ = THighLightMode::hmPascal;
  TKeywordSet keywords_;
  std::array<QColor, kColorCount> colors_;
  std::deque<TUndoRec> undo_;
  std::size_t undoBytes_ = 0;

  int lineHeight_ = 1;
  int charWidth_ = 1;
  int ascent_ = 0;
  QRawFont rawNormal_;
  QRawFont rawBold_;
  std::array<quint32, 256> glyphNormal_{};
  std::array<quint32, 256> glyphBold_{};
  QImage buffer_;

  QScrollBar* vBar_ = nullptr;
  QScrollBar* hBar_ = nullptr;
  QListWidget* completion_ = nullptr;
  QTimer* timer_ = nullptr;
  bool blinkOn_ = true;
  bool updatingBars_ = false;

  // Mouse state.
  bool dragging_ = false;
  QPoint dragPos_;             // where the mouse is while dragging
  int dragScroll_ = 0;         // rows per tick while the mouse is outside
  bool ignoreMouseUp_ = false; // the release that follows a double click
  int wheelRest_ = 0;          // wheel angle not yet turned into notches

  mutable std::vector<TColourToken> tokens_;  // reused by the drawing
};

}  // namespace vidoka::engine::ui
