/*
 * Unit tests for the path helpers: finding absolute names, adding and removing trailing
 * separators, splitting a name into folder, file and extension, joining names, switching to native
 * separators, screening names a program supplies, folding case in code page 1250, converting to
 * UTF-8 file-system paths, and finding a file on disk without regard to case. Most tests loop over
 * a table of cases and stream the input into each EXPECT_EQ, so a failing row names itself. The
 * FindFileNoCase tests use a fixture that builds a small tree in a fresh temporary folder before
 * each test and deletes it afterwards. The fixture's In helper turns a relative name into a name
 * under that tree.
 */
#include <gtest/gtest.h>

#include <QChar>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Cp1250.h"
#include "platform/core/Paths.h"

namespace vidoka::platform {
namespace {

namespace fs = std::filesystem;

// A one-character string holding the native separator, used to build expected values that differ
// between platforms.
const std::string kSep(1, kNativeSeparator);

// In the cases, a name is absolute when its second character is ':' or it begins with two
// separators of either kind. A single leading '/' counts as absolute only off Windows, and a
// single leading '\' never does.
TEST(Paths, AbsoluteNames) {
  struct Case {
    std::string_view name;
    bool absolute;
  };
  const Case cases[] = {
      {"C:\\x", true},
      {"c:x", true},      // drive-relative still counts: the second character is ':'
      {"x:", true},
      {"\\\\srv\\x", true},
      {"//srv/x", true},
      {"\\/srv", true},
      {"x", false},
      {"", false},
      {":x", false},
      {"\\x", false},     // rooted without a drive is not absolute
      {"a\\b", false},
      {"a/b", false},
#ifdef _WIN32
      {"/x", false},
#else
      {"/x", true},
#endif
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAbsoluteName(c.name), c.absolute) << c.name;
  }
}

// Include appends the native separator unless the name already ends in either kind, and leaves an
// empty name empty. Exclude drops only one trailing separator, so "a//" becomes "a/", and it
// leaves a lone separator as it is.
TEST(Paths, TrailingSeparators) {
  struct Case {
    std::string_view folder;
    std::string included;
    std::string excluded;
  };
  const Case cases[] = {
      {"", "", ""},
      {"logo", "logo" + kSep, "logo"},
      {"logo/", "logo/", "logo"},
      {"logo\\", "logo\\", "logo"},
      {"C:\\Logo\\", "C:\\Logo\\", "C:\\Logo"},
      {"a//", "a//", "a/"},
      {"/", "/", "/"},
      {"\\", "\\", "\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IncludeTrailingSeparator(c.folder), c.included) << c.folder;
    EXPECT_EQ(ExcludeTrailingSeparator(c.folder), c.excluded) << c.folder;
  }
}

// The folder part runs up to the last separator of either kind, or up to the drive colon as
// "C:x.lgx" shows. The extension is looked for only in the file part and runs from its last dot,
// dot included. So ".lgx" is all extension and leaves an empty name without it.
TEST(Paths, NameParts) {
  struct Case {
    std::string_view name;
    std::string_view path;
    std::string_view file;
    std::string_view ext;
    std::string_view withoutExt;
  };
  const Case cases[] = {
      {"c.txt", "", "c.txt", ".txt", "c"},
      {"a\\b\\c.txt", "a\\b\\", "c.txt", ".txt", "a\\b\\c"},
      {"a/b/c.txt", "a/b/", "c.txt", ".txt", "a/b/c"},
      {"mixed/sep\\c.lgx", "mixed/sep\\", "c.lgx", ".lgx", "mixed/sep\\c"},
      {"a.b\\c", "a.b\\", "c", "", "a.b\\c"},         // dot in a folder is no extension
      {"a.b/c", "a.b/", "c", "", "a.b/c"},
      {"Logo.dir/", "Logo.dir/", "", "", "Logo.dir/"},
      {"c.tar.gz", "", "c.tar.gz", ".gz", "c.tar"},
      {"c.", "", "c.", ".", "c"},
      {".lgx", "", ".lgx", ".lgx", ""},
      {"C:x.lgx", "C:", "x.lgx", ".lgx", "C:x"},
      {"C:\\Logo.v2\\minta", "C:\\Logo.v2\\", "minta", "", "C:\\Logo.v2\\minta"},
      {"\\\\srv\\share\\k\xE9p.bmp", "\\\\srv\\share\\", "k\xE9p.bmp", ".bmp", "\\\\srv\\share\\k\xE9p"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
    EXPECT_EQ(RemoveFileExt(c.name), c.withoutExt) << c.name;
  }
}

// Only the last extension is replaced and the stem keeps its case. An empty new extension removes
// the old one, so "minta.lgx" becomes "minta".
TEST(Paths, ChangeFileExt) {
  struct Case {
    std::string_view name;
    std::string_view ext;
    std::string_view expected;
  };
  const Case cases[] = {
      {"minta", ".lgx", "minta.lgx"},
      {"minta.txt", ".lgx", "minta.lgx"},
      {"MINTA.LGX", ".lgx", "MINTA.lgx"},
      {"minta.tar.gz", ".jpg", "minta.tar.jpg"},
      {"a.b\\minta", ".lgx", "a.b\\minta.lgx"},
      {"a.b/minta", ".lgx", "a.b/minta.lgx"},
      {"k\xE9p.", ".bmp", "k\xE9p.bmp"},
      {"minta.lgx", "", "minta"},
      {"", ".lgx", ".lgx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeFileExt(c.name, c.ext), c.expected) << c.name << " " << c.ext;
  }
}

// A separator is inserted only when the folder lacks a trailing one. An absolute name replaces the
// folder entirely, so "/etc/passwd" wins only where IsAbsoluteName counts it as absolute.
TEST(Paths, JoinPath) {
  struct Case {
    std::string_view folder;
    std::string_view name;
    std::string expected;
  };
  const Case cases[] = {
      {"/home/a/Logo/", "minta.lgx", "/home/a/Logo/minta.lgx"},
      {"/home/a/Logo", "minta.lgx", "/home/a/Logo" + kSep + "minta.lgx"},
      {"C:\\Logo\\", "minta", "C:\\Logo\\minta"},
      {"/home/a/Logo/", "sub\\minta", "/home/a/Logo/sub\\minta"},
      {"", "minta", "minta"},
      {"/home/a/Logo/", "", "/home/a/Logo/"},
      {"/home/a/Logo/", "C:\\x", "C:\\x"},
      {"/home/a/Logo/", "\\\\srv\\x", "\\\\srv\\x"},
#ifndef _WIN32
      {"/home/a/Logo/", "/etc/passwd", "/etc/passwd"},
#endif
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
  }
}

TEST(Paths, ToNativeSeparators) {
  // Both separator kinds are converted, the trailing one included.
  const std::string expected = "a" + kSep + "b" + kSep + "c" + kSep;
  EXPECT_EQ(ToNativeSeparators("a\\b/c\\"), expected);
  EXPECT_EQ(ToNativeSeparators(""), "");
}

// HasParentReference flags a component made of two or more dots, and also ".." followed by a
// space. A single "." and names like "..a" or "a..b" are not flagged. IsSafeRelativeName also
// rejects empty, absolute and rooted names.
TEST(Paths, NamesGivenByAProgramMustStayInTheirFolder) {
  struct Case {
    std::string_view name;
    bool parentReference;
    bool safe;
  };
  const Case cases[] = {
      {"minta", false, true},
      {"minta.lgx", false, true},
      {"sub\\minta.lgx", false, true},
      {"sub/minta", false, true},
      {"a..b", false, true},
      {"..a", false, true},
      {".hidden", false, true},
      {"./minta", false, true},
      {"k\xE9p.bmp", false, true},
      {"..", true, false},
      {"..\\x", true, false},
      {"../x", true, false},
      {"a/../b", true, false},
      {"a\\..\\b", true, false},
      {"a/..\\b", true, false},
      {"x\\..", true, false},
      {"...", true, false},
      {".. ", true, false},
      {"", false, false},
      {"C:\\x", false, false},
      {"c:x", false, false},
      {"\\\\srv\\x", false, false},
      {"//srv/x", false, false},
      {"/x", false, false},
      {"\\x", false, false},
      {std::string_view("a\0b", 3), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasParentReference(c.name), c.parentReference) << c.name;
    EXPECT_EQ(IsSafeRelativeName(c.name), c.safe) << c.name;
  }
}

// The fold must agree with the Unicode capital of every byte that has one
// in the code page (Qt serves as an independent reference here).
TEST(Paths, CaseFoldMatchesUnicodeCapitals) {
  // Each byte is mapped to Unicode, uppercased by Qt, and mapped back. When the capital has no
  // code-page byte, the byte itself is expected unchanged.
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = Cp1250ToUnicode(static_cast<unsigned char>(b));
    const char16_t upper = QChar(static_cast<char16_t>(cp)).toUpper().unicode();
    unsigned char expected = static_cast<unsigned char>(b);
    unsigned char mapped = 0;
    if (UnicodeToCp1250(upper, mapped)) expected = mapped;
    EXPECT_EQ(static_cast<unsigned char>(FoldCaseCp1250(static_cast<char>(b))), expected)
        << "byte " << b;
  }
}

TEST(Paths, SameTextNoCase) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool same;
  };
  // The "[" and "{" row differ by 0x20 like ASCII letters do, but they must not compare equal.
  const Case cases[] = {
      {"\xC1LLAT.bmp", "\xE1llat.BMP", true},         // ÁLLAT / állat
      {"\xDB" "\xD5" "\xDC" "\xD6", "\xFB\xF5\xFC\xF6", true},  // ŰŐÜÖ / űőüö
      {"\xF5", "\xF6", false},                          // ő is not ö
      {"a", "b", false},
      {"ab", "a", false},
      {"", "", true},
      {"[", "{", false},                                // not letters: no 0x20 shift
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameTextNoCase(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

TEST(Paths, FileSystemPathsAreUtf8) {
  // The backslash becomes a path separator, and byte 0xE1 is stored as its UTF-8 encoding C3 A1.
  const fs::path p = ToFileSystemPath("Logo\\\xE1llat.bmp");
  const std::u8string file = p.filename().u8string();
  // Compared as bytes: the installed GoogleTest cannot print std::u8string.
  EXPECT_EQ(std::string(file.begin(), file.end()), "\xC3\xA1llat.bmp");
  EXPECT_EQ(FromFileSystemPath(p), "Logo" + kSep + "\xE1llat.bmp");
  // A character the code page lacks comes back as '?'.
  EXPECT_EQ(FromFileSystemPath(fs::path(u8"\u4E2D.txt")), "?.txt");
}

// A private folder with a small tree of files in it, removed afterwards.
class FindFileNoCaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two random numbers in the folder name keep concurrent runs apart. create_directory returns
    // false if the folder already exists, which stops the test.
    std::random_device random;
    root_ = fs::temp_directory_path() /
            ("vidoka-paths-" + std::to_string(random()) + "-" + std::to_string(random()));
    ASSERT_TRUE(fs::create_directory(root_));
    // Holds the root in code page 1250, the form In prepends to every name.
    rootName_ = FromFileSystemPath(root_);

    Touch(u8"minta.lgx");
    Touch(u8"\u00C1LLAT.bmp");  // ÁLLAT.bmp
    fs::create_directories(root_ / u8"Logo" / u8"Projects");
    Touch(u8"Logo/Projects/Teki.lgx");
    // A file and a folder that differ only in case; the file sorts first.
    Touch(u8"DATA");
    fs::create_directory(root_ / u8"data");
    Touch(u8"data/x.txt");
    Touch(u8"Kep.txt");
    Touch(u8"KEP.txt");
    Touch(u8"\u4E2D.txt");  // not expressible in the code page
  }

  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void Touch(const std::u8string& relative) {
    // The temporary stream is flushed and closed at the end of this statement, so the check below
    // sees the file on disk.
    std::ofstream(root_ / fs::path(relative)) << "x";
    ASSERT_TRUE(fs::exists(root_ / fs::path(relative)));
  }

  // A name inside the tree, in code page 1250 with native separators.
  std::string In(std::string_view relative) const {
    return rootName_ + kSep + ToNativeSeparators(relative);
  }

  fs::path root_;
  std::string rootName_;
};

// The result spells each component as it is on disk. The "." component and a trailing separator
// are kept as they were asked.
TEST_F(FindFileNoCaseTest, FindsNamesWithoutRegardToCase) {
  struct Case {
    std::string_view asked;
    std::string_view found;
  };
  const Case cases[] = {
      {"minta.lgx", "minta.lgx"},
      {"MINTA.lgx", "minta.lgx"},
      {"MINTA.LGX", "minta.lgx"},
      {"logo/projects/TEKI.LGX", "Logo/Projects/Teki.lgx"},
      {"LOGO\\Projects\\teki.lgx", "Logo/Projects/Teki.lgx"},
      {"LOGO/./projects/teki.lgx", "Logo/./Projects/Teki.lgx"},
      {"logo/", "Logo/"},
      {"Logo", "Logo"},
      {"\xE1llat.BMP", "\xC1LLAT.bmp"},     // állat.BMP finds ÁLLAT.bmp
      {"Data/X.TXT", "data/x.txt"},          // the file "DATA" is no folder
      {"kep.TXT", "KEP.txt"},                // of two matches the first in name order
  };
  for (const Case& c : cases) {
    const std::optional<std::string> found = FindFileNoCase(In(c.asked));
    ASSERT_TRUE(found.has_value()) << c.asked;
    EXPECT_EQ(*found, In(c.found)) << c.asked;
  }
}

TEST_F(FindFileNoCaseTest, MissingNamesGiveNothing) {
  // The '?' row checks that the '?' shown for the file named 中.txt matches nothing. The last row
  // asks for an existing name with one extra byte after it.
  const std::string_view cases[] = {
      "nincs.lgx",           // missing file
      "Nincs/minta.lgx",     // missing folder
      "logo/nincs/teki.lgx", // missing folder deeper down
      "minta.lgx/x",         // a file used as a folder
      "minta",               // a prefix is no match
      "?.txt",               // '?' does not stand for a character the code page lacks
      "\xC1LLAT.bmp\xE1",
  };
  for (const std::string_view asked : cases) {
    EXPECT_EQ(FindFileNoCase(In(asked)), std::nullopt) << asked;
  }
  // An empty name finds nothing, without any root in front of it.
  EXPECT_EQ(FindFileNoCase(""), std::nullopt);
}

}  // namespace
}  // namespace vidoka::platform
