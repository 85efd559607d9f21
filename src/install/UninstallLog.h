// The uninstall log: what an installation did, so that it can be undone.
//
// Entries, one a line:
//   MAKEDIR(folder)                          a folder that was created
//   FILE(path)                               a file that was written
//   CREATEKEY(root|key)                      a registry key
//   SETKEY(root|key|name|type|value)         a registry value
// In the undo form used for an abort, a FILE entry is followed by "|" and
// the step's size.
//
// The log file (destination + System/ + group + ".ins", code page 1250,
// CR LF, read-only between installations) holds the lines of every
// installation and patch of the group made into that folder. An
// installation adds a header (80 "=", "INSTALL=" + ID + ", " + date, 80 "=",
// PROJECT_NAME=, PROJECT_GROUP=, PROJECT_ID=, PROJECT_VER=, DESTINATION=,
// and MODULES= when modules were chosen) and its entries tagged with their
// owners: entry + "->" + the upper-case IDs of the products that need it,
// comma-separated. An entry occurs once in the file; a second product adds
// its ID to the owners. A patch adds an "UPDATE=" header and its entries
// without owners.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "install/Steps.h"

namespace vidoka::install {

// The log entry of a step ("" for steps that leave nothing to undo: UPD,
// and commands the log does not know). MIMETYPE and MIMEAPP write files, so
// they are FILE entries.
QString LogEntry(const QString& step, bool undoForm);
QStringList LogEntries(const StepList& steps, bool undoForm);

// The shortcut file a SHORTCUT step writes.
QString ShortcutFile(const QString& folder, const QString& name);

// The part of a log line before "->", and the owners after it.
QString EntryOf(const QString& line);
QStringList OwnersOf(const QString& line);
bool HasOwnerTag(const QString& line);

struct InstallHeader {
  QString projectName;
  QString projectGroup;
  QString projectId;
  QString projectVer;
  QString destination;
  QStringList modules;
  QDateTime when;
};

// "yyyy-mm-dd hh:nn".
QString LogDateTime(const QDateTime& when);
QStringList InstallationHeader(const InstallHeader& header);
QStringList PatchHeader(const QString& projectId, const QDateTime& when);

// The log's lines after an installation of `projectId` merged its entries:
// the header appended, then each FILE, MAKEDIR, CREATEKEY and SETKEY entry
// either added to the owners of the line that has it already (a line
// without "->" is never merged with) or appended with "->" + the ID.
QStringList MergeInstallation(const QStringList& log, const QStringList& header,
                              const QStringList& entries, const QString& projectId);
// The log's lines after a patch: the header and the entries appended as
// they are.
QStringList AppendPatch(const QStringList& log, const QStringList& header,
                        const QStringList& entries);

// Reads the log (an empty list when it does not exist). False, with a
// reason, when it exists but cannot be read or is larger than 16 MiB.
bool ReadLogFile(const QString& path, QStringList* lines, QString* error);
// Writes the log atomically (code page 1250, CR LF) and makes it read-only.
bool WriteLogFile(const QString& path, const QStringList& lines, QString* error);

}  // namespace vidoka::install
