// vidoka-run: runs Logo command lines without a window and can write the page
// as a PNG. See UsageText() for the interface.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "Runner.h"
#include "platform/core/Cp1250.h"

using namespace vidoka;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitLogoError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitPassLimit = 3;

// Qt's own notes (an unset runtime folder, font fallbacks) are not the
// runner's output: standard error carries only error rows and the runner's
// messages. Critical and fatal messages still get through.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    run::WriteErrLine(QStringLiteral("vidoka-run: Qt: %1").arg(text).toStdString());
  }
}

QString FileArgument(const std::string& bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  run::TRunOptions options;
  std::string error;
  if (!run::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "vidoka-run: %s\n\n%s", error.c_str(), run::UsageText().c_str());
    return kExitUsage;
  }
  if (options.Help) {
    std::fputs(run::UsageText().c_str(), stdout);
    return kExitOk;
  }

  qInstallMessageHandler(QtMessages);
  // Fonts (LABEL) need the application object; without a display the
  // offscreen platform serves.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt sees only the program name, so that no Logo text is taken for one of
  // its own switches.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication app(qtArgc, qtArgv);

  run::TRunner runner(options.PassLimit, options.Paced);
  world::TWorkspace& workspace = runner.Workspace();
  if (options.HasSize) workspace.Turtles().SetGraphicSize(options.Width, options.Height);

  QString message;
  // The wave file is taken before anything runs, so that a name that
  // cannot be written costs no run.
  if (options.WavFile && !runner.StartWave(FileArgument(*options.WavFile), message)) {
    run::Complain(message);
    return kExitUsage;
  }
  // A project named here is relative to the current folder, not to the
  // project folder (the runner reports a failure itself).
  if (options.ProjectFile &&
      !workspace.OpenProject(QFileInfo(FileArgument(*options.ProjectFile)).absoluteFilePath()).Opened) {
    return kExitUsage;
  }
  if (options.ProgramFile && !workspace.LoadProgramFile(FileArgument(*options.ProgramFile), message)) {
    run::Complain(message);
    return kExitUsage;
  }

  bool limitReached = false;
  for (std::size_t i = 0; i < options.CommandLines.size(); ++i) {
    const bool last = i + 1 == options.CommandLines.size();
    if (!runner.RunLine(platform::Utf8ToCp1250(options.CommandLines[i]), last)) {
      limitReached = true;
      run::Complain(QStringLiteral("gave up after %1 scheduler passes (the --passes limit)")
                        .arg(runner.PassLimit()));
      break;
    }
  }

  // The page is written even when the limit ended the run: it shows how far
  // the programs got.
  bool outputFailed = false;
  if (options.PngFile && !runner.WritePng(FileArgument(*options.PngFile), message)) {
    run::Complain(message);
    outputFailed = true;
  }
  if (options.WavFile && !runner.FinishWave(message)) {
    run::Complain(message);
    outputFailed = true;
  }
  // The workspace reports a failed save (the runner complains).
  if (options.SaveFile && !workspace.SaveProject(FileArgument(*options.SaveFile))) outputFailed = true;

  std::fflush(stdout);
  if (outputFailed) return kExitUsage;
  if (limitReached) return kExitPassLimit;
  return runner.ErrorCount() > 0 ? kExitLogoError : kExitOk;
}
