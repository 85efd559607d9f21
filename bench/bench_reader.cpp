// Reader throughput: ReadTokens over about 1 MB of typical Logo program text
// (procedures, repeat blocks, comments, Hungarian and English keywords,
// CR LF line ends), reported in bytes per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Reader.h"
#include "platform/core/Cp1250.h"

namespace {

using namespace vidoka::engine;

// A program store as pupils write it, repeated with varying names and
// numbers until it reaches `bytes`.
std::string MakeProgram(std::size_t bytes) {
  std::string utf8;
  utf8.reserve(bytes + 1024);
  for (int n = 0; utf8.size() < bytes; ++n) {
    const std::string id = std::to_string(n);
    const std::string size = std::to_string(10 + n % 90);
    utf8 += "; Négyzet és csillag rajzolása, " + id + ". változat\r\n";
    utf8 += "TANULD NÉGYZET" + id + " :HOSSZ\r\n";
    utf8 += "  ISMÉTLÉS 4 [ELŐRE :HOSSZ JOBBRA 90]\r\n";
    utf8 += "VÉGE\r\n\r\n";
    utf8 += "TO STAR" + id + " :SIZE :N\r\n";
    utf8 += "  IF :N < 1 [STOP]\r\n";
    utf8 += "  REPEAT 5 [FD :SIZE RT 144] ; five points\r\n";
    utf8 += "  MAKE \"SIZE :SIZE * 2 / 3 + 1\r\n";
    utf8 += "  STAR" + id + " :SIZE :N - 1\r\n";
    utf8 += "END\r\n\r\n";
    utf8 += "TANULD MINTA" + id + "\r\n";
    utf8 += "  TOLLSZÍN " + std::to_string(n % 16) + " TOLLVASTAGSÁG 2\r\n";
    utf8 += "  ISM 36 [NÉGYZET" + id + " " + size + " BALRA 10 ~\r\n";
    utf8 += "     HA HÁNYADIK > 18 [TSZ \"PIROS]]\r\n";
    utf8 += "  TOLLATFEL HAZA TOLLATLE\r\n";
    utf8 += "  KI ÖSSZEG XHELY YHELY ; a helyzet\r\n";
    utf8 += "  SETXY -" + size + " " + size + ".5 CÍMKE \"Kész\r\n";
    utf8 += "VÉGE\r\n\r\n";
  }
  return vidoka::platform::Utf8ToCp1250(utf8);
}

void BM_ReadTokens(benchmark::State& state) {
  const std::string text = MakeProgram(1 << 20);
  TTokenList tokens;
  for (auto _ : state) {
    ReadTokens(text, tokens);
    benchmark::DoNotOptimize(tokens.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["tokens"] = static_cast<double>(tokens.size());
}
BENCHMARK(BM_ReadTokens)->Unit(benchmark::kMillisecond);

// A fresh token list each time, as a run that is given a new text has.
void BM_ReadTokensFreshList(benchmark::State& state) {
  const std::string text = MakeProgram(1 << 20);
  for (auto _ : state) {
    TTokenList tokens;
    ReadTokens(text, tokens);
    benchmark::DoNotOptimize(tokens.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadTokensFreshList)->Unit(benchmark::kMillisecond);

}  // namespace
