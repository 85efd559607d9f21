// uninstall: removes one installed product of a group with the uninstall
// log the installer wrote (the registered UninstallString starts it).
#include <QApplication>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <cstdio>

#include "install/CommandLine.h"
#include "install/Silent.h"
#include "install/ui/frmUninstall.h"

using namespace vidoka::install;

namespace {

void PrintLine(FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fputc('\n', stream);
}

}  // namespace

int main(int argc, char** argv) {
  // The switches decide which application object is needed: the
  // unattended uninstallation runs without a display.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  UninstallOptions options;
  QString error;
  if (!ParseUninstallArguments(arguments, &options, &error)) {
    PrintLine(stderr, QStringLiteral("uninstall: ") + error);
    std::fputs(UninstallUsage().toLocal8Bit().constData(), stderr);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(UninstallUsage().toLocal8Bit().constData(), stdout);
    return kExitOk;
  }
  if (options.silent) {
    QCoreApplication app(argc, argv);
    const int status = RunSilentUninstall(options, QCoreApplication::applicationDirPath(), QString(),
                                          QProcessEnvironment::systemEnvironment(), &error);
    if (status != kExitOk) PrintLine(stderr, QStringLiteral("uninstall: ") + error);
    return status;
  }
  QApplication app(argc, argv);
  ui::TFormUninstall window(options, QCoreApplication::applicationDirPath(), QString(),
                            QProcessEnvironment::systemEnvironment());
  return window.Run();
}
