// Install: the installer. Its package (the product's files and its own
// description) is appended to this executable by vidoka-pack.
#include <QCoreApplication>
#include <cstdio>

#include "install/CommandLine.h"
#include "install/Silent.h"

using namespace vidoka::install;

namespace {

void PrintLine(FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fputc('\n', stream);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  InstallOptions options;
  QString error;
  if (!ParseInstallArguments(app.arguments().mid(1), &options, &error)) {
    PrintLine(stderr, QStringLiteral("Install: ") + error);
    std::fputs(InstallUsage().toLocal8Bit().constData(), stderr);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(InstallUsage().toLocal8Bit().constData(), stdout);
    return kExitOk;
  }
  if (!options.silent) {
    PrintLine(stderr, QStringLiteral("Install: the wizard is not built yet; run Install /SILENT [/DIR=folder]"));
    return kExitUsage;
  }
  SessionOptions session;
  session.executable = QCoreApplication::applicationFilePath();
  const int status = RunSilentInstall(options, session, &error);
  if (status != kExitOk) PrintLine(stderr, QStringLiteral("Install: ") + error);
  return status;
}
