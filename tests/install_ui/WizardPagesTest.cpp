// The wizard's pages on real widgets: every page forward and back with its
// buttons, the accept box, the folder checks on leaving PLACE, the module,
// documents and association choices reaching the installation, the
// language box, the version pages and the missing description.
#include "WizardFixture.h"

namespace vidoka::install::ui {
namespace {

using namespace install::page;

// The fixture used as it stands: each test opens its own wizard through Open, and TearDown
// destroys it and fails the test if an Answer queued for a message dialog was never used.
class WizardPagesTest : public test::WizardFixture {};

// Which of the lower row's controls a page shows.
struct Row {
  // One flag per control of the lower row, in the order RowOf reads them.
  bool help, abort, back, next, language;
};

// Reads isVisible for each control, so a flag is true only while the wizard window itself is
// shown; once the wizard has closed, every control reads as absent.
Row RowOf(const TFormVidokaInstall& w) {
  return {w.btnHelp->isVisible(), w.btnAbort->isVisible(), w.btnBack->isVisible(), w.btnNext->isVisible(),
          w.cbLanguage->isVisible()};
}

// Compares field by field rather than the whole struct, so a failure names the one control that
// differs, and the trace adds the page shown, such as EULA.
void ExpectRow(const TFormVidokaInstall& w, const Row& expected) {
  const Row row = RowOf(w);
  SCOPED_TRACE(w.PageShown().toStdString());
  EXPECT_EQ(row.help, expected.help);
  EXPECT_EQ(row.abort, expected.abort);
  EXPECT_EQ(row.back, expected.back);
  EXPECT_EQ(row.next, expected.next);
  EXPECT_EQ(row.language, expected.language);
}

// Walks the loose fixture installer forward through START, EULA, PLACE, MODULES, DOCUMENTS and
// ASSOC and back again, checking each page's buttons and that the choices made survive going back.
TEST_F(WizardPagesTest, EveryPageForwardAndBackWithItsButtons) {
  TFormVidokaInstall& w = Open(MakeInstaller(QStringLiteral("cd")));
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Alfa Alpha"));
  EXPECT_EQ(w.size(), QSize(480, 300));
  ASSERT_EQ(w.PageShown(), kStart);
  EXPECT_EQ(w.Page(kStart)->title(), QStringLiteral(" Üdvözöljük "));
  EXPECT_EQ(w.Page(kStart)->mText->toPlainText(), QStringLiteral("Első sor\nMásodik sor"));
  EXPECT_FALSE(w.Page(kStart)->imgPicture->pixmap().isNull());
  EXPECT_FALSE(w.Page(kStart)->mText->isVisible());  // the picture is the page
  // No help file: the language box stands just left of Next.
  ExpectRow(w, {false, false, false, true, true});
  // Right edge plus one is the first pixel past the box, and the extra 5 is the gap before Next; a
  // box ending at x 399 therefore puts Next at x 405.
  EXPECT_EQ(w.cbLanguage->geometry().right() + 1 + 5, w.btnNext->x());
  EXPECT_TRUE(w.btnNext->isDefault());

  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kEula);
  ExpectRow(w, {false, true, true, true, false});
  EXPECT_EQ(w.btnAbort->geometry().right() < w.btnBack->x(), true);
  auto* eula = static_cast<TEulaPage*>(w.Page(kEula));
  EXPECT_EQ(eula->cbLicence->text(), QStringLiteral("I agree"));
  EXPECT_EQ(eula->mText->toPlainText(), QStringLiteral("Read\nthis"));
  // On EULA, Next stays disabled until the licence box is checked, and checking the box alone
  // enables it.
  EXPECT_FALSE(w.btnNext->isEnabled());
  eula->cbLicence->setChecked(true);
  EXPECT_TRUE(w.btnNext->isEnabled());
  // Focus is only required while the window is active, since an inactive window in a test run may
  // give focus to no widget.
  EXPECT_TRUE(w.btnNext->hasFocus() || !w.isActiveWindow());

  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kPlace);
  auto* place = static_cast<TPlacePage*>(w.Page(kPlace));
  EXPECT_EQ(place->ePath->text(), Path(QStringLiteral("home/data/Grp/")));
  // Back to EULA keeps the box checked and Next enabled; back to START.
  Click(w.btnBack);
  ASSERT_EQ(w.PageShown(), kEula);
  EXPECT_TRUE(eula->cbLicence->isChecked());
  EXPECT_TRUE(w.btnNext->isEnabled());
  Click(w.btnBack);
  ASSERT_EQ(w.PageShown(), kStart);
  ExpectRow(w, {false, false, false, true, true});
  Click(w.btnNext);
  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kPlace);

  // A folder that does not exist: No stays, Yes makes it and goes on.
  const QString destination = Path(QStringLiteral("target/Grp"));
  place->ePath->setText(destination);
  // Answer is queued before the click because the question is modal and Click does not return
  // until it closes; No keeps PLACE and makes no folder.
  Answer(1);
  Click(w.btnNext);
  EXPECT_EQ(w.PageShown(), kPlace);
  EXPECT_EQ(place->ePath->text(), destination);
  EXPECT_FALSE(QFileInfo::exists(destination));
  Answer(0);
  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kModules);
  EXPECT_TRUE(QFileInfo(destination).isDir());
  // Both Next clicks on PLACE asked the same create-folder question, once answered No and once
  // Yes.
  ASSERT_EQ(questions_.size(), 2u);
  EXPECT_EQ(questions_[0].title, QStringLiteral("Attention"));
  EXPECT_EQ(questions_[0].text, QStringLiteral("Path not exists.\nDo you want to create folder?"));
  EXPECT_EQ(questions_[0].buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));

  // MODULES: names, the first selected with its description, unchecking
  // leaves the module out.
  auto* modules = static_cast<TModulesPage*>(w.Page(kModules));
  ASSERT_EQ(modules->lbModules->count(), 2);
  EXPECT_EQ(modules->lbModules->item(1)->text(), QStringLiteral("Extra rész"));
  EXPECT_EQ(modules->lbModules->currentRow(), 0);
  EXPECT_EQ(modules->lblModuleInfo->text(), QStringLiteral("The base"));
  modules->lbModules->setCurrentRow(1);
  EXPECT_EQ(modules->lblModuleInfo->text(), QStringLiteral("Még több\nfájl"));
  modules->lbModules->item(1)->setCheckState(Qt::Unchecked);
  // Each checked module is followed by a comma, so with only BASE left checked the string is
  // "BASE,".
  EXPECT_EQ(w.Session().SelectedModules(), QStringLiteral("BASE,"));

  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kDocuments);
  auto* documents = static_cast<TDocumentsPage*>(w.Page(kDocuments));
  // In this fixture, DOCUMENTS has an empty title.
  EXPECT_EQ(documents->title(), QString());
  EXPECT_TRUE(documents->rbDocuments[0]->isChecked());
  EXPECT_EQ(documents->rbDocuments[1]->text(), QStringLiteral("Mine"));
  documents->rbDocuments[1]->setChecked(true);
  EXPECT_EQ(w.Session().GetDocumentsChoice(), DocumentsChoice::UserDocuments);

  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kAssoc);
  ExpectRow(w, {false, true, true, true, false});
  auto* assoc = static_cast<TAssocPage*>(w.Page(kAssoc));
  EXPECT_TRUE(assoc->cbAssoc[0]->isVisible());
  EXPECT_TRUE(assoc->cbAssoc[0]->isChecked());
  EXPECT_EQ(assoc->cbAssoc[0]->text(), QStringLiteral(" *.alx \u2013 Alpha file"));
  EXPECT_FALSE(assoc->lblVacant[0]->isVisible());
  // The fixture declares one association, so only the first of the kBoxes boxes shows and the
  // others stay hidden.
  for (int i = 1; i < TAssocPage::kBoxes; ++i) EXPECT_FALSE(assoc->cbAssoc[i]->isVisible());

  // Back through the choices keeps them; then forward again.
  Click(w.btnBack);
  ASSERT_EQ(w.PageShown(), kDocuments);
  EXPECT_TRUE(documents->rbDocuments[1]->isChecked());
  Click(w.btnBack);
  ASSERT_EQ(w.PageShown(), kModules);
  EXPECT_EQ(modules->lbModules->item(1)->checkState(), Qt::Unchecked);
  Click(w.btnBack);
  ASSERT_EQ(w.PageShown(), kPlace);
  // The accepted folder comes back with a trailing slash, so PLACE keeps its path in slash-ended
  // form.
  EXPECT_EQ(place->ePath->text(), destination + u'/');
  // History lists the pages walked up to and including the one shown; going back has dropped
  // MODULES, DOCUMENTS and ASSOC from it.
  EXPECT_EQ(w.Session().History(), (QStringList{kStart, kEula, kPlace}));
  // Three Next clicks lead from PLACE through MODULES and DOCUMENTS to ASSOC, with no answer
  // queued because the folder now exists.
  Click(w.btnNext);  // the folder exists now: no question
  Click(w.btnNext);
  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kAssoc);
  assoc->cbAssoc[0]->setChecked(false);
  EXPECT_FALSE(w.Session().Associations()[0].checked);
  EXPECT_EQ(w.Session().History(), (QStringList{kStart, kEula, kPlace, kModules, kDocuments, kAssoc}));
}

// Three bad paths are tried in turn: an existing file, a relative path and empty text; each gives
// one OK-only message, keeps PLACE and leaves the text as typed.
TEST_F(WizardPagesTest, AFolderThatCannotBeUsedKeepsPlaceWithItsMessage) {
  TFormVidokaInstall& w = Open(MakeInstaller(QStringLiteral("cd")));
  WriteFile(QStringLiteral("a-file"), "x");
  // WalkTo stops as soon as PLACE is shown, before it types anything, so the empty destination is
  // never used.
  WalkTo(kPlace, QString());
  auto* place = static_cast<TPlacePage*>(w.Page(kPlace));
  for (const QString& bad : {Path(QStringLiteral("a-file")), QStringLiteral("relative/folder"), QString()}) {
    SCOPED_TRACE(bad.toStdString());
    questions_.clear();
    place->ePath->setText(bad);
    // The message has a single OK button, which is index 0.
    Answer(0);
    Click(w.btnNext);
    EXPECT_EQ(w.PageShown(), kPlace);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].title, QStringLiteral("Attention"));
    EXPECT_EQ(questions_[0].text, QStringLiteral("The given path is invalid or write-protected.\nDefine a new folder!"));
    EXPECT_EQ(questions_[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(place->ePath->text(), bad);
  }
  // The relative path must not have been created as a folder of its own.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("relative"))));
}

TEST_F(WizardPagesTest, TheLanguageBoxSwitchesEveryTextAndGoesAfterStart) {
  TFormVidokaInstall& w = Open(MakeInstaller(QStringLiteral("cd")));
  ASSERT_EQ(w.cbLanguage->count(), 2);
  EXPECT_EQ(w.cbLanguage->itemText(0), QStringLiteral("Magyar"));
  w.cbLanguage->setCurrentIndex(1);
  // Index 1 switches the session to ENG and retranslates the window title and the start page;
  // later pages, such as the module names, follow too.
  EXPECT_EQ(w.Session().LanguageCode(), QStringLiteral("ENG"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Alpha Alpha"));
  EXPECT_EQ(w.Page(kStart)->title(), QStringLiteral(" Welcome "));
  EXPECT_EQ(w.Page(kStart)->mText->toPlainText(), QStringLiteral("First line\nSecond line"));
  Click(w.btnNext);
  EXPECT_FALSE(w.cbLanguage->isVisible());
  static_cast<TEulaPage*>(w.Page(kEula))->cbLicence->setChecked(true);
  Click(w.btnNext);
  // WalkTo continues from PLACE, because EULA is already passed; the destination does not exist
  // yet, so it queues Yes for the create-folder question.
  WalkTo(kModules, Path(QStringLiteral("dest")));
  EXPECT_EQ(static_cast<TModulesPage*>(w.Page(kModules))->lbModules->item(1)->text(), QStringLiteral("Extra part"));
  // Back on START the box is there again.
  Click(w.btnBack);
  Click(w.btnBack);
  Click(w.btnBack);
  ASSERT_EQ(w.PageShown(), kStart);
  EXPECT_TRUE(w.cbLanguage->isVisible());

  // One language: never a language box.
  WriteText(QStringLiteral("one/install.ini"), QStringLiteral("[LANGUAGES]\nENG=English\n[GENERAL]\nPROJECT_GROUP=G\n"
                                                              "[START]\nCAPTION=Hi\nMEMO=$Hello|there\n[PROCESS]\nCAPTION=P\n"));
  WriteText(QStringLiteral("one/install.inf"), QStringLiteral("MAKEDIR(%DSTROOT%\\x)\n"));
  TFormVidokaInstall& single = Open(Path(QStringLiteral("one")));
  ExpectRow(single, {false, false, false, true, false});
  // Without a start picture, the start page shows its text instead.
  EXPECT_TRUE(single.Page(kStart)->mText->isVisible());
  EXPECT_EQ(single.Page(kStart)->mText->toPlainText(), QStringLiteral("Hello\nthere"));
}

// A help file named after a language code makes the Help button show on START, next to the
// language box.
TEST_F(WizardPagesTest, AHelpFileGivesTheHelpButtonAndMovesTheLanguageBox) {
  const QString folder = MakeInstaller(QStringLiteral("cd"));
  WriteFile(QStringLiteral("cd/install_ENG.html"), "<p>help</p>");
  TFormVidokaInstall& w = Open(folder);
  ExpectRow(w, {true, false, false, true, true});
  // Only English has a help file.
  EXPECT_FALSE(w.btnHelp->isEnabled());
  // With Help shown, the language box sits 5 pixels left of Help instead of Next.
  EXPECT_EQ(w.cbLanguage->geometry().right() + 1 + 5, w.btnHelp->x());
  w.cbLanguage->setCurrentIndex(1);
  EXPECT_TRUE(w.btnHelp->isEnabled());
  Click(w.btnNext);
  EXPECT_FALSE(w.btnHelp->isVisible());
}

// Each case gives an installed version and package versions that lead straight from START to a
// version page, which only closes the wizard.
TEST_F(WizardPagesTest, VersionPagesReplaceTheInstallationAndClose) {
  struct Case {
    const char* what;
    QString general;
    int installed;
    QString page;
    QString memo;
  };
  const Case cases[] = {
      {"newer installed", QStringLiteral("PACK_VERSION=3"), 5, kVerTooLow, QStringLiteral("Installed 5, package 3, required 0.")},
      {"older than required", QStringLiteral("PACK_VERSION=4\nREQ_PACK_VERSION=3"), 2, kVerTooHigh, QString()},
      {"patch without installation", QStringLiteral("ISPATCH=1\nPACK_VERSION=4"), 0, kNotInstalled, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The registry is cleared for each case, so the version installed in one case does not carry
    // into the next.
    QDir(Registry()).removeRecursively();
    // A registry entry is written only when installed is above 0; the patch case relies on there
    // being none.
    if (c.installed > 0) {
      platform::Registry machine(platform::RegistryRoot::Machine, Registry());
      ASSERT_TRUE(machine.OpenKey(QStringLiteral("Software\\Grp\\Alpha\\1.0"), true));
      machine.WriteString(QStringLiteral("Installed"), QStringLiteral("2024-01-01 10:00"));
      machine.WriteInteger(QStringLiteral("PackageVersion"), c.installed);
    }
    // The folder is named after the case's index in the array (cd-0, cd-1, cd-2), so each case
    // gets its own installer.
    const QString folder = QStringLiteral("cd-") + QString::number(&c - cases);
    TFormVidokaInstall& w = Open(MakeInstaller(folder, QStringLiteral("Alpha"), c.general));
    Click(w.btnNext);
    ASSERT_EQ(w.PageShown(), c.page);
    // Version pages show only Next, relabelled Close.
    ExpectRow(w, {false, false, false, true, false});
    EXPECT_EQ(w.btnNext->text(), QStringLiteral("Close"));
    if (!c.memo.isEmpty()) {
      EXPECT_EQ(w.Page(c.page)->mText->toPlainText(), c.memo);
    }
    Click(w.btnNext);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Installed());
  }
}

// An install script of a single newline counts as missing.
TEST_F(WizardPagesTest, WithoutAnInstallScriptTheInstallerSaysSoAndEnds) {
  const QString empty = QStringLiteral("\n");
  TFormVidokaInstall& w = Open(MakeInstaller(QStringLiteral("cd"), QStringLiteral("Alpha"), QString(), &empty));
  // Queued before the click, since the error opens as soon as Next is pressed on START.
  Answer(0);
  Click(w.btnNext);
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0].title, QStringLiteral("Error"));
  EXPECT_EQ(questions_[0].text, QStringLiteral("Install information is missing!"));
  EXPECT_FALSE(w.isVisible());
  // The error ends the wizard while it is still on START.
  EXPECT_EQ(w.Session().CurrentPage(), kStart);  // READY is never reached
  EXPECT_FALSE(w.Installed());
}

// Each case sets the path box, opens the folder dialog, and checks the folder it opens at and the
// path written back on OK.
TEST_F(WizardPagesTest, TheFolderDialogOpensAtTheDeepestFolderAndAddsTheGroup) {
  TFormVidokaInstall& w = Open(MakeInstaller(QStringLiteral("cd")));
  WalkTo(kPlace, QString());
  auto* place = static_cast<TPlacePage*>(w.Page(kPlace));
  QDir().mkpath(Path(QStringLiteral("Program Files")));
  QDir().mkpath(Path(QStringLiteral("Work/Grp")));
  // The wizard's own folder dialog, reused across all cases.
  TGetPathDlg* dialog = w.PathDialog();
  struct Case {
    QString pathText;   // the path box before
    QString opensAt;    // the folder selected when the dialog opens
    QString choose;     // the folder chosen ("" keeps the one it opened at)
    QString result;     // the path box after OK
  };
  // Case 1 opens at Program Files, the deepest existing part of Program Files/Grp/, and choosing
  // Work adds the group to give Work/Grp/; in case 2, choosing Work/Grp, which already ends with
  // the group, gives Work/Grp/ without a second Grp.
  const Case cases[] = {
      {Path(QStringLiteral("Program Files/Grp/")), Path(QStringLiteral("Program Files")), Path(QStringLiteral("Work")),
       Path(QStringLiteral("Work/Grp/"))},
      {Path(QStringLiteral("Program Files/a/b/c")), Path(QStringLiteral("Program Files")), Path(QStringLiteral("Work/Grp")),
       Path(QStringLiteral("Work/Grp/"))},
      {Path(QStringLiteral("Work/Grp/")), Path(QStringLiteral("Work/Grp")), QString(), Path(QStringLiteral("Work/Grp/"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pathText.toStdString());
    place->ePath->setText(c.pathText);
    QString opened;
    // Click blocks in the modal dialog, so the timer runs inside its event loop; it reads where
    // the dialog opened, picks a folder when one is given, then presses OK.
    QTimer::singleShot(0, dialog, [&] {
      opened = dialog->SelectedFolder();
      if (!c.choose.isEmpty()) dialog->SelectFolder(c.choose);
      dialog->btnOK->click();
    });
    Click(place->btnBrowse);
    EXPECT_EQ(opened, c.opensAt);
    EXPECT_EQ(place->ePath->text(), c.result);
  }
  // Cancel leaves the path box alone.
  place->ePath->setText(QStringLiteral("/nowhere/at/all"));
  // Cancel is pressed in the same way, from inside the dialog's event loop.
  QTimer::singleShot(0, dialog, [&] { dialog->btnCancel->click(); });
  Click(place->btnBrowse);
  EXPECT_EQ(place->ePath->text(), QStringLiteral("/nowhere/at/all"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vidoka Installer"));
  EXPECT_EQ(dialog->size(), QSize(310, 280));
}

}  // namespace
}  // namespace vidoka::install::ui

namespace vidoka::install::ui {
namespace {

using namespace install::page;

// Tests Preset, which takes the command-line options as the first answers of a wizard that is
// already open.
class WizardPresetTest : public test::WizardFixture {};

TEST_F(WizardPresetTest, TheCommandLinesSwitchesAreTheFirstAnswers) {
  TFormVidokaInstall& w = Open(MakeInstaller(QStringLiteral("cd")));
  InstallOptions options;
  // The lowercase code is accepted and reported back as ENG.
  options.language = QStringLiteral("eng");
  options.dir = Path(QStringLiteral("chosen/place"));
  // modulesGiven is set together with the list; the bad cases below set it only when a list is
  // present.
  options.modulesGiven = true;
  options.modules = QStringList{QStringLiteral("EXTRA")};
  QString error;
  ASSERT_TRUE(w.Preset(options, &error)) << error.toStdString();
  EXPECT_EQ(w.Session().LanguageCode(), QStringLiteral("ENG"));
  EXPECT_EQ(w.cbLanguage->currentIndex(), 1);
  EXPECT_EQ(w.Page(kStart)->title(), QStringLiteral(" Welcome "));
  // Only EXTRA is selected, so on MODULES below BASE is unchecked and EXTRA is checked.
  EXPECT_EQ(w.Session().SelectedModules(), QStringLiteral("EXTRA,"));
  Click(w.btnNext);
  static_cast<TEulaPage*>(w.Page(kEula))->cbLicence->setChecked(true);
  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kPlace);
  EXPECT_EQ(static_cast<TPlacePage*>(w.Page(kPlace))->ePath->text(), Path(QStringLiteral("chosen/place")));
  // The preset folder does not exist yet, so Yes is queued for the create-folder question.
  Answer(0);
  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kModules);
  EXPECT_EQ(static_cast<TModulesPage*>(w.Page(kModules))->lbModules->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(static_cast<TModulesPage*>(w.Page(kModules))->lbModules->item(1)->checkState(), Qt::Checked);
  // Back on PLACE the chosen folder stays.
  Click(w.btnBack);
  // As with a folder typed by hand, the preset folder comes back with a trailing slash.
  EXPECT_EQ(static_cast<TPlacePage*>(w.Page(kPlace))->ePath->text(), Path(QStringLiteral("chosen/place/")));

  struct Bad {
    QString language;
    QStringList modules;
    QString error;
  };
  // The language error lists the offered codes in the installer's order, HUN then ENG.
  const Bad bad[] = {{QStringLiteral("DEU"), {}, QStringLiteral("unknown language DEU (offered: HUN, ENG)")},
                     {QString(), {QStringLiteral("NOPE")}, QStringLiteral("unknown module NOPE")}};
  for (const Bad& b : bad) {
    // Each Open replaces the fixture's wizard with a new one on the same cd installer, so every
    // bad preset is tried on a fresh wizard.
    TFormVidokaInstall& fresh = Open(Path(QStringLiteral("cd")));
    InstallOptions o;
    o.language = b.language;
    o.modulesGiven = !b.modules.isEmpty();
    o.modules = b.modules;
    // Preset returns false and fills error with the message checked next.
    EXPECT_FALSE(fresh.Preset(o, &error));
    EXPECT_EQ(error, b.error);
  }
}

}  // namespace
}  // namespace vidoka::install::ui
