// The Animator's command line and its settings: the switches VidokaLogo and
// the user pass, the registry key (current user) and the ini file beside the
// executable, and the work folder rules.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vidoka::platform {
class Registry;
}

namespace vidoka::animator {

// The largest zoom of the editing canvas.
inline constexpr int kMaxZoom = 30;

struct TAnimatorOptions {
  // /PHASES=n: the phase count for opening a bitmap (-1: not given; a value
  // that is not a number gives 1).
  int phases = -1;
  // /LOGO: costume mode.
  bool costumeMode = false;
  // /W=, /H=: the size of the first picture and of new pictures.
  int width = 100;
  int height = 100;
  // /FIXWH: new pictures take that size without asking.
  bool fixedSize = false;
  // /Z=n: the start zoom (-1: not given, 0: fit to the window).
  int zoom = -1;
  // /GRID: the grid is shown at start.
  bool grid = false;
  // /NOLOGO, /NOSPLASH switch the splash off.
  bool splash = true;
  // The document to open, as typed (empty: none).
  QString documentPath;
  // --help.
  bool help = false;
};

// Reads the arguments that follow the program's name, in order; each is
// compared in upper case. An argument that does not begin with "/" is the
// document path (the last one counts). On POSIX an argument beginning with
// "/" that is no switch is an absolute path and so the document path too;
// elsewhere it is ignored.
TAnimatorOptions ParseAnimatorArguments(const QStringList& arguments);

// The text --help prints.
QString AnimatorHelpText();

// The settings kept between runs.
struct TAnimatorSettings {
  bool useAdvanced = false;
  bool hasAdvanced = false;
  QString workPath;  // as stored ("" when missing)
  bool hasWorkPath = false;
  QString mainBounds;  // as stored ("" when missing)
};

// "Software\Vidoka\Animator\" under the current user.
QString AnimatorKey();
// The ini file: the executable's path with the extension ".ini".
QString AnimatorIniPath(const QString& executablePath);

// Reads UseAdvanced, WorkPath and MainBounds (each only when present), then
// the ini file's [GENERAL] WorkPath with the registry's value as default.
TAnimatorSettings ReadAnimatorSettings(platform::Registry& user, const QString& iniPath);
// Writes UseAdvanced, MainBounds and WorkPath (StoredWorkPath) to the key,
// creating it. False when the registry cannot be written.
bool WriteAnimatorSettings(platform::Registry& user, bool useAdvanced, const QString& mainBounds,
                           const QString& workFolder, const QString& programFolder);
// Writes only WorkPath (after the work folder was chosen).
bool WriteWorkPath(platform::Registry& user, const QString& workFolder, const QString& programFolder);

// The work folder of a stored work path: a text shorter than 3 characters,
// or whose second character is neither ":" nor "\" (and, on POSIX, that
// does not begin with "/"), lies in the program folder (a leading "\" is
// dropped); the result ends with a separator.
QString ResolveWorkFolder(const QString& stored, const QString& programFolder);
// What is stored for a work folder: "" when it is the program folder, the
// part after the program folder when it lies inside it, else the folder.
QString StoredWorkPath(const QString& workFolder, const QString& programFolder);

// The window placement: ten integers "flags,show,minX,minY,maxX,maxY,left,
// top,right,bottom"; nullopt unless all ten parse.
std::optional<std::array<int, 10>> ParseMainBounds(const QString& text);
QString FormatMainBounds(const std::array<int, 10>& values);

}  // namespace vidoka::animator
