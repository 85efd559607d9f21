// Fuzz entry for the animated-cursor reader: any bytes are an .ani file (or
// a plain cursor). What the import reads must hold together and survive the
// export as an animated cursor: the same frames, pixels and hot spot.
#include <QString>

#include "AnimatorFuzzCheck.h"
#include "animator/CursorImport.h"

using namespace vidoka::animator;
using namespace vidoka::animator::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TPhaseList list;
  QString error;
  if (!ImportCursorFile(View(data, size), list, &error)) {
    Check(!error.isEmpty());
    Check(list.Count() == 0);
    return 0;
  }
  CheckDocument(list);
  if (list.PhaseWidth > 256 || list.PhaseHeight > 256) std::abort();
  list.ColorDepth = TColorDepth::Bits24;  // exact colours
  const QByteArray bytes = ExportAnimatedCursor(list, TCursorFile::Animated);
  Check(!bytes.isEmpty());
  TPhaseList back;
  Check(ImportCursorFile(bytes, back));
  Check(SamePhases(list, back, false));
  Check(back.HotSpotX == std::min(list.HotSpotX, list.PhaseWidth - 1));
  Check(back.HotSpotY == std::min(list.HotSpotY, list.PhaseHeight - 1));
  return 0;
}
