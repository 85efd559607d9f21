// The library stack as a table, and a checker that holds every #include of
// the source tree against it.
//
// Every file under src/ and apps/ belongs to one library by its folder
// (src/engine/ui/... to engine_ui, apps/vidoka-run/... to the app
// vidoka-run). A file may include its own library and the libraries the
// table lists for it; a quoted include is looked up next to the file first,
// then under src/. Libraries without Qt may include no Qt header at all;
// models may include no Qt Widgets header.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vidoka::house {

struct TIncludeViolation {
  std::string File;     // relative to the root, with '/'
  int Line = 0;
  std::string Include;  // as written between the delimiters
  std::string Reason;
};

// The library of a file (a path relative to the root, with '/'); empty when
// it lies outside src/ and apps/ or in a folder the table does not know.
std::string LibraryOf(const std::string& relativePath);

// The libraries `library` may include (itself not listed).
const std::set<std::string>& AllowedLibraries(const std::string& library);

// Checks every .h and .cpp file under root/src and root/apps. `widgetHeaders`
// are the header names of Qt Widgets ("QWidget", "QDialog", ...).
std::vector<TIncludeViolation> CheckIncludeRules(const std::filesystem::path& root,
                                                 const std::set<std::string>& widgetHeaders);

// The header names in a Qt module's include folder.
std::set<std::string> HeadersIn(const std::filesystem::path& folder);

}  // namespace vidoka::house
