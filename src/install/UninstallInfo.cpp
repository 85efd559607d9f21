/*
 * Builds the names an installation's uninstall record uses: the installed-programs registry key,
 * the ".ins" log path in the destination's System folder, and the quoted uninstall command line.
 */
#include "install/UninstallInfo.h"

#include "install/FileOps.h"

namespace vidoka::install {

QString UninstallListKey() {
  return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
}

QString LogFileName(const QString& destination, const QString& group) {
  return SystemFolderOf(destination) + group + QStringLiteral(".ins");
}

QString UninstallCommand(const QString& uninstaller, const MacroValues& m) {
  return QStringLiteral("\"%1\" /GROUP=\"%2\" /APP=\"%3\" /NAME=\"%4\" /VER=\"%5\"")
      .arg(uninstaller, m.projectGroup, m.projectId, m.projectName, m.projectVer);
}

}  // namespace vidoka::install
