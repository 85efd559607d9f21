// install.ini, the installer's language file with the text expansion, and
// the macros of the script.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "install/InstallIni.h"
#include "install/InstallLanguage.h"
#include "install/Macros.h"

namespace vidoka::install {
namespace {

// Splits UTF-8 text at each '\n' into the lines SetLines takes; text between two adjacent '\n'
// stays as an empty entry, so the tests can feed blank lines.
QStringList Lines(const char* text) { return QString::fromUtf8(text).split(u'\n'); }

// Section names and keys match without regard to case, and when two sections share a name, as
// [GENERAL] and [general] do here, the first one answers: PROJECT_ID reads "Vidoka", not "second
// section".
TEST(InstallIniTest, SectionsKeysAndTheLinesBeforeTheFirstSection) {
  InstallIni ini;
  ini.SetLines(Lines(
      "PROJECT_ID=before\n"
      "[GENERAL]\n"
      "project_id=Vidoka\n"
      "PATH=a=b\n"
      "Empty=\n"
      " [NOT A HEADER]\n"
      "[general]\n"
      "PROJECT_ID=second section\n"
      "[EMPTY]\n"
      "   \n"
      "[LANGUAGES]\n"
      "  HUN=Magyar  \n"
      "\n"
      "ENG=English"));
  EXPECT_EQ(ini.Value(QStringLiteral("GENERAL"), QStringLiteral("PROJECT_ID")), QStringLiteral("Vidoka"));
  // Only the first '=' splits key from value, so "PATH=a=b" gives "a=b".
  EXPECT_EQ(ini.Value(QStringLiteral("General"), QStringLiteral("path")), QStringLiteral("a=b"));
  // A key that is present with an empty value answers the empty string, not the default; only an
  // absent key, as on the next line, falls back to "d".
  EXPECT_EQ(ini.Value(QStringLiteral("GENERAL"), QStringLiteral("Empty"), QStringLiteral("d")), QString());
  EXPECT_EQ(ini.Value(QStringLiteral("GENERAL"), QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
  // A missing section answers from the lines before the first section.
  EXPECT_EQ(ini.Value(QStringLiteral("NOSUCH"), QStringLiteral("PROJECT_ID")), QStringLiteral("before"));
  // " [NOT A HEADER]" does not start a section: it is a line of [GENERAL].
  EXPECT_TRUE(ini.SectionLines(QStringLiteral("GENERAL")).contains(QStringLiteral("[NOT A HEADER]")));
  // Section lines come back trimmed and without blank ones: "  HUN=Magyar  " becomes "HUN=Magyar",
  // and the empty line before ENG is gone.
  EXPECT_EQ(ini.SectionLines(QStringLiteral("LANGUAGES")),
            (QStringList{QStringLiteral("HUN=Magyar"), QStringLiteral("ENG=English")}));
  EXPECT_TRUE(ini.HasSection(QStringLiteral("languages")));
  // [EMPTY] holds only a line of spaces, and such a section is reported as absent, just like one
  // never written.
  EXPECT_FALSE(ini.HasSection(QStringLiteral("EMPTY")));
  EXPECT_FALSE(ini.HasSection(QStringLiteral("NOSUCH")));
}

TEST(InstallIniTest, NumbersAndColours) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // Hex after '$' or "0x" is read as 32 bits and kept as their signed value, so "$FFFFFFFF" gives
  // -1, while "$100000000" needs 33 bits and is refused. Decimal must fit int32: 2147483648 is
  // refused, but -2147483648 is INT32_MIN. Empty text, a lone '$', trailing letters, inner spaces
  // and a digit outside ASCII all give nullopt.
  const Case cases[] = {{"0", 0},           {" 42 ", 42},          {"-7", -7},
                        {"$FF", 255},       {"0x10", 16},          {"$FFFFFFFF", -1},
                        {"2147483647", 2147483647}, {"2147483648", std::nullopt},
                        {"-2147483648", INT32_MIN}, {"", std::nullopt}, {"$", std::nullopt},
                        {"12a", std::nullopt}, {"$G1", std::nullopt}, {"1 2", std::nullopt},
                        {"$100000000", std::nullopt}, {"٣", std::nullopt}};
  for (const Case& c : cases) {
    // Streaming the text names the failing case in the report.
    EXPECT_EQ(ParseIniInteger(QString::fromUtf8(c.text)), c.value) << c.text;
  }
  InstallIni ini;
  ini.SetLines(Lines("[GENERAL]\nCOLOR_STRIP1=$FF8080\nCOLOR=white\nPACK_VERSION=x3"));
  // "$FF8080" is blue 255, green 128, red 128: the Windows value 0xFF8080.
  EXPECT_EQ(ini.Colour(QStringLiteral("GENERAL"), QStringLiteral("COLOR_STRIP1"), 0), 0xFF8080u);
  // "white" is no number, so Colour returns the default 0x123456 unchanged.
  EXPECT_EQ(ini.Colour(QStringLiteral("GENERAL"), QStringLiteral("COLOR"), 0x123456), 0x123456u);
  // "x3" fails to parse as well, and Integer answers the default 9.
  EXPECT_EQ(ini.Integer(QStringLiteral("GENERAL"), QStringLiteral("PACK_VERSION"), 9), 9);
}

TEST(InstallLanguageTest, TextsAndTheExpansionOfValues) {
  InstallLanguage language;
  // The second argument is the language code that Expand puts in place of [LNG]; ID 100 appears
  // twice, and "noequals" has no '='.
  language.SetLines(Lines("100=Vidoka LOGO\n1006=Nincs meg.|Létrehozza?\n1055=Megnyitás\n100=second\nempty=\nnoequals"),
                    QStringLiteral("HUN"));
  // Each '|' in a text becomes '\r', splitting it into lines.
  EXPECT_EQ(language.Text(QStringLiteral("1006"), QStringLiteral("x")), QStringLiteral("Nincs meg.\rLétrehozza?"));
  // Of the two lines with ID 100, the first wins.
  EXPECT_EQ(language.Text(QStringLiteral("100"), QStringLiteral("x")), QStringLiteral("Vidoka LOGO"));
  // When the ID is missing, the default passes through the same '|' to '\r' change.
  EXPECT_EQ(language.Text(QStringLiteral("999"), QStringLiteral("Path|default")), QStringLiteral("Path\rdefault"));
  // The language holds only "empty=" with no text, and the lookup of "EMPTY" answers the default.
  EXPECT_EQ(language.Text(QStringLiteral("EMPTY"), QStringLiteral("d")), QStringLiteral("d"));
  struct Case {
    const char* value;
    const char* expanded;
  };
  // Each "[LNG]", in any case, is replaced by the code; only a value that begins with '#' is
  // looked up as a text ID.
  const Case cases[] = {
      {"EULA_[LNG].txt", "EULA_HUN.txt"},
      {"[lng]/[Lng]", "HUN/HUN"},
      {"#100", "Vidoka LOGO"},
      {"#1055", "Megnyitás"},
      {"#999", "#999"},            // a missing ID keeps the value, "#" included
      {"#[LNG]", "#HUN"},
      {"text #100", "text #100"},  // only a leading "#" refers to a text
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(language.Expand(QString::fromUtf8(c.value)), QString::fromUtf8(c.expanded)) << c.value;
  }
}

TEST(MacrosTest, EveryMacroIsReplacedWhateverItsCase) {
  // dstRoot, srcRoot and desktop end in '/', while the expected results show the folder macros
  // giving them without it.
  MacroValues m;
  m.dstRoot = QStringLiteral("/opt/Vidoka/");
  m.docPath = QStringLiteral("/home/a/Documents");
  m.srcRoot = QStringLiteral("/media/cd/");
  m.tempPath = QStringLiteral("/tmp/x");
  m.projectGroup = QStringLiteral("Vidoka");
  m.projectId = QStringLiteral("VidokaLogo");
  m.projectVer = QStringLiteral("2.0");
  m.projectName = QStringLiteral("Vidoka LOGO");
  m.startMenu = QStringLiteral("/home/a/.local/share/applications");
  m.desktop = QStringLiteral("/home/a/Desktop/");
  m.language = QStringLiteral("HUN");
  m.open = QStringLiteral("Megnyitás");
  // Macro names match in any case; "%DSTROOT%/a" gives "/opt/Vidoka/a", since the trailing slash
  // of the value is dropped.
  EXPECT_EQ(ExpandMacros(QStringLiteral("%DSTROOT%/a|%dstroot%|%DocPath%/b|%SRCROOT%|%TEMPPATH%"), m),
            QStringLiteral("/opt/Vidoka/a|/opt/Vidoka|/home/a/Documents/b|/media/cd|/tmp/x"));
  EXPECT_EQ(ExpandMacros(QStringLiteral("%PROJECT_GROUP% %PROJECT_ID% %PROJECT_VER% %PROJECT_NAME%"), m),
            QStringLiteral("Vidoka VidokaLogo 2.0 Vidoka LOGO"));
  // An unknown macro and a lone '%' stay as they are.
  EXPECT_EQ(ExpandMacros(QStringLiteral("%STARTMENU%|%DESKTOP%|%LANGUAGE%|%OPEN%|%UNKNOWN%|100%"), m),
            QStringLiteral("/home/a/.local/share/applications|/home/a/Desktop|HUN|Megnyitás|%UNKNOWN%|100%"));
  // %PROJECTKEY% joins group, ID and version below "Software\" with backslashes and ends in one.
  EXPECT_EQ(ExpandMacros(QStringLiteral("%PROJECTKEY%"), m), QStringLiteral("Software\\Vidoka\\VidokaLogo\\2.0\\"));
  // An empty part is skipped rather than leaving a doubled backslash: group G, no ID and version 1
  // give "Software\G\1\".
  EXPECT_EQ(ProjectKey(QStringLiteral("G"), QString(), QStringLiteral("1")), QStringLiteral("Software\\G\\1\\"));
  EXPECT_EQ(ProjectKey(QStringLiteral("G"), QString(), QString()), QStringLiteral("Software\\G\\"));
  // Leading spaces are skipped, and a leading folder macro yields its folder without the trailing
  // slash; the rest of the path plays no part.
  EXPECT_EQ(LeadingFolderMacro(QStringLiteral(" %Desktop%/x"), m), QStringLiteral("/home/a/Desktop"));
  // PROJECT_ID names no folder, so the answer is empty.
  EXPECT_EQ(LeadingFolderMacro(QStringLiteral("%PROJECT_ID%/x"), m), QString());
}

}  // namespace
}  // namespace vidoka::install
