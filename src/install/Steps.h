// The low-level steps a script's jobs expand into, kept in one ordered
// list. A step is a line of fields separated by "|" (quoted as in the
// script), optionally followed by "->" and the module IDs it needs; its last
// field is its weight for the progress bar:
//
//   COPY|"source"|"destination"|size     UPD likewise
//   MAKEDIR|folder|1
//   CREATEKEY|root|key\|1
//   SETKEY|root|key\|value name|type|value|1
//   SHORTCUT|folder/|name|target|1
//   MIMETYPE|"definition file"|MIME type|extension|description|1
//   MIMEAPP|"desktop file"|MIME type|description|icon|command|1
//
// The last two are this system's file associations for the desktop (see
// DesktopFiles.h). A step is always one line: the list turns line breaks
// in its fields (a text with "|" expanded into a name) into blanks, so that
// what is written and what the uninstall log records are the same. The source of a packaged COPY is the package name, else
// the loose file's absolute path.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/qt/Registry.h"

namespace vidoka::install {

struct StepFields {
  QString command;       // upper case
  QStringList fields;    // after the command, quotes removed, weight included
  QStringList modules;   // the condition
  QString Field(int index) const { return index < fields.size() ? fields[index] : QString(); }
  // The last field as a number (1 when it is not one).
  qint64 Weight() const;
};

// The part before "->" (outside quotes), and the condition's IDs.
QString StepBody(const QString& step);
StepFields ParseStep(const QString& step);
// The step of a command and its fields (each quoted where needed).
QString MakeStep(const QString& command, const QStringList& fields);
// COPY and UPD quote their source and destination always.
QString MakeCopyStep(const QString& command, const QString& source, const QString& destination,
                     qint64 size);

// What carrying out a step changed, so that an abort can put it back.
struct UndoRecord {
  bool done = false;           // the step was carried out
  bool createdFolder = false;  // MAKEDIR: this installation created it
  bool existed = false;        // COPY: a file was there; CREATEKEY: the key; SETKEY: the value
  bool createdKey = false;     // SETKEY: the key was made for the value
  QString backup;              // COPY: the earlier file, kept in the private folder
  QString writtenFile;         // COPY, SHORTCUT, MIMETYPE, MIMEAPP: the file written
  platform::RegistryType oldType = platform::RegistryType::None;
  QString oldText;
  int32_t oldNumber = 0;
};

struct Step {
  QString text;
  UndoRecord undo;
  bool logged = true;  // false for what the uninstall log leaves out
};

class StepList {
 public:
  // Adds a step of a job: without a condition unless an equal step (letter
  // case ignored) is already there; with one, an existing step of the same
  // body gets the job's missing module IDs appended to its condition (one
  // without a condition keeps none), else the step is added with "->" and
  // the job's condition.
  void Add(const QString& step, const QStringList& modules = QStringList());
  // Inserts a step at `index` as it is.
  void Insert(qsizetype index, const QString& step);
  // Replaces the text of the step at `index` (its undo record stays).
  void Replace(qsizetype index, const QString& step);
  void Clear();

  qsizetype size() const { return static_cast<qsizetype>(steps_.size()); }
  bool empty() const { return steps_.empty(); }
  Step& operator[](qsizetype i) { return steps_[static_cast<size_t>(i)]; }
  const Step& operator[](qsizetype i) const { return steps_[static_cast<size_t>(i)]; }
  QStringList Texts() const;
  // The sum of the steps' weights.
  qint64 PlannedWeight() const;

 private:
  void Index();
  void Reindex();

  std::vector<Step> steps_;
  QHash<QString, qsizetype> byBody_;  // case-folded body -> first step
  QHash<QString, qsizetype> byText_;  // case-folded text -> first step
};

}  // namespace vidoka::install
