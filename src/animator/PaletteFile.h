// The quick colours of the colour bar and their palette file (.lgc), a text
// file of CR LF lines:
//   1  a header line naming "Tarnwick", "Animator" and "Color Palette"
//   2  "0100"
//   3  the colour count n
//   4 .. 3 + n  "%d %d %d": red, green and blue
// The palette folder's "Alap.lgc" is the default and is never overwritten.
#pragma once

#include <QByteArrayView>
#include <QRgb>
#include <QString>
#include <array>

#include "animator/Palette.h"

namespace vidoka::animator {

inline constexpr char kPaletteHeader[] = "Tarnwick Animator Color Palette";
inline constexpr char kPaletteVersion[] = "0100";
inline constexpr char kDefaultPaletteName[] = "Alap.lgc";
// The refusal shown when a save would overwrite the default ("\r" is its line
// break) and its title.
inline constexpr char kProtectedPaletteText[] = "Az alap beállítást nem lehet módosítani,\rHasználjon másik nevet!";
inline constexpr char kProtectedPaletteTitle[] = "Sajnálom!";
// Palette files are small; larger files are not read.
inline constexpr qint64 kMaxPaletteFileBytes = 64 * 1024;

// Up to 32 quick colours.
struct TQuickColors {
  static constexpr int kMax = 32;
  std::array<QRgb, kMax> Colors{};
  int Count = kMax;

  // The built-in table, count 32.
  static TQuickColors BuiltIn();
  // The quick colours of a document depth (see QuickColorsForDepth).
  void SetForDepth(TColorDepth depth, const TLogPalette& palette);
  // The first colour equal to `color`, or -1.
  int IndexOf(QRgb color) const;
};

// The palette file name for what the user typed: ".lgc" added when it has no
// extension, a relative name (shorter than 2 characters, or second character
// neither ":" nor "\", and not beginning with "/") placed in `folder`.
QString PalettePath(const QString& folder, const QString& name);

// Whether saving to `path` would overwrite the existing default palette of
// `folder` (compared without regard to case).
bool IsProtectedPalette(const QString& folder, const QString& path);

enum class TPaletteSave { Saved, Protected, Failed };
// Saves the colours (through a temporary file renamed over the target)
// unless that would overwrite the default palette of `folder` (no folder:
// nothing is protected).
TPaletteSave SavePalette(const TQuickColors& colors, const QString& folder, const QString& path,
                         QString* error = nullptr);

// Loads a palette file over `colors`. Nothing changes (false) when the file
// is missing, too large, or its first two lines are not the header and the
// version. A count of 32 or more, or one that is not a number, becomes 31;
// each colour line is split at every single blank, its first three fields
// read as numbers (0 when unreadable, limited to 0..255); a missing line
// leaves its colour as it was. The count becomes the count read.
bool LoadPalette(TQuickColors& colors, const QString& path);
// The same for the bytes of a palette file.
bool ParsePalette(QByteArrayView bytes, TQuickColors& colors);

// Writes the default palette from the built-in colours when the folder has
// none. False when it could not be written.
bool EnsureDefaultPalette(const QString& folder);

}  // namespace vidoka::animator
