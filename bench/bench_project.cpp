// Saving and opening a large project: a 1024 x 768 page with a background
// picture and a drawing over all of it, 50 turtles in costumes with own
// programs, and 20 page objects (four of each kind). Labels need fonts, so
// the program has its own main() with a QGuiApplication.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <string>

#include "appkit/Recovery.h"
#include "platform/qt/SafeSave.h"
#include "world/Project.h"

using namespace vidoka::world;

namespace {

constexpr int kTurtles = 50;
constexpr int kItems = 20;
const std::string kProgram = "TO SQ :N\r\nREPEAT 4 [FD :N RT 90]\r\nEND\r\n";

QImage Picture(int w, int h, int seed) {
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = qRgba((x + seed) & 0xFF, (y * 3 + seed) & 0xFF, (x ^ y) & 0xFF, 255);
  }
  return image;
}

// The work every benchmark saves or reads.
void BuildWork(TTurtles& turtles) {
  turtles.SetPageSize(1024, 768);
  turtles.BackPicture = Picture(1024, 768, 1);
  turtles.RedrawBackground();
  QImage& drawing = turtles.DrawLayer()->Bitmap;
  for (int y = 0; y < drawing.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(drawing.scanLine(y));
    for (int x = 0; x < drawing.width(); ++x) row[x] = ((x / 8 + y / 8) % 2) ? 0xFF2040C0u : 0u;
  }
  for (int i = 0; i < kTurtles; ++i) {
    const double a = i * 2 * 3.14159265358979 / kTurtles;
    TTurtle* t = turtles.NewTurtle("", 300 * std::cos(a), 250 * std::sin(a), i * 7);
    t->Costume->Picture = Picture(40, 40, i);
    t->Costume->FileName = "figure" + std::to_string(i) + ".bmp";
    t->Costume->Loaded = 1;
    t->SetCommand("REPEAT 36 [FD 10 RT 10]");
    t->Repeat = i % 2 == 0;
    turtles.UpdateTurtleLayer(*t);
  }
  for (int i = 0; i < kItems; ++i) {
    std::unique_ptr<TLogoItem> item = CreateItem(static_cast<TItemKind>(i % 5), &turtles);
    item->X = -480 + 45 * i;
    item->Y = -300 + 20 * i;
    switch (item->Kind()) {
      case TItemKind::Label: {
        auto& label = static_cast<TLabelItem&>(*item);
        label.Text = "Felirat " + std::to_string(i) + "\r\nm\xE1sodik sor";
        label.Font.Font.setPointSize(12);
        label.Refresh();
        break;
      }
      case TItemKind::Button: {
        auto& button = static_cast<TButtonItem&>(*item);
        button.Caption = "Gomb";
        button.Procedure = "SQ 50";
        button.Glyph = Picture(32, 32, i);
        button.Width = 80;
        button.Height = 30;
        button.RenderButton();
        break;
      }
      case TItemKind::Midi: static_cast<TMidiItem&>(*item).Song = "C4_4\r\nE4_4\r\nG4_2\r\n"; break;
      default:
        static_cast<TPlayerItem&>(*item).FileName = "media" + std::to_string(i) + ".wav";
        break;
    }
    turtles.AddItem(std::move(item));
  }
}

QByteArray SavedWork() {
  TTurtles turtles;
  BuildWork(turtles);
  TaggedStream stream;
  SaveProject(turtles, kProgram, stream);
  return stream.Data();
}

void BM_SaveProject(benchmark::State& state) {
  TTurtles turtles;
  BuildWork(turtles);
  qsizetype bytes = 0;
  for (auto _ : state) {
    TaggedStream stream;
    if (!SaveProject(turtles, kProgram, stream)) state.SkipWithError("save failed");
    bytes = stream.Size();
    benchmark::DoNotOptimize(stream.Data().constData());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

// Through a temporary file renamed over the target.
void BM_SaveProjectFile(benchmark::State& state) {
  TTurtles turtles;
  BuildWork(turtles);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("work.lgx"));
  for (auto _ : state) {
    if (!SaveProjectFile(turtles, kProgram, path)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveProjectFile)->Unit(benchmark::kMillisecond);

// The part of a recovery copy that runs on the store's worker thread: the
// bytes of the project written to a temporary file renamed over the copy.
void BM_WriteRecoveryBytes(benchmark::State& state) {
  const QByteArray bytes = SavedWork();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("copy.lgx"));
  for (auto _ : state) {
    if (!vidoka::platform::SaveWholeFile(path, bytes)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_WriteRecoveryBytes)->Unit(benchmark::kMillisecond);

// What the window's thread spends on one recovery copy: the bytes, and
// handing them to the store (the write goes on behind it; each iteration
// changes the work so the store never skips it).
void BM_QueueRecoveryCopy(benchmark::State& state) {
  TTurtles turtles;
  BuildWork(turtles);
  QTemporaryDir dir;
  vidoka::appkit::TRecoveryStore store(dir.path());
  int step = 0;
  for (auto _ : state) {
    turtles.List[0]->X = ++step;
    TaggedStream stream;
    if (!SaveProject(turtles, kProgram, stream)) state.SkipWithError("save failed");
    store.Save(stream.Data(), QString());
    state.PauseTiming();
    store.WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QueueRecoveryCopy)->Unit(benchmark::kMillisecond);

// Reading from memory into a set that held the same work before.
void BM_LoadProject(benchmark::State& state) {
  const QByteArray bytes = SavedWork();
  TTurtles turtles;
  turtles.SetPageSize(1024, 768);
  for (auto _ : state) {
    ClearForProject(turtles);
    turtles.ReleaseDeleted();
    TaggedStream stream(bytes);
    TProjectLoad result;
    if (!LoadProject(turtles, stream, result)) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

// Opening the file: reading it, emptying the set, reading the project.
void BM_OpenProject(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("work.lgx"));
  {
    TTurtles source;
    BuildWork(source);
    SaveProjectFile(source, kProgram, path);
  }
  TTurtles turtles;
  turtles.SetPageSize(1024, 768);
  for (auto _ : state) {
    TProjectLoad result;
    if (!OpenProject(turtles, path, result)) state.SkipWithError("open failed");
    turtles.ReleaseDeleted();
  }
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
