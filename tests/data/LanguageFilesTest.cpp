// The shipped language files: both load, carry the same keys, and hold
// every key the program's windows look up.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "appkit/Language.h"

namespace vidoka::appkit {
namespace {

const QString kSystemFolder = QStringLiteral(VIDOKA_SOURCE_DIR "/data/System");

// Every key the windows look up: the special keys and the text IDs.
QStringList ProgramKeys() {
  QStringList keys = {QStringLiteral("Language"), QStringLiteral("CharSet"), QStringLiteral("MB_OK"),
                      QStringLiteral("MB_YESNO")};
  auto range = [&](int from, int to) {
    for (int id = from; id <= to; ++id) keys.append(QString::number(id));
  };
  auto lettered = [&](int id, const char* letters) {
    for (const char* l = letters; *l != 0; ++l) keys.append(QString::number(id) + QLatin1Char(*l));
  };
  // Shell: common texts, folder errors, about window.
  for (int id : {11, 12, 100, 101, 102, 103, 105, 108, 113, 114, 122, 1000, 1002}) keys.append(QString::number(id));
  range(301, 305);
  // Main window: hints and file dialogs.
  range(401, 403);
  lettered(404, "ab");
  range(405, 417);
  range(420, 428);
  range(431, 447);
  lettered(449, "abc");  // the notebook's page names on the tab strip
  range(451, 457);
  // Property dialogs: button, colour, label, turtle.
  range(500, 511);
  keys.append(QStringLiteral("520"));
  range(540, 543);
  lettered(544, "abc");
  lettered(545, "abc");
  range(546, 547);
  range(600, 613);
  lettered(614, "abc");
  range(615, 617);
  keys.append(QStringLiteral("620"));
  // Media player, melody editor, program window, sound recorder.
  range(550, 558);
  range(560, 561);
  lettered(562, "abcde");
  keys.append(QStringLiteral("563"));
  lettered(564, "abcdef");
  range(565, 568);
  range(570, 577);
  range(580, 583);
  lettered(584, "abc");
  // Media dialogs: their messages and the recorder's visibility box.
  range(2100, 2106);
  // Button dialog: the unreadable picture and the picture filter.
  range(2200, 2201);
  return keys;
}

QSet<QString> FoldedKeys(const LanguageTable& table) {
  QSet<QString> keys;
  for (const QString& key : table.Keys()) keys.insert(key.toCaseFolded());
  return keys;
}

TEST(LanguageFiles, BothLoadWithTheSameKeysAndEveryProgramKey) {
  LanguageTable hun;
  LanguageTable eng;
  ASSERT_TRUE(hun.Load(kSystemFolder, QStringLiteral("HUN")));
  ASSERT_TRUE(eng.Load(kSystemFolder, QStringLiteral("ENG")));
  EXPECT_EQ(FoldedKeys(hun), FoldedKeys(eng));
  for (const QString& key : ProgramKeys()) {
    EXPECT_TRUE(hun.Contains(key)) << "HUN lacks " << key.toStdString();
    EXPECT_TRUE(eng.Contains(key)) << "ENG lacks " << key.toStdString();
  }
  EXPECT_EQ(hun.CharSet(), 238);
  EXPECT_EQ(eng.CharSet(), 1);
  EXPECT_EQ(hun.Value(QStringLiteral("Language")), QStringLiteral("Magyar"));
  EXPECT_EQ(eng.Value(QStringLiteral("Language")), QStringLiteral("English"));
  // A few texts whose bytes matter: accented letters, the „” quotes, "|".
  EXPECT_EQ(hun.Text(QStringLiteral("423"), QString()), QStringLiteral("Teknős „lenyomat”"));
  EXPECT_EQ(hun.Text(QStringLiteral("MB_YESNO"), QString()), QStringLiteral("&Igen\r&Nem"));
  EXPECT_EQ(eng.Text(QStringLiteral("MB_YESNO"), QString()), QStringLiteral("&Yes\r&No"));
  EXPECT_EQ(hun.Text(QStringLiteral("113"), QString()),
            QStringLiteral("A mentés nem lehetséges, a megadott fájl\rírásvédett vagy használatban van:"));

  std::vector<LanguageChoice> choices = ListLanguages(kSystemFolder);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].name + u'=' + choices[0].code, QStringLiteral("English=ENG"));
  EXPECT_EQ(choices[1].name + u'=' + choices[1].code, QStringLiteral("Magyar=HUN"));
}

TEST(LanguageFiles, AreCodePage1250WithCrLfLines) {
  for (const char* name : {"vidokalogo_HUN.lng", "vidokalogo_ENG.lng"}) {
    QFile file(kSystemFolder + u'/' + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n")) << name;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // after the last CR LF
    for (const QByteArray& line : lines) {
      ASSERT_TRUE(line.endsWith('\r')) << name << ": a line ends with LF only";
      const QByteArray text = line.chopped(1);
      EXPECT_FALSE(text.contains('\r')) << name;
      EXPECT_TRUE(text.isEmpty() || text.startsWith("//") || text.contains('='))
          << name << ": " << text.toStdString();
      EXPECT_FALSE(text.startsWith("//") && text.contains('=')) << "a comment would define a key";
    }
  }
}

}  // namespace
}  // namespace vidoka::appkit
