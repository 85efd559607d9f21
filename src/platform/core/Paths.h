// File names as the programs handle them: code-page-1250 bytes in a
// std::string, with the Windows naming rules the file formats and the Logo
// language expect, mapped onto the native file system.
//
// Rules shared by every function here:
// - Both '\' and '/' separate the parts of a name (names come from files and
//   Logo programs written on Windows).
// - A name is absolute when its second character is ':' ("C:\x"), when it
//   begins with two separators ("\\server\share"), and on POSIX also when it
//   begins with '/'.
// - Folders are kept with a trailing separator.
// - The extension is the text from the last '.' of the last part of a name,
//   the dot included; a dot in a folder name is never an extension.
// - A drive prefix ("C:") ends the folder part just as a separator does.
//
// None of these functions throws (apart from running out of memory).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vidoka::platform {

// The separator this platform's file system uses.
#ifdef _WIN32
inline constexpr char kNativeSeparator = '\\';
#else
inline constexpr char kNativeSeparator = '/';
#endif

// True for '\' and '/'.
bool IsSeparator(char c);

// True when the name is absolute (see the rules above). "" and "x" are not.
bool IsAbsoluteName(std::string_view name);

// The folder with the native separator added unless it already ends with
// either separator. An empty folder stays empty (it means "no folder").
std::string IncludeTrailingSeparator(std::string_view folder);

// The folder without one trailing separator. A name that is only one
// separator (the POSIX root) is returned unchanged.
std::string ExcludeTrailingSeparator(std::string_view folder);

// The part after the folder: "a\b\c.txt" -> "c.txt", "a/" -> "".
std::string ExtractFileName(std::string_view name);

// The folder part with its trailing separator: "a\b\c.txt" -> "a\b\",
// "c.txt" -> "", "C:x" -> "C:".
std::string ExtractFilePath(std::string_view name);

// The extension with its dot: "a.b\c.txt" -> ".txt", "a.b\c" -> "",
// "c." -> ".", "c.tar.gz" -> ".gz".
std::string ExtractFileExt(std::string_view name);

// The name with its extension replaced by ext (which carries its own dot,
// e.g. ".lgx"), or with ext appended when the name has no extension.
// An empty ext removes the extension.
std::string ChangeFileExt(std::string_view name, std::string_view ext);

// The name without its extension: "a.b\c.txt" -> "a.b\c".
std::string RemoveFileExt(std::string_view name);

// folder + name with a separator between them where the folder lacks one.
// An absolute name is returned unchanged; an empty folder gives the name.
std::string JoinPath(std::string_view folder, std::string_view name);

// The name with every separator turned into the native one.
std::string ToNativeSeparators(std::string_view name);

// True when a part of the name (split at both separators) refers to the
// parent folder: "..", and also a part made only of dots and blanks with at
// least two dots ("...", ".. "), which Windows reads as ".." as well.
// "a..b" is an ordinary name.
bool HasParentReference(std::string_view name);

// True when a name given by a Logo program stays inside the folder it is
// joined to: it is not empty, not absolute, does not begin with a separator
// (a rooted name), holds no NUL byte and has no parent reference.
bool IsSafeRelativeName(std::string_view name);

// Case folding of code-page-1250 letters to capitals: ASCII a-z and every
// accented small letter of the code page that has a capital there (á é í ó
// ö ő ú ü ű, š ž ł ą ...). Other bytes are returned unchanged.
char FoldCaseCp1250(char c);

// True when the two code-page-1250 texts are equal after FoldCaseCp1250.
bool SameTextNoCase(std::string_view a, std::string_view b);

// The file system path for a code-page-1250 name: native separators, and
// the characters as UTF-8 (the encoding of names on disk).
std::filesystem::path ToFileSystemPath(std::string_view name);

// The code-page-1250 name of a file system path; characters the code page
// cannot hold become '?'. Separators are the native ones.
std::string FromFileSystemPath(const std::filesystem::path& path);

// Finds a file or folder by a code-page-1250 name while ignoring letter
// case. When the name exists as given, it is returned (with native
// separators). Otherwise the name is resolved part by part: each part that
// does not exist as given is looked for in its parent folder by
// SameTextNoCase; folder parts only match folders, and of several matching
// entries the one whose on-disk name sorts first is taken, so the answer
// does not depend on directory order. Names on disk that code page 1250
// cannot hold never match. Relative names are resolved against the current
// folder. A trailing separator of the name is kept.
// std::nullopt when some part has no match, a folder cannot be read, or the
// name is empty. Never throws.
std::optional<std::string> FindFileNoCase(std::string_view name);

}  // namespace vidoka::platform
