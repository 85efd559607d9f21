// uninstall: removes one installed product of a group with the uninstall
// log the installer wrote (the registered UninstallString starts it).
#include <QCoreApplication>
#include <QProcessEnvironment>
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
  UninstallOptions options;
  QString error;
  if (!ParseUninstallArguments(app.arguments().mid(1), &options, &error)) {
    PrintLine(stderr, QStringLiteral("uninstall: ") + error);
    std::fputs(UninstallUsage().toLocal8Bit().constData(), stderr);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(UninstallUsage().toLocal8Bit().constData(), stdout);
    return kExitOk;
  }
  if (!options.silent) {
    PrintLine(stderr, QStringLiteral("uninstall: the confirmation window is not built yet; add /SILENT"));
    return kExitUsage;
  }
  const int status = RunSilentUninstall(options, QCoreApplication::applicationDirPath(), QString(),
                                        QProcessEnvironment::systemEnvironment(), &error);
  if (status != kExitOk) PrintLine(stderr, QStringLiteral("uninstall: ") + error);
  return status;
}
