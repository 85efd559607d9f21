/*
 * Pure string helpers for installer paths; none of them touch the file system. Both '/' and '\'
 * count as separators throughout, and DiskPath is the one that produces the '/'-only form the
 * comparisons rely on.
 */
#include "install/InstallPaths.h"

namespace vidoka::install {

bool IsPathSeparator(QChar c) { return c == u'/' || c == u'\\'; }

QString DiskPath(const QString& name) {
  QString out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (!IsPathSeparator(c)) {
      out += c;
    } else if (i < 2 || !out.endsWith(u'/')) {
      out += u'/';
    }
  }
  return out;
}

QString FileNameOf(const QString& name) {
  qsizetype i = name.size();
  while (i > 0 && !IsPathSeparator(name[i - 1])) --i;
  return name.mid(i);
}

QString FolderOf(const QString& name) {
  qsizetype i = name.size();
  while (i > 0 && !IsPathSeparator(name[i - 1])) --i;
  return name.left(i);
}

bool EndsWithSeparator(const QString& name) { return !name.isEmpty() && IsPathSeparator(name.back()); }

QString WithSeparator(const QString& folder) {
  if (folder.isEmpty() || EndsWithSeparator(folder)) return folder;
  return folder + u'/';
}

QString WithoutSeparator(const QString& folder) {
  QString out = folder;
  while (out.size() > 1 && EndsWithSeparator(out)) out.chop(1);
  return out;
}

bool IsAbsolutePath(const QString& name) { return !name.isEmpty() && IsPathSeparator(name[0]); }

// Each part between separators, and the part after the last one, is checked. ". ." and "..." count
// as parent parts, but "a.." does not.
bool HasParentPart(const QString& name) {
  qsizetype start = 0;
  for (qsizetype i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsPathSeparator(name[i])) {
      int dots = 0;
      bool onlyDots = true;
      for (qsizetype j = start; j < i; ++j) {
        if (name[j] == u'.') {
          ++dots;
        } else if (name[j] != u' ') {
          onlyDots = false;
          break;
        }
      }
      if (onlyDots && dots >= 2) return true;
      start = i + 1;
    }
  }
  return false;
}

bool IsInsideFolder(const QString& path, const QString& folder) {
  const QString p = WithoutSeparator(DiskPath(path));
  const QString f = WithoutSeparator(DiskPath(folder));
  if (f.isEmpty() || p.isEmpty()) return false;
  if (p == f) return true;
  // The root needs its own case because "/" + '/' would be "//", which no DiskPath result begins
  // with except a share.
  if (f == QStringLiteral("/")) return p.startsWith(u'/');
  return p.startsWith(f + u'/');
}

QString ChangeExtension(const QString& name, const QString& extension) {
  const qsizetype start = name.size() - FileNameOf(name).size();
  const qsizetype dot = name.lastIndexOf(u'.');
  // A dot outside the last part, or no dot at all (lastIndexOf gives -1), appends instead:
  // "dir.d/file" with ".bak" gives "dir.d/file.bak".
  if (dot < start) return name + extension;
  return name.left(dot) + extension;
}

QString RelativeTo(const QString& path, const QString& folder) {
  const QString p = DiskPath(path);
  const QString f = WithSeparator(DiskPath(folder));
  // The prefix includes the separator, so "/opt/ab" is not below "/opt/a". A path that is not
  // below comes back in its original spelling, not as DiskPath gives it.
  if (!f.isEmpty() && p.startsWith(f)) return p.mid(f.size());
  return path;
}

}  // namespace vidoka::install
