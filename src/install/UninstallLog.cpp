/*
 * Turns carried-out steps into uninstall log entries and merges them into an existing log. An
 * installation appends its header and tags each file, folder and registry entry with its owning
 * project IDs after ")->", so an entry shared by several projects stays one line listing all of
 * them. A patch appends its non-empty entries untagged. The log is written back as CP1250 with
 * CRLF line ends through an atomic write, and is left read-only.
 */
#include "install/UninstallLog.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include "install/FileOps.h"
#include "install/InstallPaths.h"
#include "install/InstallerFiles.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::install {
namespace {

// A larger file is refused instead of being read into memory.
constexpr qint64 kMaxLogBytes = 16 * 1024 * 1024;

const QString kRule = QString(80, u'=');

// Only these four kinds are owner-tagged and merged; MergeInstallation leaves out every other
// entry, empty ones included.
bool IsMergedEntry(const QString& entry) {
  for (const char* kind : {"FILE(", "MAKEDIR(", "CREATEKEY(", "SETKEY("}) {
    if (entry.startsWith(QLatin1String(kind), Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

// Builds the same path that RunFileWrite writes for a SHORTCUT step, so the log names the file
// that was created.
QString ShortcutFile(const QString& folder, const QString& name) {
  return WithSeparator(DiskPath(folder)) + ChangeExtension(name, QStringLiteral(".desktop"));
}

// The undo form adds a second field to FILE: COPY's size field, or 1 for generated files.
// COPY|"a"|"/opt/x"|2048 gives FILE(/opt/x), or FILE(/opt/x)|2048 in undo form. UPD and unknown
// commands give an empty string.
QString LogEntry(const QString& step, bool undoForm) {
  const StepFields f = ParseStep(step);
  if (f.command == QStringLiteral("MAKEDIR")) return QStringLiteral("MAKEDIR(%1)").arg(f.Field(0));
  if (f.command == QStringLiteral("COPY")) {
    QString entry = QStringLiteral("FILE(%1)").arg(f.Field(1));
    if (undoForm) entry += u'|' + f.Field(2);
    return entry;
  }
  if (f.command == QStringLiteral("CREATEKEY")) {
    return QStringLiteral("CREATEKEY(%1|%2)").arg(f.Field(0), f.Field(1));
  }
  if (f.command == QStringLiteral("SETKEY")) {
    return QStringLiteral("SETKEY(%1|%2|%3|%4|%5)").arg(f.Field(0), f.Field(1), f.Field(2), f.Field(3), f.Field(4));
  }
  QString file;
  if (f.command == QStringLiteral("SHORTCUT")) file = ShortcutFile(f.Field(0), f.Field(1));
  if (f.command == QStringLiteral("MIMETYPE") || f.command == QStringLiteral("MIMEAPP")) file = f.Field(0);
  if (!file.isEmpty()) return QStringLiteral("FILE(%1)").arg(file) + (undoForm ? QStringLiteral("|1") : QString());
  return QString();
}

QStringList LogEntries(const StepList& steps, bool undoForm) {
  QStringList entries;
  for (qsizetype i = 0; i < steps.size(); ++i) entries << LogEntry(steps[i].text, undoForm);
  return entries;
}

QString EntryOf(const QString& line) {
  // Cuts at the last ")->" and keeps the ")", so FILE(/a)->P1,P2 gives FILE(/a); a line without
  // one comes back whole.
  const qsizetype arrow = line.lastIndexOf(QStringLiteral(")->"));
  return arrow < 0 ? line : line.left(arrow + 1);
}

bool HasOwnerTag(const QString& line) { return line.lastIndexOf(QStringLiteral(")->")) >= 0; }

QStringList OwnersOf(const QString& line) {
  const qsizetype arrow = line.lastIndexOf(QStringLiteral(")->"));
  if (arrow < 0) return {};
  QStringList owners;
  // Blank IDs between commas are dropped.
  for (const QString& part : line.mid(arrow + 3).split(u',')) {
    const QString id = part.trimmed();
    if (!id.isEmpty()) owners << id;
  }
  return owners;
}

QString LogDateTime(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd hh:mm")); }

QStringList InstallationHeader(const InstallHeader& h) {
  QStringList lines{kRule, QStringLiteral("INSTALL=%1, %2").arg(h.projectId, LogDateTime(h.when)), kRule,
                    QStringLiteral("PROJECT_NAME=") + h.projectName,
                    QStringLiteral("PROJECT_GROUP=") + h.projectGroup,
                    QStringLiteral("PROJECT_ID=") + h.projectId,
                    QStringLiteral("PROJECT_VER=") + h.projectVer,
                    QStringLiteral("DESTINATION=") + h.destination};
  if (!h.modules.isEmpty()) lines << QStringLiteral("MODULES=") + h.modules.join(u',');
  return lines;
}

QStringList PatchHeader(const QString& projectId, const QDateTime& when) {
  return {kRule, QStringLiteral("UPDATE=%1, %2").arg(projectId, LogDateTime(when)), kRule};
}

QStringList MergeInstallation(const QStringList& log, const QStringList& header,
                              const QStringList& entries, const QString& projectId) {
  QStringList out = log;
  out << header;
  const QString id = projectId.toUpper();
  // The lookup covers the whole earlier log, so an entry another project owns gains this ID
  // instead of a second line: FILE(/a)->P1 merged for p2 becomes FILE(/a)->P1,P2. Only the first
  // tagged line for each entry is updated.
  QHash<QString, qsizetype> tagged;  // case-folded entry -> line with owners
  for (qsizetype i = 0; i < out.size(); ++i) {
    if (!HasOwnerTag(out[i])) continue;
    const QString key = EntryOf(out[i]).toCaseFolded();
    if (!tagged.contains(key)) tagged.insert(key, i);
  }
  for (const QString& entry : entries) {
    if (!IsMergedEntry(entry)) continue;
    const QString key = entry.toCaseFolded();
    const auto found = tagged.constFind(key);
    if (found == tagged.constEnd()) {
      out << entry + QStringLiteral("->") + id;
      // New lines also go into the lookup, so the same entry repeated within this installation is
      // not appended twice.
      tagged.insert(key, out.size() - 1);
      continue;
    }
    QString& line = out[*found];
    const QStringList owners = OwnersOf(line);
    if (owners.contains(id, Qt::CaseInsensitive)) continue;
    line = EntryOf(line) + QStringLiteral("->") + (owners + QStringList{id}).join(u',');
  }
  return out;
}

QStringList AppendPatch(const QStringList& log, const QStringList& header, const QStringList& entries) {
  QStringList out = log;
  out << header;
  for (const QString& entry : entries) {
    if (!entry.isEmpty()) out << entry;
  }
  return out;
}

// A missing log is not an error: the lines are left empty and true is answered. A reason is stored
// only when `error` is not null.
bool ReadLogFile(const QString& path, QStringList* lines, QString* error) {
  lines->clear();
  QFile file(path);
  if (!file.exists()) return true;
  if (!file.open(QIODevice::ReadOnly)) {
    if (error != nullptr) *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return false;
  }
  if (file.size() > kMaxLogBytes) {
    if (error != nullptr) *error = QStringLiteral("%1 is too large for an uninstall log").arg(path);
    return false;
  }
  *lines = DecodeLines(file.readAll());
  return true;
}

bool WriteLogFile(const QString& path, const QStringList& lines, QString* error) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  const std::string bytes = platform::ToCp1250(text);
  // The read-only attribute is lifted before the write and set again afterwards, even after a
  // failed write, as long as the file exists.
  if (QFileInfo::exists(path)) SetReadOnly(path, false);
  const bool ok = WriteFileAtomically(
      path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), false, error);
  if (QFileInfo::exists(path)) SetReadOnly(path, true);
  return ok;
}

}  // namespace vidoka::install
