// The film file (.lgf): a 64-byte header, then one phase record per phase on
// the tagged record stream:
//   "!PHAS" 0, ".SLEE" 4 <Delay>, ".BITM" n <Picture as a 24-bit bitmap file>
// Only pictures and delays are stored; the phase size follows from the first
// picture, the document becomes a film and keeps its colour depth.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "animator/PhaseList.h"

namespace vidoka::animator {

// The first 32 of the 64 header bytes; the other 32 are zero. Readers do not
// compare the header with anything.
inline constexpr char kFilmHeaderText[] = "VidokaFilm ver:1.00.............";
inline constexpr int kFilmHeaderSize = 64;

// How much of a document a reader could take.
enum class TLoadStatus {
  Ok,       // everything
  Partial,  // the phases before a damaged record; the error tells what broke
  Failed    // nothing usable; the error tells why
};

// The bytes of a film of every phase, in order. Empty, with `error` set,
// when a picture cannot be written.
QByteArray FilmBytes(const TPhaseList& list, QString* error = nullptr);
// Writes the film through a temporary file renamed over `path`.
bool SaveFilm(const TPhaseList& list, const QString& path, QString* error = nullptr);

// Reads a film into `into` (its phases are replaced; its other attributes
// are kept, except that PhaseWidth and PhaseHeight follow the first picture
// and DocType becomes film). Reading stops quietly at the first section tag
// that does not begin with "!"; sections other than "!PHAS" are passed over
// with their fields. A damaged record, a truncated file, a picture that is
// not a valid bitmap, a picture of another size than the first, or more than
// kMaxPhases phases or kMaxDocumentPixels pixels end the reading: the phases
// read before stay and the status is Partial (Failed when there are none).
// Each picture is at most kMaxPhaseSide on each side.
TLoadStatus ReadFilm(QByteArrayView bytes, TPhaseList& into, QString* error = nullptr);

// Opens a film file into `list`: read aside, then handed over whole (Ok),
// or the phases before a damaged record with a message (Partial), or
// nothing at all (Failed: `list` unchanged). A film without phases is
// refused. The document keeps its depth, palette, hot spot and default
// delay; it becomes a film with the first phase selected and unmodified.
// Every message names the file.
TLoadStatus LoadFilm(TPhaseList& list, const QString& path, QString* message = nullptr);
// The same for the bytes of the file `path`.
TLoadStatus LoadFilmBytes(QByteArrayView bytes, const QString& path, TPhaseList& list, QString* message = nullptr);

}  // namespace vidoka::animator
