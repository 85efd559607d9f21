// Opening and saving whole documents by file name: the extension chooses
// the format, as the Animator's open and save commands and the command-line
// converter do.
#pragma once

#include <QString>
#include <QStringList>

#include "animator/FilmFile.h"
#include "animator/PhaseList.h"
#include "animator/StripBitmap.h"

namespace vidoka::animator {

enum class TFileKind { Film, Strip, Icon, Cursor, AnimatedCursor, Png, Unknown };

// The kind of a file name by its extension, compared without regard to case:
// .lgf, .bmp, .ico, .cur, .ani, .png.
TFileKind KindOfPath(const QString& path);

// The start-up switch /PHASES= when it was not given.
inline constexpr int kPhasesNotGiven = -1;

// The phase count a strip bitmap is opened with: the start-up switch's value
// when given (a bad or non-positive one gives 1), otherwise, when the open
// dialog's picture-series filter was used, the count the phase-count dialog
// gave (0: the dialog was cancelled or gave less than 2, nothing is
// opened), otherwise 1.
int StripPhaseCount(int switchPhases, bool seriesFilter, int dialogPhases = 0);

// Reads a document file of at most kMaxDocumentBytes; `reason` tells why not.
bool ReadDocumentFile(const QString& path, QByteArray& bytes, QString& reason);

struct TOpenOptions {
  // The phase count and arrangement of a strip bitmap.
  int phases = 1;
  TStripArrangement arrangement = TStripArrangement::Horizontal;
};

// Opens `path` into `list`. Ok: the document is replaced. Failed: `list` is
// unchanged and `message` says why. Partial (films only): the phases read
// before a damaged record replace the document and `message` says what was
// wrong. Every message names the file. Files larger than kMaxDocumentBytes
// are refused before they are read. A document without phases is refused.
TLoadStatus OpenDocument(const QString& path, TPhaseList& list, const TOpenOptions& options = {},
                         QString* message = nullptr);

// Saves the document in the format of the extension through a temporary
// file renamed over `path`. A .png name writes one PNG per phase beside it
// (name_1.png, name_2.png, ...) with the transparent colour as real
// transparency; `written`, when given, receives the files written.
bool SaveDocument(const TPhaseList& list, const QString& path, const TStripOptions& strip = {},
                  QString* error = nullptr, QStringList* written = nullptr);

// A phase picture with its transparent-colour pixels made transparent
// (Format_ARGB32).
QImage WithTransparency(const QImage& picture);

}  // namespace vidoka::animator
