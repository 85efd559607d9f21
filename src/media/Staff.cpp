/*
 * Lays out a song as notes on a treble staff and draws it into a fixed-size picture. The glyphs
 * (clef, note shapes with the stem up or down, rests) are drawn once per colour into a strip of
 * equal cells and kept; NoteCell and RestCell pick a cell by key and length. LayoutStaff walks the
 * song, moving x right for each glyph and placing it by the key's octave and staff step, with
 * sharps, ledger lines and dots. DrawStaff draws the lines and the clef, then copies a cell for
 * each laid-out glyph, the current one in blue; StaffScrollPosition uses the same layout to centre
 * the current glyph.
 */
#include "media/Staff.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vidoka::media {
namespace {

// Staff step (half a line spacing) and sharp mark of each semitone above
// the keyboard's first key.
struct TStep {
  int Step;
  bool Sharp;
};
// Twelve semitones map to seven staff steps, with sharps on semitones 1, 3, 6, 8 and 10.
constexpr TStep kSteps[12] = {{0, false}, {0, true}, {1, false}, {1, true},  {2, false}, {3, false},
                              {3, true},  {4, false}, {4, true}, {5, false}, {5, true},  {6, false}};

// Rounds towards negative infinity: FloorDiv(-1, 2) is -1 and FloorMod(-1, 2) is 1.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

// StaffSharpWidth and StaffDotWidth measure with these same fonts, so the layout's widths match
// what is drawn.
QFont SharpFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  return font;
}

QFont DotFont() {
  QFont font = SharpFont();
  font.setBold(true);
  return font;
}

// ---- The glyphs, drawn as pictures ----------------------------------------------------
// Inside a cell the note head's middle is 21 pixels below the cell's top,
// which puts it on the line or space of its staff step.

constexpr int kHeadY = 21;
constexpr int kHeadX = 10;

// The head is an ellipse tilted by 20 degrees and centred on the cell's head point.
void Head(QPainter& p, bool filled, const QColor& ink) {
  p.save();
  p.translate(kHeadX, kHeadY);
  p.rotate(-20);
  p.setPen(QPen(ink, 1.2));
  p.setBrush(filled ? QBrush(ink) : Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), 3.6, 2.5);
  p.restore();
}

void Stem(QPainter& p, bool up, const QColor& ink) {
  p.setPen(QPen(ink, 1.2));
  // An up stem rises 18 pixels on the head's right; a down stem falls on its left.
  if (up) p.drawLine(QPointF(kHeadX + 3.3, kHeadY - 1), QPointF(kHeadX + 3.3, kHeadY - 19));
  else p.drawLine(QPointF(kHeadX - 3.3, kHeadY + 1), QPointF(kHeadX - 3.3, kHeadY + 19));
}

// The flag starts at the free end of the stem and curves back towards the head.
void Flag(QPainter& p, bool up, const QColor& ink) {
  QPainterPath flag;
  if (up) {
    flag.moveTo(kHeadX + 3.3, kHeadY - 19);
    flag.cubicTo(kHeadX + 5, kHeadY - 13, kHeadX + 10, kHeadY - 12, kHeadX + 8, kHeadY - 6);
  } else {
    flag.moveTo(kHeadX - 3.3, kHeadY + 19);
    flag.cubicTo(kHeadX - 1.5, kHeadY + 13, kHeadX + 3, kHeadY + 12, kHeadX + 1.5, kHeadY + 6);
  }
  p.setPen(QPen(ink, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(flag);
}

void Clef(QPainter& p, const QColor& ink) {
  // A treble clef around the second line (the cell is drawn at y = 25, the
  // lines lie at 34 ... 58, so the G line is 27 pixels into the cell).
  QPainterPath s;
  s.moveTo(12, 42);
  s.cubicTo(4, 42, 3, 31, 10, 29);
  s.cubicTo(17, 27, 19, 36, 13, 38);
  s.cubicTo(8, 39, 8, 33, 11, 32);
  s.moveTo(12, 42);
  s.lineTo(9, 3);
  s.cubicTo(9, 0, 15, 1, 14, 7);
  s.cubicTo(13, 13, 4, 17, 4, 26);
  p.setPen(QPen(ink, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(s);
  p.setBrush(ink);
  p.drawEllipse(QPointF(10, 42), 1.8, 1.8);
}

void Rest(QPainter& p, int cell, const QColor& ink) {
  // Cells are drawn at y = 25: the staff's middle line is 21 pixels in.
  p.setPen(QPen(ink, 1.2));
  p.setBrush(ink);
  switch (cell) {
    case 8: p.drawRect(QRectF(6, 15, 9, 3)); break;   // whole: hangs from the fourth line
    case 9: p.drawRect(QRectF(6, 18, 9, 3)); break;   // half: sits on the middle line
    case 10: {                                        // quarter
      QPainterPath z;
      z.moveTo(9, 10);
      z.lineTo(13, 16);
      z.lineTo(9, 21);
      z.lineTo(13, 26);
      z.cubicTo(8, 24, 8, 30, 12, 32);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(ink, 2));
      p.drawPath(z);
      break;
    }
    case 11: {  // eighth
      p.drawEllipse(QPointF(9, 17), 1.8, 1.8);
      p.setPen(QPen(ink, 1.4));
      p.setBrush(Qt::NoBrush);
      QPainterPath tail;
      tail.moveTo(9, 19);
      tail.quadTo(12, 19, 14, 15);
      tail.lineTo(10, 29);
      p.drawPath(tail);
      break;
    }
    default: break;
  }
}

QImage MakeStrip(const QColor& ink) {
  // The cells sit side by side: cell n starts at x = n times the cell width.
  QImage strip(kGlyphCell.width() * kGlyphCells, kGlyphCell.height(), QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int cell = 0; cell < kGlyphCells; ++cell) {
    p.save();
    p.translate(cell * kGlyphCell.width(), 0);
    // The clip keeps each glyph inside its own cell.
    p.setClipRect(QRect(QPoint(0, 0), kGlyphCell));
    switch (cell) {
      case 0: Clef(p, ink); break;
      case 1: Head(p, false, ink); break;  // whole
      // Cells 2 to 4 carry an up stem and cells 5 to 7 a down stem.
      case 2: case 5: Head(p, false, ink); Stem(p, cell == 2, ink); break;  // half
      case 3: case 6: Head(p, true, ink); Stem(p, cell == 3, ink); break;   // quarter
      case 4: case 7:                                                        // eighth
        Head(p, true, ink);
        Stem(p, cell == 4, ink);
        Flag(p, cell == 4, ink);
        break;
      default: Rest(p, cell, ink); break;
    }
    p.restore();
  }
  return strip;
}

}  // namespace

int RestCell(int32_t length) {
  // Lengths 16, 32 or 48, 64 and 132 give the eighth, quarter, half and whole rest cells; any
  // other length gives 0.
  switch (length) {
    case 16: return 11;
    case 32:
    case 48: return 10;
    case 64: return 9;
    case 132: return 8;
    default: return 0;
  }
}

int NoteCell(int32_t key, int32_t length) {
  // Keys from 50 upwards take the down-stemmed cells 5 to 7, lower keys the up-stemmed cells 2 to
  // 4; a whole note has no stem.
  const bool high = key >= 50;
  switch (length) {
    case 16: return high ? 7 : 4;
    case 32:
    case 48: return high ? 6 : 3;
    case 64: return high ? 5 : 2;
    case 132: return 1;
    default: return 0;
  }
}

std::vector<TStaffGlyph> LayoutStaff(const TSong& song, int sharpWidth, int dotWidth) {
  std::vector<TStaffGlyph> out;
  out.reserve(song.size());
  int x = kFirstNoteX;
  for (const THang& h : song) {
    TStaffGlyph g;
    if (h.Key == kRestKey) {
      g.Cell = RestCell(h.Length);
      g.At = QPoint(x, kStaffTop);
      // Rests all sit at the same height and take 15 pixels.
      x += 15;
      g.EndX = x;
      out.push_back(std::move(g));
      continue;
    }
    // Keys far outside the keyboard (from a hand-made file) still land
    // somewhere sensible: the arithmetic is floor division.
    const int64_t offset = static_cast<int64_t>(h.Key) - 38;
    // The semitone is made non-negative and the octave rounded down: key 37 gives offset -1,
    // semitone 11 and octave -1.
    const int d = static_cast<int>(((offset % 12) + 12) % 12);
    // The clamp keeps the base position within int for extreme keys.
    const int o = static_cast<int>(std::clamp<int64_t>((offset - d) / 12, -100, 100));
    const int s = kSteps[d].Step;
    // A staff step moves the glyph 3 pixels and an octave 21 (seven steps); key 50 gives octave 1
    // and a base 21 pixels above kStaffTop.
    const int base = kStaffTop - 3 * s - 21 * o;
    g.Cell = NoteCell(h.Key, h.Length);
    if (kSteps[d].Sharp) {
      g.Sharp = true;
      // The sharp goes before the head, and x moves past it so the head follows.
      g.SharpAt = QPoint(x + 4, base + 33);
      x += sharpWidth;
    }
    // Ledger lines lie at fixed rows of the picture: one more for each threshold the key passes
    // above 58, 61 and 65, and keys 38 and 39 share the one at row 64.
    if (h.Key > 58) g.LedgerYs.push_back(28);
    if (h.Key > 61) g.LedgerYs.push_back(22);
    if (h.Key > 65) g.LedgerYs.push_back(16);
    if (h.Key == 38 || h.Key == 39) g.LedgerYs.push_back(64);
    g.LedgerX1 = x + 3;
    g.LedgerX2 = x + 19;
    // The cell's head point is 21 pixels down, so the head's middle lands at base + 39.
    g.At = QPoint(x, base + 18);
    x += 15;
    if (h.Length == 48) {
      g.Dot = true;
      // FloorMod keeps negative octaves right: the dot rises 3 pixels only for even octaves, so
      // octave -1 keeps it low.
      g.DotAt = QPoint(x + 1, base + 29 - (FloorMod(o, 2) == 0 ? 3 : 0));
      x += 2 * dotWidth;
    }
    // The right edge after any dot is what the scroll position centres on.
    g.EndX = x;
    out.push_back(std::move(g));
  }
  return out;
}

int StaffScrollPosition(const std::vector<TStaffGlyph>& layout, int current, int clientWidth) {
  int x = kFirstNoteX;
  // An index outside the layout uses the end of the last glyph, and an empty layout uses
  // kFirstNoteX; EndX 400 in a view 300 wide gives 250.
  if (current >= 0 && current < static_cast<int>(layout.size())) x = layout[static_cast<std::size_t>(current)].EndX;
  else if (!layout.empty()) x = layout.back().EndX;
  return std::max(0, x - clientWidth / 2);
}

const QImage& NoteGlyphStrip(bool highlighted) {
  // Each strip is drawn on the first call and kept for the program's life.
  static const QImage normal = MakeStrip(QColor(Qt::black));
  static const QImage current = MakeStrip(QColor(0, 0, 255));
  return highlighted ? current : normal;
}

int StaffSharpWidth() { return QFontMetrics(SharpFont()).horizontalAdvance(QLatin1Char('#')); }

int StaffDotWidth() { return QFontMetrics(DotFont()).horizontalAdvance(QLatin1Char('.')); }

void DrawStaff(QImage& picture, const TSong& song, int current) {
  // A new image is made only when the size differs; otherwise the same one is cleared and reused.
  if (picture.size() != kStaffSize) picture = QImage(kStaffSize, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  // Antialiasing is off so the one-pixel staff lines stay sharp; the glyph strips carry their own
  // antialiasing.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(Qt::black));
  for (int i = 1; i <= 5; ++i) {
    // Five lines, 6 pixels apart, from kStaffTop + 9 to kStaffTop + 33.
    const int y = kStaffTop + 6 * i + 3;
    p.drawLine(10, y, kStaffSize.width() - 1, y);
  }
  auto cell = [&](int index, QPoint at, bool highlighted) {
    p.drawImage(at, NoteGlyphStrip(highlighted),
                QRect(index * kGlyphCell.width(), 0, kGlyphCell.width(), kGlyphCell.height()));
  };
  cell(0, QPoint(10, kStaffTop), false);

  const std::vector<TStaffGlyph> layout = LayoutStaff(song, StaffSharpWidth(), StaffDotWidth());
  const QFont sharpFont = SharpFont();
  const QFont dotFont = DotFont();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const TStaffGlyph& g = layout[i];
    // x only grows along the layout, so once a glyph starts past the right edge all later ones do
    // too.
    if (g.At.x() >= kStaffSize.width()) break;
    const bool highlighted = static_cast<int>(i) == current;
    p.setPen(highlighted ? QColor(0, 0, 255) : QColor(Qt::black));
    if (g.Sharp) {
      p.setFont(sharpFont);
      p.drawText(QRect(g.SharpAt, QSize(20, 20)), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("#"));
    }
    // Ledger lines stay black even for the current glyph.
    p.setPen(QColor(Qt::black));
    for (int y : g.LedgerYs) p.drawLine(g.LedgerX1, y, g.LedgerX2, y);
    cell(g.Cell, g.At, highlighted);
    if (g.Dot) {
      p.setPen(highlighted ? QColor(0, 0, 255) : QColor(Qt::black));
      p.setFont(dotFont);
      p.drawText(QRect(g.DotAt, QSize(20, 20)), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("."));
    }
  }
}

}  // namespace vidoka::media
