// Project files (.lgx): a whole work in one file. The background picture,
// the drawing layer, every turtle with its costume and own command, every
// page object and the program text; not the page size, the engine's
// variables or the clothes gallery.
//
// Layout: 64 header bytes ("VidokaLogo version 2.0" padded with spaces to
// 64), then sections of the tagged record stream (platform/qt/F_Streams32.h) in
// this order:
//   "!BACK"  when there is a background picture: ".BKBM" and the picture as
//            a 24-bit bitmap file;
//   "!DRAW"  always: ".DRAW", a length and the drawing layer as a 32-bit
//            bitmap file whose fourth bytes are the alpha;
//   "!TEKI"  one per turtle, in list order: the turtle record (bare values
//            after their tags, see TTurtle::SaveToStream);
//   "!OBJS"  one per page object, in list order: the kind's name as a string
//            ("LABEL", "BUTTON", "MIDI", "SOUND", "MCI") and its typed fields;
//   "!PROG"  when the program text is not empty: ".PROG" and the text.
//
// Reading is tolerant and safe. The header is not checked. A typed field or
// a section the reader does not know is skipped by the length prefixes of
// its fields. A file that ends early, holds a length prefix larger than the
// bytes after it, a picture that cannot be read, an unknown object kind or
// bytes where a section should begin is damaged: reading stops there with a
// one-line reason, and every turtle and object read completely before the
// fault stays on the page. Pictures may take at most kMaxProjectPixels
// pixels together (and none more than 8 per byte it has in the file), and at
// most kMaxProjectTurtles turtles and kMaxProjectItems objects are read, so
// what a file makes the reader allocate stays bounded by what it holds.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qt/F_Streams32.h"
#include "world/Turtle.h"

namespace vidoka::world {

inline constexpr qsizetype kProjectHeaderSize = 64;
// The text at the start of the header; the rest of the 64 bytes are spaces.
inline constexpr std::string_view kProjectSignature = "VidokaLogo version 2.0";
// What one project may make the reader allocate.
inline constexpr int64_t kMaxProjectPixels = int64_t{64} * 1024 * 1024;
inline constexpr int kMaxProjectTurtles = kMaxTurtles;
inline constexpr int kMaxProjectItems = 4096;
// Texts that are rendered into pictures: longer ones make the file damaged.
inline constexpr std::size_t kMaxRenderedText = 65536;  // label text, button caption
inline constexpr std::size_t kMaxFontFace = 255;
// A zoom outside this range is clamped into it; one that is not a finite
// number becomes 1.
inline constexpr double kMinZoom = 0.2;
inline constexpr double kMaxZoom = 4.0;

// The pixels of the pictures a saved project holds, as its reader counts
// them against kMaxProjectPixels: the background, the drawing, every
// turtle's costume, the labels' pictures and the buttons' faces and glyphs.
// Whatever makes a picture keeps the work within that budget, so that every
// saved project can be opened again.
int64_t PicturePixels(const QImage& picture);
int64_t CostumePixels(const TTurtle& turtle);
int64_t ProjectPixels(const TTurtles& turtles);

// The 64 header bytes our files begin with.
QByteArray ProjectHeader();

// Writes the whole project at the stream's position. False (and the stream
// in its error state) when a picture cannot be written.
bool SaveProject(TTurtles& turtles, std::string_view programText, TaggedStream& stream);

// What LoadProject and OpenProject report.
struct TProjectLoad {
  // OpenProject: the file was read into memory and the set emptied for it.
  bool Opened = false;
  // At least one section the reader knows was read completely.
  bool ReadAnything = false;
  // The program section was read: ProgramText is the program text.
  bool HasProgram = false;
  std::string ProgramText;
  // Why reading failed; empty when it did not.
  QString Error;
};

// Reads a project from the stream's position into the set, which the caller
// has emptied (OpenProject does). Turtles and objects are added after those
// the set holds; every turtle and object gets a number and a name no other
// element has ("Teki", "Cimke", "Gomb", ... and the lowest free number when
// the file gives none or a taken one); labels and buttons never have a name
// in the file. The drawing layer takes the stored picture at its stored
// size; the page keeps its size. Every layer's visibility is set from the
// flags at the end, even after a fault. False on a damaged file (see above),
// with result.Error.
bool LoadProject(TTurtles& turtles, TaggedStream& stream, TProjectLoad& result);

// The set made ready for a project: page and drawing cleared, every page
// object and every turtle deleted. The background picture stays (it is not
// drawn again until a project brings one), and so does the page size.
void ClearForProject(TTurtles& turtles);

// Opens the project file `path` (a path on disk): reads the whole file
// first, and only when that worked empties the set (ClearForProject) and
// reads the project into it. False with result.Error, which names the file:
// when the file cannot be read the set is untouched (result.Opened false);
// when it is damaged, what was read before the fault stays.
bool OpenProject(TTurtles& turtles, const QString& path, TProjectLoad& result);

// Saves the project to `path` (a path on disk): its folder is created when
// missing, and the file is written to a temporary file that is renamed over
// the target, so a failed save leaves an earlier file as it was. False with
// the reason, which names the file, in `error`.
bool SaveProjectFile(TTurtles& turtles, std::string_view programText, const QString& path,
                     QString* error = nullptr);

}  // namespace vidoka::world
