// The wizard's model without its window: the pages in order and the rules
// that skip them, the checks on leaving PLACE, the version pages, PROCESS
// with its progress, and ABORT with its rollback.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "install/FileOps.h"
#include "install/InstallSession.h"
#include "install/UninstallLog.h"

namespace vidoka::install {
namespace {

class SessionTest : public test::InstallFixture {
 protected:
  // Every test begins from a started session that shows START.
  std::unique_ptr<InstallSession> Session(const QString& folder) {
    auto session = std::make_unique<InstallSession>(Options(QString(), folder));
    session->Start();
    session->ShowPage(page::kStart);
    return session;
  }
  // Walks from START to PROCESS, into `destination` (created when asked).
  void WalkToProcess(InstallSession& s, const QString& destination) {
    // The cap of 20 turns a page that never reaches PROCESS into a failed assertion instead of an
    // endless loop. Each page must answer Shown. A request to create the folder is always
    // confirmed. A failing ASSERT returns from this helper only, so callers go on after it.
    for (int i = 0; i < 20 && s.CurrentPage() != page::kProcess; ++i) {
      if (s.CurrentPage() == page::kEula) s.SetLicenceAccepted(true);
      if (s.CurrentPage() == page::kPlace) s.SetPathText(destination);
      NavResult r = s.Next();
      if (r == NavResult::AskCreateFolder) r = s.ConfirmCreateFolder(true);
      ASSERT_EQ(r, NavResult::Shown) << s.CurrentPage().toStdString();
    }
    ASSERT_EQ(s.CurrentPage(), page::kProcess);
  }
  void RunProcess(InstallSession& s) {
    // ProcessNext returns true while work remains, and 10000 calls bound a run that never ends.
    for (int i = 0; i < 10000 && s.ProcessNext(); ++i) {
    }
  }
};

TEST_F(SessionTest, TheWizardWalksFromStartToReady) {
  // HUN is listed first and is the language chosen at start. That is why the caption is the
  // Hungarian one and differs from " Alpha Alpha" in ENG.
  auto s = Session(MakeInstaller(QStringLiteral("cd")));
  EXPECT_EQ(s->LanguageCodes(), (QStringList{QStringLiteral("HUN"), QStringLiteral("ENG")}));
  EXPECT_EQ(s->LanguageCode(), QStringLiteral("HUN"));
  EXPECT_EQ(s->Caption(), QStringLiteral(" Alfa Alpha"));
  EXPECT_EQ(s->NextTarget(), page::kEula);
  EXPECT_EQ(s->Next(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kEula);
  EXPECT_EQ(s->BackTarget(), page::kStart);
  // Next waits for the accept box.
  EXPECT_EQ(s->Next(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kEula);
  s->SetLicenceAccepted(true);
  EXPECT_EQ(s->Next(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kPlace);
  // The proposed destination is the data folder + the group.
  EXPECT_EQ(s->PathText(), Path(QStringLiteral("home/data/Grp/")));
  const QString destination = Path(QStringLiteral("target/Grp"));
  s->SetPathText(destination);
  EXPECT_EQ(s->Next(), NavResult::AskCreateFolder);
  // The pending folder carries a trailing "/" that the typed text lacks.
  EXPECT_EQ(s->PendingFolder(), destination + u'/');
  // Declining keeps PLACE and creates nothing. Accepting creates the folder and moves on to
  // MODULES.
  EXPECT_EQ(s->ConfirmCreateFolder(false), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kPlace);
  EXPECT_FALSE(QFileInfo::exists(destination));
  EXPECT_EQ(s->Next(), NavResult::AskCreateFolder);
  EXPECT_EQ(s->ConfirmCreateFolder(true), NavResult::Shown);
  EXPECT_TRUE(QFileInfo(destination).isDir());
  EXPECT_EQ(s->CurrentPage(), page::kModules);
  ASSERT_EQ(s->Modules().size(), 2);
  EXPECT_EQ(s->Modules()[1].name, QStringLiteral("Extra rész"));
  EXPECT_EQ(s->Modules()[1].description, QStringLiteral("Még több\rfájl"));
  // SelectedModules is the codes of checked modules, each followed by a comma, so unchecking EXTRA
  // leaves "BASE,".
  EXPECT_EQ(s->SelectedModules(), QStringLiteral("BASE,EXTRA,"));
  s->SetModuleChecked(1, false);
  EXPECT_EQ(s->SelectedModules(), QStringLiteral("BASE,"));
  EXPECT_EQ(s->Next(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kDocuments);
  EXPECT_EQ(s->Next(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kAssoc);
  ASSERT_EQ(s->Associations().size(), 1);
  EXPECT_EQ(s->Associations()[0].extension, QStringLiteral(".alx"));
  EXPECT_FALSE(s->Associations()[0].taken);
  EXPECT_EQ(s->Next(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kProcess);
  // Once on PROCESS there is no page to go back to.
  EXPECT_EQ(s->BackTarget(), QString());
  EXPECT_EQ(s->History(), (QStringList{page::kStart, page::kEula, page::kPlace, page::kModules,
                                       page::kDocuments, page::kAssoc, page::kProcess}));
  QStringList labels;
  s->onLabel = [&](const QString& text) { labels << text; };
  RunProcess(*s);
  EXPECT_TRUE(s->Finished()) << s->FailureText().toStdString();
  EXPECT_EQ(s->CurrentPage(), page::kReady);
  EXPECT_EQ(s->NextTarget(), page::kClose);
  // At the end the bar is full, and its maximum is above zero.
  EXPECT_EQ(s->ProgressPosition(), s->ProgressMaximum());
  EXPECT_GT(s->ProgressMaximum(), 0);
  EXPECT_TRUE(labels.contains(QStringLiteral("Copying:")));
  EXPECT_TRUE(labels.contains(QStringLiteral("Saving uninstall information ...")));
  EXPECT_EQ(s->Next(), NavResult::Closed);
  // The module left out was not installed.
  EXPECT_EQ(FilesBelow(destination),
            (QStringList{QStringLiteral("System/Grp.ins"), QStringLiteral("System/uninstall"),
                         QStringLiteral("common/shared.txt"), QStringLiteral("one.txt"), QStringLiteral("sub/two.txt")}));
}

// Each case varies one reason for a page: an ASSOCIATE job brings the ASSOC page, and
// CONFIGURE_DOC_FOLDER=0 drops DOCUMENTS.
TEST_F(SessionTest, PagesWithoutTheirReasonAreSkipped) {
  struct Case {
    const char* what;
    QString general;
    QString script;
    QStringList pages;
  };
  const QString withAssociation = QStringLiteral("MAKEDIR(%DSTROOT%\\x)\nASSOCIATE(alx|d|i|v|c)\n");
  const QString plain = QStringLiteral("MAKEDIR(%DSTROOT%\\x)\n");
  const Case cases[] = {
      {"everything", QString(), withAssociation,
       {page::kStart, page::kEula, page::kPlace, page::kModules, page::kDocuments, page::kAssoc, page::kProcess}},
      {"no associations", QString(), plain,
       {page::kStart, page::kEula, page::kPlace, page::kModules, page::kDocuments, page::kProcess}},
      {"no documents choice", QStringLiteral("CONFIGURE_DOC_FOLDER=0"), plain,
       {page::kStart, page::kEula, page::kPlace, page::kModules, page::kProcess}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's index in the array names its own installer folder, so cases do not share files.
    const QString folder = QStringLiteral("cd-") + QString::number(&c - cases);
    auto s = Session(MakeInstaller(folder, QStringLiteral("Alpha"), c.general, &c.script));
    WalkToProcess(*s, Path(folder + QStringLiteral("-dest")));
    EXPECT_EQ(s->History(), c.pages);
  }
  // Without [MODULES] items, MODULES is skipped.
  const QString script = plain;
  auto s = Session(MakeInstaller(QStringLiteral("nomodules"), QStringLiteral("Alpha"), QString(), &script));
  // Renaming the ITEM keys in install.ini leaves [MODULES] without items. A fresh session is made
  // because the first one already read the old file.
  WriteText(QStringLiteral("nomodules/install.ini"),
            ReadText(Path(QStringLiteral("nomodules/install.ini"))).replace(QStringLiteral("ITEM"), QStringLiteral("XITEM")));
  s = Session(Path(QStringLiteral("nomodules")));
  WalkToProcess(*s, Path(QStringLiteral("nomodules-dest")));
  EXPECT_FALSE(s->History().contains(page::kModules));
}

TEST_F(SessionTest, BackFromPlaceKeepsTheLicenceAccepted) {
  auto s = Session(MakeInstaller(QStringLiteral("cd")));
  s->Next();
  s->SetLicenceAccepted(true);
  s->Next();
  ASSERT_EQ(s->CurrentPage(), page::kPlace);
  // Back pops PLACE from the history and keeps the accept box ticked, so Next goes straight to
  // PLACE again.
  EXPECT_EQ(s->Back(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kEula);
  EXPECT_TRUE(s->LicenceAccepted());
  EXPECT_EQ(s->History(), (QStringList{page::kStart, page::kEula}));
  EXPECT_EQ(s->Next(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kPlace);
}

TEST_F(SessionTest, AnUnusableDestinationKeepsPlace) {
  auto s = Session(MakeInstaller(QStringLiteral("cd")));
  s->Next();
  s->SetLicenceAccepted(true);
  s->Next();
  WriteFile(QStringLiteral("a-file"), "x");
  // Each of these is refused, even after the folder creation is confirmed: an existing file, a
  // path below a file, a relative path, a path with "..", and the empty text. PLACE stays shown in
  // each case.
  for (const QString& bad : {Path(QStringLiteral("a-file")), Path(QStringLiteral("a-file/below")), QStringLiteral("relative/path"),
                             Path(QStringLiteral("x/../y")), QString()}) {
    s->SetPathText(bad);
    NavResult r = s->Next();
    if (r == NavResult::AskCreateFolder) r = s->ConfirmCreateFolder(true);
    EXPECT_EQ(r, NavResult::FolderNotWritable) << bad.toStdString();
    EXPECT_EQ(s->CurrentPage(), page::kPlace);
  }
  QDir().mkpath(Path(QStringLiteral("readonly")));
  QFile::setPermissions(Path(QStringLiteral("readonly")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QFile probe(Path(QStringLiteral("readonly/probe")));
  // When the probe can be written, the read-only folder does not stop this user, so the check
  // cannot be made.
  if (probe.open(QIODevice::WriteOnly)) {
    probe.remove();
    GTEST_SKIP() << "permissions do not bind this user (root)";
  }
  s->SetPathText(Path(QStringLiteral("readonly")));
  EXPECT_EQ(s->Next(), NavResult::FolderNotWritable);
  EXPECT_EQ(s->CurrentPage(), page::kPlace);
}

TEST_F(SessionTest, AnEmptyScriptEndsAtStart) {
  // A script that holds only blank lines counts as missing, and START stays shown.
  const QString empty = QStringLiteral("\n   \n");
  auto s = Session(MakeInstaller(QStringLiteral("cd"), QStringLiteral("Alpha"), QString(), &empty));
  EXPECT_EQ(s->Next(), NavResult::ScriptMissing);
  EXPECT_EQ(s->CurrentPage(), page::kStart);
  EXPECT_EQ(s->Text(QStringLiteral("1009"), QStringLiteral("Install information is missing!")),
            QStringLiteral("Install information is missing!"));
  // Nor does an installer without any description get further.
  QDir().mkpath(Path(QStringLiteral("nothing")));
  auto none = Session(Path(QStringLiteral("nothing")));
  EXPECT_EQ(none->Next(), NavResult::ScriptMissing);
}

TEST_F(SessionTest, TheVersionCheckCanReplaceTheWholeInstallation) {
  struct Case {
    const char* what;
    // A positive value is written as PackageVersion under the product's machine key before the
    // session starts.
    int installed;  // 0: not installed
    QString general;
    QString page;
    QString memo;
  };
  // An installed 5 over package 3 leads to VERTOOLOW, whose memo names the installed, package and
  // required numbers. An installed 2 under the required 3 leads to VERTOOHIGH. A patch needs an
  // existing installation, or it ends on NOTINSTALLED.
  const Case cases[] = {
      {"newer installed", 5, QStringLiteral("PACK_VERSION=3"), page::kVerTooLow, QStringLiteral("Installed 5, package 3, required 0.")},
      {"older than required", 2, QStringLiteral("PACK_VERSION=4\nREQ_PACK_VERSION=3"), page::kVerTooHigh, QString()},
      {"same version", 3, QStringLiteral("PACK_VERSION=3"), page::kEula, QString()},
      {"patch without installation", 0, QStringLiteral("ISPATCH=1\nPACK_VERSION=4"), page::kNotInstalled, QString()},
      {"patch over installation", 3, QStringLiteral("ISPATCH=1\nPACK_VERSION=4"), page::kEula, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The registry folder is wiped each case, so an earlier installation does not leak into the
    // next one.
    QDir(Registry()).removeRecursively();
    if (c.installed > 0) {
      platform::Registry machine(platform::RegistryRoot::Machine, Registry());
      ASSERT_TRUE(machine.OpenKey(QStringLiteral("Software\\Grp\\Alpha\\1.0"), true));
      machine.WriteString(QStringLiteral("Installed"), QStringLiteral("2024-01-01 10:00"));
      machine.WriteString(QStringLiteral("RootPath"), Path(QStringLiteral("old/")));
      machine.WriteInteger(QStringLiteral("PackageVersion"), c.installed);
    }
    const QString folder = QStringLiteral("cd-") + QString::number(&c - cases);
    auto s = Session(MakeInstaller(folder, QStringLiteral("Alpha"), c.general));
    s->Next();
    EXPECT_EQ(s->CurrentPage(), c.page);
    if (!c.memo.isEmpty()) {
      EXPECT_EQ(s->Content(c.page).memo, c.memo);
    }
    // Every page the version check leads to, other than EULA, ends the wizard: there is no back
    // target, and Next closes.
    if (c.page != page::kEula) {
      EXPECT_EQ(s->BackTarget(), QString());
      EXPECT_EQ(s->Next(), NavResult::Closed);
    }
    if (QString(c.what) == QStringLiteral("patch over installation")) {
      EXPECT_EQ(s->PathText(), Path(QStringLiteral("old/")));  // a patch goes where RootPath says
    }
  }
}

TEST_F(SessionTest, PagesShowTheirTextsInTheChosenLanguage) {
  auto s = Session(MakeInstaller(QStringLiteral("cd")));
  // Texts come from the language chosen at start, HUN, with the memo lines joined by "\n".
  PageContent start = s->Content(page::kStart);
  EXPECT_EQ(start.caption, QStringLiteral(" Üdvözöljük "));
  EXPECT_EQ(start.memo, QStringLiteral("Első sor\nMásodik sor"));
  EXPECT_EQ(start.picture.size(), QSize(160, 200));
  EXPECT_EQ(s->Content(page::kEula).memo, QStringLiteral("Read\nthis"));
  EXPECT_EQ(s->Content(page::kEula).labels.value(QStringLiteral("LICENCE")), QStringLiteral("I agree"));
  const PageContent documents = s->Content(page::kDocuments);
  // DOCUMENTS has no caption, yet its radio button labels are filled.
  EXPECT_EQ(documents.caption, QString());
  EXPECT_EQ(documents.labels.value(QStringLiteral("RB1")), QStringLiteral("Program folder"));
  EXPECT_EQ(documents.labels.value(QStringLiteral("RB2")), QStringLiteral("Mine"));
  EXPECT_EQ(s->Content(page::kReady).labels.value(QStringLiteral("BUTTON")), QStringLiteral("Finish"));
  // A language the installer lacks is refused, while "eng" in lower case loads ENG.
  EXPECT_FALSE(s->LoadLanguage(QStringLiteral("DEU")));
  ASSERT_TRUE(s->LoadLanguage(QStringLiteral("eng")));
  EXPECT_EQ(s->Content(page::kStart).caption, QStringLiteral(" Welcome "));
  EXPECT_EQ(s->Content(page::kStart).memo, QStringLiteral("First line\nSecond line"));
  EXPECT_EQ(s->Caption(), QStringLiteral(" Alpha Alpha"));
  // The macro texts also follow the loaded language.
  EXPECT_EQ(s->Macros().open, QStringLiteral("Open"));
}

TEST_F(SessionTest, AbortBeforeAnyStepRemovesNothing) {
  auto s = Session(MakeInstaller(QStringLiteral("cd")));
  s->Next();
  ASSERT_EQ(s->CurrentPage(), page::kEula);
  // Everything under the fixture root is listed before ABORT, to prove that ABORT at EULA changes
  // nothing on disk.
  const QStringList before = EntriesBelow(root_.path());
  EXPECT_EQ(s->Abort(), NavResult::Shown);
  EXPECT_EQ(s->CurrentPage(), page::kAbort);
  EXPECT_TRUE(s->Aborted());
  EXPECT_FALSE(s->HasUndoWork());
  EXPECT_FALSE(s->UndoNext());
  EXPECT_EQ(s->NextTarget(), page::kClose);
  EXPECT_EQ(EntriesBelow(root_.path()), before);
}

TEST_F(SessionTest, AbortDuringProcessUndoesTheCopiesThenTheirFoldersThenTheDestination) {
  auto s = Session(MakeInstaller(QStringLiteral("cd")));
  const QString destination = Path(QStringLiteral("target/Grp"));
  WalkToProcess(*s, destination);
  // Expand every job, then carry out steps until three files are copied.
  int copied = 0;
  // The counter is rebuilt after each ProcessNext from the steps whose undo is marked done. It
  // stops once three COPY steps have been carried out.
  while (copied < 3 && s->ProcessNext()) {
    copied = 0;
    for (qsizetype i = 0; i < s->Steps().size(); ++i) {
      copied += s->Steps()[i].undo.done && s->Steps()[i].text.startsWith(QStringLiteral("COPY")) ? 1 : 0;
    }
  }
  ASSERT_EQ(copied, 3);
  EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("/common/shared.txt")));
  const qint64 position = s->ProgressPosition();
  // Before ABORT, no undo work is pending.
  EXPECT_FALSE(s->HasUndoWork());  // nothing is undone before ABORT
  // A file of the user's in a folder the installation created keeps it.
  WriteFile(QStringLiteral("target/Grp/sub/mine.txt"), "the user's");
  s->Abort();
  EXPECT_TRUE(s->HasUndoWork());
  // The removal bar starts where the install progress stood and counts down to zero or below.
  EXPECT_EQ(s->RemovalPosition(), position);
  QStringList labels;
  s->onLabel = [&](const QString& text) { labels << text; };
  int tries = 0;
  // Counting calls to `wait` shows whether a removal was retried.
  s->wait = [&] { ++tries; };
  while (s->UndoNext()) {
  }
  // After ABORT, PROCESS does not resume.
  EXPECT_FALSE(s->ProcessNext());
  // Only the user's file and the folders above it remain. Each of sub, Grp and target is left
  // because it is not empty, and each is reported as a rollback failure.
  EXPECT_EQ(FilesBelow(Path(QStringLiteral("target"))), QStringList{QStringLiteral("Grp/sub/mine.txt")});
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("target"))),
            (QStringList{QStringLiteral("Grp"), QStringLiteral("Grp/sub"), QStringLiteral("Grp/sub/mine.txt")}));
  EXPECT_LE(s->RemovalPosition(), 0);
  EXPECT_EQ(tries, 0);  // a folder that is not empty is not waited for
  EXPECT_TRUE(labels.contains(QStringLiteral("Uninstall: one.txt")));
  EXPECT_EQ(s->RollbackFailures().size(), 3);  // sub, Grp and target are not empty
  // Without the user's file, the destination made on PLACE goes last.
  QFile::remove(Path(QStringLiteral("target/Grp/sub/mine.txt")));
  // A second run into a new destination is aborted after six ProcessNext calls. With no foreign
  // file in the way, the folder created on PLACE is removed too.
  auto again = Session(Path(QStringLiteral("cd")));
  WalkToProcess(*again, destination + QStringLiteral("2"));
  for (int i = 0; i < 6; ++i) again->ProcessNext();
  again->Abort();
  while (again->UndoNext()) {
  }
  EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("2")));
}

TEST_F(SessionTest, AFailedStepIsReportedAndTheInstallationIsNeverFinished) {
  auto s = Session(MakeInstaller(QStringLiteral("cd")));
  const QString destination = Path(QStringLiteral("target"));
  WalkToProcess(*s, destination);
  // A file where the installation needs a folder.
  WriteFile(QStringLiteral("target/sub"), "in the way");
  RunProcess(*s);
  EXPECT_EQ(s->Phase(), ProcessPhase::Failed);
  EXPECT_TRUE(s->FailureText().contains(QStringLiteral("sub"))) << s->FailureText().toStdString();
  EXPECT_FALSE(s->Finished());
  // ContinueAfterFailure resumes the remaining steps. The phase reaches Finished, yet Finished()
  // stays false, because one failure is recorded.
  s->ContinueAfterFailure();
  RunProcess(*s);
  EXPECT_EQ(s->Phase(), ProcessPhase::Finished);
  EXPECT_FALSE(s->Finished());
  EXPECT_EQ(s->Failures().size(), 1);
  EXPECT_EQ(s->CurrentPage(), page::kReady);
  // The step that failed is not in the log.
  EXPECT_FALSE(ReadText(s->LogFile()).contains(QStringLiteral("two.txt")));
}

TEST_F(SessionTest, RollbackPutsBackWhatWasThereBefore) {
  auto s = Session(MakeInstaller(QStringLiteral("cd")));
  const QString destination = Path(QStringLiteral("target"));
  // A read-only file already stands where one.txt goes, and the registry holds earlier values.
  // Rollback must bring both back.
  WriteFile(QStringLiteral("target/one.txt"), "the earlier one");
  QFile::setPermissions(Path(QStringLiteral("target/one.txt")), QFileDevice::ReadOwner);
  {
    platform::Registry machine(platform::RegistryRoot::Machine, Registry());
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("Software\\Grp\\Alpha\\1.0"), true));
    machine.WriteString(QStringLiteral("Path"), QStringLiteral("earlier value"));
    machine.WriteString(QStringLiteral("Other"), QStringLiteral("kept"));
  }
  WalkToProcess(*s, destination);
  // The loop stops at Finishing: all steps are done, but the uninstall information is not yet
  // saved.
  while (s->ProcessNext()) {
    if (s->Phase() == ProcessPhase::Finishing) break;  // every step done, nothing recorded yet
  }
  EXPECT_EQ(ReadFile(Path(QStringLiteral("target/one.txt"))), "one");
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, QStringLiteral("Software\\Grp\\Alpha\\1.0"), QStringLiteral("Path")),
            destination);
  s->Abort();
  while (s->UndoNext()) {
  }
  // Rollback restores the earlier file and the replaced registry value. It keeps the value the
  // installation never touched, removes the .alx class key, and leaves nothing under home.
  EXPECT_EQ(ReadFile(Path(QStringLiteral("target/one.txt"))), "the earlier one");
  EXPECT_EQ(FilesBelow(destination), QStringList{QStringLiteral("one.txt")});
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, QStringLiteral("Software\\Grp\\Alpha\\1.0"), QStringLiteral("Path")),
            QStringLiteral("earlier value"));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, QStringLiteral("Software\\Grp\\Alpha\\1.0"), QStringLiteral("Other")),
            QStringLiteral("kept"));
  EXPECT_FALSE(platform::Registry(platform::RegistryRoot::Classes, Registry()).KeyExists(QStringLiteral(".alx")));
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("home"))), QStringList());
}

TEST_F(SessionTest, HelpFilesComeLooseOrUnpackedIntoThePrivateFolder) {
  const QString folder = MakeInstaller(QStringLiteral("cd"));
  // A loose help file named install_<language>.html is found only for that language.
  WriteFile(QStringLiteral("cd/install_ENG.html"), "<p>help</p>");
  {
    auto loose = Session(folder);
    EXPECT_EQ(loose->HelpFile(QStringLiteral("ENG")), QStringLiteral("install_ENG.html"));
    EXPECT_EQ(loose->HelpFile(QStringLiteral("HUN")), QString());
    EXPECT_EQ(loose->HelpPath(QStringLiteral("ENG")), Path(QStringLiteral("cd/install_ENG.html")));
  }
  // The package holds install.chm, marked as a file record. Build puts the package after the stub
  // program.
  PackageWriter writer;
  writer.AddData(QStringLiteral("install.ini"), ReadFile(folder + QStringLiteral("/install.ini")));
  writer.AddData(QStringLiteral("install.inf"), ReadFile(folder + QStringLiteral("/install.inf")));
  writer.AddData(QStringLiteral("install.chm"), "packed help", RecordKind::File);
  const QString setup = WriteFile(QStringLiteral("packed/setup"), writer.Build(test::kStubProgram));
  QString unpacked;
  {
    InstallSession packed(Options(setup));
    packed.Start();
    // From the package, install.chm serves HUN. It is unpacked to a path outside the package's
    // folder.
    EXPECT_EQ(packed.HelpFile(QStringLiteral("HUN")), QStringLiteral("install.chm"));
    unpacked = packed.HelpPath(QStringLiteral("HUN"));
    EXPECT_EQ(ReadFile(unpacked), "packed help");
    EXPECT_FALSE(unpacked.startsWith(Path(QStringLiteral("packed"))));
  }
  // The unpacked help file is gone once the session that unpacked it is destroyed.
  EXPECT_FALSE(QFileInfo::exists(unpacked));
}

TEST(FolderDialogTest, TheChosenFolderGetsTheGroupsFolder) {
  struct Case {
    const char* chosen;
    const char* path;
  };
  // PathFromChosenFolder appends the group folder and a trailing "/". It appends nothing when the
  // last component already matches the group, ignoring case, so "/work/VIDOKA/" stays. An empty
  // choice gives the relative "Vidoka/".
  const Case cases[] = {{"/work", "/work/Vidoka/"},
                        {"/work/", "/work/Vidoka/"},
                        {"/work/Vidoka", "/work/Vidoka/"},
                        {"/work/VIDOKA/", "/work/VIDOKA/"},
                        {"", "Vidoka/"},
                        {"/", "/Vidoka/"}};
  for (const Case& c : cases) {
    EXPECT_EQ(PathFromChosenFolder(QString::fromUtf8(c.chosen), QStringLiteral("Vidoka")), QString::fromUtf8(c.path)) << c.chosen;
  }
  // FolderDialogStart climbs from the given path to its nearest existing folder. Here that is
  // "Program Files" for both a one-level and a three-level missing tail.
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath(QStringLiteral("Program Files")));
  EXPECT_EQ(FolderDialogStart(dir.filePath(QStringLiteral("Program Files/Vidoka/"))),
            dir.filePath(QStringLiteral("Program Files")));
  EXPECT_EQ(FolderDialogStart(dir.filePath(QStringLiteral("Program Files/a/b/c"))),
            dir.filePath(QStringLiteral("Program Files")));
}

}  // namespace
}  // namespace vidoka::install
