// The staff of the melody editor: the song drawn as notes and rests on five
// lines, from a strip of glyph cells (22 x 45 pixels each: 0 the clef,
// 1 ... 7 notes, 8 ... 11 rests), into a 1000 x 97 picture that scrolls.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <vector>

#include "media/Melody.h"

namespace vidoka::media {

inline constexpr QSize kStaffSize{1000, 97};
inline constexpr QSize kGlyphCell{22, 45};
inline constexpr int kGlyphCells = 12;
inline constexpr int kStaffTop = 25;
inline constexpr int kFirstNoteX = 32;

// Where one entry of the song goes.
struct TStaffGlyph {
  int Cell = 0;          // of the glyph strip
  QPoint At;             // top-left of the cell
  bool Sharp = false;
  QPoint SharpAt;        // top-left of the "#"
  std::vector<int> LedgerYs;  // ledger lines from LedgerX1 to LedgerX2
  int LedgerX1 = 0;
  int LedgerX2 = 0;
  bool Dot = false;
  QPoint DotAt;          // top-left of the bold "."
  int EndX = 0;          // where the next entry begins
};

// The glyph cell of a rest (by its length) and of a note (by key and length).
int RestCell(int32_t length);
int NoteCell(int32_t key, int32_t length);

// The places of every entry, with the widths of "#" and of the bold ".".
std::vector<TStaffGlyph> LayoutStaff(const TSong& song, int sharpWidth, int dotWidth);
// Where the scrolling box goes so that the position just after the current
// entry (the last one when none is current) is in its middle: that x less
// half the box's width, at least 0.
int StaffScrollPosition(const std::vector<TStaffGlyph>& layout, int current, int clientWidth);

// The glyph strip (12 cells side by side), drawn in black, or in the colour
// of the current note.
const QImage& NoteGlyphStrip(bool highlighted);
// The staff picture (kStaffSize): white, five lines, the clef, and the song
// with the current entry (-1 for none) from the highlighted strip.
void DrawStaff(QImage& picture, const TSong& song, int current);
// The widths DrawStaff lays the song out with.
int StaffSharpWidth();
int StaffDotWidth();

}  // namespace vidoka::media
