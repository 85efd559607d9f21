/*
 * Builds a fixed-size folder picker over a read-only file system model that lists only directories
 * and drives, starting from the file system root. OpenAt turns the path box's text into a start
 * folder through FolderDialogStart, then SelectFolder expands every parent of that folder and
 * makes it current. After exec returns, SelectedFolder reads the current index back as a path.
 * SetTexts only relabels the caption and the two buttons, so it can be called again whenever the
 * language changes.
 */
#include "install/ui/frmGetPath.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include "install/WizardPages.h"

namespace vidoka::install::ui {

TGetPathDlg::TGetPathDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TGetPathDlg"));
  setFixedSize(310, 280);
  setWindowTitle(QStringLiteral("Vidoka Installer"));
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setReadOnly(true);
  model_->setRootPath(QDir::rootPath());
  tvFolders = new QTreeView(this);
  tvFolders->setObjectName(QStringLiteral("tvFolders"));
  tvFolders->setGeometry(10, 10, 290, 220);
  tvFolders->setModel(model_);
  tvFolders->setHeaderHidden(true);
  // Column 0 holds the name; the model's other columns are hidden so the tree shows folder names
  // only.
  for (int column = 1; column < model_->columnCount(); ++column) tvFolders->hideColumn(column);
  tvFolders->setEditTriggers(QAbstractItemView::NoEditTriggers);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setGeometry(145, 244, 75, 25);
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setGeometry(225, 244, 75, 25);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // A double-click accepts only on a real folder, so double-clicking empty space leaves the dialog
  // open.
  connect(tvFolders, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) accept();
  });
}

void TGetPathDlg::SetTexts(const QString& caption, const QString& ok, const QString& cancel) {
  setWindowTitle(caption);
  btnOK->setText(ok);
  btnCancel->setText(cancel);
}

bool TGetPathDlg::SelectFolder(const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
  // The model finds a node only by an absolute, cleaned path; for a path it cannot place, the
  // index is invalid and the method returns false.
  const QModelIndex index = model_->index(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
  if (!index.isValid()) return false;
  // Each ancestor is expanded first, because a node inside a collapsed parent cannot be shown or
  // scrolled to.
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) tvFolders->expand(up);
  tvFolders->expand(index);
  tvFolders->setCurrentIndex(index);
  tvFolders->scrollTo(index);
  return true;
}

void TGetPathDlg::OpenAt(const QString& pathText) {
  QString start = FolderDialogStart(pathText);
  // A start that is empty or relative cannot be looked up in the model, so the root is used
  // instead.
  if (start.isEmpty() || !QFileInfo(start).isAbsolute()) start = QDir::rootPath();
  // When the start folder cannot be selected, the root is selected as a last resort; the root's
  // own result is not checked.
  if (!SelectFolder(start)) SelectFolder(QDir::rootPath());
}

QString TGetPathDlg::SelectedFolder() const {
  const QModelIndex index = tvFolders->currentIndex();
  return index.isValid() ? model_->filePath(index) : QString();
}

}  // namespace vidoka::install::ui
