// Writes the seed corpora of the Animator's fuzz entries with our own
// writers: small good documents of every kind and depth, and a few damaged
// ones named broken_*.
//   make_animator_seeds tests/fuzz/corpus
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <cstdio>

#include "animator/AniCur04.h"
#include "animator/CursorImport.h"
#include "animator/FilmFile.h"
#include "animator/PaletteFile.h"
#include "animator/StripBitmap.h"

using namespace vidoka::animator;

namespace {

// The folder every Put writes into. main sets it from its only argument before the first Put.
QString root;

// Creates the folder on each call, then writes root/folder/name. A failed open or a short write
// ends the whole run with exit code 1.
void Put(const QString& folder, const QString& name, const QByteArray& bytes) {
  QDir().mkpath(root + "/" + folder);
  QFile file(root + "/" + folder + "/" + name);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    std::exit(1);
  }
}

// A document of `n` phases of w x h with a few colours and transparent
// corners.
void Fill(TPhaseList& list, int n, int w, int h) {
  list.Clear();
  list.PhaseWidth = w;
  list.PhaseHeight = h;
  for (int i = 0; i < n; ++i) {
    TPhaseItem& phase = list.AddBlankPhase();
    // Each phase gets a growing delay: 50, 100 and 150 for three phases.
    phase.Delay = 50 * (i + 1);
    QPainter painter(&phase.Picture);
    painter.fillRect(0, 0, w, h, QColor(255, 255, 255));
    // Paints a w/2+1 by h/2+1 block starting i pixels right (wrapping at w), with green 30*i, so
    // every phase differs. For 8 x 6 this is a 5 x 4 block at x = 0, 1 and 2.
    painter.fillRect(i % w, 0, w / 2 + 1, h / 2 + 1, QColor(200, 30 * i % 256, 40));
    painter.end();
    // Set after the painter ends, over the painted colours: the top-left pixel becomes transparent
    // and the bottom-right one qRgb(0, 0, 128).
    phase.Picture.setPixel(0, 0, kTransparentPixel);
    phase.Picture.setPixel(w - 1, h - 1, qRgb(0, 0, 128));
  }
}

QByteArray Cut(QByteArray bytes, qsizetype keep) { return bytes.left(keep); }

// Overwrites with.size() bytes in place, so the length stays the same unless the patch runs past
// the end. A string literal turned into a QByteArray stops at its first NUL, so a patch holding
// zeros needs the (data, size) constructor.
QByteArray Patched(QByteArray bytes, qsizetype at, QByteArray with) {
  bytes.replace(at, with.size(), with);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_animator_seeds CORPUS_FOLDER\n");
    return 1;
  }
  root = QString::fromLocal8Bit(argv[1]);
  TPhaseList list;

  // Films.
  Fill(list, 3, 8, 6);
  // The film is kept for the damaged copies below.
  const QByteArray film = FilmBytes(list);
  Put("film", "three_phases.lgf", film);
  Fill(list, 1, 1, 1);
  Put("film", "one_pixel.lgf", FilmBytes(list));
  Put("film", "header_only.lgf", film.left(kFilmHeaderSize));
  // Drops the last 20 bytes, so the final picture ends early.
  Put("film", "broken_cut_picture.lgf", Cut(film, film.size() - 20));
  // Both offsets count from the end of the film header. "XX" overwrites two bytes there and keeps
  // the file's length.
  Put("film", "broken_bitmap_magic.lgf", Patched(film, kFilmHeaderSize + 9 + 13 + 9, "XX"));
  Put("film", "broken_huge_length.lgf", Patched(film, kFilmHeaderSize + 9 + 13 + 5, "\xff\xff\xff\x7f"));
  // Splices 20 bytes between the header and the first section: a five-letter tag with four zero
  // bytes, then a field tag, the little-endian length 2 and two bytes. The explicit size keeps the
  // NULs.
  Put("film", "unknown_section.lgf",
      film.left(kFilmHeaderSize) + QByteArray("!XTRA\0\0\0\0.ABCD\2\0\0\0hi", 20) + film.mid(kFilmHeaderSize));

  // Icons and cursors of every depth; animated cursors.
  for (const auto& [depth, bits] : {std::pair{TColorDepth::Bits1, 1}, std::pair{TColorDepth::Bits4, 4},
                                    std::pair{TColorDepth::Bits8, 8}, std::pair{TColorDepth::Bits24, 24}}) {
    // Fill sets only the size and the phases. The lines after it set the depth, palette, hot spot
    // and kind, which is what makes the seeds differ.
    Fill(list, 1, 16, 16);
    list.ColorDepth = depth;
    list.Palette = StandardPalette(depth);
    list.HotSpotX = 3;
    list.HotSpotY = 5;
    list.DocType = TDocType::Icon;
    Put("icocur", QStringLiteral("icon_%1bit.ico").arg(bits), ExportAnimatedCursor(list, TCursorFile::Icon));
    list.DocType = TDocType::Cursor;
    Put("icocur", QStringLiteral("cursor_%1bit.cur").arg(bits), ExportAnimatedCursor(list, TCursorFile::Cursor));
  }
  Fill(list, 1, 32, 32);
  list.DocType = TDocType::Cursor;
  list.ColorDepth = TColorDepth::Bits4;
  list.Palette = StandardPalette(TColorDepth::Bits4);
  const QByteArray cursor = ExportAnimatedCursor(list, TCursorFile::Cursor);
  // In the ICO/CUR header, bytes 2-3 hold the type: 1 for an icon, 2 for a cursor. 3 is neither.
  Put("icocur", "broken_type3.cur", Patched(cursor, 2, QByteArray("\3\0", 2)));
  // Offset 18 is the image offset of the first directory entry: the 6-byte header plus 12 bytes
  // into the 16-byte entry.
  Put("icocur", "broken_offset_beyond.cur", Patched(cursor, 18, "\xff\xff\0\0"));
  Put("icocur", "broken_mask_cut.cur", Cut(cursor, cursor.size() - 7));
  // With one entry the image starts at 22, and 8 bytes in lies the bitmap height. In these files
  // that height counts colour and mask rows, so it is twice the image height, 64 for 32 x 32. 0x41
  // makes it 65, an odd number.
  Put("icocur", "broken_height_odd.cur", Patched(cursor, 22 + 8, QByteArray("\x41\0\0\0", 4)));

  Fill(list, 2, 16, 16);
  list.DocType = TDocType::AnimatedCursor;
  list.ColorDepth = TColorDepth::Bits4;
  const QByteArray ani = ExportAnimatedCursor(list, TCursorFile::Animated);
  Put("ani", "two_frames.ani", ani);
  Fill(list, 4, 8, 8);
  list.ColorDepth = TColorDepth::Bits24;
  Put("ani", "four_frames_24bit.ani", ExportAnimatedCursor(list, TCursorFile::Animated));
  // A single, non-animated cursor given to the animated-cursor reader.
  Put("ani", "plain_cursor.cur", cursor);
  // Dropping 30 bytes leaves the RIFF size promising more bytes than the file holds.
  Put("ani", "broken_riff_cut.ani", Cut(ani, ani.size() - 30));
  // A RIFF file holds 'RIFF', a 4-byte size and the form type at 8, with the first chunk at 12 and
  // its length at 16. That length is set far past the file's end.
  Put("ani", "broken_chunk_length.ani", Patched(ani, 12 + 4, "\xff\xff\xff\x0f"));
  // Replaces the form type at offset 8 with one the reader won't know.
  Put("ani", "broken_not_acon.ani", Patched(ani, 8, "ACOX"));

  // Palettes and catalogues.
  Put("palette", "builtin.lgc",
      QByteArray(kPaletteHeader) + "\r\n0100\r\n3\r\n0 0 0\r\n255 255 255\r\n10  20 30\r\n");
  // The count says 32, but only one colour line follows.
  Put("palette", "count_32.lgc", QByteArray(kPaletteHeader) + "\r\n0100\r\n32\r\n1 2 3\r\n");
  Put("palette", "broken_version.lgc", QByteArray(kPaletteHeader) + "\r\n0200\r\n1\r\n1 2 3\r\n");
  // The count is not a number, and the colour fields are out of range or not numbers.
  Put("palette", "broken_count.lgc", QByteArray(kPaletteHeader) + "\r\n0100\r\nx\r\n1 2 3\r\n-5 300 q\r\n");
  Put("catalog", "small.lct",
      "VidokaColorTable V1.00\r\nProba\r\nKek^1^0,5^0^0\r\nPiros^0^1^1^0\r\nSzurke^0^0^0^0.5\r\n");
  // Uses a lower-case header and bare LF line ends. The fields include empty ones, huge, negative,
  // nan and comma-decimal values, and a line holding only a separator.
  Put("catalog", "odd_fields.lct", "vidokacolortable v1.00\nX\nA^^^\nB^1e308^-3^nan^0,25^7\n\n^\n");
  Put("catalog", "broken_header.lct", "VidokaColorTable V2.00\r\nX\r\n");

  // Strip bitmaps: the first byte is the phase count - 1 (bits 0-2) and the
  // arrangement (bit 3, vertical).
  for (const auto& [depth, bits] : {std::pair{TColorDepth::Bits1, 1}, std::pair{TColorDepth::Bits4, 4},
                                    std::pair{TColorDepth::Bits8, 8}, std::pair{TColorDepth::Bits24, 24}}) {
    Fill(list, 3, 6, 5);
    list.ColorDepth = depth;
    list.Palette = StandardPalette(depth);
    // '\2' asks for three phases with bit 3 clear, so the strip is horizontal. '\x0a' is 8 + 2:
    // three phases, vertical.
    Put("strip", QStringLiteral("three_horizontal_%1bit.bin").arg(bits), QByteArray(1, '\2') + StripBytes(list));
    TStripOptions vertical;
    vertical.arrangement = TStripArrangement::Vertical;
    Put("strip", QStringLiteral("three_vertical_%1bit.bin").arg(bits), QByteArray(1, '\x0a') + StripBytes(list, vertical));
  }
  Fill(list, 2, 4, 4);
  // '\7' asks for eight phases from a strip that holds two.
  Put("strip", "broken_too_many_phases.bin", QByteArray(1, '\7') + StripBytes(list));
  // '\1' asks for two phases, but only the first 60 bytes of the strip are kept.
  Put("strip", "broken_cut.bin", QByteArray(1, '\1') + StripBytes(list).left(60));
  return 0;
}
