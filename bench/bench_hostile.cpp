// Work that a few words of Logo can ask for, at 1x, 4x and 16x the size:
// each cost must grow in proportion to the size.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include <QTemporaryDir>

#include "engine/Logo.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/Cp1250Qt.h"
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

// PRINT of an expression of n terms: a chain of subtractions, and the same
// number of parentheses nested to the right. The reduction changes its list
// next to where it works, so each step costs the same at any length.
void BM_LongExpression(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::string chain = "MAKE \"A 1";
  for (std::size_t i = 1; i < n; ++i) chain += " - 1";
  std::string nested = "MAKE \"B ";
  for (std::size_t i = 0; i < n; ++i) nested += "1 + (";
  nested += "1";
  nested.append(n, ')');
  for (auto _ : state) {
    TLogo logo;
    logo.RunCommand(chain);
    RunCommandLine(logo);
    logo.RunCommand(nested);
    RunCommandLine(logo);
  }
  state.counters["terms"] = static_cast<double>(n);
}
BENCHMARK(BM_LongExpression)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// SETSHAPE of a 512 x 512 costume worn by n turtles: read once and shared,
// so the cost is one decoding and n cheap layer updates, and the pixels are
// held once (about 1 MB) however many turtles wear them.
void BM_SetShapeShared(benchmark::State& state) {
  QTemporaryDir dir;
  QImage picture(512, 512, QImage::Format_ARGB32);
  picture.fill(0xFF2040A0u);
  const QString file = dir.filePath(QStringLiteral("Ruha.bmp"));
  vidoka::platform::WriteBmpFile(file, picture, 24);
  const std::string path = vidoka::platform::ToCp1250(file);
  TTurtles turtles;
  for (int i = 0; i < state.range(0); ++i) turtles.NewTurtle("", i, 0, 0);
  for (auto _ : state) turtles.SetShape(path);
  state.counters["turtles"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SetShapeShared)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// The heap a program store holds after reading n bytes of brackets (each
// one token), per byte of text: the cost of the token records.
long long HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks + info.hblkhd);
}

void BM_ProgramTextMemory(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::string text = "TO BR\r\n" + std::string(n, '[') + "\r\nEND\r\n";
  double perByte = 0;
  for (auto _ : state) {
    TLogo logo;
    const long long before = HeapInUse();
    logo.StoreRun->SetText(text);
    perByte = static_cast<double>(HeapInUse() - before) / static_cast<double>(text.size());
  }
  state.counters["heap_bytes_per_text_byte"] = perByte;
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ProgramTextMemory)->Arg(1 << 18)->Arg(1 << 20)->Arg(1 << 22)->Unit(benchmark::kMillisecond);

}  // namespace
