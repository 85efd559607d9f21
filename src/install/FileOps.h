// File operations of the installer and the uninstaller. Every file is
// written to a temporary file in its folder and renamed over the target, so
// a failure never leaves half a file; every failure answers false with a
// one-line reason.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vidoka::install {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, bool executable,
                         QString* error);
// Copies a file (keeping its permissions, and making it writable for its
// owner).
bool CopyFileAtomically(const QString& source, const QString& destination, QString* error);
// Creates a folder with its missing parents. `created` receives the folders
// that did not exist, the outermost first (each without a trailing
// separator).
bool CreateFolderChain(const QString& folder, QStringList* created, QString* error);
// Deletes a file, read-only or not. True when it is gone (or was never there).
bool RemoveFile(const QString& path, QString* error);
// Removes an empty folder. True when it is gone; false when it is not empty
// or cannot be removed.
bool RemoveEmptyFolder(const QString& folder);
bool IsEmptyFolder(const QString& folder);
// Owner write permission off (read-only) or on.
void SetReadOnly(const QString& path, bool readOnly);
// The installer's own folder below the destination for the log and the
// uninstaller: an existing subfolder named "system" in any letter case, else
// "System". Answered with a trailing '/'.
QString SystemFolderOf(const QString& destination);

}  // namespace vidoka::install
