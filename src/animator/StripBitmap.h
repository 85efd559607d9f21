// The phase-strip bitmap (.bmp): the phases side by side (horizontal) or
// stacked (vertical) in one Windows bitmap, the costume exchange format with
// VidokaLogo. Delays are not stored.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include "animator/PhaseList.h"

namespace vidoka::animator {

enum class TStripArrangement { Horizontal, Vertical };

// What a strip is made of: every phase, or only the current one.
struct TStripOptions {
  bool currentOnly = false;
  TStripArrangement arrangement = TStripArrangement::Horizontal;
};

// The strip picture (Format_RGB32) of the chosen phases.
QImage StripPicture(const TPhaseList& list, const TStripOptions& options = {});
// The bitmap file: 24 bits, or the document's depth of 1, 4 or 8 bits with
// its palette (the standard palette of that depth when it has none).
QByteArray StripBytes(const TPhaseList& list, const TStripOptions& options = {}, QString* error = nullptr);
bool SaveStrip(const TPhaseList& list, const QString& path, const TStripOptions& options = {},
               QString* error = nullptr);

// Reads a strip of `phases` phases (at least 1) into `into`: phase width =
// picture width div n (horizontal) or height = picture height div n
// (vertical), the remainder dropped; each phase gets DefaultDelay. A bitmap
// of 1, 4 or 8 bits gives its palette and depth to the document; the type
// becomes film for n > 1, bitmap otherwise. Phases must come out between 1
// and kMaxPhaseSide pixels on each side, n at most kMaxPhases. On failure
// `into` is unchanged and `error` tells why.
bool ReadStrip(QByteArrayView bytes, int phases, TStripArrangement arrangement, TPhaseList& into,
               QString* error = nullptr);

}  // namespace vidoka::animator
