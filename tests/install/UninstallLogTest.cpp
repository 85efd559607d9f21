// The uninstall log: entries of steps, headers, and the owner tags that let
// products of one group share files; and the log as two real installations
// into one folder leave it.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "install/Silent.h"
#include "install/UninstallLog.h"

namespace vidoka::install {
namespace {

// Checks how single install steps become uninstall-log entries, how an installation header is laid
// out, and how MergeInstallation tags each entry with the upper-cased IDs of the products that own
// it, so that products of one group can share one log. The first two tests build logs in memory
// and check them against kWhen, which the headers print as "2024-03-05 09:07". The fixture tests
// run real silent installs into a temporary destination and then read the log and registry those
// installs wrote.
const QDateTime kWhen(QDate(2024, 3, 5), QTime(9, 7));

TEST(UninstallLogTest, EachStepHasItsEntry) {
  // step is the raw step line, plain is what LogEntry returns with false and undo what it returns
  // with true, and an empty QString means the step gives no entry. COPY, SHORTCUT and MIMETYPE
  // keep their last field after a pipe only in the undo form. SHORTCUT turns "Tool 2.0" into "Tool
  // 2.desktop", and SETKEY loses the quotes around its value but keeps the pipe inside it.
  struct Case {
    QString step;
    QString plain;
    QString undo;
  };
  // The "1->A" at the end of the MAKEDIR step does not reach either entry, and UPD and the unknown
  // OTHER step give empty strings in both modes.
  const Case cases[] = {
      {QStringLiteral("MAKEDIR|/d/x|1->A"), QStringLiteral("MAKEDIR(/d/x)"), QStringLiteral("MAKEDIR(/d/x)")},
      {QStringLiteral("COPY|\"a.exe\"|\"/d/a.exe\"|1234"), QStringLiteral("FILE(/d/a.exe)"), QStringLiteral("FILE(/d/a.exe)|1234")},
      {QStringLiteral("UPD|\"a.dll\"|\"/d/a.dll\"|12"), QString(), QString()},
      {QStringLiteral("CREATEKEY|MACHINE|Software\\X\\|1"), QStringLiteral("CREATEKEY(MACHINE|Software\\X\\)"),
       QStringLiteral("CREATEKEY(MACHINE|Software\\X\\)")},
      {QStringLiteral("SETKEY|USER|K\\|Val|STR|\"a|b\"|1"), QStringLiteral("SETKEY(USER|K\\|Val|STR|a|b)"),
       QStringLiteral("SETKEY(USER|K\\|Val|STR|a|b)")},
      {QStringLiteral("SHORTCUT|/home/a/Desktop/|Tool 2.0|/d/tool|1"), QStringLiteral("FILE(/home/a/Desktop/Tool 2.desktop)"),
       QStringLiteral("FILE(/home/a/Desktop/Tool 2.desktop)|1")},
      {QStringLiteral("MIMETYPE|\"/x/vidoka-lgx.xml\"|t|lgx|d|1"), QStringLiteral("FILE(/x/vidoka-lgx.xml)"),
       QStringLiteral("FILE(/x/vidoka-lgx.xml)|1")},
      {QStringLiteral("OTHER|x|1"), QString(), QString()},
  };
  for (const Case& c : cases) {
    // The step is streamed with each failure so the failing row can be told apart.
    EXPECT_EQ(LogEntry(c.step, false), c.plain) << c.step.toStdString();
    EXPECT_EQ(LogEntry(c.step, true), c.undo) << c.step.toStdString();
  }
  // Fields in order are name, group, ID, version, destination, modules and time.
  const InstallHeader header{QStringLiteral("Vidoka LOGO"), QStringLiteral("Vidoka"), QStringLiteral("VidokaLogo"),
                             QStringLiteral("2.0"), QStringLiteral("/opt/Vidoka/"), {QStringLiteral("A"), QStringLiteral("B")}, kWhen};
  // The header is framed by two 80-character '=' rulers around "INSTALL=ID, time", followed by one
  // KEY=value line per field, with the modules joined by commas and no space.
  EXPECT_EQ(InstallationHeader(header),
            (QStringList{QString(80, u'='), QStringLiteral("INSTALL=VidokaLogo, 2024-03-05 09:07"), QString(80, u'='),
                         QStringLiteral("PROJECT_NAME=Vidoka LOGO"), QStringLiteral("PROJECT_GROUP=Vidoka"),
                         QStringLiteral("PROJECT_ID=VidokaLogo"), QStringLiteral("PROJECT_VER=2.0"),
                         QStringLiteral("DESTINATION=/opt/Vidoka/"), QStringLiteral("MODULES=A,B")}));
}

TEST(UninstallLogTest, OwnerTagsOfProductsThatShareEntries) {
  const QStringList headerA = InstallationHeader({QStringLiteral("A"), QStringLiteral("G"), QStringLiteral("Alpha"), QStringLiteral("1"),
                                                  QStringLiteral("/d/"), {}, kWhen});
  // The trailing empty string never becomes a log line: the merged result below holds only the
  // three tagged entries.
  const QStringList entriesA = {QStringLiteral("MAKEDIR(/d/System)"), QStringLiteral("FILE(/d/System/uninstall)"),
                                QStringLiteral("FILE(/d/a.txt)"), QString()};
  // Merging into an empty log gives the header, then each entry with "->" and the upper-cased ID
  // added, so "Alpha" becomes ALPHA.
  const QStringList a = MergeInstallation({}, headerA, entriesA, QStringLiteral("Alpha"));
  EXPECT_EQ(a.mid(headerA.size()),
            (QStringList{QStringLiteral("MAKEDIR(/d/System)->ALPHA"), QStringLiteral("FILE(/d/System/uninstall)->ALPHA"),
                         QStringLiteral("FILE(/d/a.txt)->ALPHA")}));
  // A twice: the owners stay A; the second header is added.
  const QStringList twice = MergeInstallation(a, headerA, entriesA, QStringLiteral("alpha"));
  // Reinstalling as "alpha" matches the existing ALPHA tags without regard to case, so no entry is
  // appended again and the log grows by exactly one header.
  EXPECT_EQ(twice.size(), a.size() + headerA.size());
  // There are still three tagged lines, which means no line received a duplicate owner.
  EXPECT_EQ(twice.filter(QStringLiteral("->")).size(), 3);
  EXPECT_TRUE(twice.contains(QStringLiteral("FILE(/d/a.txt)->ALPHA")));
  // Then B: the shared uninstaller names A and B, in that order.
  const QStringList b = MergeInstallation(twice, {}, {QStringLiteral("file(/d/system/UNINSTALL)"), QStringLiteral("FILE(/d/b.txt)")},
                                          QStringLiteral("Beta"));
  // Entries are matched without regard to case: "file(/d/system/UNINSTALL)" finds the existing
  // line, which keeps its own spelling and gains ",BETA" after ALPHA. An empty header adds no
  // header lines.
  EXPECT_TRUE(b.contains(QStringLiteral("FILE(/d/System/uninstall)->ALPHA,BETA")));
  // An entry no one has logged yet is appended with only its own tag.
  EXPECT_TRUE(b.contains(QStringLiteral("FILE(/d/b.txt)->BETA")));
  // An entry Beta did not list stays Alpha's alone.
  EXPECT_TRUE(b.contains(QStringLiteral("FILE(/d/a.txt)->ALPHA")));
  // A patch adds its UPDATE header and plain entries at the end; they are
  // never merged with.
  const QStringList patched = AppendPatch(b, PatchHeader(QStringLiteral("Alpha"), kWhen),
                                          {QStringLiteral("FILE(/d/a.txt)"), QString(), QStringLiteral("FILE(/d/new.txt)")});
  // The patch's block uses UPDATE= where an install has INSTALL=, its entries stay untagged, and
  // the empty string among them is dropped.
  EXPECT_EQ(patched.mid(b.size()),
            (QStringList{QString(80, u'='), QStringLiteral("UPDATE=Alpha, 2024-03-05 09:07"), QString(80, u'='),
                         QStringLiteral("FILE(/d/a.txt)"), QStringLiteral("FILE(/d/new.txt)")}));
  // The untagged patch line for new.txt is not taken over; Gamma's entry is appended as a new last
  // line.
  const QStringList after = MergeInstallation(patched, {}, {QStringLiteral("FILE(/d/new.txt)")}, QStringLiteral("Gamma"));
  EXPECT_EQ(after.last(), QStringLiteral("FILE(/d/new.txt)->GAMMA"));
  // A line whose owner list is empty gets just the ID.
  const QStringList empty = MergeInstallation({QStringLiteral("FILE(/d/x)->")}, {}, {QStringLiteral("FILE(/d/x)")}, QStringLiteral("A"));
  // A bare "->" gets the ID with no leading comma.
  EXPECT_EQ(empty, QStringList{QStringLiteral("FILE(/d/x)->A")});
}

class SharedInstallTest : public test::InstallFixture {};

TEST_F(SharedInstallTest, TwoProductsOfTheGroupShareOneLogAndTheirFiles) {
  const QString destination = Path(QStringLiteral("dest"));
  InstallOptions options;
  options.silent = true;
  options.dir = destination;
  QString error;
  ASSERT_EQ(RunSilentInstall(options, Options(QString(), MakeInstaller(QStringLiteral("cd-a"), QStringLiteral("Alpha"))), &error),
            kExitOk)
      << error.toStdString();
  // The same product installed a second time must neither duplicate its entries nor fail.
  ASSERT_EQ(RunSilentInstall(options, Options(QString(), MakeInstaller(QStringLiteral("cd-a"), QStringLiteral("Alpha"))), &error),
            kExitOk)
      << error.toStdString();
  // Beta comes from the same source folder as Alpha, so the two products install the same files.
  ASSERT_EQ(RunSilentInstall(options, Options(QString(), MakeInstaller(QStringLiteral("cd-b"), QStringLiteral("Beta"))), &error),
            kExitOk)
      << error.toStdString();
  // The log is named after the group, lives in System/, and is written with CRLF line ends.
  const QStringList log = ReadText(destination + QStringLiteral("/System/Grp.ins")).split(QStringLiteral("\r\n"));
  // Each of the three runs leaves its own header, the repeated Alpha run included.
  EXPECT_EQ(log.filter(QStringLiteral("INSTALL=")),
            (QStringList{QStringLiteral("INSTALL=Alpha, 2024-03-05 09:07"), QStringLiteral("INSTALL=Alpha, 2024-03-05 09:07"),
                         QStringLiteral("INSTALL=Beta, 2024-03-05 09:07")}));
  // Files both products installed carry both tags, the uninstaller and the log itself included.
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/System/uninstall)->ALPHA,BETA").arg(destination)));
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/common/shared.txt)->ALPHA,BETA").arg(destination)));
  EXPECT_TRUE(log.contains(QStringLiteral("FILE(%1/System/Grp.ins)->ALPHA,BETA").arg(destination)));
  // Each product's own key is tagged only with that product.
  EXPECT_TRUE(log.contains(QStringLiteral("CREATEKEY(MACHINE|Software\\Grp\\Alpha\\1.0\\)->ALPHA")));
  EXPECT_TRUE(log.contains(QStringLiteral("CREATEKEY(MACHINE|Software\\Grp\\Beta\\1.0\\)->BETA")));
  // Although it was installed three times, one.txt is logged once.
  EXPECT_EQ(log.filter(QStringLiteral("FILE(%1/one.txt)").arg(destination)).size(), 1);
  // The product key holds what the next installation's version check reads.
  const QString key = QStringLiteral("Software\\Grp\\Alpha\\1.0");
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("RootPath")), destination + u'/');
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("Installed")), QStringLiteral("2024-03-05 09:07"));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("Language")), QStringLiteral("HUN"));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("Program")), QStringLiteral("Alpha"));
  // The uninstall entry passes group, app, name and version as quoted switches, the form
  // ParseUninstallArguments reads.
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine,
                           QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Beta"),
                           QStringLiteral("UninstallString")),
            QStringLiteral("\"%1/System/uninstall\" /GROUP=\"Grp\" /APP=\"Beta\" /NAME=\"Alfa Beta\" /VER=\"1.0\"").arg(destination));
  // The log is read-only between installations.
  EXPECT_FALSE(QFileInfo(destination + QStringLiteral("/System/Grp.ins")).permissions() & QFileDevice::WriteOwner);
}

TEST_F(SharedInstallTest, APackVersionIsWhatTheNextInstallationChecks) {
  const QString destination = Path(QStringLiteral("dest"));
  InstallOptions options;
  options.silent = true;
  options.dir = destination;
  QString error;
  // The extra PACK_VERSION=5 setting ends up as the integer PackageVersion under the product key.
  ASSERT_EQ(RunSilentInstall(options, Options(QString(), MakeInstaller(QStringLiteral("v5"), QStringLiteral("Alpha"),
                                                                         QStringLiteral("PACK_VERSION=5"))),
                             &error),
            kExitOk);
  platform::Registry machine(platform::RegistryRoot::Machine, Registry());
  ASSERT_TRUE(machine.OpenKeyReadOnly(QStringLiteral("Software\\Grp\\Alpha\\1.0")));
  int32_t version = 0;
  // ReadInteger returns a status and writes the value into its reference argument.
  EXPECT_EQ(machine.ReadInteger(QStringLiteral("PackageVersion"), version), platform::RegistryStatus::Ok);
  EXPECT_EQ(version, 5);
  // A snapshot taken here shows that the refused install below leaves the disk untouched.
  const QStringList before = EntriesBelow(destination);
  // An older pack version (3) over an installed 5 is refused before anything is written, and the
  // error names the installed version.
  EXPECT_EQ(RunSilentInstall(options, Options(QString(), MakeInstaller(QStringLiteral("v3"), QStringLiteral("Alpha"),
                                                                         QStringLiteral("PACK_VERSION=3"))),
                             &error),
            kExitFailed);
  EXPECT_TRUE(error.contains(QStringLiteral("newer version (5)"))) << error.toStdString();
  EXPECT_EQ(EntriesBelow(destination), before);
}

}  // namespace
}  // namespace vidoka::install
