// Translating a program store between the two languages' keywords: about
// 1 MB of Logo text with Hungarian and English keywords, abbreviations,
// comments and names, turned into Hungarian and into English (bytes per
// second, reading the text twice included: once to find the keywords and
// once to check the result).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Translate.h"
#include "platform/core/Cp1250.h"

namespace {

using namespace vidoka::engine;

std::string MakeMixedProgram(std::size_t bytes) {
  std::string utf8;
  utf8.reserve(bytes + 512);
  for (int n = 0; utf8.size() < bytes; ++n) {
    const std::string id = std::to_string(n);
    utf8 += "; rajz " + id + " - a drawing\r\n";
    utf8 += "TANULD VIRÁG" + id + " :MÉRET\r\n";
    utf8 += "  ISM 12 [E :MÉRET J 150 FD :MÉRET / 2 LT 120] ; petals\r\n";
    utf8 += "  HA :MÉRET > 10 [VIRÁG" + id + " :MÉRET - 5]\r\n";
    utf8 += "VÉGE\r\n";
    utf8 += "TO GARDEN" + id + "\r\n";
    utf8 += "  REPEAT 5 [PU SETXY RANDOM 200 RANDOM 100 PD VIRÁG" + id + " 40]\r\n";
    utf8 += "  PRINT SUM XCOR YCOR MAKE \"N :N + 1 SETPC [255 0 0]\r\n";
    utf8 += "END\r\n";
  }
  return vidoka::platform::Utf8ToCp1250(utf8);
}

void BM_TranslateProgram(benchmark::State& state) {
  const std::string text = MakeMixedProgram(1 << 20);
  const auto language = state.range(0) == 0 ? TSpellingLanguage::Hungarian : TSpellingLanguage::English;
  int changed = 0;
  for (auto _ : state) {
    TTranslation t = TranslateProgram(text, language);
    changed = t.Changed;
    benchmark::DoNotOptimize(t.Text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["keywords_changed"] = changed;
}
BENCHMARK(BM_TranslateProgram)->Arg(0)->Arg(1)->ArgName("english")->Unit(benchmark::kMillisecond);

}  // namespace
