/*
 * Resolves the session's folders from a given process environment. For each XDG user folder it
 * tries, in order, an absolute value of the variable, then the key's line in user-dirs.dirs under
 * configHome, then a fixed name under home. configHome is resolved before the user folders because
 * the file is read from it.
 */
#include "install/UserFolders.h"

#include <QDir>
#include <QFile>

#include "install/InstallPaths.h"

namespace vidoka::install {
namespace {

// Gives "" for an empty or relative value, so the caller falls through to its next source.
QString Absolute(const QString& value) {
  return IsAbsolutePath(value) ? WithoutSeparator(DiskPath(value)) : QString();
}

// The folder a user-dirs.dirs line gives for `key`: XDG_x_DIR="$HOME/..." or
// an absolute path, in double quotes.
QString UserDirsValue(const QString& configHome, const QString& home, const QString& key) {
  QFile file(configHome + QStringLiteral("/user-dirs.dirs"));
  // A file that is missing, cannot be opened or is larger than 64 KiB gives nothing.
  if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024) return QString();
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    // The first line that starts with the key and '=' wins. A commented-out line starts with '#'
    // after trimming, so it never matches.
    if (!line.startsWith(key + u'=')) continue;
    QString value = line.mid(key.size() + 1).trimmed();
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') {
      value = value.mid(1, value.size() - 2);
    }
    // "$HOME/Pictures" keeps "/Pictures" from mid(5), giving home + "/Pictures".
    if (value.startsWith(QStringLiteral("$HOME/"))) return Absolute(home + value.mid(5));
    if (value == QStringLiteral("$HOME")) return home;
    // Any other value must be an absolute path; a relative one gives "".
    return Absolute(value);
  }
  return QString();
}

QString XdgUserDir(const QProcessEnvironment& env, const QString& configHome, const QString& home,
                   const QString& key, const QString& fallback) {
  QString value = Absolute(env.value(key));
  if (value.isEmpty()) value = UserDirsValue(configHome, home, key);
  if (value.isEmpty()) value = home + u'/' + fallback;
  return value;
}

}  // namespace

UserFolders UserFoldersOf(const QProcessEnvironment& env) {
  UserFolders f;
  f.home = Absolute(env.value(QStringLiteral("HOME")));
  // Used when HOME is unset or is not absolute.
  if (f.home.isEmpty()) f.home = WithoutSeparator(QDir::homePath());
  f.dataHome = Absolute(env.value(QStringLiteral("XDG_DATA_HOME")));
  if (f.dataHome.isEmpty()) f.dataHome = f.home + QStringLiteral("/.local/share");
  f.configHome = Absolute(env.value(QStringLiteral("XDG_CONFIG_HOME")));
  if (f.configHome.isEmpty()) f.configHome = f.home + QStringLiteral("/.config");
  f.applications = f.dataHome + QStringLiteral("/applications");
  f.desktop = XdgUserDir(env, f.configHome, f.home, QStringLiteral("XDG_DESKTOP_DIR"),
                         QStringLiteral("Desktop"));
  f.documents = XdgUserDir(env, f.configHome, f.home, QStringLiteral("XDG_DOCUMENTS_DIR"),
                           QStringLiteral("Documents"));
  f.publicShare = XdgUserDir(env, f.configHome, f.home, QStringLiteral("XDG_PUBLICSHARE_DIR"),
                             QStringLiteral("Public"));
  // Products go straight under dataHome by default.
  f.programs = f.dataHome;
  f.mimePackages = f.dataHome + QStringLiteral("/mime/packages");
  return f;
}

UserFolders CurrentUserFolders() { return UserFoldersOf(QProcessEnvironment::systemEnvironment()); }

}  // namespace vidoka::install
