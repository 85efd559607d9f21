// The window and vidoka-run drive one workspace: a program file read by the
// program window and by `--program` gives the same program store, and SAVE
// with a lower-case name saves over the same existing file, in both.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>
#include <string>

#include "LogoWindowFixture.h"
#include "engine/ui/frmProgram.h"
#include "world/Project.h"

namespace vidoka::shell::ui::testing {
namespace {

// Mixed line ends and no line end after the last line.
constexpr char kMixed[] = "TO SQUARE :A\nREPEAT 4 [FD :A RT 90]\r\nEND\rPRINT 1";
constexpr char kStored[] = "TO SQUARE :A\r\nREPEAT 4 [FD :A RT 90]\r\nEND\r\nPRINT 1\r\n";

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The program text a saved project holds.
std::string SavedProgram(const QString& file) {
  world::TTurtles turtles;
  world::TProjectLoad load;
  EXPECT_TRUE(world::OpenProject(turtles, file, load)) << load.Error.toStdString();
  return load.ProgramText;
}

// A project that is not the work saved over it.
void WriteOtherProject(const QString& file) {
  world::TTurtles turtles;
  turtles.NewTurtle("Masik", 0, 0, 0);
  QString error;
  ASSERT_TRUE(world::SaveProjectFile(turtles, "TO OTHER\r\nEND\r\n", file, &error)) << error.toStdString();
}

TEST_F(LogoWindowTest, ProgramFilesAndSaveNamesAreTheSameInBothDrivers) {
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString program = files.filePath(QStringLiteral("mixed.LGO"));
  WriteFile(program, kMixed);

  // The window: the program window's Open, then SAVE typed on the command
  // line.
  const QString windowLogo = AppConfig().ProjectFolder;
  WriteOtherProject(windowLogo + QStringLiteral("munka.lgx"));
  auto* programWindow = new engine::ui::TFormProgram(Logo(), &Form());
  Form().SetProgramWindow(programWindow);
  programWindow->SetFileDialogHook([&](QWidget*, auto, const QString&, const QString&) { return program; });
  programWindow->btnOpenClick();
  EXPECT_EQ(Logo().StoreRun->Source, kStored);
  Type(QStringLiteral("SAVE \"munka"));
  RunUntilIdle();
  EXPECT_FALSE(QFileInfo::exists(windowLogo + QStringLiteral("MUNKA.lgx")));
  EXPECT_EQ(SavedProgram(windowLogo + QStringLiteral("munka.lgx")), kStored);

  // vidoka-run, as a copy with its own Logo folder next to it.
  const QString bin = files.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString exe = QDir(bin).filePath(QStringLiteral("vidoka-run"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VIDOKA_RUN_EXE), exe));
  QFile(exe).setPermissions(QFile::permissions(QStringLiteral(VIDOKA_RUN_EXE)));
  const QString runLogo = QDir(bin).filePath(QStringLiteral("Logo/"));
  WriteOtherProject(runLogo + QStringLiteral("munka.lgx"));
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("VIDOKA_REGISTRY_DIR"), files.filePath(QStringLiteral("registry")));
  process.setProcessEnvironment(env);
  process.start(exe, {QStringLiteral("--program"), program, QStringLiteral("SAVE \"munka")});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  EXPECT_FALSE(QFileInfo::exists(runLogo + QStringLiteral("MUNKA.lgx")));
  EXPECT_EQ(SavedProgram(runLogo + QStringLiteral("munka.lgx")), kStored);
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
