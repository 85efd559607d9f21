// Checks shared by the Animator's fuzz entries.
#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

#include "animator/PhaseList.h"

namespace vidoka::animator::fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

inline QByteArrayView View(const uint8_t* data, std::size_t size) {
  return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// What any reader hands over must hold together: equal phase sizes within
// the limits, numbers 0, 1, ..., a current phase inside the list.
inline void CheckDocument(const TPhaseList& list) {
  Check(list.Count() >= 1 && list.Count() <= kMaxPhases);
  Check(list.PhaseWidth >= 1 && list.PhaseWidth <= kMaxPhaseSide);
  Check(list.PhaseHeight >= 1 && list.PhaseHeight <= kMaxPhaseSide);
  Check(list.CurrentIndex() >= -1 && list.CurrentIndex() < list.Count());
  for (int i = 0; i < list.Count(); ++i) {
    const TPhaseItem& phase = list.Phase(i);
    Check(phase.Number == i);
    Check(phase.Owner == &list);
    Check(phase.Picture.width() == list.PhaseWidth && phase.Picture.height() == list.PhaseHeight);
    Check(phase.Picture.format() == QImage::Format_RGB32);
  }
}

// Whether two documents have the same phases, pixel for pixel.
inline bool SamePhases(const TPhaseList& a, const TPhaseList& b, bool delays) {
  if (a.Count() != b.Count() || a.PhaseWidth != b.PhaseWidth || a.PhaseHeight != b.PhaseHeight) return false;
  for (int i = 0; i < a.Count(); ++i) {
    if (a.Phase(i).Picture != b.Phase(i).Picture) return false;
    if (delays && a.Phase(i).Delay != b.Phase(i).Delay) return false;
  }
  return true;
}

}  // namespace vidoka::animator::fuzz
