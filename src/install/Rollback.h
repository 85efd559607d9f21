// Undoing the steps of an aborted installation, the last carried out
// first. Each step's undo-form log entry (see UninstallLog.h) names what is
// undone and by how much the removal progress goes down; its UndoRecord
// says what was there before:
//
//   FILE(path)|size  the file is deleted, or the earlier file put back;
//                    progress - size (1 when the size is not a number)
//   MAKEDIR(folder)  a folder this installation created is removed when it
//                    is empty (five tries, `wait` between them); progress - 1
//   SETKEY(...)      the value is deleted, or its earlier value written
//                    back; a key made for it goes when it is left empty;
//                    progress - 1
//   CREATEKEY(...)   a key this installation created is deleted; progress - 1
//   others           progress - 1
//
// A step that cannot be undone (a file in use, a folder not empty) is
// passed over; Undo answers false and the reason for the caller to show.
#pragma once

#include <QString>
#include <functional>

#include "install/Steps.h"

namespace vidoka::install {

class Rollback {
 public:
  // `removeLabel` is the [REMOVE] LabelRemove text; `destination` the
  // destination folder (labels show paths below it without it).
  Rollback(QString registryFolder, QString destination, QString removeLabel);

  // Undoes one carried-out step; answers how much the removal progress
  // goes down in `progress`.
  bool Undo(const Step& step, qint64* progress, QString* error);

  std::function<void(const QString&)> onLabel;
  // Waits between tries of removing a folder (about 100 ms).
  std::function<void()> wait;

 private:
  void Label(const QString& item) const;

  QString registryFolder_;
  QString destination_;
  QString removeLabel_;
};

}  // namespace vidoka::install
