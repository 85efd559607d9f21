/*
 * Turns the names typed in the sound and media dialogs into file paths. The last part of a name
 * begins after the last "\", "/" or ":", an extension is a dot inside that part, and relative
 * names are joined to the sound folder. The existence checks convert separators for this platform
 * before asking the file system.
 */
#include "media/MediaFiles.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/Paths.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::media {
namespace {

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// Where the last part of the name begins.
qsizetype LastPartStart(const QString& name) {
  qsizetype i = name.size();
  while (i > 0 && !IsSeparator(name[i - 1]) && name[i - 1] != QLatin1Char(':')) --i;
  return i;
}

qsizetype ExtensionStart(const QString& name) {
  const qsizetype part = LastPartStart(name);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot that belongs to a folder is not an extension: for "a.b\c" lastIndexOf gives 1, the last
  // part starts at 4, so -1 comes back.
  return dot >= part ? dot : -1;
}

QString WithFolder(const QString& name, const QString& folder) {
  if (IsAbsoluteFileName(name) || folder.isEmpty()) return name;
  if (IsSeparator(folder.back())) return folder + name;
  return folder + QLatin1Char('/') + name;
}

}  // namespace

bool IsAbsoluteFileName(const QString& name) {
  // The structure characters are ASCII, so the code page loses nothing here.
  return platform::IsAbsoluteName(platform::ToCp1250(name));
}

bool HasFileExtension(const QString& name) { return ExtensionStart(name) >= 0; }

QString ChangeFileExtension(const QString& name, const QString& ext) {
  const qsizetype dot = ExtensionStart(name);
  return (dot >= 0 ? name.left(dot) : name) + ext;
}

QString NativeFileName(const QString& name) {
#ifdef _WIN32
  return QDir::toNativeSeparators(name);
#else
  QString out = name;
  out.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return out;
#endif
}

QString BareFileName(const QString& name) {
  const QString last = name.mid(LastPartStart(name));
  const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
  return dot >= 0 ? last.left(dot) : last;
}

QString RecordingTarget(const QString& text, const QString& soundFolder) {
  // The extension is always replaced, so "take.mp3" becomes "take.wav" inside the sound folder.
  return WithFolder(ChangeFileExtension(text.trimmed(), QStringLiteral(".wav")), soundFolder);
}

QString MediaFileFromText(const QString& text, const QString& soundFolder) {
  const QString name = HasFileExtension(text) ? text : text + QStringLiteral(".wav");
  return WithFolder(name, soundFolder);
}

bool FileExists(const QString& name) {
  return !name.isEmpty() && QFileInfo(NativeFileName(name)).isFile();
}

bool FolderOfFileExists(const QString& name) {
  if (name.isEmpty()) return false;
  const QFileInfo info(NativeFileName(name));
  return info.absoluteDir().exists();
}

}  // namespace vidoka::media
