// Fuzz entry for the icon and cursor reader: any bytes are an .ico or .cur
// file. An image it reads is written back at 24 bits and must read back the
// same, mask and hot spot included; the icon import must agree.
#include <QString>

#include "AnimatorFuzzCheck.h"
#include "animator/AniCur04.h"
#include "animator/CursorImport.h"

using namespace vidoka::animator;
using namespace vidoka::animator::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TSubCursor image;
  QString error;
  if (!image.Read(View(data, size), &error)) {
    Check(!error.isEmpty());
    TPhaseList list;
    Check(!ImportIconFile(View(data, size), list));
    Check(list.Count() == 0);
    return 0;
  }
  Check(image.Width >= 1 && image.Width <= TSubCursor::kMaxSide);
  Check(image.Height >= 1 && image.Height <= TSubCursor::kMaxSide);
  Check(image.Image.size() == image.MaskImage.size());

  TPhaseList list;
  Check(ImportIconFile(View(data, size), list));
  CheckDocument(list);
  Check(list.Phase(0).Picture == image.Image);

  const QByteArray bytes = image.Write(24);
  Check(!bytes.isEmpty());
  TSubCursor back;
  Check(back.Read(bytes));
  Check(back.Image == image.Image);
  Check(back.MaskImage.convertToFormat(QImage::Format_RGB32) == image.MaskImage.convertToFormat(QImage::Format_RGB32));
  Check(back.HotSpotX == image.HotSpotX && back.HotSpotY == image.HotSpotY);
  return 0;
}
