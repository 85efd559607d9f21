// File names inside the installer. Names come from description files and
// scripts written for Windows as well as for Linux, so '\' and '/' both
// separate folders; on the disk every name uses '/'. Folders are kept with a
// trailing separator where the installer's rules say so.
#pragma once

#include <QString>

namespace vidoka::install {

bool IsPathSeparator(QChar c);
// Every '\' turned into '/', and runs of separators made single (except a
// leading pair, which names a network share on Windows).
QString DiskPath(const QString& name);
// The part after the last separator.
QString FileNameOf(const QString& name);
// The part up to and including the last separator ("" when there is none).
QString FolderOf(const QString& name);
bool EndsWithSeparator(const QString& name);
// The folder with '/' appended unless it already ends with a separator; an
// empty folder stays empty.
QString WithSeparator(const QString& folder);
// The folder without its trailing separators ("/" stays "/").
QString WithoutSeparator(const QString& folder);
// Absolute on this system: begins with '/' (or a separator pair).
bool IsAbsolutePath(const QString& name);
// True when a part of the name is "..", or made only of dots and blanks with
// at least two dots.
bool HasParentPart(const QString& name);
// True when `path` is `folder` itself or lies below it (both absolute, as
// DiskPath gives them; letter case counts, as on the Linux file system).
bool IsInsideFolder(const QString& path, const QString& folder);
// The name with its extension (from the last '.' of the last part) replaced
// by `extension`, which carries its own dot.
QString ChangeExtension(const QString& name, const QString& extension);
// `path` relative to `folder` when it lies below it, else `path` unchanged.
QString RelativeTo(const QString& path, const QString& folder);

}  // namespace vidoka::install
