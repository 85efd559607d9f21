// The Animator's start with VidokaLogo's arguments, opening and saving
// through the window, and what happens when files are bad.
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QToolButton>

#include "animator/AnimatorTestUtil.h"
#include "animator/Document.h"
#include "animator/PictureUtil.h"
#include "animator/ui/PhaseStrip.h"
#include "animator/ui/SizeDialogs.h"
#include "animator/ui/StatusPanels.h"
#include "animator_ui/AnimatorWindowFixture.h"
#include "platform/qt/Registry.h"

namespace vidoka::animator::ui::test {
namespace {

using animator::test::Fill;
using animator::test::ReadAll;

// Starts the main window with typical argument lists and checks the resulting document, canvas and
// title, then opens and saves files through the window's commands. Costume mode, a path plus
// /LOGO, saves to the given path without a dialog and finishes the program on success; without
// /FIXWH a missing document asks its size. The failure tests check that an unreadable file or a
// failed save shows exactly one message and leaves the drawing, its Modified flag and any earlier
// file as they were. The last tests cover the unsaved-changes question and the settings written on
// close.
TEST_F(AnimatorWindowTest, NewCostumeFromVidokaLogoIsDrawnSavedAndEndsTheProgram) {
  const QString costume = Path(QStringLiteral("Clothes/figure1.bmp"));
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Clothes"))));
  TFormAnimator& w = Start({costume, "/LOGO", "/NOSPLASH", "/W=40", "/H=30", "/FIXWH", "/GRID", "/Z=0"});
  // No size was asked: the fixed size makes the new picture.
  EXPECT_TRUE(dialogsShown.empty());
  EXPECT_EQ(w.List().PhaseWidth, 40);
  EXPECT_EQ(w.List().PhaseHeight, 30);
  EXPECT_EQ(w.DocumentPath(), costume);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Vidoka Animátor"));  // costume mode: no path
  // /Z=0 means fitting to the window, which gives this 40×30 picture a zoom above 1.
  EXPECT_TRUE(w.Canvas()->FitToWindow());
  EXPECT_GT(w.Canvas()->Zoom(), 1);
  EXPECT_TRUE(w.Canvas()->Grid());
  EXPECT_EQ(w.Editor().Tool(), TToolCode::Pen);

  // A stroke from (5,5) to (20,5) marks the document modified, and the second status panel shows
  // it.
  DrawOnCanvas({{5, 5}, {20, 5}});
  EXPECT_TRUE(w.List().Modified);
  EXPECT_EQ(w.Status()->Text(1), QStringLiteral("Módosult"));
  // Saving in costume mode writes to the path given at start with no file dialog and then finishes
  // the program.
  w.Button(QStringLiteral("btnSave"))->click();
  EXPECT_TRUE(fileDialogs.empty());  // costume mode saves to the given path
  ASSERT_TRUE(QFileInfo(costume).isFile());
  EXPECT_TRUE(w.Finished());
  TPhaseList back;
  ASSERT_EQ(OpenDocument(costume, back), TLoadStatus::Ok);
  EXPECT_EQ(back.Phase(0).Picture.size(), QSize(40, 30));
  // (12,5) lies on the stroke, so it is black; (12,20) is off it and keeps the white of the new
  // picture.
  EXPECT_EQ(back.Phase(0).Picture.pixel(12, 5), 0xFF000000u);
  EXPECT_EQ(back.Phase(0).Picture.pixel(12, 20), 0xFFFFFFFFu);
}

TEST_F(AnimatorWindowTest, EditedCostumeOpensAtItsSizeAndKeepsTheStrip) {
  TPhaseList three;
  Fill(three, 3, 10, 8);
  const QString costume = Path(QStringLiteral("cat.bmp"));
  // Saving three 10×8 phases as a bitmap gives one picture 3 × 10 = 30 pixels wide, as the width
  // check below shows.
  ASSERT_TRUE(SaveDocument(three, costume));
  TFormAnimator& w = Start({costume, "/LOGO", "/NOSPLASH", "/GRID", "/Z=0", "/FIXWH"});
  // Without /PHASES= the strip is one phase holding the whole picture.
  EXPECT_EQ(w.List().Count(), 1);
  EXPECT_EQ(w.List().PhaseWidth, 30);
  EXPECT_FALSE(w.List().Modified);
}

TEST_F(AnimatorWindowTest, StartZoomAndGrid) {
  struct Case {
    QStringList args;
    bool fit;
    int zoom;
    bool grid;
  };
  // A zoom of −1 marks a case whose zoom is not checked, because fitting chooses the zoom itself.
  const Case cases[] = {
      {{"/NOSPLASH"}, false, 1, false},
      {{"/NOSPLASH", "/Z=4", "/GRID"}, false, 4, true},
      {{"/NOSPLASH", "/Z=0"}, true, -1, false},
  };
  for (const Case& c : cases) {
    TFormAnimator& w = Start(c.args);
    EXPECT_EQ(w.Canvas()->FitToWindow(), c.fit) << c.args.join(' ').toStdString();
    if (c.zoom > 0) {
      EXPECT_EQ(w.Canvas()->Zoom(), c.zoom) << c.args.join(' ').toStdString();
    }
    EXPECT_EQ(w.Canvas()->Grid(), c.grid);
    // The third status panel shows the zoom followed by ×, however the zoom was chosen.
    EXPECT_EQ(w.Status()->Text(2), QString::number(w.Canvas()->Zoom()) + QStringLiteral("×"));
  }
}

TEST_F(AnimatorWindowTest, MissingDocumentWithoutFixedSizeAsksTheSize) {
  // Without /FIXWH a missing document asks its size; the dialog comes preset from /W= and its
  // answer, 33×22, sets the new picture's size.
  dialogScript.push_back([](QDialog& d) {
    auto& resize = dynamic_cast<TFormAnimatorResize&>(d);
    EXPECT_EQ(resize.eWidth->value(), 64);  // preset from /W=
    resize.eWidth->setValue(33);
    resize.eHeight->setValue(22);
    return static_cast<int>(QDialog::Accepted);
  });
  TFormAnimator& w = Start({"/NOSPLASH", "/W=64", "/H=48", Path(QStringLiteral("new.bmp"))});
  ASSERT_EQ(dialogsShown.size(), 1u);
  EXPECT_EQ(w.List().PhaseWidth, 33);
  EXPECT_EQ(w.List().PhaseHeight, 22);
  // Outside costume mode the title shows the document path before the program name.
  EXPECT_EQ(w.windowTitle(), Path(QStringLiteral("new.bmp")) + QStringLiteral(" – Vidoka Animátor"));
}

TEST_F(AnimatorWindowTest, OpenWithoutExtensionPrefersTheBitmapThenTheFilm) {
  TPhaseList film;
  Fill(film, 2, 6, 5);
  ASSERT_TRUE(SaveDocument(film, Path(QStringLiteral("both.lgf"))));
  TPhaseList icon;
  // An icon with the same base name competes with the film when no extension is given.
  icon.NewDocument(TDocType::Icon, TColorDepth::Bits4, 16, 16);
  ASSERT_TRUE(SaveDocument(icon, Path(QStringLiteral("both.ico"))));
  TFormAnimator& w = Start({"/NOSPLASH"});
  // Opening by base name picks both.lgf over both.ico, and a film shows the phase strip.
  ASSERT_TRUE(w.OpenPath(Path(QStringLiteral("both"))));
  EXPECT_EQ(w.DocumentPath(), Path(QStringLiteral("both.lgf")));
  EXPECT_EQ(w.List().DocType, TDocType::Film);
  EXPECT_EQ(w.List().Count(), 2);
  EXPECT_TRUE(w.Strip()->isVisibleTo(&w));
  // A relative name lies in the open dialog's folder.
  ASSERT_TRUE(w.OpenPath(QStringLiteral("both.ico")));
  EXPECT_EQ(w.List().DocType, TDocType::Icon);
  // An icon hides the phase strip.
  EXPECT_FALSE(w.Strip()->isVisibleTo(&w));
  EXPECT_TRUE(w.Canvas()->Grid());  // icons switch the grid and fitting on
}

TEST_F(AnimatorWindowTest, FilmRoundTripThroughSaveAs) {
  TPhaseList film;
  Fill(film, 3, 7, 5);
  ASSERT_TRUE(SaveDocument(film, Path(QStringLiteral("in.lgf"))));
  TFormAnimator& w = Start({"/NOSPLASH"});
  ASSERT_TRUE(w.OpenPath(Path(QStringLiteral("in.lgf"))));
  files.push_back(Path(QStringLiteral("out")));  // typed without extension
  w.SaveAsClick();
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].filter, 2);  // the film's filter is preselected
  // The name typed without extension gets the film's .lgf extension.
  EXPECT_EQ(w.DocumentPath(), Path(QStringLiteral("out.lgf")));
  TPhaseList back;
  ASSERT_EQ(OpenDocument(Path(QStringLiteral("out.lgf")), back), TLoadStatus::Ok);
  ASSERT_EQ(back.Count(), 3);
  // Every phase's colours and delay survive the round trip.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(SameColors(back.Phase(i).Picture, film.Phase(i).Picture));
    EXPECT_EQ(back.Phase(i).Delay, film.Phase(i).Delay);
  }
}

TEST_F(AnimatorWindowTest, PictureSeriesFilterAsksForThePhaseCount) {
  TPhaseList three;
  Fill(three, 3, 10, 8);
  ASSERT_TRUE(SaveDocument(three, Path(QStringLiteral("row.bmp"))));
  // The phase-count spin box of the dialog shown while opening is set to 3.
  dialogScript.push_back([](QDialog& d) {
    auto* number = d.findChild<QSpinBox*>(QStringLiteral("eNumber"));
    number->setValue(3);
    return static_cast<int>(QDialog::Accepted);
  });
  // The open dialog answers with the picture-series filter.
  hooks.fileDialog = [this](TFileDialogKind, const QString&, int& filter) {
    filter = 2;
    return Path(QStringLiteral("row.bmp"));
  };
  TFormAnimator& again = Start({"/NOSPLASH"});
  // The 30-pixel-wide bitmap split into 3 phases gives phases 30 / 3 = 10 pixels wide, and the
  // result becomes a film.
  again.btnOpenClick();
  EXPECT_EQ(again.List().Count(), 3);
  EXPECT_EQ(again.List().PhaseWidth, 10);
  EXPECT_EQ(again.List().DocType, TDocType::Film);
}

TEST_F(AnimatorWindowTest, BadFileGivesTheMessageAndLosesNothing) {
  QFile bad(Path(QStringLiteral("bad.lgf")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // A file with the film extension whose content cannot be read as a document.
  bad.write(QByteArray(64, 'x') + "!PHAS\0\0\0\0.BITM\x10\0\0\0garbagegarbage!!");
  bad.close();
  QFile notBmp(Path(QStringLiteral("bad.bmp")));
  ASSERT_TRUE(notBmp.open(QIODevice::WriteOnly));
  // A file that begins like a bitmap but holds no valid one.
  notBmp.write("BM this is no bitmap");
  notBmp.close();

  TFormAnimator& w = Start({"/NOSPLASH"});
  // Drawing first gives modified work that each failed open must keep.
  DrawOnCanvas({{3, 3}, {9, 3}});
  const QImage before = w.List().Phase(0).Picture.copy();
  for (const char* name : {"bad.lgf", "bad.bmp"}) {
    messages.clear();
    // Each failed open returns false with one message naming the file, while the drawing, its
    // Modified flag and the empty document path stay as before.
    EXPECT_FALSE(w.OpenPath(Path(QString::fromLatin1(name))));
    ASSERT_EQ(messages.size(), 1u) << name;
    EXPECT_EQ(messages[0].title, QStringLiteral("Megnyitási hiba"));
    EXPECT_TRUE(messages[0].text.contains(QString::fromLatin1(name)));
    EXPECT_TRUE(SameColors(w.List().Phase(0).Picture, before));
    EXPECT_TRUE(w.List().Modified);
    EXPECT_TRUE(w.DocumentPath().isEmpty());
  }
}

TEST_F(AnimatorWindowTest, FailedSaveInCostumeModeKeepsTheProgramOpen) {
  const QString costume = Path(QStringLiteral("gone/figure1.bmp"));  // the folder does not exist
  TFormAnimator& w = Start({costume, "/LOGO", "/NOSPLASH", "/FIXWH"});
  DrawOnCanvas({{1, 1}, {5, 5}});
  // The save fails, so one message names the path, the program does not finish and the work stays
  // modified.
  w.btnSaveClick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(costume));
  EXPECT_FALSE(w.Finished());
  EXPECT_TRUE(w.List().Modified);
  EXPECT_FALSE(QFileInfo::exists(costume));
}

TEST_F(AnimatorWindowTest, FailedSaveLeavesTheEarlierFile) {
  TPhaseList one;
  Fill(one, 1, 8, 8);
  const QString target = Path(QStringLiteral("keep.lgf"));
  ASSERT_TRUE(SaveDocument(one, target));
  const QByteArray earlier = ReadAll(target);
  // Owner read and execute only, so no file can be created or replaced in the folder.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  TFormAnimator& w = Start({"/NOSPLASH"});
  DrawOnCanvas({{1, 1}, {5, 5}});
  const bool saved = w.SaveToPath(target);
  // Write permission comes back before any check, so a failing or skipped check does not leave the
  // folder read-only.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // A process running as root can write despite the permissions, and then there is nothing to
  // check.
  if (saved) GTEST_SKIP() << "the folder stays writable (running as root)";
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(ReadAll(target), earlier);
  EXPECT_TRUE(w.List().Modified);
}

TEST_F(AnimatorWindowTest, UnsavedChangesQuestionHasThreeAnswers) {
  struct Case {
    int answer;
    bool newMade;
    bool saved;
  };
  // Yes saves the drawing through the queued file answer and then makes the new document, No makes
  // it without saving, and Cancel keeps the drawing.
  const Case cases[] = {
      {controls::kIdYes, true, true},
      {controls::kIdNo, true, false},
      {controls::kIdCancel, false, false},
  };
  for (const Case& c : cases) {
    // Each case saves to its own file named after the answer's value, so one case's file cannot
    // satisfy another case's check.
    const QString target = Path(QStringLiteral("q%1.lgf").arg(c.answer));
    TFormAnimator& w = Start({"/NOSPLASH", "/W=12", "/H=12"});
    DrawOnCanvas({{2, 2}, {8, 2}});
    messages.clear();
    answers = {c.answer};
    files = {target};
    dialogScript.push_back([](QDialog&) { return static_cast<int>(QDialog::Accepted); });  // the size
    w.btnNewClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Elmentsem a módosításokat?"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Vigyázat!"));
    EXPECT_EQ(QFileInfo::exists(target), c.saved) << c.answer;
    // (5,2) lies on the stroke, so white there shows that the new blank picture replaced the
    // drawing.
    const bool blank = w.List().Phase(0).Picture.pixel(5, 2) == 0xFFFFFFFFu;
    EXPECT_EQ(blank, c.newMade) << c.answer;
    EXPECT_EQ(w.List().Modified, !c.newMade) << c.answer;
    // After Cancel no new document is made and the queued size answer stays unused, so it is
    // dropped before the next case.
    dialogScript.clear();
  }
}

TEST_F(AnimatorWindowTest, ClosingAsksAndWritesTheSettings) {
  TFormAnimator& w = Start({"/NOSPLASH"});
  w.SetAdvanced(true);
  DrawOnCanvas({{2, 2}, {8, 2}});
  answers = {controls::kIdCancel};
  EXPECT_FALSE(w.close());  // Cancel keeps the window
  EXPECT_FALSE(w.Finished());
  answers = {controls::kIdNo};
  // No closes without saving, and closing writes the settings checked below to the user registry.
  EXPECT_TRUE(w.close());
  platform::Registry user(platform::RegistryRoot::User);
  ASSERT_TRUE(user.OpenKeyReadOnly(AnimatorKey()));
  bool advanced = false;
  EXPECT_EQ(user.ReadBool(QStringLiteral("UseAdvanced"), advanced), platform::RegistryStatus::Ok);
  EXPECT_TRUE(advanced);
  QString work;
  EXPECT_EQ(user.ReadString(QStringLiteral("WorkPath"), work), platform::RegistryStatus::Ok);
  EXPECT_EQ(work, QString());  // the program folder is written empty
  QString bounds;
  EXPECT_EQ(user.ReadString(QStringLiteral("MainBounds"), bounds), platform::RegistryStatus::Ok);
  // The stored window bounds must parse back.
  EXPECT_TRUE(ParseMainBounds(bounds).has_value());
  // The next start reads advanced mode back and shows the menu.
  window.reset();
  TFormAnimator& next = Start({"/NOSPLASH"});
  EXPECT_TRUE(next.Advanced());
}

TEST_F(AnimatorWindowTest, DefaultPaletteIsWrittenAtStart) {
  // Starting a window is enough to write the default palette into the Colors folder.
  Start({"/NOSPLASH"});
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Colors/Alap.lgc"))).isFile());
}

}  // namespace
}  // namespace vidoka::animator::ui::test
