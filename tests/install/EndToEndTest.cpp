// The programs as an administrator runs them: vidoka-pack builds a small
// installer, which installs unattended into a temporary world (registry,
// home and XDG folders) and is removed again by the UninstallString it
// registered; two products of one group share files.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "InstallFixture.h"

namespace vidoka::install {
namespace {

using test::Outcome;

// Runs the real pack tool, installer and uninstaller as child processes inside the temporary world
// test::InstallFixture sets up; each test packs its own installers with Pack.
class EndToEndTest : public test::InstallFixture {
 protected:
  // The product `id` as a description folder and a tree, packed into an
  // installer; answers the installer's path.
  QString Pack(const QString& id) {
    const QString description = QStringLiteral("desc-") + id;
    const QString tree = QStringLiteral("tree-") + id;
    // Script for product `id`: the program is copied as the lower-case ID, costumes go to the
    // documents folder, the language files to System, plus a registry setting, two shortcuts and a
    // file type named after the ID plus "x". arg() replaces every %1, so the association command
    // carries @FILE@ and only afterwards gets the literal "%1" expected in the registry command.
    const QString script = QStringLiteral(
        "MAKEDIR(%DSTROOT%/System)\n"
        "COPY(%SRCROOT%/bin/%1|%DSTROOT%/)\n"
        "COPY(%SRCROOT%/Clothes/*.*|%DOCPATH%/Clothes/)\n"
        "COPY(%SRCROOT%/res/install_*.lng|%DSTROOT%/System/)\n"
        "CREATEKEY(MACHINE|%PROJECTKEY%)\n"
        "SETKEY(MACHINE|%PROJECTKEY%|PathClothes|STR|%DOCPATH%/Clothes)\n"
        "SHORTCUT(%STARTMENU%/Grp|%PROJECT_ID%|%DSTROOT%/%1)\n"
        "SHORTCUT(%DESKTOP%|%PROJECT_ID%|%DSTROOT%/%1)\n"
        "ASSOCIATE(%1x|%PROJECT_ID% file|%DSTROOT%/%1|%OPEN%|%DSTROOT%/%1 @FILE@)\n").arg(id.toLower()).replace(QStringLiteral("@FILE@"), QStringLiteral("%1"));
    // MakeInstaller gets the description folder, the ID and the script; the files deleted from
    // that folder next leave the tree written below as the only source of content.
    MakeInstaller(description, id, QString(), &script);
    for (const char* loose : {"files/one.txt", "files/two.txt", "files/three.txt", "files/shared.txt", "uninstall"}) {
      QFile::remove(Path(description + u'/' + QLatin1String(loose)));
    }
    // removeRecursively also takes any other entries under files/.
    QDir(Path(description + QStringLiteral("/files"))).removeRecursively();
    // The program is a shell script that echoes its ID; the two-product test runs Beta's copy and
    // expects "Beta\n".
    WriteFile(tree + QStringLiteral("/bin/") + id.toLower(), "#!/bin/sh\necho " + id.toUtf8() + "\n");
    WriteFile(tree + QStringLiteral("/Clothes/cat.bmp"), "cat costume");
    WriteFile(tree + QStringLiteral("/Clothes/dog.bmp"), "dog costume");
    // bird.bmp sits one level down: the "*.*" copy must still pack it, as the --list check shows,
    // and install it under Clothes/animals.
    WriteFile(tree + QStringLiteral("/Clothes/animals/bird.bmp"), "bird costume");
    // No job names this file, so the listing must not contain it.
    WriteFile(tree + QStringLiteral("/unused.txt"), "not named by the script");
    // The uninstaller goes into the tree as "uninstall"; after installing, it sits at
    // System/uninstall, from where the last test starts it.
    QFile::copy(QStringLiteral(VIDOKA_UNINSTALLER), Path(tree + QStringLiteral("/uninstall")));
    const QString setup = Path(id + QStringLiteral("-setup"));
    // --list makes the tool print what it packed; package names use '\' as separator, as the
    // bird.bmp check shows.
    const Outcome run = Start(QStringLiteral(VIDOKA_PACK_TOOL),
                          {QStringLiteral("--installer"), QStringLiteral(VIDOKA_INSTALLER), QStringLiteral("--description"),
                           Path(description), QStringLiteral("--tree"), Path(tree), QStringLiteral("--output"), setup,
                           QStringLiteral("--list")});
    // EXPECT, not ASSERT: gtest's fatal assertions need a function returning void, and Pack
    // returns the path.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("unused.txt")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Clothes\\animals\\bird.bmp")));
    return setup;
  }

};

TEST_F(EndToEndTest, APackedProductInstallsUnattendedAndUninstallsWithoutATrace) {
  const QString setup = Pack(QStringLiteral("Alpha"));
  const QString dest = Path(QStringLiteral("school/Alpha"));
  // /SILENT runs without questions, /DIR sets the destination, and /LANG picks English from the
  // offered languages.
  const Outcome install = Start(setup, {QStringLiteral("/SILENT"), QStringLiteral("/DIR=") + dest, QStringLiteral("/LANG=ENG")});
  ASSERT_EQ(install.status, 0) << install.err.toStdString();
  EXPECT_EQ(install.err, QString());
  // FilesBelow gives sorted relative paths; besides what the script copies, there is the group's
  // log Grp.ins, while shortcuts and type files go to the home folders.
  EXPECT_EQ(FilesBelow(dest), (QStringList{QStringLiteral("Clothes/animals/bird.bmp"), QStringLiteral("Clothes/cat.bmp"),
                                          QStringLiteral("Clothes/dog.bmp"), QStringLiteral("System/Grp.ins"),
                                          QStringLiteral("System/install_ENG.lng"), QStringLiteral("System/install_HUN.lng"),
                                          QStringLiteral("System/uninstall"), QStringLiteral("alpha")}));
  // The executable bit survives packing for the program and the uninstaller; a data file gets
  // none.
  EXPECT_TRUE(QFileInfo(dest + QStringLiteral("/alpha")).isExecutable());
  EXPECT_TRUE(QFileInfo(dest + QStringLiteral("/System/uninstall")).isExecutable());
  EXPECT_FALSE(QFileInfo(dest + QStringLiteral("/Clothes/cat.bmp")).isExecutable());
  EXPECT_EQ(ReadFile(dest + QStringLiteral("/Clothes/animals/bird.bmp")), "bird costume");
  // Registry: the product key, the settings the script writes, the
  // association, the entry in the list of installed programs.
  const QString key = QStringLiteral("Software\\Grp\\Alpha\\1.0");
  // The SETKEY value held %DOCPATH%; in this run it resolved to the destination folder.
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("PathClothes")), dest + QStringLiteral("/Clothes"));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("Language")), QStringLiteral("ENG"));
  // "%1x" with %1 = "alpha" gives the extension "alphax", whose class is VIDOKA_ plus the
  // extension in upper case.
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Classes, QStringLiteral(".alphax"), QString()), QStringLiteral("VIDOKA_ALPHAX"));
  // The command keeps the literal %1 that @FILE@ became, standing for the file to open.
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Classes, QStringLiteral("VIDOKA_ALPHAX\\Shell\\Open\\Command"), QString()),
            dest + QStringLiteral("/alpha %1"));
  // The desktop: menu entry, launcher, type definition and opener.
  const QString data = Path(QStringLiteral("home/data"));
  // Menu entry and desktop launcher share one text, with Exec and Path pointing into the
  // destination.
  const QString launcher = QStringLiteral("[Desktop Entry]\nType=Application\nName=Alpha\nExec=%1/alpha\nPath=%1\nTerminal=false\n").arg(dest);
  EXPECT_EQ(QString::fromUtf8(ReadFile(data + QStringLiteral("/applications/Grp/Alpha.desktop"))), launcher);
  EXPECT_EQ(QString::fromUtf8(ReadFile(Path(QStringLiteral("home/Desktop/Alpha.desktop")))), launcher);
  // The type is also described for the desktop: a MIME package with a glob for the extension, and
  // a handler entry naming application/x-vidoka-alphax.
  EXPECT_TRUE(ReadFile(data + QStringLiteral("/mime/packages/vidoka-alphax.xml")).contains("<glob pattern=\"*.alphax\"/>"));
  EXPECT_TRUE(ReadFile(data + QStringLiteral("/applications/vidoka-alphax.desktop"))
                  .contains("MimeType=application/x-vidoka-alphax;\n"));
  // The log: header and owner-tagged entries.
  const QStringList log = ReadText(dest + QStringLiteral("/System/Grp.ins")).split(QStringLiteral("\r\n"));
  EXPECT_EQ(log[1], QStringLiteral("INSTALL=Alpha, ") + log[1].mid(15));
  EXPECT_TRUE(log.contains(QStringLiteral("DESTINATION=%1/").arg(dest)));
  // Each entry ends with its owner in upper case after "->"; the two-product test shows a shared
  // file listing both.
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/alpha)->ALPHA").arg(dest)));
  EXPECT_TRUE(log.contains(QStringLiteral("MAKEDIR(%1/Clothes/animals)->ALPHA").arg(dest)));
  // Files outside the destination, here in the home data folder, are logged the same way.
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/applications/vidoka-alphax.desktop)->ALPHA").arg(data)));
  // The installer's private temporary folder is gone.
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("tmp"))), QStringList());

  const Outcome uninstall = UninstallByRegistry(QStringLiteral("Alpha"));
  ASSERT_EQ(uninstall.status, 0) << uninstall.err.toStdString();
  // Not only school/Alpha but school itself is gone, and the home folders, registry and tmp are
  // back to empty.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("school"))));
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("home"))), QStringList());
  EXPECT_TRUE(RegistryIsEmpty());
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("tmp"))), QStringList());
}

TEST_F(EndToEndTest, TwoProductsSharingFilesComeAndGoIndependently) {
  const QString alpha = Pack(QStringLiteral("Alpha"));
  const QString beta = Pack(QStringLiteral("Beta"));
  const QString dest = Path(QStringLiteral("school/Grp"));
  // No /LANG this time.
  ASSERT_EQ(Start(alpha, {QStringLiteral("/SILENT"), QStringLiteral("/DIR=") + dest}).status, 0);
  ASSERT_EQ(Start(beta, {QStringLiteral("/SILENT"), QStringLiteral("/DIR=") + dest}).status, 0);
  const QString log = ReadText(dest + QStringLiteral("/System/Grp.ins"));
  // A file both products install names both owners, in install order, joined by ','.
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/Clothes/cat.bmp)->ALPHA,BETA").arg(dest)));
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/System/uninstall)->ALPHA,BETA").arg(dest)));
  const Outcome first = UninstallByRegistry(QStringLiteral("Alpha"));
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  // Uninstalling Alpha takes what only Alpha owns, here its program.
  EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("/alpha")));
  // Beta still works: its program, the shared costumes, its menu entry.
  const Outcome beta2 = Start(dest + QStringLiteral("/beta"), {});
  // Beta's program still runs and prints its ID through the echo Pack wrote.
  EXPECT_EQ(beta2.out, QStringLiteral("Beta\n"));
  // cat.bmp survives with its content, as Beta still owns it.
  EXPECT_EQ(ReadFile(dest + QStringLiteral("/Clothes/cat.bmp")), "cat costume");
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("home/data/applications/Grp/Beta.desktop"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("home/data/applications/Grp/Alpha.desktop"))));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("home/data/mime/packages/vidoka-betax.xml"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("home/data/mime/packages/vidoka-alphax.xml"))));
  const Outcome second = UninstallByRegistry(QStringLiteral("Beta"));
  ASSERT_EQ(second.status, 0) << second.err.toStdString();
  // Once the last owner is gone, the world is as empty as after one product.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("school"))));
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("home"))), QStringList());
  EXPECT_TRUE(RegistryIsEmpty());
}

TEST_F(EndToEndTest, FailuresAnswerOneClearLine) {
  const QString setup = Pack(QStringLiteral("Alpha"));
  // A plain file named blocker makes blocker/x impossible to create as a folder.
  WriteFile(QStringLiteral("blocker"), "a file");
  struct Case {
    QStringList args;
    int status;
    QString message;
  };
  // Status 1 comes with an unusable folder, missing install information or a missing log, status 2
  // with a wrong argument; only the start of stderr is compared, so the message may go on.
  const Case cases[] = {
      {{QStringLiteral("/SILENT"), QStringLiteral("/DIR=") + Path(QStringLiteral("blocker/x"))}, 1,
       QStringLiteral("Install: the destination folder cannot be used")},
      {{QStringLiteral("/SILENT"), QStringLiteral("/LANG=DEU")}, 2, QStringLiteral("Install: unknown language DEU (offered: HUN, ENG)")},
      {{QStringLiteral("/SILENT"), QStringLiteral("/MODULES=base,nope")}, 2, QStringLiteral("Install: unknown module NOPE")},
      {{QStringLiteral("/FAST")}, 2, QStringLiteral("Install: unknown argument: /FAST")},
  };
  for (const Case& c : cases) {
    const Outcome run = Start(setup, c.args);
    EXPECT_EQ(run.status, c.status) << c.args.join(u' ').toStdString();
    EXPECT_TRUE(run.err.startsWith(c.message)) << run.err.toStdString();
  }
  // The installer without its package has no description to install.
  const Outcome bare = Start(QStringLiteral(VIDOKA_INSTALLER), {QStringLiteral("/SILENT")});
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.err.trimmed(), QStringLiteral("Install: the install information is missing (install.ini, install.inf)"));
  // None of these failures left anything in the home folders.
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("home"))), QStringList());
  // With nothing installed, the uninstaller finds no Grp.ins and ends with status 1.
  const Outcome uninstall = Start(QStringLiteral(VIDOKA_UNINSTALLER), {QStringLiteral("/GROUP=Grp"), QStringLiteral("/APP=Alpha"),
                                                                   QStringLiteral("/SILENT")});
  EXPECT_EQ(uninstall.status, 1);
  EXPECT_EQ(uninstall.err.trimmed(), QStringLiteral("uninstall: no uninstall log Grp.ins was found for Alpha"));
}

TEST_F(EndToEndTest, TheDesktopLearnsTheTypesWhenItsToolIsThere) {
  // Skips where the MIME database tool is absent, since the test reads the types file that tool
  // writes.
  if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
    GTEST_SKIP() << "update-mime-database is not installed";
  }
  const QString setup = Pack(QStringLiteral("Alpha"));
  ASSERT_EQ(Start(setup, {QStringLiteral("/SILENT"), QStringLiteral("/DIR=") + Path(QStringLiteral("school"))}, true).status, 0);
  // The type appearing in mime/types shows the installer ran update-mime-database.
  EXPECT_TRUE(ReadFile(Path(QStringLiteral("home/data/mime/types"))).contains("application/x-vidoka-alphax"));
  // The uninstaller is started from its installed place, with group and product named on the
  // command line.
  ASSERT_EQ(Start(Path(QStringLiteral("school/System/uninstall")),
                  {QStringLiteral("/GROUP=Grp"), QStringLiteral("/APP=Alpha"), QStringLiteral("/SILENT")}, true)
                .status,
            0);
  // Only the database's own files are left, and they know the type no more.
  EXPECT_FALSE(ReadFile(Path(QStringLiteral("home/data/mime/types"))).contains("application/x-vidoka-alphax"));
  // The packages folder the installer filled is removed whole.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("home/data/mime/packages"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("school"))));
}

}  // namespace
}  // namespace vidoka::install
