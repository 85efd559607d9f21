// Work that a few words of Logo can ask for, at 1x, 4x and 16x the size:
// each cost must grow in proportion to the size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Logo.h"
#include "world/Turtle.h"

namespace {

using namespace vidoka::engine;
using vidoka::world::TTurtle;
using vidoka::world::TTurtles;

// Scheduler passes until the command line has ended (timers may stay).
long long RunCommandLine(TLogo& logo) {
  long long passes = 0;
  while (logo.RunsBusy()) {
    logo.DoRunStep();
    ++passes;
  }
  return passes;
}

// One unnamed NEWTURTLE into a set of n turtles (and the turtle deleted
// again): the lowest free name and number are found in one pass over the
// set.
void BM_NewTurtleIntoSet(benchmark::State& state) {
  TTurtles turtles;
  for (int i = 0; i < state.range(0); ++i) turtles.NewTurtle("", i, 0, 0);
  for (auto _ : state) {
    TTurtle* turtle = turtles.NewTurtle("", 0, 0, 0);
    turtles.DeleteTurtle(turtle);
    turtles.ReleaseDeleted();
  }
  state.counters["turtles"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_NewTurtleIntoSet)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The whole program REPEAT n [NEWTURTLE ...] as the runner steps it; every
// scheduler pass visits every turtle, so this grows with n squared however
// cheap one NEWTURTLE is.
void BM_NewTurtleProgram(benchmark::State& state) {
  const std::string text =
      "REPEAT " + std::to_string(state.range(0) - 1) + " [NEWTURTLE \"DRAWLAYER [REPCOUNT 0 0]]";
  for (auto _ : state) {
    TLogo logo;
    TTurtles turtles(&logo);
    logo.SetTurtles(&turtles);
    turtles.NewTurtle("", 0, 0, 0);
    logo.RunCommand(text);
    RunCommandLine(logo);
  }
  state.counters["turtles"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_NewTurtleProgram)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// SETTIMER n times in a loop, each with an id of its own, then the same n
// re-arms of one id (cleared and set again). Timers that do not run are
// not visited by the scheduler passes.
void BM_SetTimers(benchmark::State& state) {
  const std::string n = std::to_string(state.range(0));
  const std::string many = "REPEAT " + n + " [SETTIMER REPCOUNT 100000000 [MAKE \"A 1]]";
  const std::string rearm = "REPEAT " + n + " [CLEARTIMER [1] SETTIMER 1 100000000 [MAKE \"A 1]]";
  for (auto _ : state) {
    TLogo logo;
    logo.RunCommand(many);
    RunCommandLine(logo);
    logo.ClearTimers();
    logo.RunCommand(rearm);
    RunCommandLine(logo);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_SetTimers)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// FD n with the pen up on the 600 x 350 page: walks longer than 65536
// steps jump once they are on the page, so the cost stops growing with n.
void BM_LongWalkPenUp(benchmark::State& state) {
  TLogo logo;
  TTurtles turtles(&logo);
  logo.SetTurtles(&turtles);
  turtles.NewTurtle("", 0, 0, 0);
  const std::string text = "PU RT 30 FD " + std::to_string(state.range(0));
  for (auto _ : state) {
    logo.RunCommand(text);
    RunCommandLine(logo);
  }
  state.counters["steps"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LongWalkPenUp)->Arg(1 << 16)->Arg(1 << 18)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// REPEAT 1 [ nested n deep: reading the text and running it.
void BM_NestedBlocks(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "REPEAT 1 [";
  text += "MAKE \"A 1";
  text.append(n, ']');
  for (auto _ : state) {
    TLogo logo;
    logo.RunCommand(text);
    RunCommandLine(logo);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_NestedBlocks)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
