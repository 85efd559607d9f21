/*
 * Reads the command line into StartOptions one argument at a time, so a later argument overrides
 * an earlier one of the same kind. Switches compare in upper case, but the project and log names
 * keep the case they were typed in. The log is a process-wide file name held in a function-local
 * static: BeginLog sets it after optionally deleting the old file, and WriteLog reopens that file
 * for each text. VersionText packs release and build into one number.
 */
#include "appkit/StartUp.h"

#include <QFile>
#include <QFileInfo>

#include <string>

#include "platform/qt/Cp1250Qt.h"

namespace vidoka::appkit {

namespace {

QString& LogFileName() {
  // Empty until SetLogFile is called, which means no log is written.
  static QString name;
  return name;
}

// The log name after "=": absolute when its second character is ':' or '\'
// (and on POSIX when it begins with '/'), else under the program folder.
QString LogNameFromArgument(const QString& typed, const QString& programFolder) {
  // Everything after the first '=' is taken and cut to 255 characters; "/LOG=start.log" gives
  // "start.log".
  QString name = typed.mid(typed.indexOf(u'=') + 1).left(kMaxLogNameLength);
  if (name.isEmpty()) return name;
  // "C:\x.log" and "\\srv\x.log" count as absolute by their second character, but "\x.log" does
  // not.
  bool absolute = name.size() >= 2 && (name[1] == u':' || name[1] == u'\\');
#ifndef _WIN32
  absolute = absolute || name.startsWith(u'/');
#endif
  // programFolder is put in front as written, so it must end with a separator.
  return absolute ? name : programFolder + name;
}

// The executable's path with its extension replaced by ".log" (added when
// it has none, as on POSIX).
QString DefaultLogName(const QString& executablePath) {
  const QFileInfo info(executablePath);
  const QString file = info.fileName();
  // dot > 0 keeps a name such as ".x" whole, giving ".x.log"; "VidokaLogo.exe" gives
  // "VidokaLogo.log", and "VidokaLogo" gives the same.
  const qsizetype dot = file.lastIndexOf(u'.');
  const QString base = dot > 0 ? file.left(dot) : file;
  // The folder part is taken as written in executablePath, trailing separator included.
  QString folder = executablePath.left(executablePath.size() - file.size());
  return folder + base + QStringLiteral(".log");
}

}  // namespace

StartOptions ParseCommandLine(const QStringList& arguments, const QString& programFolder,
                              const QString& executablePath) {
  StartOptions options;
  for (const QString& argument : arguments) {
    const QString upper = argument.toUpper();
    // Only "--help" itself matches, in exactly this case; any other argument beginning with "--"
    // falls through to become the project.
    if (argument == QLatin1String("--help")) {
      options.help = true;
    } else if (upper == QLatin1String("/NOLOGO") || upper == QLatin1String("/NOSPLASH")) {
      options.splashOff = true;
    } else if (upper == QLatin1String("/APPENDLOG")) {
      options.appendLog = true;
    } else if (upper.startsWith(QLatin1String("/LOG"))) {
      // "/LOG=" gives an empty name and turns the log off again.
      options.logFile = argument.contains(u'=') ? LogNameFromArgument(argument, programFolder)
                                                : DefaultLogName(executablePath);
    } else if (!argument.startsWith(u'/')) {
      options.project = argument;
    } else {
#ifndef _WIN32
      // None of the switches: on POSIX an absolute path.
      options.project = argument;
#endif
    }
  }
  return options;
}

QString CommandLineHelp() {
  return QStringLiteral(
      "Usage: VidokaLogo [switches] [project]\n"
      "\n"
      "  /NOLOGO, /NOSPLASH  start without the splash picture\n"
      "  /LOG[=file]         write the start-up log (default: the program's path with .log;\n"
      "                      a relative file name is taken in the program folder)\n"
      "  /APPENDLOG          append to an existing log instead of replacing it\n"
      "  project             a project file (.lgx) to open; without extension .lgx is added,\n"
      "                      a relative name is taken in the program folder\n"
      "  --help              show this text and exit\n"
      "\n"
      "Switches are not case-sensitive. Any other argument beginning with '/' is\n"
      "taken as the absolute path of a project.\n");
}

void SetLogFile(const QString& file) { LogFileName() = file; }

void BeginLog(const QString& file, bool append) {
  // A failed removal is ignored; an empty name removes nothing and means no log.
  if (!file.isEmpty() && !append) QFile::remove(file);
  SetLogFile(file);
}

void WriteLog(const QString& text) {
  const QString& name = LogFileName();
  if (name.isEmpty()) return;
  QFile file(name);
  // Append creates the file when it is missing. An open failure drops the text silently.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  const std::string bytes = platform::ToCp1250(text);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.flush();
  file.close();
}

void WriteLogLine(const QString& text) { WriteLog(text + QStringLiteral("\r\n")); }

QString VersionText(int major, int minor, int release, int build) {
  return QStringLiteral("%1.%2.%3.")
      .arg(major % 256)
      .arg(minor % 256)
      .arg((release % 256) * 256 + build % 256);
}

QString VersionText(const QString& dotted) {
  int parts[4] = {0, 0, 0, 0};
  const QStringList pieces = dotted.split(u'.');
  // Parts beyond the fourth are ignored and missing ones stay 0, so "2.0" gives "2.0.0.".
  for (int i = 0; i < 4 && i < pieces.size(); ++i) {
    bool ok = false;
    const int value = pieces[i].trimmed().toInt(&ok);
    // A part that is negative or not a number becomes 0.
    parts[i] = ok && value >= 0 ? value : 0;
  }
  return VersionText(parts[0], parts[1], parts[2], parts[3]);
}

}  // namespace vidoka::appkit
