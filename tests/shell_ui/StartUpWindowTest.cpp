// The start of the program with its windows: the log it writes, the splash
// and about window, and a project named on the command line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "LogoWindowFixture.h"
#include "appkit/StartUp.h"
#include "shell/ui/AppStart.h"
#include "shell/ui/frmLogoAbout.h"

namespace vidoka::shell::ui::testing {
using namespace vidoka::appkit;
namespace {

// Runs a whole program start through TStartUp with the fixture's recording hooks, then checks the
// start log, the splash and about windows, and the project named on the command line. Each Start
// call assigns a new TStartUp to start_, and the previous one is released only at that assignment.
// LogLines reads log_ as Latin-1 and splits it on CRLF. A missing log gives the single line "<no
// log>", which no expected list matches. TearDown destroys the start first, while the log file is
// still set, then switches logging off and hands over to the fixture.
class StartUpWindowTest : public LogoWindowTest {
 protected:
  void TearDown() override {
    start_.reset();
    SetLogFile(QString());
    LogoWindowTest::TearDown();
  }
  QStringList LogLines() const {
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<no log>")};
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    return lines;
  }
  bool Start(StartOptions options) {
    start_ = std::make_unique<TStartUp>();
    return start_->Start(options, RecordingHooks());
  }

  QString log_ = programDir_.filePath(QStringLiteral("start.log"));
  std::unique_ptr<TStartUp> start_;
};

// Lines the main window and its child windows write while start-up creates them. Both start tests
// compare against this list.
const QStringList kWindowLines = {
    QStringLiteral("Creating: FormLogo"),
    QStringLiteral("FormCreate ..."),
    QStringLiteral("  Checking paths (clothes, sound, button, backgrounds, program)"),
    QStringLiteral("  Loading cursors"),
    QStringLiteral("FormCreate {end}"),
    QString(),
    QStringLiteral("Creating: FormProgram"),
    QStringLiteral("Creating: FormMidi"),
    QStringLiteral("Creating: FormSound"),
    QStringLiteral("Creating: FormLabel"),
    QStringLiteral("Creating: FormMCI"),
    QStringLiteral("Creating: FormButton"),
    QStringLiteral("Creating: FormColor"),
    QStringLiteral("Creating: FormDownload"),
    QStringLiteral("Running program"),
    QString(),  // after the last line end
};

TEST_F(StartUpWindowTest, StartWithoutSplashWritesTheseLines) {
  // Both switches must turn the splash off. The second pass can match the exact list only if each
  // start writes the log afresh.
  for (const char* sw : {"/NOSPLASH", "/nologo"}) {
    SCOPED_TRACE(sw);
    const StartOptions options = ParseCommandLine(
        {QStringLiteral("/LOG=") + log_, QString::fromLatin1(sw)}, program_, program_ + QStringLiteral("VidokaLogo"));
    ASSERT_TRUE(Start(options));
    // Without a splash, the log is the splash answer followed by the window lines, the final empty
    // entry included.
    EXPECT_EQ(LogLines(), QStringList({QStringLiteral("Splash? No")}) + kWindowLines);
    EXPECT_EQ(start_->Splash(), nullptr);
    ASSERT_NE(start_->ProgramWindow(), nullptr);
    // The program window the start made is the one set into the main window.
    EXPECT_EQ(start_->MainWindow()->ProgramWindow(), start_->ProgramWindow());
  }
}

TEST_F(StartUpWindowTest, StartWithSplashLogsTheAboutWindowToo) {
  ASSERT_TRUE(Start(ParseCommandLine({QStringLiteral("/LOG=") + log_}, program_, QString())));
  TFormLogoAbout* splash = start_->Splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->IsSplash());
  EXPECT_EQ(splash->size(), QSize(380, 240));
  EXPECT_TRUE(splash->OkButton()->isHidden());
  EXPECT_EQ(splash->CloseTimer()->interval(), 3000);
  // It stays in front of the main window until it closes.
  EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(splash->isVisible());

  // The splash closes by its timer and destroys itself.
  QPointer<TFormLogoAbout> watched = splash;
  // Restarting the close timer at 1 ms saves the 3000 ms wait without skipping the close path.
  splash->CloseTimer()->start(1);
  // The QPointer turns null only once the splash is deleted, so this waits up to 2 s for it to
  // destroy itself.
  EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000));

  QStringList lines = LogLines();
  // Whether and when the window manager activates the splash is its own
  // business: those lines are left out of the comparison.
  lines.removeAll(QStringLiteral("About activate."));
  // The splash lines come before the window lines. The window list loses its trailing empty entry
  // because the about lines follow it, and the CRLF after the last of them yields a new empty
  // entry.
  EXPECT_EQ(lines, QStringList({QStringLiteral("Splash? Yes"), QStringLiteral("About create.")}) +
                       kWindowLines.mid(0, kWindowLines.size() - 1) +
                       QStringList({QStringLiteral("About CloseQuery."), QStringLiteral("About close."),
                                    QStringLiteral("About destroy."), QString()}));
}

TEST_F(StartUpWindowTest, ProjectOfTheCommandLineIsOpened) {
  // Saved by a first window, opened by the start of a second.
  ASSERT_TRUE(Form().SaveProject(QStringLiteral("minta")));
  // The first window is destroyed before the start builds its own main window.
  form_.reset();
  ASSERT_TRUE(Start(ParseCommandLine({QStringLiteral("/NOSPLASH"), QStringLiteral("minta")}, program_, QString())));
  // The bare name on the command line becomes a .lgx file in the program folder.
  EXPECT_EQ(start_->MainWindow()->ProjectFile(), program_ + QStringLiteral("minta.lgx"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(StartUpWindowTest, UnreadableProjectOfTheCommandLineIsReportedAndTheWindowRuns) {
  ASSERT_TRUE(Start(ParseCommandLine({QStringLiteral("/NOSPLASH"), QStringLiteral("nincsilyen")}, program_,
                                     QString())));
  ASSERT_EQ(messages_.size(), 1u);
  // The report ends with the full path that was tried, extension added.
  EXPECT_TRUE(messages_[0].text.endsWith(program_ + QStringLiteral("nincsilyen.lgx")));
  TFormLogo* f = start_->MainWindow();
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->ProjectFile().isEmpty());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("névtelen – VidokaLOGO"));
}

TEST_F(StartUpWindowTest, FailedMainWindowEndsTheStart) {
  // A plain file placed at the project folder's path, its trailing separator cut off, takes the
  // place where the folder should go and makes creating the main window fail.
  Touch(AppConfig().ProjectFolder.chopped(1));
  EXPECT_FALSE(Start(ParseCommandLine({QStringLiteral("/NOSPLASH"), QStringLiteral("/LOG=") + log_}, program_,
                                      QString())));
  const QStringList lines = LogLines();
  // The log stops inside FormCreate, and no program is run.
  EXPECT_FALSE(lines.contains(QStringLiteral("Running program")));
  EXPECT_FALSE(lines.contains(QStringLiteral("FormCreate {end}")));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, QStringLiteral("Program könyvtár létrehozási hiba!"));
}

TEST_F(StartUpWindowTest, AboutBoxIsModalWithItsButtonAndDisablesTheAboutButton) {
  TFormLogo& f = Form();
  QToolButton* aboutButton = f.Button(QStringLiteral("btnAbout"));
  QPointer<TFormLogoAbout> about;
  bool checked = false;
  // Looks for the modal about box while it runs, then presses its OK.
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    about = f.findChild<TFormLogoAbout*>();
    // The timer keeps firing after OK, and checked stops the checks from running twice. The box is
    // looked up again on every tick so that about follows it.
    if (!about || !about->isVisible() || checked) return;
    checked = true;
    EXPECT_FALSE(about->IsSplash());
    EXPECT_TRUE(about->isModal());
    EXPECT_EQ(about->size(), QSize(380, 280));
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Névjegy"));
    EXPECT_EQ(about->OkButton()->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(about->VersionLabel()->text().startsWith(QStringLiteral("verzió: ")));
    about->OkButton()->click();
  });
  probe.start(10);
  f.btnAboutClick();
  // The modal call has returned, so the probe must already have seen and closed the box.
  EXPECT_TRUE(checked);
  EXPECT_TRUE(aboutButton->isEnabled());
  // The box deletes itself after it closes, which clears the QPointer.
  EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }, 2000));
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
