// The main window's own cost while turtles run: the real TFormLogo on the
// offscreen platform with its real timers, N turtles each running
// `PD FD 2 RT 3` as its own repeating program, for a fixed wall time.
// Reported per run: the process CPU per wall second (getrusage, user and
// system, all threads) and the scheduler passes per second (program-timer
// ticks that found work, times the passes of a tick). The idle case keeps
// 100 turtles standing with nothing running; the window then sleeps, so its
// figure is what stays awake (ideally nothing).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include "appkit/Config.h"
#include "appkit/Language.h"
#include "engine/Logo.h"
#include "engine/ui/frmProgram.h"
#include "shell/ui/frmLogo.h"
#include "world/Turtle.h"

namespace {

using vidoka::shell::ui::TFormLogo;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The measured wall time of one run, in milliseconds (VIDOKA_WINDOW_MS
// overrides it).
int RunMilliseconds() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("VIDOKA_WINDOW_MS", &ok);
  return ok && ms > 0 ? ms : 3000;
}

// Places `count` turtles on a grid over the page (the first one already
// exists); with `running` each starts `PD FD 2 RT 3` as its own repeating
// program.
void MakeTurtles(TFormLogo& form, int count, bool running) {
  vidoka::world::TTurtles& turtles = form.Turtles();
  const int columns = 20;
  for (int i = turtles.Count(); i < count; ++i) {
    const double x = -270.0 + (i % columns) * 28.0;
    const double y = 150.0 - (i / columns) * 15.0;
    turtles.NewTurtle(turtles.UniqueName("T", 0), x, y, (i * 37) % 360);
  }
  if (!running) return;
  for (const auto& t : turtles.List) {
    t->SetCommand("PD FD 2 RT 3");
    t->Repeat = true;
  }
  turtles.StartCommands();
}

void RunWindow(benchmark::State& state, int count, bool running) {
  QTemporaryDir programDir;
  vidoka::appkit::AppConfig() = vidoka::appkit::DefaultConfig(programDir.path() + u'/');
  vidoka::appkit::AppConfig().SystemFolder = QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/");
  vidoka::appkit::LoadLanguage(QStringLiteral("HUN"));
  for (auto _ : state) {
    TFormLogo form;
    // As start-up makes it: the program window exists, hidden.
    form.SetProgramWindow(new vidoka::engine::ui::TFormProgram(form.Logo(), &form));
    QApplication::processEvents();
    MakeTurtles(form, count, running);
    auto* program = form.findChild<QTimer*>(QStringLiteral("TimerProgram"));
    long busyTicks = 0;
    QObject::connect(program, &QTimer::timeout, &form, [&] {
      if (form.Logo().Busy()) ++busyTicks;
    });
    // Settle first: the first paint of the window is not part of the run,
    // nor is, when idle, the second of page refreshes after start-up input.
    QEventLoop settle;
    QTimer::singleShot(running ? 200 : 1500, &settle, &QEventLoop::quit);
    settle.exec();
    busyTicks = 0;
    QElapsedTimer wall;
    const double cpu0 = ProcessCpuSeconds();
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(RunMilliseconds(), &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = wall.nsecsElapsed() / 1e9;
    const double cpu = ProcessCpuSeconds() - cpu0;
    state.SetIterationTime(seconds);
    state.counters["cpu_per_wall"] = cpu / seconds;
    state.counters["passes_per_s"] = busyTicks * TFormLogo::kPassesPerTick / seconds;
    form.Logo().StopAll();
    form.Turtles().Modified = false;
  }
}

void BM_WindowRunning(benchmark::State& state) { RunWindow(state, static_cast<int>(state.range(0)), true); }
BENCHMARK(BM_WindowRunning)->ArgName("turtles")->Arg(1)->Arg(10)->Arg(100)->Arg(400)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_WindowIdle(benchmark::State& state) { RunWindow(state, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_WindowIdle)->ArgName("turtles")->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir registry;
  qputenv("VIDOKA_REGISTRY_DIR", registry.path().toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
