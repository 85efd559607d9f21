// The turtle world's pixel work on a 1024 x 768 page (the largest page).
//
// Pen strokes: pixels per second, counting the pixels of the stroke (the
// union of its tips), each counted once however many tips cover it.
// Flood fill: pixels filled per second.
#include <benchmark/benchmark.h>

#include <QImage>

#include <random>
#include <utility>
#include <vector>

#include "world/PenStroke.h"
#include "../tests/common/Maze.h"

namespace {

using namespace vidoka::world;

constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 768;

QImage Page(QRgb value) {
  QImage page(kPageWidth, kPageHeight, QImage::Format_ARGB32);
  page.fill(value);
  return page;
}

long long CountPixels(const QImage& image, QRgb value) {
  long long n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) n += line[x] == value;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Pen strokes

// A kind-1 stroke of the given width and length along a 3-4-5 slope (so the
// rounded length is exact), starting near the top-left corner. Args: width,
// length.
void BM_DrawPenLine(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  const int x0 = 60, y0 = 50;
  const int x1 = x0 + length * 4 / 5, y1 = y0 + length * 3 / 5;
  constexpr QRgb kInk = 0xFF2040A0u;

  QImage page = Page(0);
  DrawPenLine(page, x0, y0, x1, y1, pkRoundPen, width, kInk, TStrokeMode::Paint);
  const long long pixels = CountPixels(page, kInk);

  for (auto _ : state) {
    DrawPenLine(page, x0, y0, x1, y1, pkRoundPen, width, kInk, TStrokeMode::Paint);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * pixels);
  state.counters["stroke_pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_DrawPenLine)->ArgsProduct({{1, 5, 20}, {10, 100, 1000}})->ArgNames({"width", "length"});

// Widths far beyond the page: the work stays bounded by the page's rows.
BENCHMARK(BM_DrawPenLine)->Args({1000000, 1000})->ArgNames({"width", "length"});

// ---------------------------------------------------------------------------
// Flood fill

// The whole blank page, alternating two colours so that every iteration
// fills all of it.
void BM_FloodFillPage(benchmark::State& state) {
  QImage page = Page(0xFFFFFFFFu);
  const QRgb colours[2] = {0xFF336699u, 0xFFFFFFFFu};
  int next = 0;
  for (auto _ : state) {
    FloodFillExact(page, kPageWidth / 2, kPageHeight / 2, colours[next]);
    next ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPageWidth * kPageHeight);
}
BENCHMARK(BM_FloodFillPage);

// A page-sized perfect maze (fixed seed): the fill turns up and down at
// every corner.
QImage MazePage() { return vidoka::test::Maze(kPageWidth, kPageHeight, 2024u); }

void BM_FloodFillMaze(benchmark::State& state) {
  QImage page = MazePage();
  const long long corridor = CountPixels(page, 0xFFFFFFFFu);
  const QRgb colours[2] = {0xFF336699u, 0xFFFFFFFFu};
  int next = 0;
  for (auto _ : state) {
    FloodFillExact(page, 1, 1, colours[next]);
    next ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * corridor);
  state.counters["area_pixels"] = static_cast<double>(corridor);
}
BENCHMARK(BM_FloodFillMaze);

}  // namespace

// ---------------------------------------------------------------------------
// Whole turtle moves and the composed page

#include "world/Turtle.h"

namespace {

// FORWARD with the pen down through the turtle set: the walk, the wrap test
// and the strokes. Items are the stroke's pixels.
void BM_Forward(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  TTurtles turtles;
  turtles.SetGraphicSize(kPageWidth, kPageHeight);
  TTurtle* turtle = turtles.NewTurtle("", -length / 2, 0, 0);
  turtle->SetHeading(53);
  turtle->PenDown = true;
  turtle->PenWidth = width;
  turtles.Forward(length, 0);
  const long long pixels = CountPixels(turtles.DrawLayer()->Bitmap, 0xFF000000u);
  int direction = -1;
  for (auto _ : state) {
    turtles.Forward(direction * length, 0);
    direction = -direction;
  }
  state.counters["stroke_pixels"] = static_cast<double>(pixels);
  state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_Forward)->ArgsProduct({{1, 5, 20}, {10, 100, 1000}})->ArgNames({"width", "length"});

// The page as shown: page bitmap, drawing layer and ten turtles.
void BM_ComposePage(benchmark::State& state) {
  TTurtles turtles;
  turtles.SetGraphicSize(kPageWidth, kPageHeight);
  for (int i = 0; i < 10; ++i) turtles.NewTurtle("", i * 40 - 200, i * 20 - 100, i * 36);
  turtles.SetPenDown(true, 0);
  turtles.Forward(300, 0);
  for (auto _ : state) benchmark::DoNotOptimize(turtles.ComposePage());
  state.SetItemsProcessed(state.iterations() * kPageWidth * kPageHeight);
}
BENCHMARK(BM_ComposePage)->Unit(benchmark::kMillisecond);

}  // namespace

#include "world/PageExport.h"

namespace {

using namespace vidoka::world;

// The page as exported: composition without the editing marks, then the
// enlargement to 1x, 2x and 4x (pixels of the result per second).
void BM_ExportPicture(benchmark::State& state) {
  TTurtles turtles;
  turtles.SetGraphicSize(1024, 768);
  for (int i = 0; i < 10; ++i) turtles.NewTurtle("", i * 40 - 200, i * 20 - 100, i * 36);
  turtles.SetPenDown(true, 0);
  turtles.Forward(300, 0);
  const int scale = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Enlarged(ExportPicture(turtles, true), scale));
  state.SetItemsProcessed(state.iterations() * 1024 * 768 * scale * scale);
}
BENCHMARK(BM_ExportPicture)->Arg(1)->Arg(2)->Arg(4)->ArgName("scale")->Unit(benchmark::kMillisecond);

}  // namespace
