// The workspace: the engine and the turtle set wired together, and the file
// rules both drivers share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "appkit/Config.h"
#include "engine/Logo.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Project.h"
#include "world/Workspace.h"

namespace vidoka::world::test {
namespace {

using ::testing::HasSubstr;

// ---- Opening projects ------------------------------------------------------------------------

struct Events : TWorkspaceDriver {
  void OnClearCommand() override { log.push_back("clear"); }
  void OnChange() override { log.push_back("change"); }
  std::vector<std::string> log;
};

appkit::Config ConfigIn(const QString& root) {
  appkit::Config config = appkit::DefaultConfig(root + QLatin1Char('/'));
  return config;
}

class WorkspaceProject : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folder = dir.filePath(QStringLiteral("Logo"));
    ASSERT_TRUE(QDir().mkpath(folder));
    logo.StoreRun->SetText("TO OLD\r\nEND\r\n");
  }

  // A project with one turtle named `name` and, when given, a program.
  void Write(const QString& file, const std::string& name, const std::string& program) {
    TTurtles source;
    source.NewTurtle(name, 10, 20, 0);
    QString error;
    ASSERT_TRUE(SaveProjectFile(source, program, file, &error)) << error.toStdString();
  }

  QTemporaryDir dir;
  QString folder;
  Events events;
  TWorkspace workspace{ConfigIn(dir.path()), &events};
  engine::TLogo& logo = workspace.Logo();
  TTurtles& turtles = workspace.Turtles();
  // The one report of each opening.
  bool Open(const std::string& name, std::string* error = nullptr) {
    const TProjectOutcome outcome = workspace.OpenProject(platform::FromCp1250(name));
    if (error) *error = outcome.Error.toStdString();
    return outcome.Opened;
  }
};

// The name: ".lgx" when it has no extension, the project folder when it is
// relative, and letter case does not matter.
TEST_F(WorkspaceProject, NamesAreFoundAsTheWindowFindsThem) {
  Write(folder + QStringLiteral("/MINTA.lgx"), "Minta", "");
  Write(dir.filePath(QStringLiteral("kint.lgx")), "Kint", "");
  Write(folder + QStringLiteral("/sub/Belso.lgx"), "Belso", "");
  const std::string outside = platform::ToCp1250(dir.filePath(QStringLiteral("kint")));
  const std::pair<std::string, const char*> cases[] = {
      {"minta", "Minta"}, {"MINTA.LGX", "Minta"}, {"Minta.lgx", "Minta"},
      {outside, "Kint"},  {"SUB/BELSO", "Belso"},
  };
  for (const auto& [name, turtle] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    ASSERT_TRUE(Open(name, &error)) << error;
    ASSERT_EQ(turtles.Count(), 1);
    EXPECT_EQ(turtles.List[0]->Name, turtle);
  }
  // Not in the project folder, as a relative name.
  std::string error;
  EXPECT_FALSE(Open("kint", &error));
  EXPECT_THAT(error, HasSubstr("kint.lgx"));
  EXPECT_EQ(turtles.List[0]->Name, "Belso");
}

// Opening stops every run, clears the command history, replaces the program
// store and reports the change; a file that cannot be read changes nothing
// but the runs.
TEST_F(WorkspaceProject, OpeningReplacesTheWork) {
  Write(folder + QStringLiteral("/a.lgx"), "Uj", "TO NEW\r\nEND\r\n");
  Write(folder + QStringLiteral("/b.lgx"), "Masik", "");
  logo.RunCommand("REPEAT 1000 [FD 1]");
  ASSERT_TRUE(logo.CommandRun->Running);

  ASSERT_TRUE(Open("a"));
  EXPECT_TRUE(logo.CommandRun->Stopped);
  EXPECT_EQ(events.log, (std::vector<std::string>{"clear", "change"}));
  EXPECT_EQ(logo.StoreRun->Source, "TO NEW\r\nEND\r\n");
  EXPECT_GE(logo.FindProc("NEW"), 0);
  ASSERT_EQ(turtles.Count(), 1);
  EXPECT_EQ(turtles.List[0]->Name, "Uj");
  EXPECT_EQ(turtles.List[0]->X, 10.0);

  // A project without program text empties the store.
  events.log.clear();
  ASSERT_TRUE(Open("b"));
  EXPECT_EQ(logo.StoreRun->Source, "");

  // A missing file: nothing but the change notice.
  logo.StoreRun->SetText("TO KEEP\r\nEND\r\n");
  events.log.clear();
  std::string error;
  EXPECT_FALSE(Open("nincs", &error));
  EXPECT_THAT(error, HasSubstr("nincs.lgx"));
  EXPECT_EQ(events.log, (std::vector<std::string>{"change"}));
  EXPECT_EQ(logo.StoreRun->Source, "TO KEEP\r\nEND\r\n");
  EXPECT_EQ(turtles.List[0]->Name, "Masik");

  // Damaged before its program text: the store stays as it was.
  QFile a(folder + QStringLiteral("/a.lgx"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QByteArray bytes = a.readAll();
  a.close();
  QFile cut(folder + QStringLiteral("/cut.lgx"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(bytes.left(bytes.indexOf("!PROG") + 12));
  cut.close();
  events.log.clear();
  EXPECT_FALSE(Open("cut", &error));
  EXPECT_EQ(events.log, (std::vector<std::string>{"clear", "change"}));
  EXPECT_EQ(logo.StoreRun->Source, "TO KEEP\r\nEND\r\n");
  EXPECT_EQ(turtles.List[0]->Name, "Uj");
}

// The bytes of a recovery copy are the project Save writes, with what the
// driver was still editing, and nothing is reported about them.
TEST(WorkspaceProjectBytes, AreWhatSaveWritesWithThePendingEdit) {
  struct Editing : TWorkspaceDriver {
    engine::TLogo* logo = nullptr;
    std::string pending;
    int saves = 0;
    void FlushProgram() override {
      if (!pending.empty()) logo->StoreRun->SetText(std::exchange(pending, std::string()));
    }
    void OnProjectSaved(const QString&, const QString&) override { ++saves; }
  };
  QTemporaryDir dir;
  Editing driver;
  TWorkspace workspace(ConfigIn(dir.path()), &driver);
  driver.logo = &workspace.Logo();
  workspace.Turtles().List[0]->SetHeading(30);
  driver.pending = "TO EDITED\r\nEND\r\n";

  QByteArray bytes;
  QString error;
  ASSERT_TRUE(workspace.ProjectBytes(bytes, &error)) << error.toStdString();
  EXPECT_EQ(driver.saves, 0);
  EXPECT_EQ(workspace.Logo().StoreRun->Source, "TO EDITED\r\nEND\r\n");
  const QString file = dir.filePath(QStringLiteral("saved.lgx"));
  ASSERT_TRUE(workspace.SaveProject(file));
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), bytes);
}

}  // namespace
}  // namespace vidoka::world::test
