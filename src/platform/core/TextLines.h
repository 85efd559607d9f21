// Text files of lines, as every program of the system writes them: code
// page 1250, each line ended by carriage return and line feed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vidoka::platform {

// Program text (program files, the program of a project, the program
// store) is a few hundred kilobytes at most; larger texts are refused
// wherever they come from.
inline constexpr std::size_t kMaxProgramTextBytes = std::size_t{16} << 20;

// The lines of a text (CR, LF and CR LF each end a line; a text that does
// not end with a line end still has its last line), each followed by CR LF.
// "" stays "".
std::string JoinTextLines(std::string_view text);

}  // namespace vidoka::platform
