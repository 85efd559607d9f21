/*
 * Implements the file-name rules of the main window's commands with plain string work. A name is
 * split at its last separator or drive colon, and its extension is the last dot inside that file
 * part. Folders get a trailing '/' before names are joined to them. Only FindHelpFile looks at the
 * disk; the other functions only derive project, background, caption, program and argument
 * strings.
 */
#include "appkit/Commands.h"

#include <QFileInfo>

namespace vidoka::appkit {

namespace {

bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Where the file part of a name begins: after its last separator or drive
// colon.
qsizetype FilePartStart(const QString& name) {
  // The scan runs from the end, so 'C:\a\b.txt' gives 5, the index of 'b'. A name with no
  // separator or colon gives 0, and the whole name is then the file part.
  for (qsizetype i = name.size(); i > 0; --i) {
    const QChar c = name[i - 1];
    if (IsSeparator(c) || c == u':') return i;
  }
  return 0;
}

QString WithTrailingSeparator(const QString& folder) {
  if (folder.isEmpty() || IsSeparator(folder.back())) return folder;
  return folder + u'/';
}

// Both separators made one, for comparing folders.
QString ComparableFolder(const QString& folder) {
  QString out = WithTrailingSeparator(folder);
  out.replace(u'\\', u'/');
  return out;
}

}  // namespace

bool IsAbsoluteFileName(const QString& name) {
  if (name.size() >= 2 && name[1] == u':') return true;
  if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) return true;
#ifndef _WIN32
  if (name.startsWith(u'/')) return true;
#endif
  return false;
}

QString FileExtension(const QString& name) {
  const qsizetype start = FilePartStart(name);
  const qsizetype dot = name.lastIndexOf(u'.');
  // A dot before the file part belongs to a folder: 'dir.x/file' has start 6 and dot 3, so it has
  // no extension. A file part that begins with a dot, such as '.lgx', is all extension.
  return dot >= start && dot >= 0 ? name.mid(dot) : QString();
}

QString WithoutExtension(const QString& name) {
  return name.left(name.size() - FileExtension(name).size());
}

QString ProjectFileName(const QString& name, const QString& programFolder) {
  QString file = name;
  if (FileExtension(file).isEmpty()) file += QStringLiteral(".lgx");
  if (!IsAbsoluteFileName(file)) file = WithTrailingSeparator(programFolder) + file;
  return file;
}

QString CaptionName(const QString& projectFile, const QString& projectFolder) {
  if (projectFile.isEmpty()) return QString();
  const qsizetype fileStart = FilePartStart(projectFile);
  const QString folder = ComparableFolder(projectFile.left(fileStart));
  const QString project = ComparableFolder(projectFolder);
  QString shown;
  // Only the compared copies have their separators unified. With Project folder 'C:/Logo/', the
  // file 'C:\Logo\sub\a.lgx' compares as 'C:/Logo/sub/' and lies deeper, so the shown name is
  // mid(8) of the original, 'sub\a.lgx', which becomes 'sub\a' once the extension is removed.
  if (!project.isEmpty() && folder.compare(project, Qt::CaseInsensitive) == 0) {
    shown = projectFile.mid(fileStart);
  } else if (!project.isEmpty() && folder.size() > project.size() &&
             folder.startsWith(project, Qt::CaseInsensitive)) {
    shown = projectFile.mid(project.size()).left(255);
  } else {
    shown = projectFile;
  }
  return WithoutExtension(shown);
}

QString WindowCaption(const QString& shownName, const QString& programName) {
  return QStringLiteral("%1 \u2013 %2").arg(shownName, programName);
}

QStringList BackgroundCandidates(const QString& name, const QString& backgroundFolder) {
  const QString file = IsAbsoluteFileName(name) ? name : WithTrailingSeparator(backgroundFolder) + name;
  const QString base = WithoutExtension(file);
  return {file, base + QStringLiteral(".bmp"), base + QStringLiteral(".jpg")};
}

QString FindHelpFile(const QString& helpFolder, const QString& languageCode) {
  const QString folder = WithTrailingSeparator(helpFolder);
  // The language-specific name is tried before the plain one, and '.html' before '.chm' for each
  // name, so a language '.chm' wins over a plain '.html'.
  for (const QString& base : {QStringLiteral("VidokaLogo_") + languageCode, QStringLiteral("VidokaLogo")}) {
    for (const char* ext : {".html", ".chm"}) {
      const QString file = folder + base + QLatin1String(ext);
      if (QFileInfo(file).isFile()) return file;
    }
  }
  return QString();
}

QString ProgramPath(const QString& folder, const QString& baseName) {
#ifdef _WIN32
  return WithTrailingSeparator(folder) + baseName + QStringLiteral(".exe");
#else
  return WithTrailingSeparator(folder) + baseName;
#endif
}

QString WebArguments(quint64 windowHandle, const QString& settingsKey, const QString& updateId,
                     const QString& languageCode) {
  return QStringLiteral("/P=%1 /REG=%2 /URL=%3 /LNG=%4")
      .arg(QString::number(windowHandle), settingsKey, updateId, languageCode);
}

}  // namespace vidoka::appkit
