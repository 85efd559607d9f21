// The Animator's canvas: a pencil stroke across the view of a 1024 x 768
// picture at zoom 8, drawn through the mouse and repainted, as the pupil
// sees it. Needs a QApplication: the file has its own main().
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "animator/StartOptions.h"
#include "animator/ui/CanvasView.h"
#include "animator/ui/frmAnimator.h"

namespace {

using namespace vidoka::animator;
using namespace vidoka::animator::ui;

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// One stroke: press, a move every 8 view pixels across the whole view
// width, release; after each move the view repaints at once.
void BM_PencilStrokeAcrossView(benchmark::State& state) {
  TAnimatorOptions options = ParseAnimatorArguments({"/NOSPLASH", "/W=1024", "/H=768", "/FIXWH", "/Z=8"});
  TAnimatorPlace place;
  place.programFolder = QDir::tempPath() + QStringLiteral("/");
  TFormAnimator window(options, place);
  window.resize(1024, 768);
  window.Start();
  QApplication::processEvents();
  TCanvasView* canvas = window.Canvas();
  QWidget* viewport = canvas->viewport();
  const int width = viewport->width();
  const int y = viewport->height() / 2;
  int moves = 0;
  for (auto _ : state) {
    Send(viewport, QEvent::MouseButtonPress, QPoint(4, y), Qt::LeftButton, Qt::LeftButton);
    viewport->repaint();
    for (int x = 12; x < width; x += 8) {
      Send(viewport, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton);
      viewport->repaint();
      ++moves;
    }
    Send(viewport, QEvent::MouseButtonRelease, QPoint(width - 4, y), Qt::LeftButton, Qt::NoButton);
    viewport->repaint();
    window.Editor().UndoSteps.Clear();
  }
  state.counters["moves_per_stroke"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
  state.counters["view_w"] = width;
  state.counters["view_h"] = viewport->height();
  window.List().Modified = false;
}
BENCHMARK(BM_PencilStrokeAcrossView)->Unit(benchmark::kMillisecond);

// One stroke across the whole view (press at the left edge, one move to the
// right edge, release) drawn into the picture and repainted once.
void BM_PencilStrokeOneRepaint(benchmark::State& state) {
  TAnimatorOptions options = ParseAnimatorArguments({"/NOSPLASH", "/W=1024", "/H=768", "/FIXWH", "/Z=8"});
  TAnimatorPlace place;
  place.programFolder = QDir::tempPath() + QStringLiteral("/");
  TFormAnimator window(options, place);
  window.resize(1024, 768);
  window.Start();
  QApplication::processEvents();
  QWidget* viewport = window.Canvas()->viewport();
  const int y = viewport->height() / 2;
  const int right = viewport->width() - 4;
  for (auto _ : state) {
    Send(viewport, QEvent::MouseButtonPress, QPoint(4, y), Qt::LeftButton, Qt::LeftButton);
    Send(viewport, QEvent::MouseMove, QPoint(right, y), Qt::NoButton, Qt::LeftButton);
    Send(viewport, QEvent::MouseButtonRelease, QPoint(right, y), Qt::LeftButton, Qt::NoButton);
    viewport->repaint();
    window.Editor().UndoSteps.Clear();
  }
  state.counters["stroke_px"] = static_cast<double>(right - 4) / 8;
  window.List().Modified = false;
}
BENCHMARK(BM_PencilStrokeOneRepaint)->Unit(benchmark::kMillisecond);

// One move of the stroke with its repaint (the unit the pupil feels).
void BM_PencilMoveAndRepaint(benchmark::State& state) {
  TAnimatorOptions options = ParseAnimatorArguments({"/NOSPLASH", "/W=1024", "/H=768", "/FIXWH", "/Z=8"});
  TAnimatorPlace place;
  place.programFolder = QDir::tempPath() + QStringLiteral("/");
  TFormAnimator window(options, place);
  window.resize(1024, 768);
  window.Start();
  QApplication::processEvents();
  QWidget* viewport = window.Canvas()->viewport();
  const int y = viewport->height() / 2;
  Send(viewport, QEvent::MouseButtonPress, QPoint(4, y), Qt::LeftButton, Qt::LeftButton);
  int x = 4;
  for (auto _ : state) {
    x = x + 8 < viewport->width() ? x + 8 : 4;
    Send(viewport, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton);
    viewport->repaint();
  }
  Send(viewport, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton);
  window.List().Modified = false;
}
BENCHMARK(BM_PencilMoveAndRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("VIDOKA_REGISTRY_DIR", (QDir::tempPath() + QStringLiteral("/bench-animator-registry")).toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
