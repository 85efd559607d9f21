/*
 * Checks the start-up helpers: command-line parsing into StartOptions, the help text, the start
 * log and the version text. ParseCommandLine gets the arguments, the program folder and the
 * executable path, and the table cases show how switches, log names and the project name come out
 * of them. The log tests open each log with BeginLog, write with WriteLog and WriteLogLine, and
 * the fixture switches the log off afterwards. VersionText is checked both from four numbers and
 * from a dotted string.
 */
#include "appkit/StartUp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vidoka::appkit {
namespace {

// Program folder with its trailing separator: relative log names are put straight after it, as in
// /opt/vidoka/trace.txt.
const QString kProgram = QStringLiteral("/opt/vidoka/");
// Executable path without an extension, so the default log name is this path with .log added.
const QString kExe = QStringLiteral("/opt/vidoka/VidokaLogo");

TEST(StartUpCommandLine, ReadsSwitchesAndTheProject) {
  struct Case {
    const char* what;
    QStringList args;
    bool splashOff;
    QString log;
    bool append;
    QString project;
  };
  const QString exeLog = QStringLiteral("/opt/vidoka/VidokaLogo.log");
  // Each case parses only its own arguments. A later switch overrides an earlier one, and any
  // argument that is not a known switch becomes the project, so the last such argument is the one
  // kept.
  const Case cases[] = {
      {"nothing", {}, false, QString(), false, QString()},
      {"/NOLOGO", {QStringLiteral("/NOLOGO")}, true, QString(), false, QString()},
      {"/nosplash in lower case", {QStringLiteral("/nosplash")}, true, QString(), false, QString()},
      {"/log alone: the executable's path with .log", {QStringLiteral("/log")}, false, exeLog, false, QString()},
      {"/LOGO begins with /LOG", {QStringLiteral("/LOGO")}, false, exeLog, false, QString()},
      {"a relative log name goes to the program folder", {QStringLiteral("/LOG=trace.txt")}, false,
       QStringLiteral("/opt/vidoka/trace.txt"), false, QString()},
      {"the log name keeps its letter case", {QStringLiteral("/log=Trace.TXT")}, false,
       QStringLiteral("/opt/vidoka/Trace.TXT"), false, QString()},
      {"a drive name is used unchanged", {QStringLiteral("/LOG=C:\\t\\x.log")}, false,
       QStringLiteral("C:\\t\\x.log"), false, QString()},
      {"a share name is used unchanged", {QStringLiteral("/LOG=\\\\srv\\x.log")}, false,
       QStringLiteral("\\\\srv\\x.log"), false, QString()},
      {"a POSIX path is used unchanged", {QStringLiteral("/LOG=/tmp/x.log")}, false, QStringLiteral("/tmp/x.log"),
       false, QString()},
      {"a one-letter name goes to the program folder", {QStringLiteral("/LOG=x")}, false,
       QStringLiteral("/opt/vidoka/x"), false, QString()},
      {"only the first '=' splits", {QStringLiteral("/LOG=a=b")}, false, QStringLiteral("/opt/vidoka/a=b"), false,
       QString()},
      {"/LOG= with nothing after it writes no log", {QStringLiteral("/LOG=")}, false, QString(), false, QString()},
      {"a later /LOG= switches an earlier log off", {QStringLiteral("/LOG"), QStringLiteral("/LOG=")}, false,
       QString(), false, QString()},
      {"/APPENDLOG", {QStringLiteral("/log"), QStringLiteral("/AppendLog")}, false, exeLog, true, QString()},
      {"a project name as typed", {QStringLiteral("Minta")}, false, QString(), false, QStringLiteral("Minta")},
      {"the last project name counts", {QStringLiteral("a"), QStringLiteral("/NOLOGO"), QStringLiteral("b.lgx")},
       true, QString(), false, QStringLiteral("b.lgx")},
      {"an unknown switch is an absolute path here", {QStringLiteral("/home/anna/kert.lgx")}, false, QString(),
       false, QStringLiteral("/home/anna/kert.lgx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StartOptions o = ParseCommandLine(c.args, kProgram, kExe);
    EXPECT_EQ(o.splashOff, c.splashOff);
    EXPECT_EQ(o.logFile, c.log);
    EXPECT_EQ(o.appendLog, c.append);
    EXPECT_EQ(o.project, c.project);
    // None of the table's arguments is --help, so help stays false in every case.
    EXPECT_FALSE(o.help);
  }
}

// The 300 characters are cut to the first 255 before the program folder is put in front, so the
// cut applies to the name alone.
TEST(StartUpCommandLine, LogNameIsCutAt255Characters) {
  const QString longName(300, u'a');
  const StartOptions o = ParseCommandLine({QStringLiteral("/LOG=") + longName}, kProgram, kExe);
  EXPECT_EQ(o.logFile, kProgram + longName.left(255));
}

// When the executable has an extension, .exe is replaced instead of .log being added after it; the
// Windows-style folder and path are handled as plain strings.
TEST(StartUpCommandLine, DefaultLogNameReplacesAnExtension) {
  const StartOptions o = ParseCommandLine({QStringLiteral("/LOG")}, QStringLiteral("C:\\P\\"),
                                          QStringLiteral("C:\\P\\VidokaLogo.exe"));
  EXPECT_EQ(o.logFile, QStringLiteral("C:\\P\\VidokaLogo.log"));
}

// Only the exact lower-case --help sets help, and the help text is expected to list the /NOSPLASH
// switch.
TEST(StartUpCommandLine, HelpIsAskedOnlyByItsOwnSpelling) {
  EXPECT_TRUE(ParseCommandLine({QStringLiteral("--help")}, kProgram, kExe).help);
  EXPECT_FALSE(ParseCommandLine({QStringLiteral("--HELP")}, kProgram, kExe).help);
  EXPECT_TRUE(CommandLineHelp().contains(QStringLiteral("/NOSPLASH")));
}

// The log is written piece by piece, each piece unchanged, and survives
// between writes (the file is closed after every text).
class StartLogTest : public ::testing::Test {
 protected:
  // Switches the log off after every test so nothing is written into the temporary folder once it
  // has been deleted.
  void TearDown() override { SetLogFile(QString()); }
  QByteArray Contents() const {
    QFile f(file_);
    // A file that cannot be opened gives a marker that no expected content equals, so a missing
    // log fails the comparison instead of passing as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir_;
  // Initialised from dir_, which therefore has to stay declared before it.
  QString file_ = dir_.filePath(QStringLiteral("start.log"));
};

TEST_F(StartLogTest, WritesTextsUnchangedAndReplacesOrAppendsByTheSwitch) {
  BeginLog(file_, false);
  WriteLog(QStringLiteral("Splash? "));
  WriteLogLine(QStringLiteral("No"));
  // WriteLogLine ends its text with CR LF, and WriteLog adds no ending of its own.
  EXPECT_EQ(Contents(), QByteArray("Splash? No\r\n"));

  // A second start without /APPENDLOG replaces the log ...
  BeginLog(file_, false);
  WriteLogLine(QStringLiteral("second"));
  EXPECT_EQ(Contents(), QByteArray("second\r\n"));
  // ... with it the new lines are appended.
  BeginLog(file_, true);
  WriteLogLine(QStringLiteral("third"));
  EXPECT_EQ(Contents(), QByteArray("second\r\nthird\r\n"));
}

TEST_F(StartLogTest, TextsAreCodePage1250) {
  BeginLog(file_, false);
  WriteLog(QStringLiteral("ő"));
  // The one character becomes the single byte 0xF5, not a multi-byte UTF-8 sequence.
  EXPECT_EQ(Contents(), QByteArray("\xF5"));
}

TEST_F(StartLogTest, WithoutALogNothingIsWrittenAndFailuresAreIgnored) {
  BeginLog(QString(), false);
  WriteLogLine(QStringLiteral("lost"));
  // An empty name means no log, so the file is not created.
  EXPECT_FALSE(QFile::exists(file_));
  // A log in a folder that does not exist: the write fails quietly.
  BeginLog(dir_.filePath(QStringLiteral("no/such/folder/x.log")), false);
  WriteLogLine(QStringLiteral("lost"));
  // The missing folders are not created for the log, so the file still does not exist after the
  // failed write.
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("no/such/folder/x.log"))));
}

TEST(StartUpVersion, ThirdNumberHoldsReleaseAndBuild) {
  // Release 1 and build 130 fold into one number, 1 * 256 + 130 = 386, and the text ends with a
  // dot.
  EXPECT_EQ(VersionText(2, 0, 1, 130), QStringLiteral("2.0.386."));
  // Each number counts only as a byte: 258 gives 2, 257 gives 1, and release 256 and build 256
  // give 0 * 256 + 0 = 0.
  EXPECT_EQ(VersionText(258, 257, 256, 256), QStringLiteral("2.1.0."));
  EXPECT_EQ(VersionText(QStringLiteral("2.0.1.130")), QStringLiteral("2.0.386."));
  // Missing or unreadable parts count as 0, and so does an empty string.
  EXPECT_EQ(VersionText(QStringLiteral("2.0.0")), QStringLiteral("2.0.0."));
  EXPECT_EQ(VersionText(QString()), QStringLiteral("0.0.0."));
  EXPECT_EQ(VersionText(QStringLiteral("x.-3")), QStringLiteral("0.0.0."));
}

}  // namespace
}  // namespace vidoka::appkit
