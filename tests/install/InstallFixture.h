// A small world for the installer tests: a temporary folder with its own
// registry, home and XDG folders, and helpers that write description files
// (UTF-8 in the test, code page 1250 with CR LF on disk, as the installer
// reads them) and build installers with a package.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

#include "QtPrinters.h"
#include "install/InstallSession.h"
#include "install/PackageWriter.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/Cp1250Qt.h"
#include "platform/qt/Registry.h"

namespace vidoka::install::test {

// The program an installer's package is appended to in these tests.
inline const QByteArray kStubProgram("#!/bin/false\n# pretend installer\n");

// Text as the description files hold it: code page 1250, CR LF.
inline QByteArray DescriptionBytes(const QString& text) {
  QString crlf = text;
  crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
  const std::string bytes = platform::ToCp1250(crlf);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// What a program started by a test answered.
struct Outcome {
  int status = -1;  // -1: did not finish in time; -2: crashed
  QString out;
  QString err;
};

class InstallFixture : public ::testing::Test {
 protected:
  // The environment of a program the test starts: the test's world, its own
  // temporary folder (tmp/), and no PATH unless asked (so no desktop tool
  // writes caches the test does not expect).
  QProcessEnvironment ChildEnvironment(bool withTools = false) const {
    QProcessEnvironment env = Environment();
    QDir().mkpath(Path(QStringLiteral("tmp")));
    QDir().mkpath(Path(QStringLiteral("no-tools")));
    env.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("PATH"), withTools ? qEnvironmentVariable("PATH") : Path(QStringLiteral("no-tools")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "LD_LIBRARY_PATH"}) {
      if (qEnvironmentVariableIsSet(name)) env.insert(QLatin1String(name), qEnvironmentVariable(name));
    }
    return env;
  }

  Outcome Start(const QString& program, const QStringList& args, bool withTools = false) const {
    QProcess process;
    process.setProcessEnvironment(ChildEnvironment(withTools));
    process.setWorkingDirectory(Path(QStringLiteral("tmp")));
    process.start(program, args);
    Outcome run;
    if (!process.waitForFinished(180000)) {
      process.kill();
      process.waitForFinished();
      return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
  }

  // The registered UninstallString of a product with /SILENT, run by the
  // shell as an administrator's script runs it.
  Outcome UninstallByRegistry(const QString& id) const {
    const QString command = RegistryString(platform::RegistryRoot::Machine,
                                           QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + id,
                                           QStringLiteral("UninstallString"));
    return Start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command + QStringLiteral(" /SILENT")});
  }

  bool RegistryIsEmpty() const {
    for (const auto root : {platform::RegistryRoot::Machine, platform::RegistryRoot::User, platform::RegistryRoot::Classes}) {
      if (ReadText(platform::Registry(root, Registry()).FileName()).contains(u'[')) return false;
    }
    return true;
  }

  QString Path(const QString& relative) const { return root_.filePath(relative); }
  QString Registry() const { return Path(QStringLiteral("registry")); }

  QString WriteFile(const QString& relative, const QByteArray& bytes) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
  }
  QString WriteText(const QString& relative, const QString& text) const {
    return WriteFile(relative, DescriptionBytes(text));
  }
  QByteArray ReadFile(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString ReadText(const QString& path) const {
    const QByteArray bytes = ReadFile(path);
    return platform::FromCp1250(std::string_view(bytes.constData(), bytes.size()));
  }

  // HOME, XDG and the registry, all inside the temporary folder.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("home/data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("home/config")));
    env.insert(QStringLiteral("XDG_DESKTOP_DIR"), Path(QStringLiteral("home/Desktop")));
    env.insert(QStringLiteral("VIDOKA_REGISTRY_DIR"), Registry());
    return env;
  }

  // A session of an installer at `executable` (its package) or of loose
  // files in `folder`.
  SessionOptions Options(const QString& executable, const QString& folder = QString()) const {
    SessionOptions options;
    options.executable = executable;
    options.installerFolder = folder;
    options.environment = Environment();
    options.registryFolder = Registry();
    options.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7)); };
    return options;
  }

  // Every file below a folder, relative to it, sorted.
  QStringList FilesBelow(const QString& folder) const {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
  }
  // Every file and folder below a folder.
  QStringList EntriesBelow(const QString& folder) const {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
  }

  QString RegistryString(platform::RegistryRoot root, const QString& key, const QString& name) const {
    platform::Registry reg(root, Registry());
    QString value;
    if (!reg.OpenKeyReadOnly(key) || reg.ReadString(name, value) != platform::RegistryStatus::Ok) {
      return QStringLiteral("<none>");
    }
    return value;
  }

  // A small product "Alpha" of the group "Grp" as loose installer files in
  // `folder`: its pages, two languages, modules, files, registry values, a
  // shortcut, an association and an uninstaller. `general` is added to
  // [GENERAL]; `script` replaces the install script when given.
  QString MakeInstaller(const QString& folder, const QString& id = QStringLiteral("Alpha"),
                        const QString& general = QString(), const QString* script = nullptr) const {
    WriteText(folder + QStringLiteral("/install.ini"),
              QStringLiteral("[LANGUAGES]\nHUN=Magyar\nENG=English\n"
                             "[GENERAL]\n%2\nPROJECT_GROUP=Grp\nPROJECT_ID=%1\nPROJECT_VER=1.0\nPROJECT_NAME=#100\n"
                             "PATH_PREFIX=res\\\nREGENTRY=MACHINE|Software\\Grp\\%1\\1.0\nCONFIGURE_DOC_FOLDER=1\n"
                             "[START]\nCAPTION=#200\nIMG=start.bmp\nMEMO=start_[LNG].txt\n"
                             "[EULA]\nCAPTION=Licence\nMEMO=$Read|this\nLICENCE=I agree\n"
                             "[PLACE]\nCAPTION=Where\n"
                             "[MODULES]\nCAPTION=Parts\nITEM1=Base|The base|base\nITEM2=#300|#301|extra\n"
                             "[DOCUMENTS]\nCAPTION=\nRB2=Mine\n"
                             "[ASSOC]\nCAPTION=Types\n"
                             "[PROCESS]\nCAPTION=Installing\n"
                             "[READY]\nCAPTION=Done\n"
                             "[VER_TOO_LOW]\nMEMO=$Installed %d, package %d, required %d.\n"
                             "[UNINSTALL_INFO]\nDisplayName=#100\nDisplayVersion=1.0\n")
                  .arg(id, general));
    WriteText(folder + QStringLiteral("/res/install_HUN.lng"),
              QStringLiteral("100=Alfa %1\n200=Üdvözöljük\n300=Extra rész\n301=Még több|fájl\n1055=Megnyitás\n").arg(id));
    WriteText(folder + QStringLiteral("/res/install_ENG.lng"),
              QStringLiteral("100=Alpha %1\n200=Welcome\n300=Extra part\n301=More|files\n1055=Open\n").arg(id));
    WriteText(folder + QStringLiteral("/res/start_HUN.txt"), QStringLiteral("Első sor\nMásodik sor\n"));
    WriteText(folder + QStringLiteral("/res/start_ENG.txt"), QStringLiteral("First line\nSecond line\n"));
    QImage picture(160, 200, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    WriteFile(folder + QStringLiteral("/res/start.bmp"), platform::WriteBmp(picture, 24));
    WriteFile(folder + QStringLiteral("/files/one.txt"), "one");
    WriteFile(folder + QStringLiteral("/files/two.txt"), "two!");
    WriteFile(folder + QStringLiteral("/files/three.txt"), "three");
    WriteFile(folder + QStringLiteral("/files/shared.txt"), "shared by every product");
    WriteFile(folder + QStringLiteral("/uninstall"), "#!/bin/sh\n");
    const QString standard = QStringLiteral(
        "MAKEDIR(%DSTROOT%\\System)\n"
        "COPY(%SRCROOT%\\files\\one.txt|%DSTROOT%\\)\n"
        "COPY(%SRCROOT%\\files\\two.txt|%DSTROOT%\\sub\\)\n"
        "COPY(%SRCROOT%\\files\\shared.txt|%DSTROOT%\\common\\)\n"
        "COPY(%SRCROOT%\\files\\three.txt|%DOCPATH%\\Docs\\)->EXTRA\n"
        "CREATEKEY(MACHINE|%PROJECTKEY%)\n"
        "SETKEY(MACHINE|%PROJECTKEY%|Path|STR|%DSTROOT%)\n"
        "SHORTCUT(%STARTMENU%\\Grp|%PROJECT_ID%|%DSTROOT%\\alpha)\n"
        "ASSOCIATE(alx|Alpha file|%DSTROOT%\\alpha|%OPEN%|%DSTROOT%\\alpha %1)\n");
    WriteText(folder + QStringLiteral("/install.inf"), script != nullptr ? *script : standard);
    return Path(folder);
  }

  QTemporaryDir root_;
};

}  // namespace vidoka::install::test
