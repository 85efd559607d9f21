// The names the uninstall information is kept under. After the last step an
// installation (InstallSession) adds the steps that record it, so that an
// abort undoes them like every other step:
//
// 1. (not a patch) the uninstaller, from the package entry "uninstall" or
//    the installer's folder, to the destination's System folder;
// 2. the documents folder, created when missing;
// 3. the product key (MACHINE, "%PROJECTKEY%"), created when missing:
//    RootPath, Program, Installed, Language, InstalledLanguage and
//    PackageVersion (above 0); a patch writes only PackageVersion and
//    records nothing for it;
// 4. (not a patch, with an [UNINSTALL_INFO] section) the entry in the list
//    of installed programs, MACHINE UninstallListKey() + ID: DisplayName,
//    DisplayVersion, DisplayIcon and UninstallString;
//
// then writes the log (UninstallLog.h) from the steps carried out.
#pragma once

#include <QString>

#include "install/Macros.h"

namespace vidoka::install {

inline constexpr char kUninstallerName[] = "uninstall";

// "Software\Microsoft\Windows\CurrentVersion\Uninstall\": the list of
// installed programs, kept in the settings registry under this name.
QString UninstallListKey();

// The log file of an installation: the destination's System folder + group
// + ".ins".
QString LogFileName(const QString& destination, const QString& group);

// The command that uninstalls: the uninstaller in double quotes, then
// /GROUP=, /APP=, /NAME= and /VER= with their values in double quotes.
QString UninstallCommand(const QString& uninstaller, const MacroValues& macros);

}  // namespace vidoka::install
