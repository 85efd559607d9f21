// The start of VidokaLogo without its windows: the command line and the
// start-up log.
//
// Command line. Every argument is compared in upper case:
//   /NOLOGO, /NOSPLASH   no splash picture
//   /LOG[=file]          write the start-up log (any argument that begins
//                        with /LOG, so /LOGO as well)
//   /APPENDLOG           keep an existing log and append to it
//   anything else        the project to open (as typed; the last one counts)
// On Windows an unknown argument beginning with '/' is an unknown switch and
// is ignored. On POSIX such an argument is an absolute path, so it is taken
// as the project name instead. "--help" asks for the list of switches.
//
// Log file of a /LOG argument: the text after its first '=' as typed, at
// most 255 characters; a name that is shorter than two characters, or whose
// second character is neither ':' nor '\' (and, on POSIX, that does not
// begin with '/'), gets the program folder put in front of it. Without '=' it
// is the executable's path with its extension replaced by ".log"; an '='
// with nothing after it switches the log off again.
//
// Log writing: each text is appended unchanged (callers add CR LF where a
// line ends) to the file, which is opened, written, flushed and closed for
// every text, so the log is complete even when the program dies later. Any
// failure is ignored.
#pragma once

#include <QString>
#include <QStringList>

namespace vidoka::appkit {

inline constexpr int kMaxLogNameLength = 255;

struct StartOptions {
  bool splashOff = false;
  QString logFile;  // empty: no log
  bool appendLog = false;
  QString project;  // empty: none
  bool help = false;
};

// Reads the arguments that follow the program's own name.
StartOptions ParseCommandLine(const QStringList& arguments, const QString& programFolder,
                              const QString& executablePath);

// The text "--help" prints: the switches, one a line.
QString CommandLineHelp();

// ---- The start-up log (process-wide) --------------------------------------

// Sets the log file name; empty means no log.
void SetLogFile(const QString& file);
// Deletes the log file unless appending is asked for, then keeps its name.
void BeginLog(const QString& file, bool append);
// Appends the text as code-page-1250 bytes; nothing when there is no log.
void WriteLog(const QString& text);
// The text followed by CR LF.
void WriteLogLine(const QString& text);

// ---- Version ------------------------------------------------------------

// "%d.%d.%d." of a four-part file version: major and minor each modulo 256,
// then (release modulo 256) * 256 + (build modulo 256). 2.0.1.130 gives
// "2.0.386.".
QString VersionText(int major, int minor, int release, int build);
// The same for a dotted version text ("2.0.0", "2.0.1.130"); missing or
// unreadable parts count as 0.
QString VersionText(const QString& dotted);

}  // namespace vidoka::appkit
