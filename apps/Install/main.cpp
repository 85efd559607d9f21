// Install: the installer. Its package (the product's files and its own
// description) is appended to this executable by vidoka-pack. Without
// /SILENT it shows the wizard; with it, it installs unattended.
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "install/CommandLine.h"
#include "install/Silent.h"
#include "install/ui/frmInstall.h"

using namespace vidoka::install;

namespace {

void PrintLine(FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fputc('\n', stream);
}

}  // namespace

int main(int argc, char** argv) {
  // The switches decide which application object is needed: the
  // unattended installation runs without a display.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  InstallOptions options;
  QString error;
  if (!ParseInstallArguments(arguments, &options, &error)) {
    PrintLine(stderr, QStringLiteral("Install: ") + error);
    std::fputs(InstallUsage().toLocal8Bit().constData(), stderr);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(InstallUsage().toLocal8Bit().constData(), stdout);
    return kExitOk;
  }
  if (options.silent) {
    QCoreApplication app(argc, argv);
    SessionOptions session;
    session.executable = QCoreApplication::applicationFilePath();
    const int status = RunSilentInstall(options, session, &error);
    if (status != kExitOk) PrintLine(stderr, QStringLiteral("Install: ") + error);
    return status;
  }
  QApplication app(argc, argv);
  SessionOptions session;
  session.executable = QCoreApplication::applicationFilePath();
  ui::TFormVidokaInstall wizard(session);
  if (!wizard.Preset(options, &error)) {
    PrintLine(stderr, QStringLiteral("Install: ") + error);
    return kExitUsage;
  }
  wizard.exec();
  return wizard.Installed() ? kExitOk : kExitFailed;
}
