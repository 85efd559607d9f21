// Carrying out steps on this system: files from the package and from loose
// files with the folders they need, registry values of every type, desktop
// entries for shortcuts and associations, conditions, and failures.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "install/DesktopFiles.h"
#include "install/InstallerFiles.h"
#include "install/StepRunner.h"
#include "install/UninstallLog.h"

namespace vidoka::install {
namespace {

class StepRunnerTest : public test::InstallFixture {
 protected:
  // %DSTROOT% points to `dest` and the registry lives in the fixture folder. The backup folder is
  // created because it is expected to exist. Loose sources are looked up in `cd`.
  void SetUp() override {
    settings_.macros.dstRoot = Path(QStringLiteral("dest"));
    settings_.macros.projectId = QStringLiteral("VidokaLogo");
    settings_.registryFolder = Registry();
    settings_.backupFolder = Path(QStringLiteral("kept"));
    QDir().mkpath(settings_.backupFolder);
    QDir().mkpath(Path(QStringLiteral("cd")));
    files_.SetInstallerFolder(Path(QStringLiteral("cd")));
  }

  // Runs every step; answers the outcomes' errors joined ("" when all went).
  QString RunAll(StepList& steps) {
    StepRunner runner(files_, settings_);
    runner.onLabel = [this](const QString& text) { labels_ << text; };
    QStringList errors;
    for (qsizetype i = 0; i < steps.size(); ++i) {
      const StepOutcome outcome = runner.Run(steps, i);
      // Run may insert steps into the list, such as the MAKEDIR steps for missing folders.
      // Advancing by `inserted` moves the loop past them, so they are not run as separate
      // iterations.
      i += outcome.inserted;
      progress_ += outcome.progress;
      if (!outcome.ok) errors << outcome.error;
    }
    return errors.join(u'\n');
  }

  InstallerFiles files_;
  RunnerSettings settings_;
  QStringList labels_;
  qint64 progress_ = 0;
};

TEST_F(StepRunnerTest, CopiesCreateTheirFoldersAndRecordThemForTheLog) {
  PackageWriter writer;
  writer.AddData(QStringLiteral("bin\\tool"), test::kStubProgram);
  // The package needs a real setup file built over the stub program, and the stub's bytes serve as
  // the packed tool.
  ASSERT_TRUE(files_.Open(WriteFile(QStringLiteral("cd/setup"), writer.Build(test::kStubProgram))));
  WriteFile(QStringLiteral("cd/notes.txt"), "loose notes");
  StepList steps;
  steps.Add(MakeCopyStep(QStringLiteral("COPY"), QStringLiteral("bin\\tool"), Path(QStringLiteral("dest/a/b/tool")), 40));
  steps.Add(MakeCopyStep(QStringLiteral("COPY"), Path(QStringLiteral("cd/notes.txt")), Path(QStringLiteral("dest/a/notes.txt")), 11));
  EXPECT_EQ(RunAll(steps), QString());
  EXPECT_EQ(ReadFile(Path(QStringLiteral("dest/a/b/tool"))), test::kStubProgram);
  // The packed tool arrives executable.
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("dest/a/b/tool"))).isExecutable());
  EXPECT_EQ(ReadFile(Path(QStringLiteral("dest/a/notes.txt"))), "loose notes");
  // Progress is the sum of the two copy weights: 40 + 11 = 51.
  EXPECT_EQ(progress_, 51);
  // The log lists each created folder parent first, from dest down to dest/a/b, then one FILE
  // entry per copy. dest/a is made only once.
  EXPECT_EQ(LogEntries(steps, false),
            (QStringList{QStringLiteral("MAKEDIR(%1)").arg(Path(QStringLiteral("dest"))),
                         QStringLiteral("MAKEDIR(%1)").arg(Path(QStringLiteral("dest/a"))),
                         QStringLiteral("MAKEDIR(%1)").arg(Path(QStringLiteral("dest/a/b"))),
                         QStringLiteral("FILE(%1)").arg(Path(QStringLiteral("dest/a/b/tool"))),
                         QStringLiteral("FILE(%1)").arg(Path(QStringLiteral("dest/a/notes.txt")))}));
  // The label shows a packed source as its package name, but a loose source only by its file name.
  EXPECT_EQ(labels_, (QStringList{QStringLiteral("Copying: bin\\tool"), QStringLiteral("Copying: notes.txt")}));
}

TEST_F(StepRunnerTest, RegistryValuesOfEveryType) {
  // %DSTROOT% in a STR value is expanded with this root.
  settings_.macros.dstRoot = QStringLiteral("/opt/v");
  StepList steps;
  const QString key = QStringLiteral("Software\\X\\");
  for (const auto& [name, type, value] :
       std::vector<std::tuple<QString, QString, QString>>{{QStringLiteral("s"), QStringLiteral("STR"), QStringLiteral("%DSTROOT%/System")},
                                                          {QStringLiteral("i"), QStringLiteral("INT"), QStringLiteral("$10")},
                                                          {QStringLiteral("zero"), QStringLiteral("BOOL"), QStringLiteral("0")},
                                                          {QStringLiteral("no"), QStringLiteral("BOOL"), QStringLiteral("no")},
                                                          {QStringLiteral("other"), QStringLiteral("DWORD"), QStringLiteral("1")}}) {
    steps.Add(MakeStep(QStringLiteral("SETKEY"), {QStringLiteral("USER"), key, name, type, value, QStringLiteral("1")}));
  }
  steps.Add(MakeStep(QStringLiteral("CREATEKEY"), {QStringLiteral("classes"), QStringLiteral(".lgx"), QStringLiteral("1")}));
  EXPECT_EQ(RunAll(steps), QString());
  platform::Registry user(platform::RegistryRoot::User, Registry());
  ASSERT_TRUE(user.OpenKeyReadOnly(key));
  QString text;
  int32_t number = 0;
  bool flag = true;
  EXPECT_EQ(user.ReadString(QStringLiteral("s"), text), platform::RegistryStatus::Ok);
  EXPECT_EQ(text, QStringLiteral("/opt/v/System"));
  EXPECT_EQ(user.ReadInteger(QStringLiteral("i"), number), platform::RegistryStatus::Ok);
  // INT "$10" is read as hexadecimal, giving 16.
  EXPECT_EQ(number, 16);
  EXPECT_EQ(user.GetDataType(QStringLiteral("zero")), platform::RegistryType::Bool);
  EXPECT_EQ(user.ReadBool(QStringLiteral("zero"), flag), platform::RegistryStatus::Ok);
  EXPECT_FALSE(flag);
  // BOOL "0" stores false, while "no" still stores true.
  EXPECT_EQ(user.ReadBool(QStringLiteral("no"), flag), platform::RegistryStatus::Ok);
  EXPECT_TRUE(flag);
  // The DWORD type writes no value, and it still reports no error.
  EXPECT_FALSE(user.ValueExists(QStringLiteral("other")));
  // The lower-case root "classes" is accepted by CREATEKEY.
  EXPECT_TRUE(platform::Registry(platform::RegistryRoot::Classes, Registry()).KeyExists(QStringLiteral(".lgx")));
  // The log names the value as the registry holds it.
  EXPECT_EQ(LogEntry(steps[0].text, false), QStringLiteral("SETKEY(USER|Software\\X\\|s|STR|/opt/v/System)"));
  // Five SETKEY steps and one CREATEKEY step, each of weight 1, give 6.
  EXPECT_EQ(progress_, 6);
}

TEST_F(StepRunnerTest, AShortcutIsADesktopEntryNamedWithoutItsExtension) {
  StepList steps;
  steps.Add(MakeStep(QStringLiteral("SHORTCUT"), {Path(QStringLiteral("home/Desktop/")), QStringLiteral("Tool 2.0"),
                                                  QStringLiteral("/opt/my tools/Tool"), QStringLiteral("1")}));
  EXPECT_EQ(RunAll(steps), QString());
  // The file name drops the ".0" of "Tool 2.0", while Name keeps the full text.
  const QString entry = Path(QStringLiteral("home/Desktop/Tool 2.desktop"));
  // Exec quotes the program because its path has a blank, and Path is the program's folder.
  EXPECT_EQ(QString::fromUtf8(ReadFile(entry)),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Tool 2.0\nExec=\"/opt/my tools/Tool\"\n"
            "Path=/opt/my tools\nTerminal=false\n"));
  EXPECT_TRUE(QFileInfo(entry).isExecutable());
  EXPECT_EQ(progress_, 1);
  EXPECT_EQ(LogEntries(steps, false).last(), QStringLiteral("FILE(%1)").arg(entry));
}

TEST_F(StepRunnerTest, AnAssociationTeachesTheDesktopTheTypeAndItsProgram) {
  StepList steps;
  steps.Add(QStringLiteral("MIMETYPE|\"%1\"|application/x-vidoka-lgx|lgx|Vidoka LOGO projekt & <más>|1")
                .arg(Path(QStringLiteral("home/data/mime/packages/vidoka-lgx.xml"))));
  steps.Add(QStringLiteral("MIMEAPP|\"") + Path(QStringLiteral("home/data/applications/vidoka-lgx.desktop")) +
            QStringLiteral("\"|application/x-vidoka-lgx|Vidoka LOGO projekt|/opt/v/VidokaLogo|/opt/my v/VidokaLogo %1|1"));
  EXPECT_EQ(RunAll(steps), QString());
  // The comment's "&", "<" and ">" are escaped in the XML, and the glob is built from the
  // extension "lgx".
  EXPECT_EQ(QString::fromUtf8(ReadFile(Path(QStringLiteral("home/data/mime/packages/vidoka-lgx.xml")))),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                           "  <mime-type type=\"application/x-vidoka-lgx\">\n"
                           "    <comment>Vidoka LOGO projekt &amp; &lt;más&gt;</comment>\n"
                           "    <glob pattern=\"*.lgx\"/>\n"
                           "  </mime-type>\n</mime-info>\n"));
  // The command's "%1" becomes "%f", and the program is quoted for its blank. NoDisplay keeps the
  // entry out of menus, and MimeType ends with ";".
  EXPECT_EQ(ReadFile(Path(QStringLiteral("home/data/applications/vidoka-lgx.desktop"))).toStdString(),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Vidoka LOGO projekt\nExec=\"/opt/my v/VidokaLogo\" %f\n"
            "MimeType=application/x-vidoka-lgx;\nNoDisplay=true\nTerminal=false\n").toStdString());
  EXPECT_EQ(progress_, 2);
}

// An argument with a blank is put in quotes, while an argument already quoted keeps one pair. In
// the last case "%" becomes "%%". Within quotes "$", "`" and "\" gain a backslash, and then every
// backslash is doubled again. So "$x" ends as two backslashes before "$".
TEST(DesktopExecTest, ArgumentsAreQuotedByTheDesktopEntryRules) {
  struct Case {
    QString command;
    QString exec;
  };
  const Case cases[] = {
      {QStringLiteral("/opt/v/VidokaLogo %1"), QStringLiteral("/opt/v/VidokaLogo %f")},
      {QStringLiteral("/opt/a b/VidokaLogo %1"), QStringLiteral("\"/opt/a b/VidokaLogo\" %f")},
      {QStringLiteral("\"/opt/a b/Prog\" \"%1\""), QStringLiteral("\"/opt/a b/Prog\" %f")},
      {QStringLiteral("/opt/100%/$x`y\\z %1"), QStringLiteral("\"/opt/100%%/\\\\$x\\\\`y\\\\\\\\z\" %f")},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopExec(CommandArguments(c.command)), c.exec) << c.command.toStdString();
}

TEST_F(StepRunnerTest, StepsOfModulesNotChosenAreSkippedWithoutProgress) {
  // Only module B is chosen. The A-only step is skipped, while the step listed for A and B runs.
  settings_.selectedModules = {QStringLiteral("B")};
  StepList steps;
  steps.Add(MakeStep(QStringLiteral("MAKEDIR"), {Path(QStringLiteral("dest/a")), QStringLiteral("1")}), {QStringLiteral("A")});
  steps.Add(MakeStep(QStringLiteral("MAKEDIR"), {Path(QStringLiteral("dest/b")), QStringLiteral("1")}), {QStringLiteral("A"), QStringLiteral("B")});
  EXPECT_EQ(RunAll(steps), QString());
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("dest/a"))));
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("dest/b"))).isDir());
  EXPECT_EQ(LogEntries(steps, false).filter(QStringLiteral("MAKEDIR(")).size(), 3);  // dest inserted, a, b
}

TEST_F(StepRunnerTest, AFailingStepNamesItsFileAndReason) {
  // A plain file stands at dest/blocker, so anything below it fails.
  WriteFile(QStringLiteral("dest/blocker"), "a file where a folder should be");
  WriteFile(QStringLiteral("cd/x.txt"), "x");
  struct Case {
    QString step;
    QString expected;
  };
  // Each error names its cause: the missing source file, the blocking file, a non-numeric INT, or
  // "HKLM", which is not a registry root name here.
  const Case cases[] = {
      {MakeCopyStep(QStringLiteral("COPY"), Path(QStringLiteral("cd/missing.txt")), Path(QStringLiteral("dest/m.txt")), 1),
       QStringLiteral("missing.txt")},
      {MakeCopyStep(QStringLiteral("COPY"), Path(QStringLiteral("cd/x.txt")), Path(QStringLiteral("dest/blocker/x.txt")), 1),
       QStringLiteral("blocker")},
      {MakeStep(QStringLiteral("MAKEDIR"), {Path(QStringLiteral("dest/blocker/sub")), QStringLiteral("1")}), QStringLiteral("blocker")},
      {MakeStep(QStringLiteral("SETKEY"), {QStringLiteral("USER"), QStringLiteral("k\\"), QStringLiteral("n"), QStringLiteral("INT"),
                                           QStringLiteral("many"), QStringLiteral("1")}),
       QStringLiteral("not a number")},
      {MakeStep(QStringLiteral("CREATEKEY"), {QStringLiteral("HKLM"), QStringLiteral("k\\"), QStringLiteral("1")}),
       QStringLiteral("not a registry root")},
  };
  for (const Case& c : cases) {
    StepList steps;
    steps.Add(c.step);
    const QString error = RunAll(steps);
    EXPECT_TRUE(error.contains(c.expected)) << c.step.toStdString() << " -> " << error.toStdString();
  }
}

}  // namespace
}  // namespace vidoka::install
