// Fuzz entry for the reader, the expression evaluator and the executor: any
// bytes are a Logo text (the part before the first NUL byte becomes the
// program store, the rest the command line). Every token position is read
// as an expression, a colour or a condition, and MAKE, LOCAL and procedure
// words are carried out, so the reader, the definition pre-pass, the
// variable store and every reduction path see the input. Then the command
// line runs for a bounded number of scheduler passes, next to two turtles
// whose own programs are the same text. Nothing may crash, hang or leave the
// position outside the token list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Logo.h"
#include "../common/ScriptedTurtles.h"

using namespace vidoka::engine;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// NEWWORK as the window does it: the program store empties and the
// timers go.
class Listener : public TLogoListener {
 public:
  void RequestNewWork(TLogo& logo) override {
    logo.StoreRun->SetText("");
    logo.ClearTimers();
  }
};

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

  const int32_t count = run.Tokens.size();
  Check(count >= 1 && run.Tokens.back().Code() == cEndCommand);
  for (int32_t i = 0; i < count; ++i) {
    run.Pos = i;
    run.Mode = mCommand;
    run.Level = i % 3;
    logo.ErrorCode = 0;
    const int32_t code = run.Tokens.Code(i);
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

  // The whole text as a command line, with two turtles running it as their
  // own programs (one of them over and over) and a virtual clock.
  vidoka::engine::test::ScriptedTurtles world;
  world.recording = false;
  world.createOnNewTurtle = true;
  world.logo = &logo;
  Listener listener;
  logo.SetListener(&listener);
  logo.SetTurtles(&world);
  double now = 45000.0;
  logo.Clock = [&now] { return now; };
  world.Add(1, "A", &logo, std::string(command)).repeat = true;
  world.Add(2, "B", &logo, std::string(command)).speed = 60;
  world.StartCommands();
  logo.ErrorCode = 0;
  logo.RunCommand(std::string(command));
  for (int pass = 0; pass < 3000 && logo.Busy(); ++pass) {
    logo.DoRunStep();
    now += 0.0005 / 86400.0;
    if (pass % 200 == 199) logo.EngineTimerTick(now);
  }
  logo.StopAll();
  for (int pass = 0; pass < 3; ++pass) logo.DoRunStep();
  Check(!logo.CommandRun->Running);
  return 0;
}
