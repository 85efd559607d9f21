// Fuzz entry for the film reader: any bytes are a film file. Whatever it
// reads (all of it, or the phases before a damaged record) must hold
// together, write back as a film and read back as the same phases.
#include <QString>

#include "AnimatorFuzzCheck.h"
#include "animator/FilmFile.h"

using namespace vidoka::animator;
using namespace vidoka::animator::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TPhaseList list;
  QString error;
  const TLoadStatus status = ReadFilm(View(data, size), list, &error);
  Check((status == TLoadStatus::Ok) == error.isEmpty());
  if (status == TLoadStatus::Failed) {
    Check(list.Count() == 0);
    return 0;
  }
  if (list.Count() == 0) return 0;
  CheckDocument(list);
  if (int64_t{list.Count()} * list.PhaseWidth * list.PhaseHeight > (int64_t{1} << 20)) return 0;
  const QByteArray again = FilmBytes(list);
  Check(!again.isEmpty());
  TPhaseList back;
  Check(ReadFilm(again, back) == TLoadStatus::Ok);
  Check(SamePhases(list, back, true));
  return 0;
}
