/*
 * Replaces the install-script macros inside job arguments with their values from MacroValues. A
 * fixed table ties each macro name to a MacroValues member and marks it as a folder or not.
 * ExpandMacros walks that table in order, replacing every occurrence without regard to letter
 * case, then handles %PROJECTKEY%. LeadingFolderMacro uses the same table to find out which folder
 * macro an argument begins with.
 */
#include "install/Macros.h"

#include <utility>

#include "install/InstallPaths.h"

namespace vidoka::install {
namespace {

struct Macro {
  const char16_t* name;
  // A pointer to a member, so a single table row picks the field of any MacroValues.
  QString MacroValues::*value;
  bool folder;
};

constexpr Macro kMacros[] = {
    {u"%DSTROOT%", &MacroValues::dstRoot, true},
    {u"%DOCPATH%", &MacroValues::docPath, true},
    {u"%SRCROOT%", &MacroValues::srcRoot, true},
    {u"%TEMPPATH%", &MacroValues::tempPath, true},
    {u"%PROJECT_GROUP%", &MacroValues::projectGroup, false},
    {u"%PROJECT_ID%", &MacroValues::projectId, false},
    {u"%PROJECT_VER%", &MacroValues::projectVer, false},
    {u"%PROJECT_NAME%", &MacroValues::projectName, false},
    {u"%STARTMENU%", &MacroValues::startMenu, true},
    {u"%DESKTOP%", &MacroValues::desktop, true},
    {u"%LANGUAGE%", &MacroValues::language, false},
    {u"%OPEN%", &MacroValues::open, false},
};

QString ValueOf(const Macro& macro, const MacroValues& values) {
  const QString& value = values.*(macro.value);
  // Folder values lose any trailing separator, so "%DSTROOT%\bin" gets exactly one separator
  // before "bin".
  return macro.folder ? WithoutSeparator(value) : value;
}

}  // namespace

QString ProjectKey(const QString& group, const QString& id, const QString& version) {
  // For example, group "G", no id and version "2" give "Software\G\2\".
  QString key = QStringLiteral("Software\\") + group + u'\\';
  if (!id.isEmpty()) key += id + u'\\';
  if (!version.isEmpty()) key += version + u'\\';
  return key;
}

QString ExpandMacros(const QString& text, const MacroValues& values) {
  // Text without a '%' is returned as it is.
  if (!text.contains(u'%')) return text;
  QString out = text;
  for (const Macro& macro : kMacros) {
    // Replacement follows table order, so a value that contains a macro name further down the
    // table, such as "%LANGUAGE%" inside the project name, is expanded too.
    out.replace(QString::fromUtf16(macro.name), ValueOf(macro, values), Qt::CaseInsensitive);
  }
  const QString key = ProjectKey(values.projectGroup, values.projectId, values.projectVer);
  // %PROJECTKEY% is replaced after the table, and its value keeps its trailing backslash.
  out.replace(QStringLiteral("%PROJECTKEY%"), key, Qt::CaseInsensitive);
  return out;
}

QString LeadingFolderMacro(const QString& text, const MacroValues& values) {
  const QString t = text.trimmed();
  for (const Macro& macro : kMacros) {
    // Only folder macros count, and the first table row that matches the trimmed text wins.
    if (macro.folder && t.startsWith(QString::fromUtf16(macro.name), Qt::CaseInsensitive)) {
      return ValueOf(macro, values);
    }
  }
  return QString();
}

}  // namespace vidoka::install
