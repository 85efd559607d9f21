// The program's configuration: the seven working folders and the interface
// language code, kept as string values of one key of the settings registry
// (MACHINE root, written by the installer):
//
//   value            folder      default (under the program folder)
//   pathSystem       System      System/     language files, the web program
//   pathBackground   Background  Background/ background pictures
//   pathClothes      Clothes     Clothes/    costume pictures
//   pathSound        Sound       Sound/      melody, sound and media dialogs
//   pathButton       Button      Button/     push-button pictures
//   pathProgram      Project     Logo/       projects and program files
//   pathHelp         Help        Help/       help files
//   Language         language code, default "HUN"
//   RecoveryInterval seconds between the saves of unsaved work to the
//                    recovery folder (an integer, default 120; 0 switches
//                    the recovery saves off; other values are kept within
//                    1 .. 3600)
//
// Every folder is an absolute path that ends with a separator. A folder
// text is absolute when its second character is ':' ("D:\Data"), when it
// begins with two separators ("\\server\share") or, on POSIX, when it begins
// with '/'; any other text, "\Data" included, is relative to the program
// folder. Both '\' and '/' separate folder names in a value; the result uses
// the native separator, with runs of separators after the first two
// characters made single ("prog/" + "\Data" is "prog/Data/").
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace vidoka::platform {
class Registry;
}

namespace vidoka::appkit {

// "Software\Vidoka\VidokaLogo\2.0": the settings key under the MACHINE root.
QString SettingsKey();

inline constexpr int kDefaultRecoveryInterval = 120;
inline constexpr int kMaxRecoveryInterval = 3600;

enum class Folder { System, Background, Clothes, Sound, Button, Project, Help };

inline constexpr Folder kAllFolders[] = {Folder::System, Folder::Background, Folder::Clothes,
                                         Folder::Sound,  Folder::Button,     Folder::Project,
                                         Folder::Help};

// The registry value that holds a folder ("pathSystem", ..., "pathProgram").
QString FolderValueName(Folder folder);
// The folder's default name under the program folder ("System", ..., "Logo").
QString DefaultFolderName(Folder folder);

struct Config {
  QString ProgramFolder;  // the executable's folder, with a trailing separator
  QString SystemFolder;
  QString BackgroundFolder;
  QString ClothesFolder;
  QString SoundFolder;
  QString ButtonFolder;
  QString ProjectFolder;
  QString HelpFolder;
  QString LanguageCode = QStringLiteral("HUN");
  // Seconds between two recovery saves of unsaved work; 0: none.
  int RecoveryInterval = kDefaultRecoveryInterval;

  const QString& FolderPath(Folder folder) const;
  QString& FolderPath(Folder folder);
  // The folder as code-page-1250 bytes, for the engine (TLogo's
  // ProjectFolder, PictureFolder, ClothesFolder). A character the code page
  // cannot hold becomes '?'.
  std::string FolderCp1250(Folder folder) const;
};

// The folder of the running executable with a trailing separator; empty
// when there is no QCoreApplication.
QString ExecutableFolder();

// The configuration before the registry is read: every folder under the
// program folder, language "HUN".
Config DefaultConfig(const QString& programFolder);

// A folder text made absolute by the rule above, with a trailing separator.
QString MakeAbsoluteFolder(const QString& text, const QString& programFolder);

// Reads the settings key (opened read-only, never created). A missing key or
// value keeps the default; a value that is not a string is ignored.
Config ReadConfig(const QString& programFolder, platform::Registry& machine);
// The same with the MACHINE root in its default folder.
Config ReadConfig(const QString& programFolder);

// A folder that could not be created: the text ID and built-in text of its
// message, and the folder.
struct FolderFailure {
  Folder folder;
  QString textId;       // "301" ... "305"
  QString defaultText;  // "Ruha könyvtár létrehozási hiba!" ...
  QString path;
};

// Creates the Clothes, Sound, Button, Background and Project folders with
// their missing parents, in this order, and stops at the first one that
// does not exist afterwards. The System and Help folders are never created.
std::optional<FolderFailure> CreateFolders(const Config& config);

// Writes the language code as the string value "Language" of the settings
// key, creating the key when needed. False when either step fails (callers
// ignore it: the switch still applies to the running program).
bool WriteLanguageCode(const QString& code, platform::Registry& machine);
bool WriteLanguageCode(const QString& code);

// The folder that holds the recovery copies of unsaved work: the user's
// data folder ($XDG_DATA_HOME, else ~/.local/share) + "vidoka/recovery/",
// beside the registry's "vidoka/registry" in the configuration folder.
// Empty when there is no such folder.
QString RecoveryFolder();

// The process-wide configuration, filled at start-up.
Config& AppConfig();

}  // namespace vidoka::appkit
