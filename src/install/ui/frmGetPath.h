// The folder dialog of the PLACE page: a read-only tree of the file system's
// folders, from the root down. It opens at the folder part of the path box's
// text, or at the deepest of its parents that exists, so that a destination
// whose last folders are still to be made opens where it would be made.
// Double-clicking a folder is OK. The wizard turns the chosen folder into
// the path box's text (PathFromChosenFolder).
#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace vidoka::install::ui {

class TGetPathDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TGetPathDlg(QWidget* parent);

  // The caption (text 1012) and the OK and Cancel captions (1054, 1052).
  void SetTexts(const QString& caption, const QString& ok, const QString& cancel);
  // Selects and expands the folder where the dialog opens for the path
  // box's text.
  void OpenAt(const QString& pathText);
  // Selects a folder (one that exists); false when it cannot.
  bool SelectFolder(const QString& folder);
  // The selected folder's path, "" when nothing with a path is selected.
  QString SelectedFolder() const;

  QTreeView* tvFolders = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  QFileSystemModel* model_ = nullptr;
};

}  // namespace vidoka::install::ui
