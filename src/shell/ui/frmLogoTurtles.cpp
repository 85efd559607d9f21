// The main window's "Turtles" page: the costume gallery, new, edited and
// deleted costumes.
#include "shell/ui/frmLogo.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include "appkit/Commands.h"
#include "appkit/Config.h"
#include "appkit/Language.h"
#include "appkit/RunAndWait.h"
#include "controls/frmMsgBox.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Gallery.h"

namespace vidoka::shell::ui {

// ---- Costume gallery ---------------------------------------------------------------------------

void TFormLogo::ReloadGallery() {
  // The thumbnails are rebuilt from the Clothes folder on disk, then the scroll range is
  // recomputed for the bar's current width.
  gallery_->ReloadGallery(appkit::AppConfig().ClothesFolder);
  sbClothes->setMaximum(gallery_->ScrollMax(sbClothes->width()));
  // If the list has shrunk, a selection past its end is cleared: with 3 entries left, a selection
  // of 4 becomes -1.
  if (pbClothes->Selection() >= gallery_->Count()) pbClothes->SetSelection(-1);
  pbClothes->update();
}

void TFormLogo::btnNewClothesClick() {
  // Only the path is chosen here, as the first free figureN.bmp; the file is not created.
  const QString file = world::NewCostumePath(appkit::AppConfig().ClothesFolder);
  RunProgram(appkit::ProgramPath(appkit::AppConfig().ProgramFolder, QStringLiteral("Animator")),
             u'"' + file + QStringLiteral("\" /LOGO /NOSPLASH /W=100 /H=100 /FIXWH /GRID /Z=0"), appkit::kShowMaximized);
  // The gallery is reloaded after RunProgram returns, so it shows whatever the Clothes folder then
  // holds.
  ReloadGallery();
}

void TFormLogo::EditCostume() {
  const int selection = pbClothes->Selection();
  // Nothing happens when there is no selection (-1) or when the index is past the current entries.
  if (selection < 0 || selection >= gallery_->Count()) return;
  // Entries hold their path as Cp1250 bytes, set by ReloadGallery, so it is converted back before
  // use.
  const QString file = platform::FromCp1250(gallery_->Entries[static_cast<std::size_t>(selection)]->FileName);
  // A file that has vanished since the last reload is not opened.
  if (!QFileInfo(file).isFile()) return;
  RunProgram(appkit::ProgramPath(appkit::AppConfig().ProgramFolder, QStringLiteral("Animator")),
             u'"' + file + QStringLiteral("\" /LOGO /NOSPLASH /GRID /Z=0 /FIXWH"), appkit::kShowMaximized);
  ReloadGallery();
}

void TFormLogo::DeleteCostume() {
  const int selection = pbClothes->Selection();
  if (selection < 0 || selection >= gallery_->Count()) return;
  const QString file = platform::FromCp1250(gallery_->Entries[static_cast<std::size_t>(selection)]->FileName);
  const int answer = ShowMessage(appkit::LangText("122", "Do you want to delete selected clothes?"), appkit::LangText("102", "Vigyázat!"),
                                 controls::kMbYesNo | controls::kMbIconQuestion, QStringLiteral("MB_YESNO"));
  // If the answer is No or the removal fails, the gallery and the selection stay untouched.
  if (answer != controls::kIdYes || !QFile::remove(file)) return;
  ReloadGallery();
  // Deleting the last entry of 5 (selection 4) makes ReloadGallery clear the selection, and this
  // line then moves it to the new last entry, 3; an emptied gallery gets -1.
  if (selection >= gallery_->Count()) pbClothes->SetSelection(gallery_->Count() - 1);
  pbClothes->update();
}

}  // namespace vidoka::shell::ui
