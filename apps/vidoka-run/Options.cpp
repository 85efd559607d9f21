/*
 * Turns vidoka-run's arguments into a TRunOptions and supplies the usage text. ParseOptions reads
 * the arguments twice. A first scan up to "--" looks only for "--help", which returns at once. The
 * second pass sends plain words, and every word after "--", to CommandLines in order. It splits
 * each option at its first "=" into a name and an inline value, and takes the next argument when
 * no inline value is given. Each option may appear once. ParseSize and ParseCount accept only
 * whole strings of digits up to a bound.
 */
#include "Options.h"

#include <charconv>
#include <string_view>

namespace vidoka::run {

namespace {

// A whole text of decimal digits, at most `max`.
bool ParseCount(std::string_view text, int64_t max, int64_t& out) {
  if (text.empty()) return false;
  for (char c : text) {
    // The digit check runs before from_chars because from_chars accepts a leading minus for a
    // signed type; "-5", "+5" and " 5" are all refused here.
    if (c < '0' || c > '9') return false;
  }
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports result_out_of_range for more digits than int64_t can hold, so
  // "99999999999999999999" fails instead of wrapping; value > max refuses the rest, e.g. max
  // 1000000 refuses "1000001".
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return false;
  out = value;
  return true;
}

// "WxH" (or "WXH") with decimal sides. Sides beyond a million are refused
// rather than clamped, since they can only be typing mistakes.
bool ParseSize(std::string_view text, int32_t& width, int32_t& height) {
  // The first x or X splits the text: "600x350" gives "600" and "350", while "600x350x2" leaves
  // "350x2" for the height, which fails the digit check.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int64_t w = 0;
  int64_t h = 0;
  if (!ParseCount(text.substr(0, x), 1000000, w) || !ParseCount(text.substr(x + 1), 1000000, h)) {
    return false;
  }
  // Both sides are at most 1000000 here, which fits int32_t; zero sides pass this parser.
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

}  // namespace

std::string UsageText() {
  return "Usage: vidoka-run [OPTIONS] [COMMAND-LINE ...]\n"
         "Runs Logo command lines without a window, one after the other; each one and\n"
         "every turtle program it starts run to their end before the next one begins\n"
         "(SETTIMER timers go on meanwhile). After the last one the runner also waits\n"
         "for the timers.\n"
         "\n"
         "  --program FILE   read FILE (.LGO/.LGE/.TXT, code page 1250, any line ends)\n"
         "                   into the program store first\n"
         "  --project FILE   open FILE (.lgx) as a project first\n"
         "  --size WxH       page size before anything runs (default 600x350;\n"
         "                   SETGRAPHICSIZE rules apply)\n"
         "  --png FILE       when everything has ended, write the composed page as PNG\n"
         "  --save FILE      when everything has ended, save the whole work as a project\n"
         "  --wav FILE       write what the melody objects play to FILE, a 16-bit stereo\n"
         "                   44100 Hz wave file rendered by FluidSynth on the run's own\n"
         "                   clock (no sound device needed; at most 10 minutes); the\n"
         "                   file is written when the last melody has died away\n"
         "  --passes N       give up after N scheduler passes in total (default 100000000)\n"
         "  --paced          run at the window's pace: ten passes per 5 ms, engine timer\n"
         "                   every 100 ms real time\n"
         "  --help           show this text\n"
         "  --               end of the options: every later argument is a command line\n"
         "\n"
         "PRINT texts go to standard output, error rows to standard error (UTF-8).\n"
         "Exit status: 0 no error, 1 a Logo error was reported, 2 bad usage or an\n"
         "unreadable input file, 3 the pass limit ended the run.\n";
}

bool ParseOptions(const std::vector<std::string>& args, TRunOptions& out, std::string& error) {
  // Options not given keep their defaults; on a false return, out may still hold the options read
  // before the failing one.
  out = TRunOptions{};
  // Because this scan returns first, "--help" wins even beside unknown or repeated options that
  // would fail the second pass.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help") {
      out.Help = true;
      return true;
    }
  }

  bool optionsEnded = false;
  bool seenProgram = false, seenProject = false, seenSize = false, seenPng = false,
       seenSave = false, seenWav = false, seenPasses = false, seenPaced = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // rfind at position 0 tests for a "--" prefix, so "-x" or "-5" is a command line; after "--"
    // every argument is one.
    if (optionsEnded || arg.rfind("--", 0) != 0) {
      out.CommandLines.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }

    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Only the first "=" splits: "--png=a=b.png" gives the name "--png" and the value "a=b.png";
    // "--png=" gives an empty inline value, which the file-name check below refuses.
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }

    if (name == "--paced") {
      if (inlineValue) {
        error = "option --paced takes no value";
        return false;
      }
      if (seenPaced) {
        error = "option --paced given more than once";
        return false;
      }
      seenPaced = true;
      out.Paced = true;
      continue;
    }

    // seen points at the flag of the matched option, so one check catches a repeat of any of the
    // seven options that take a value.
    bool* seen = nullptr;
    if (name == "--program") seen = &seenProgram;
    else if (name == "--project") seen = &seenProject;
    else if (name == "--size") seen = &seenSize;
    else if (name == "--png") seen = &seenPng;
    else if (name == "--save") seen = &seenSave;
    else if (name == "--wav") seen = &seenWav;
    else if (name == "--passes") seen = &seenPasses;
    if (!seen) {
      error = "unknown option " + name;
      return false;
    }
    if (*seen) {
      error = "option " + name + " given more than once";
      return false;
    }
    *seen = true;

    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, so "--png --size" makes "--size" the
      // file name.
      value = args[++i];
    } else {
      error = "option " + name + " needs a value";
      return false;
    }

    if (name == "--size") {
      if (!ParseSize(value, out.Width, out.Height)) {
        error = "--size wants WIDTHxHEIGHT in pixels, e.g. 600x350, not \"" + value + "\"";
        return false;
      }
      out.HasSize = true;
    } else if (name == "--passes") {
      int64_t n = 0;
      // The bound is INT64_MAX / 2, and n < 1 refuses zero.
      if (!ParseCount(value, INT64_MAX / 2, n) || n < 1) {
        error = "--passes wants a whole number of at least 1, not \"" + value + "\"";
        return false;
      }
      out.PassLimit = n;
    } else {
      // An empty value reaches here only as "--name=" or as an empty next argument.
      if (value.empty()) {
        error = "option " + name + " needs a file name";
        return false;
      }
      // After the four names checked here, the only name left is --save.
      if (name == "--program") out.ProgramFile = value;
      else if (name == "--project") out.ProjectFile = value;
      else if (name == "--png") out.PngFile = value;
      else if (name == "--wav") out.WavFile = value;
      else out.SaveFile = value;
    }
  }
  return true;
}

}  // namespace vidoka::run
