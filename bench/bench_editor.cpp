// The program editor with a 5 000-line program store: one key press handled
// and the view repainted synchronously, as the pupil sees it after typing;
// and the program window's editing-pause refresh of that store.
//
// The editor is a widget, so this program has its own main() with a
// QApplication (on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <string>

#include "engine/ColourScanner.h"
#include "engine/Logo.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"

namespace {

using vidoka::engine::PrimitiveKeywords;
using vidoka::engine::THighLightMode;
using vidoka::engine::ui::TFormProgram;
using vidoka::engine::ui::TPrgEditor;

constexpr int kLines = 5000;

// A program store of indented procedures with comments, strings, numbers
// and variables, `lines` lines long.
std::string Program(int lines) {
  std::string text;
  for (int n = 0, written = 0; written < lines; ++n) {
    const std::string id = std::to_string(n);
    const std::string block[] = {
        "{ polygon number " + id + " }",
        "TO POLY" + id + " :SIDE :ANGLE",
        "   REPEAT 36 [",
        "      FD :SIDE RT :ANGLE  // one side",
        "      PRINT 'side' 3.5 * " + id,
        "   ]",
        "END",
        "",
    };
    for (const std::string& line : block) {
      if (written++ == lines) break;
      text += line + "\r\n";
    }
  }
  return text;
}

void Key(QWidget* w, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

struct Editor {
  explicit Editor(int row) {
    ed.resize(800, 600);
    ed.SetHighLightMode(THighLightMode::hmPascal);
    ed.SetKeywords(PrimitiveKeywords());
    ed.SetText(Program(kLines));
    ed.show();
    ed.GoToRow(row, true, true);
    ed.SetCaret({9, row + 3});  // inside "FD :SIDE" of a procedure
    QApplication::processEvents();
  }
  TPrgEditor ed;
};

// Typing: a character and then Backspace, alternately, so the text keeps its
// size; each is an edit with its whole-text undo snapshot. The argument is
// the row the view shows: at the end, every line above the view is scanned
// for comment braces.
void BM_TypeAndRepaint(benchmark::State& state) {
  Editor e(static_cast<int>(state.range(0)));
  bool type = true;
  for (auto _ : state) {
    if (type) Key(&e.ed, Qt::Key_X, QStringLiteral("x"));
    else Key(&e.ed, Qt::Key_Backspace, QStringLiteral("\b"));
    type = !type;
    e.ed.repaint();
  }
  state.counters["undo_snapshots"] = static_cast<double>(e.ed.UndoCount());
}
BENCHMARK(BM_TypeAndRepaint)->ArgName("row")->Arg(0)->Arg(2496)->Arg(kLines - 40)->Unit(benchmark::kMicrosecond);

// Moving the caret: Down and Up alternately (no edit, no snapshot).
void BM_MoveAndRepaint(benchmark::State& state) {
  Editor e(static_cast<int>(state.range(0)));
  bool down = true;
  for (auto _ : state) {
    Key(&e.ed, down ? Qt::Key_Down : Qt::Key_Up, QString());
    down = !down;
    e.ed.repaint();
  }
}
BENCHMARK(BM_MoveAndRepaint)->ArgName("row")->Arg(0)->Arg(kLines - 40)->Unit(benchmark::kMicrosecond);

// The editing-pause refresh: every program stopped, the whole store handed
// to the engine (read into tokens, procedures collected), the procedure
// list rebuilt with its selection kept, and the list repainted.
void BM_PauseRefresh(benchmark::State& state) {
  vidoka::engine::TLogo logo;
  TFormProgram form(logo);
  form.resize(800, 600);
  form.show();
  form.SetProgramText(Program(kLines));
  form.ProcList()->setCurrentRow(300);
  QApplication::processEvents();
  for (auto _ : state) {
    form.Refresh();
    form.ProcList()->viewport()->repaint();
  }
  state.counters["procedures"] = static_cast<double>(form.ProcList()->count());
  state.counters["tokens"] = static_cast<double>(logo.StoreRun->Tokens.size());
}
BENCHMARK(BM_PauseRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
