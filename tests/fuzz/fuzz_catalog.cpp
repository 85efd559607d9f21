// Fuzz entry for the colour catalogue reader (.lct): any bytes are a
// catalogue. What it reads stays within its limits and every colour has an
// RGB value.
#include "AnimatorFuzzCheck.h"
#include "animator/ColorCatalog.h"

using namespace vidoka::animator;
using namespace vidoka::animator::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TColorCatalog catalog;
  QString error;
  if (!ParseCatalog(View(data, size), catalog, &error)) {
    Check(!error.isEmpty());
    return 0;
  }
  Check(catalog.Colors.size() <= kMaxCatalogColors);
  for (const TCatalogColor& color : catalog.Colors) Check(qAlpha(color.Rgb()) == 255);
  return 0;
}
