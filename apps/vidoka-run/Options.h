// The command line of vidoka-run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vidoka::run {

inline constexpr int64_t kDefaultPassLimit = 100000000;

struct TRunOptions {
  // File names as the command line gave them (local 8-bit bytes).
  std::optional<std::string> ProgramFile;
  std::optional<std::string> ProjectFile;
  std::optional<std::string> PngFile;
  std::optional<std::string> SaveFile;
  std::optional<std::string> WavFile;
  // --size WxH, before clamping.
  bool HasSize = false;
  int32_t Width = 600;
  int32_t Height = 350;
  int64_t PassLimit = kDefaultPassLimit;
  bool Paced = false;
  bool Help = false;
  // The Logo command lines in order, UTF-8 as given.
  std::vector<std::string> CommandLines;
};

// Reads the arguments after the program name. An argument that begins with
// "--" is an option wherever it stands; "--" alone ends the options, so a
// command line that itself begins with "--" can follow it. Every other
// argument is a Logo command line. An option's value is the next argument
// or follows "=" ("--png=a.png"). False on bad usage, with the reason in
// `error`. "--help" anywhere among the options wins over everything else.
bool ParseOptions(const std::vector<std::string>& args, TRunOptions& out, std::string& error);

// The usage text, ending with a line break.
std::string UsageText();

}  // namespace vidoka::run
