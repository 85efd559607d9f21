// Carrying out the steps of the step list (see Steps.h) on this system:
//
//   COPY, UPD  the destination's missing folders are created and recorded as
//              MAKEDIR steps inserted before the step (for the uninstall
//              log); the package's record is unpacked, or the loose file
//              copied, over the destination; progress by the step's size
//   MAKEDIR    the folder with its missing parents; progress + 1
//   CREATEKEY  the key of the settings registry, created when missing
//   SETKEY     STR writes the value (macros expanded) as a string, INT as a
//              32-bit integer, BOOL false for "0" and true otherwise; other
//              types write nothing; progress + 1
//   SHORTCUT   a desktop entry folder + name with its extension replaced by
//              ".desktop", starting the target in the target's folder;
//              missing folders recorded as for COPY; progress + 1
//   MIMETYPE, MIMEAPP  the association's type definition and desktop entry
//   others     nothing
//
// A step with a condition is skipped, without progress, unless one of its
// modules is selected. Before a file or a registry value is replaced, what
// was there is kept (files in the private backup folder) in the step's
// UndoRecord, so that an abort can put it back. A step that fails answers
// the file or key and the reason; nothing is swallowed.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "install/Macros.h"
#include "install/Steps.h"

namespace vidoka::install {

class InstallerFiles;

// The [PROCESS] labels.
struct ProcessTexts {
  QString copy = QStringLiteral("Copying:");
  QString makeDir = QStringLiteral("Making directory:");
  QString registry = QStringLiteral("Updating registry ...");
  QString unzip = QStringLiteral("Unzip data ...");
};

struct StepOutcome {
  bool ok = true;
  bool skipped = false;
  qsizetype inserted = 0;  // MAKEDIR steps inserted before the step
  qint64 progress = 0;     // what the progress bar advanced by
  QString error;
};

// "USER", "CLASSES", "MACHINE" (letter case ignored) to the registry root.
bool ParseRegistryRoot(const QString& name, platform::RegistryRoot* root);

struct RunnerSettings {
  MacroValues macros;
  QStringList selectedModules;
  QString registryFolder;  // "" for the registry's default folder
  QString backupFolder;    // private folder for files that are replaced
  ProcessTexts texts;
};

class StepRunner {
 public:
  StepRunner(InstallerFiles& files, RunnerSettings settings);

  // Carries out steps[index]; inserted MAKEDIR steps move it further down
  // by outcome.inserted.
  StepOutcome Run(StepList& steps, qsizetype index);

  // Called with the progress label's text.
  std::function<void(const QString&)> onLabel;

 private:
  void Label(const QString& text) const;
  // Creates the folder's missing parents (and the folder), inserting a done
  // MAKEDIR step before `index` for each.
  bool EnsureFolder(const QString& folder, StepList& steps, qsizetype index, StepOutcome& outcome);
  // Keeps a copy of an existing file before it is replaced.
  bool KeepEarlierFile(const QString& path, UndoRecord& undo, QString* error);
  StepOutcome RunCopy(StepList& steps, qsizetype index, const StepFields& f);
  StepOutcome RunMakeDir(StepList& steps, qsizetype index, const StepFields& f);
  StepOutcome RunRegistry(StepList& steps, qsizetype index, const StepFields& f);
  StepOutcome RunFileWrite(StepList& steps, qsizetype index, const StepFields& f);

  InstallerFiles& files_;
  RunnerSettings settings_;
  int backups_ = 0;
};

}  // namespace vidoka::install
