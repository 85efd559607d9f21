/*
 * Turns the registry's folder values into the absolute paths of Config, each ending with a
 * separator. ReadConfig starts from DefaultConfig and overwrites the folders, language and
 * recovery interval with any values the read-only key holds. It then passes every folder through
 * MakeAbsoluteFolder. The table kFolderInfo ties each Folder to its value name and default name,
 * and FolderPath maps a Folder to its Config member for both reading and writing. CreateFolders
 * and WriteLanguageCode are the functions that change the disk or the registry, and AppConfig
 * holds the single configuration the program shares.
 */
#include "appkit/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "platform/core/Paths.h"
#include "platform/qt/Cp1250Qt.h"
#include "platform/qt/Registry.h"

namespace vidoka::appkit {
namespace {

const QChar kSeparator = QLatin1Char(platform::kNativeSeparator);

bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Native separators; a run of separators becomes one, except that a name
// may begin with two ("\\server").
QString CleanSeparators(const QString& path) {
  QString out;
  out.reserve(path.size());
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (!IsSeparator(path[i])) {
      out += path[i];
    } else if (i < 2 || !IsSeparator(out.back())) {
      out += kSeparator;
    }
  }
  return out;
}

QString WithTrailingSeparator(const QString& folder) {
  if (folder.isEmpty() || IsSeparator(folder.back())) return folder;
  return folder + kSeparator;
}

// The rule of platform/core/Paths: only the first two characters decide.
bool IsAbsoluteFolderText(const QString& text) {
  return platform::IsAbsoluteName(platform::ToCp1250(text.left(2)));
}

struct FolderInfo {
  Folder folder;
  const char* valueName;
  const char* defaultName;
};

constexpr FolderInfo kFolderInfo[] = {
    {Folder::System, "pathSystem", "System"},
    {Folder::Background, "pathBackground", "Background"},
    {Folder::Clothes, "pathClothes", "Clothes"},
    {Folder::Sound, "pathSound", "Sound"},
    {Folder::Button, "pathButton", "Button"},
    {Folder::Project, "pathProgram", "Logo"},
    {Folder::Help, "pathHelp", "Help"},
};

const FolderInfo& InfoOf(Folder folder) {
  for (const FolderInfo& info : kFolderInfo) {
    if (info.folder == folder) return info;
  }
  // Every Folder value has a row in the table, so the fallback to the System row is reached only
  // for a value outside the enumeration.
  return kFolderInfo[0];
}

}  // namespace

QString SettingsKey() { return QStringLiteral("Software\\Vidoka\\VidokaLogo\\2.0"); }

QString FolderValueName(Folder folder) { return QString::fromLatin1(InfoOf(folder).valueName); }

QString DefaultFolderName(Folder folder) { return QString::fromLatin1(InfoOf(folder).defaultName); }

const QString& Config::FolderPath(Folder folder) const {
  switch (folder) {
    case Folder::System:
      return SystemFolder;
    case Folder::Background:
      return BackgroundFolder;
    case Folder::Clothes:
      return ClothesFolder;
    case Folder::Sound:
      return SoundFolder;
    case Folder::Button:
      return ButtonFolder;
    case Folder::Project:
      return ProjectFolder;
    case Folder::Help:
      return HelpFolder;
  }
  return SystemFolder;
}

QString& Config::FolderPath(Folder folder) {
  // The non-const overload reuses the const switch and casts the constness away. The member it
  // returns belongs to this non-const object, and DefaultConfig and ReadConfig assign folders
  // through it.
  return const_cast<QString&>(static_cast<const Config&>(*this).FolderPath(folder));
}

std::string Config::FolderCp1250(Folder folder) const { return platform::ToCp1250(FolderPath(folder)); }

QString ExecutableFolder() {
  if (QCoreApplication::instance() == nullptr) return QString();
  return WithTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

QString MakeAbsoluteFolder(const QString& text, const QString& programFolder) {
  // The program folder already ends with a separator, so joining it with a text that begins with
  // one gives a double separator; CleanSeparators then reduces that to one.
  const QString absolute = IsAbsoluteFolderText(text) ? text : programFolder + text;
  return WithTrailingSeparator(CleanSeparators(absolute));
}

Config DefaultConfig(const QString& programFolder) {
  Config config;
  config.ProgramFolder = WithTrailingSeparator(CleanSeparators(programFolder));
  for (const Folder folder : kAllFolders) {
    // Each default is the program folder, the default name and a separator; on POSIX, '/opt/app/'
    // gives '/opt/app/Logo/' for the Project folder.
    config.FolderPath(folder) = config.ProgramFolder + DefaultFolderName(folder) + kSeparator;
  }
  return config;
}

Config ReadConfig(const QString& programFolder, platform::Registry& machine) {
  Config config = DefaultConfig(programFolder);
  if (machine.OpenKeyReadOnly(SettingsKey())) {
    for (const Folder folder : kAllFolders) {
      QString text;
      if (machine.ReadString(FolderValueName(folder), text) == platform::RegistryStatus::Ok) {
        // The raw text is stored as it is and made absolute only in the final loop, so registry
        // values and defaults pass through the same rule.
        config.FolderPath(folder) = text;
      }
    }
    QString code;
    if (machine.ReadString(QStringLiteral("Language"), code) == platform::RegistryStatus::Ok) {
      config.LanguageCode = code;
    }
    int32_t interval = 0;
    if (machine.ReadInteger(QStringLiteral("RecoveryInterval"), interval) == platform::RegistryStatus::Ok) {
      // Zero is kept because it switches recovery off; any other value is clamped, so -5 becomes 1
      // and 9000 becomes 3600.
      config.RecoveryInterval = interval == 0 ? 0 : std::clamp<int32_t>(interval, 1, kMaxRecoveryInterval);
    }
    machine.CloseKey();
  }
  for (const Folder folder : kAllFolders) {
    QString& path = config.FolderPath(folder);
    path = MakeAbsoluteFolder(path, config.ProgramFolder);
  }
  return config;
}

Config ReadConfig(const QString& programFolder) {
  platform::Registry machine(platform::RegistryRoot::Machine);
  return ReadConfig(programFolder, machine);
}

std::optional<FolderFailure> CreateFolders(const Config& config) {
  struct Check {
    Folder folder;
    const char* textId;
    const char* defaultText;
  };
  static constexpr Check kChecks[] = {
      {Folder::Clothes, "301", "Ruha könyvtár létrehozási hiba!"},
      {Folder::Sound, "302", "Hang könyvtár létrehozási hiba!"},
      {Folder::Button, "303", "Gomb könyvtár létrehozási hiba!"},
      {Folder::Background, "304", "Rajzlap könyvtár létrehozási hiba!"},
      {Folder::Project, "305", "Program könyvtár létrehozási hiba!"},
  };
  for (const Check& check : kChecks) {
    const QString& path = config.FolderPath(check.folder);
    // The return value of mkpath is not used. Success is judged by whether the path is a directory
    // afterwards, so a folder that already existed passes too.
    if (!path.isEmpty()) QDir().mkpath(path);
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
      return FolderFailure{check.folder, QString::fromLatin1(check.textId),
                           QString::fromUtf8(check.defaultText), path};
    }
  }
  return std::nullopt;
}

bool WriteLanguageCode(const QString& code, platform::Registry& machine) {
  if (!machine.OpenKey(SettingsKey(), true)) return false;
  const bool written = machine.WriteString(QStringLiteral("Language"), code);
  machine.CloseKey();
  return written;
}

bool WriteLanguageCode(const QString& code) {
  platform::Registry machine(platform::RegistryRoot::Machine);
  return WriteLanguageCode(code, machine);
}

QString RecoveryFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return QString();
  return QDir::toNativeSeparators(data + QStringLiteral("/vidoka/recovery/"));
}

Config& AppConfig() {
  // This is a function-local static, so it is built on first use and every caller gets the same
  // object.
  static Config config;
  return config;
}

}  // namespace vidoka::appkit
