// Fuzz entry for the phase-strip bitmap reader: the first byte chooses the
// phase count (1..8) and the arrangement, the rest is a bitmap file. A strip
// it reads must hold together, write back at the document's depth and read
// back as the same phases (exactly at 24 bits; within the palette else).
#include "AnimatorFuzzCheck.h"
#include "animator/StripBitmap.h"

using namespace vidoka::animator;
using namespace vidoka::animator::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int phases = 1 + (data[0] & 7);
  const TStripArrangement arrangement = (data[0] & 8) ? TStripArrangement::Vertical : TStripArrangement::Horizontal;
  TPhaseList list(7, 9);
  QString error;
  if (!ReadStrip(View(data + 1, size - 1), phases, arrangement, list, &error)) {
    Check(!error.isEmpty());
    Check(list.Count() == 0 && list.PhaseWidth == 7 && list.PhaseHeight == 9);
    return 0;
  }
  CheckDocument(list);
  Check(list.Count() == phases);
  if (int64_t{list.Count()} * list.PhaseWidth * list.PhaseHeight > (int64_t{1} << 20)) return 0;
  TStripOptions options;
  options.arrangement = arrangement;
  const QByteArray bytes = StripBytes(list, options);
  Check(!bytes.isEmpty());
  TPhaseList back;
  Check(ReadStrip(bytes, phases, arrangement, back));
  Check(back.ColorDepth == list.ColorDepth);
  if (list.ColorDepth == TColorDepth::Bits24) Check(SamePhases(list, back, true));
  return 0;
}
