/*
 * Parses install.inf lines into ScriptJob values and expands folder copies. ParseJob splits a line
 * into a command, argument text, fields through SplitFields and condition modules through
 * ConditionModules. QuoteField writes a field in a form that SplitFields reads back as the same
 * value. PrepareFolderCopies walks the disk below each "%SRCROOT%\folder\*.*" COPY source and
 * inserts jobs built with QuoteField and parsed again by ParseJob.
 */
#include "install/Script.h"

#include <QDir>
#include <algorithm>
#include <functional>

#include "install/InstallPaths.h"

namespace vidoka::install {
namespace {

const QString kSrcRoot = QStringLiteral("%SRCROOT%");

// The subfolders of a folder in name order (letter case ignored), without
// symbolic links.
QStringList SubFolders(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks |
                                             QDir::Hidden);
  // Ties in case-insensitive order are broken case-sensitively, so "A" comes before "a" and the
  // order does not depend on the directory listing.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

bool UsableInJob(const QString& name) {
  // Subfolder names holding ')', '"' or '|' are left out of generated jobs.
  return !name.contains(u')') && !name.contains(u'"') && !name.contains(u'|');
}

}  // namespace

QStringList SplitFields(const QString& text) {
  // Example: a|"b|c"|"x""y" gives a, b|c and x"y. Text after a closing quote is kept, so "ab"cd
  // gives abcd. An unclosed quote runs to the end, and empty text gives one empty field.
  QStringList fields;
  QString field;
  bool atStart = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (atStart && c == u'"') {
      // A quoted field: to the next lone double quote; "" stands for one.
      qsizetype j = i + 1;
      for (; j < text.size(); ++j) {
        if (text[j] != u'"') {
          field += text[j];
        } else if (j + 1 < text.size() && text[j + 1] == u'"') {
          field += u'"';
          ++j;
        } else {
          break;
        }
      }
      // i stops on the closing quote (or the end), and the loop's ++i then moves past it.
      i = j;
      atStart = false;
    } else if (c == u'|') {
      fields << field;
      field.clear();
      atStart = true;
    } else {
      field += c;
      atStart = false;
    }
  }
  fields << field;
  return fields;
}

QString QuoteField(const QString& field) {
  // Example: a|b becomes "a|b", and "x becomes """x".
  if (!field.contains(u'|') && !field.startsWith(u'"')) return field;
  QString inner = field;
  inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + inner + u'"';
}

QStringList ConditionModules(const QString& condition) {
  QStringList modules;
  for (const QString& part : condition.split(u',')) {
    // " a, ,b " gives A and B.
    const QString id = part.trimmed().toUpper();
    if (!id.isEmpty()) modules << id;
  }
  return modules;
}

bool ConditionHolds(const QStringList& modules, const QStringList& selected) {
  if (modules.isEmpty()) return true;
  // Only the condition's IDs are upper-cased; selected is searched as given.
  return std::any_of(modules.begin(), modules.end(),
                     [&](const QString& id) { return selected.contains(id.toUpper()); });
}

ScriptJob ParseJob(const QString& line) {
  ScriptJob job;
  job.text = line.trimmed();
  const qsizetype open = job.text.indexOf(u'(');
  if (open < 0) {
    // A line without '(' is all command and has no arguments, not one empty argument.
    job.command = job.text.toUpper();
    return job;
  }
  job.command = job.text.left(open).toUpper();
  const qsizetype close = job.text.indexOf(u')', open + 1);
  if (close < 0) {
    job.argumentText = job.text.mid(open + 1);
  } else {
    job.argumentText = job.text.mid(open + 1, close - open - 1);
    // The condition is looked for only after a closing bracket: "copy(a|b)->x" gives command COPY,
    // arguments a and b, and module X.
    const qsizetype arrow = job.text.indexOf(QStringLiteral("->"), close + 1);
    if (arrow >= 0) job.modules = ConditionModules(job.text.mid(arrow + 2));
  }
  job.arguments = SplitFields(job.argumentText);
  return job;
}

void Script::SetLines(const QStringList& lines) {
  jobs_.clear();
  for (const QString& line : lines) {
    // Blank lines are skipped before the cap is checked, so they do not count toward
    // kMaxScriptJobs.
    if (line.trimmed().isEmpty()) continue;
    if (static_cast<int>(jobs_.size()) >= kMaxScriptJobs) break;
    jobs_.push_back(ParseJob(line));
  }
}

void Script::PrepareFolderCopies(const QString& installerFolder) {
  std::vector<ScriptJob> out;
  out.reserve(jobs_.size());
  for (const ScriptJob& job : jobs_) {
    // Each original job is kept, and its inserted jobs follow it directly.
    out.push_back(job);
    if (!job.text.toUpper().startsWith(QStringLiteral("COPY")) || !job.text.contains(QStringLiteral("*.*"))) {
      continue;
    }
    const QString source = job.Argument(0).trimmed();
    if (!source.startsWith(kSrcRoot, Qt::CaseInsensitive)) continue;
    QString folder = source.mid(kSrcRoot.size());
    if (!folder.endsWith(QStringLiteral("*.*")) || folder.isEmpty() || !IsPathSeparator(folder[0])) {
      continue;
    }
    // For "\Clothes\*.*" (size 12) this keeps 8 characters, "Clothes\".
    folder = folder.mid(1, folder.size() - 4);  // between "%SRCROOT%\" and "*.*"
    if (HasParentPart(folder) || folder.contains(u'*')) continue;
    const QString destination = WithSeparator(job.Argument(1).trimmed());
    const QString condition =
        job.modules.isEmpty() ? QString() : QStringLiteral("->") + job.modules.join(u',');
    const QString diskFolder = DiskPath(WithSeparator(installerFolder) + folder);
    if (out.size() + jobs_.size() >= static_cast<size_t>(kMaxScriptJobs)) break;
    // relative: the path below the job's folder, with '\' between parts.
    std::function<void(const QString&, int)> visit = [&](const QString& relative, int depth) {
      if (depth > kMaxFolderDepth) return;
      for (const QString& name : SubFolders(diskFolder + DiskPath(relative))) {
        // Each subfolder adds two jobs, so a subfolder is skipped when both would not fit.
        if (!UsableInJob(name) || out.size() + 2 > static_cast<size_t>(kMaxScriptJobs)) continue;
        const QString sub = relative + name;
        const QString target = destination + sub;
        out.push_back(ParseJob(QStringLiteral("MAKEDIR(%1)%2").arg(QuoteField(target), condition)));
        out.push_back(ParseJob(QStringLiteral("COPY(%1|%2)%3")
                                   .arg(QuoteField(kSrcRoot + u'\\' + folder + sub + QStringLiteral("\\*.*")),
                                        QuoteField(target + u'\\'), condition)));
        // Depth first: a subfolder's own subfolders come right after its two jobs. Depth starts at
        // 1, so at most kMaxFolderDepth levels are walked.
        visit(sub + u'\\', depth + 1);
      }
    };
    visit(QString(), 1);
  }
  jobs_ = std::move(out);
}

}  // namespace vidoka::install
