// Expression evaluation: values per second for a few typical argument
// expressions, and heap allocations per evaluation (expected 0 once the
// engine's item lists have grown).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "engine/Logo.h"

namespace {

using namespace vidoka::engine;

// Gives the run's variable S a number at the top level.
void StoreCounter(TRun& run, double value) {
  TDataRec s = NewDataRec();
  s.Name = "S";
  s.Kind = TDataKind::dkNumber;
  s.Code = cNumber;
  s.Value = value;
  s.Level = 0;
  run.Variables->Store(s);
}

void EvaluateExpression(benchmark::State& state, const std::string& text) {
  TLogo logo;
  StoreCounter(*logo.CommandRun, 41);
  TRun& run = *logo.CommandRun;
  run.SetText(text);
  logo.CurrentRun = &run;
  TDataRec result = NewDataRec();
  run.Pos = 0;
  logo.GetNextValue(result);  // warm the engine's reusable lists

  const long long before = vidoka::bench::AllocationCount();
  for (auto _ : state) {
    run.Pos = 0;
    logo.ErrorCode = 0;
    logo.GetNextValue(result);
    benchmark::DoNotOptimize(result.Value);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/eval"] =
      benchmark::Counter(static_cast<double>(vidoka::bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

BENCHMARK_CAPTURE(EvaluateExpression, number, std::string("100"));
BENCHMARK_CAPTURE(EvaluateExpression, sum_of_variable, std::string(":S + 1"));
BENCHMARK_CAPTURE(EvaluateExpression, product_then_sum, std::string("2 * 3 + 4"));
BENCHMARK_CAPTURE(EvaluateExpression, parentheses, std::string("(1 + 2) * 3"));
BENCHMARK_CAPTURE(EvaluateExpression, comparison, std::string(":S > 5"));
BENCHMARK_CAPTURE(EvaluateExpression, reporter, std::string("SQRT :S * 2"));
BENCHMARK_CAPTURE(EvaluateExpression, colour_word, std::string("\"ALMA"));

}  // namespace

namespace {

// MAKE "S :S + 1: the body of the classic counting loop, without the step
// dispatcher around it.
void BM_MakeIncrement(benchmark::State& state) {
  TLogo logo;
  TRun& run = *logo.CommandRun;
  run.SetText("MAKE \"S :S + 1");
  logo.CurrentRun = &run;
  run.Pos = 0;
  logo.ExecMake();  // S is empty now; give it a number
  StoreCounter(run, 0);
  const long long before = vidoka::bench::AllocationCount();
  for (auto _ : state) {
    run.Pos = 0;
    logo.ErrorCode = 0;
    logo.ExecMake();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/make"] =
      benchmark::Counter(static_cast<double>(vidoka::bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MakeIncrement);

// Calling a procedure of a large program store: the name lookup, the
// argument and the binding of the parameter.
void BM_CallInLargeStore(benchmark::State& state) {
  const int procedures = static_cast<int>(state.range(0));
  std::string store;
  for (int i = 0; i < procedures; ++i) store += "TO P" + std::to_string(i) + " :A\r\nFD :A\r\nEND\r\n";
  TLogo logo;
  logo.StoreRun->SetText(store);
  TRun& run = *logo.CommandRun;
  run.SetText("P" + std::to_string(procedures - 1) + " 10");
  logo.CurrentRun = &run;
  for (auto _ : state) {
    run.Pos = 0;
    run.Mode = mCommand;
    run.CallStack.Clear();
    logo.ErrorCode = 0;
    logo.CallProcedure();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallInLargeStore)->Arg(10)->Arg(10000);

}  // namespace
