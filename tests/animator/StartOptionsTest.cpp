/*
 * Exercises command-line parsing into TAnimatorOptions, the conversion of work folders between
 * stored and absolute form, the ten-number main window bounds string, and settings written to a
 * platform::Registry kept in a temporary folder. The last test also shows an ini file overriding
 * the registry's work path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "animator/StartOptions.h"
#include "platform/qt/Registry.h"

namespace vidoka::animator {
namespace {

// Switches start with '/' and match in any case. The non-switch argument becomes documentPath
// exactly as typed, spaces and accents included. /LOGO sets costume mode, and phases stays -1 when
// /PHASES is absent.
TEST(AnimatorArguments, WhatVidokaLogoPassesForANewAndAnExistingCostume) {
  const TAnimatorOptions fresh = ParseAnimatorArguments(
      {QStringLiteral("/home/anna/Clothes/figure2.bmp"), "/LOGO", "/NOSPLASH", "/W=100", "/H=100", "/FIXWH",
       "/GRID", "/Z=0"});
  EXPECT_EQ(fresh.documentPath, QStringLiteral("/home/anna/Clothes/figure2.bmp"));
  EXPECT_TRUE(fresh.costumeMode);
  EXPECT_FALSE(fresh.splash);
  EXPECT_TRUE(fresh.fixedSize);
  EXPECT_TRUE(fresh.grid);
  EXPECT_EQ(fresh.zoom, 0);
  EXPECT_EQ(fresh.width, 100);
  EXPECT_EQ(fresh.phases, -1);

  const TAnimatorOptions edit =
      ParseAnimatorArguments({QStringLiteral("Ruha Kép.bmp"), "/logo", "/nosplash", "/grid", "/z=0", "/fixwh"});
  EXPECT_EQ(edit.documentPath, QStringLiteral("Ruha Kép.bmp"));  // kept as typed
  EXPECT_TRUE(edit.costumeMode && edit.grid && edit.fixedSize && !edit.splash);
}

// /PHASES with a non-number gives 1. /W and /H that are unreadable, empty or not positive keep
// 100. /Z is limited to 30, and an unreadable /Z leaves -1.
TEST(AnimatorArguments, NumbersAndTheirFailures) {
  struct Case {
    QStringList args;
    int phases, width, height, zoom;
  };
  const Case cases[] = {
      {{"/PHASES=3"}, 3, 100, 100, -1},
      {{"/PHASES=abc"}, 1, 100, 100, -1},  // not a number: one phase
      {{"/W=64", "/H=48"}, -1, 64, 48, -1},
      {{"/W=x", "/H="}, -1, 100, 100, -1},  // bad numbers keep the defaults
      {{"/W=0", "/H=-5"}, -1, 100, 100, -1},
      {{"/Z=4"}, -1, 100, 100, 4},
      {{"/Z=99"}, -1, 100, 100, 30},  // limited to 30
      {{"/Z=q"}, -1, 100, 100, -1},
  };
  for (const Case& c : cases) {
    const TAnimatorOptions o = ParseAnimatorArguments(c.args);
    EXPECT_EQ(o.phases, c.phases) << c.args.join(' ').toStdString();
    EXPECT_EQ(o.width, c.width) << c.args.join(' ').toStdString();
    EXPECT_EQ(o.height, c.height) << c.args.join(' ').toStdString();
    EXPECT_EQ(o.zoom, c.zoom) << c.args.join(' ').toStdString();
    EXPECT_TRUE(o.documentPath.isEmpty());
  }
}

// The last non-switch argument wins, and /NOLOGO does not count as /LOGO. Splash is also false
// here, with neither /NOSPLASH nor /LOGO given.
TEST(AnimatorArguments, TheLastPathCountsAndNoLogoIsNotLogo) {
  const TAnimatorOptions o = ParseAnimatorArguments({"a.bmp", "/NOLOGO", "b.lgf"});
  EXPECT_EQ(o.documentPath, QStringLiteral("b.lgf"));
  EXPECT_FALSE(o.costumeMode);
  EXPECT_FALSE(o.splash);
}

// An empty name gives the program folder. A relative name, with backslashes turned into slashes
// and a leading one dropped, goes inside the program folder. An absolute path is kept. Each result
// ends with a slash.
TEST(AnimatorSettings, WorkFolderRules) {
  const QString program = QStringLiteral("/opt/vidoka/");
  EXPECT_EQ(ResolveWorkFolder(QString(), program), program);
  EXPECT_EQ(ResolveWorkFolder(QStringLiteral("Munka"), program), QStringLiteral("/opt/vidoka/Munka/"));
  EXPECT_EQ(ResolveWorkFolder(QStringLiteral("\\Munka\\Ruhak"), program), QStringLiteral("/opt/vidoka/Munka/Ruhak/"));
  EXPECT_EQ(ResolveWorkFolder(QStringLiteral("/srv/kep"), program), QStringLiteral("/srv/kep/"));

  // StoredWorkPath maps the program folder to an empty string, folders inside it to relative form,
  // and others to absolute form with a trailing slash.
  EXPECT_EQ(StoredWorkPath(program, program), QString());
  EXPECT_EQ(StoredWorkPath(QStringLiteral("/opt/vidoka/Munka/"), program), QStringLiteral("Munka/"));
  EXPECT_EQ(StoredWorkPath(QStringLiteral("/srv/kep"), program), QStringLiteral("/srv/kep/"));
  // What is stored comes back as the same folder.
  for (const QString& folder : {program, QStringLiteral("/opt/vidoka/Munka/"), QStringLiteral("/srv/kep/")}) {
    EXPECT_EQ(ResolveWorkFolder(StoredWorkPath(folder, program), program), folder);
  }
}

// Exactly ten comma-separated integers are needed. Empty text, too few, too many or a non-number
// all fail, and FormatMainBounds writes the same text back.
TEST(AnimatorSettings, MainBoundsNeedAllTenNumbers) {
  const auto ok = ParseMainBounds(QStringLiteral("0,1,-1,-1,-1,-1,10,20,810,620"));
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ((*ok)[6], 10);
  EXPECT_EQ((*ok)[9], 620);
  EXPECT_EQ(FormatMainBounds(*ok), QStringLiteral("0,1,-1,-1,-1,-1,10,20,810,620"));
  for (const char* bad : {"", "0,1,2", "0,1,-1,-1,-1,-1,10,20,810", "0,1,-1,-1,-1,-1,10,20,810,x",
                          "0,1,-1,-1,-1,-1,10,20,810,620,7"}) {
    EXPECT_FALSE(ParseMainBounds(QString::fromLatin1(bad)).has_value()) << bad;
  }
}

TEST(AnimatorSettings, RegistryThenIniAndBack) {
  QTemporaryDir dir;
  platform::Registry user(platform::RegistryRoot::User, dir.filePath(QStringLiteral("reg")));
  const QString program = dir.path() + QStringLiteral("/");
  const QString ini = dir.filePath(QStringLiteral("Animator.ini"));

  // Nothing is stored yet, so both has-flags are false.
  TAnimatorSettings s = ReadAnimatorSettings(user, ini);
  EXPECT_FALSE(s.hasAdvanced);
  EXPECT_FALSE(s.hasWorkPath);

  // The work folder lies inside the program folder, so it is stored and read back as "Munka/".
  ASSERT_TRUE(WriteAnimatorSettings(user, true, QStringLiteral("0,1,-1,-1,-1,-1,1,2,3,4"),
                                    program + QStringLiteral("Munka/"), program));
  s = ReadAnimatorSettings(user, ini);
  EXPECT_TRUE(s.useAdvanced);
  EXPECT_EQ(s.workPath, QStringLiteral("Munka/"));
  EXPECT_EQ(s.mainBounds, QStringLiteral("0,1,-1,-1,-1,-1,1,2,3,4"));

  // The ini file's work path wins over the registry's; a bare folder name
  // lies inside the program folder.
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[GENERAL]\r\nWorkPath=Kepek\r\n");
  file.close();
  s = ReadAnimatorSettings(user, ini);
  EXPECT_EQ(ResolveWorkFolder(s.workPath, program), program + QStringLiteral("Kepek/"));
}

}  // namespace
}  // namespace vidoka::animator
