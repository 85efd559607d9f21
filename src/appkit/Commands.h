// The rules behind the main window's file commands, without the window:
// which file a project or background name means, what the caption shows,
// which help file is used and how the web program is called.
//
// A name is absolute when its second character is ':', when it begins with
// two separators ('\' or '/'), or, on POSIX, when it begins with '/'; any
// other name is relative to the folder the command names.
#pragma once

#include <QString>
#include <QStringList>

namespace vidoka::appkit {

// True when the name is absolute by the rule above.
bool IsAbsoluteFileName(const QString& name);

// The extension of the file part with its dot ("" when none).
QString FileExtension(const QString& name);
// The name without the extension of its file part.
QString WithoutExtension(const QString& name);

// A project name as the open and save commands take it: ".lgx" added when
// it has no extension, a relative name taken in the program folder.
QString ProjectFileName(const QString& name, const QString& programFolder);

// The name the caption shows for the current project file: the file name
// alone when its folder is the Project folder, the path below the Project
// folder (at most 255 characters) when it lies deeper, else the whole path;
// folders compare without regard to letter case; the extension removed.
// Empty for no project (the caller shows "untitled" then).
QString CaptionName(const QString& projectFile, const QString& projectFolder);
// "%s – %s": the shown name, an en dash, the program's name.
QString WindowCaption(const QString& shownName, const QString& programName);

// The files the open-background command tries for a name, in order: the
// name (relative ones taken in the Background folder), then with its
// extension replaced by ".bmp", then by ".jpg".
QStringList BackgroundCandidates(const QString& name, const QString& backgroundFolder);

// The help file: Help folder + "VidokaLogo_" + language code, else Help
// folder + "VidokaLogo", each with ".html" and then ".chm"; the first that
// exists. Empty when none does.
QString FindHelpFile(const QString& helpFolder, const QString& languageCode);

// An outside program next to this one ("Animator", "VidokaWEB"): the folder
// + the name, with ".exe" on Windows.
QString ProgramPath(const QString& folder, const QString& baseName);

// The web program's arguments: "/P=" window handle, "/REG=" settings key,
// "/URL=" update identifier, "/LNG=" language code, separated by spaces.
QString WebArguments(quint64 windowHandle, const QString& settingsKey, const QString& updateId,
                     const QString& languageCode);

}  // namespace vidoka::appkit
