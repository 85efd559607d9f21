/*
 * Covers how the configuration is put together: MakeAbsoluteFolder turns a folder text into an
 * absolute folder with a trailing native separator, ReadConfig lays registry values over defaults
 * under the program folder, and CreateFolders makes the working folders in a fixed order and
 * reports the first one that fails. The ConfigTest fixture points VIDOKA_REGISTRY_DIR at a fresh
 * temporary folder for each test and restores the variable afterwards, so the registry read is one
 * the test wrote itself. Expected paths are spelled with '/' and converted by N, so one table
 * serves Windows and POSIX.
 */
#include "appkit/Config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

#include "platform/core/Paths.h"
#include "platform/qt/Registry.h"

namespace vidoka::appkit {
namespace {

using platform::Registry;
using platform::RegistryRoot;

// A one-character string so it can be appended to paths; N uses its first character.
const QString kSep(QLatin1Char(platform::kNativeSeparator));

// Native separators for a name written with '/'.
QString N(const QString& path) {
  QString out = path;
  // QString::replace works in place, hence the copy; "/a/b/" becomes "\a\b\" on Windows and is
  // unchanged elsewhere.
  return out.replace(u'/', kSep.at(0));
}

// Every test gets its own registry folder through VIDOKA_REGISTRY_DIR, as
// the program would find it.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null byte array means the variable was unset, which TearDown must restore by removing it
    // rather than setting it to an empty value.
    saved_ = qgetenv("VIDOKA_REGISTRY_DIR");
    // The registry folder itself is not created here, which lets a test check that reading leaves
    // it absent.
    qputenv("VIDOKA_REGISTRY_DIR", RegistryFolder().toLocal8Bit());
    program_ = N(dir_.path() + QStringLiteral("/prog/"));
  }
  void TearDown() override {
    if (saved_.isNull()) {
      qunsetenv("VIDOKA_REGISTRY_DIR");
    } else {
      qputenv("VIDOKA_REGISTRY_DIR", saved_);
    }
  }
  QString RegistryFolder() const { return dir_.filePath(QStringLiteral("registry")); }
  // The settings key, opened for writing.
  Registry Settings() const {
    Registry reg(RegistryRoot::Machine);
    // The second argument asks for the key to be created; EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    EXPECT_TRUE(reg.OpenKey(SettingsKey(), true));
    return reg;
  }

  // Removed with the fixture; it holds both the registry folder and the program folder of one
  // test.
  QTemporaryDir dir_;
  QString program_;
  QByteArray saved_;
};

TEST(ConfigRules, FolderTextsAreMadeAbsolute) {
  const QString p = N(QStringLiteral("/opt/vidoka/"));
  struct Case {
    QString text;
    QString folder;
  };
  // An empty text gives the program folder itself; a drive letter alone or a UNC name is already
  // absolute and just gains a trailing separator, and backslashes become the native separator.
  const Case cases[] = {
      {QStringLiteral("Sounds"), p + N(QStringLiteral("Sounds/"))},
      {QStringLiteral("X"), p + N(QStringLiteral("X/"))},  // one letter: too short to be absolute
      {QString(), p},
      {QStringLiteral("D:\\Data"), N(QStringLiteral("D:/Data/"))},
      {QStringLiteral("D:\\Data\\"), N(QStringLiteral("D:/Data/"))},
      {QStringLiteral("C:"), N(QStringLiteral("C:/"))},
      {QStringLiteral("\\\\server\\share"), N(QStringLiteral("//server/share/"))},
      // Rooted without a drive is relative; the doubled separator is made single.
      {QStringLiteral("\\Data"), p + N(QStringLiteral("Data/"))},
      {QStringLiteral("a\\\\b//c\\"), p + N(QStringLiteral("a/b/c/"))},
      {QStringLiteral("..\\Shared"), p + N(QStringLiteral("../Shared/"))},
      {QStringLiteral("Árvíztűrő"), p + N(QStringLiteral("Árvíztűrő/"))},
#ifdef _WIN32
      {QStringLiteral("/Data"), p + N(QStringLiteral("Data/"))},
#else
      {QStringLiteral("/Data"), QStringLiteral("/Data/")},  // absolute on POSIX
      {QStringLiteral("/srv//vidoka/Sound"), QStringLiteral("/srv/vidoka/Sound/")},
#endif
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeAbsoluteFolder(c.text, p), c.folder) << c.text.toStdString();
  }
}

TEST_F(ConfigTest, AnEmptyRegistryGivesTheFoldersUnderTheProgramFolder) {
  const Config config = ReadConfig(program_);
  EXPECT_EQ(config.ProgramFolder, program_);
  EXPECT_EQ(config.SystemFolder, program_ + N(QStringLiteral("System/")));
  EXPECT_EQ(config.BackgroundFolder, program_ + N(QStringLiteral("Background/")));
  EXPECT_EQ(config.ClothesFolder, program_ + N(QStringLiteral("Clothes/")));
  EXPECT_EQ(config.SoundFolder, program_ + N(QStringLiteral("Sound/")));
  EXPECT_EQ(config.ButtonFolder, program_ + N(QStringLiteral("Button/")));
  EXPECT_EQ(config.ProjectFolder, program_ + N(QStringLiteral("Logo/")));
  EXPECT_EQ(config.HelpFolder, program_ + N(QStringLiteral("Help/")));
  EXPECT_EQ(config.LanguageCode, QStringLiteral("HUN"));
  EXPECT_FALSE(QFileInfo::exists(RegistryFolder())) << "reading must not create the key";
}

TEST_F(ConfigTest, ReadsTheValuesOfTheSettingsKey) {
  Registry reg = Settings();
  const QString data = N(dir_.path() + QStringLiteral("/Data"));
  // Value names match without regard to letter case; a relative text lands under the program
  // folder and an absolute one is used as given plus a separator.
  ASSERT_TRUE(reg.WriteString(QStringLiteral("PATHSOUND"), QStringLiteral("Sounds")));  // any letter case
  ASSERT_TRUE(reg.WriteString(QStringLiteral("pathProgram"), data));
  ASSERT_TRUE(reg.WriteString(QStringLiteral("pathHelp"), QStringLiteral("\\\\server\\share")));
  ASSERT_TRUE(reg.WriteInteger(QStringLiteral("pathClothes"), 5));  // not a string: ignored
  ASSERT_TRUE(reg.WriteString(QStringLiteral("Language"), QStringLiteral("ENG")));

  const Config config = ReadConfig(program_);
  EXPECT_EQ(config.SoundFolder, program_ + N(QStringLiteral("Sounds/")));
  EXPECT_EQ(config.ProjectFolder, data + kSep);
  EXPECT_EQ(config.HelpFolder, N(QStringLiteral("//server/share/")));
  EXPECT_EQ(config.ClothesFolder, program_ + N(QStringLiteral("Clothes/")));
  EXPECT_EQ(config.SystemFolder, program_ + N(QStringLiteral("System/")));
  EXPECT_EQ(config.LanguageCode, QStringLiteral("ENG"));
}

TEST_F(ConfigTest, AnUnreadableRegistryKeepsTheDefaults) {
  // Values under another key, and then a corrupt registry file.
  Registry reg(RegistryRoot::Machine);
  // Values under a key other than SettingsKey are not read, so the default language stays.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Vidoka\\VidokaLogo\\1.0"), true));
  ASSERT_TRUE(reg.WriteString(QStringLiteral("Language"), QStringLiteral("ENG")));
  EXPECT_EQ(ReadConfig(program_).LanguageCode, QStringLiteral("HUN"));

  QFile file(reg.FileName());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Software\\Vidoka\\VidokaLogo\\2.0]\nLanguage=ENG\n");  // no type: corrupt
  file.close();
  // A registry file that cannot be parsed is treated like one with no values, not as an error.
  EXPECT_EQ(ReadConfig(program_).LanguageCode, QStringLiteral("HUN"));
}

TEST_F(ConfigTest, WritesTheLanguageCode) {
  EXPECT_TRUE(WriteLanguageCode(QStringLiteral("ENG")));  // the key is created
  EXPECT_EQ(ReadConfig(program_).LanguageCode, QStringLiteral("ENG"));
  EXPECT_TRUE(WriteLanguageCode(QStringLiteral("HUN")));
  EXPECT_EQ(ReadConfig(program_).LanguageCode, QStringLiteral("HUN"));

  // A registry that cannot be written reports it and nothing else happens.
  QFile blocker(dir_.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A registry whose folder would sit below a plain file cannot be written, so WriteLanguageCode,
  // handed this registry instead of the default one, returns false.
  Registry nowhere(RegistryRoot::Machine, blocker.fileName() + QStringLiteral("/registry"));
  EXPECT_FALSE(WriteLanguageCode(QStringLiteral("ENG"), nowhere));
}

TEST_F(ConfigTest, CreatesTheWorkingFoldersInOrderAndStopsAtTheFirstFailure) {
  // A folder below a plain file cannot be created.
  QFile blocker(dir_.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Each case redirects one folder here; since "blocker" is a file, no folder can be made below
  // it.
  const QString blocked = N(blocker.fileName() + QStringLiteral("/x/"));

  struct Case {
    Folder blockedFolder;
    const char* textId;
    const char* defaultText;
    int createdBefore;  // how many folders of the order exist afterwards
  };
  const Folder order[] = {Folder::Clothes, Folder::Sound, Folder::Button, Folder::Background,
                          Folder::Project};
  const Case cases[] = {
      {Folder::Clothes, "301", "Ruha könyvtár létrehozási hiba!", 0},
      {Folder::Sound, "302", "Hang könyvtár létrehozási hiba!", 1},
      {Folder::Button, "303", "Gomb könyvtár létrehozási hiba!", 2},
      {Folder::Background, "304", "Rajzlap könyvtár létrehozási hiba!", 3},
      {Folder::Project, "305", "Program könyvtár létrehozási hiba!", 4},
  };
  int round = 0;
  for (const Case& c : cases) {
    // A new base per round keeps folders made by earlier rounds from counting, and the "deep"
    // level checks that missing parents are created too.
    const QString base = N(dir_.path() + QStringLiteral("/round%1/deep/").arg(round++));
    Config config = DefaultConfig(base);
    config.FolderPath(c.blockedFolder) = blocked;
    // No value on success; otherwise the first failure, carrying the folder, its language text id,
    // the built-in message and the path.
    const std::optional<FolderFailure> failure = CreateFolders(config);
    ASSERT_TRUE(failure.has_value()) << c.textId;
    EXPECT_EQ(failure->folder, c.blockedFolder);
    EXPECT_EQ(failure->textId, QString::fromLatin1(c.textId));
    EXPECT_EQ(failure->defaultText, QString::fromUtf8(c.defaultText));
    EXPECT_EQ(failure->path, blocked);
    for (int i = 0; i < 5; ++i) {
      if (order[i] == c.blockedFolder) continue;
      // Folders before the blocked one exist and those after it do not: blocking Sound
      // (createdBefore 1) leaves Clothes made and Button, Background and Project absent.
      EXPECT_EQ(QFileInfo(config.FolderPath(order[i])).isDir(), i < c.createdBefore)
          << c.textId << ": folder " << i << " of the order";
    }
  }

  // Success: every folder with its parents; System and Help are left alone.
  const Config config = DefaultConfig(N(dir_.path() + QStringLiteral("/ok/a/b/")));
  EXPECT_FALSE(CreateFolders(config).has_value());
  for (const Folder f : order) EXPECT_TRUE(QFileInfo(config.FolderPath(f)).isDir());
  EXPECT_FALSE(QFileInfo::exists(config.SystemFolder));
  EXPECT_FALSE(QFileInfo::exists(config.HelpFolder));
}

TEST(ConfigRules, FoldersReachTheEngineAsCodePage1250) {
  const Config config = DefaultConfig(N(QStringLiteral("/home/Árvíz/")));
  // FolderCp1250 applies native separators and encodes the path in code page 1250 for the engine;
  // the expected value is the same path written as those bytes.
  EXPECT_EQ(config.FolderCp1250(Folder::Project), platform::ToNativeSeparators("/home/\xC1rv\xEDz/Logo/"));
}

TEST_F(ConfigTest, TheRecoveryIntervalIsReadAndKeptInRange) {
  // 120 seconds applies when no value is stored.
  EXPECT_EQ(ReadConfig(program_).RecoveryInterval, 120);
  struct Case {
    int32_t value;
    int seconds;
  };
  // Negative values become 1 and values above 3600 become 3600, while 0 passes through unchanged.
  const Case cases[] = {{30, 30}, {1, 1}, {0, 0}, {-5, 1}, {3600, 3600}, {100000, 3600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Settings reopens the key each round, and the new integer overwrites the previous one.
    Registry reg = Settings();
    ASSERT_TRUE(reg.WriteInteger(QStringLiteral("RecoveryInterval"), c.value));
    EXPECT_EQ(ReadConfig(program_).RecoveryInterval, c.seconds);
  }
  // A value of the wrong type keeps the default.
  Registry reg = Settings();
  ASSERT_TRUE(reg.WriteString(QStringLiteral("RecoveryInterval"), QStringLiteral("60")));
  EXPECT_EQ(ReadConfig(program_).RecoveryInterval, 120);
}

TEST(ConfigRules, RecoveryCopiesLiveInTheUsersDataFolder) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", "/tmp/pupil-data");
  // RecoveryFolder follows XDG_DATA_HOME, so setting it fixes the expected path; the old value is
  // put back so later tests see the real one.
  EXPECT_EQ(RecoveryFolder(), N(QStringLiteral("/tmp/pupil-data/vidoka/recovery/")));
  if (saved.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", saved);
  }
}

}  // namespace
}  // namespace vidoka::appkit
