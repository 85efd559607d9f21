/*
 * Parses the command-line switches and reads and writes the settings kept between runs. Settings
 * are read from the registry key first, and the ini file's WorkPath then overrides the registry's
 * value. The work path is stored relative to the program folder when it lies inside it
 * (StoredWorkPath) and is turned back into a folder ending in a separator (ResolveWorkFolder).
 * Window bounds are kept as ten comma-separated integers.
 */
#include "animator/StartOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <algorithm>

#include "animator/AnimatorTypes.h"
#include "platform/qt/Registry.h"

namespace vidoka::animator {

namespace {

// A whole decimal number (blanks around it allowed), or nullopt.
std::optional<int> Number(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

bool IsPosix() {
#ifdef Q_OS_WIN
  return false;
#else
  return true;
#endif
}

QString WithSeparator(QString folder) {
  if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
  return folder;
}

// A value of an ini file as the system's profile functions read it:
// section and key compared without regard to case, blanks around the value
// dropped. Files larger than 64 KiB are not read.
std::optional<QString> ReadIniValue(const QString& path, const QString& section, const QString& key) {
  QFile file(path);
  // An empty path, an unreadable file or a file over 64 KiB gives nullopt, so a missing ini file
  // leaves the registry's value in place.
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024) return std::nullopt;
  bool inSection = false;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(u'[')) {
      // A header line decides whether the keys after it belong to the section. "[general ]"
      // matches, while a header missing its closing bracket ends the section.
      inSection = line.endsWith(u']') && line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // eq > 0 skips lines without "=" and lines that begin with it. The first matching key inside
    // the section is returned.
    if (inSection && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
      return line.mid(eq + 1).trimmed();
    }
  }
  return std::nullopt;
}

}  // namespace

TAnimatorOptions ParseAnimatorArguments(const QStringList& arguments) {
  TAnimatorOptions o;
  for (const QString& argument : arguments) {
    // Switches are recognised on the upper-cased copy, but values and the document path are taken
    // from the original text, so their case is kept.
    const QString upper = argument.toUpper();
    if (upper == QLatin1String("--HELP") || upper == QLatin1String("-H")) {
      o.help = true;
    } else if (upper == QLatin1String("/NOLOGO") || upper == QLatin1String("/NOSPLASH")) {
      o.splash = false;
    } else if (upper.startsWith(QLatin1String("/PHASES="))) {
      // mid(8) skips "/PHASES=". A non-number gives 1, /PHASES=0 is raised to 1, and values above
      // kMaxPhases are lowered to it.
      o.phases = std::clamp(Number(argument.mid(8)).value_or(1), 1, kMaxPhases);
    } else if (upper == QLatin1String("/LOGO")) {
      o.costumeMode = true;
    } else if (upper.startsWith(QLatin1String("/W=")) || upper.startsWith(QLatin1String("/H="))) {
      const std::optional<int> n = Number(argument.mid(3));
      // upper[1] tells W from H. A size that is out of range or not a number is ignored, so the
      // earlier value stays.
      if (n && *n >= 1 && *n <= kMaxPhaseSide) (upper[1] == u'W' ? o.width : o.height) = *n;
    } else if (upper.startsWith(QLatin1String("/FIXWH"))) {
      o.fixedSize = true;
    } else if (upper.startsWith(QLatin1String("/Z="))) {
      const std::optional<int> n = Number(argument.mid(3));
      // Negative zooms are ignored, and /Z=50 becomes kMaxZoom.
      if (n && *n >= 0) o.zoom = std::min(*n, kMaxZoom);
    } else if (upper.startsWith(QLatin1String("/GRID"))) {
      o.grid = true;
    } else if (!argument.startsWith(u'/') || IsPosix()) {
      if (!argument.isEmpty()) o.documentPath = argument;
    }
  }
  return o;
}

QString AnimatorHelpText() {
  return QStringLiteral(
      "Animator [switches] [document]\n"
      "  /LOGO            costume mode: save closes the program\n"
      "  /NOLOGO, /NOSPLASH  no splash window\n"
      "  /PHASES=n        open a bitmap as n phases side by side\n"
      "  /W=n, /H=n       size of new pictures (default 100 x 100)\n"
      "  /FIXWH           new pictures take that size without asking\n"
      "  /Z=n             start zoom 1..30; 0 fits the picture to the window\n"
      "  /GRID            show the grid at start\n"
      "  document         a .bmp, .lgf, .ico, .cur or .ani file; a missing one is made new\n");
}

QString AnimatorKey() { return QStringLiteral("Software\\Vidoka\\Animator\\"); }

QString AnimatorIniPath(const QString& executablePath) {
  const QFileInfo info(executablePath);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".ini"));
}

TAnimatorSettings ReadAnimatorSettings(platform::Registry& user, const QString& iniPath) {
  TAnimatorSettings s;
  // Each value is copied only when it reads Ok, so a missing value keeps the struct's default and
  // leaves its has-flag false.
  if (user.OpenKeyReadOnly(AnimatorKey())) {
    bool advanced = false;
    if (user.ReadBool(QStringLiteral("UseAdvanced"), advanced) == platform::RegistryStatus::Ok) {
      s.useAdvanced = advanced;
      s.hasAdvanced = true;
    }
    QString text;
    if (user.ReadString(QStringLiteral("WorkPath"), text) == platform::RegistryStatus::Ok) {
      s.workPath = text;
      s.hasWorkPath = true;
    }
    if (user.ReadString(QStringLiteral("MainBounds"), text) == platform::RegistryStatus::Ok) s.mainBounds = text;
    user.CloseKey();
  }
  // This is read after the registry, so the ini file's WorkPath takes precedence.
  if (const std::optional<QString> value = ReadIniValue(iniPath, QStringLiteral("GENERAL"), QStringLiteral("WorkPath"))) {
    s.workPath = *value;
    s.hasWorkPath = true;
  }
  return s;
}

bool WriteAnimatorSettings(platform::Registry& user, bool useAdvanced, const QString& mainBounds,
                           const QString& workFolder, const QString& programFolder) {
  if (!user.OpenKey(AnimatorKey(), true)) return false;
  bool ok = user.WriteBool(QStringLiteral("UseAdvanced"), useAdvanced);
  // The call comes before "&& ok", so every write is attempted even after an earlier one failed.
  ok = user.WriteString(QStringLiteral("MainBounds"), mainBounds) && ok;
  ok = user.WriteString(QStringLiteral("WorkPath"), StoredWorkPath(workFolder, programFolder)) && ok;
  user.CloseKey();
  return ok;
}

bool WriteWorkPath(platform::Registry& user, const QString& workFolder, const QString& programFolder) {
  if (!user.OpenKey(AnimatorKey(), true)) return false;
  const bool ok = user.WriteString(QStringLiteral("WorkPath"), StoredWorkPath(workFolder, programFolder));
  user.CloseKey();
  return ok;
}

QString ResolveWorkFolder(const QString& stored, const QString& programFolder) {
  QString text = stored;
  // A path counts as absolute when its second character is ":" or a backslash, or on POSIX when it
  // begins with "/". For example, stored "sub" with program folder "/opt/a" is not absolute and
  // gives "/opt/a/sub/".
  const bool absolute = (text.size() >= 3 && (text[1] == u':' || text[1] == u'\\')) ||
                        (IsPosix() && text.startsWith(u'/'));
  if (!absolute) {
    if (text.startsWith(u'\\')) text.remove(0, 1);
    text = WithSeparator(programFolder) + text;
  }
  if (text.isEmpty()) return WithSeparator(programFolder);
  // On POSIX, backslashes in a Windows-style stored path become slashes.
  if (IsPosix()) text.replace(u'\\', u'/');
  return WithSeparator(text);
}

QString StoredWorkPath(const QString& workFolder, const QString& programFolder) {
  // Both paths are cleaned and end with "/". So work "/opt/a/sub" under program "/opt/a" is stored
  // as "sub/", and the program folder itself is stored as an empty string.
  const QString work = WithSeparator(QDir::cleanPath(workFolder));
  const QString program = WithSeparator(QDir::cleanPath(programFolder));
  if (work == program) return {};
  if (work.startsWith(program)) return work.mid(program.size());
  return work;
}

std::optional<std::array<int, 10>> ParseMainBounds(const QString& text) {
  const QStringList parts = text.split(u',');
  // Exactly ten fields are needed, and any field that is not a whole number rejects the whole
  // text.
  if (parts.size() != 10) return std::nullopt;
  std::array<int, 10> values{};
  for (int i = 0; i < 10; ++i) {
    const std::optional<int> n = Number(parts[i]);
    if (!n) return std::nullopt;
    values[static_cast<size_t>(i)] = *n;
  }
  return values;
}

QString FormatMainBounds(const std::array<int, 10>& values) {
  QStringList parts;
  for (int v : values) parts << QString::number(v);
  return parts.join(u',');
}

}  // namespace vidoka::animator
