// The Animator's document formats on a 200-phase film of 100 x 100 pictures:
// the film to a horizontal strip bitmap and back, in memory and through
// files, and the other formats' writers and readers on the same phases.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "animator/CursorImport.h"
#include "animator/Document.h"
#include "animator/FilmFile.h"
#include "animator/StripBitmap.h"

using namespace vidoka::animator;

namespace {

constexpr int kPhases = 200;
constexpr int kSide = 100;

void BuildFilm(TPhaseList& list, int phases, int side) {
  list.Clear();
  list.PhaseWidth = side;
  list.PhaseHeight = side;
  for (int i = 0; i < phases; ++i) {
    TPhaseItem& phase = list.AddBlankPhase();
    for (int y = 0; y < side; ++y) {
      auto* row = reinterpret_cast<QRgb*>(phase.Picture.scanLine(y));
      for (int x = 0; x < side; ++x) row[x] = qRgb((x + i) & 0xFF, (y * 3 + i) & 0xFF, (x ^ y) & 0xFF);
    }
    phase.Delay = 50 + i;
  }
  list.DocType = TDocType::Film;
}

const QByteArray& FilmOfPhases() {
  static const QByteArray bytes = [] {
    TPhaseList list;
    BuildFilm(list, kPhases, kSide);
    return FilmBytes(list);
  }();
  return bytes;
}

// Film bytes -> phases -> strip bitmap bytes -> phases -> film bytes: the
// whole conversion the converter does both ways, without the disk.
void BM_FilmToStripAndBack(benchmark::State& state) {
  const QByteArray& film = FilmOfPhases();
  for (auto _ : state) {
    TPhaseList list;
    if (ReadFilm(film, list) != TLoadStatus::Ok) state.SkipWithError("film");
    const QByteArray strip = StripBytes(list);
    TPhaseList back;
    if (!ReadStrip(strip, kPhases, TStripArrangement::Horizontal, back)) state.SkipWithError("strip");
    const QByteArray again = FilmBytes(back);
    benchmark::DoNotOptimize(again.data());
  }
  state.SetItemsProcessed(state.iterations() * kPhases);
}
BENCHMARK(BM_FilmToStripAndBack)->Unit(benchmark::kMillisecond);

// The same through files, as animator-convert film.lgf strip.bmp and back.
void BM_FilmToStripAndBackFiles(benchmark::State& state) {
  QTemporaryDir dir;
  TPhaseList start;
  BuildFilm(start, kPhases, kSide);
  const QString film = dir.filePath("film.lgf");
  const QString strip = dir.filePath("strip.bmp");
  const QString again = dir.filePath("again.lgf");
  SaveDocument(start, film);
  for (auto _ : state) {
    TPhaseList list;
    if (OpenDocument(film, list) != TLoadStatus::Ok || !SaveDocument(list, strip)) state.SkipWithError("to strip");
    TOpenOptions options;
    options.phases = kPhases;
    TPhaseList back;
    if (OpenDocument(strip, back, options) != TLoadStatus::Ok || !SaveDocument(back, again)) {
      state.SkipWithError("back");
    }
  }
  state.SetItemsProcessed(state.iterations() * kPhases);
}
BENCHMARK(BM_FilmToStripAndBackFiles)->Unit(benchmark::kMillisecond);

// Each step alone.
void BM_ReadFilm(benchmark::State& state) {
  for (auto _ : state) {
    TPhaseList list;
    benchmark::DoNotOptimize(ReadFilm(FilmOfPhases(), list));
  }
}
BENCHMARK(BM_ReadFilm)->Unit(benchmark::kMillisecond);

void BM_WriteStrip(benchmark::State& state) {
  TPhaseList list;
  BuildFilm(list, kPhases, kSide);
  for (auto _ : state) benchmark::DoNotOptimize(StripBytes(list).size());
}
BENCHMARK(BM_WriteStrip)->Unit(benchmark::kMillisecond);

void BM_ReadStrip(benchmark::State& state) {
  TPhaseList list;
  BuildFilm(list, kPhases, kSide);
  const QByteArray strip = StripBytes(list);
  for (auto _ : state) {
    TPhaseList back;
    benchmark::DoNotOptimize(ReadStrip(strip, kPhases, TStripArrangement::Horizontal, back));
  }
}
BENCHMARK(BM_ReadStrip)->Unit(benchmark::kMillisecond);

void BM_WriteFilm(benchmark::State& state) {
  TPhaseList list;
  BuildFilm(list, kPhases, kSide);
  for (auto _ : state) benchmark::DoNotOptimize(FilmBytes(list).size());
}
BENCHMARK(BM_WriteFilm)->Unit(benchmark::kMillisecond);

// An animated cursor of 200 frames of 32 x 32 at 4 bits: export and import.
void BM_AnimatedCursorRoundTrip(benchmark::State& state) {
  TPhaseList list;
  BuildFilm(list, kPhases, 32);
  list.DocType = TDocType::AnimatedCursor;
  list.ColorDepth = TColorDepth::Bits4;
  list.Palette = StandardPalette(TColorDepth::Bits4);
  for (auto _ : state) {
    const QByteArray ani = ExportAnimatedCursor(list, TCursorFile::Animated);
    TPhaseList back;
    if (!ImportCursorFile(ani, back)) state.SkipWithError("ani");
  }
  state.SetItemsProcessed(state.iterations() * kPhases);
}
BENCHMARK(BM_AnimatedCursorRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
