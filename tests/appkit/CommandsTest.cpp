/*
 * Checks the helpers behind the shell commands with table-driven cases: how a typed project name
 * becomes a file path, how the window caption names a project relative to the Project folder,
 * which background and help files are tried, and how the web program's command line is built.
 * FindHelpFile is checked against a real temporary folder that gains one file per step.
 */
#include "appkit/Commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vidoka::appkit {
namespace {

TEST(ShellCommands, ProjectNamesGetTheirExtensionAndFolder) {
  const QString program = QStringLiteral("/opt/vidoka/");
  struct Case {
    const char* name;
    const char* file;
  };
  // An extension already present is kept in its own letter case; otherwise ".lgx" is appended, so
  // "minta" becomes "/opt/vidoka/minta.lgx". Absolute names in POSIX, drive or UNC form ignore the
  // program folder.
  const Case cases[] = {
      {"minta", "/opt/vidoka/minta.lgx"},
      {"minta.lgx", "/opt/vidoka/minta.lgx"},
      {"minta.LGX", "/opt/vidoka/minta.LGX"},
      {"a.b/minta", "/opt/vidoka/a.b/minta.lgx"},  // a dot in a folder is no extension
      {"x/minta.old", "/opt/vidoka/x/minta.old"},
      {"/home/anna/kert", "/home/anna/kert.lgx"},
      {"C:\\munka\\kert", "C:\\munka\\kert.lgx"},
      {"\\\\srv\\kert.lgx", "\\\\srv\\kert.lgx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectFileName(QString::fromUtf8(c.name), program), QString::fromUtf8(c.file)) << c.name;
  }
}

TEST(ShellCommands, CaptionShowsTheNameRelativeToTheProjectFolder) {
  const QString project = QStringLiteral("/home/anna/Logo/");
  struct Case {
    const char* what;
    QString file;
    QString projectFolder;
    QString shown;
  };
  // Folders compare without letter case and a missing trailing separator is tolerated, yet "Logo2"
  // must not count as inside "Logo", so a match has to end at a separator.
  const Case cases[] = {
      {"no project", QString(), project, QString()},
      {"in the Project folder: the file name", QStringLiteral("/home/anna/Logo/kert.lgx"), project,
       QStringLiteral("kert")},
      {"folders compare without letter case", QStringLiteral("/home/anna/LOGO/kert.lgx"), project,
       QStringLiteral("kert")},
      {"a Project folder given without its separator", QStringLiteral("/home/anna/Logo/kert.lgx"),
       QStringLiteral("/home/anna/Logo"), QStringLiteral("kert")},
      {"below the Project folder: the path below it", QStringLiteral("/home/anna/Logo/x/kert.lgx"), project,
       QStringLiteral("x/kert")},
      {"elsewhere: the whole path", QStringLiteral("/opt/vidoka/kert.lgx"), project,
       QStringLiteral("/opt/vidoka/kert")},
      {"a folder that only begins like the Project folder", QStringLiteral("/home/anna/Logo2/kert.lgx"), project,
       QStringLiteral("/home/anna/Logo2/kert")},
      {"only the last extension goes", QStringLiteral("/home/anna/Logo/a.b.lgx"), project, QStringLiteral("a.b")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptionName(c.file, c.projectFolder), c.shown) << c.what;
  }
  EXPECT_EQ(WindowCaption(QStringLiteral("kert"), QStringLiteral("VidokaLOGO")), QStringLiteral("kert – VidokaLOGO"));
}

TEST(ShellCommands, CaptionCutsADeepPathAt255Characters) {
  // The 300 'd' characters below the Project folder give "ddd…/k" once the extension goes; the
  // caption keeps its first 255 characters, all of them 'd'.
  const QString deep = QString(300, u'd');
  EXPECT_EQ(CaptionName(QStringLiteral("/L/") + deep + QStringLiteral("/k.lgx"), QStringLiteral("/L/")),
            deep.left(255));
}

TEST(ShellCommands, BackgroundNamesTryTheNameThenBmpThenJpg) {
  // Candidates come in the order they are tried. A bare name is put in the background folder,
  // while a path keeps its own folder, and an existing extension such as .png is replaced rather
  // than extended.
  EXPECT_EQ(BackgroundCandidates(QStringLiteral("kep"), QStringLiteral("/bg/")),
            QStringList({QStringLiteral("/bg/kep"), QStringLiteral("/bg/kep.bmp"), QStringLiteral("/bg/kep.jpg")}));
  EXPECT_EQ(BackgroundCandidates(QStringLiteral("/x/sea.png"), QStringLiteral("/bg/")),
            QStringList({QStringLiteral("/x/sea.png"), QStringLiteral("/x/sea.bmp"), QStringLiteral("/x/sea.jpg")}));
}

TEST(ShellCommands, HelpFilePrefersTheLanguageThenTheNeutralFile) {
  QTemporaryDir dir;
  const QString help = dir.path() + u'/';
  auto touch = [&](const char* name) {
    QFile f(help + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  // Each touch adds one file, showing the order: nothing found gives an empty string, .chm is a
  // fallback, the neutral .html beats it, and a language file wins just for its own code.
  EXPECT_EQ(FindHelpFile(help, QStringLiteral("ENG")), QString());
  touch("VidokaLogo.chm");
  EXPECT_EQ(FindHelpFile(help, QStringLiteral("ENG")), help + QStringLiteral("VidokaLogo.chm"));
  touch("VidokaLogo.html");
  EXPECT_EQ(FindHelpFile(help, QStringLiteral("ENG")), help + QStringLiteral("VidokaLogo.html"));
  touch("VidokaLogo_HUN.html");
  EXPECT_EQ(FindHelpFile(help, QStringLiteral("ENG")), help + QStringLiteral("VidokaLogo.html"));
  EXPECT_EQ(FindHelpFile(help, QStringLiteral("HUN")), help + QStringLiteral("VidokaLogo_HUN.html"));
  // A folder of the help file's name is not a help file.
  QDir(help).mkdir(QStringLiteral("VidokaLogo_ENG.html"));
  EXPECT_EQ(FindHelpFile(help, QStringLiteral("ENG")), help + QStringLiteral("VidokaLogo.html"));
}

TEST(ShellCommands, WebProgramArguments) {
  // Each value becomes a "/KEY=value" switch, in the order P, REG, URL, LNG, joined by single
  // spaces and not quoted.
  EXPECT_EQ(WebArguments(4711, QStringLiteral("Software\\Vidoka\\VidokaLogo\\2.0"), QStringLiteral("u1"),
                         QStringLiteral("HUN")),
            QStringLiteral("/P=4711 /REG=Software\\Vidoka\\VidokaLogo\\2.0 /URL=u1 /LNG=HUN"));
}

}  // namespace
}  // namespace vidoka::appkit
