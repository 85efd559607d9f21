/*
 * Runs an installation or an uninstallation without a user interface. RunSilentInstall drives an
 * InstallSession through its pages as a user would: it picks the language and modules, accepts the
 * licence, sets the folder and confirms creating it. It then presses Next until the PROCESS page,
 * runs every step, and rolls back on failure. RunSilentUninstall finds and loads an uninstall log
 * and runs it. Both answer an exit code, with one error line on failure, and refresh the MIME
 * database afterwards.
 */
#include "install/Silent.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "install/InstallPaths.h"
#include "install/Uninstaller.h"

namespace vidoka::install {
namespace {

// Caps the page loop, so pages that keep leading to each other cannot run forever.
constexpr int kMaxPageChanges = 32;

int Failed(QString* errorLine, const QString& text, int code = kExitFailed) {
  if (errorLine != nullptr) *errorLine = text;
  return code;
}

void RollBack(InstallSession& session) {
  session.Abort();
  // Undoes carried-out steps until UndoNext answers false.
  while (session.UndoNext()) {
  }
}

}  // namespace

int RunSilentInstall(const InstallOptions& options, SessionOptions sessionOptions, QString* errorLine) {
  // Copied before sessionOptions is moved into the session, because the refresh after installing
  // still needs it.
  const QProcessEnvironment environment = sessionOptions.environment;
  InstallSession session(std::move(sessionOptions));
  session.Start();
  if (session.script().IsEmpty()) {
    return Failed(errorLine, QStringLiteral("the install information is missing (install.ini, install.inf)"));
  }
  if (!options.language.isEmpty() && !session.LoadLanguage(options.language)) {
    return Failed(errorLine,
                  QStringLiteral("unknown language %1 (offered: %2)")
                      .arg(options.language, session.LanguageCodes().join(QStringLiteral(", "))),
                  kExitUsage);
  }
  if (options.modulesGiven) {
    // Every requested ID is checked first, so an unknown one stops with the usage code before any
    // selection changes.
    for (const QString& id : options.modules) {
      bool known = false;
      for (const ModuleItem& m : session.Modules()) known = known || m.id == id;
      if (!known) return Failed(errorLine, QStringLiteral("unknown module %1").arg(id), kExitUsage);
    }
    for (int i = 0; i < session.Modules().size(); ++i) {
      // With modules given, each module is selected exactly when it is listed; IDs are compared as
      // written.
      session.SetModuleChecked(i, options.modules.contains(session.Modules()[i].id));
    }
  }
  session.ShowPage(page::kStart);
  for (int change = 0; change < kMaxPageChanges && session.CurrentPage() != page::kProcess; ++change) {
    const QString current = session.CurrentPage();
    if (current == page::kVerTooLow) {
      return Failed(errorLine, QStringLiteral("a newer version (%1) is installed than this package's (%2)")
                                   .arg(session.InstalledVersion())
                                   .arg(session.PackVersion()));
    }
    if (current == page::kVerTooHigh) {
      return Failed(errorLine, QStringLiteral("this package needs version %1 installed; found %2")
                                   .arg(session.RequiredVersion())
                                   .arg(session.InstalledVersion()));
    }
    if (current == page::kNotInstalled) {
      return Failed(errorLine, QStringLiteral("this update needs the product installed first"));
    }
    if (current == page::kEula) session.SetLicenceAccepted(true);
    if (current == page::kPlace && !options.dir.isEmpty()) {
      // A relative folder is taken relative to the current directory, then cleaned.
      session.SetPathText(QDir::cleanPath(QDir::current().absoluteFilePath(DiskPath(options.dir))));
    }
    NavResult result = session.Next();
    // Creating a missing folder is always agreed to.
    if (result == NavResult::AskCreateFolder) result = session.ConfirmCreateFolder(true);
    switch (result) {
      case NavResult::ScriptMissing:
        return Failed(errorLine, QStringLiteral("the install information is missing (install.inf)"));
      case NavResult::FolderNotWritable:
        return Failed(errorLine, QStringLiteral("the destination folder cannot be used: %1").arg(session.PathText()));
      case NavResult::Closed:
        return Failed(errorLine, QStringLiteral("the installation description has no PROCESS page"));
      case NavResult::AskCreateFolder:
      case NavResult::Shown:
        break;
    }
  }
  // The loop can also end after kMaxPageChanges changes without reaching PROCESS.
  if (session.CurrentPage() != page::kProcess) {
    return Failed(errorLine, QStringLiteral("the installation description has no PROCESS page"));
  }
  while (session.ProcessNext()) {
  }
  if (session.Phase() == ProcessPhase::Failed) {
    // The reason is read before RollBack runs the session's undo.
    const QString reason = session.FailureText();
    RollBack(session);
    return Failed(errorLine, QStringLiteral("installation failed and was undone: %1").arg(reason));
  }
  if (!session.Finished()) return Failed(errorLine, QStringLiteral("the installation did not finish"));
  RefreshDesktopDatabases(session.Folders(), environment);
  return kExitOk;
}

int RunSilentUninstall(const UninstallOptions& options, const QString& uninstallerFolder,
                       const QString& registryFolder, const QProcessEnvironment& environment,
                       QString* errorLine) {
  UninstallRequest request{options.group, options.app, options.name, options.version, registryFolder};
  const QString log = FindUninstallLog(request, uninstallerFolder);
  if (log.isEmpty()) {
    return Failed(errorLine, QStringLiteral("no uninstall log %1.ins was found for %2").arg(options.group, options.app));
  }
  Uninstaller uninstaller(request);
  QString error;
  if (!uninstaller.Load(log, &error)) return Failed(errorLine, error);
  UninstallReport report;
  const bool ok = uninstaller.Run(&report);
  // The refresh runs whether or not every removal succeeded, using the user folders derived from
  // the given environment.
  RefreshDesktopDatabases(UserFoldersOf(environment), environment);
  if (!ok) {
    // With three failures the line reads the first one, followed by "(and 2 more)".
    return Failed(errorLine, report.failures.size() == 1
                                 ? report.failures.front()
                                 : QStringLiteral("%1 (and %2 more)").arg(report.failures.front()).arg(report.failures.size() - 1));
  }
  return kExitOk;
}

void RefreshDesktopDatabases(const UserFolders& folders, const QProcessEnvironment& environment) {
  const QString mime = folders.dataHome + QStringLiteral("/mime");
  if (!QFileInfo(mime).isDir()) return;
  // The tool is looked for on the PATH of the given environment, not this process's; no PATH or no
  // tool means no refresh.
  const QStringList paths = environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
  if (paths.isEmpty()) return;
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"), paths);
  if (tool.isEmpty()) return;
  // The tool needs the packages folder, which an uninstallation may have
  // removed; it is made for the run and goes again when it stays empty.
  const bool madePackages = !QFileInfo(folders.mimePackages).isDir() && QDir().mkpath(folders.mimePackages);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(tool, {mime});
  // Waits at most 60 seconds; the result of the run is not checked.
  process.waitForFinished(60000);
  if (madePackages) QDir().rmdir(folders.mimePackages);
}

}  // namespace vidoka::install
