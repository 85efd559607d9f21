#include "platform/core/Paths.h"

#include <exception>
#include <system_error>
#include <vector>

#include "platform/core/Cp1250.h"

namespace vidoka::platform {
namespace fs = std::filesystem;

namespace {

// Index where the last part of the name begins: after the last separator,
// else after a drive prefix "X:", else 0.
std::size_t FileNameStart(std::string_view name) {
  const std::size_t floor = (name.size() >= 2 && name[1] == ':') ? 2 : 0;
  for (std::size_t i = name.size(); i > floor; --i) {
    if (IsSeparator(name[i - 1])) return i;
  }
  return floor;
}

// Index of the extension's dot, or name.size() when there is no extension.
std::size_t ExtensionStart(std::string_view name) {
  const std::size_t start = FileNameStart(name);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < start) return name.size();
  return dot;
}

// A part made of dots and blanks only, with at least two dots.
bool IsParentPart(std::string_view part) {
  std::size_t dots = 0;
  for (const char c : part) {
    if (c == '.') {
      ++dots;
    } else if (c != ' ') {
      return false;
    }
  }
  return dots >= 2;
}

// Length of the root of a name that already has native separators: the part
// that is not looked up by case ("/" on POSIX; "C:\", "C:", "\\server\share\"
// or "\" on Windows).
std::size_t RootLength(std::string_view native) {
#ifdef _WIN32
  if (native.size() >= 2 && native[1] == ':') {
    return (native.size() >= 3 && native[2] == '\\') ? 3 : 2;
  }
  if (native.size() >= 2 && native[0] == '\\' && native[1] == '\\') {
    const std::size_t serverEnd = native.find('\\', 2);
    if (serverEnd == std::string_view::npos) return native.size();
    const std::size_t shareEnd = native.find('\\', serverEnd + 1);
    if (shareEnd == std::string_view::npos) return native.size();
    return shareEnd + 1;
  }
  return (!native.empty() && native[0] == '\\') ? 1 : 0;
#else
  std::size_t n = 0;
  while (n < native.size() && native[n] == '/') ++n;
  return n;
#endif
}

std::string_view AsChars(const std::u8string& s) {
  return {reinterpret_cast<const char*>(s.data()), s.size()};
}

// The code-page-1250 name of the entry of `folder` that equals `part`
// without regard to case; with wantFolder only folders count. Of several
// matches the one whose on-disk name sorts first wins.
std::optional<std::string> FindEntryNoCase(const std::string& folder, std::string_view part,
                                           bool wantFolder) {
  const fs::path dir = folder.empty() ? fs::path(".") : ToFileSystemPath(folder);
  std::optional<std::u8string> best;
  std::error_code ec;
  for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::u8string onDisk = it->path().filename().u8string();
    const std::string_view utf8 = AsChars(onDisk);
    if (!Utf8FitsCp1250(utf8)) continue;  // no code-page-1250 name can mean it
    if (!SameTextNoCase(Utf8ToCp1250(utf8), part)) continue;
    if (wantFolder) {
      std::error_code typeError;
      if (!it->is_directory(typeError)) continue;
    }
    if (!best || onDisk < *best) best = onDisk;
  }
  if (!best) return std::nullopt;
  return Utf8ToCp1250(AsChars(*best));
}

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAbsoluteName(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') return true;
  if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) return true;
#ifndef _WIN32
  if (!name.empty() && name[0] == '/') return true;
#endif
  return false;
}

std::string IncludeTrailingSeparator(std::string_view folder) {
  std::string out(folder);
  if (!out.empty() && !IsSeparator(out.back())) out.push_back(kNativeSeparator);
  return out;
}

std::string ExcludeTrailingSeparator(std::string_view folder) {
  if (folder.size() > 1 && IsSeparator(folder.back())) folder.remove_suffix(1);
  return std::string(folder);
}

std::string ExtractFileName(std::string_view name) {
  return std::string(name.substr(FileNameStart(name)));
}

std::string ExtractFilePath(std::string_view name) {
  return std::string(name.substr(0, FileNameStart(name)));
}

std::string ExtractFileExt(std::string_view name) {
  return std::string(name.substr(ExtensionStart(name)));
}

std::string ChangeFileExt(std::string_view name, std::string_view ext) {
  std::string out(name.substr(0, ExtensionStart(name)));
  out.append(ext);
  return out;
}

std::string RemoveFileExt(std::string_view name) {
  return std::string(name.substr(0, ExtensionStart(name)));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (IsAbsoluteName(name)) return std::string(name);
  std::string out = IncludeTrailingSeparator(folder);
  out.append(name);
  return out;
}

std::string ToNativeSeparators(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (IsSeparator(c)) c = kNativeSeparator;
  }
  return out;
}

bool HasParentReference(std::string_view name) {
  std::size_t begin = 0;
  while (begin <= name.size()) {
    std::size_t end = begin;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (IsParentPart(name.substr(begin, end - begin))) return true;
    begin = end + 1;
  }
  return false;
}

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || IsAbsoluteName(name) || IsSeparator(name.front())) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return !HasParentReference(name);
}

char FoldCaseCp1250(char c) {
  const auto b = static_cast<unsigned char>(c);
  unsigned char upper = b;
  if (b >= 'a' && b <= 'z') {
    upper = static_cast<unsigned char>(b - 0x20);
  } else if (b >= 0xE0 && b <= 0xFE && b != 0xF7) {
    // The accented small letters of the last row pair with the row above
    // (0xF7, the division sign, faces the multiplication sign instead).
    upper = static_cast<unsigned char>(b - 0x20);
  } else {
    switch (b) {
      case 0x9A: upper = 0x8A; break;  // s caron
      case 0x9C: upper = 0x8C; break;  // s acute
      case 0x9D: upper = 0x8D; break;  // t caron
      case 0x9E: upper = 0x8E; break;  // z caron
      case 0x9F: upper = 0x8F; break;  // z acute
      case 0xB3: upper = 0xA3; break;  // l stroke
      case 0xB9: upper = 0xA5; break;  // a ogonek
      case 0xBA: upper = 0xAA; break;  // s cedilla
      case 0xBE: upper = 0xBC; break;  // l caron
      case 0xBF: upper = 0xAF; break;  // z dot above
      default: break;
    }
  }
  return static_cast<char>(upper);
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCaseCp1250(a[i]) != FoldCaseCp1250(b[i])) return false;
  }
  return true;
}

fs::path ToFileSystemPath(std::string_view name) {
  const std::string utf8 = Cp1250ToUtf8(ToNativeSeparators(name));
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FromFileSystemPath(const fs::path& path) {
  return Utf8ToCp1250(AsChars(path.u8string()));
}

std::optional<std::string> FindFileNoCase(std::string_view name) {
  try {
    if (name.empty()) return std::nullopt;
    const std::string native = ToNativeSeparators(name);
    std::error_code ec;
    if (fs::exists(ToFileSystemPath(native), ec)) return native;

    const std::size_t rootLength = RootLength(native);
    std::vector<std::string_view> parts;
    {
      const std::string_view rest = std::string_view(native).substr(rootLength);
      std::size_t begin = 0;
      while (begin < rest.size()) {
        std::size_t end = rest.find(kNativeSeparator, begin);
        if (end == std::string_view::npos) end = rest.size();
        if (end > begin) parts.push_back(rest.substr(begin, end - begin));
        begin = end + 1;
      }
    }

    if (parts.empty()) return std::nullopt;  // a bare root that does not exist

    std::string found = native.substr(0, rootLength);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string_view part = parts[i];
      const bool last = i + 1 == parts.size();
      const std::string parent = found;
      if (found.size() > rootLength) found.push_back(kNativeSeparator);
      if (part == "." || part == "..") {
        found.append(part);
        continue;
      }
      const std::string exact = found + std::string(part);
      std::error_code existsError;
      const fs::path exactPath = ToFileSystemPath(exact);
      if (last ? fs::exists(exactPath, existsError) : fs::is_directory(exactPath, existsError)) {
        found = exact;
        continue;
      }
      const std::optional<std::string> entry = FindEntryNoCase(parent, part, !last);
      if (!entry) return std::nullopt;
      found.append(*entry);
    }
    if (native.back() == kNativeSeparator) found.push_back(kNativeSeparator);
    return found;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace vidoka::platform
