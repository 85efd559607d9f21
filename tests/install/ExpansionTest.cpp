// Expanding script jobs into steps: every job kind, the merging of
// conditions, and the refusal of places outside the destination.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "install/InstallerFiles.h"
#include "install/JobExpander.h"

namespace vidoka::install {
namespace {

// Runs JobExpander directly, without processes: SetUp points the macros at folders of the
// temporary world, Package writes and opens a package in cd, and Expand turns job lines into step
// texts. Source root and installer folder are both cd, so loose files written there are found by
// %SRCROOT% jobs.
class ExpansionTest : public test::InstallFixture {
 protected:
  void SetUp() override {
    context_.macros.dstRoot = Path(QStringLiteral("dest"));
    context_.macros.docPath = Path(QStringLiteral("docs"));
    context_.macros.srcRoot = Path(QStringLiteral("cd"));
    context_.macros.desktop = Path(QStringLiteral("home/Desktop"));
    context_.macros.startMenu = Path(QStringLiteral("home/data/applications"));
    context_.macros.projectGroup = QStringLiteral("Vidoka");
    context_.macros.projectId = QStringLiteral("VidokaLogo");
    context_.macros.projectVer = QStringLiteral("2.0");
    context_.macros.open = QStringLiteral("Megnyitás");
    // The user folders come from the fixture's environment, not the real home.
    context_.folders = UserFoldersOf(Environment());
    // cd is made before SetInstallerFolder points files_ at it, also in tests that write no loose
    // files.
    QDir().mkpath(Path(QStringLiteral("cd")));
    files_.SetInstallerFolder(Path(QStringLiteral("cd")));
  }

  // Opens a package holding the named files (each with its name as bytes).
  void Package(const QStringList& names) {
    // Each entry's content is its own name, so its size is the UTF-8 length of that name: "a.exe"
    // is 5 bytes.
    PackageWriter writer;
    for (const QString& name : names) writer.AddData(name, name.toUtf8());
    // Build wraps the entries around the stub program; the result, written as cd/setup and opened
    // by files_, supplies the packaged sources.
    const QString setup = WriteFile(QStringLiteral("cd/setup"), writer.Build(test::kStubProgram));
    // A fatal failure here returns only from Package; the calling test goes on with files_
    // unopened.
    ASSERT_TRUE(files_.Open(setup));
  }

  // The steps of the jobs; `error` gets the first refusal.
  QStringList Expand(const QStringList& jobs, QString* error = nullptr) {
    JobExpander expander(files_, context_);
    StepList steps;
    for (const QString& line : jobs) {
      QString reason;
      // The reason is copied only while `error` is given and still empty.
      if (!expander.Expand(ParseJob(line), steps, &reason) && error != nullptr && error->isEmpty()) {
        *error = reason;
      }
    }
    return steps.Texts();
  }

  QString Dest(const QString& name) const { return Path(QStringLiteral("dest/") + name); }

  // files_ answers for packaged and loose sources; context_ holds the macros, user folders, chosen
  // modules and association boxes a test may change before Expand.
  InstallerFiles files_;
  ExpansionContext context_;
};

TEST_F(ExpansionTest, APackagedFileCopiedToTheDestinationFolderKeepsItsName) {
  Package({QStringLiteral("a.exe"), QStringLiteral("SYSTEM\\logo.ico")});
  // Packaged names match without regard to case or separator: "system/LOGO.ICO" finds
  // "SYSTEM\logo.ico".
  const QStringList steps = Expand({QStringLiteral("COPY(%SRCROOT%\\a.exe|%DSTROOT%)"),
                                    QStringLiteral("copy(%SRCROOT%/system/LOGO.ICO|%DSTROOT%\\System\\)"),
                                    QStringLiteral("COPY(%SRCROOT%\\SYSTEM\\logo.ico|%DSTROOT%\\System\\icon.ico)")});
  const qint64 size = files_.package().Find(QStringLiteral("a.exe"))->size;
  // A copy step is COPY|"source"|"target"|size. The source keeps the job's spelling with '\'
  // separators; copied into a folder, the target takes the package's name logo.ico, while an
  // explicit name such as icon.ico is used as written. "%DSTROOT%" without a trailing separator
  // still counts as the folder.
  EXPECT_EQ(steps, (QStringList{
                       QStringLiteral("COPY|\"a.exe\"|\"%1\"|%2").arg(Dest(QStringLiteral("a.exe"))).arg(size),
                       QStringLiteral("COPY|\"system\\LOGO.ICO\"|\"%1\"|%2")
                           .arg(Dest(QStringLiteral("System/logo.ico")))
                           .arg(files_.package().Find(QStringLiteral("SYSTEM\\logo.ico"))->size),
                       QStringLiteral("COPY|\"SYSTEM\\logo.ico\"|\"%1\"|%2")
                           .arg(Dest(QStringLiteral("System/icon.ico")))
                           .arg(files_.package().Find(QStringLiteral("SYSTEM\\logo.ico"))->size),
                   }));
}

TEST_F(ExpansionTest, UpdatesOnlyReachFilesTheMachineHas) {
  Package({QStringLiteral("a.dll"), QStringLiteral("b.dll")});
  WriteFile(QStringLiteral("dest/b.dll"), "old");
  WriteFile(QStringLiteral("cd/loose/c.dll"), "loose");
  WriteFile(QStringLiteral("cd/loose/d.dll"), "loose");
  WriteFile(QStringLiteral("dest/d.dll"), "old");
  // UPD yields a step only where the target already exists: packaged a.dll and loose c.dll have no
  // copy in dest and yield none.
  const QStringList steps = Expand({QStringLiteral("UPD(%SRCROOT%\\a.dll|%DSTROOT%\\)"),
                                    QStringLiteral("UPD(%SRCROOT%\\b.dll|%DSTROOT%\\)"),
                                    QStringLiteral("UPD(%SRCROOT%\\loose\\*.dll|%DSTROOT%\\)")});
  ASSERT_EQ(steps.size(), 2);
  // Only the start is compared; the size goes unchecked.
  EXPECT_TRUE(steps[0].startsWith(QStringLiteral("UPD|\"b.dll\"|\"%1\"|").arg(Dest(QStringLiteral("b.dll")))));
  // A loose source appears by its full path; its size 5 is the byte count of "loose".
  EXPECT_EQ(steps[1], QStringLiteral("UPD|\"%1\"|\"%2\"|5").arg(Path(QStringLiteral("cd/loose/d.dll")), Dest(QStringLiteral("d.dll"))));
}

TEST_F(ExpansionTest, LooseFilesAreFoundByPatternAndSingleNames) {
  WriteFile(QStringLiteral("cd/Background/sky.jpg"), "12345");
  WriteFile(QStringLiteral("cd/Background/sea.JPG"), "123");
  WriteFile(QStringLiteral("cd/Background/notes"), "1");
  WriteFile(QStringLiteral("cd/Background/sub/deep.jpg"), "1");
  WriteFile(QStringLiteral("cd/Readme.TXT"), "1234567");
  // Patterns match without regard to case and only in the named folder, so sub/deep.jpg is never
  // copied, and "*.*" also takes "notes", which has no dot. A bare "readme.txt" is looked up in
  // the installer folder and found as Readme.TXT, which spelling carries into the target; the
  // missing file yields no step.
  const QStringList steps = Expand({QStringLiteral("COPY(%SRCROOT%\\Background\\*.jpg|%DOCPATH%\\Background\\)"),
                                    QStringLiteral("COPY(%SRCROOT%\\Background\\*.*|%DOCPATH%\\All\\)"),
                                    QStringLiteral("COPY(readme.txt|%DSTROOT%\\)"),
                                    QStringLiteral("COPY(%SRCROOT%\\missing.txt|%DSTROOT%\\)")});
  const QString bg = Path(QStringLiteral("cd/Background/"));
  const QString docs = Path(QStringLiteral("docs/"));
  // Matches come in name order, and sizes are byte counts: "12345" gives 5, "123" 3, "1234567" 7.
  EXPECT_EQ(steps, (QStringList{
                       QStringLiteral("COPY|\"%1sea.JPG\"|\"%2Background/sea.JPG\"|3").arg(bg, docs),
                       QStringLiteral("COPY|\"%1sky.jpg\"|\"%2Background/sky.jpg\"|5").arg(bg, docs),
                       QStringLiteral("COPY|\"%1notes\"|\"%2All/notes\"|1").arg(bg, docs),
                       QStringLiteral("COPY|\"%1sea.JPG\"|\"%2All/sea.JPG\"|3").arg(bg, docs),
                       QStringLiteral("COPY|\"%1sky.jpg\"|\"%2All/sky.jpg\"|5").arg(bg, docs),
                       QStringLiteral("COPY|\"%1\"|\"%2\"|7").arg(Path(QStringLiteral("cd/Readme.TXT")), Dest(QStringLiteral("Readme.TXT"))),
                   }));
}

TEST_F(ExpansionTest, FoldersKeysAndShortcuts) {
  // Quotes around a path are dropped, key roots and value types are upper-cased, and a key gets
  // one trailing '\', so "Software\x" and "Software\x\" become one step.
  const QStringList steps = Expand({
      QStringLiteral("MAKEDIR(\"%DSTROOT%\\Sys\")"),
      QStringLiteral("CreateKey(machine|Software\\x)"),
      QStringLiteral("CREATEKEY(MACHINE|Software\\x\\)"),
      QStringLiteral("CREATEKEY(MACHINE|%PROJECTKEY%)"),
      QStringLiteral("SETKEY(machine|%PROJECTKEY%|PathSystem|str|%DSTROOT%\\System)"),
      QStringLiteral("SETKEY(USER|Software\\y||BOOL|\"a|b\")"),
      QStringLiteral("SHORTCUT(%DESKTOP%|Tool %PROJECT_VER%|%DSTROOT%\\Tool)"),
      QStringLiteral("FROBNICATE(a|b)"),
      QStringLiteral("COPY|\"/etc/x\"|\"/etc/y\"|1"),  // no bracket: an unknown command, not a copy
      QStringLiteral("COPY->A"),
  });
  // The key's %PROJECTKEY% is expanded, but the SETKEY value "%DSTROOT%\System" stays as written;
  // a quoted value with '|' stays one field; the shortcut folder gains a '/'. A line without '('
  // becomes a command name, upper-cased, with characters such as '|', '"' and '-' turned into '_',
  // so "->A" is no module condition there.
  EXPECT_EQ(steps, (QStringList{
                       QStringLiteral("MAKEDIR|%1|1").arg(Dest(QStringLiteral("Sys"))),
                       QStringLiteral("CREATEKEY|MACHINE|Software\\x\\|1"),
                       QStringLiteral("CREATEKEY|MACHINE|Software\\Vidoka\\VidokaLogo\\2.0\\|1"),
                       QStringLiteral("SETKEY|MACHINE|Software\\Vidoka\\VidokaLogo\\2.0\\|PathSystem|STR|%DSTROOT%\\System|1"),
                       QStringLiteral("SETKEY|USER|Software\\y\\||BOOL|\"a|b\"|1"),
                       QStringLiteral("SHORTCUT|%1/|Tool 2.0|%2|1").arg(Path(QStringLiteral("home/Desktop")), Dest(QStringLiteral("Tool"))),
                       QStringLiteral("FROBNICATE|a|b|1"),
                       QStringLiteral("COPY__/ETC/X___/ETC/Y__1||1"),
                       QStringLiteral("COPY_>A||1"),
                   }));
}

TEST_F(ExpansionTest, AnAssociationGivesItsTenRegistryStepsAndTheDesktopsTwo) {
  const QStringList steps =
      Expand({QStringLiteral("ASSOCIATE(\".LGX\"|Vidoka LOGO projekt|%DSTROOT%/VidokaLogo|%OPEN%|%DSTROOT%/VidokaLogo %1)")});
  const QString program = Dest(QStringLiteral("VidokaLogo"));
  const QString data = Path(QStringLiteral("home/data"));
  // The extension loses quotes and dot and is lower-cased, the class is VIDOKA_ plus it
  // upper-cased, the verb is %OPEN%, and the icon is the program. The last two steps write a MIME
  // package and a handler entry under the data folder for application/x-vidoka-lgx, with the
  // command's %1 kept literal.
  EXPECT_EQ(steps, (QStringList{
                       QStringLiteral("CREATEKEY|CLASSES|.lgx|1"),
                       QStringLiteral("SETKEY|CLASSES|.lgx||STR|VIDOKA_LGX|1"),
                       QStringLiteral("CREATEKEY|CLASSES|VIDOKA_LGX|1"),
                       QStringLiteral("SETKEY|CLASSES|VIDOKA_LGX||STR|Vidoka LOGO projekt|1"),
                       QStringLiteral("CREATEKEY|CLASSES|VIDOKA_LGX\\DefaultIcon|1"),
                       QStringLiteral("SETKEY|CLASSES|VIDOKA_LGX\\DefaultIcon||STR|%1|1").arg(program),
                       QStringLiteral("CREATEKEY|CLASSES|VIDOKA_LGX\\Shell|1"),
                       QStringLiteral("CREATEKEY|CLASSES|VIDOKA_LGX\\Shell\\Megnyitás|1"),
                       QStringLiteral("CREATEKEY|CLASSES|VIDOKA_LGX\\Shell\\Megnyitás\\Command|1"),
                       QStringLiteral("SETKEY|CLASSES|VIDOKA_LGX\\Shell\\Megnyitás\\Command||STR|") + program +
                           QStringLiteral(" %1|1"),
                       QStringLiteral("MIMETYPE|\"%1/mime/packages/vidoka-lgx.xml\"|application/x-vidoka-lgx|lgx|Vidoka LOGO projekt|1").arg(data),
                       QStringLiteral("MIMEAPP|\"%1/applications/vidoka-lgx.desktop\"|application/x-vidoka-lgx|Vidoka LOGO projekt|%2|%2")
                               .arg(data, program) + QStringLiteral(" %1|1"),
                   }));
}

TEST_F(ExpansionTest, AStepIsOneLineWhateverItsTextsHold) {
  // A verb from a language text with "|" holds a line break; so may a name.
  context_.macros.open = QStringLiteral("Meg\rnyit");
  context_.macros.projectName = QStringLiteral("Two\nlines");
  const QStringList steps = Expand({QStringLiteral("ASSOCIATE(lgx|%PROJECT_NAME%|i|%OPEN%|c %1)"),
                                    QStringLiteral("SETKEY(USER|k|n|STR|a\r\nb)")});
  // Twelve steps for the association plus one SETKEY.
  ASSERT_EQ(steps.size(), 13);
  for (const QString& step : steps) EXPECT_FALSE(step.contains(u'\r') || step.contains(u'\n')) << step.toStdString();
  // Each '\r' or '\n' becomes one space: "Meg\rnyit" gives "Meg nyit", and "a\r\nb" gives "a  b"
  // with two spaces.
  EXPECT_TRUE(steps.contains(QStringLiteral("CREATEKEY|CLASSES|VIDOKA_LGX\\Shell\\Meg nyit|1")));
  // The key "k" also gains its trailing '\'.
  EXPECT_TRUE(steps.contains(QStringLiteral("SETKEY|USER|k\\|n|STR|a  b|1")));
}

TEST_F(ExpansionTest, OnlyTheFirstFourAssociationsWithCheckedBoxesAreRegistered) {
  // One box per ASSOCIATE job, by position.
  context_.associationsChecked = {true, false, true, true, true};
  QStringList jobs;
  for (const char* e : {"aa", "bb", "cc", "dd", "ee"}) {
    jobs << QStringLiteral("ASSOCIATE(%1|d|i|open|c %1)").arg(QLatin1String(e));
  }
  QStringList registered;
  for (const QString& step : Expand(jobs)) {
    if (step.startsWith(QStringLiteral("CREATEKEY|CLASSES|."))) registered << step.section(u'|', 2, 2);
  }
  // bb's box is unchecked; ee's is checked, but ee is the fifth association and only the first
  // four count.
  EXPECT_EQ(registered, (QStringList{QStringLiteral(".aa"), QStringLiteral(".cc"), QStringLiteral(".dd")}));
  QString error;
  // An extension holding "../" is refused with no step, and the reason names the extension.
  EXPECT_TRUE(Expand({QStringLiteral("ASSOCIATE(../x|d|i|v|c)")}, &error).isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("extension")));
}

TEST_F(ExpansionTest, StepsOfSeveralModulesMergeTheirConditions) {
  Package({QStringLiteral("shared.dat"), QStringLiteral("a.dat")});
  // Only module B is chosen; module names match without regard to case.
  context_.selectedModules = {QStringLiteral("B")};
  const QStringList steps = Expand({
      QStringLiteral("COPY(%SRCROOT%\\shared.dat|%DSTROOT%\\)->A"),
      QStringLiteral("COPY(%SRCROOT%\\shared.dat|%DSTROOT%\\)->b"),
      QStringLiteral("COPY(%SRCROOT%\\shared.dat|%DSTROOT%\\)->b,C"),
      QStringLiteral("MAKEDIR(%DSTROOT%\\x)"),
      QStringLiteral("MAKEDIR(%DSTROOT%\\X)"),  // equal without regard to case
      QStringLiteral("MAKEDIR(%DSTROOT%\\x)->B"),  // a step without condition keeps none
      QStringLiteral("COPY(%SRCROOT%\\a.dat|%DSTROOT%\\)->A"),  // A is not selected
  });
  context_.selectedModules = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
  ASSERT_EQ(steps.size(), 2);
  // Of the shared.dat jobs, "->A" is dropped as A is not chosen, while "->b" and "->b,C" merge
  // into one step whose condition is their upper-cased union B,C, C included although only B is
  // chosen.
  EXPECT_TRUE(steps[0].endsWith(QStringLiteral("->B,C")));
  // The three MAKEDIRs, x, X and x->B, become one step without condition.
  EXPECT_EQ(steps[1], QStringLiteral("MAKEDIR|%1|1").arg(Dest(QStringLiteral("x"))));
  // Selecting A and B: the file's step names A and B, once.
  StepList list;
  // Add merges texts equal without regard to case, keeps the first spelling and names each module
  // once: A, B, then A again give "->A,B".
  list.Add(QStringLiteral("COPY|\"s\"|\"d\"|1"), {QStringLiteral("A")});
  list.Add(QStringLiteral("copy|\"S\"|\"D\"|1"), {QStringLiteral("B")});
  list.Add(QStringLiteral("COPY|\"s\"|\"d\"|1"), {QStringLiteral("A")});
  EXPECT_EQ(list.Texts(), QStringList{QStringLiteral("COPY|\"s\"|\"d\"|1->A,B")});
}

TEST_F(ExpansionTest, PlacesOutsideTheDestinationAreRefused) {
  WriteFile(QStringLiteral("cd/a.txt"), "x");
  // Each job leaves the allowed places: an absolute folder elsewhere, ".." climbing out of a macro
  // folder, a relative target, a shortcut name with "../", or a shortcut folder above the desktop.
  const char* refused[] = {
      "COPY(%SRCROOT%\\a.txt|/etc/)",
      "COPY(%SRCROOT%\\a.txt|%DSTROOT%\\..\\..\\evil\\)",
      "COPY(%SRCROOT%\\a.txt|relative\\)",
      "MAKEDIR(/tmp/elsewhere)",
      "MAKEDIR(%DOCPATH%/../up)",
      "SHORTCUT(/usr/share/applications|x|y)",
      "SHORTCUT(%DESKTOP%|../escape|y)",
      "SHORTCUT(%DESKTOP%/../..|x|y)",
  };
  for (const char* job : refused) {
    QString error;
    EXPECT_TRUE(Expand({QString::fromUtf8(job)}, &error).isEmpty()) << job;
    EXPECT_FALSE(error.isEmpty()) << job;
  }
  // The folder of a macro the argument begins with is allowed.
  EXPECT_EQ(Expand({QStringLiteral("MAKEDIR(%DESKTOP%\\Vidoka)"), QStringLiteral("COPY(%SRCROOT%\\a.txt|%DOCPATH%\\x\\)")}).size(), 2);
}

}  // namespace
}  // namespace vidoka::install
