/*
 * Tests the include checker in three ways. It runs it on the real source tree, with Qt Widgets
 * header names read from the Qt include folder. It checks that no two libraries in the table list
 * each other. It builds small trees, one file per case, that must give exactly their one expected
 * violation or none. Describe turns violations into the text of failure messages.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "IncludeRules.h"

namespace vidoka::house {
namespace {

namespace fs = std::filesystem;

// One line per violation, as "file:line: include — reason".
std::string Describe(const std::vector<TIncludeViolation>& violations) {
  std::ostringstream text;
  for (const auto& v : violations) text << v.File << ":" << v.Line << ": " << v.Include << " — " << v.Reason << "\n";
  return text.str();
}

// Read once and shared by every test. The folder comes from a build macro.
const std::set<std::string>& WidgetHeaders() {
  static const std::set<std::string> headers = HeadersIn(VIDOKA_QT_WIDGETS_INCLUDE_DIR);
  return headers;
}

TEST(IncludeRules, TheSourceTreeKeepsTheLibraryStack) {
  // Without these names, an include like <QWidget> would not count as a widget header, and the
  // tree test could pass for the wrong reason.
  ASSERT_TRUE(WidgetHeaders().count("QWidget")) << "the Qt Widgets headers were not found";
  const auto violations = CheckIncludeRules(VIDOKA_SOURCE_DIR, WidgetHeaders());
  EXPECT_TRUE(violations.empty()) << Describe(violations);
}

TEST(IncludeRules, DependenciesPointDownOnly) {
  // No library may use one that may use it: the table has no loop.
  for (const char* a : {"platform_core", "platform", "appkit", "engine", "world", "media", "animator", "install",
                        "controls", "engine_ui", "world_ui", "media_ui", "shell_ui", "animator_ui", "install_ui"}) {
    // Each listed pair is checked in both directions. An unlisted name gives an empty set.
    for (const std::string& b : AllowedLibraries(a)) {
      EXPECT_FALSE(AllowedLibraries(b).count(a)) << a << " and " << b << " may use each other";
    }
  }
}

// A small tree with one file per case: each must give exactly its own
// violation.
struct TCase {
  const char* name;
  const char* file;
  const char* text;
  const char* reason;  // part of the expected reason; null: no violation
};

class IncludeRuleCases : public ::testing::TestWithParam<TCase> {};

TEST_P(IncludeRuleCases, AreJudged) {
  const TCase& c = GetParam();
  // A fresh temporary folder is removed at the end of each case, so no case sees another's files.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path root = dir.path().toStdString();
  // The headers the cases include.
  for (const char* header : {"src/engine/Logo.h", "src/world/Turtle.h", "src/world/LogoItem.h",
                             "src/shell/ui/frmLogo.h", "src/controls/frmMsgBox.h", "src/appkit/Config.h"}) {
    fs::create_directories((root / header).parent_path());
    std::ofstream(root / header) << "#pragma once\n";
  }
  fs::create_directories((root / c.file).parent_path());
  // The text may be empty; then only the folder the file lies in is judged.
  std::ofstream(root / c.file) << c.text;
  const auto violations = CheckIncludeRules(root, WidgetHeaders());
  if (!c.reason) {
    EXPECT_TRUE(violations.empty()) << Describe(violations);
    return;
  }
  // Exactly one violation is expected, so any extra report, even from a helper header, fails the
  // case.
  ASSERT_EQ(violations.size(), 1u) << Describe(violations);
  EXPECT_EQ(violations[0].File, c.file);
  // The expected reason needs only to appear inside the actual one.
  EXPECT_NE(violations[0].Reason.find(c.reason), std::string::npos) << violations[0].Reason;
}

// Each case's name becomes its test name. RunnerUsesWindows fails because vidoka-run gets world's
// set plus world and media, with no shell_ui. MediaUsesTurtles fails because the table lets media
// use world but Turtle.h is not among its interface headers.
INSTANTIATE_TEST_SUITE_P(
    Table, IncludeRuleCases,
    ::testing::Values(
        TCase{"WorldUsesEngine", "src/world/A.cpp", "#include \"engine/Logo.h\"\n", nullptr},
        TCase{"EngineUsesWorld", "src/engine/A.cpp", "#include \"world/Turtle.h\"\n", "engine may not include world"},
        TCase{"EngineUsesQt", "src/engine/A.cpp", "#include <QString>\n", "uses no Qt"},
        TCase{"ModelUsesWidgets", "src/world/A.cpp", "#include <QWidget>\n", "no Qt Widgets"},
        TCase{"ModelUsesWidgetsModule", "src/appkit/A.cpp", "#include <QtWidgets/QLabel>\n", "no Qt Widgets"},
        TCase{"WindowUsesShell", "src/engine/ui/A.cpp", "#include \"shell/ui/frmLogo.h\"\n",
              "engine_ui may not include shell_ui"},
        TCase{"WindowUsesControls", "src/engine/ui/A.cpp", "#include \"controls/frmMsgBox.h\"\n", nullptr},
        TCase{"AnimatorUsesWorld", "src/animator/A.cpp", "#include \"world/Turtle.h\"\n",
              "animator may not include world"},
        TCase{"MediaUsesInterfaces", "src/media/A.cpp", "#include \"world/LogoItem.h\"\n", nullptr},
        TCase{"MediaUsesTurtles", "src/media/A.cpp", "#include \"world/Turtle.h\"\n", "only its player interfaces"},
        TCase{"ControlsUseAppkit", "src/controls/A.cpp", "#include \"appkit/Config.h\"\n", nullptr},
        TCase{"UnknownFolder", "src/elsewhere/A.cpp", "", "belongs to no library"},
        TCase{"UnknownApp", "apps/tool/main.cpp", "", "belongs to no library"},
        TCase{"MissingHeader", "src/world/A.cpp", "#include \"world/Nowhere.h\"\n", "no such header"},
        TCase{"RunnerUsesWorld", "apps/vidoka-run/main.cpp", "#include \"world/Turtle.h\"\n", nullptr},
        TCase{"RunnerUsesWindows", "apps/vidoka-run/main.cpp", "#include \"shell/ui/frmLogo.h\"\n",
              "may not include shell_ui"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vidoka::house
