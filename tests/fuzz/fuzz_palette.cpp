// Fuzz entry for the quick-colour palette reader (.lgc): any bytes are a
// palette file. A palette it takes has 0..31 colours; one it refuses
// changes nothing.
#include "AnimatorFuzzCheck.h"
#include "animator/PaletteFile.h"

using namespace vidoka::animator;
using namespace vidoka::animator::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TQuickColors colors = TQuickColors::BuiltIn();
  const TQuickColors before = colors;
  if (!ParsePalette(View(data, size), colors)) {
    Check(colors.Colors == before.Colors && colors.Count == before.Count);
    return 0;
  }
  Check(colors.Count >= 0 && colors.Count < TQuickColors::kMax);
  Check(colors.Colors[31] == before.Colors[31]);
  for (int i = colors.Count; i < TQuickColors::kMax; ++i) Check(colors.Colors[i] == before.Colors[i]);
  return 0;
}
