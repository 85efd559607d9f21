// The window's file commands: new work, projects, the caption, background
// pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "LogoWindowFixture.h"
#include "engine/ui/frmProgram.h"
#include "platform/qt/BmpFile.h"
#include "controls/frmMsgBox.h"
#include "world/Turtle.h"

namespace vidoka::shell::ui::testing {
namespace {

// Caption the window shows while no project file is set; the tests compare against it at start and
// after every kind of new work.
const QString kUntitled = QStringLiteral("névtelen – VidokaLOGO");

TEST_F(LogoWindowTest, CaptionNamesTheProjectByWhereItLies) {
  TFormLogo& f = Form();
  EXPECT_EQ(f.windowTitle(), kUntitled);
  // One save per case: `name` goes to SaveProject as given, `file` is where the .lgx must appear
  // and what ProjectFile reports, and `caption` is the expected title.
  struct Case {
    const char* what;
    QString name;
    QString caption;
    QString file;
  };
  // The caption depends on where the file lies. A bare "proj" gets ".lgx" and lands in program_,
  // which is outside the Project folder, so the title carries the whole path. A file directly in
  // the Project folder shows only "kert". One a level below shows "x/proj", the path under that
  // folder.
  const QString project = AppConfig().ProjectFolder;
  const Case cases[] = {
      {"a bare name is saved in the program folder, shown as its whole path", QStringLiteral("proj"),
       program_ + QStringLiteral("proj – VidokaLOGO"), program_ + QStringLiteral("proj.lgx")},
      {"in the Project folder: the name alone", project + QStringLiteral("kert.lgx"),
       QStringLiteral("kert – VidokaLOGO"), project + QStringLiteral("kert.lgx")},
      {"below the Project folder: the path below it", project + QStringLiteral("x/proj.lgx"),
       QStringLiteral("x/proj – VidokaLOGO"), project + QStringLiteral("x/proj.lgx")},
  };
  // Every case saves over the same window, so each one also renames the current project left by
  // the previous case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ASSERT stops the loop on a failed save, so the file and caption checks never run against a
    // stale name.
    ASSERT_TRUE(f.SaveProject(c.name));
    EXPECT_TRUE(QFile::exists(c.file));
    EXPECT_EQ(f.ProjectFile(), c.file);
    EXPECT_EQ(f.windowTitle(), c.caption);
  }
  // The last case saved Project folder + "x/proj.lgx". Its application title is "proj": no folder,
  // no extension.
  EXPECT_EQ(f.ApplicationTitle(), QStringLiteral("proj"));
  // None of the three saves raised a message box.
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LogoWindowTest, SavedProjectOpensAgain) {
  TFormLogo& f = Form();
  // From the start position facing up: FD 40 brings Y to 40, RT 90 turns toward +X, FD 30 brings X
  // to 30. Those are the values checked after reloading.
  Type(QStringLiteral("FD 40 RT 90 FD 30"));
  RunUntilIdle();
  // The procedure text uses CR LF line ends and is compared byte for byte after the load.
  Logo().StoreRun->SetText("TO SQ\r\nFD 1\r\nEND\r\n");
  ASSERT_TRUE(f.SaveProject(QStringLiteral("munka")));

  // NewWork blanks the caption, the turtle position and the procedure source. The later checks can
  // then pass only if OpenProject really restores them.
  f.NewWork();
  EXPECT_EQ(f.windowTitle(), kUntitled);
  EXPECT_DOUBLE_EQ(f.Turtles().TurtleByIndex(0)->X, 0.0);
  EXPECT_TRUE(Logo().StoreRun->Source.empty());

  // Without a name the dialog asks, starting in the Project folder with the
  // current name; a cancelled dialog changes nothing.
  fileAnswer_.clear();
  // OpenProject with no argument asks through the dialog. With fileAnswer_ empty the dialog gives
  // no file, so the call returns false.
  EXPECT_FALSE(f.OpenProject());
  // The fixture records the kind and starting folder of every dialog it answers; exactly one was
  // asked for here.
  ASSERT_EQ(dialogKinds_.size(), 1u);
  EXPECT_EQ(dialogKinds_[0], TFormLogo::TFileDialog::OpenProject);
  EXPECT_EQ(dialogFolders_[0], AppConfig().ProjectFolder);

  // The next dialog answer names the file saved above, which the bare name "munka" put in
  // program_.
  fileAnswer_ = program_ + QStringLiteral("munka.lgx");
  ASSERT_TRUE(f.OpenProject());
  EXPECT_EQ(f.ProjectFile(), program_ + QStringLiteral("munka.lgx"));
  // The load replaces the turtles, so exactly one turtle is left, and it sits at the saved (30,
  // 40).
  ASSERT_EQ(f.Turtles().Count(), 1);
  EXPECT_DOUBLE_EQ(f.Turtles().TurtleByIndex(0)->X, 30.0);
  EXPECT_DOUBLE_EQ(f.Turtles().TurtleByIndex(0)->Y, 40.0);
  EXPECT_EQ(Logo().StoreRun->Source, "TO SQ\r\nFD 1\r\nEND\r\n");
  // program_ is outside the Project folder, so the caption shows the full path, as in the first
  // case of the caption test.
  EXPECT_EQ(f.windowTitle(), program_ + QStringLiteral("munka – VidokaLOGO"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LogoWindowTest, SaveFailureIsReportedAndChangesNothing) {
  TFormLogo& f = Form();
  ASSERT_TRUE(f.SaveProject(QStringLiteral("elso")));
  const QString before = f.windowTitle();
  // A file where the project's folder should be: the folder cannot be made.
  Touch(program_ + QStringLiteral("blokk"));
  const QString target = program_ + QStringLiteral("blokk/masodik.lgx");
  EXPECT_FALSE(f.SaveProject(target));
  ASSERT_EQ(messages_.size(), 1u);
  // The message breaks its lines with CR and ends with the target path in native separators.
  EXPECT_EQ(messages_[0].text, QStringLiteral("A mentés nem lehetséges, a megadott fájl\rírásvédett vagy "
                                              "használatban van:\r") +
                                   QDir::toNativeSeparators(target));
  EXPECT_EQ(messages_[0].title, QStringLiteral("Hiba!"));
  EXPECT_EQ(messages_[0].style, kMbIconError);
  EXPECT_EQ(messages_[0].buttons, QStringLiteral("&OK"));
  // After the failed save, the project file and caption are still those of "elso".
  EXPECT_EQ(f.ProjectFile(), program_ + QStringLiteral("elso.lgx"));
  EXPECT_EQ(f.windowTitle(), before);
}

TEST_F(LogoWindowTest, CtrlSSavesUnderTheCurrentNameOrAsks) {
  TFormLogo& f = Form();
  // An empty answer means the save dialog returns no name.
  fileAnswer_.clear();
  // With no project file yet, Ctrl+S on the command line opens the SaveProject dialog. Cancelling
  // it leaves the work unnamed.
  QTest::keyClick(f.CommandLine(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialogKinds_.size(), 1u);
  EXPECT_EQ(dialogKinds_[0], TFormLogo::TFileDialog::SaveProject);
  EXPECT_TRUE(f.ProjectFile().isEmpty());

  ASSERT_TRUE(f.SaveProject(QStringLiteral("ctrl")));
  // The saved file is deleted, so its presence at the end can only come from the second Ctrl+S.
  QFile::remove(f.ProjectFile());
  QTest::keyClick(f.CommandLine(), Qt::Key_S, Qt::ControlModifier);
  // Still one dialog: now that the work has a name, Ctrl+S saves under it without asking.
  EXPECT_EQ(dialogKinds_.size(), 1u);
  EXPECT_TRUE(QFile::exists(program_ + QStringLiteral("ctrl.lgx")));
}

TEST_F(LogoWindowTest, UnreadableProjectIsReportedAndTheWindowStaysUsable) {
  TFormLogo& f = Form();
  ASSERT_TRUE(f.SaveProject(QStringLiteral("jo")));
  // A project that ends in the middle of its drawing layer.
  QFile good(program_ + QStringLiteral("jo.lgx"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  // The first 200 bytes of a good project make the damaged file. It is cut off before the file
  // ends.
  const QByteArray truncated = good.read(200);
  good.close();
  struct Case {
    const char* what;
    QString file;
    QByteArray bytes;  // null: no file
    bool keepsName;    // the work on the page is still the named project
  };
  // Nothing of either can be read: the work stays the named project.
  const Case cases[] = {
      {"missing file", program_ + QStringLiteral("nincs.lgx"), QByteArray(), true},
      {"damaged file", program_ + QStringLiteral("rossz.lgx"), truncated, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The "missing" case writes nothing; the "damaged" case writes the cut-off bytes under a new
    // name.
    if (!c.bytes.isNull()) Touch(c.file, c.bytes);
    // Cleared for each case, so the size check counts only this open's message.
    messages_.clear();
    EXPECT_FALSE(f.OpenProject(c.file));
    ASSERT_EQ(messages_.size(), 1u);
    // The message ends in a CR and the native path of the file that failed.
    EXPECT_TRUE(messages_[0].text.endsWith(u'\r' + QDir::toNativeSeparators(c.file)));
    EXPECT_TRUE(messages_[0].text.startsWith(QStringLiteral("A megnyitás nem sikerült")));
    EXPECT_EQ(messages_[0].title, QStringLiteral("Hiba!"));
    EXPECT_EQ(messages_[0].style, kMbIconError);
    // In both cases keepsName is true, so ProjectFile must still be the "jo.lgx" saved above.
    EXPECT_EQ(f.ProjectFile().isEmpty(), !c.keepsName);
    // The window goes on working.
    Type(QStringLiteral("CLEARSCREEN FD 5"));
    RunUntilIdle();
    EXPECT_FALSE(Logo().Busy());
  }
}

TEST_F(LogoWindowTest, NewWorkFromLogoClearsEverything) {
  TFormLogo& f = Form();
  // A program window is attached so that NEWWORK can be shown to empty its text too.
  auto* program = new engine::ui::TFormProgram(Logo(), &f);
  f.SetProgramWindow(program);
  program->SetProgramText("TO A\r\nEND\r\n");
  ASSERT_TRUE(f.SaveProject(QStringLiteral("regi")));
  // NEWTURTLE adds a second turtle, which makes the count 2 before NEWWORK.
  Type(QStringLiteral("NEWTURTLE \"MASIK [10 10 0] FD 20"));
  RunUntilIdle();
  ASSERT_EQ(f.Turtles().Count(), 2);

  // NEWWORK typed as Logo must do all that the window's own new work does. That means one turtle,
  // an empty history, the blank caption, no project file, and empty program text and stored
  // source.
  Type(QStringLiteral("NEWWORK"));
  RunUntilIdle();
  EXPECT_EQ(f.Turtles().Count(), 1);
  EXPECT_EQ(f.History()->count(), 0);
  EXPECT_EQ(f.windowTitle(), kUntitled);
  EXPECT_TRUE(f.ProjectFile().isEmpty());
  EXPECT_TRUE(program->ProgramText().empty());
  EXPECT_TRUE(Logo().StoreRun->Source.empty());
}

TEST_F(LogoWindowTest, SaveAndLoadFromLogoGoThroughTheWindow) {
  TFormLogo& f = Form();
  // SAVE from Logo puts the file in the Project folder with ".lgx" added. So the caption shows the
  // bare name.
  Type(QStringLiteral("FD 25 SAVE \"LOGOBOL"));
  RunUntilIdle();
  const QString saved = AppConfig().ProjectFolder + QStringLiteral("LOGOBOL.lgx");
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("LOGOBOL – VidokaLOGO"));

  Type(QStringLiteral("NEWWORK"));
  RunUntilIdle();
  EXPECT_DOUBLE_EQ(f.Turtles().TurtleByIndex(0)->Y, 0.0);
  // The lower-case name must still find "LOGOBOL.lgx". That is why ProjectFile is compared without
  // case.
  Type(QStringLiteral("LOAD \"logobol"));
  // Five program-timer ticks let the typed line reach LOAD before the engine timer carries it out.
  for (int i = 0; i < 5; ++i) f.TimerProgramTimer();
  f.EngineTimerTimer();  // LOAD is carried out by the engine timer
  EXPECT_FALSE(Logo().Busy());
  EXPECT_DOUBLE_EQ(f.Turtles().TurtleByIndex(0)->Y, 25.0);
  // Without case, the file found is the one SAVE wrote.
  EXPECT_EQ(f.ProjectFile().compare(saved, Qt::CaseInsensitive), 0);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LogoWindowTest, BackgroundIsFoundByNameThenBmpThenJpg) {
  TFormLogo& f = Form();
  const QString bg = AppConfig().BackgroundFolder;
  QImage red(10, 10, QImage::Format_ARGB32);
  red.fill(qRgb(255, 0, 0));
  QImage blue(10, 10, QImage::Format_ARGB32);
  blue.fill(qRgb(0, 0, 255));
  // At first only the .jpg exists, written at quality 100 so its blue survives compression.
  ASSERT_TRUE(blue.save(bg + QStringLiteral("kep.jpg"), "JPG", 100));

  // (300, 175) is the middle of the 600 x 350 page.
  auto centre = [&] { return f.Turtles().View.Page.pixel(300, 175); };
  // A name with no extension is found as "kep.jpg", which turns the centre blue.
  EXPECT_TRUE(f.OpenBackground(QStringLiteral("kep")));
  EXPECT_GT(qBlue(centre()), 200);
  ASSERT_TRUE(platform::WriteBmpFile(bg + QStringLiteral("kep.bmp"), red, 24));
  // "kep.png" does not exist. The search takes the stem with ".bmp" before ".jpg", so the red
  // picture wins.
  EXPECT_TRUE(f.OpenBackground(QStringLiteral("kep.png")));  // the .bmp wins over .jpg
  EXPECT_GT(qRed(centre()), 200);
  // No file of any of those names: the call returns false and shows no message.
  EXPECT_FALSE(f.OpenBackground(QStringLiteral("sehol")));
  EXPECT_TRUE(messages_.empty());

  // LOADPIC with an upper-cased name finds the file all the same.
  f.Turtles().RedrawBackground();
  // With the .bmp gone, LOADPIC "KEP can only reach the blue "kep.jpg".
  QFile::remove(bg + QStringLiteral("kep.bmp"));
  Type(QStringLiteral("LOADPIC \"KEP"));
  RunUntilIdle();
  EXPECT_GT(qBlue(centre()), 200);
}

// The extension decides the format; a name without one takes the dialog's
// filter's, ".jpg".
TEST_F(LogoWindowTest, BackgroundIsSavedInTheFormatOfItsName) {
  TFormLogo& f = Form();
  // A background colour gives the saved picture something to compare with the page at (5, 5).
  Type(QStringLiteral("SETBG 4"));
  RunUntilIdle();
  // `answer` is what the save dialog returns, `written` is the file that must appear, and `magic`
  // is the leading bytes that mark its format.
  struct Case {
    const char* answer;
    const char* written;
    QByteArray magic;
  };
  // "nev" has no extension and gets ".jpg". "c.BMP" keeps its upper-case extension and is still
  // written as BMP.
  const Case cases[] = {
      {"a.jpg", "a.jpg", QByteArray("\xFF\xD8", 2)},
      {"nev", "nev.jpg", QByteArray("\xFF\xD8", 2)},
      {"c.BMP", "c.BMP", QByteArray("BM")},
      {"d.png", "d.png", QByteArray("\x89PNG")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Cleared for each case so that index 0 is this click's dialog.
    dialogKinds_.clear();
    fileAnswer_ = AppConfig().BackgroundFolder + QString::fromLatin1(c.answer);
    f.btnSaveBackClick();
    ASSERT_EQ(dialogKinds_.size(), 1u);
    EXPECT_EQ(dialogKinds_[0], TFormLogo::TFileDialog::SaveBackground);
    EXPECT_EQ(dialogFolders_[0], AppConfig().BackgroundFolder);
    const QString written = AppConfig().BackgroundFolder + QString::fromLatin1(c.written);
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only as many bytes as the marker has are read and compared.
    EXPECT_EQ(file.read(c.magic.size()), c.magic);
    const QImage back(written);
    // Each format keeps the page size of 600 x 350.
    EXPECT_EQ(back.size(), QSize(600, 350));
    const QRgb want = f.Turtles().View.Page.pixel(5, 5);
    // A tolerance of 8 absorbs the colour drift of lossy JPEG; the other formats should match
    // exactly.
    EXPECT_NEAR(qRed(back.pixel(5, 5)), qRed(want), 8);
    EXPECT_NEAR(qBlue(back.pixel(5, 5)), qBlue(want), 8);
  }
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
