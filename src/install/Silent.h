// The unattended installation and uninstallation, as school administrators
// run them for a whole class room: the same session and steps as the
// wizard, without questions. Both answer an exit status (0 success, 1
// failure, 2 bad usage) and, on failure, one line saying what went wrong.
// A failed installation is rolled back before it answers.
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include "install/CommandLine.h"
#include "install/InstallSession.h"

namespace vidoka::install {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int RunSilentInstall(const InstallOptions& options, SessionOptions session, QString* errorLine);

// `uninstallerFolder` is the folder of the running uninstaller, where the
// log is looked for first.
int RunSilentUninstall(const UninstallOptions& options, const QString& uninstallerFolder,
                       const QString& registryFolder, const QProcessEnvironment& environment,
                       QString* errorLine);

// Lets the desktop learn the file types, or forget them after an
// uninstallation: runs update-mime-database on the data folder's MIME
// database when the environment's PATH has it and the database folder
// exists. Failures are of no consequence.
void RefreshDesktopDatabases(const UserFolders& folders, const QProcessEnvironment& environment);

}  // namespace vidoka::install
