// The program editor widget: construction, view and scroll bars, the text
// interface, clipboard, completion list, caret blink and drawing. Keys and
// the mouse are in prgEditorInput.cpp.
#include "engine/ui/prgEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/core/Cp1250.h"
#include "platform/qt/Cp1250Qt.h"
#include "platform/qt/ProgramFile.h"

namespace vidoka::engine::ui {
namespace {

// Clamps a line's byte count to INT_MAX so that it fits the int columns used throughout; a 10-byte
// line gives 10.
int Len(const std::string& s) { return static_cast<int>(std::min<std::size_t>(s.size(), INT_MAX)); }

}  // namespace

// ---- Construction and settings ---------------------------------------------------

TPrgEditor::TPrgEditor(QWidget* parent) : QWidget(parent) {
  // Seven colour slots indexed by ColorIndex. The painter looks up one per token, and SetColor can
  // replace any of them later.
  colors_[kBack] = QColor(0xFF, 0xFF, 0xCC);    // Windows 0xCCFFFF
  colors_[kComment] = QColor(0x00, 0x80, 0x00); // green
  colors_[kString] = QColor(0x00, 0x00, 0xFF);  // blue
  colors_[kNumber] = QColor(0xFF, 0x00, 0x00);  // red
  colors_[kText] = QColor(0x00, 0x00, 0x00);    // black
  colors_[kSelect] = QColor(0xC0, 0xC0, 0xC0);  // silver
  colors_[kVar] = QColor(0x00, 0x80, 0x80);     // teal

  // StrongFocus lets a click or Tab give the editor the focus, which the keys and the caret blink
  // need. The paint event covers every pixel (the buffer plus the corner square), so it is marked
  // opaque.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setCursor(Qt::IBeamCursor);

  // The bars are child widgets that LayoutChildren places in a kBarSize strip along the right and
  // bottom edges. They take no focus, so keys always stay with the editor.
  vBar_ = new QScrollBar(Qt::Vertical, this);
  hBar_ = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar* bar : {vBar_, hBar_}) {
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setCursor(Qt::ArrowCursor);
  }
  // Bar values are in pixels, so dividing by the line height gives the first row: value 85 with
  // 17-pixel lines gives row 5. updatingBars_ ignores the values that UpdateScrollBars sets
  // itself.
  connect(vBar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (updatingBars_) return;
    firstRow_ = std::clamp(value / lineHeight_, 0, std::max(0, LineCount() - 1));
    Redraw(false);
  });
  connect(hBar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (updatingBars_) return;
    // The same for columns: value / charWidth_ gives the first visible column.
    firstCol_ = std::max(0, value / charWidth_);
    Redraw(false);
  });

  // The completion list stays a hidden child until ShowCompletion. The event filter catches its
  // Return, Enter and Escape keys and its loss of focus.
  completion_ = new QListWidget(this);
  completion_->resize(100, 200);
  completion_->hide();
  completion_->installEventFilter(this);
  connect(completion_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { AcceptCompletion(item); });

  // A 250 ms tick drives the caret blink. SetTimerInterval may change the interval while a drag
  // scrolls.
  timer_ = new QTimer(this);
  timer_->setInterval(250);
  // Runs while the editor has the focus (the caret blinks), while it lets
  // the caret fade after losing it, and while a drag scrolls.
  connect(timer_, &QTimer::timeout, this, [this] { OnTimer(); });

  // All geometry assumes every byte is charWidth_ wide, so the font must be fixed-pitch.
  // UpdateMetrics is called directly so that the metrics exist before the first layout.
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setPointSize(11);
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  setFont(f);
  UpdateMetrics();
  resize(150, 250);
  LayoutChildren();
  UpdateScrollBars();
}

TPrgEditor::~TPrgEditor() = default;

void TPrgEditor::SetHighLightMode(THighLightMode mode) {
  mode_ = mode;
  Redraw(false);
}

void TPrgEditor::SetKeywords(std::vector<std::string> words) {
  keywords_.Assign(std::move(words));
  Redraw(false);
}

void TPrgEditor::SetColor(ColorIndex index, const QColor& c) {
  colors_[index] = c;
  Redraw(false);
}

// Any negative row becomes -1, meaning no mark. The editor repaints only on a real change, so
// callers such as the run follower may call this often.
void TPrgEditor::SetRowMark(TRowMark mark, int row) {
  int& kept = rowMarks_[static_cast<std::size_t>(mark)];
  row = std::max(-1, row);
  if (kept == row) return;
  kept = row;
  Redraw(false);
}

QColor TPrgEditor::RowMarkColor(TRowMark mark) {
  // A soft blue beside the editor's pale yellow; a light red that keeps
  // every text colour readable.
  return mark == TRowMark::Run ? QColor(0xC8, 0xE0, 0xFF) : QColor(0xFF, 0xA8, 0xA8);
}

// Both metrics are kept at least 1 because VisibleRows, VisibleColumns and the bar handlers divide
// by them.
void TPrgEditor::UpdateMetrics() {
  const QFontMetrics fm(font());
  lineHeight_ = std::max(1, fm.height());
  charWidth_ = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
  ascent_ = fm.ascent();

  QFont bold = font();
  bold.setBold(true);
  rawNormal_ = QRawFont::fromFont(font());
  rawBold_ = QRawFont::fromFont(bold);

  // One glyph per code-page-1250 byte; control characters show as blanks.
  std::array<QChar, 256> chars;
  // Builds a glyph index for every byte once, so drawing needs no text shaping. count is reset
  // before each lookup because glyphIndexesForChars writes to it. The tables stay zero-filled when
  // a raw font is invalid.
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = platform::Cp1250ToUnicode(static_cast<unsigned char>(b));
    chars[static_cast<std::size_t>(b)] = (b < 32 || b == 127) ? QChar(u' ') : QChar(static_cast<char16_t>(cp));
  }
  glyphNormal_.fill(0);
  glyphBold_.fill(0);
  int count = 256;
  if (rawNormal_.isValid()) rawNormal_.glyphIndexesForChars(chars.data(), 256, glyphNormal_.data(), &count);
  count = 256;
  if (rawBold_.isValid()) rawBold_.glyphIndexesForChars(chars.data(), 256, glyphBold_.data(), &count);
}

// ---- Geometry and scroll bars -------------------------------------------------

QRect TPrgEditor::BufferRect() const {
  // The widget minus the bar strip, clamped to zero when the widget is smaller than a bar.
  return QRect(0, 0, std::max(0, width() - kBarSize), std::max(0, height() - kBarSize));
}

int TPrgEditor::VisibleRows() const { return BufferRect().height() / lineHeight_; }

int TPrgEditor::VisibleColumns() const { return BufferRect().width() / charWidth_; }

void TPrgEditor::LayoutChildren() {
  const QRect r = BufferRect();
  vBar_->setGeometry(r.width(), 0, kBarSize, r.height());
  hBar_->setGeometry(0, r.height(), r.width(), kBarSize);
}

// Scans every line for the longest one on each call, so the cost grows with the text. The range
// lambda adds one unit and caps the product at INT_MAX. For example, 40 lines of 17 pixels give
// 697; with a 340-pixel view the vertical maximum is 357.
void TPrgEditor::UpdateScrollBars() {
  const QRect r = BufferRect();
  int longest = 0;
  for (const std::string& line : Lines()) longest = std::max(longest, Len(line));
  const auto range = [](long long units, int unit) {
    return static_cast<int>(std::min<long long>((units + 1) * unit, INT_MAX));
  };
  const int vRange = range(LineCount(), lineHeight_);
  const int hRange = range(longest, charWidth_);

  // The flag keeps the valueChanged handlers from recomputing firstRow_ or firstCol_ from the
  // value the bar has just clamped.
  updatingBars_ = true;
  vBar_->setPageStep(std::max(1, r.height()));
  vBar_->setSingleStep(lineHeight_);
  vBar_->setRange(0, std::max(0, vRange - r.height()));
  vBar_->setValue(static_cast<int>(std::min<long long>(1LL * firstRow_ * lineHeight_, INT_MAX)));
  hBar_->setPageStep(std::max(1, r.width()));
  hBar_->setSingleStep(charWidth_);
  hBar_->setRange(0, std::max(0, hRange - r.width()));
  hBar_->setValue(static_cast<int>(std::min<long long>(1LL * firstCol_ * charWidth_, INT_MAX)));
  updatingBars_ = false;
}

void TPrgEditor::Redraw(bool updateScrollBars) {
  if (updateScrollBars) UpdateScrollBars();
  update(BufferRect());
}

// Redraw(true) is used so that the bars follow the new first row.
void TPrgEditor::SetFirstRow(int row) {
  if (row >= LineCount() - 1) return;
  row = std::max(0, row);
  if (row == firstRow_) return;
  firstRow_ = row;
  Redraw(true);
}

// Centres the row in the view: with 20 rows fitting, row 50 makes row 40 the first. The result is
// clamped to the text's rows. The caret moves only on request.
void TPrgEditor::GoToRow(int row, bool moveCaret, bool redraw) {
  const int fit = height() / lineHeight_;
  firstRow_ = std::clamp(row - fit / 2, 0, std::max(0, LineCount() - 1));
  if (moveCaret) text_.SetCaret({0, row});
  if (redraw) Redraw(true);
}

// Moves the view just enough to show the caret, without repainting; callers repaint. With 10
// visible rows, a first row of 0 and the caret on row 12, the first row becomes 3.
void TPrgEditor::ScrollToCaret() {
  const int rows = std::max(1, VisibleRows());
  const int cols = std::max(1, VisibleColumns());
  const TTextPoint caret = text_.Caret();
  if (caret.Row < firstRow_) firstRow_ = caret.Row;
  else if (caret.Row > firstRow_ + rows - 1) firstRow_ = caret.Row - rows + 1;
  if (caret.Col < firstCol_) firstCol_ = caret.Col;
  else if (caret.Col > firstCol_ + cols - 1) firstCol_ = caret.Col - cols + 1;
}

// ---- Text ---------------------------------------------------------------------------

void TPrgEditor::SetText(std::string_view text) {
  // Resets the view to the top-left. It does not go through AfterEdit, so no TextEdited is
  // emitted.
  text_.SetText(text);
  firstRow_ = 0;
  firstCol_ = 0;
  Redraw(true);
}

void TPrgEditor::Clear() {
  text_.Clear();
  firstRow_ = 0;
  firstCol_ = 0;
  Redraw(true);
}

bool TPrgEditor::SaveToFile(const QString& fileName, QString* error) const {
  return platform::WriteProgramFile(fileName, Text(), error);
}

void TPrgEditor::SetCaret(TTextPoint p) {
  text_.SetCaret(p);
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::SetSelection(TTextPoint anchor, TTextPoint end) {
  text_.SetSelection(anchor, end);
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::SelectAll() { SetSelection({0, 0}, text_.EndOfText()); }

void TPrgEditor::ReplaceSelection(std::string_view text) {
  text_.ReplaceSelection(text);
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::ReplaceAll(std::string_view text) {
  text_.ReplaceAll(text);
  AfterEdit();
}

bool TPrgEditor::Undo() {
  if (!text_.Undo()) return false;
  AfterEdit();
  return true;
}

// blinkOn_ is set so the caret shows at once after a move instead of waiting for the next blink
// phase.
void TPrgEditor::AfterMove() {
  blinkOn_ = true;
  ScrollToCaret();
  Redraw(true);
}

// Every edit made inside the widget (replace all, undo, cut, paste, completion) ends here, so
// TextEdited fires once per edit.
void TPrgEditor::AfterEdit() {
  ScrollToCaret();
  Redraw(true);
  emit TextEdited();
}

// ---- Clipboard ----------------------------------------------------------------------

void TPrgEditor::CopyToClipboard() {
  if (!HasSelection()) return;
  QGuiApplication::clipboard()->setText(platform::FromCp1250(SelectedText()));
}

// In read-only mode the selection is still copied but not erased.
void TPrgEditor::CutToClipboard() {
  if (!HasSelection()) return;
  CopyToClipboard();
  if (readOnly_) return;
  if (text_.EraseSelection()) AfterEdit();
}

// Text that does not fit code page 1250 is refused with a beep rather than altered, so the
// clipboard is inserted whole or not at all.
void TPrgEditor::PasteFromClipboard() {
  if (readOnly_) {
    Beep();
    return;
  }
  const QString clip = QGuiApplication::clipboard()->text();
  if (clip.isEmpty()) return;
  if (!platform::FitsCp1250(clip)) {
    Beep();
    return;
  }
  text_.InsertText(platform::ToCp1250(clip));
  AfterEdit();
}

// ---- Completion list ----------------------------------------------------------------

void TPrgEditor::ShowCompletion() {
  // Places the list just below the caret's line, shifted back inside the widget. It selects the
  // first entry and takes the focus so that the keys go to the list.
  if (completion_->count() == 0) return;
  const TTextPoint caret = Caret();
  int x = (caret.Col - firstCol_) * charWidth_ + kMargin;
  int y = (caret.Row - firstRow_ + 1) * lineHeight_;
  x = std::max(0, std::min(x, width() - completion_->width()));
  y = std::max(0, std::min(y, height() - completion_->height()));
  completion_->move(x, y);
  completion_->setCurrentRow(0);
  completion_->show();
  completion_->raise();
  completion_->setFocus(Qt::OtherFocusReason);
}

// The focus returns to the editor only if the list held it, so a hide after focus went elsewhere
// does not steal it back.
void TPrgEditor::HideCompletion() {
  const bool hadFocus = completion_->hasFocus();
  completion_->hide();
  completion_->clear();
  if (hadFocus) setFocus(Qt::OtherFocusReason);
}

void TPrgEditor::AcceptCompletion(QListWidgetItem* item) {
  if (!item) return;
  // The text is copied first because HideCompletion clears the list, which deletes the item.
  const QString text = item->text();
  HideCompletion();
  if (readOnly_ || text.isEmpty()) return;
  if (!platform::FitsCp1250(text)) {
    Beep();
    return;
  }
  text_.InsertText(platform::ToCp1250(text));
  AfterEdit();
}

// Enter, Return and Escape are consumed. On focus loss the list is hidden without moving the
// focus, which has already gone elsewhere. Every other event goes to the base class.
bool TPrgEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == completion_) {
    if (e->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(e);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        AcceptCompletion(completion_->currentItem());
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        HideCompletion();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut && completion_->isVisible()) {
      completion_->hide();
      completion_->clear();
    }
  }
  return QWidget::eventFilter(watched, e);
}

// ---- Caret blink and drag scrolling -------------------------------------------------

// Setting the interval restarts the timer: only a change may do that, or a
// stream of mouse moves would keep the next tick from ever coming.
void TPrgEditor::SetTimerInterval(int ms) {
  if (timer_->interval() != ms) timer_->setInterval(ms);
  if (!timer_->isActive()) timer_->start();
}

void TPrgEditor::OnTimer() {
  // While a drag is past an edge, each tick scrolls by dragScroll_ rows. It then extends the
  // selection to the top or bottom visible row, at the mouse's column.
  if (dragging_ && dragScroll_ != 0) {
    if (LineCount() == 0) return;
    firstRow_ = std::clamp(firstRow_ + dragScroll_, 0, LineCount() - 1);
    const int row = dragScroll_ < 0 ? firstRow_ : firstRow_ + std::max(1, VisibleRows()) - 1;
    text_.MoveCaret({CellAt(QPoint(dragPos_.x(), 0)).Col, row}, true);
    AfterMove();
    return;
  }
  // Blinks while focused. After focus loss, one tick hides the caret and the next stops the timer;
  // focusInEvent restarts it.
  if (hasFocus()) {
    blinkOn_ = !blinkOn_;
  } else if (blinkOn_) {
    blinkOn_ = false;
  } else {
    // Hidden and unfocused: stays hidden until the focus comes back.
    timer_->stop();
    return;
  }
  Redraw(false);
}

void TPrgEditor::focusInEvent(QFocusEvent* e) {
  blinkOn_ = true;
  timer_->start();
  Redraw(false);
  QWidget::focusInEvent(e);
}

void TPrgEditor::Beep() { QApplication::beep(); }

// ---- Drawing --------------------------------------------------------------------

void TPrgEditor::resizeEvent(QResizeEvent*) {
  LayoutChildren();
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::changeEvent(QEvent* e) {
  // vBar_ is still null if the font changes before the constructor has made the bars. The
  // constructor then calls UpdateMetrics itself.
  if (e->type() == QEvent::FontChange && vBar_) {
    UpdateMetrics();
    ScrollToCaret();
    Redraw(true);
  }
  QWidget::changeEvent(e);
}

// In Pascal mode a block comment may span lines. The state at a row is found by running
// BlockCommentAfter over every earlier line, so the cost grows with the row. Other modes always
// start outside a comment.
bool TPrgEditor::CommentStateAt(int row) const {
  if (mode_ != THighLightMode::hmPascal) return false;
  bool inComment = false;
  const int last = std::min(row, LineCount());
  for (int r = 0; r < last; ++r) inComment = BlockCommentAfter(Lines()[static_cast<std::size_t>(r)], inComment);
  return inComment;
}

// A comment overrides the token's class. Keywords fall through to the text colour and are marked
// only by bold.
TPrgEditor::ColorIndex TPrgEditor::RunColorIndex(const TColourToken& t) {
  if (t.Comment) return kComment;
  switch (t.Class) {
    case TTokenClass::String: return kString;
    case TTokenClass::Number: return kNumber;
    case TTokenClass::Variable: return kVar;
    default: return kText;
  }
}

// Keywords are bold even inside comments; variables are bold only outside them.
bool TPrgEditor::RunBold(const TColourToken& t) {
  return t.Class == TTokenClass::Keyword || (t.Class == TTokenClass::Variable && !t.Comment);
}

// Covers the same rows that RenderBuffer draws, including the partial row at the bottom. It reuses
// the tokens_ buffer between rows.
std::vector<TRowStyle> TPrgEditor::VisibleStyles() const {
  std::vector<TRowStyle> rows;
  bool inComment = CommentStateAt(firstRow_);
  const int last = std::min(LineCount() - 1, firstRow_ + VisibleRows());
  for (int r = firstRow_; r <= last; ++r) {
    ColourTokens(Lines()[static_cast<std::size_t>(r)], mode_, keywords_, inComment, tokens_);
    TRowStyle row;
    row.Row = r;
    for (const TColourToken& t : tokens_) {
      row.Runs.push_back({t.Start, t.Len, t.Class, t.Comment, RunBold(t), colors_[RunColorIndex(t)]});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The image is sized in device pixels and reallocated only when that size changes. It is layered
// as back colour, row marks, selection, glyphs, then caret, each over the last.
const QImage& TPrgEditor::RenderBuffer() {
  const QRect area = BufferRect();
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(area.size()) * dpr).toSize();
  if (buffer_.size() != pixels) {
    buffer_ = QImage(pixels, QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(dpr);
  }
  if (buffer_.isNull()) return buffer_;
  buffer_.fill(colors_[kBack]);

  QPainter p(&buffer_);
  // Glyphs are gathered per colour and weight and drawn in one run each.
  struct Batch {
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  // There are two batches per colour, at index 2 × colour + bold. Bold variable text lands in 2 ×
  // kVar + 1; the drawing loop later recovers the parts with i / 2 and i % 2.
  std::array<Batch, 2 * kColorCount> batches;
  const bool rawOk = rawNormal_.isValid() && rawBold_.isValid();
  QFont boldFont = font();
  boldFont.setBold(true);

  const auto [selFrom, selTo] = text_.SelectionRange();

  // The run mark is filled before the error mark, so the error colour wins when both are on one
  // row.
  for (const TRowMark mark : {TRowMark::Run, TRowMark::Error}) {
    const int row = RowMark(mark);
    if (row < firstRow_ || row >= LineCount() || row > firstRow_ + VisibleRows()) continue;
    p.fillRect(QRect(0, (row - firstRow_) * lineHeight_, area.width(), lineHeight_), RowMarkColor(mark));
  }

  bool inComment = CommentStateAt(firstRow_);
  const int lastRow = std::min(LineCount() - 1, firstRow_ + VisibleRows());
  const int lastCol = firstCol_ + VisibleColumns() + 1;  // exclusive; one partial column
  for (int row = firstRow_; row <= lastRow; ++row) {
    const std::string& line = Lines()[static_cast<std::size_t>(row)];
    const int y = (row - firstRow_) * lineHeight_;
    // A selection covers its first row from selFrom.Col, its last row to selTo.Col, and the rows
    // between in full, clipped to the visible columns.
    if (row >= selFrom.Row && row <= selTo.Row && selFrom != selTo) {
      const int from = std::max(row == selFrom.Row ? selFrom.Col : 0, firstCol_);
      const int to = std::min(row == selTo.Row ? selTo.Col : Len(line), lastCol);
      if (to > from) {
        p.fillRect(QRect((from - firstCol_) * charWidth_ + kMargin, y, (to - from) * charWidth_, lineHeight_),
                   colors_[kSelect]);
      }
    }
    ColourTokens(line, mode_, keywords_, inComment, tokens_);
    for (const TColourToken& t : tokens_) {
      const int from = std::max(t.Start, firstCol_);
      const int to = std::min(t.Start + t.Len, lastCol);
      if (from >= to) continue;
      const ColorIndex colorIndex = RunColorIndex(t);
      const QColor& color = colors_[colorIndex];
      const bool bold = RunBold(t);
      Batch& batch = batches[static_cast<std::size_t>(2 * colorIndex + (bold ? 1 : 0))];
      const auto& table = bold ? glyphBold_ : glyphNormal_;
      for (int col = from; col < to; ++col) {
        const auto byte = static_cast<unsigned char>(line[static_cast<std::size_t>(col)]);
        // Spaces are skipped because on the filled background they would draw nothing.
        if (byte == ' ') continue;
        const QPointF at((col - firstCol_) * charWidth_ + kMargin, y + ascent_);
        if (rawOk) {
          batch.glyphs.append(table[byte]);
          batch.positions.append(at);
        } else {
          p.setFont(bold ? boldFont : font());
          p.setPen(color);
          const char32_t cp = platform::Cp1250ToUnicode(byte);
          p.drawText(at, QString(QChar(byte < 32 || byte == 127 ? u' ' : static_cast<char16_t>(cp))));
        }
      }
    }
  }
  for (std::size_t i = 0; i < batches.size(); ++i) {
    Batch& batch = batches[i];
    if (batch.glyphs.isEmpty()) continue;
    QGlyphRun run;
    run.setRawFont(i % 2 ? rawBold_ : rawNormal_);
    run.setGlyphIndexes(batch.glyphs);
    run.setPositions(batch.positions);
    p.setPen(colors_[i / 2]);
    p.drawGlyphRun(QPointF(0, 0), run);
  }

  const TTextPoint caret = Caret();
  // A two-pixel bar drawn only in the visible blink phase and when the caret's row and column are
  // in view.
  if (blinkOn_ && caret.Row >= firstRow_ && caret.Row <= firstRow_ + VisibleRows() && caret.Col >= firstCol_) {
    p.fillRect(QRect((caret.Col - firstCol_) * charWidth_ + kMargin, (caret.Row - firstRow_) * lineHeight_, 2,
                     lineHeight_),
               colors_[kText]);
  }
  return buffer_;
}

void TPrgEditor::paintEvent(QPaintEvent*) {
  // The buffer is rebuilt on every paint, then copied to the widget. The corner left uncovered by
  // the two bars is filled with the window colour.
  RenderBuffer();
  QPainter p(this);
  if (!buffer_.isNull()) p.drawImage(QPoint(0, 0), buffer_);
  const QRect area = BufferRect();
  // The square between the two bars.
  p.fillRect(QRect(area.width(), area.height(), kBarSize, kBarSize), palette().window());
}

}  // namespace vidoka::engine::ui
