// The wizard installing for real: a package built here installed into a
// temporary folder through PROCESS to READY, cancelling with its question
// (before and during the installation, with the rollback), a failed step
// with its question (undo, or go on to an incomplete READY), and closing.
#include "WizardFixture.h"

namespace vidoka::install::ui {
namespace {

using namespace install::page;

class WizardInstallTest : public test::WizardFixture {
 protected:
  // Waits until the wizard has closed.
  bool WaitClosed() {
    return WaitFor([this] { return !wizard_->isVisible(); });
  }
};

TEST_F(WizardInstallTest, APackedProductInstallsThroughProcessToTheFinishPage) {
  TFormVidokaInstall& w = OpenOptions(Options(Packed()));
  ASSERT_TRUE(w.Session().files().PackageOpen());
  const QString destination = Path(QStringLiteral("school/Grp"));
  WalkTo(kProcess, destination);
  auto* process = static_cast<TProgressPage*>(w.Page(kProcess));
  EXPECT_EQ(process->lblProgress->text(), QStringLiteral("Unzip data ..."));
  EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
  // On PROCESS only Abort shows, in Next's place.
  EXPECT_TRUE(w.btnAbort->isVisible());
  EXPECT_EQ(w.btnAbort->pos(), w.btnNext->pos());
  EXPECT_FALSE(w.btnNext->isVisible());
  EXPECT_FALSE(w.btnBack->isVisible());
  ASSERT_TRUE(WaitFor([&] { return w.PageShown() == kReady; }));
  EXPECT_TRUE(w.Installed());
  EXPECT_EQ(process->pbProgress->value(), process->pbProgress->maximum());
  EXPECT_GT(process->pbProgress->maximum(), 1);
  EXPECT_EQ(w.Page(kReady)->title(), QStringLiteral(" Done "));
  EXPECT_EQ(w.btnNext->text(), QStringLiteral("Finish"));
  EXPECT_TRUE(w.btnNext->isVisible());
  EXPECT_FALSE(w.btnAbort->isVisible());
  EXPECT_FALSE(w.btnBack->isVisible());
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
  // The files, from the package, into the chosen folder, and the log.
  EXPECT_EQ(FilesBelow(destination),
            (QStringList{QStringLiteral("Docs/three.txt"), QStringLiteral("System/Grp.ins"), QStringLiteral("System/uninstall"),
                         QStringLiteral("common/shared.txt"), QStringLiteral("one.txt"), QStringLiteral("sub/two.txt")}));
  EXPECT_EQ(ReadFile(destination + QStringLiteral("/sub/two.txt")), "two!");
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, QStringLiteral("Software\\Grp\\Alpha\\1.0"), QStringLiteral("Path")),
            destination);
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Classes, QStringLiteral(".alx"), QString()), QStringLiteral("VIDOKA_ALX"));
  EXPECT_TRUE(ReadText(destination + QStringLiteral("/System/Grp.ins")).contains(QStringLiteral("FILE(%1/one.txt)->ALPHA").arg(destination)));
  // Finish closes the wizard, which reports the installation done.
  Click(w.btnNext);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(WizardInstallTest, ChoicesOnThePagesDecideWhatIsInstalled) {
  TFormVidokaInstall& w = OpenOptions(Options(Packed()));
  const QString destination = Path(QStringLiteral("school/Grp"));
  WalkTo(kModules, destination);
  static_cast<TModulesPage*>(w.Page(kModules))->lbModules->item(1)->setCheckState(Qt::Unchecked);
  Click(w.btnNext);
  static_cast<TDocumentsPage*>(w.Page(kDocuments))->rbDocuments[1]->setChecked(true);
  Click(w.btnNext);
  static_cast<TAssocPage*>(w.Page(kAssoc))->cbAssoc[0]->setChecked(false);
  Click(w.btnNext);
  ASSERT_TRUE(WaitFor([&] { return w.PageShown() == kReady; }));
  EXPECT_TRUE(w.Installed());
  // The module left out is not installed, nor the association.
  EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("/Docs/three.txt")));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Classes, QStringLiteral(".alx"), QString()), QStringLiteral("<none>"));
  EXPECT_EQ(ReadText(destination + QStringLiteral("/System/Grp.ins")).contains(QStringLiteral("MODULES=BASE")), true);
}

TEST_F(WizardInstallTest, CancelAsksFirstAndBeforeAnyStepClosesWithoutRemovingAnything) {
  struct Case {
    const char* what;
    std::function<void(TFormVidokaInstall&)> cancel;
  };
  const Case cases[] = {
      {"the Abort button", [](TFormVidokaInstall& w) { QTest::mouseClick(w.btnAbort, Qt::LeftButton); }},
      {"Esc", [](TFormVidokaInstall& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"the close box", [](TFormVidokaInstall& w) { w.close(); }},
  };
  const QString folder = MakeInstaller(QStringLiteral("cd"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    questions_.clear();
    TFormVidokaInstall& w = Open(folder);
    Click(w.btnNext);
    ASSERT_EQ(w.PageShown(), kEula);
    const QStringList before = EntriesBelow(root_.path());
    // No: the wizard stays where it was.
    Answer(1);
    c.cancel(w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageShown(), kEula);
    EXPECT_FALSE(w.Session().Aborted());
    // Yes: ABORT, and with nothing done the window closes at once.
    Answer(0);
    c.cancel(w);
    EXPECT_TRUE(w.Session().Aborted());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(EntriesBelow(root_.path()), before);
    auto* abort = static_cast<TProgressPage*>(w.Page(kAbort));
    EXPECT_FALSE(abort->pbProgress->isVisibleTo(abort));
    EXPECT_EQ(abort->mText->height(), 200);
    ASSERT_EQ(questions_.size(), 2u);
    EXPECT_EQ(questions_[0].title, QStringLiteral("Attention"));
    EXPECT_EQ(questions_[0].text, QStringLiteral("Do you want to cancel the installation?"));
    EXPECT_EQ(questions_[0].buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
  }
}

TEST_F(WizardInstallTest, CancelDuringProcessRollsTheInstallationBack) {
  TFormVidokaInstall& w = OpenOptions(Options(Packed()));
  const QString destination = Path(QStringLiteral("school/Grp"));
  const QStringList homeBefore = EntriesBelow(Path(QStringLiteral("home")));
  WizardPauses slow;
  slow.step = 30;  // time to cancel in the middle
  slow.abortShow = 0;
  slow.undo = 0;
  slow.folderRetry = 0;
  w.SetPauses(slow);
  WalkTo(kProcess, destination);
  // Stop when three files are in place, and cancel.
  ASSERT_TRUE(WaitFor([&] { return FilesBelow(destination).size() >= 3 || w.PageShown() != kProcess; }));
  ASSERT_EQ(w.PageShown(), kProcess);
  const qint64 done = w.Session().ProgressPosition();
  EXPECT_GT(done, 0);
  Answer(1);
  Click(w.btnAbort);
  EXPECT_EQ(w.PageShown(), kProcess);  // No: the installation goes on
  Answer(0);
  Click(w.btnAbort);
  auto* abort = static_cast<TProgressPage*>(w.Page(kAbort));
  EXPECT_EQ(w.PageShown(), kAbort);
  EXPECT_FALSE(w.btnNext->isVisible());
  EXPECT_FALSE(w.btnAbort->isVisible());
  EXPECT_FALSE(w.btnBack->isVisible());
  EXPECT_EQ(abort->title(), QString());  // the fixture's [REMOVE] has no caption
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_FALSE(w.Installed());
  // Everything is gone again: the files, their folders, the destination
  // made on PLACE (last), the registry and the desktop entries.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("school"))));
  EXPECT_TRUE(RegistryIsEmpty());
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("home"))), homeBefore);
  EXPECT_LE(abort->pbProgress->value(), 0);
  // After its pause the page made room for the removal label and bar.
  EXPECT_TRUE(abort->pbProgress->isVisibleTo(abort));
  EXPECT_EQ(abort->mText->height(), 150);
  EXPECT_TRUE(abort->lblProgress->text().startsWith(QStringLiteral("Uninstall: "))) << abort->lblProgress->text().toStdString();
}

TEST_F(WizardInstallTest, AFailedStepAsksAndYesUndoesTheInstallation) {
  TFormVidokaInstall& w = OpenOptions(Options(Packed()));
  const QString destination = Path(QStringLiteral("school/Grp"));
  QDir().mkpath(destination);
  WriteFile(QStringLiteral("school/Grp/sub"), "a file where a folder is needed");
  WalkTo(kProcess, destination);
  Answer(0);
  ASSERT_TRUE(WaitClosed());
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0].title, QStringLiteral("Attention"));
  EXPECT_TRUE(questions_[0].text.startsWith(QStringLiteral("A step of the installation failed:\n"))) << questions_[0].text.toStdString();
  EXPECT_TRUE(questions_[0].text.contains(QStringLiteral("sub"))) << questions_[0].text.toStdString();
  EXPECT_TRUE(questions_[0].text.endsWith(QStringLiteral("\nDo you want to undo the installation?")));
  EXPECT_FALSE(w.Installed());
  // Only what was there before is left.
  EXPECT_EQ(FilesBelow(Path(QStringLiteral("school"))), QStringList{QStringLiteral("Grp/sub")});
  EXPECT_TRUE(RegistryIsEmpty());
}

TEST_F(WizardInstallTest, AFailedStepAndNoEndsOnAnIncompleteReadyPage) {
  TFormVidokaInstall& w = OpenOptions(Options(Packed()));
  const QString destination = Path(QStringLiteral("school/Grp"));
  QDir().mkpath(destination);
  WriteFile(QStringLiteral("school/Grp/sub"), "a file where a folder is needed");
  WalkTo(kProcess, destination);
  Answer(1);
  ASSERT_TRUE(WaitFor([&] { return w.PageShown() == kReady; }));
  EXPECT_FALSE(w.Installed());
  TInstallPage* ready = w.Page(kReady);
  EXPECT_EQ(ready->title(), QStringLiteral(" Installation incomplete "));
  const QString memo = ready->mText->toPlainText();
  EXPECT_TRUE(memo.startsWith(QStringLiteral("The installation ended, but these could not be done:\n"))) << memo.toStdString();
  EXPECT_TRUE(memo.contains(QStringLiteral("sub"))) << memo.toStdString();
  // The rest is installed, and the failed file is not in the log.
  EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("/one.txt")));
  EXPECT_FALSE(ReadText(destination + QStringLiteral("/System/Grp.ins")).contains(QStringLiteral("two.txt")));
  Click(w.btnNext);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(WizardInstallTest, TheCloseBoxOnTheFinishPageClosesWithoutAQuestion) {
  TFormVidokaInstall& w = OpenOptions(Options(Packed()));
  WalkTo(kProcess, Path(QStringLiteral("school/Grp")));
  ASSERT_TRUE(WaitFor([&] { return w.PageShown() == kReady; }));
  questions_.clear();
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(questions_.empty());
}

}  // namespace
}  // namespace vidoka::install::ui
