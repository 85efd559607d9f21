/*
 * Assigns each source file to a library by its path and checks every #include line under src/ and
 * apps/ against a fixed table of which libraries each library may use. LibraryOf matches folder
 * prefixes first, then apps/<name>/ against the table's application entries. AllowedLibraries
 * reads the table, which is built once on first use. CheckIncludeRules walks both trees and
 * reports a file in an unknown folder once. It judges angle includes only by the Qt and Qt Widgets
 * rules, and quoted includes by the table, looking next to the file first and then below src/. One
 * further rule limits which world headers media may include.
 */
#include "IncludeRules.h"

#include <fstream>
#include <map>
#include <regex>

namespace vidoka::house {

namespace fs = std::filesystem;

namespace {

// Folder prefixes, longest first where they nest.
struct TFolder {
  const char* prefix;
  const char* library;
};
// The first matching prefix wins, so a nested folder must come before its parent. For example,
// src/engine/ui/A.cpp has to meet "src/engine/ui/" before "src/engine/", or it would count as
// engine. src/shell/ has only its ui entry, so a file directly under src/shell/ belongs to no
// library.
constexpr TFolder kFolders[] = {
    {"src/platform/core/", "platform_core"}, {"src/platform/qt/", "platform"},
    {"src/appkit/", "appkit"},               {"src/engine/ui/", "engine_ui"},
    {"src/engine/", "engine"},               {"src/world/ui/", "world_ui"},
    {"src/world/", "world"},                 {"src/media/ui/", "media_ui"},
    {"src/media/", "media"},                 {"src/animator/ui/", "animator_ui"},
    {"src/animator/", "animator"},           {"src/install/ui/", "install_ui"},
    {"src/install/", "install"},             {"src/controls/", "controls"},
    {"src/shell/ui/", "shell_ui"},
};

// Both platform libraries, used as the base of most entries below.
const std::set<std::string> kPlatform = {"platform_core", "platform"};

// Takes `base` by value and adds `more` to that copy. Names already present collapse into one.
std::set<std::string> With(std::set<std::string> base, std::initializer_list<const char*> more) {
  for (const char* m : more) base.insert(m);
  return base;
}

const std::map<std::string, std::set<std::string>>& Table() {
  // The lambda runs once, at the first call. Later calls share the finished map.
  static const std::map<std::string, std::set<std::string>> table = [] {
    std::map<std::string, std::set<std::string>> t;
    t["platform_core"] = {};
    t["platform"] = {"platform_core"};
    t["appkit"] = kPlatform;
    t["engine"] = {"platform_core"};
    t["world"] = With(kPlatform, {"appkit", "engine"});
    // The media model knows of the world only the two player interfaces
    // (checked by header below).
    t["media"] = With(kPlatform, {"world"});
    t["animator"] = With(kPlatform, {"appkit"});
    t["install"] = With(kPlatform, {"appkit"});
    t["controls"] = With(kPlatform, {"appkit"});
    t["engine_ui"] = With(kPlatform, {"appkit", "engine", "controls"});
    t["world_ui"] = With(kPlatform, {"appkit", "engine", "world", "controls"});
    t["media_ui"] = With(kPlatform, {"appkit", "engine", "world", "media", "controls"});
    t["shell_ui"] = With(kPlatform, {"appkit", "engine", "world", "media", "controls", "engine_ui",
                                     "world_ui", "media_ui"});
    t["animator_ui"] = With(kPlatform, {"appkit", "animator", "controls"});
    t["install_ui"] = With(kPlatform, {"appkit", "install", "controls"});
    // Applications: a main() and its options over one top library (and
    // what that library may use).
    t["app:VidokaLogo"] = With(t["shell_ui"], {"shell_ui"});
    t["app:vidoka-run"] = With(t["world"], {"world", "media"});
    t["app:Animator"] = With(t["animator_ui"], {"animator_ui"});
    t["app:animator-convert"] = With(t["animator"], {"animator"});
    t["app:Install"] = With(t["install_ui"], {"install_ui"});
    t["app:uninstall"] = With(t["install_ui"], {"install_ui"});
    t["app:vidoka-pack"] = With(t["install"], {"install"});
    return t;
  }();
  return table;
}

// Libraries that may use no Qt at all, and models that may use no widgets.
const std::set<std::string> kNoQt = {"platform_core", "engine"};
const std::set<std::string> kModels = {"platform", "appkit", "world", "media", "animator", "install"};

// Headers of the world the media model may include.
const std::set<std::string> kWorldInterfaces = {"world/LogoItem.h"};

// generic_string writes '/' on every platform, so the result compares directly with the '/'
// prefixes of kFolders.
std::string Relative(const fs::path& path, const fs::path& root) {
  return fs::relative(path, root).generic_string();
}

}  // namespace

std::string LibraryOf(const std::string& relativePath) {
  for (const TFolder& f : kFolders) {
    // rfind(prefix, 0) == 0 is a starts-with test: it looks only at position 0.
    if (relativePath.rfind(f.prefix, 0) == 0) return f.library;
  }
  if (relativePath.rfind("apps/", 0) == 0) {
    // 5 is the length of "apps/", and the slash found ends the application's name. A path like
    // "apps/main.cpp" has no such slash and yields an empty library.
    const std::size_t slash = relativePath.find('/', 5);
    if (slash != std::string::npos) {
      const std::string app = "app:" + relativePath.substr(5, slash - 5);
      // Only applications the table knows get a library, so apps/tool/main.cpp yields empty.
      if (Table().count(app)) return app;
    }
  }
  return {};
}

const std::set<std::string>& AllowedLibraries(const std::string& library) {
  // An unknown library gets a static empty set, so the returned reference stays valid; such a
  // library may include only itself.
  static const std::set<std::string> none;
  const auto it = Table().find(library);
  return it == Table().end() ? none : it->second;
}

std::set<std::string> HeadersIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  // This is the error_code form, so a missing folder gives an empty set instead of throwing.
  // Callers such as the test then see no widget names.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  return names;
}

std::vector<TIncludeViolation> CheckIncludeRules(const fs::path& root, const std::set<std::string>& widgetHeaders) {
  // Group 1 captures the opening delimiter and group 2 the name. Spaces are allowed before and
  // after '#'.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<TIncludeViolation> out;
  for (const char* top : {"src", "apps"}) {
    std::error_code ec;
    // A missing src/ or apps/ sets ec and leaves the iterator at its end, so that tree is simply
    // skipped.
    for (auto it = fs::recursive_directory_iterator(root / top, ec); it != fs::recursive_directory_iterator();
         ++it) {
      const fs::path& path = it->path();
      if (!it->is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
      const std::string file = Relative(path, root);
      const std::string library = LibraryOf(file);
      if (library.empty()) {
        out.push_back({file, 0, "", "the file lies in a folder that belongs to no library of the table"});
        continue;
      }
      const std::set<std::string>& allowed = AllowedLibraries(library);
      std::ifstream in(path);
      std::string line;
      // Counted from 1, in step with getline.
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string name = m[2];
        if (m[1] == "<") {
          // Takes the first path component: "QString" for <QString> and "QtWidgets" for
          // <QtWidgets/QLabel>. Any component starting with 'Q' counts as Qt.
          const std::string first = name.substr(0, name.find('/'));
          const bool qt = !first.empty() && first[0] == 'Q';
          // The no-Qt libraries are not models, so one else-if covers both rules without reporting
          // a line twice.
          if (qt && kNoQt.count(library)) {
            out.push_back({file, number, name, library + " uses no Qt"});
          } else if (kModels.count(library) &&
                     (widgetHeaders.count(name) || first == "QtWidgets" || first == "QtMultimediaWidgets")) {
            out.push_back({file, number, name, library + " is a model and includes no Qt Widgets"});
          }
          // Angle includes are never held against the library table.
          continue;
        }
        // A quoted include: next to the file, else below src/.
        if (fs::exists(path.parent_path() / name)) {
          // weakly_canonical folds "..", so "../engine/Logo.h" seen from src/world/ counts as
          // engine. A sibling that resolves outside every library gives an empty target and is not
          // reported.
          const std::string target = LibraryOf(Relative(fs::weakly_canonical(path.parent_path() / name), root));
          if (target == library) continue;
          if (!target.empty() && !allowed.count(target)) {
            out.push_back({file, number, name, library + " may not include " + target});
          }
          continue;
        }
        // Otherwise the name is read below src/. For example, "world/Turtle.h" maps to
        // src/world/Turtle.h and so to world.
        const std::string target = LibraryOf("src/" + name);
        if (target.empty() || !fs::exists(root / "src" / name)) {
          out.push_back({file, number, name, "no such header below src/"});
        } else if (target != library && !allowed.count(target)) {
          out.push_back({file, number, name, library + " may not include " + target});
        } else if (library == "media" && target == "world" && !kWorldInterfaces.count(name)) {
          out.push_back({file, number, name, "media knows of the world only its player interfaces"});
        }
      }
    }
  }
  return out;
}

}  // namespace vidoka::house
