// The real VidokaLogo-setup of this build: it installs the whole product
// unattended into a temporary world, the installed programs start from the
// installed configuration and run a sample project, and the registered
// uninstaller takes everything away again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include "InstallFixture.h"

namespace vidoka::install {
namespace {

using test::Outcome;

class RealSetupTest : public test::InstallFixture {};

TEST_F(RealSetupTest, TheProductInstallsRunsASampleProjectAndGoesAgain) {
  const QString dest = Path(QStringLiteral("school/Vidoka"));
  const Outcome install = Start(QStringLiteral(VIDOKA_SETUP), {QStringLiteral("/SILENT"), QStringLiteral("/DIR=") + dest});
  ASSERT_EQ(install.status, 0) << install.err.toStdString();
  for (const char* file : {"VidokaLogo", "Animator", "vidoka-run", "System/uninstall"}) {
    EXPECT_TRUE(QFileInfo(dest + u'/' + QLatin1String(file)).isExecutable()) << file;
  }
  for (const char* file : {"System/vidokalogo_HUN.lng", "System/vidokalogo_ENG.lng", "System/install_HUN.lng",
                           "System/install_ENG.lng", "System/Vidoka.ins", "Help/VidokaLogo_HUN.html"}) {
    EXPECT_TRUE(QFileInfo(dest + u'/' + QLatin1String(file)).isFile()) << file;
  }
  // Whatever the staged tree ships in the documents folders is installed.
  const QString stage = QStringLiteral(VIDOKA_STAGE_DIR);
  for (const char* folder : {"Logo", "Clothes", "Background", "Sound", "Button"}) {
    EXPECT_TRUE(QFileInfo(dest + u'/' + QLatin1String(folder)).isDir()) << folder;
    EXPECT_EQ(FilesBelow(dest + u'/' + QLatin1String(folder)), FilesBelow(stage + u'/' + QLatin1String(folder))) << folder;
  }
  // The key VidokaLogo reads its folders and language from.
  const QString key = QStringLiteral("Software\\Vidoka\\VidokaLogo\\2.0");
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("PathSystem")), dest + QStringLiteral("/System"));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("pathClothes")), dest + QStringLiteral("/Clothes"));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("pathProgram")), dest + QStringLiteral("/Logo"));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, key, QStringLiteral("Language")), QStringLiteral("HUN"));
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Classes, QStringLiteral("VIDOKA_LGX\\Shell\\Megnyitás\\Command"), QString()),
            dest + QStringLiteral("/VidokaLogo %1"));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("home/Desktop/Vidoka LOGO.desktop"))));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("home/data/applications/Vidoka LOGO/Vidoka LOGO.desktop"))));
  for (const char* e : {"lgx", "lgo", "lge", "lgf"}) {
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("home/data/mime/packages/vidoka-%1.xml").arg(QLatin1String(e))))) << e;
  }

  // A sample project: the first the product ships, else one the installed
  // runner makes in the installed Logo folder.
  QStringList samples = QDir(dest + QStringLiteral("/Logo")).entryList({QStringLiteral("*.lgx")}, QDir::Files, QDir::Name);
  QString project;
  if (samples.isEmpty()) {
    project = dest + QStringLiteral("/Logo/minta.lgx");
    const Outcome made = Start(dest + QStringLiteral("/vidoka-run"),
                               {QStringLiteral("--save"), project, QStringLiteral("REPEAT 36 [FD 120 RT 170]")});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
  } else {
    project = dest + QStringLiteral("/Logo/") + samples.front();
  }
  const QString png = Path(QStringLiteral("page.png"));
  const Outcome ran = Start(dest + QStringLiteral("/vidoka-run"),
                            {QStringLiteral("--project"), project, QStringLiteral("--passes"), QStringLiteral("200000"),
                             QStringLiteral("--png"), png, QStringLiteral("FD 10")});
  EXPECT_TRUE(ran.status == 0 || ran.status == 3) << ran.err.toStdString();
  EXPECT_FALSE(QImage(png).isNull());

  // The installed VidokaLogo starts with the project and keeps running.
  const QString log = Path(QStringLiteral("start.log"));
  QProcess logo;
  logo.setProcessEnvironment(ChildEnvironment());
  logo.start(dest + QStringLiteral("/VidokaLogo"), {QStringLiteral("/NOSPLASH"), QStringLiteral("/LOG=") + log, project});
  ASSERT_TRUE(logo.waitForStarted(30000));
  QElapsedTimer timer;
  timer.start();
  while (!ReadFile(log).contains("Running program") && timer.elapsed() < 60000 && logo.state() == QProcess::Running) {
    QThread::msleep(100);
  }
  QThread::msleep(1000);
  EXPECT_EQ(logo.state(), QProcess::Running) << logo.readAllStandardError().toStdString();
  const QByteArray started = ReadFile(log);
  logo.kill();
  logo.waitForFinished();
  EXPECT_TRUE(started.contains("Checking paths")) << started.toStdString();
  EXPECT_TRUE(started.contains("Running program")) << started.toStdString();
  QFile::remove(log);
  QFile::remove(png);

  // The registered uninstaller removes it all, the runner's sample included.
  QFile::remove(project);
  const Outcome uninstall = UninstallByRegistry(QStringLiteral("VidokaLogo"));
  ASSERT_EQ(uninstall.status, 0) << uninstall.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("school"))));
  EXPECT_EQ(EntriesBelow(Path(QStringLiteral("home"))), QStringList());
  EXPECT_TRUE(RegistryIsEmpty());
}

}  // namespace
}  // namespace vidoka::install
