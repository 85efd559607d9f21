// What following the command line costs: a procedure-heavy program run by
// the scheduler, with the program window's question "on which line does the
// command line stand?" (CommandRunRow) asked every n passes, against not
// asking.
//
// The window's program timer runs ten passes every 5 ms, 2000 passes a
// second; the mark timer asks at most 60 times a second, once every 33
// passes. Asking on every pass is the bound far beyond what the window does.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

#include "engine/Logo.h"
#include "engine/RunPlace.h"

namespace {

using namespace vidoka::engine;

constexpr const char* kStore =
    "TO KOR :N\r\n"
    "  REPEAT :N [LEP 1 2]\r\n"
    "END\r\n"
    "\r\n"
    "TO LEP :A :B\r\n"
    "  IF :A < :B [FD :A RT :B]\r\n"
    "  MAKE \"T :A + :B\r\n"
    "END\r\n";

void BM_ProcedureCallsMarked(benchmark::State& state) {
  // 0: never asked. The loop is the same either way, so that only the
  // question itself makes the difference.
  const long long every = state.range(0) > 0 ? state.range(0) : std::numeric_limits<long long>::max();
  TLogo logo;
  logo.StoreRun->SetText(kStore);
  long long passes = 0;
  long long marked = 0;
  for (auto _ : state) {
    logo.RunCommand("KOR 20000");
    long long n = 0;
    while (logo.Busy()) {
      logo.DoRunStep();
      if (++n == every) {
        n = 0;
        const int32_t row = CommandRunRow(logo);
        if (row >= 0) ++marked;
        benchmark::DoNotOptimize(row);
      }
      ++passes;
    }
  }
  state.counters["passes/run"] =
      benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
  state.counters["passes/s"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
  state.counters["marked"] = benchmark::Counter(static_cast<double>(marked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcedureCallsMarked)->ArgName("askEvery")->Arg(0)->Arg(33)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
