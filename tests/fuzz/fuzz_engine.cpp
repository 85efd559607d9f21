// Fuzz entry for the reader and the expression evaluator: any bytes are a
// Logo text (the part before the first NUL byte becomes the program store,
// the rest the command line). Every token position is read as an
// expression, a colour or a condition, and MAKE, LOCAL and procedure words
// are carried out, so the reader, the definition pre-pass, the variable
// store and every reduction path see the input. Nothing may crash, hang or
// leave the position outside the token list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Logo.h"

using namespace vidoka::engine;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Long inputs only slow the search down; the engine is linear in them.
  if (size > 8192) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string_view store;
  std::string_view command = bytes;
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    store = bytes.substr(0, nul);
    command = bytes.substr(nul + 1);
  }

  TLogo logo;
  logo.SeedRandom(1);
  logo.StoreRun->SetText(std::string(store));
  TRun& run = *logo.CommandRun;
  run.SetText(std::string(command));
  logo.CurrentRun = &run;

  const int32_t count = static_cast<int32_t>(run.Tokens.size());
  Check(count >= 1 && run.Tokens.back().Code == cEndCommand);
  for (int32_t i = 0; i < count; ++i) {
    run.Pos = i;
    run.Mode = mCommand;
    run.Level = i % 3;
    logo.ErrorCode = 0;
    const int32_t code = run.Tokens[static_cast<std::size_t>(i)].Code;
    if (code == cMake) {
      logo.ExecMake();
    } else if (code == cLocal) {
      logo.ExecLocal();
    } else if (code == cWord && i % 2 == 0) {
      logo.CallProcedure();
    } else if (i % 5 == 1) {
      logo.ReadColour();
    } else if (i % 5 == 2) {
      logo.ReadCondition();
    } else {
      TDataRec value = NewDataRec();
      logo.GetNextValue(value);
      (void)DisplayText(value, ',');
    }
    Check(run.Pos >= 0 && run.Pos <= logo.TokenCount());
  }
  return 0;
}
