/*
 * Checks JoinTextLines against a table of inputs: every line, an unterminated last one included,
 * comes out ending in CRLF. Empty lines are kept, and all other bytes pass through unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/TextLines.h"

namespace vidoka::platform {
namespace {

using namespace std::string_literals;

struct JoinCase {
  const char* name;
  std::string in, out;
};

// Lets gtest print the case name instead of dumping the struct's bytes in failure messages.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class JoinLinesTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinLinesTest, EveryLineEndsWithCrLf) { EXPECT_EQ(JoinTextLines(GetParam().in), GetParam().out); }

// LF followed by CR counts as two line ends, unlike CRLF; the std::string suffix keeps the
// embedded zero byte, which a plain character pointer would cut off.
INSTANTIATE_TEST_SUITE_P(Cases, JoinLinesTest,
                         ::testing::Values(JoinCase{"Empty", "", ""}, JoinCase{"NoLineEnd", "a", "a\r\n"},
                                           JoinCase{"CrLf", "a\r\nb\r\n", "a\r\nb\r\n"},
                                           JoinCase{"LfOnly", "a\nb", "a\r\nb\r\n"},
                                           JoinCase{"CrOnly", "a\rb\r", "a\r\nb\r\n"},
                                           JoinCase{"EmptyLinesKept", "\r\n\na\r\r\n", "\r\n\r\na\r\n\r\n"},
                                           JoinCase{"LfCrIsTwoLineEnds", "a\n\rb", "a\r\n\r\nb\r\n"},
                                           JoinCase{"BytesUntouched", "\xF5\x8A\x00z"s, "\xF5\x8A\x00z\r\n"s}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vidoka::platform
