// What the package tool packs. From a description folder (install.ini,
// install.inf and the installer's own files, such as !INSTALL\...) and a
// product tree (the staged files), it chooses the package's files and
// writes the install.inf the package carries:
//
// - every file of the description folder, under its path;
// - every file of the tree that a COPY or UPD job of the script takes from
//   %SRCROOT%, and the uninstaller ("uninstall") when the tree has one;
// - install.inf rewritten so that each job copying several files
//   ("%SRCROOT%\Clothes\*.*", "%SRCROOT%\!INSTALL\install_*.lng") becomes one
//   job per file. The installer looks for such patterns only among loose
//   files, never in its package, so a packaged installer needs its files
//   named one by one. A folder copy ("*.*") takes the folder's subfolders as
//   well, each with its MAKEDIR job, as the installer would.
//
// A single-file job whose file neither folder has is kept (it adds no step
// when installing) and reported in the warnings.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vidoka::install {

struct PackedFile {
  QString name;  // package name, with backslashes
  QString path;  // on disk; empty for `script`
};

struct PackagePlan {
  QList<PackedFile> files;   // in package order
  QByteArray script;         // install.inf as packed (code page 1250, CR LF)
  QStringList warnings;
};

bool PlanPackage(const QString& descriptionFolder, const QString& treeFolder, PackagePlan* plan,
                 QString* error);

}  // namespace vidoka::install
