/*
 * Exercises the file-backed Registry through its public calls, mostly over a fresh temporary
 * folder per test. Tests write through one Registry object and read through another, to show that
 * what one object changes is seen by a second one opened on the same root. The tests cover round
 * trips of strings, 32-bit integers and bools, and case-insensitive key paths and value names.
 * They also cover typed read failures that leave outputs untouched, creating and recursively
 * deleting keys, separate files per root, the text format on disk, corrupt-file backups, refused
 * saves, and how the folder is chosen from the environment.
 */
#include "platform/qt/Registry.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <limits>
#include <optional>

namespace vidoka::platform {
namespace {

// Back-slash separated key path used by most tests; creating it also creates its parents, as
// KeysAreOpenedCreatedAndDeleted checks.
const QString kKey = QStringLiteral("Software\\Vidoka\\VidokaLogo\\2.0");

// gtest builds a new fixture for every test, so each test gets its own QTemporaryDir, which is
// removed afterwards and shares no files with other tests.
class RegistryTest : public ::testing::Test {
 protected:
  // Makes a new Registry over the MACHINE root in the test's folder; tests make several of these
  // so that one object's writes are checked through another.
  Registry Machine() const { return Registry(RegistryRoot::Machine, dir_.path()); }
  // The file the MACHINE root keeps its data in, as RootsAreSeparateFiles confirms; tests read or
  // plant its bytes directly.
  QString MachineFile() const { return dir_.filePath(QStringLiteral("MACHINE.ini")); }

  // Returns an empty array when the file cannot be opened, so a missing backup compares unequal to
  // any non-empty expected content.
  QByteArray ReadBytes(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A fatal assertion in a void helper only leaves the helper; the calling test goes on running
  // but is marked failed.
  void WriteBytes(const QString& path, const QByteArray& bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  // Lists every file in the folder, hidden ones included, sorted by name, so a temporary or
  // dot-file left by a save would show up.
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  QTemporaryDir dir_;
};

// The inner block ends the writer's life before a separate read-only object reads every value
// back.
TEST_F(RegistryTest, ValuesSurviveARoundTripThroughTheFile) {
  // Texts a line-based file could easily mangle: empty, surrounding blanks, %, ;, # and brackets,
  // line breaks and a tab, non-ASCII letters, and a trailing back-slash.
  const QString texts[] = {
      QString(),
      QStringLiteral("  blanks kept  "),
      QStringLiteral("100% = 50%+50%; #not a comment [nor a key]"),
      QStringLiteral("line 1\r\nline 2\ttab"),
      QStringLiteral("Árvíztűrő tükörfúrógép „idézet”"),
      QStringLiteral("C:\\Program Files\\Vidoka\\"),
  };
  // Names with '=', comment or bracket characters; the index is appended so all names differ, e.g.
  // names[1] + "1" gives "a=b1" and the empty name becomes "5".
  const QString names[] = {QStringLiteral("plain"), QStringLiteral("a=b"), QStringLiteral(";x"),
                           QStringLiteral("[y]"),   QStringLiteral("#z"),  QString()};
  // The 32-bit extremes show that no value is clipped or rejected as out of range.
  const int32_t numbers[] = {0, -1, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max()};
  {
    Registry reg = Machine();
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(reg.WriteString(names[i] + QString::number(i), texts[i]));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(reg.WriteInteger(QStringLiteral("n%1").arg(i), numbers[i]));
    ASSERT_TRUE(reg.WriteBool(QStringLiteral("yes"), true));
    ASSERT_TRUE(reg.WriteBool(QStringLiteral("no"), false));
  }
  Registry reg = Machine();
  ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
  for (int i = 0; i < 6; ++i) {
    // Seeded with a non-empty value so that reading back the empty string at index 0 proves the
    // read really assigned.
    QString text = QStringLiteral("unchanged");
    ASSERT_EQ(reg.ReadString(names[i] + QString::number(i), text), RegistryStatus::Ok) << i;
    EXPECT_EQ(text, texts[i]) << i;
  }
  for (int i = 0; i < 4; ++i) {
    int32_t n = 7;
    ASSERT_EQ(reg.ReadInteger(QStringLiteral("n%1").arg(i), n), RegistryStatus::Ok);
    EXPECT_EQ(n, numbers[i]);
  }
  bool yes = false;
  bool no = true;
  EXPECT_EQ(reg.ReadBool(QStringLiteral("yes"), yes), RegistryStatus::Ok);
  EXPECT_EQ(reg.ReadBool(QStringLiteral("no"), no), RegistryStatus::Ok);
  EXPECT_TRUE(yes);
  EXPECT_FALSE(no);
  // A file the registry wrote itself must not be flagged as corrupt.
  EXPECT_FALSE(reg.IsCorrupt());
}

// Value names match regardless of letter case, accented letters too; a later write under another
// spelling replaces the value, but GetValueNames keeps the spelling first written.
TEST_F(RegistryTest, NamesIgnoreLetterCaseAndKeepTheirFirstSpelling) {
  Registry writer = Machine();
  // Leading, trailing and doubled back-slashes are tolerated: this names the same key as kKey,
  // which the reader then opens in other letter case.
  ASSERT_TRUE(writer.OpenKey(QStringLiteral("\\Software\\\\Vidoka\\VidokaLogo\\2.0\\"), true));
  ASSERT_TRUE(writer.WriteString(QStringLiteral("pathSystem"), QStringLiteral("a")));
  ASSERT_TRUE(writer.WriteString(QStringLiteral("PATHSYSTEM"), QStringLiteral("b")));
  ASSERT_TRUE(writer.WriteString(QStringLiteral("Árvíz"), QStringLiteral("c")));

  Registry reader = Machine();
  ASSERT_TRUE(reader.OpenKeyReadOnly(QStringLiteral("software\\VIDOKA\\vidokalogo\\2.0")));
  EXPECT_EQ(reader.GetValueNames(), (QStringList{QStringLiteral("pathSystem"), QStringLiteral("Árvíz")}));
  QString text;
  EXPECT_EQ(reader.ReadString(QStringLiteral("PathSystem"), text), RegistryStatus::Ok);
  EXPECT_EQ(text, QStringLiteral("b"));
  EXPECT_EQ(reader.ReadString(QStringLiteral("áRVÍZ"), text), RegistryStatus::Ok);
  EXPECT_EQ(text, QStringLiteral("c"));
  EXPECT_TRUE(reader.ValueExists(QStringLiteral("PATHsystem")));
}

// Each failed read returns a status naming its cause and leaves its output variable as it was.
TEST_F(RegistryTest, ReadsReportTheirFailureAndLeaveTheOutputAlone) {
  Registry reg = Machine();
  QString text = QStringLiteral("keep");
  int32_t number = 42;
  bool flag = true;
  // With no key open, a read fails with NoKey rather than NotFound.
  EXPECT_EQ(reg.ReadString(QStringLiteral("x"), text), RegistryStatus::NoKey);

  ASSERT_TRUE(reg.OpenKey(kKey, true));
  ASSERT_TRUE(reg.WriteInteger(QStringLiteral("count"), 5));
  ASSERT_TRUE(reg.WriteBool(QStringLiteral("flag"), true));
  ASSERT_TRUE(reg.WriteString(QStringLiteral("name"), QStringLiteral("5")));

  EXPECT_EQ(reg.ReadString(QStringLiteral("missing"), text), RegistryStatus::NotFound);
  // Neither kind of number reads as a string, and a string that looks numeric, "5", does not read
  // as a number.
  EXPECT_EQ(reg.ReadString(QStringLiteral("count"), text), RegistryStatus::WrongType);
  EXPECT_EQ(reg.ReadString(QStringLiteral("flag"), text), RegistryStatus::WrongType);
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("name"), number), RegistryStatus::WrongType);
  EXPECT_EQ(reg.ReadBool(QStringLiteral("name"), flag), RegistryStatus::WrongType);
  EXPECT_EQ(text, QStringLiteral("keep"));
  EXPECT_EQ(number, 42);

  // Bools and integers are both numbers.
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("flag"), number), RegistryStatus::Ok);
  EXPECT_EQ(number, 1);
  flag = false;
  // The stored count of 5 reads as the bool true.
  EXPECT_EQ(reg.ReadBool(QStringLiteral("count"), flag), RegistryStatus::Ok);
  EXPECT_TRUE(flag);

  // GetDataType still tells the two number kinds apart, and finds names in any letter case.
  EXPECT_EQ(reg.GetDataType(QStringLiteral("COUNT")), RegistryType::Integer);
  EXPECT_EQ(reg.GetDataType(QStringLiteral("flag")), RegistryType::Bool);
  EXPECT_EQ(reg.GetDataType(QStringLiteral("missing")), RegistryType::None);

  // Writing another type replaces the value's type.
  ASSERT_TRUE(reg.WriteString(QStringLiteral("Count"), QStringLiteral("five")));
  // The write under "Count" replaced the integer "count", so a string read now succeeds.
  EXPECT_EQ(reg.ReadString(QStringLiteral("count"), text), RegistryStatus::Ok);
  EXPECT_EQ(text, QStringLiteral("five"));
}

// Opening a missing key fails unless creation is asked for; deletion is recursive and is seen by
// other objects on the same root.
TEST_F(RegistryTest, KeysAreOpenedCreatedAndDeleted) {
  Registry reg = Machine();
  EXPECT_FALSE(reg.OpenKeyReadOnly(kKey));
  EXPECT_FALSE(reg.OpenKey(kKey, false));
  // A path of nothing but separators names no key and is refused even when creation is allowed.
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\\\"), true)) << "an empty path names no key";
  // The failed opens above must leave the folder without any file.
  EXPECT_TRUE(Entries().isEmpty()) << "opening without creating must not write";

  ASSERT_TRUE(reg.OpenKey(kKey, true));
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\Vidoka")));  // parents exist with it
  // A fresh object finds the key before any value is written, so creating the key is enough to
  // make it visible to another object.
  EXPECT_TRUE(Registry(RegistryRoot::Machine, dir_.path()).OpenKeyReadOnly(kKey))
      << "a created key exists before it has values";
  ASSERT_TRUE(reg.WriteString(QStringLiteral("Language"), QStringLiteral("ENG")));

  Registry other = Machine();
  ASSERT_TRUE(other.OpenKey(QStringLiteral("Software\\Vidoka\\VidokaLogoX"), true));
  ASSERT_TRUE(other.OpenKey(QStringLiteral("Software\\Vidoka\\Animator"), true));

  // A read-only key refuses every change.
  Registry readOnly = Machine();
  ASSERT_TRUE(readOnly.OpenKeyReadOnly(kKey));
  EXPECT_FALSE(readOnly.WriteString(QStringLiteral("Language"), QStringLiteral("HUN")));
  EXPECT_FALSE(readOnly.DeleteValue(QStringLiteral("Language")));

  // Deleting a missing value reports false; the real one is found despite its upper-case spelling.
  EXPECT_FALSE(reg.DeleteValue(QStringLiteral("missing")));
  EXPECT_TRUE(reg.DeleteValue(QStringLiteral("LANGUAGE")));
  EXPECT_FALSE(reg.ValueExists(QStringLiteral("Language")));

  // Deleting a key takes the keys below it, but not a sibling whose name
  // merely begins with the same letters.
  EXPECT_TRUE(other.DeleteKey(QStringLiteral("software\\vidoka\\vidokalogo")));
  // other deleted the parent of the key reg still has open; reg sees it gone.
  EXPECT_FALSE(reg.KeyExists(kKey));
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\Vidoka\\VidokaLogoX")));
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\Vidoka\\Animator")));
  EXPECT_FALSE(reg.WriteString(QStringLiteral("x"), QStringLiteral("y")))
      << "a key deleted through another object takes no values";
  EXPECT_FALSE(reg.KeyExists(kKey));

  // Deleting the open key (or one above it) closes it.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Vidoka\\Animator"), false));
  // Deleting the top-level key takes everything below it, including the key reg has open, so reg's
  // CurrentPath becomes empty.
  EXPECT_TRUE(reg.DeleteKey(QStringLiteral("Software")));
  EXPECT_EQ(reg.CurrentPath(), QString());
  EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\Vidoka\\VidokaLogoX")));
  EXPECT_FALSE(reg.DeleteKey(kKey)) << "nothing left to delete";
}

// Each root has its own file; a MACHINE write creates only MACHINE.ini and is not seen by the User
// or Classes roots.
TEST_F(RegistryTest, RootsAreSeparateFiles) {
  Registry machine = Machine();
  Registry user(RegistryRoot::User, dir_.path());
  ASSERT_TRUE(machine.OpenKey(kKey, true));
  ASSERT_TRUE(machine.WriteString(QStringLiteral("a"), QStringLiteral("b")));
  EXPECT_FALSE(user.KeyExists(kKey));
  EXPECT_FALSE(Registry(RegistryRoot::Classes, dir_.path()).KeyExists(kKey));
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("MACHINE.ini")})
      << "a write leaves no temporary file behind";
}

// Plants a file: a bracketed header per key path, Name=TYPE:value lines of STR, INT or BOOL, and
// lines starting with ';' or '#' skipped, with CRLF line ends. Two headers naming the same key in
// different case merge, and the later pathsound line overrides the earlier one.
TEST_F(RegistryTest, ReadsAHandWrittenFile) {
  WriteBytes(MachineFile(),
             "\xEF\xBB\xBF; written by hand\r\n"
             "\r\n"
             "[Software\\Vidoka\\VidokaLogo\\2.0]\r\n"
             "# comment\r\n"
             "PathSound=STR:/home/anna/Hang 100%25\r\n"
             "PackageVersion=INT:-3\r\n"
             "UseAdvanced=BOOL:1\r\n"
             "[SOFTWARE\\vidoka\\vidokalogo\\2.0]\r\n"
             "pathsound=STR:later line wins\r\n");
  Registry reg = Machine();
  ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
  QString text;
  int32_t n = 0;
  bool b = false;
  EXPECT_EQ(reg.ReadString(QStringLiteral("pathSound"), text), RegistryStatus::Ok);
  EXPECT_EQ(text, QStringLiteral("later line wins"));
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("packageversion"), n), RegistryStatus::Ok);
  EXPECT_EQ(n, -3);
  EXPECT_EQ(reg.ReadBool(QStringLiteral("UseAdvanced"), b), RegistryStatus::Ok);
  EXPECT_TRUE(b);
}

// Any one fault makes the whole file read as empty and corrupt; the first successful write keeps
// the damaged bytes under a backup name and saves a file holding only the new value.
TEST_F(RegistryTest, ACorruptFileReadsAsEmptyAndIsKeptOnTheFirstWrite) {
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // Rejected: a value outside any key, a line without '=', unknown types, integers beyond 32 bits
  // or with blanks, bools other than 0 or 1, a cut-short or non-digit '%' escape, unclosed or
  // empty key names, invalid UTF-8, and a file over kMaxRegistryFileBytes.
  const Case cases[] = {
      {"binary garbage", QByteArray("\x00\x01\xFF\xFE garbage\n", 13)},
      {"value before any key", "x=STR:y\n[K]\n"},
      {"line without '='", "[K]\njust text\n"},
      {"unknown type", "[K]\nx=DWORD:5\n"},
      {"integer too large", "[K]\nx=INT:2147483648\n"},
      {"integer with blanks", "[K]\nx=INT: 5\n"},
      {"bool other than 0/1", "[K]\nx=BOOL:true\n"},
      {"broken escape", "[K]\nx=STR:100%\n"},
      {"broken escape digits", "[K]\nx=STR:%G1\n"},
      {"unclosed key", "[K\nx=STR:y\n"},
      {"empty key", "[\\]\nx=STR:y\n"},
      {"not UTF-8", "[K]\nx=STR:\xE1rv\xEDz\n"},
      {"too large", QByteArray("[K]\n") + QByteArray(kMaxRegistryFileBytes, ';')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder, so backups from the previous case do not take the
    // free names.
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    WriteBytes(MachineFile(), c.bytes);
    // An existing .corrupt file forces the backup to .corrupt1, showing that an earlier backup is
    // not overwritten.
    WriteBytes(MachineFile() + QStringLiteral(".corrupt"), "an earlier backup");

    Registry reg = Machine();
    EXPECT_TRUE(reg.IsCorrupt());
    // The damaged file reads as empty, so key K is not visible even where its header is intact.
    EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("K")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("K")));

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("K"), true));
    ASSERT_TRUE(reg.WriteString(QStringLiteral("x"), QStringLiteral("new")));
    EXPECT_FALSE(reg.IsCorrupt());
    EXPECT_EQ(ReadBytes(MachineFile() + QStringLiteral(".corrupt1")), c.bytes)
        << "the damaged file is kept under the first free backup name";
    EXPECT_EQ(ReadBytes(MachineFile() + QStringLiteral(".corrupt")), "an earlier backup");
    QString text;
    // A fresh object shows that the rewritten file parses and holds only the new value, with
    // nothing kept from the damaged file.
    Registry again = Machine();
    ASSERT_TRUE(again.OpenKeyReadOnly(QStringLiteral("K")));
    EXPECT_EQ(again.ReadString(QStringLiteral("x"), text), RegistryStatus::Ok);
    EXPECT_EQ(text, QStringLiteral("new"));
    EXPECT_EQ(again.GetValueNames(), QStringList{QStringLiteral("x")});
  }
}

// A save that fails leaves the file byte for byte as before and creates no other file.
TEST_F(RegistryTest, AWriteThatCannotBeSavedLeavesTheFileAsItWas) {
  Registry reg = Machine();
  ASSERT_TRUE(reg.OpenKey(kKey, true));
  ASSERT_TRUE(reg.WriteString(QStringLiteral("Language"), QStringLiteral("HUN")));
  const QByteArray before = ReadBytes(MachineFile());

  // Too large for the file's size limit.
  EXPECT_FALSE(reg.WriteString(QStringLiteral("big"), QString(kMaxRegistryFileBytes, u'x')));
  EXPECT_EQ(ReadBytes(MachineFile()), before);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("MACHINE.ini")});

  // A registry without a folder reads as empty and saves nothing.
  Registry nowhere(RegistryRoot::Machine, dir_.filePath(QStringLiteral("file-not-folder")));
  WriteBytes(dir_.filePath(QStringLiteral("file-not-folder")), "x");
  EXPECT_FALSE(nowhere.OpenKey(kKey, true));
  EXPECT_EQ(ReadBytes(MachineFile()), before);
}

// Without an explicit folder, VIDOKA_REGISTRY_DIR is used when set, else a registry folder under
// XDG_CONFIG_HOME; each root's file is its upper-case name with .ini.
TEST_F(RegistryTest, TheFolderComesFromTheEnvironment) {
  const QByteArray savedDir = qgetenv("VIDOKA_REGISTRY_DIR");
  const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
  const QString xdg = dir_.filePath(QStringLiteral("config"));

  qputenv("VIDOKA_REGISTRY_DIR", dir_.filePath(QStringLiteral("reg")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", xdg.toLocal8Bit());
  // Both file names are captured and the variables restored before any assertion runs, so the
  // environment is put back whatever the outcome.
  const QString fromVidoka = Registry(RegistryRoot::User).FileName();
  qunsetenv("VIDOKA_REGISTRY_DIR");
  const QString fromXdg = Registry(RegistryRoot::Classes).FileName();

  // isNull tells an unset variable from one set to empty, so each variable returns to exactly its
  // earlier state.
  if (savedDir.isNull()) qunsetenv("VIDOKA_REGISTRY_DIR"); else qputenv("VIDOKA_REGISTRY_DIR", savedDir);
  if (savedXdg.isNull()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", savedXdg);

  // cleanPath keeps doubled or trailing separators from affecting the comparison.
  EXPECT_EQ(QDir::cleanPath(fromVidoka), QDir::cleanPath(dir_.filePath(QStringLiteral("reg/USER.ini"))));
  EXPECT_EQ(QDir::cleanPath(fromXdg), QDir::cleanPath(xdg + QStringLiteral("/vidoka/registry/CLASSES.ini")));
}

}  // namespace
}  // namespace vidoka::platform
