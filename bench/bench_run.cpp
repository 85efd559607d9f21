// Whole programs run by the scheduler without pacing, as the headless
// runner does: a counting loop, turtle squares on the real page, reading a
// large program store, and the heap allocations of a long loop.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "engine/Logo.h"
#include "world/Turtle.h"

namespace {

using namespace vidoka::engine;
using vidoka::world::TTurtles;

// Scheduler passes until nothing runs any more.
long long RunToEnd(TLogo& logo) {
  long long passes = 0;
  while (logo.Busy()) {
    logo.DoRunStep();
    ++passes;
  }
  return passes;
}

void BM_CountingLoop(benchmark::State& state) {
  TLogo logo;
  const std::string text = "MAKE \"S 0 REPEAT " + std::to_string(state.range(0)) + " [MAKE \"S :S + 1]";
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = vidoka::bench::AllocationCount();
    logo.RunCommand(text);
    RunToEnd(logo);
    allocations = vidoka::bench::AllocationCount() - before;
  }
  state.counters["allocs/iteration"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.range(0)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CountingLoop)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

// Procedure-heavy work: a store of 200 procedures, and a command line that
// calls a chain of 20 of them, each with two parameters, a local variable
// and a block, 2 000 times.
void BM_ProcedureChain(benchmark::State& state) {
  std::string store;
  for (int i = 0; i < 200; ++i) {
    store += "TO P";
    store += std::to_string(i);
    store += " :A :B\r\n  LOCAL \"T MAKE \"T :A * 2\r\n  IF :T > 0 [MAKE \"S :S + :T - :B]\r\n  ";
    if (i < 19) {
      store += 'P';
      store += std::to_string(i + 1);
      store += " :A + 1 :B - 1";
    }
    store += "\r\nEND\r\n\r\n";
  }
  TLogo logo;
  logo.StoreRun->SetText(store);
  const std::string text = "MAKE \"S 0 REPEAT " + std::to_string(state.range(0)) + " [P0 1 2]";
  long long passes = 0;
  for (auto _ : state) {
    logo.RunCommand(text);
    passes = RunToEnd(logo);
  }
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["ns/pass"] = benchmark::Counter(static_cast<double>(passes) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_ProcedureChain)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_TurtleSquares(benchmark::State& state) {
  TLogo logo;
  TTurtles turtles(&logo);
  logo.SetTurtles(&turtles);
  turtles.NewTurtle("", 0, 0, 0);
  const std::string text = "PD REPEAT " + std::to_string(state.range(0)) + " [REPEAT 4 [FD 10 RT 90]]";
  for (auto _ : state) {
    logo.RunCommand(text);
    RunToEnd(logo);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_TurtleSquares)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReadProgramStore(benchmark::State& state) {
  std::string store;
  for (int i = 0; i < state.range(0); ++i) {
    store += "TO ALAK" + std::to_string(i) + " :A :B\r\n  REPEAT :B [FD :A RT 360 / :B]\r\n"
             "  IF :A > 10 [ALAK" + std::to_string(i / 2) + " :A / 2 :B]\r\nEND\r\n\r\n";
  }
  TLogo logo;
  for (auto _ : state) logo.StoreRun->SetText(store);
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(store.size()));
}
BENCHMARK(BM_ReadProgramStore)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
