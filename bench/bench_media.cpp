// The media model's hot paths: parsing and encoding a long play string, and
// rendering a tune offline through FluidSynth (the work of vidoka-run --wav
// per second of music).
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "media/FluidSynth.h"
#include "media/MidiRenderer.h"
#include "media/PlayString.h"

using namespace vidoka::media;

namespace {

// items notes of a melody line with lengths, rests and octave changes.
std::string LongPlayString(int items) {
  static const char* const kItems[] = {"C4;;20", "E", "G;;40", "30", "C5;10;30", "B-4", "N60", "I19"};
  std::string text;
  for (int i = 0; i < items; ++i) {
    text += kItems[i % 8];
    text += ',';
  }
  return text;
}

void BM_ParsePlayString(benchmark::State& state) {
  const std::string text = LongPlayString(static_cast<int>(state.range(0)));
  const TMidiSettings settings;
  for (auto _ : state) {
    TParsedPlay play = ParsePlayString(text, settings);
    benchmark::DoNotOptimize(play.Events.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParsePlayString)->Arg(100)->Arg(5000);

void BM_EncodePlay(benchmark::State& state) {
  const TMidiSettings settings;
  const TParsedPlay play = ParsePlayString(LongPlayString(static_cast<int>(state.range(0))), settings);
  for (auto _ : state) {
    std::vector<TStreamEvent> events = EncodePlay(play, settings);
    benchmark::DoNotOptimize(events.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(play.Events.size()));
}
BENCHMARK(BM_EncodePlay)->Arg(100)->Arg(5000);

// One second of a four-voice tune rendered on the virtual clock in 5 ms
// steps, as a run moves it. Items per second are seconds of sound per
// second of work (the real-time factor).
void BM_RenderOneSecond(benchmark::State& state) {
  if (FindSoundFont().empty()) {
    state.SkipWithError("no SoundFont");
    return;
  }
  std::size_t frames = 0;
  TMidiRenderer renderer([&](const int16_t*, std::size_t n) { frames += n; });
  renderer.Driver().SetLoops(0);
  renderer.Driver().PlayString("I0,C;;25,E,G,C5,25,D,F,A,D5,25,E,G,B,E5,25,C,E,G,C5");
  int64_t now = 0;
  for (auto _ : state) {
    for (int step = 0; step < 200; ++step) {
      now += 5000;
      renderer.AdvanceTo(now);
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_RenderOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
