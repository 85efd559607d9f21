/*
 * Exercises LanguageTable, which reads a language file of key=text lines named after a language
 * code from the System folder, and the helpers around it. The fixture writes such files into a
 * temporary folder as code-page-1250 bytes; Load picks the file by code, Text looks a key up and
 * falls back to the given default, and CharSet and Code report what was loaded. Later tests cover
 * the process-wide table behind LoadLanguage and LangText, which reads AppConfig().SystemFolder,
 * so those tests swap that folder in and restore it. The last group checks helpers that split text
 * lines and turn "|"-separated filter texts into Qt file-dialog filters.
 */
#include "appkit/Language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <string>

#include "platform/qt/Cp1250Qt.h"
#include "appkit/Config.h"

namespace vidoka::appkit {
namespace {

// A System folder in a temporary directory with language files written as
// code-page-1250 bytes.
class LanguageTest : public ::testing::Test {
 protected:
  QString Folder() const { return dir_.path(); }
  void WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile f(dir_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Comparing the written count catches a short write, so no test runs against a truncated file.
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  // The text in code page 1250, lines ended by CR LF.
  void WriteLanguage(const QString& name, const QStringList& lines) const {
    std::string bytes;
    // ToCp1250 yields a std::string, so the bytes are gathered and converted once; CR LF follows
    // every line, the last one included.
    for (const QString& line : lines) bytes += platform::ToCp1250(line) + "\r\n";
    WriteFile(name, QByteArray::fromStdString(bytes));
  }

  QTemporaryDir dir_;
};

TEST_F(LanguageTest, LooksTextsUpByKeyWithTheDefaultAsFallback) {
  // A line without '=' is ignored, an empty text after '=' counts as absent, and keys are found
  // without regard to letter case: "language" finds "Language" and "404A" finds "404a".
  WriteLanguage(QStringLiteral("vidokalogo_HUN.lng"),
                {QStringLiteral("// comment line without an equals sign"), QString(),
                 QStringLiteral("Language=Magyar"), QStringLiteral("406="),
                 QStringLiteral("407=Futtatás megszakítása"), QStringLiteral("113=első|második"),
                 QStringLiteral("570= Program"), QStringLiteral("404a=a=b=c"),
                 QStringLiteral("no equals here")});
  LanguageTable table;
  ASSERT_TRUE(table.Load(Folder(), QStringLiteral("HUN")));
  struct Case {
    QString key;
    QString defaultText;
    QString text;
  };
  // "|" in a stored text or in a default becomes CR, so "113=első|második" yields "első\rmásodik"
  // and a text of several lines fits on one file line.
  const Case cases[] = {
      {QStringLiteral("407"), QStringLiteral("x"), QStringLiteral("Futtatás megszakítása")},
      {QStringLiteral("406"), QStringLiteral("Futtatás"), QStringLiteral("Futtatás")},  // empty text
      {QStringLiteral("999"), QStringLiteral("beépített"), QStringLiteral("beépített")},  // missing
      {QStringLiteral("999"), QString(), QString()},
      {QStringLiteral("113"), QString(), QStringLiteral("első\rmásodik")},
      {QStringLiteral("999"), QStringLiteral("a|b|"), QStringLiteral("a\rb\r")},  // defaults too
      {QStringLiteral("570"), QString(), QStringLiteral(" Program")},  // blanks are kept
      {QStringLiteral("404A"), QString(), QStringLiteral("a=b=c")},   // the first "=" splits
      {QStringLiteral("language"), QString(), QStringLiteral("Magyar")},
      {QStringLiteral("no equals here"), QStringLiteral("d"), QStringLiteral("d")},
      {QStringLiteral("// comment line without an equals sign"), QStringLiteral("d"), QStringLiteral("d")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.Text(c.key, c.defaultText), c.text) << c.key.toStdString();
  }
}

TEST_F(LanguageTest, DecodesCodePage1250AndEveryLineEnd) {
  // ő is 0xF5 and ű 0xFB in code page 1250; lines end with CR LF, LF or CR.
  WriteFile(QStringLiteral("vidokalogo_HUN.lng"), "1=t\xF5\r\n2=f\xFB\n3=c\r4=last");
  LanguageTable table;
  ASSERT_TRUE(table.Load(Folder(), QStringLiteral("HUN")));
  EXPECT_EQ(table.Text(QStringLiteral("1"), QString()), QStringLiteral("tő"));
  EXPECT_EQ(table.Text(QStringLiteral("2"), QString()), QStringLiteral("fű"));
  // A lone CR ends a line too, so key 3 stops before "4=last"; the last line needs no line end.
  EXPECT_EQ(table.Text(QStringLiteral("3"), QString()), QStringLiteral("c"));
  EXPECT_EQ(table.Text(QStringLiteral("4"), QString()), QStringLiteral("last"));
}

TEST_F(LanguageTest, TheLoadedCodeAndCharacterSet) {
  struct Case {
    const char* charSetLine;
    int charSet;
  };
  // Without a CharSet line the value is 238. Blanks around the number are trimmed; an empty,
  // non-numeric, fractional or negative value, or 300, leaves 238.
  const Case cases[] = {
      {nullptr, 238}, {"CharSet=1", 1},     {"charset=0", 0},    {"CHARSET= 1 ", 1},
      {"CharSet=", 238}, {"CharSet=abc", 238}, {"CharSet=300", 238}, {"CharSet=-1", 238},
      {"CharSet=1.5", 238},
  };
  for (const Case& c : cases) {
    QStringList lines{QStringLiteral("lng=XYZ"), QStringLiteral("LNG=ABC")};  // both replaced
    if (c.charSetLine != nullptr) lines.append(QString::fromLatin1(c.charSetLine));
    WriteLanguage(QStringLiteral("vidokalogo_ENG.lng"), lines);
    LanguageTable table;
    ASSERT_TRUE(table.Load(Folder(), QStringLiteral("ENG")));
    EXPECT_EQ(table.CharSet(), c.charSet) << (c.charSetLine ? c.charSetLine : "no CharSet line");
    EXPECT_EQ(table.Code(), QStringLiteral("ENG"));
    // Text for "Lng" answers the loaded code even though the file holds two other values, so Load
    // sets that key itself.
    EXPECT_EQ(table.Text(QStringLiteral("Lng"), QString()), QStringLiteral("ENG"));
    // IsCurrent compares codes without regard to letter case.
    EXPECT_TRUE(table.IsCurrent(QStringLiteral("eng")));
    EXPECT_FALSE(table.IsCurrent(QStringLiteral("HUN")));
  }
}

TEST_F(LanguageTest, WithoutAUsableFileTheBuiltInTextsApply) {
  // Each round first loads this real file, so the test shows that a failed Load drops the previous
  // table instead of keeping it.
  WriteLanguage(QStringLiteral("vidokalogo_HUN.lng"), {QStringLiteral("406=Indít"), QStringLiteral("CharSet=238")});
  QDir(Folder()).mkdir(QStringLiteral("vidokalogo_DIR.lng"));
  // One byte over kMaxLanguageFileBytes makes the file too big to load.
  WriteFile(QStringLiteral("vidokalogo_BIG.lng"), QByteArray(kMaxLanguageFileBytes + 1, 'x'));
  QDir(Folder()).mkdir(QStringLiteral("vidokalogo_sub"));
  WriteLanguage(QStringLiteral("vidokalogo_sub/a.lng"), {QStringLiteral("406=Indít")});

  // An empty code, a missing file, a folder bearing the file's name, an oversize file and a code
  // holding a path separator each make Load fail.
  const QString codes[] = {QString(),
                           QStringLiteral("NONE"),
                           QStringLiteral("DIR"),
                           QStringLiteral("BIG"),
                           QStringLiteral("sub/a")};  // a code never names another folder
  for (const QString& code : codes) {
    LanguageTable table;
    ASSERT_TRUE(table.Load(Folder(), QStringLiteral("HUN")));  // a previous language goes
    EXPECT_FALSE(table.Load(Folder(), code)) << code.toStdString();
    // After a failed Load the built-in table applies: code ENG, character set 1 and just the
    // CHARSET and LNG keys, so Text for 406 returns its default.
    EXPECT_EQ(table.Code(), QStringLiteral("ENG"));
    EXPECT_EQ(table.CharSet(), 1);
    EXPECT_EQ(table.Text(QStringLiteral("406"), QStringLiteral("Futtatás")), QStringLiteral("Futtatás"));
    EXPECT_EQ(table.Keys(), (QStringList{QStringLiteral("CHARSET"), QStringLiteral("LNG")}));
  }
}

TEST_F(LanguageTest, AFileWithBinaryContentLoadsWithoutHarm) {
  QByteArray bytes;
  // Arbitrary bytes come before a proper line; Load must still succeed, the final 406 line is
  // found and CharSet keeps its 238 default.
  for (int i = 0; i < 4096; ++i) bytes.append(static_cast<char>((i * 7919) & 0xFF));
  bytes.append("\r\n406=ok\r\n");
  WriteFile(QStringLiteral("vidokalogo_BIN.lng"), bytes);
  LanguageTable table;
  ASSERT_TRUE(table.Load(Folder(), QStringLiteral("BIN")));
  EXPECT_EQ(table.Text(QStringLiteral("406"), QString()), QStringLiteral("ok"));
  EXPECT_EQ(table.CharSet(), 238);
}

TEST_F(LanguageTest, TheFileNameIsFoundWithoutRegardToCase) {
  // Prefix, code and extension all match without regard to letter case, and Code reports the
  // requested code rather than the spelling in the file name.
  WriteLanguage(QStringLiteral("VidokaLOGO_eng.LNG"), {QStringLiteral("406=Run")});
  LanguageTable table;
  ASSERT_TRUE(table.Load(Folder(), QStringLiteral("ENG")));
  EXPECT_EQ(table.Text(QStringLiteral("406"), QString()), QStringLiteral("Run"));
  EXPECT_EQ(table.Code(), QStringLiteral("ENG"));
}

TEST_F(LanguageTest, ADuplicatedKeyAnswersWithItsFirstLineInSortedOrder) {
  // The lines are kept sorted as whole lines, so "406=" comes before
  // "406=Indít" and answers: its text is empty, so the default applies.
  WriteLanguage(QStringLiteral("vidokalogo_HUN.lng"),
                {QStringLiteral("406=Indít"), QStringLiteral("406="), QStringLiteral("407=b"),
                 QStringLiteral("407=a")});
  LanguageTable table;
  ASSERT_TRUE(table.Load(Folder(), QStringLiteral("HUN")));
  EXPECT_EQ(table.Text(QStringLiteral("406"), QStringLiteral("Futtatás")), QStringLiteral("Futtatás"));
  // Sorted as whole lines, "407=a" comes before "407=b" and answers, though it was written second.
  EXPECT_EQ(table.Text(QStringLiteral("407"), QString()), QStringLiteral("a"));
}

TEST_F(LanguageTest, ListsTheInstalledLanguages) {
  // An empty folder and a folder that does not exist both give an empty list rather than an error.
  EXPECT_TRUE(ListLanguages(Folder()).empty());
  EXPECT_TRUE(ListLanguages(dir_.filePath(QStringLiteral("missing"))).empty());

  WriteLanguage(QStringLiteral("vidokaLOGO_HUN.lng"), {QStringLiteral("Language=Magyar")});
  ASSERT_EQ(ListLanguages(Folder()).size(), 1u);

  WriteLanguage(QStringLiteral("VIDOKALOGO_ENG.LNG"), {QStringLiteral("Language=English")});
  WriteLanguage(QStringLiteral("vidokalogo_DE_old.lng"), {QStringLiteral("CharSet=1")});  // no name
  WriteLanguage(QStringLiteral("vidokalogo_de.lng"), {QStringLiteral("Language=Deutsch")});  // same code
  WriteLanguage(QStringLiteral("vidokalogo_.lng"), {QStringLiteral("Language=Üres")});  // no code
  WriteLanguage(QStringLiteral("vidokalogo_FR.txt"), {QStringLiteral("Language=Français")});
  WriteLanguage(QStringLiteral("install_IT.lng"), {QStringLiteral("Language=Italiano")});
  WriteFile(QStringLiteral("vidokalogo_BIG.lng"), QByteArray(kMaxLanguageFileBytes + 1, '='));
  QDir(Folder()).mkdir(QStringLiteral("vidokalogo_DIR.lng"));

  // Two files carry the code DE and give a single entry, shown as DE=DE; the list is ordered by
  // shown name, and files with another prefix or extension, an empty code, oversize content or a
  // folder are left out.
  const std::vector<LanguageChoice> choices = ListLanguages(Folder());
  QStringList shown;
  for (const LanguageChoice& c : choices) shown.append(c.name + u'=' + c.code);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("DE=DE"), QStringLiteral("English=ENG"),
                                QStringLiteral("Magyar=HUN")}));
  ASSERT_EQ(choices.size(), 3u);
  // path keeps the file name exactly as found on disk, letter case included.
  EXPECT_EQ(QFileInfo(choices[1].path).fileName(), QStringLiteral("VIDOKALOGO_ENG.LNG"));
}

TEST_F(LanguageTest, TheProcessWideTableFollowsLoadLanguage) {
  WriteLanguage(QStringLiteral("vidokalogo_ENG.lng"),
                {QStringLiteral("Language=English"), QStringLiteral("CharSet=1"), QStringLiteral("406=Run")});
  // AppConfig returns a reference to state shared by the whole process, so the test copies it
  // first and restores it at the end to leave other tests unaffected.
  const Config saved = AppConfig();
  AppConfig().SystemFolder = Folder() + QDir::separator();

  // LoadLanguage reads from AppConfig().SystemFolder, fills the process-wide table and records the
  // code in AppConfig().LanguageCode.
  LoadLanguage(QStringLiteral("ENG"));
  EXPECT_EQ(LangText(QStringLiteral("406"), QStringLiteral("Futtatás")), QStringLiteral("Run"));
  EXPECT_EQ(InterfaceCharSet(), 1);
  EXPECT_EQ(AppConfig().LanguageCode, QStringLiteral("ENG"));

  // Without a file the code is still remembered (the help file name uses
  // it), while the table reports ENG and the built-in texts apply.
  LoadLanguage(QStringLiteral("HUN"));
  EXPECT_EQ(LangText(QStringLiteral("406"), QStringLiteral("Futtatás")), QStringLiteral("Futtatás"));
  EXPECT_EQ(AppConfig().LanguageCode, QStringLiteral("HUN"));
  EXPECT_EQ(CurrentLanguage().Code(), QStringLiteral("ENG"));

  AppConfig() = saved;
  // UseBuiltIn resets the shared table so later tests start from the built-in texts.
  CurrentLanguage().UseBuiltIn();
}

TEST(LanguageText, TextLinesAndDisplay) {
  // TextLines splits on CR LF, LF or a lone CR; a trailing line end adds no empty line, so
  // "\r\n\r\n" gives two empty lines, not three.
  EXPECT_EQ(TextLines(QString()), QStringList());
  EXPECT_EQ(TextLines(QStringLiteral("a\r\n")), QStringList{QStringLiteral("a")});
  EXPECT_EQ(TextLines(QStringLiteral("a\rb\nc\r\nd")),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
  EXPECT_EQ(TextLines(QStringLiteral("\r\n\r\n")), (QStringList{QString(), QString()}));
  // DisplayText turns every line end into LF.
  EXPECT_EQ(DisplayText(QStringLiteral("a\rb\r\nc\nd")), QStringLiteral("a\nb\nc\nd"));
}

TEST(LanguageText, FileDialogFiltersKeepTheirBars) {
  struct Case {
    QString text;
    QString filter;
  };
  const Case cases[] = {
      // As LangText hands them over: every "|" turned into CR.
      {QStringLiteral("Vidoka Logo Projekt (*.lgx)\r*.lgx"), QStringLiteral("Vidoka Logo Projekt (*.lgx)")},
      {QStringLiteral("Háttérképek (*.jpg)|*.jpg"), QStringLiteral("Háttérképek (*.jpg)")},
      {QStringLiteral("All (*.dib;*.png)|*.dib;*.png|PNG képek (*.png)|*.png|Metafájlok |*.emf;*.wmf"),
       QStringLiteral("All (*.dib *.png);;PNG képek (*.png);;Metafájlok (*.emf *.wmf)")},
      {QStringLiteral("Odd|*.a|dangling"), QStringLiteral("Odd (*.a)")},
      {QStringLiteral("No patterns||Some|*.b"), QStringLiteral("Some (*.b)")},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    // CR and "|" both separate description from patterns. Each pair becomes "description
    // (patterns)" with semicolons turned into spaces and a description's own parenthesised list
    // rebuilt; pairs join with ";;", a pair with an empty pattern is dropped, and so is a trailing
    // description without one.
    EXPECT_EQ(FileDialogFilter(c.text), c.filter) << c.text.toStdString();
  }
}

// Qt's own texts (the file dialogs' "Look in", "Cancel") follow the
// interface language.
TEST_F(LanguageTest, QtsOwnTextsFollowTheLanguage) {
  const QString saved = AppConfig().SystemFolder;
  AppConfig().SystemFolder = Folder() + QLatin1Char('/');
  LoadLanguage(QStringLiteral("HUN"));
  // LoadLanguage also changes what QCoreApplication::translate returns for Qt's own contexts; the
  // exact Hungarian text is not assumed, just that it differs.
  const QString hungarian = QCoreApplication::translate("QFileDialog", "Look in:");
  EXPECT_NE(hungarian, QStringLiteral("Look in:"));
  LoadLanguage(QStringLiteral("ENG"));
  // Switching to ENG removes the Hungarian text again, and switching back restores the same text,
  // so loads do not pile up.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  LoadLanguage(QStringLiteral("HUN"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), hungarian);
  AppConfig().SystemFolder = saved;
}

}  // namespace
}  // namespace vidoka::appkit
