// The main window as a whole: layout, pages and keys, presentation mode,
// pacing of the program timer, languages, folders, help and outside programs.
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "LogoWindowFixture.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/Registry.h"
#include "controls/frmMsgBox.h"
#include "world/Gallery.h"
#include "world/Turtle.h"
#include "world/ui/PageView.h"

namespace vidoka::shell::ui::testing {
namespace {

using TPage = TFormLogo::TPage;

TEST_F(LogoWindowTest, LaysOutBarsPanelsAndPageViewAtTheirSizes) {
  TFormLogo& f = Form();
  ASSERT_FALSE(f.InitFailed());
  EXPECT_TRUE(f.isVisible());
  const int w = f.width();
  const int h = f.height();
  // The head bar is 34 high, and the bottom panel is 111 high, above a 19-pixel status bar.
  EXPECT_EQ(f.PanelHead()->geometry(), QRect(0, 0, w, 34));
  EXPECT_EQ(f.PanelBottom()->geometry(), QRect(0, h - 19 - 111, w, 111));
  EXPECT_EQ(f.StatusBar()->geometry(), QRect(0, h - 19, w, 19));
  EXPECT_EQ(f.PanelLeft()->geometry(), QRect(0, 34, 35, h - 34 - 111 - 19));
  EXPECT_EQ(f.PanelRight()->geometry(), QRect(w - 34, 34, 34, h - 34 - 111 - 19));
  // The page view fills what is left between the side panels, which are 35 and 34 wide, so its
  // width is w - 35 - 34 = w - 69.
  EXPECT_EQ(f.PageView()->geometry(), QRect(35, 34, w - 69, h - 34 - 111 - 19));
  // The right-hand buttons keep to the right edge on a resize.
  f.resize(900, 600);
  // At width 900, btnAbout sits 2 pixels from the right edge at x 858, and btnHelp ends 2 pixels
  // before it. QRect::right is left + width - 1, so that gives 858 - 2 - 1 = 855.
  EXPECT_EQ(f.Button(QStringLiteral("btnAbout"))->geometry(), QRect(900 - 2 - 40, 1, 40, 32));
  EXPECT_EQ(f.Button(QStringLiteral("btnHelp"))->geometry().right(), 900 - 2 - 40 - 2 - 1);
  // The notebook spans between the side panels: 900 - 70 = 830 wide.
  EXPECT_EQ(f.Notebook()->geometry(), QRect(35, 0, 900 - 70, 74));
  EXPECT_EQ(f.TabStrip()->geometry(), QRect(35, 78, 227, 30));
  // Every button of the bars is 32 x 32 and flat, with its hint.
  for (const char* name : {"btnNew", "btnRun", "btnTeki", "btnShow", "btnPoint", "btnZoomOut", "btnPen"}) {
    QToolButton* b = f.Button(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->size(), QSize(32, 32)) << name;
    EXPECT_TRUE(b->autoRaise()) << name;
    EXPECT_FALSE(b->toolTip().isEmpty()) << name;
  }
  // The print button exists but is kept hidden.
  EXPECT_TRUE(f.Button(QStringLiteral("btnPrint"))->isHidden());
  // The page is 600 x 350 with the first turtle on it.
  EXPECT_EQ(f.Turtles().PageWidth, 600);
  EXPECT_EQ(f.Turtles().PageHeight, 350);
  EXPECT_EQ(f.Turtles().Count(), 1);
}

TEST_F(LogoWindowTest, StartsOnTheCommandPageWithTheProgramTimerRunning) {
  // This window is built directly rather than through Form(), so its start-up state is checked as
  // constructed.
  form_ = std::make_unique<TFormLogo>(RecordingHooks());
  EXPECT_EQ(form_->CurrentPage(), TPage::Command);
  EXPECT_EQ(form_->focusWidget(), form_->CommandLine());
  EXPECT_TRUE(form_->ProgramTimerActive());
  auto* timer = form_->findChild<QTimer*>(QStringLiteral("TimerProgram"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 5);
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
  // Left to itself the window runs a typed line to its end.
  StopTimers();
  timer->start();
  Type(QStringLiteral("FD 10 RT 90 FD 10"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->Logo().Busy(); }, 5000));
  EXPECT_DOUBLE_EQ(form_->Turtles().TurtleByIndex(0)->X, 10.0);
}

TEST_F(LogoWindowTest, FunctionKeysAndTabStripSwitchPages) {
  TFormLogo& f = Form();
  QLineEdit* e = f.CommandLine();
  struct Case {
    Qt::Key key;
    TPage page;
    const char* name;
  };
  const Case cases[] = {{Qt::Key_F4, TPage::Command, "Command"},
                        {Qt::Key_F2, TPage::Paint, "Paint"},
                        {Qt::Key_F3, TPage::Turtles, "Turtles"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // F4 goes to the window itself, while F2 and F3 are typed into the command line; both routes
    // must switch pages.
    QTest::keyClick(c.key == Qt::Key_F4 ? static_cast<QWidget*>(&f) : static_cast<QWidget*>(e), c.key);
    EXPECT_EQ(f.CurrentPage(), c.page);
    EXPECT_EQ(f.Notebook()->currentWidget()->objectName(), QLatin1String(c.name));
    EXPECT_EQ(f.TabStrip()->Picture().toImage(), f.TabPicture(c.page).toImage());
    EXPECT_EQ(f.Button(QStringLiteral("btnPrg"))->isHidden(), c.page != TPage::Command);
    // The object and most edit tools rest on the "Paint" page.
    EXPECT_EQ(f.Button(QStringLiteral("btnTeki"))->isEnabled(), c.page != TPage::Paint);
    EXPECT_EQ(f.Button(QStringLiteral("btnZoomIn"))->isEnabled(), c.page != TPage::Paint);
    EXPECT_TRUE(f.Button(QStringLiteral("btnUndo"))->isEnabled());
    EXPECT_TRUE(f.Button(QStringLiteral("btnShow"))->isEnabled());
  }

  // Clicks on the tab strip, by x inside it; the gaps do nothing.
  struct Click {
    int x;
    TPage page;
  };
  // A click in a gap keeps the current page. x 75 leaves Paint from the click at 11, and x 220,
  // past the last tab, leaves Command.
  const Click clicks[] = {{11, TPage::Paint}, {75, TPage::Paint}, {141, TPage::Turtles},
                          {151, TPage::Command}, {220, TPage::Command}, {71, TPage::Paint}};
  for (const Click& c : clicks) {
    QTest::mouseClick(f.TabStrip(), Qt::LeftButton, {}, QPoint(c.x, 10));
    EXPECT_EQ(f.CurrentPage(), c.page) << "x = " << c.x;
  }
}

TEST(TabStrip, PageByClickPosition) {
  struct Case {
    int x;
    std::optional<TNotebookPage> page;
  };
  // The tab ranges are Paint 11..71, Turtles 81..141 and Command 151..211. The edges 10, 75 and
  // 212 belong to no tab.
  const Case cases[] = {{10, std::nullopt},
                        {11, TNotebookPage::Paint},
                        {71, TNotebookPage::Paint},
                        {75, std::nullopt},
                        {81, TNotebookPage::Turtles},
                        {141, TNotebookPage::Turtles},
                        {151, TNotebookPage::Command},
                        {211, TNotebookPage::Command},
                        {212, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(PageAtTabX(c.x), c.page) << "x = " << c.x;
}

TEST_F(LogoWindowTest, EscStopsRunsAndLeavesPresentationMode) {
  TFormLogo& f = Form();
  Type(QStringLiteral("REPEAT 10000 [FD 1 RT 1]"));
  // One tick starts the long REPEAT and leaves it running.
  f.TimerProgramTimer();
  ASSERT_TRUE(Logo().Busy());

  QTest::keyClick(f.CommandLine(), Qt::Key_F5);
  EXPECT_FALSE(ChromeVisible());
  EXPECT_TRUE(f.PanelHead()->isHidden());
  EXPECT_TRUE(f.PanelBottom()->isHidden());
  EXPECT_TRUE(f.StatusBar()->isHidden());
  // In presentation mode the page view takes the whole window with no vertical scroll bar.
  EXPECT_EQ(f.PageView()->geometry(), f.rect());
  EXPECT_EQ(f.PageView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(ChromeVisible());
  EXPECT_FALSE(f.PanelHead()->isHidden());
  EXPECT_FALSE(f.StatusBar()->isHidden());
  // Escape stops the run, which takes effect by the next tick.
  f.TimerProgramTimer();
  EXPECT_FALSE(Logo().Busy());

  // F5 twice is the normal window again.
  QTest::keyClick(&f, Qt::Key_F5);
  QTest::keyClick(&f, Qt::Key_F5);
  EXPECT_TRUE(ChromeVisible());
  EXPECT_FALSE(f.PanelLeft()->isHidden());
}

TEST_F(LogoWindowTest, FullScreenAndSplitScreenComeFromLogo) {
  Type(QStringLiteral("FULLSCREEN"));
  RunUntilIdle();
  // The screen-mode requests are posted, so events must be processed before the check.
  QCoreApplication::processEvents();  // the request is posted
  EXPECT_FALSE(ChromeVisible());
  Type(QStringLiteral("SPLITSCREEN"));
  RunUntilIdle();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ChromeVisible());
  EXPECT_FALSE(Form().PanelRight()->isHidden());
}

TEST_F(LogoWindowTest, SlowTurtlePacesThePassesDown) {
  TFormLogo& f = Form();
  Type(QStringLiteral("SLOWTURTLE REPEAT 1000 [FD 1]"));
  // Ticks run until SLOWTURTLE has taken effect, at most one full divider's worth.
  for (int i = 0; i < TFormLogo::kSlowTickDivider && !Logo().SlowTurtle; ++i) f.TimerProgramTimer();
  ASSERT_TRUE(Logo().SlowTurtle);

  // Over any kSlowTickDivider ticks exactly one runs, with its few passes.
  int64_t before = Logo().StepCount;
  for (int i = 0; i < TFormLogo::kSlowTickDivider; ++i) f.TimerProgramTimer();
  // Whatever the phase, any kSlowTickDivider ticks in a row contain exactly one working tick, so
  // three windows give three times the passes.
  EXPECT_EQ(Logo().StepCount - before, TFormLogo::kSlowPassesPerTick);
  before = Logo().StepCount;
  for (int i = 0; i < 3 * TFormLogo::kSlowTickDivider; ++i) f.TimerProgramTimer();
  EXPECT_EQ(Logo().StepCount - before, 3 * TFormLogo::kSlowPassesPerTick);

  // FASTTURTLE: every tick runs its ten passes again.
  Type(QStringLiteral("FASTTURTLE REPEAT 1000 [FD 1]"));
  for (int i = 0; i < TFormLogo::kSlowTickDivider && Logo().SlowTurtle; ++i) f.TimerProgramTimer();
  ASSERT_FALSE(Logo().SlowTurtle);
  before = Logo().StepCount;
  f.TimerProgramTimer();
  // One tick now runs kPassesPerTick passes.
  EXPECT_EQ(Logo().StepCount - before, TFormLogo::kPassesPerTick);
}

TEST_F(LogoWindowTest, LanguageSwitchRetextsTheWindowAndIsRemembered) {
  TFormLogo& f = Form();
  QMenu* menu = f.LanguageMenu();
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("English"));
  EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Magyar"));
  EXPECT_FALSE(menu->actions()[0]->isChecked());
  // At start the Magyar entry is checked.
  EXPECT_TRUE(menu->actions()[1]->isChecked());

  struct Texts {
    const char* code;
    const char* newHint;
    const char* runHint;
    std::array<QString, 3> pages;
    const char* caption;
  };
  // English is tried first and Hungarian last, so the window ends in the language it started in.
  const Texts languages[] = {
      {"ENG", "Start a new work", "Run",
       {QStringLiteral("Paint"), QStringLiteral("Turtles"), QStringLiteral("Command")}, "untitled – VidokaLOGO"},
      {"HUN", "Új munka létrehozása", "Futtatás",
       {QStringLiteral("Rajzolás"), QStringLiteral("Teknősök"), QStringLiteral("Parancs")},
       "névtelen – VidokaLOGO"},
  };
  for (const Texts& t : languages) {
    SCOPED_TRACE(t.code);
    QAction* item = menu->actions()[QLatin1String(t.code) == QLatin1String("ENG") ? 0 : 1];
    item->trigger();
    EXPECT_EQ(f.Button(QStringLiteral("btnNew"))->toolTip(), QString::fromUtf8(t.newHint));
    EXPECT_EQ(f.Button(QStringLiteral("btnRun"))->toolTip(), QString::fromUtf8(t.runHint));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(t.caption));
    for (TPage page : {TPage::Command, TPage::Paint, TPage::Turtles}) {
      // Each tab picture must match the strip drawn afresh from that language's page names.
      EXPECT_EQ(f.TabPicture(page).toImage(), RenderTabStrip(t.pages, page).toImage());
    }
    EXPECT_TRUE(item->isChecked());
    for (QAction* other : menu->actions()) {
      if (other != item) {
        EXPECT_FALSE(other->isChecked());
      }
    }
    // The chosen language code is stored as "Language" under the settings key of the machine root.
    platform::Registry machine(platform::RegistryRoot::Machine);
    ASSERT_TRUE(machine.OpenKeyReadOnly(SettingsKey()));
    QString saved;
    machine.ReadString(QStringLiteral("Language"), saved);
    EXPECT_EQ(saved, QLatin1String(t.code));
  }
}

TEST_F(LogoWindowTest, LanguageButtonIsHiddenWithFewerThanTwoLanguages) {
  QTemporaryDir system;
  // The window is built after this change, from a system folder holding only the Hungarian
  // language file.
  AppConfig().SystemFolder = system.path() + u'/';
  QFile::copy(QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/vidokalogo_HUN.lng"),
              system.filePath(QStringLiteral("vidokalogo_HUN.lng")));
  EXPECT_TRUE(Form().Button(QStringLiteral("btnLanguage"))->isHidden());
}

TEST_F(LogoWindowTest, AFolderThatCannotBeCreatedStopsTheWindowWithItsMessage) {
  struct Case {
    Folder folder;
    const char* text;
  };
  const Case cases[] = {
      {Folder::Clothes, "Ruha könyvtár létrehozási hiba!"},
      {Folder::Sound, "Hang könyvtár létrehozási hiba!"},
      {Folder::Button, "Gomb könyvtár létrehozási hiba!"},
      {Folder::Background, "Rajzlap könyvtár létrehozási hiba!"},
      {Folder::Project, "Program könyvtár létrehozási hiba!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QTemporaryDir dir;
    AppConfig() = DefaultConfig(dir.path() + u'/');
    // The language files still come from the source tree, so the message texts can be loaded.
    AppConfig().SystemFolder = QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/");
    // A file where the folder should be.
    const QString blocked = AppConfig().FolderPath(c.folder);
    // FolderPath ends in a separator, and chopped(1) drops it. A file then takes the folder's
    // exact name, so the folder cannot be created.
    Touch(blocked.chopped(1));
    messages_.clear();
    auto form = std::make_unique<TFormLogo>(RecordingHooks());
    EXPECT_TRUE(form->InitFailed());
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(messages_[0].title, QStringLiteral("Hiba!"));
    EXPECT_EQ(messages_[0].style, kMbIconError);
    EXPECT_EQ(messages_[0].buttons, QStringLiteral("&OK"));
    // Keys reach nothing of an unfinished window.
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_TRUE(ChromeVisible());
  }
}

TEST_F(LogoWindowTest, FolderMessageFollowsTheLanguage) {
  // English is loaded before the window is built, so the folder message comes in English.
  LoadLanguage(QStringLiteral("ENG"));
  Touch(AppConfig().ClothesFolder.chopped(1));
  auto form = std::make_unique<TFormLogo>(RecordingHooks());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, QStringLiteral("The Clothes folder could not be created!"));
  EXPECT_EQ(messages_[0].title, QStringLiteral("Error!"));
}

TEST_F(LogoWindowTest, HelpOpensTheLanguagesHelpFile) {
  // The help file exists before Form() builds the window, which enables btnHelp.
  Touch(AppConfig().HelpFolder + QStringLiteral("VidokaLogo_HUN.html"));
  TFormLogo& f = Form();
  EXPECT_TRUE(f.Button(QStringLiteral("btnHelp"))->isEnabled());
  QTest::keyClick(f.CommandLine(), Qt::Key_F1);
  ASSERT_EQ(openedUrls_.size(), 1u);
  EXPECT_EQ(openedUrls_[0], QUrl::fromLocalFile(AppConfig().HelpFolder + QStringLiteral("VidokaLogo_HUN.html")));
}

TEST_F(LogoWindowTest, WithoutAHelpFileTheHelpButtonIsDisabled) {
  TFormLogo& f = Form();
  EXPECT_FALSE(f.Button(QStringLiteral("btnHelp"))->isEnabled());
  QTest::keyClick(f.CommandLine(), Qt::Key_F1);
  // With the button disabled, F1 still opens nothing, but it reports the file it looked for.
  EXPECT_TRUE(openedUrls_.empty());
  // F1 says so, naming the guide it looked for.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, QStringLiteral("A súgót nem sikerült megnyitni:\r") +
                                   QDir::toNativeSeparators(AppConfig().HelpFolder + QStringLiteral("VidokaLogo_HUN.html")));
}

TEST_F(LogoWindowTest, HelpFollowsTheLanguageAndSaysWhenNothingOpensIt) {
  Touch(AppConfig().HelpFolder + QStringLiteral("VidokaLogo_HUN.html"));
  Touch(AppConfig().HelpFolder + QStringLiteral("VidokaLogo_ENG.html"));
  TFormLogo& f = Form();
  // Choosing English makes F1 look for the _ENG help file.
  f.ChooseLanguage(QStringLiteral("ENG"));
  QTest::keyClick(f.CommandLine(), Qt::Key_F1);
  ASSERT_EQ(openedUrls_.size(), 1u);
  EXPECT_EQ(openedUrls_[0], QUrl::fromLocalFile(AppConfig().HelpFolder + QStringLiteral("VidokaLogo_ENG.html")));
  EXPECT_TRUE(messages_.empty());

  // No program can show it: the pupil is told, with the file's path.
  openUrlResult_ = false;
  QTest::keyClick(f.CommandLine(), Qt::Key_F1);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, QStringLiteral("The help could not be opened:\r") +
                                   QDir::toNativeSeparators(AppConfig().HelpFolder + QStringLiteral("VidokaLogo_ENG.html")));
  EXPECT_EQ(messages_[0].style, kMbIconError);
}

TEST_F(LogoWindowTest, WebProgramStartsWithItsSwitchesWhenItExists) {
  EXPECT_FALSE(Form().Button(QStringLiteral("btnDownload"))->isEnabled());
  // The window is rebuilt after VidokaWEB appears, since btnDownload is enabled only when that
  // file exists.
  form_.reset();
  Touch(program_ + QStringLiteral("VidokaWEB"));
  TFormLogo& f = Form();
  ASSERT_TRUE(f.Button(QStringLiteral("btnDownload"))->isEnabled());
  f.btnDownloadClick();
  ASSERT_EQ(programs_.size(), 1u);
  EXPECT_EQ(programs_[0].program, program_ + QStringLiteral("VidokaWEB"));
  // /P= passes the window's id as an unsigned 64-bit number; the registry key and language code
  // follow it.
  EXPECT_EQ(programs_[0].arguments, QStringLiteral("/P=%1 /REG=Software\\Vidoka\\VidokaLogo\\2.0 /URL= /LNG=HUN")
                                        .arg(static_cast<quint64>(f.winId())));
  EXPECT_EQ(programs_[0].showMode, 5);
}

TEST_F(LogoWindowTest, ProgramButtonAndF9StopRunsAndShowThePrograms) {
  TFormLogo& f = Form();
  auto* program = new engine::ui::TFormProgram(Logo(), &f);
  f.SetProgramWindow(program);
  Logo().StoreRun->SetText("TO SQ\r\nREPEAT 4 [FD 10 RT 90]\r\nEND\r\n");
  Type(QStringLiteral("REPEAT 10000 [FD 1]"));
  f.TimerProgramTimer();
  ASSERT_TRUE(Logo().Busy());

  // F9 stops the run, effective by the next tick, and shows the program window with the stored
  // procedures.
  QTest::keyClick(f.CommandLine(), Qt::Key_F9);
  f.TimerProgramTimer();
  EXPECT_FALSE(Logo().Busy());
  EXPECT_TRUE(program->isVisible());
  EXPECT_EQ(program->ProgramText(), "TO SQ\r\nREPEAT 4 [FD 10 RT 90]\r\nEND\r\n");
}

}  // namespace
}  // namespace vidoka::shell::ui::testing

namespace vidoka::shell::ui::testing {
namespace {

TEST_F(LogoWindowTest, TurtlesPageShowsTheCostumeGalleryAndDeletesOnDel) {
  QImage picture(40, 40, QImage::Format_ARGB32);
  picture.fill(qRgb(200, 30, 30));
  // Two 40 x 40 BMP files make two gallery entries.
  QDir().mkpath(AppConfig().ClothesFolder);
  for (const char* name : {"cica.bmp", "kutya.bmp"}) {
    ASSERT_TRUE(platform::WriteBmpFile(AppConfig().ClothesFolder + QLatin1String(name), picture, 24));
  }
  TFormLogo& f = Form();
  EXPECT_EQ(f.Gallery().Count(), 0);  // filled when the page is shown
  QTest::keyClick(f.CommandLine(), Qt::Key_F3);
  ASSERT_EQ(f.Gallery().Count(), 2);
  // Both entries fit, so the gallery's scroll bar has nothing to scroll.
  EXPECT_EQ(f.ClothesScrollBar()->maximum(), 0);

  // A press beyond the last cell selects the last entry.
  QTest::mouseClick(f.ClothesBox(), Qt::LeftButton, {}, QPoint(300, 20));
  EXPECT_EQ(f.ClothesSelection(), 1);

  // Del asks first; No keeps the file.
  messageAnswer_ = kIdNo;
  QTest::keyClick(&f, Qt::Key_Delete);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, QStringLiteral("Vigyázat!"));
  EXPECT_EQ(messages_[0].text, QStringLiteral("Do you want to delete selected clothes?"));
  EXPECT_EQ(messages_[0].style, kMbYesNo | kMbIconQuestion);
  EXPECT_EQ(messages_[0].buttons, QStringLiteral("&Igen\r&Nem"));
  EXPECT_EQ(f.Gallery().Count(), 2);

  // Yes deletes it; the selection moves onto the new last entry.
  messageAnswer_ = kIdYes;
  // Yes deletes the selected file, "kutya.bmp". The selection moves to the entry that is now last,
  // index 0.
  QTest::keyClick(&f, Qt::Key_Delete);
  EXPECT_FALSE(QFile::exists(AppConfig().ClothesFolder + QStringLiteral("kutya.bmp")));
  EXPECT_EQ(f.Gallery().Count(), 1);
  EXPECT_EQ(f.ClothesSelection(), 0);

  // Switching pages clears the selection; Del then asks nothing.
  QTest::keyClick(&f, Qt::Key_F3);
  EXPECT_EQ(f.ClothesSelection(), -1);
  QTest::keyClick(&f, Qt::Key_Delete);
  EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(LogoWindowTest, NewCostumeRunsTheAnimatorOnTheNextFreeName) {
  TFormLogo& f = Form();
  // "figure1.bmp" is taken, so the new costume gets "figure2.bmp".
  Touch(AppConfig().ClothesFolder + QStringLiteral("figure1.bmp"));
  f.btnNewClothesClick();
  ASSERT_EQ(programs_.size(), 1u);
  EXPECT_EQ(programs_[0].program, program_ + QStringLiteral("Animator"));
  EXPECT_EQ(programs_[0].arguments, u'"' + AppConfig().ClothesFolder +
                                        QStringLiteral("figure2.bmp\" /LOGO /NOSPLASH /W=100 /H=100 /FIXWH /GRID /Z=0"));
  EXPECT_EQ(programs_[0].showMode, 3);
}

TEST_F(LogoWindowTest, PointerOverThePageShowsTurtleCoordinates) {
  TFormLogo& f = Form();
  EXPECT_TRUE(f.StatusBar()->PanelText(1).isEmpty());
  // The status bar shows turtle coordinates. Page (310, 100) gives X 10 and Y 75, so OriginX is
  // 300 and OriginY is 175, half of the 600 x 350 page.
  emit f.PageView()->PageMoved(QPoint(310, 100), Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(f.StatusBar()->PanelText(1), QStringLiteral("Módosult"));
  EXPECT_EQ(f.StatusBar()->PanelText(2), QStringLiteral("10"));
  EXPECT_EQ(f.StatusBar()->PanelText(3), QStringLiteral("75"));
}

TEST_F(LogoWindowTest, PaintPageShowsThePencilCursorAndTheBackgroundColour) {
  TFormLogo& f = Form();
  // A blue background must show up in the ShapeBack colour of the paint page.
  Type(QStringLiteral("SETBG [0 0 255]"));
  RunUntilIdle();
  QTest::keyClick(&f, Qt::Key_F2);
  EXPECT_EQ(f.PageView()->viewport()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(f.findChild<controls::TColorShape*>(QStringLiteral("ShapeBack"))->Color(), QColor(0, 0, 255));
  QTest::keyClick(&f, Qt::Key_F4);
  EXPECT_EQ(f.PageView()->viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(f.CursorOf(109).shape(), Qt::ArrowCursor);
}

// However narrow the window is made, no tool-bar button covers another.
TEST_F(LogoWindowTest, NarrowWindowKeepsTheTopBarButtonsApart) {
  TFormLogo& f = Form();
  f.show();
  // At 400 pixels wide the head bar is too narrow for its buttons at their usual places.
  f.resize(400, 600);
  QCoreApplication::processEvents();
  std::vector<QToolButton*> buttons;
  for (QToolButton* b : f.PanelHead()->findChildren<QToolButton*>()) buttons.push_back(b);
  ASSERT_GT(buttons.size(), 10u);
  // Every pair of head-bar buttons is checked for overlap, and every button must end within the
  // panel's width.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      EXPECT_FALSE(buttons[i]->geometry().intersects(buttons[j]->geometry()))
          << buttons[i]->objectName().toStdString() << " covers " << buttons[j]->objectName().toStdString();
    }
    EXPECT_LE(buttons[i]->geometry().right(), f.PanelHead()->width()) << buttons[i]->objectName().toStdString();
  }
}

// A taller window gives the command history more rows; the command line
// stays right under it.
TEST_F(LogoWindowTest, TheHistoryGrowsWithTheWindow) {
  TFormLogo& f = Form();
  f.show();
  f.resize(TFormLogo::kStartWidth, TFormLogo::kStartHeight);
  QCoreApplication::processEvents();
  const int rows = f.History()->height();
  // At the start size the history is 50 high. 300 more pixels of window add 100 to it.
  EXPECT_EQ(rows, 50);
  f.resize(TFormLogo::kStartWidth, TFormLogo::kStartHeight + 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.History()->height(), rows + 100);
  // The command line sits 2 pixels below the history's last row.
  EXPECT_EQ(f.CommandLine()->y(), f.History()->geometry().bottom() + 2);
  EXPECT_LE(f.PanelBottom()->geometry().bottom(), f.height());
}

// New, Open and closing the window ask before the changed work goes; Cancel
// keeps it, No lets it go, Yes saves it first.
TEST_F(LogoWindowTest, ChangedWorkIsOfferedForSavingBeforeItGoes) {
  TFormLogo& f = Form();
  EXPECT_FALSE(f.WorkModified());
  Type(QStringLiteral("PD FD 40"));
  RunUntilIdle();
  ASSERT_TRUE(f.WorkModified());

  // Cancel keeps the work: the turtle stays at Y 40, and the close event is refused while the same
  // answer holds.
  messageAnswer_ = kIdCancel;
  f.btnNewClick();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, QStringLiteral("A munka megváltozott.\rElmentsük a változásokat?"));
  EXPECT_EQ(messages_[0].buttons, QStringLiteral("&Igen\r&Nem\rMégsem"));
  EXPECT_DOUBLE_EQ(f.Turtles().TurtleByIndex(0)->Y, 40.0);  // kept
  QCloseEvent close;
  QCoreApplication::sendEvent(&f, &close);
  EXPECT_FALSE(close.isAccepted());

  // Yes saves under the name the dialog gives, then goes on.
  messageAnswer_ = kIdYes;
  // Yes leads to the save dialog. The work is saved under its answer, then the new work starts and
  // the modified flag is cleared.
  fileAnswer_ = program_ + QStringLiteral("mentes.lgx");
  f.btnNewClick();
  EXPECT_TRUE(QFile::exists(fileAnswer_));
  EXPECT_DOUBLE_EQ(f.Turtles().TurtleByIndex(0)->Y, 0.0);
  EXPECT_FALSE(f.WorkModified());

  // Unchanged work goes without a question; No lets changed work go.
  messages_.clear();
  // The fresh work is unchanged, so no question is asked.
  f.btnNewClick();
  EXPECT_TRUE(messages_.empty());
  Type(QStringLiteral("FD 10"));
  RunUntilIdle();
  messageAnswer_ = kIdNo;
  // No lets the changed work go unsaved. One question is asked, and the turtle is back at Y 0.
  f.btnNewClick();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_DOUBLE_EQ(f.Turtles().TurtleByIndex(0)->Y, 0.0);
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
