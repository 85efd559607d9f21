// The Animator executable as VidokaLogo runs it: a new costume path with
// the switches, a scripted drawing, the save that ends the program.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "animator/Document.h"
#include "animator/ui/AnimatorScript.h"
#include "animator_ui/AnimatorWindowFixture.h"

namespace vidoka::animator::ui::test {
namespace {

// Starts the built Animator executable as a child process and checks it from outside. RunProgram
// puts Qt on the offscreen platform, points the registry at the test's own folder and passes a
// drawing script through the environment only when one is given; it waits up to 60 seconds, kills
// the process on timeout, and returns the exit status along with the exit code and the merged
// standard output and error. The first test draws a costume by script and relies on the final save
// ending the program with code 0; the last runs a script in the test window and checks how many of
// its commands could not run.
QProcess::ExitStatus RunProgram(const QStringList& arguments, const QString& script, const QString& registry,
                                int& exitCode, QByteArray& output) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("VIDOKA_REGISTRY_DIR"), registry);
  if (!script.isEmpty()) env.insert(QString::fromLatin1(kScriptVariable), script);
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(ANIMATOR_EXE), arguments);
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
  }
  exitCode = process.exitCode();
  output = process.readAllStandardOutput() + process.readAllStandardError();
  return process.exitStatus();
}

TEST(AnimatorProgram, ScriptedNewCostumeIsSavedAndTheProgramEnds) {
  QTemporaryDir dir;
  const QString costume = dir.filePath(QStringLiteral("figure1.bmp"));
  int code = -1;
  QByteArray output;
  const auto status =
      RunProgram({costume, "/LOGO", "/NOSPLASH", "/W=100", "/H=100", "/FIXWH", "/GRID", "/Z=0"},
                 QStringLiteral("tool 109; color 255,0,0; drag 10,10 60,50; save"), dir.filePath("reg"), code, output);
  ASSERT_EQ(status, QProcess::NormalExit) << output.constData();
  EXPECT_EQ(code, 0) << output.constData();
  TPhaseList back;
  ASSERT_EQ(OpenDocument(costume, back), TLoadStatus::Ok) << output.constData();
  const QImage& picture = back.Phase(0).Picture;
  EXPECT_EQ(picture.size(), QSize(100, 100));
  EXPECT_EQ(picture.pixel(10, 10), qRgb(255, 0, 0));  // the foreground outline
  EXPECT_EQ(picture.pixel(30, 30), qRgb(255, 255, 255));  // the white background fill
  EXPECT_EQ(picture.pixel(80, 80), qRgb(255, 255, 255));
}

TEST(AnimatorProgram, HelpListsTheSwitches) {
  QTemporaryDir dir;
  int code = -1;
  QByteArray output;
  RunProgram({"--help"}, QString(), dir.filePath("reg"), code, output);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(output.contains("/FIXWH"));
}

TEST_F(AnimatorWindowTest, ScriptReportsWhatItCannotRun) {
  TFormAnimator& w = Start({"/NOSPLASH", "/W=20", "/H=20", "/FIXWH"});
  EXPECT_EQ(RunAnimatorScript(w, QStringLiteral("tool 101; width 3; drag 5,5 5,5; jump; tool 999; color 1,2")), 3);
  EXPECT_EQ(w.List().Phase(0).Picture.pixel(5, 5), qRgb(0, 0, 0));
  EXPECT_EQ(w.List().Phase(0).Picture.pixel(6, 6), qRgb(0, 0, 0));  // width 3
}

}  // namespace
}  // namespace vidoka::animator::ui::test
