// The macros replaced inside the arguments of install.inf jobs (every
// occurrence, letter case ignored). Folder values are kept without a
// trailing separator; "%PROJECTKEY%" ends with a backslash.
#pragma once

#include <QString>

namespace vidoka::install {

struct MacroValues {
  QString dstRoot;      // %DSTROOT%   the destination folder
  QString docPath;      // %DOCPATH%   the documents folder
  QString srcRoot;      // %SRCROOT%   the installer's folder
  QString tempPath;     // %TEMPPATH%  the installer's private temporary folder
  QString projectGroup; // %PROJECT_GROUP%
  QString projectId;    // %PROJECT_ID%
  QString projectVer;   // %PROJECT_VER%
  QString projectName;  // %PROJECT_NAME% (expanded)
  QString startMenu;    // %STARTMENU%  the menu's applications folder
  QString desktop;      // %DESKTOP%
  QString language;     // %LANGUAGE%   the installer language code
  QString open;         // %OPEN%       the Open verb (text 1055)
};

// "Software\" + group + "\" + id + "\" + version + "\": the id and version
// parts only when set.
QString ProjectKey(const QString& group, const QString& id, const QString& version);

QString ExpandMacros(const QString& text, const MacroValues& values);

// The folder of the folder macro a job argument begins with (%DSTROOT%,
// %DOCPATH%, %SRCROOT%, %TEMPPATH%, %STARTMENU%, %DESKTOP%), or "" when it
// begins with none of them.
QString LeadingFolderMacro(const QString& text, const MacroValues& values);

}  // namespace vidoka::install
