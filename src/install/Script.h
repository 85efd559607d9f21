// install.inf: the install script, one job a line (lines trimmed, empty
// lines ignored):
//
//   COMMAND(argument|argument|...)->MODULE,MODULE
//
// The command is the text before the first "(" in upper case (blanks before
// the "(" make it another, unknown command). The arguments are the text from
// the first "(" up to the next ")" (so an argument cannot hold a ")"); a
// missing ")" gives the whole rest of the line. Arguments are separated by
// "|"; one that begins with a double quote runs to the next double quote and
// may hold "|", the quotes removed. The optional condition after "->" lists
// module IDs; the job runs when one of them is selected.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vidoka::install {

// Fields separated by "|"; a field that begins with '"' runs to the next
// '"' (which may be followed by more text up to the next "|"), two double
// quotes in it standing for one; the quotes are removed.
QStringList SplitFields(const QString& text);
// The field as it must be written to survive SplitFields: in double quotes,
// its own doubled, when it holds "|" or begins with a double quote.
QString QuoteField(const QString& field);
// Module IDs of a comma-separated condition: trimmed, upper case, no empty.
QStringList ConditionModules(const QString& condition);
// True when the modules are empty, or one of them is among `selected`.
bool ConditionHolds(const QStringList& modules, const QStringList& selected);

struct ScriptJob {
  QString text;          // the trimmed line
  QString command;       // upper case
  QString argumentText;  // as written between the brackets
  QStringList arguments;
  QStringList modules;   // the condition, empty when there is none

  // The argument, or "" when the job has fewer.
  QString Argument(int index) const {
    return index < arguments.size() ? arguments[index] : QString();
  }
};

ScriptJob ParseJob(const QString& line);

inline constexpr int kMaxScriptJobs = 100000;
inline constexpr int kMaxFolderDepth = 32;

class Script {
 public:
  // The jobs of the script's lines (at most kMaxScriptJobs).
  void SetLines(const QStringList& lines);
  const std::vector<ScriptJob>& Jobs() const { return jobs_; }
  bool IsEmpty() const { return jobs_.empty(); }

  // Folder copies: a COPY job whose source is "%SRCROOT%\" + folder + "*.*"
  // copies that folder's files; for every subfolder found on the disk below
  // it (depth first, in name order, at most kMaxFolderDepth deep, symbolic
  // links not followed) a MAKEDIR job and a COPY job of its files to the
  // same place below the job's destination are inserted after it, with the
  // job's condition. The package's own folders are never searched.
  void PrepareFolderCopies(const QString& installerFolder);

 private:
  std::vector<ScriptJob> jobs_;
};

}  // namespace vidoka::install
