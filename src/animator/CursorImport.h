// Icons, cursors and animated cursors as documents: the imports that turn
// their images into phases and the export that writes phases back.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include "animator/PhaseList.h"

namespace vidoka::animator {

// The depth an opened icon or cursor document gets from its colours: the
// pictures drawn on white (transparent pixels show white) are counted; at
// most 2 colours give 1 bit, 3..16 give 4 bits, 17..256 give 8 bits and more
// give 24 bits. `palette` becomes the palette of that depth: `filePalette`
// when it holds every colour, else the standard palette when it does, else
// the colours counted.
TColorDepth DepthFromColors(const TPhaseList& list, const TLogPalette& filePalette, TLogPalette& palette);

// ".ico": the file's first image becomes the one phase (Delay 0, masked
// pixels in the transparent colour); the document becomes an icon of the
// image's size. `list` changes only on success.
bool ImportIconFile(QByteArrayView bytes, TPhaseList& list, QString* error = nullptr);

// ".cur" and ".ani": a plain file gives one phase (a cursor document for
// type 2, an icon for type 1) and the image's hot spot; an animated cursor
// gives one phase per frame in file order, each with its rate as its Delay
// (DefaultDelay where the file has none), and the hot spot of its first
// frame. Frames of another size than the first are scaled to it. `list`
// changes only on success.
bool ImportCursorFile(QByteArrayView bytes, TPhaseList& list, QString* error = nullptr);

// The file kinds the export writes.
enum class TCursorFile { Icon, Cursor, Animated };

// Writes the phases as an icon or cursor (exactly one phase) or an animated
// cursor (any number; the frames are cursor files) at the document's depth
// with its palette. Icon documents write type 1, cursor and animated-cursor
// documents type 2; bitmaps and films take the type of the file kind (icon
// for .ico, cursor otherwise). Transparent pixels get mask 1.
QByteArray ExportAnimatedCursor(const TPhaseList& list, TCursorFile kind, QString* error = nullptr);

}  // namespace vidoka::animator
