// Fuzz entry for the installer's description files: the input is
// install.ini, a NUL byte, install.inf, a NUL byte, the installer language
// file, a NUL byte and an uninstall log (code page 1250). The files are
// parsed, every value of every section is expanded, every job is parsed,
// its arguments must survive quoting, and the jobs are expanded into steps
// against an installer folder without files. Every file or folder a step
// would write must lie inside the destination, the documents folder or the
// folder of the macro its job names; every step must give its log entries.
// Every step must be one line. The log is merged with the steps' entries
// and read by the uninstaller, whose remaining log must name the product as
// the owner of no entry.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "install/InstallIni.h"
#include "install/InstallLanguage.h"
#include "install/InstallPaths.h"
#include "install/InstallerFiles.h"
#include "install/JobExpander.h"
#include "install/Script.h"
#include "install/Steps.h"
#include "install/UninstallLog.h"
#include "install/Uninstaller.h"

using namespace vidoka::install;

namespace {

// Stops at a broken rule, naming its line.
void CheckAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
  std::abort();
}
#define Check(condition) CheckAt((condition), __LINE__)

const QTemporaryDir& Folder() {
  static const QTemporaryDir folder;
  return folder;
}

QStringList Part(const QByteArray& input, int index) {
  const QList<QByteArray> parts = input.split('\0');
  return index < parts.size() ? DecodeLines(parts[index]) : QStringList();
}

bool Inside(const QString& path, const MacroValues& m) {
  for (const QString& folder : {m.dstRoot, m.docPath, m.srcRoot, m.tempPath, m.startMenu, m.desktop}) {
    if (IsInsideFolder(path, folder)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  InstallIni ini;
  ini.SetLines(Part(input, 0));
  InstallLanguage language;
  language.SetLines(Part(input, 2), QStringLiteral("HUN"));
  for (const QString& line : ini.Lines()) {
    const QString section = line.startsWith(u'[') && line.endsWith(u']') ? line.mid(1, line.size() - 2) : QString();
    if (!section.isEmpty()) {
      for (const QString& entry : ini.SectionLines(section)) {
        const QString key = entry.section(u'=', 0, 0);
        language.Expand(ini.Value(section, key));
        ini.Integer(section, key, 0);
        ini.Colour(section, key, 0);
      }
    }
  }
  Script script;
  script.SetLines(Part(input, 1));
  for (const ScriptJob& job : script.Jobs()) {
    if (job.arguments.isEmpty()) continue;  // a job without brackets
    QStringList quoted;
    for (const QString& argument : job.arguments) quoted << QuoteField(argument);
    Check(SplitFields(quoted.join(u'|')) == job.arguments);
  }
  const QString root = Folder().path();
  ExpansionContext context;
  context.macros.dstRoot = root + QStringLiteral("/dest");
  context.macros.docPath = root + QStringLiteral("/docs");
  context.macros.srcRoot = root + QStringLiteral("/cd");
  context.macros.tempPath = root + QStringLiteral("/tmp");
  context.macros.startMenu = root + QStringLiteral("/menu");
  context.macros.desktop = root + QStringLiteral("/desk");
  context.macros.projectGroup = QStringLiteral("Vidoka");
  context.macros.projectId = QStringLiteral("VidokaLogo");
  context.macros.open = language.Expand(QStringLiteral("#1055"));
  context.folders.dataHome = root + QStringLiteral("/data");
  context.folders.applications = context.macros.startMenu;
  context.folders.mimePackages = root + QStringLiteral("/data/mime/packages");
  context.selectedModules = {QStringLiteral("A"), QStringLiteral("BASE")};
  InstallerFiles files;
  files.SetInstallerFolder(context.macros.srcRoot);
  JobExpander expander(files, context);
  StepList steps;
  for (const ScriptJob& job : script.Jobs()) {
    QString error;
    expander.Expand(job, steps, &error);
  }
  QStringList entries;
  for (qsizetype i = 0; i < steps.size(); ++i) {
    Check(!steps[i].text.contains(u'\r') && !steps[i].text.contains(u'\n'));
    const StepFields f = ParseStep(steps[i].text);
    if (f.command == QStringLiteral("MAKEDIR") || f.command == QStringLiteral("SHORTCUT")) {
      Check(Inside(f.Field(0), context.macros) && !HasParentPart(f.Field(0)));
    }
    if (f.command == QStringLiteral("COPY") || f.command == QStringLiteral("UPD")) {
      Check(Inside(f.Field(1), context.macros) && !HasParentPart(f.Field(1)));
    }
    if (f.command == QStringLiteral("SHORTCUT")) {
      Check(Inside(ShortcutFile(f.Field(0), f.Field(1)), context.macros));
    }
    if (f.command == QStringLiteral("MIMETYPE") || f.command == QStringLiteral("MIMEAPP")) {
      Check(IsInsideFolder(f.Field(0), context.folders.dataHome) || IsInsideFolder(f.Field(0), context.macros.startMenu));
    }
    entries << LogEntry(steps[i].text, false);
    LogEntry(steps[i].text, true);
  }
  const QStringList log = MergeInstallation(Part(input, 3), {}, entries, QStringLiteral("VidokaLogo"));
  const QString logFile = root + QStringLiteral("/Vidoka.ins");
  QFile::remove(logFile);
  Check(WriteLogFile(logFile, log, nullptr));
  Uninstaller uninstaller({QStringLiteral("Vidoka"), QStringLiteral("VidokaLogo"), QString(), QString(), root + QStringLiteral("/reg")});
  QString error;
  if (uninstaller.Load(logFile, &error)) {
    uninstaller.OwnedEntries();
    const QStringList remaining = uninstaller.RemainingLog();
    for (const QString& line : remaining) {
      const QString entry = EntryOf(line);
      const bool isEntry = entry.startsWith(QStringLiteral("FILE(")) || entry.startsWith(QStringLiteral("MAKEDIR(")) ||
                           entry.startsWith(QStringLiteral("CREATEKEY(")) || entry.startsWith(QStringLiteral("SETKEY("));
      if (isEntry) Check(!OwnersOf(line).contains(QStringLiteral("VIDOKALOGO")));
    }
  }
  return 0;
}
