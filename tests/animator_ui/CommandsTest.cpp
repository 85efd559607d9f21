// The window's other commands: export, the save paths of the three modes,
// the save settings, palettes, the about window's advanced switch, resizing,
// the work folder, help, the phase buttons, playback and the hot spot.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "animator/AnimatorTestUtil.h"
#include "animator/Document.h"
#include "animator/PaletteFile.h"
#include "animator/PictureUtil.h"
#include "animator/ui/AboutDialog.h"
#include "animator/ui/PhaseDialogs.h"
#include "animator/ui/SizeDialogs.h"
#include "animator_ui/AnimatorWindowFixture.h"
#include "platform/qt/Registry.h"

namespace vidoka::animator::ui::test {
namespace {

using animator::test::Fill;

// Drives the main window's commands through the fixture: file dialogs take their answers from the
// queued files list and are recorded in fileDialogs, modal dialogs are run by the lambdas queued
// in dialogScript, and message boxes are recorded in messages. Each test starts a window with
// command-line switches, triggers a click handler or button, then checks the document list, the
// window state, files under the test folder or the user registry. Several tests contrast simple
// mode, advanced mode turned on with SetAdvanced, and costume mode started with a document path
// plus /LOGO.
TEST_F(AnimatorWindowTest, ExportWritesElsewhereAndKeepsTheDocumentPath) {
  TFormAnimator& w = Start({"/NOSPLASH", "/W=8", "/H=8", "/FIXWH"});
  files = {Path(QStringLiteral("first.bmp"))};
  w.SaveAsClick();
  // Save As moves the document to the chosen path, and the export below must leave that path
  // unchanged.
  ASSERT_EQ(w.DocumentPath(), Path(QStringLiteral("first.bmp")));
  files = {Path(QStringLiteral("copy.lgf"))};
  // Export asks through its own dialog kind and writes the copy to the answered path while the
  // open document keeps its bitmap path.
  w.ExportClick();
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("copy.lgf"))).isFile());
  EXPECT_EQ(w.DocumentPath(), Path(QStringLiteral("first.bmp")));
  EXPECT_EQ(fileDialogs.back().kind, TFileDialogKind::Export);
}

TEST_F(AnimatorWindowTest, ExportIsNotOfferedInCostumeMode) {
  // A path plus /LOGO starts costume mode, where export shows no file dialog at all.
  TFormAnimator& w = Start({Path(QStringLiteral("c.bmp")), "/LOGO", "/NOSPLASH", "/FIXWH"});
  w.ExportClick();
  EXPECT_TRUE(fileDialogs.empty());
}

TEST_F(AnimatorWindowTest, SaveAsksInSimpleModeAndNotInAdvancedMode) {
  TPhaseList one;
  Fill(one, 1, 8, 8);
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("sub"))));
  // The document sits in a subfolder so the save dialog's starting folder can be told apart from
  // the test folder.
  ASSERT_TRUE(SaveDocument(one, Path(QStringLiteral("sub/doc.lgf"))));
  {
    TFormAnimator& w = Start({"/NOSPLASH"});
    ASSERT_TRUE(w.OpenPath(Path(QStringLiteral("sub/doc.lgf"))));
    files = {QStringLiteral("other.lgf")};  // relative: in the document's folder
    w.btnSaveClick();
    // Simple mode opens the save dialog even though the document already has a path, and the
    // dialog starts in that document's folder.
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(QDir(fileDialogs[0].folder).absolutePath(), QDir(Path(QStringLiteral("sub"))).absolutePath());
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("sub/other.lgf"))).isFile());
  }
  // Cleared so that the advanced-mode check below sees only its own dialogs.
  fileDialogs.clear();
  TFormAnimator& w = Start({"/NOSPLASH"});
  w.SetAdvanced(true);
  ASSERT_TRUE(w.OpenPath(Path(QStringLiteral("sub/doc.lgf"))));
  // Filling the whole picture and setting Modified by hand gives the save something to write and a
  // flag to clear.
  w.List().Phase(0).Picture.fill(qRgb(1, 2, 3));
  w.List().Modified = true;
  // Advanced mode saves straight to the opened path with no dialog and clears Modified; reading
  // the file back proves the new colour was written.
  w.btnSaveClick();
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_FALSE(w.List().Modified);
  TPhaseList back;
  ASSERT_EQ(OpenDocument(Path(QStringLiteral("sub/doc.lgf")), back), TLoadStatus::Ok);
  EXPECT_EQ(back.Phase(0).Picture.pixel(3, 3), qRgb(1, 2, 3));
}

TEST_F(AnimatorWindowTest, SaveSettingsForAMultiPhaseBitmapInAdvancedMode) {
  TPhaseList film;
  Fill(film, 3, 6, 4);
  ASSERT_TRUE(SaveDocument(film, Path(QStringLiteral("f.lgf"))));
  TFormAnimator& w = Start({"/NOSPLASH"});
  w.SetAdvanced(true);
  ASSERT_TRUE(w.OpenPath(Path(QStringLiteral("f.lgf"))));
  // Cancel aborts the save.
  dialogScript.push_back([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  // A rejected save-settings dialog makes SaveToPath return false and leaves no file behind.
  EXPECT_FALSE(w.SaveToPath(Path(QStringLiteral("none.bmp"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("none.bmp"))));
  // Vertical arrangement.
  dialogScript.push_back([](QDialog& d) {
    dynamic_cast<TFormSaveSet&>(d).rbVertical->setChecked(true);
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(w.SaveToPath(Path(QStringLiteral("v.bmp"))));
  TPhaseList back;
  ASSERT_EQ(OpenDocument(Path(QStringLiteral("v.bmp")), back), TLoadStatus::Ok);
  // Three 6×4 phases stacked vertically give one bitmap 6 wide and 3 × 4 = 12 high.
  EXPECT_EQ(back.Phase(0).Picture.size(), QSize(6, 12));
  // Only the current phase.
  w.GoToPhase(2);
  dialogScript.push_back([](QDialog& d) {
    dynamic_cast<TFormSaveSet&>(d).rbActPhase->setChecked(true);
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(w.SaveToPath(Path(QStringLiteral("c.bmp"))));
  ASSERT_EQ(OpenDocument(Path(QStringLiteral("c.bmp")), back), TLoadStatus::Ok);
  EXPECT_TRUE(SameColors(back.Phase(0).Picture, film.Phase(2).Picture));
}

TEST_F(AnimatorWindowTest, PaletteSaveRefusesTheDefaultAndAsksAgain) {
  TFormAnimator& w = Start({"/NOSPLASH"});
  w.SetAdvanced(true);
  // The default palette file is already written at start, so its bytes exist to compare against
  // after the refused save.
  const QByteArray before = animator::test::ReadAll(Path(QStringLiteral("Colors/Alap.lgc")));
  ASSERT_FALSE(before.isEmpty());
  w.Editor().Quick.Count = 16;
  w.Editor().Quick.Colors[0] = qRgb(7, 8, 9);
  // Two answers are queued: the first matches the default palette's name apart from letter case
  // and is refused with one message, then the dialog is shown again and the second bare name is
  // saved into the Colors folder with the .lgc extension.
  files = {QStringLiteral("alap"), QStringLiteral("Sajat")};
  w.PaletteSaveClick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, QStringLiteral("Sajnálom!"));
  EXPECT_EQ(animator::test::ReadAll(Path(QStringLiteral("Colors/Alap.lgc"))), before);
  ASSERT_TRUE(QFileInfo(Path(QStringLiteral("Colors/Sajat.lgc"))).isFile());
  // Loaded back over the built-in colours.
  w.Editor().Quick = TQuickColors::BuiltIn();
  files = {QStringLiteral("Sajat")};
  w.PaletteLoadClick();
  EXPECT_EQ(w.Editor().Quick.Count, 16);
  EXPECT_EQ(w.Editor().Quick.Colors[0], qRgb(7, 8, 9));
}

TEST_F(AnimatorWindowTest, AboutSwitchesAdvancedModeExceptInCostumeMode) {
  {
    TFormAnimator& w = Start({"/NOSPLASH"});
    // Outside costume mode the advanced switch is visible, and checking it in an accepted dialog
    // turns advanced mode on.
    dialogScript.push_back([](QDialog& d) {
      auto& about = dynamic_cast<TFormAnimatorAbout&>(d);
      EXPECT_FALSE(about.cbAdvanced->isHidden());
      about.cbAdvanced->setChecked(true);
      return static_cast<int>(QDialog::Accepted);
    });
    w.Button(QStringLiteral("btnAbout"))->click();
    EXPECT_TRUE(w.Advanced());
  }
  TFormAnimator& w = Start({Path(QStringLiteral("c.bmp")), "/LOGO", "/NOSPLASH", "/FIXWH"});
  // In costume mode the switch is hidden, and even checking it in an accepted dialog leaves
  // advanced mode off.
  dialogScript.push_back([](QDialog& d) {
    auto& about = dynamic_cast<TFormAnimatorAbout&>(d);
    EXPECT_TRUE(about.cbAdvanced->isHidden());
    about.cbAdvanced->setChecked(true);
    return static_cast<int>(QDialog::Accepted);
  });
  w.AboutClick();
  EXPECT_FALSE(w.Advanced());
}

TEST_F(AnimatorWindowTest, ResizeStretchesInSimpleModeAndShiftsInAdvancedMode) {
  TFormAnimator& w = Start({"/NOSPLASH", "/W=10", "/H=10", "/FIXWH"});
  // One black pixel at (2,2) tracks how each resize moves the picture's content.
  w.List().Phase(0).Picture.setPixel(2, 2, qRgb(0, 0, 0));
  dialogScript.push_back([](QDialog& d) {
    auto& r = dynamic_cast<TFormAnimatorResize&>(d);
    r.eWidth->setValue(20);
    r.eHeight->setValue(20);
    return static_cast<int>(QDialog::Accepted);
  });
  // Simple mode stretches 10×10 to 20×20, so pixel (2,2) becomes the 2×2 block from (4,4) to
  // (5,5), which makes (5,5) black.
  w.ResizeClick();
  EXPECT_EQ(w.List().PhaseWidth, 20);
  EXPECT_EQ(w.List().Phase(0).Picture.pixel(5, 5), qRgb(0, 0, 0));  // stretched
  EXPECT_TRUE(w.List().Modified);

  w.SetAdvanced(true);
  dialogScript.push_back([](QDialog& d) {
    auto& r = dynamic_cast<TFormAnimatorResize&>(d);
    r.eWidth->setValue(16);
    r.eHeight->setValue(16);
    r.rbShift->setChecked(true);
    r.coShift->setCurrentIndex(4);  // centre
    return static_cast<int>(QDialog::Accepted);
  });
  // Shifting to the centre from 20 to 16 moves the content by (16 − 20) / 2 = −2 on each axis
  // without scaling, so the block at (4,4)–(5,5) lands on (2,2)–(3,3).
  w.ResizeClick();
  EXPECT_EQ(w.List().PhaseWidth, 16);
  EXPECT_EQ(w.List().Phase(0).Picture.pixel(3, 3), qRgb(0, 0, 0));  // shifted by (-2, -2)
}

TEST_F(AnimatorWindowTest, WorkFolderMovesTheDialogsAndIsWrittenAtOnce) {
  TFormAnimator& w = Start({"/NOSPLASH"});
  const QString chosen = Path(QStringLiteral("Munka"));
  ASSERT_TRUE(QDir().mkpath(chosen));
  // The folder dialog hook answers with the prepared folder whatever starting folder it is given.
  hooks.folderDialog = [chosen](const QString&) { return chosen; };
  // The window is rebuilt with the hook in place before the work folder command is used.
  window.reset();
  TFormAnimator& again = Start({"/NOSPLASH"});
  again.WorkFolderClick();
  EXPECT_TRUE(again.WorkFolder().startsWith(chosen));
  // An empty answer for the open dialog; only the folder the dialog was shown in is checked.
  files = {QString()};
  again.btnOpenClick();
  ASSERT_FALSE(fileDialogs.empty());
  EXPECT_TRUE(fileDialogs.back().folder.startsWith(chosen));
  // The setting is already in the user registry right after the command, without the window being
  // closed.
  platform::Registry user(platform::RegistryRoot::User);
  ASSERT_TRUE(user.OpenKeyReadOnly(AnimatorKey()));
  QString stored;
  ASSERT_EQ(user.ReadString(QStringLiteral("WorkPath"), stored), platform::RegistryStatus::Ok);
  EXPECT_EQ(stored, QStringLiteral("Munka/"));  // relative to the program folder
  (void)w;
}

TEST_F(AnimatorWindowTest, HelpButtonOnlyWithAHelpFile) {
  TFormAnimator& w = Start({"/NOSPLASH"});
  // Without Animator.html in the program folder the help button is hidden.
  EXPECT_TRUE(w.Button(QStringLiteral("btnHelp"))->isHidden());
  QFile help(Path(QStringLiteral("Animator.html")));
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.close();
  // A window started after the help file exists shows the button.
  TFormAnimator& again = Start({"/NOSPLASH"});
  EXPECT_FALSE(again.Button(QStringLiteral("btnHelp"))->isHidden());
}

TEST_F(AnimatorWindowTest, PhaseButtonsAndPlayback) {
  TFormAnimator& w = Start({"/NOSPLASH", "/W=6", "/H=6", "/FIXWH"});
  w.List().Phase(0).Picture.fill(qRgb(9, 9, 9));
  w.List().Phase(0).Delay = 120;
  // Duplicating copies the picture and the delay into a new phase and makes it current, so the
  // count becomes 2 and the current index 1.
  w.Button(QStringLiteral("btnDupPhase"))->click();
  ASSERT_EQ(w.List().Count(), 2);
  EXPECT_EQ(w.List().Phase(1).Picture.pixel(0, 0), qRgb(9, 9, 9));
  EXPECT_EQ(w.List().Phase(1).Delay, 120);
  EXPECT_EQ(w.List().CurrentIndex(), 1);
  // From phase 1 the up button leaves phase 0 current.
  w.Button(QStringLiteral("btnPhaseUp"))->click();
  EXPECT_EQ(w.List().CurrentIndex(), 0);

  // The play button toggles playback; while playing, adding and deleting phases are disabled and
  // even a direct AddPhaseClick leaves the count at 2.
  w.Button(QStringLiteral("btnPlay"))->click();
  EXPECT_TRUE(w.Playing());
  EXPECT_FALSE(w.Button(QStringLiteral("btnAddPhase"))->isEnabled());
  EXPECT_FALSE(w.Button(QStringLiteral("btnDelPhase"))->isEnabled());
  w.AddPhaseClick();
  EXPECT_EQ(w.List().Count(), 2);  // not while playing
  w.Button(QStringLiteral("btnPlay"))->click();
  EXPECT_FALSE(w.Playing());
  EXPECT_TRUE(w.Button(QStringLiteral("btnAddPhase"))->isEnabled());
}

TEST_F(AnimatorWindowTest, HotSpotOfACursor) {
  TFormAnimator& w = Start({"/NOSPLASH"});
  w.SetAdvanced(true);
  dialogScript.push_back([](QDialog& d) {
    // Answering the new-work dialog with the cursor type makes a cursor document, which shows the
    // hot-spot tool.
    dynamic_cast<TFormAnimatorNew&>(d).SetDocType(TDocType::Cursor);
    return static_cast<int>(QDialog::Accepted);
  });
  w.btnNewClick();
  ASSERT_EQ(w.List().DocType, TDocType::Cursor);
  QToolButton* hot = w.ToolButton(TToolCode::HotSpot);
  EXPECT_TRUE(hot->isVisibleTo(&w));
  // With the line tool chosen first, the hot-spot tool acts for one click: the point drawn on
  // becomes the hot spot (12,7) and the line tool is current again.
  w.ToolButton(TToolCode::Line)->click();
  hot->click();
  DrawOnCanvas({{12, 7}});
  EXPECT_EQ(w.List().HotSpotX, 12);
  EXPECT_EQ(w.List().HotSpotY, 7);
  EXPECT_EQ(w.Editor().Tool(), TToolCode::Line);
  // Saved and opened again, the cursor keeps it.
  ASSERT_TRUE(w.SaveToPath(Path(QStringLiteral("p.cur"))));
  TPhaseList back;
  ASSERT_EQ(OpenDocument(Path(QStringLiteral("p.cur")), back), TLoadStatus::Ok);
  EXPECT_EQ(back.HotSpotX, 12);
  EXPECT_EQ(back.HotSpotY, 7);
}

}  // namespace
}  // namespace vidoka::animator::ui::test
