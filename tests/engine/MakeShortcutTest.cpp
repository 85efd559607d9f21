// MAKE of a simple sum, difference or product writes the number straight
// into the entry the name already has; every store must end exactly as the
// general read and store leave it.
#include <gtest/gtest.h>

#include <string>

#include "engine/EvalShortcut.h"
#include "engine/Logo.h"

namespace vidoka::engine {
namespace {

struct Outcome {
  std::string entries;
  int32_t error = 0;
  std::string missing;
};

std::string Describe(const TVariables& vars) {
  std::string out;
  for (const TDataRec& e : vars.Entries()) {
    out += e.Name + "@" + std::to_string(e.Level) + " k" + std::to_string(static_cast<int>(e.Kind)) + " c" +
           std::to_string(e.Code) + " v" + std::to_string(e.Value) + " t'" + e.Text + "'\n";
  }
  return out;
}

Outcome RunToEnd(const std::string& store, const std::string& command, bool shortcut) {
  SetExpressionShortcut(shortcut);
  TLogo logo;
  logo.StoreRun->SetText(store);
  logo.RunCommand(command);
  for (int pass = 0; pass < 100000 && logo.Busy(); ++pass) logo.DoRunStep();
  SetExpressionShortcut(true);
  return {Describe(*logo.CommandRun->Variables) + "--\n" + Describe(*logo.StoreRun->Variables), logo.ErrorCode,
          logo.MissingName};
}

TEST(MakeShortcut, StoresAsTheGeneralReadDoes) {
  const std::string inc = "TO INC :N\r\nMAKE \"S :S + :N\r\nEND\r\n";
  const struct {
    std::string store, command;
  } cases[] = {
      {"", "MAKE \"S 0 REPEAT 5 [MAKE \"S :S + 1]"},
      {"", "MAKE \"S 2 MAKE \"T :S * 3 MAKE \"T :T - :S MAKE \"S :T + :T"},
      {"", "MAKE \"S 1 MAKE \"S 1 + :S MAKE \"S 2 * 3"},
      {"", "MAKE \":S 5 MAKE \":S :S + 1 MAKE \"s :s - 1"},
      {"", "MAKE \"A \"X MAKE \"B :A + 1"},
      // A word's entry turns into a number's, whatever the first operand.
      {"", "MAKE \"S \"ABC MAKE \"S 1 + 2 MAKE \"T \"XYZ MAKE \"T :S + 1"},
      {"", "MAKE \"S 1E308 MAKE \"S :S * 10 MAKE \"S :S + 1 * 2"},
      {"", "MAKE \"B \"IGAZ MAKE \"S 1 MAKE \"S :S + :B"},
      {"", "LOCAL \"S MAKE \"S :S + 1"},
      {"", "MAKE \"S :NINCS + 1 MAKE \"S 3 - 1"},
      {inc, "MAKE \"S 0 INC 2 INC 3 MAKE \"S :S + 10"},
      {"TO F :A\r\nMAKE \"A :A * 2\r\nMAKE \"A :A * 2\r\nEND\r\n", "F 3 F 4"},
  };
  for (const auto& c : cases) {
    const Outcome slow = RunToEnd(c.store, c.command, false);
    const Outcome fast = RunToEnd(c.store, c.command, true);
    EXPECT_EQ(fast.entries, slow.entries) << c.command;
    EXPECT_EQ(fast.error, slow.error) << c.command;
    EXPECT_EQ(fast.missing, slow.missing) << c.command;
  }
}

}  // namespace
}  // namespace vidoka::engine
