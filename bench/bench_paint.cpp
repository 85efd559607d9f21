// The painting tools on a 1024 x 768 page: the paint pour with its
// tolerance, a brush stroke followed by the composed page a repaint shows,
// and a filled ellipse over the whole page.
#include <benchmark/benchmark.h>

#include <QImage>

#include "world/F_FloodFill32.h"
#include "world/PaintTools.h"
#include "world/Turtle.h"
#include "../tests/common/Maze.h"

namespace {

using namespace vidoka::world;

constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 768;

// The whole blank page, two colours in turn so that every pour fills it all.
void BM_TolerantFillPage(benchmark::State& state) {
  QImage page(kPageWidth, kPageHeight, QImage::Format_ARGB32);
  page.fill(0xFFFFFFFFu);
  const QRgb colours[2] = {0xFF336699u, 0xFFFFFFFFu};
  int next = 0;
  for (auto _ : state) {
    FloodFillTolerant(page, {kPageWidth / 2, kPageHeight / 2}, colours[next]);
    next ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPageWidth * kPageHeight);
}
BENCHMARK(BM_TolerantFillPage)->Unit(benchmark::kMillisecond);

// A page-sized maze: the pour turns at every corner.
void BM_TolerantFillMaze(benchmark::State& state) {
  QImage page = vidoka::test::Maze(kPageWidth, kPageHeight, 2024u);
  long long corridor = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) corridor += page.pixel(x, y) == 0xFFFFFFFFu;
  }
  const QRgb colours[2] = {0xFF336699u, 0xFFFFFFFFu};
  int next = 0;
  for (auto _ : state) {
    FloodFillTolerant(page, {1, 1}, colours[next]);
    next ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * corridor);
}
BENCHMARK(BM_TolerantFillMaze)->Unit(benchmark::kMillisecond);

// One mouse move of a brush stroke (size 9) and the page composed for the
// repaint that follows it.
void BM_BrushMoveAndCompose(benchmark::State& state) {
  TTurtles turtles;
  turtles.SetGraphicSize(kPageWidth, kPageHeight);
  TPaintSession paint(turtles);
  paint.SetTool(ptBrush);
  paint.State.PenSize = 9;
  paint.Press({100, 100}, false);
  int x = 100;
  int step = 12;
  for (auto _ : state) {
    x += step;
    if (x > 900 || x < 100) step = -step;
    paint.Drag({x, 100 + x / 3});
    benchmark::DoNotOptimize(turtles.ComposePage());
  }
  paint.Release();
}
BENCHMARK(BM_BrushMoveAndCompose)->Unit(benchmark::kMillisecond);

// A whole-page filled ellipse: its preview while dragging.
void BM_FilledEllipseDrag(benchmark::State& state) {
  TTurtles turtles;
  turtles.SetGraphicSize(kPageWidth, kPageHeight);
  TPaintSession paint(turtles);
  paint.SetTool(ptEllipseFill);
  paint.Press({0, 0}, false);
  int corner = 0;
  for (auto _ : state) {
    corner ^= 1;
    paint.Drag({kPageWidth - 1 - corner, kPageHeight - 1});
  }
  paint.Release();
}
BENCHMARK(BM_FilledEllipseDrag)->Unit(benchmark::kMillisecond);

}  // namespace
