// Removing one product of a group: what it alone needs goes, what the
// others need stays, the pupils' own files are never touched, and a second
// run finishes what a first could not.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "install/FileOps.h"
#include "install/Silent.h"
#include "install/Uninstaller.h"

namespace vidoka::install {
namespace {

// Removes products that real silent installs put into dest/, then checks the files, the registry
// and the shared Grp.ins. Install builds each product from its own "cd-" plus ID source folder.
// Uninstall asks for group Grp, version 1.0, with dest/System as the folder holding the log. Tests
// that need more control build an Uninstaller directly: Load reads a log and selects the request's
// entries, OwnedEntries and RemainingLog show how Load split the log, and Run removes the entries
// and reports the folders it had to keep. A product must be installed before it is uninstalled,
// because the log exists only after an install.
class UninstallerTest : public test::InstallFixture {
 protected:
  // Because this helper returns void, a failed ASSERT_EQ ends only the helper, and the calling
  // test carries on.
  void Install(const QString& id) {
    InstallOptions options;
    options.silent = true;
    options.dir = Path(QStringLiteral("dest"));
    QString error;
    ASSERT_EQ(RunSilentInstall(options, Options(QString(), MakeInstaller(QStringLiteral("cd-") + id, id)), &error), kExitOk)
        << error.toStdString();
  }
  // Returns the exit code (kExitOk or kExitFailed) and fills *error when it fails.
  int Uninstall(const QString& id, QString* error) {
    UninstallOptions options;
    options.silent = true;
    options.group = QStringLiteral("Grp");
    options.app = id;
    options.version = QStringLiteral("1.0");
    return RunSilentUninstall(options, Path(QStringLiteral("dest/System")), Registry(), Environment(), error);
  }
  // Opens a new platform::Registry on the fixture's Registry() for each check.
  bool KeyExists(platform::RegistryRoot root, const QString& key) const {
    return platform::Registry(root, Registry()).KeyExists(key);
  }
};

TEST_F(UninstallerTest, TheOtherProductOfTheGroupKeepsWorking) {
  Install(QStringLiteral("Alpha"));
  Install(QStringLiteral("Beta"));
  QString error;
  // Alpha is removed while Beta is still installed, which is the shared case.
  ASSERT_EQ(Uninstall(QStringLiteral("Alpha"), &error), kExitOk) << error.toStdString();
  const QString dest = Path(QStringLiteral("dest"));
  // Everything the two share stays, and so does Beta's own.
  EXPECT_EQ(FilesBelow(dest), (QStringList{QStringLiteral("Docs/three.txt"), QStringLiteral("System/Grp.ins"),
                                          QStringLiteral("System/uninstall"), QStringLiteral("common/shared.txt"),
                                          QStringLiteral("one.txt"), QStringLiteral("sub/two.txt")}));
  EXPECT_FALSE(KeyExists(platform::RegistryRoot::Machine, QStringLiteral("Software\\Grp\\Alpha\\1.0")));
  EXPECT_TRUE(KeyExists(platform::RegistryRoot::Machine, QStringLiteral("Software\\Grp\\Beta\\1.0")));
  EXPECT_FALSE(KeyExists(platform::RegistryRoot::Machine,
                         QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Alpha")));
  EXPECT_TRUE(KeyExists(platform::RegistryRoot::Machine,
                        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Beta")));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("home/data/applications/Grp/Alpha.desktop"))));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("home/data/applications/Grp/Beta.desktop"))));
  // Both products register the same association: it stays for Beta.
  EXPECT_TRUE(KeyExists(platform::RegistryRoot::Classes, QStringLiteral(".alx")));
  // The MIME package file shared by both products is kept as well.
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("home/data/mime/packages/vidoka-alx.xml"))));
  const QString log = ReadText(dest + QStringLiteral("/System/Grp.ins"));
  // No ALPHA tag and no Alpha header is left: removal strips the product from owner lists and
  // drops its block.
  EXPECT_FALSE(log.contains(QStringLiteral("ALPHA")));
  EXPECT_FALSE(log.contains(QStringLiteral("INSTALL=Alpha")));
  // The uninstaller's line now names only Beta.
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/System/uninstall)->BETA").arg(dest)));
  // Then Beta: nothing is left.
  ASSERT_EQ(Uninstall(QStringLiteral("Beta"), &error), kExitOk) << error.toStdString();
  // Removing the last product empties dest/ and then removes dest/ itself.
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("dest"))), QStringList());
  EXPECT_FALSE(QFileInfo::exists(dest));
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("home"))), QStringList());
  // The test reads each root's backing file and expects no '[' left in it, taking that to mean no
  // key of either product remains.
  for (const auto root : {platform::RegistryRoot::Machine, platform::RegistryRoot::Classes}) {
    const QString text = ReadText(platform::Registry(root, Registry()).FileName());
    EXPECT_FALSE(text.contains(u'[')) << text.toStdString();
  }
  // A third run fails because the log went with the last product.
  EXPECT_EQ(Uninstall(QStringLiteral("Beta"), &error), kExitFailed);
  EXPECT_TRUE(error.contains(QStringLiteral("no uninstall log"))) << error.toStdString();
}

TEST_F(UninstallerTest, PupilsWorkAndOtherProgramsValuesStay) {
  Install(QStringLiteral("Alpha"));
  const QString dest = Path(QStringLiteral("dest"));
  // The pupil's file sits in Docs/, a folder the product created.
  WriteFile(QStringLiteral("dest/Docs/my project.lgx"), "a pupil's work");
  {
    // The program switched its language since; another program took .alx.
    platform::Registry machine(platform::RegistryRoot::Machine, Registry());
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("Software\\Grp\\Alpha\\1.0"), false));
    machine.WriteString(QStringLiteral("Language"), QStringLiteral("ENG"));
    platform::Registry classes(platform::RegistryRoot::Classes, Registry());
    ASSERT_TRUE(classes.OpenKey(QStringLiteral(".alx"), false));
    classes.WriteString(QString(), QStringLiteral("OtherProgram.File"));
  }
  // Uninstaller is built from the request directly, so Run can fill a report that
  // RunSilentUninstall does not expose.
  UninstallRequest request{QStringLiteral("Grp"), QStringLiteral("Alpha"), QString(), QStringLiteral("1.0"), Registry()};
  Uninstaller uninstaller(request);
  QString error;
  ASSERT_TRUE(uninstaller.Load(FindUninstallLog(request, QString()), &error)) << error.toStdString();
  UninstallReport report;
  EXPECT_TRUE(uninstaller.Run(&report));
  // Folders that still hold files are kept and reported deepest first: Docs before dest.
  EXPECT_EQ(report.kept, (QStringList{Path(QStringLiteral("dest/Docs")), dest}));
  // Everything the product installed is gone, and the pupil's file is the only one left.
  EXPECT_EQ(FilesBelow(dest), QStringList{QStringLiteral("Docs/my project.lgx")});
  // The product's own key goes whole; the extension's key the other
  // program now uses keeps its value.
  EXPECT_FALSE(KeyExists(platform::RegistryRoot::Machine, QStringLiteral("Software\\Grp\\Alpha\\1.0")));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Classes, QStringLiteral(".alx"), QString()), QStringLiteral("<none>"));
}

TEST_F(UninstallerTest, AFileThatCannotGoKeepsItsLineForTheNextRun) {
  Install(QStringLiteral("Alpha"));
  const QString dest = Path(QStringLiteral("dest"));
  // A folder where the file was: it cannot be deleted as a file.
  QFile::remove(dest + QStringLiteral("/one.txt"));
  QDir().mkpath(dest + QStringLiteral("/one.txt"));
  QString error;
  // The run reports failure, and its error names the file it could not remove.
  EXPECT_EQ(Uninstall(QStringLiteral("Alpha"), &error), kExitFailed);
  EXPECT_TRUE(error.contains(QStringLiteral("one.txt"))) << error.toStdString();
  const QString log = ReadText(dest + QStringLiteral("/System/Grp.ins"));
  // The line that failed keeps its owner tag, so a later run still finds it.
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/one.txt)->ALPHA").arg(dest))) << log.toStdString();
  // Lines that were removed successfully are dropped from the log.
  EXPECT_FALSE(log.contains(QStringLiteral("two.txt")));
  QDir(dest + QStringLiteral("/one.txt")).removeRecursively();
  // Once the obstacle is gone, a second run finishes the job and removes dest/.
  EXPECT_EQ(Uninstall(QStringLiteral("Alpha"), &error), kExitOk) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dest));
}

TEST_F(UninstallerTest, APatchsEntriesBelongToItsProduct) {
  // This hand-written log uses LF line ends, while installs write CRLF.
  const QString log = WriteText(QStringLiteral("d/System/Grp.ins"),
                                QStringLiteral("%1\nINSTALL=Alpha, 2024-01-01 10:00\n%1\nPROJECT_ID=Alpha\n"
                                               "FILE(%2/a.txt)->ALPHA\n"
                                               "%1\nUPDATE=Alpha, 2024-02-01 10:00\n%1\n"
                                               "FILE(%2/patch.txt)\n"
                                               "%1\nINSTALL=Beta, 2024-01-01 10:00\n%1\nPROJECT_ID=Beta\n"
                                               "FILE(%2/b.txt)->BETA\n")
                                    .arg(QString(80, u'='), Path(QStringLiteral("d"))));
  Uninstaller uninstaller({QStringLiteral("Grp"), QStringLiteral("Alpha"), QString(), QString(), Registry()});
  QString error;
  ASSERT_TRUE(uninstaller.Load(log, &error));
  // Owner suffixes are stripped, and the untagged patch.txt counts as Alpha's because it lies
  // under the UPDATE=Alpha header.
  EXPECT_EQ(uninstaller.OwnedEntries(), (QStringList{QStringLiteral("FILE(%1/a.txt)").arg(Path(QStringLiteral("d"))),
                                                     QStringLiteral("FILE(%1/patch.txt)").arg(Path(QStringLiteral("d")))}));
  // Alpha's install block and its whole patch block go, leaving only Beta's.
  const QStringList remaining = uninstaller.RemainingLog();
  EXPECT_EQ(remaining, (QStringList{QString(80, u'='), QStringLiteral("INSTALL=Beta, 2024-01-01 10:00"), QString(80, u'='),
                                    QStringLiteral("PROJECT_ID=Beta"),
                                    QStringLiteral("FILE(%1/b.txt)->BETA").arg(Path(QStringLiteral("d")))}));
  Uninstaller gamma({QStringLiteral("Grp"), QStringLiteral("Gamma"), QString(), QString(), Registry()});
  // A product with no entries in the log makes Load fail with an error naming it.
  EXPECT_FALSE(gamma.Load(log, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("nothing of Gamma")));
}

TEST(UninstallCommandLineTest, SwitchesAndTheirValues) {
  UninstallOptions options;
  QString error;
  // Switch names are matched without regard to case, and quotes around a value are removed.
  ASSERT_TRUE(ParseUninstallArguments({QStringLiteral("/group=\"Vidoka\""), QStringLiteral("/APP=VidokaLogo"),
                                       QStringLiteral("/NAME=Vidoka LOGO"), QStringLiteral("/VER=2.0"), QStringLiteral("/silent")},
                                      &options, &error));
  EXPECT_EQ(options.group, QStringLiteral("Vidoka"));
  EXPECT_EQ(options.name, QStringLiteral("Vidoka LOGO"));
  EXPECT_TRUE(options.silent);
  // A group containing "../" is rejected.
  EXPECT_FALSE(ParseUninstallArguments({QStringLiteral("/GROUP=../x"), QStringLiteral("/APP=a")}, &options, &error));
  // /GROUP is required.
  EXPECT_FALSE(ParseUninstallArguments({QStringLiteral("/APP=a")}, &options, &error));
  // An unknown switch makes parsing fail.
  EXPECT_FALSE(ParseUninstallArguments({QStringLiteral("/GROUP=g"), QStringLiteral("/APP=a"), QStringLiteral("/X")}, &options, &error));
  InstallOptions install;
  ASSERT_TRUE(ParseInstallArguments({QStringLiteral("/SILENT"), QStringLiteral("/DIR=/opt/v"), QStringLiteral("/lang=eng"),
                                     QStringLiteral("/MODULES=base, extra")},
                                    &install, &error));
  // Modules are split at commas, trimmed and upper-cased, while the language stays as typed.
  EXPECT_EQ(install.modules, (QStringList{QStringLiteral("BASE"), QStringLiteral("EXTRA")}));
  EXPECT_EQ(install.language, QStringLiteral("eng"));
  // An empty /DIR is rejected, and so is the unknown /QUIET.
  EXPECT_FALSE(ParseInstallArguments({QStringLiteral("/SILENT"), QStringLiteral("/DIR=")}, &install, &error));
  EXPECT_FALSE(ParseInstallArguments({QStringLiteral("/QUIET")}, &install, &error));
}

}  // namespace
}  // namespace vidoka::install
