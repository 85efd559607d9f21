#include "engine/ui/prgEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/LogoVar.h"
#include "platform/core/Cp1250.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::engine::ui {
namespace {

// ---- Character classes of the colouring scanner ----------------------------

enum CCls : uint8_t {
  kOther,    // stands alone (blanks, operators, brackets, ...)
  kLetter,   // A-Z a-z and the Hungarian accented vowels, except e and E
  kLetterE,  // e E: a letter that may belong to a number's exponent
  kMark,     // " and : continue a token without changing its class
  kDigit,    // 0-9
  kDot,      // .
  kDelim,    // ; { }
  kApos,     // ' (a string in hmPascal)
  kSlash,    // / (two in a row start a line comment in hmPascal)
};

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = kLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = kLetter;
  t['e'] = kLetterE;
  t['E'] = kLetterE;
  // Code page 1250: Á É Í Ó Ő Ö Ú Ű Ü and á é í ó ő ö ú ű ü.
  for (unsigned char c : {0xC1, 0xC9, 0xCD, 0xD3, 0xD5, 0xD6, 0xDA, 0xDB, 0xDC, 0xE1, 0xE9, 0xED,
                          0xF3, 0xF5, 0xF6, 0xFA, 0xFB, 0xFC})
    t[c] = kLetter;
  t['"'] = kMark;
  t[':'] = kMark;
  for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = kDigit;
  t['.'] = kDot;
  t[';'] = kDelim;
  t['{'] = kDelim;
  t['}'] = kDelim;
  t['\''] = kApos;
  t['/'] = kSlash;
  return t;
}
constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

inline uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Digits, an optional fraction and an optional exponent (no sign can occur:
// signs never join a colouring token).
bool IsDecimal(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  std::size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    std::size_t exp = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == n;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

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
  if (text.empty()) return {};
  std::vector<std::string> lines = SplitAtLineBreaks(text);
  if (text.back() == '\r' || text.back() == '\n') lines.pop_back();
  return lines;
}

// Typed text without the control characters that never reach a line.
QString Printable(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() >= 32 && c.unicode() != 127) out.append(c);
  }
  return out;
}

}  // namespace

// ---- Colouring ---------------------------------------------------------------

void TKeywordSet::Assign(std::vector<std::string> words) {
  words_ = std::move(words);
  index_ = words_;
  std::sort(index_.begin(), index_.end());
  index_.erase(std::unique(index_.begin(), index_.end()), index_.end());
}

bool TKeywordSet::Contains(std::string_view foldedWord) const {
  return !foldedWord.empty() &&
         std::binary_search(index_.begin(), index_.end(), foldedWord, std::less<>{});
}

void ColourTokens(std::string_view line, THighLightMode mode, const TKeywordSet& keywords,
                  bool& inBlockComment, std::vector<TColourToken>& out) {
  out.clear();
  const int n = static_cast<int>(std::min<std::size_t>(line.size(), INT_MAX));
  if (mode == THighLightMode::hmNone) {
    if (n > 0) out.push_back({0, n, TTokenClass::Plain, false});
    return;
  }
  const bool pascal = mode == THighLightMode::hmPascal;
  bool block = pascal && inBlockComment;
  bool lineComment = false;

  int start = 0;
  int len = 0;          // characters collected so far
  bool number = false;  // the collected token is of the number class

  auto finish = [&](TTokenClass cls) {
    const std::string_view text = line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(len));
    if (keywords.Contains(engine::FoldCase(Trim(text)))) {
      cls = TTokenClass::Keyword;
    } else if (cls == TTokenClass::Number && !IsDecimal(text)) {
      cls = TTokenClass::Plain;
    }
    if (!pascal && len > 1) {
      if (text.front() == '"') cls = TTokenClass::String;
      else if (text.front() == ':') cls = TTokenClass::Variable;
    }
    out.push_back({start, len, cls, block || lineComment});
    len = 0;
    number = false;
  };
  auto endToken = [&] {
    if (len > 0) finish(number ? TTokenClass::Number : TTokenClass::Plain);
  };
  auto alone = [&](int at) {
    endToken();
    start = at;
    len = 1;
    finish(TTokenClass::Plain);
  };

  for (int i = 0; i < n; ++i) {
    const char c = line[static_cast<std::size_t>(i)];
    switch (ClassOf(c)) {
      case kLetter:
      case kLetterE:
      case kMark:
        if (len == 0) start = i;
        else if (number && ClassOf(c) == kLetter) number = false;
        ++len;
        break;
      case kDigit:
        if (len == 0) start = i;
        number = true;
        ++len;
        break;
      case kDot:
        if (len > 0 && number) {
          ++len;
        } else {
          alone(i);
        }
        break;
      case kDelim: {
        endToken();
        bool comment = false;
        if (c == ';') {
          if (!pascal) lineComment = true;
          comment = block || lineComment;
        } else if (c == '{') {
          if (pascal && !lineComment) block = true;
          comment = block || lineComment;
        } else {  // '}' closes a block comment and belongs to it
          comment = block || lineComment;
          block = false;
        }
        out.push_back({i, 1, TTokenClass::Delimiter, comment});
        break;
      }
      case kApos:
        if (pascal && !block) {
          // A string runs to the next single quote (included) or to the line end.
          endToken();
          const std::size_t close = line.find('\'', static_cast<std::size_t>(i) + 1);
          const int end = close == std::string_view::npos ? n : static_cast<int>(close) + 1;
          out.push_back({i, end - i, TTokenClass::String, lineComment});
          i = end - 1;
        } else {
          alone(i);
        }
        break;
      case kSlash:
        if (pascal && !block && !lineComment && i + 1 < n && line[static_cast<std::size_t>(i) + 1] == '/') {
          lineComment = true;
        }
        alone(i);
        break;
      default:
        alone(i);
        break;
    }
  }
  endToken();
  if (pascal) inBlockComment = block;
}

bool BlockCommentAfter(std::string_view line, bool inBlockComment) {
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    if (inBlockComment) {
      const std::size_t close = line.find('}', i);
      if (close == std::string_view::npos) return true;
      inBlockComment = false;
      i = close + 1;
      continue;
    }
    const std::size_t at = line.find_first_of("{'/", i);
    if (at == std::string_view::npos) return false;
    switch (line[at]) {
      case '{':
        inBlockComment = true;
        i = at + 1;
        break;
      case '\'': {
        const std::size_t close = line.find('\'', at + 1);
        if (close == std::string_view::npos) return false;
        i = close + 1;
        break;
      }
      default:  // '/'
        if (at + 1 < n && line[at + 1] == '/') return false;  // the rest is a line comment
        i = at + 1;
        break;
    }
  }
  return inBlockComment;
}

// ---- Construction and settings ---------------------------------------------------

TPrgEditor::TPrgEditor(QWidget* parent) : QWidget(parent) {
  colors_[kBack] = QColor(0xFF, 0xFF, 0xCC);    // Windows 0xCCFFFF
  colors_[kComment] = QColor(0x00, 0x80, 0x00); // green
  colors_[kString] = QColor(0x00, 0x00, 0xFF);  // blue
  colors_[kNumber] = QColor(0xFF, 0x00, 0x00);  // red
  colors_[kText] = QColor(0x00, 0x00, 0x00);    // black
  colors_[kSelect] = QColor(0xC0, 0xC0, 0xC0);  // silver
  colors_[kVar] = QColor(0x00, 0x80, 0x80);     // teal

  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setCursor(Qt::IBeamCursor);

  vBar_ = new QScrollBar(Qt::Vertical, this);
  hBar_ = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar* bar : {vBar_, hBar_}) {
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setCursor(Qt::ArrowCursor);
  }
  connect(vBar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (updatingBars_) return;
    firstRow_ = std::clamp(value / lineHeight_, 0, std::max(0, LineCount() - 1));
    Redraw(false);
  });
  connect(hBar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (updatingBars_) return;
    firstCol_ = std::max(0, value / charWidth_);
    Redraw(false);
  });

  completion_ = new QListWidget(this);
  completion_->resize(100, 200);
  completion_->hide();
  completion_->installEventFilter(this);
  connect(completion_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { AcceptCompletion(item); });

  timer_ = new QTimer(this);
  timer_->setInterval(250);
  connect(timer_, &QTimer::timeout, this, [this] { OnTimer(); });
  timer_->start();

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

std::vector<std::string> TPrgEditor::PrimitiveKeywords() {
  std::vector<std::string> words;
  for (const TCmdRec& row : engine::MainTable()) words.push_back(row.Name);
  std::sort(words.begin(), words.end());
  return words;
}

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
  return QRect(0, 0, std::max(0, width() - kBarSize), std::max(0, height() - kBarSize));
}

int TPrgEditor::VisibleRows() const { return BufferRect().height() / lineHeight_; }

int TPrgEditor::VisibleColumns() const { return BufferRect().width() / charWidth_; }

void TPrgEditor::LayoutChildren() {
  const QRect r = BufferRect();
  vBar_->setGeometry(r.width(), 0, kBarSize, r.height());
  hBar_->setGeometry(0, r.height(), r.width(), kBarSize);
}

void TPrgEditor::UpdateScrollBars() {
  const QRect r = BufferRect();
  int longest = 0;
  for (const std::string& line : lines_) longest = std::max(longest, Len(line));
  const auto range = [](long long units, int unit) {
    return static_cast<int>(std::min<long long>((units + 1) * unit, INT_MAX));
  };
  const int vRange = range(LineCount(), lineHeight_);
  const int hRange = range(longest, charWidth_);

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

void TPrgEditor::SetFirstRow(int row) {
  if (row >= LineCount() - 1) return;
  row = std::max(0, row);
  if (row == firstRow_) return;
  firstRow_ = row;
  Redraw(true);
}

void TPrgEditor::GoToRow(int row, bool moveCaret, bool redraw) {
  const int fit = height() / lineHeight_;
  firstRow_ = std::clamp(row - fit / 2, 0, std::max(0, LineCount() - 1));
  if (moveCaret) Collapse(Clamp({0, row}));
  if (redraw) Redraw(true);
}

void TPrgEditor::ScrollToCaret() {
  const int rows = std::max(1, VisibleRows());
  const int cols = std::max(1, VisibleColumns());
  if (caret_.Row < firstRow_) firstRow_ = caret_.Row;
  else if (caret_.Row > firstRow_ + rows - 1) firstRow_ = caret_.Row - rows + 1;
  if (caret_.Col < firstCol_) firstCol_ = caret_.Col;
  else if (caret_.Col > firstCol_ + cols - 1) firstCol_ = caret_.Col - cols + 1;
}

// ---- Text model -------------------------------------------------------------

std::string TPrgEditor::Text() const {
  std::size_t size = 0;
  for (const std::string& line : lines_) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TPrgEditor::SetText(std::string_view text) {
  lines_ = LinesOf(text);
  Collapse({0, 0});
  firstRow_ = 0;
  firstCol_ = 0;
  undo_.clear();
  undoBytes_ = 0;
  Redraw(true);
}

void TPrgEditor::Clear() {
  lines_.clear();
  Collapse({0, 0});
  firstRow_ = 0;
  firstCol_ = 0;
  Redraw(true);
}

bool TPrgEditor::SaveToFile(const QString& fileName, QString* error) const {
  QSaveFile file(fileName);
  bool ok = file.open(QIODevice::WriteOnly);
  for (std::size_t i = 0; ok && i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    ok = file.write(line.data(), static_cast<qint64>(line.size())) == static_cast<qint64>(line.size()) &&
         file.write("\r\n", 2) == 2;
  }
  ok = ok && file.commit();
  if (!ok && error) *error = file.errorString();
  return ok;
}

TTextPoint TPrgEditor::Clamp(TTextPoint p) const {
  if (lines_.empty()) return {0, 0};
  p.Row = std::clamp(p.Row, 0, LineCount() - 1);
  p.Col = std::clamp(p.Col, 0, Len(lines_[static_cast<std::size_t>(p.Row)]));
  return p;
}

void TPrgEditor::ClampAll() {
  caret_ = Clamp(caret_);
  anchor_ = Clamp(anchor_);
  end_ = Clamp(end_);
}

TTextPoint TPrgEditor::EndOfText() const {
  if (lines_.empty()) return {0, 0};
  return {Len(lines_.back()), LineCount() - 1};
}

std::size_t TPrgEditor::OffsetOf(TTextPoint p) const {
  p = Clamp(p);
  std::size_t offset = 0;
  for (int r = 0; r < p.Row; ++r) offset += lines_[static_cast<std::size_t>(r)].size() + 2;
  return offset + static_cast<std::size_t>(p.Col);
}

void TPrgEditor::EnsureLine() {
  if (lines_.empty()) lines_.emplace_back();
}

void TPrgEditor::Collapse(TTextPoint p) {
  caret_ = p;
  anchor_ = p;
  end_ = p;
}

TTextPoint TPrgEditor::Insert(TTextPoint at, std::string_view text) {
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

void TPrgEditor::Erase(TTextPoint from, TTextPoint to) {
  from = Clamp(from);
  to = Clamp(to);
  if (to < from) std::swap(from, to);
  if (from == to) return;
  std::string& first = lines_[static_cast<std::size_t>(from.Row)];
  if (from.Row == to.Row) {
    first.erase(static_cast<std::size_t>(from.Col), static_cast<std::size_t>(to.Col - from.Col));
    return;
  }
  first.erase(static_cast<std::size_t>(from.Col));
  first += lines_[static_cast<std::size_t>(to.Row)].substr(static_cast<std::size_t>(to.Col));
  lines_.erase(lines_.begin() + from.Row + 1, lines_.begin() + to.Row + 1);
}

void TPrgEditor::DeleteSelection() {
  TTextPoint s = Clamp(anchor_);
  TTextPoint e = Clamp(end_);
  if (e < s) std::swap(s, e);
  if (s == e) {
    Collapse(Clamp(caret_));
    return;
  }
  if (s == TTextPoint{0, 0} && e == EndOfText()) {
    lines_.clear();  // a selection of the whole text empties the editor
  } else {
    Erase(s, e);
  }
  Collapse(s);
}

void TPrgEditor::PushUndo() {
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
  while (undoBytes_ > kUndoBudget && undo_.size() > 1) {
    undoBytes_ -= undo_.front().Text.size();
    undo_.pop_front();
  }
}

bool TPrgEditor::Undo() {
  if (undo_.empty()) return false;
  TUndoRec rec = std::move(undo_.back());
  undo_.pop_back();
  undoBytes_ -= rec.Text.size();
  lines_ = LinesOf(rec.Text);
  caret_ = {rec.CaretCol, rec.CaretRow};
  anchor_ = {rec.AnchorCol, rec.AnchorRow};
  end_ = {rec.EndCol, rec.EndRow};
  AfterEdit();
  return true;
}

void TPrgEditor::AfterEdit() {
  ClampAll();
  ScrollToCaret();
  Redraw(true);
  emit TextEdited();
}

// ---- Caret and selection ------------------------------------------------------

void TPrgEditor::SetCaret(TTextPoint p) {
  Collapse(Clamp(p));
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::SetSelection(TTextPoint anchor, TTextPoint end) {
  anchor_ = Clamp(anchor);
  caret_ = end_ = Clamp(end);
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::SelectAll() { SetSelection({0, 0}, EndOfText()); }

std::string TPrgEditor::SelectedText() const {
  TTextPoint s = Clamp(anchor_);
  TTextPoint e = Clamp(end_);
  if (e < s) std::swap(s, e);
  if (s == e) return {};
  const std::string& first = lines_[static_cast<std::size_t>(s.Row)];
  if (s.Row == e.Row) {
    return first.substr(static_cast<std::size_t>(s.Col), static_cast<std::size_t>(e.Col - s.Col));
  }
  std::string text = first.substr(static_cast<std::size_t>(s.Col));
  for (int r = s.Row + 1; r < e.Row; ++r) {
    text += "\r\n";
    text += lines_[static_cast<std::size_t>(r)];
  }
  text += "\r\n";
  text += lines_[static_cast<std::size_t>(e.Row)].substr(0, static_cast<std::size_t>(e.Col));
  return text;
}

void TPrgEditor::ReplaceSelection(std::string_view text) {
  PushUndo();
  DeleteSelection();
  const TTextPoint start = Clamp(caret_);
  const TTextPoint end = Insert(start, text);
  anchor_ = start;
  caret_ = end_ = end;
  ScrollToCaret();
  Redraw(true);
}

// ---- Clipboard ---------------------------------------------------------------

void TPrgEditor::CopyToClipboard() {
  if (!HasSelection()) return;
  QGuiApplication::clipboard()->setText(platform::FromCp1250(SelectedText()));
}

void TPrgEditor::ReplaceAsEdit(std::string_view bytes) {
  PushUndo();
  DeleteSelection();
  if (!bytes.empty()) Collapse(Insert(caret_, bytes));
  AfterEdit();
}

void TPrgEditor::EraseAsEdit(TTextPoint from, TTextPoint to) {
  PushUndo();
  Erase(from, to);
  Collapse(from);
  AfterEdit();
}

void TPrgEditor::CutToClipboard() {
  if (!HasSelection()) return;
  CopyToClipboard();
  if (readOnly_) return;
  ReplaceAsEdit({});
}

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
  ReplaceAsEdit(platform::ToCp1250(clip));
}

// ---- Keys ------------------------------------------------------------------------

void TPrgEditor::Move(TTextPoint to, bool extend) {
  caret_ = Clamp(to);
  end_ = caret_;
  if (!extend) anchor_ = caret_;
  blinkOn_ = true;
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::WordLeft(bool extend) {
  TTextPoint p = Clamp(caret_);
  if (lines_.empty()) return Move(p, extend);
  if (p.Col == 0) {
    if (p.Row > 0) p = {Len(lines_[static_cast<std::size_t>(p.Row - 1)]), p.Row - 1};
    return Move(p, extend);
  }
  const std::string& line = lines_[static_cast<std::size_t>(p.Row)];
  while (p.Col > 0 && IsBlank(line[static_cast<std::size_t>(p.Col - 1)])) --p.Col;
  while (p.Col > 0 && !IsBlank(line[static_cast<std::size_t>(p.Col - 1)])) --p.Col;
  Move(p, extend);
}

void TPrgEditor::WordRight(bool extend) {
  TTextPoint p = Clamp(caret_);
  if (lines_.empty()) return Move(p, extend);
  const std::string& line = lines_[static_cast<std::size_t>(p.Row)];
  if (p.Col >= Len(line)) {
    if (p.Row < LineCount() - 1) p = {0, p.Row + 1};
    return Move(p, extend);
  }
  while (p.Col < Len(line) && !IsBlank(line[static_cast<std::size_t>(p.Col)])) ++p.Col;
  while (p.Col < Len(line) && IsBlank(line[static_cast<std::size_t>(p.Col)])) ++p.Col;
  Move(p, extend);
}

void TPrgEditor::Backspace() {
  if (readOnly_) return;
  if (HasSelection()) {
    ReplaceAsEdit({});
    return;
  }
  if (lines_.empty()) return;
  const TTextPoint p = Clamp(caret_);
  if (p.Col == 0) {
    if (p.Row == 0) return;
    EraseAsEdit({Len(lines_[static_cast<std::size_t>(p.Row - 1)]), p.Row - 1}, p);
    return;
  }
  int target = p.Col - 1;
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
}

void TPrgEditor::DeleteForward() {
  if (readOnly_) return;
  if (HasSelection()) {
    ReplaceAsEdit({});
    return;
  }
  if (lines_.empty()) return;
  const TTextPoint p = Clamp(caret_);
  TTextPoint next{p.Col + 1, p.Row};
  if (p.Col >= Len(lines_[static_cast<std::size_t>(p.Row)])) {
    if (p.Row >= LineCount() - 1) return;
    next = {0, p.Row + 1};
  }
  EraseAsEdit(p, next);
}

bool TPrgEditor::HandleKeyDown(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool shift = mods & Qt::ShiftModifier;
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;
  const TTextPoint c = Clamp(caret_);
  const int lineLen = lines_.empty() ? 0 : Len(lines_[static_cast<std::size_t>(c.Row)]);

  switch (e->key()) {
    case Qt::Key_Left:
      if (ctrl) {
        WordLeft(shift);
      } else if (c.Col > 0) {
        Move({c.Col - 1, c.Row}, shift);
      } else if (c.Row > 0) {
        Move({Len(lines_[static_cast<std::size_t>(c.Row - 1)]), c.Row - 1}, shift);
      } else {
        Move(c, shift);
      }
      return true;
    case Qt::Key_Right:
      if (ctrl) {
        WordRight(shift);
      } else if (c.Col < lineLen) {
        Move({c.Col + 1, c.Row}, shift);
      } else if (c.Row < LineCount() - 1) {
        Move({0, c.Row + 1}, shift);
      } else {
        Move(c, shift);
      }
      return true;
    case Qt::Key_Up:
      Move({caret_.Col, c.Row - 1}, shift);
      return true;
    case Qt::Key_Down:
      Move({caret_.Col, c.Row + 1}, shift);
      return true;
    case Qt::Key_PageUp:
      Move({caret_.Col, c.Row - kPageRows}, shift);
      return true;
    case Qt::Key_PageDown:
      Move({caret_.Col, c.Row + kPageRows}, shift);
      return true;
    case Qt::Key_Home:
      Move(ctrl ? TTextPoint{0, 0} : TTextPoint{0, c.Row}, shift);
      return true;
    case Qt::Key_End:
      Move(ctrl ? EndOfText() : TTextPoint{lineLen, c.Row}, shift);
      return true;
    case Qt::Key_Backspace:
      if (alt) {
        if (!readOnly_) Undo();
      } else {
        Backspace();
      }
      return true;
    case Qt::Key_Delete:
      if (shift) CutToClipboard();
      else DeleteForward();
      return true;
    case Qt::Key_Insert:
      if (ctrl) {
        CopyToClipboard();
      } else if (shift) {
        PasteFromClipboard();
      } else {
        insertMode_ = !insertMode_;
        emit ModeChange();
      }
      return true;
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_A:
      if (!ctrl || alt) return false;
      if (e->key() == Qt::Key_X) CutToClipboard();
      else if (e->key() == Qt::Key_C) CopyToClipboard();
      else if (e->key() == Qt::Key_V) PasteFromClipboard();
      else SelectAll();
      return true;
    default:
      return false;
  }
}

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
    default:
      break;
  }
  return ctrl == alt && !Printable(e->text()).isEmpty();
}

void TPrgEditor::TypeEnter() {
  if (readOnly_) return;
  PushUndo();
  DeleteSelection();
  EnsureLine();
  const TTextPoint p = Clamp(caret_);
  const std::string& line = lines_[static_cast<std::size_t>(p.Row)];
  const std::string indent = line.substr(0, static_cast<std::size_t>(Indentation(line)));
  if (insertMode_) {
    Collapse(Insert(p, "\r\n" + indent));
  } else {
    lines_.insert(lines_.begin() + p.Row + 1, indent);
    Collapse({Len(indent), p.Row + 1});
  }
  AfterEdit();
}

void TPrgEditor::TypeTab() {
  if (readOnly_) return;
  if (!insertMode_) {
    Move({caret_.Col + kTabWidth, caret_.Row}, false);
    return;
  }
  ReplaceAsEdit(std::string(kTabWidth, ' '));
}

void TPrgEditor::TypeText(const QString& typed) {
  if (readOnly_) return;
  const QString text = Printable(typed);
  if (text.isEmpty()) return;
  if (!platform::FitsCp1250(text)) {
    Beep();
    return;
  }
  const std::string bytes = platform::ToCp1250(text);
  PushUndo();
  const bool replaced = HasSelection();
  DeleteSelection();
  EnsureLine();
  const TTextPoint p = Clamp(caret_);
  std::string& line = lines_[static_cast<std::size_t>(p.Row)];
  const auto col = static_cast<std::size_t>(p.Col);
  if (insertMode_ || replaced) {
    line.insert(col, bytes);
  } else {
    line.replace(col, std::min(bytes.size(), line.size() - col), bytes);
  }
  Collapse({p.Col + Len(bytes), p.Row});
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
      TypeEnter();
      e->accept();
      return;
    case Qt::Key_Tab:
      if (ctrl || alt) break;
      TypeTab();
      e->accept();
      return;
    case Qt::Key_Space:
      if (!ctrl || alt) break;
      if (!readOnly_) {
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
  QWidget::keyPressEvent(e);
}

void TPrgEditor::inputMethodEvent(QInputMethodEvent* e) {
  if (!e->commitString().isEmpty()) TypeText(e->commitString());
  e->accept();
}

QVariant TPrgEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle) {
    return QRect((caret_.Col - firstCol_) * charWidth_ + kMargin, (caret_.Row - firstRow_) * lineHeight_, 2,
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

// ---- Completion list -------------------------------------------------------------

void TPrgEditor::ShowCompletion() {
  if (completion_->count() == 0) return;
  int x = (caret_.Col - firstCol_) * charWidth_ + kMargin;
  int y = (caret_.Row - firstRow_ + 1) * lineHeight_;
  x = std::max(0, std::min(x, width() - completion_->width()));
  y = std::max(0, std::min(y, height() - completion_->height()));
  completion_->move(x, y);
  completion_->setCurrentRow(0);
  completion_->show();
  completion_->raise();
  completion_->setFocus(Qt::OtherFocusReason);
}

void TPrgEditor::HideCompletion() {
  const bool hadFocus = completion_->hasFocus();
  completion_->hide();
  completion_->clear();
  if (hadFocus) setFocus(Qt::OtherFocusReason);
}

void TPrgEditor::AcceptCompletion(QListWidgetItem* item) {
  if (!item) return;
  const QString text = item->text();
  HideCompletion();
  if (readOnly_ || text.isEmpty()) return;
  if (!platform::FitsCp1250(text)) {
    Beep();
    return;
  }
  ReplaceAsEdit(platform::ToCp1250(text));
}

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

// ---- Mouse ----------------------------------------------------------------------

TTextPoint TPrgEditor::CellAt(QPoint pos) const {
  const double col = static_cast<double>(pos.x() - kMargin) / charWidth_;
  const int row = pos.y() >= 0 ? pos.y() / lineHeight_ : -1;
  return Clamp({static_cast<int>(std::floor(col + 0.5)) + firstCol_, row + firstRow_});
}

void TPrgEditor::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  if (completion_->isVisible()) HideCompletion();
  caret_ = end_ = CellAt(e->position().toPoint());
  if (!(e->modifiers() & Qt::ShiftModifier)) anchor_ = caret_;
  dragging_ = e->button() == Qt::LeftButton;
  dragPos_ = e->position().toPoint();
  blinkOn_ = true;
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || ignoreMouseUp_ || !(e->buttons() & Qt::LeftButton)) return;
  dragPos_ = e->position().toPoint();
  const int bottom = BufferRect().height();
  if (dragPos_.y() < 0) {
    dragScroll_ = dragPos_.y() < -40 ? -5 : -1;
  } else if (dragPos_.y() >= bottom) {
    dragScroll_ = dragPos_.y() >= bottom + 40 ? 5 : 1;
  } else {
    dragScroll_ = 0;
  }
  SetTimerInterval(dragScroll_ != 0 ? 50 : 250);
  if (dragScroll_ != 0) return;  // the timer scrolls and moves the caret
  caret_ = end_ = CellAt(dragPos_);
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::mouseReleaseEvent(QMouseEvent* e) {
  if (ignoreMouseUp_) {
    ignoreMouseUp_ = false;
    return;
  }
  if (e->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  dragScroll_ = 0;
  SetTimerInterval(250);
  end_ = caret_;
  Redraw(false);
}

void TPrgEditor::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    mousePressEvent(e);
    return;
  }
  dragging_ = false;
  dragScroll_ = 0;
  SetTimerInterval(250);
  ignoreMouseUp_ = true;  // the release of the second click
  if (lines_.empty()) return;
  const TTextPoint c = Clamp(caret_);
  const std::string& line = lines_[static_cast<std::size_t>(c.Row)];
  int s = c.Col;
  int t = c.Col;
  while (s > 0 && !IsBlank(line[static_cast<std::size_t>(s - 1)])) --s;
  while (t < Len(line) && !IsBlank(line[static_cast<std::size_t>(t)])) ++t;
  anchor_ = {s, c.Row};
  caret_ = end_ = {t, c.Row};
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::wheelEvent(QWheelEvent* e) {
  wheelRest_ += e->angleDelta().y();
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  e->accept();
  if (notches == 0) return;
  const int maxFirst = std::max(0, LineCount() - VisibleRows() + 1);
  firstRow_ = std::clamp(firstRow_ - 3 * notches, 0, maxFirst);
  Redraw(true);
}

// Setting the interval restarts the timer: only a change may do that, or a
// stream of mouse moves would keep the next tick from ever coming.
void TPrgEditor::SetTimerInterval(int ms) {
  if (timer_->interval() != ms) timer_->setInterval(ms);
}

void TPrgEditor::OnTimer() {
  if (dragging_ && dragScroll_ != 0) {
    if (lines_.empty()) return;
    firstRow_ = std::clamp(firstRow_ + dragScroll_, 0, LineCount() - 1);
    const int row = dragScroll_ < 0 ? firstRow_ : firstRow_ + std::max(1, VisibleRows()) - 1;
    const TTextPoint cell = CellAt(QPoint(dragPos_.x(), 0));
    caret_ = end_ = Clamp({cell.Col, row});
    blinkOn_ = true;
    ScrollToCaret();
    Redraw(true);
    return;
  }
  if (hasFocus()) {
    blinkOn_ = !blinkOn_;
  } else if (blinkOn_) {
    blinkOn_ = false;
  } else {
    return;  // hidden and unfocused: stays hidden
  }
  Redraw(false);
}

void TPrgEditor::focusInEvent(QFocusEvent* e) {
  blinkOn_ = true;
  Redraw(false);
  QWidget::focusInEvent(e);
}

// ---- Drawing --------------------------------------------------------------------

void TPrgEditor::Beep() { QApplication::beep(); }

void TPrgEditor::resizeEvent(QResizeEvent*) {
  LayoutChildren();
  ScrollToCaret();
  Redraw(true);
}

void TPrgEditor::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange && vBar_) {
    UpdateMetrics();
    ScrollToCaret();
    Redraw(true);
  }
  QWidget::changeEvent(e);
}

bool TPrgEditor::CommentStateAt(int row) const {
  if (mode_ != THighLightMode::hmPascal) return false;
  bool inComment = false;
  const int last = std::min(row, LineCount());
  for (int r = 0; r < last; ++r) inComment = BlockCommentAfter(lines_[static_cast<std::size_t>(r)], inComment);
  return inComment;
}

TPrgEditor::ColorIndex TPrgEditor::RunColorIndex(const TColourToken& t) {
  if (t.Comment) return kComment;
  switch (t.Class) {
    case TTokenClass::String: return kString;
    case TTokenClass::Number: return kNumber;
    case TTokenClass::Variable: return kVar;
    default: return kText;
  }
}

bool TPrgEditor::RunBold(const TColourToken& t) {
  return t.Class == TTokenClass::Keyword || (t.Class == TTokenClass::Variable && !t.Comment);
}

std::vector<TRowStyle> TPrgEditor::VisibleStyles() const {
  std::vector<TRowStyle> rows;
  bool inComment = CommentStateAt(firstRow_);
  const int last = std::min(LineCount() - 1, firstRow_ + VisibleRows());
  for (int r = firstRow_; r <= last; ++r) {
    ColourTokens(lines_[static_cast<std::size_t>(r)], mode_, keywords_, inComment, tokens_);
    TRowStyle row;
    row.Row = r;
    for (const TColourToken& t : tokens_) {
      row.Runs.push_back({t.Start, t.Len, t.Class, t.Comment, RunBold(t), colors_[RunColorIndex(t)]});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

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
  std::array<Batch, 2 * kColorCount> batches;
  const bool rawOk = rawNormal_.isValid() && rawBold_.isValid();
  QFont boldFont = font();
  boldFont.setBold(true);

  TTextPoint selFrom = Clamp(anchor_);
  TTextPoint selTo = Clamp(end_);
  if (selTo < selFrom) std::swap(selFrom, selTo);

  bool inComment = CommentStateAt(firstRow_);
  const int lastRow = std::min(LineCount() - 1, firstRow_ + VisibleRows());
  const int lastCol = firstCol_ + VisibleColumns() + 1;  // exclusive; one partial column
  for (int row = firstRow_; row <= lastRow; ++row) {
    const std::string& line = lines_[static_cast<std::size_t>(row)];
    const int y = (row - firstRow_) * lineHeight_;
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

  const TTextPoint caret = Clamp(caret_);
  if (blinkOn_ && caret.Row >= firstRow_ && caret.Row <= firstRow_ + VisibleRows() && caret.Col >= firstCol_) {
    p.fillRect(QRect((caret.Col - firstCol_) * charWidth_ + kMargin, (caret.Row - firstRow_) * lineHeight_, 2,
                     lineHeight_),
               colors_[kText]);
  }
  return buffer_;
}

void TPrgEditor::paintEvent(QPaintEvent*) {
  RenderBuffer();
  QPainter p(this);
  if (!buffer_.isNull()) p.drawImage(QPoint(0, 0), buffer_);
  const QRect area = BufferRect();
  // The square between the two bars.
  p.fillRect(QRect(area.width(), area.height(), kBarSize, kBarSize), palette().window());
}

}  // namespace vidoka::engine::ui
