// The program editor: a self-drawn, single-font text editor with syntax
// colouring, its own scroll bars, a blinking caret, mouse and keyboard
// selection, clipboard commands, a whole-text undo and an optional
// completion pop-up.
//
// The text, caret, selection, editing operations and undo live in
// TEditorText; the colouring in the engine's ColourScanner. This widget maps
// keys and the mouse to them, scrolls, draws and talks to the clipboard.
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
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ColourScanner.h"
#include "engine/ui/prgEditorText.h"

class QListWidget;
class QListWidgetItem;
class QScrollBar;
class QTimer;

namespace vidoka::engine::ui {

// ---- Drawing inspection ----------------------------------------------------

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

// ---- The control -----------------------------------------------------------

class TPrgEditor : public QWidget {
  Q_OBJECT

 public:
  // Thickness of the scroll bars.
  static constexpr int kBarSize = 19;
  // Left margin of the text in the drawing buffer.
  static constexpr int kMargin = 2;
  // Page Up / Page Down move this many rows.
  static constexpr int kPageRows = 10;
  static constexpr std::size_t kUndoBudget = TEditorText::kUndoBudget;

  explicit TPrgEditor(QWidget* parent = nullptr);
  ~TPrgEditor() override;

  // ---- Text -----------------------------------------------------------------
  // The lines, each followed by carriage return and line feed.
  std::string Text() const { return text_.Text(); }
  // Replaces all lines (carriage return, line feed or both end a line; a
  // final line end does not start another line). Caret and selection go to
  // (0, 0), the view follows the caret and the undo list is emptied.
  void SetText(std::string_view text);
  const std::vector<std::string>& Lines() const { return text_.Lines(); }
  int LineCount() const { return text_.LineCount(); }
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

  // ---- Marked rows ----------------------------------------------------------
  // Rows drawn on a background of their own, behind the selection and the
  // text: the row a run is executing and the row of a step that failed (the
  // error mark covers the run mark on the same row). -1 marks nothing; a row
  // beyond the text is kept but not drawn.
  enum class TRowMark { Run, Error };
  static constexpr int kRowMarkCount = 2;
  void SetRowMark(TRowMark mark, int row);
  int RowMark(TRowMark mark) const { return rowMarks_[static_cast<std::size_t>(mark)]; }
  static QColor RowMarkColor(TRowMark mark);

  // ---- Caret and selection -------------------------------------------------
  TTextPoint Caret() const { return text_.Caret(); }
  TTextPoint Anchor() const { return text_.Anchor(); }
  TTextPoint SelEnd() const { return text_.SelEnd(); }
  // Puts the caret at `p` (clamped to the text), empties the selection and
  // brings the caret into view.
  void SetCaret(TTextPoint p);
  // Selects from `anchor` to `end` (clamped); the caret goes to `end`.
  void SetSelection(TTextPoint anchor, TTextPoint end);
  bool HasSelection() const { return text_.HasSelection(); }
  // The characters between the selection's start and end, line breaks
  // (CR LF) included.
  std::string SelectedText() const { return text_.SelectedText(); }
  // Replaces the selection (or inserts at the caret) with `text`, which then
  // becomes the selection; the caret goes to its end. Undoable.
  void ReplaceSelection(std::string_view text);
  // The whole text replaced as one undo step (an edit: TextEdited follows).
  void ReplaceAll(std::string_view text);
  void SelectAll();

  // ---- Commands (also reached by their keys) -------------------------------
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // Restores the newest snapshot and removes it; false when there is none.
  bool Undo();
  std::size_t UndoCount() const { return text_.UndoCount(); }

  // ---- Settings -------------------------------------------------------------
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  bool InsertMode() const { return text_.InsertMode(); }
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
  void OnTimer();
  void SetTimerInterval(int ms);
  void ScrollToCaret();
  TTextPoint CellAt(QPoint pos) const;

  // After the caret moved without a change: caret shown, view follows.
  void AfterMove();
  // After a change the user made: the view follows, TextEdited.
  void AfterEdit();

  // Keys and typing.
  bool HandleKeyDown(QKeyEvent* e);
  bool IsHandledShortcut(const QKeyEvent* e) const;
  void UndoByKey();
  void TypeText(const QString& text);
  void ShowCompletion();
  void HideCompletion();
  void AcceptCompletion(QListWidgetItem* item);

  // Drawing.
  bool CommentStateAt(int row) const;
  static ColorIndex RunColorIndex(const TColourToken& t);
  static bool RunBold(const TColourToken& t);

  TEditorText text_;
  int firstRow_ = 0;
  int firstCol_ = 0;
  bool readOnly_ = false;
  THighLightMode mode_ = THighLightMode::hmPascal;
  TKeywordSet keywords_;
  std::array<QColor, kColorCount> colors_;
  std::array<int, kRowMarkCount> rowMarks_{-1, -1};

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
