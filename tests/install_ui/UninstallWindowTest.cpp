// The uninstaller's window: one question in the language the product was
// installed in, then everything of the product removed and one closing
// message (with the folders kept for the user's own files); No leaves
// everything; a missing log is reported.
#include "WizardFixture.h"
#include "install/Silent.h"
#include "install/ui/frmUninstall.h"

namespace vidoka::install::ui {
namespace {

// Runs the uninstall window over a small product installed silently into dest/, with Hungarian and
// English language files copied beside the uninstaller. Answer queues the replies to the message
// boxes in the order they appear, and questions_ records each box shown. A test therefore queues
// its answers, calls Run, and then reads the titles, texts and buttons that were shown. Run builds
// a TFormUninstall with fixed group, app, name and version, stores the language it chose in
// language_, and returns its exit code.
class UninstallWindowTest : public test::WizardFixture {
 protected:
  // Installs a small product unattended into dest/, with the installer's
  // language files beside the uninstaller.
  QString Install() {
    // The script copies install_*.lng into System/, where the uninstaller looks for its language
    // files.
    const QString script = QStringLiteral(
        "MAKEDIR(%DSTROOT%\\System)\n"
        "COPY(%SRCROOT%\\files\\one.txt|%DSTROOT%\\)\n"
        "COPY(%SRCROOT%\\files\\two.txt|%DSTROOT%\\sub\\)\n"
        "COPY(%SRCROOT%\\res\\install_*.lng|%DSTROOT%\\System\\)\n"
        "CREATEKEY(MACHINE|%PROJECTKEY%)\n");
    const QString folder = MakeInstaller(QStringLiteral("cd"), QStringLiteral("Alpha"), QString(), &script);
    // The Hungarian file gives the title, the question, the done message and the kept-folders line
    // with %s slots, plus the button labels. The English file gives only the name and the title.
    WriteText(QStringLiteral("cd/res/install_HUN.lng"),
              QStringLiteral("100=Alfa\n1043=Eltávolítás\n1044=Törli: %s?\n1046=%s eltávolítva.\n1049=Megmaradt:|%s\n"
                             "1050=Igen\n1051=Nem\n"));
    WriteText(QStringLiteral("cd/res/install_ENG.lng"), QStringLiteral("100=Alpha\n1043=Uninstall\n"));
    InstallOptions options;
    options.silent = true;
    options.dir = Path(QStringLiteral("dest"));
    QString error;
    EXPECT_EQ(RunSilentInstall(options, Options(QString(), folder), &error), kExitOk) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("dest/System/install_HUN.lng"))));
    return Path(QStringLiteral("dest/System"));
  }
  int Run(const QString& folder) {
    UninstallOptions options;
    options.group = QStringLiteral("Grp");
    options.app = QStringLiteral("Alpha");
    options.name = QStringLiteral("Alpha program");
    options.version = QStringLiteral("1.0");
    TFormUninstall window(options, folder, Registry(), Environment());
    // The language is read right after construction, before Run shows anything.
    language_ = window.LanguageCode();
    return window.Run();
  }
  QString language_;
};

TEST_F(UninstallWindowTest, AskedOnceYesRemovesTheProductAndKeepsTheUsersWork) {
  const QString system = Install();
  WriteFile(QStringLiteral("dest/sub/mine.txt"), "the pupil's own");
  Answer(0);  // the question
  Answer(0);  // the closing message
  // The first Answer(0) accepts the question, and the second closes the final message.
  EXPECT_EQ(Run(system), kExitOk);
  EXPECT_EQ(language_, QStringLiteral("HUN"));  // as installed
  ASSERT_EQ(questions_.size(), 2u);
  EXPECT_EQ(questions_[0].title, QStringLiteral("Eltávolítás"));
  EXPECT_EQ(questions_[0].text, QStringLiteral("Törli: Alpha program?"));
  EXPECT_EQ(questions_[0].buttons, (QStringList{QStringLiteral("Igen"), QStringLiteral("Nem")}));
  // The kept folders follow the "Megmaradt:" line, deepest first.
  EXPECT_EQ(questions_[1].text,
            QStringLiteral("Alpha program eltávolítva.\nMegmaradt:\n%1\n%2").arg(Path(QStringLiteral("dest/sub")), Path(QStringLiteral("dest"))));
  EXPECT_EQ(FilesBelow(Path(QStringLiteral("dest"))), QStringList{QStringLiteral("sub/mine.txt")});
  EXPECT_TRUE(RegistryIsEmpty());
}

TEST_F(UninstallWindowTest, NoLeavesEverythingAsItWas) {
  const QString system = Install();
  const QStringList before = EntriesBelow(root_.path());
  // Answering No to the question means nothing is removed and the run fails.
  Answer(1);
  EXPECT_EQ(Run(system), kExitFailed);
  EXPECT_EQ(questions_.size(), 1u);
  EXPECT_EQ(EntriesBelow(root_.path()), before);
}

TEST_F(UninstallWindowTest, TheLanguageFallsBackToTheFileThereIs) {
  const QString system = Install();
  // With the Hungarian file gone, the window uses English; the English file lacks 1044, yet the
  // question still has full English text.
  QFile::remove(system + QStringLiteral("/install_HUN.lng"));
  Answer(1);
  Run(system);
  EXPECT_EQ(language_, QStringLiteral("ENG"));
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0].title, QStringLiteral("Uninstall"));
  EXPECT_EQ(questions_[0].text, QStringLiteral("Do you really want to remove Alpha program?"));
}

TEST_F(UninstallWindowTest, AMissingLogIsReported) {
  QDir().mkpath(Path(QStringLiteral("empty")));
  Answer(0);
  EXPECT_EQ(Run(Path(QStringLiteral("empty"))), kExitFailed);
  ASSERT_EQ(questions_.size(), 1u);
  // With no log and no language file, the window reports the missing Grp.ins in English.
  EXPECT_EQ(questions_[0].text, QStringLiteral("The uninstall log was not found:\nGrp.ins"));
}

}  // namespace
}  // namespace vidoka::install::ui
