// Expanding the jobs of install.inf into steps (see Steps.h), one job at a
// time in script order. A job whose condition names no selected module adds
// nothing.
//
//   COPY, UPD   a single packaged file: one step with the package name; else
//               every matching loose file (a "*" in the source's last part
//               matches several; "*.*" matches every file). UPD only for a
//               destination that exists already. A destination that ends
//               with a separator gets the source's file name.
//   MAKEDIR     one step for the folder
//   CREATEKEY   root in upper case, key with a trailing backslash
//   SETKEY      likewise; name and value as written (the value's macros are
//               expanded when the step is carried out)
//   SHORTCUT    folder (with a trailing separator), name, target
//   ASSOCIATE   for each of the script's first four associations whose box
//               is checked: the ten registry steps, then MIMETYPE and MIMEAPP
//   others      command "|" arguments "|1", carried out as nothing
//
// Every file and folder a step writes must lie inside the destination folder
// or the documents folder, or inside the folder of the macro its argument
// begins with (%STARTMENU%, %DESKTOP%, %TEMPPATH%, ...); anything else, and
// any name with a ".." part, is refused: the job adds no step and Expand
// answers false with the reason.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "install/Macros.h"
#include "install/Script.h"
#include "install/Steps.h"
#include "install/UserFolders.h"

namespace vidoka::install {

class InstallerFiles;

// Only the first four associations of a script can be chosen.
inline constexpr int kMaxAssociations = 4;

// "application/x-vidoka-" + extension: the MIME type of an association.
QString AssociationMimeType(const QString& extension);

struct ExpansionContext {
  MacroValues macros;
  UserFolders folders;
  QStringList selectedModules;         // upper case
  QVector<bool> associationsChecked;   // by association number; missing means checked
};

class JobExpander {
 public:
  JobExpander(InstallerFiles& files, const ExpansionContext& context)
      : files_(files), context_(context) {}

  // Appends the steps of the job. False, with the reason, when the job was
  // refused (it then adds nothing).
  bool Expand(const ScriptJob& job, StepList& steps, QString* error);

 private:
  bool ExpandCopy(const ScriptJob& job, StepList& steps, QString* error);
  bool ExpandAssociate(const ScriptJob& job, StepList& steps, QString* error);
  // Whether a step may write `path`, which came from `argument`.
  bool Allowed(const QString& path, const QString& argument, QString* error) const;

  InstallerFiles& files_;
  ExpansionContext context_;
  int associations_ = 0;
};

}  // namespace vidoka::install
