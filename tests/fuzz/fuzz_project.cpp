// Fuzz entry for the project reader: any bytes are a project file. They are
// read into a fresh turtle set on a small page; whether the read worked or
// stopped at a fault, what it left must hold together (every turtle and
// object with a name of its own and a layer, numbers unique, zoom and
// heading in range, the counts within the limits), the page must compose,
// and saving it must give a file that reads back without fault and saves to
// the same bytes again. Nothing may crash, hang, read out of bounds or
// allocate beyond the reader's limits.
#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/LogoVar.h"
#include "platform/qt/F_Streams32.h"
#include "world/Project.h"
#include "world/Turtle.h"

using namespace vidoka;
using namespace vidoka::world;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Labels need fonts, and fonts need the application object; the seed-corpus
// test has none of its own.
void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz_project";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

// The small page the inputs are read onto (as the seeds were saved).
void SmallPage(TTurtles& turtles) { turtles.SetPageSize(32, 24); }

QByteArray Saved(TTurtles& turtles, const std::string& program) {
  TaggedStream stream;
  Check(SaveProject(turtles, program, stream));
  return stream.Data();
}

void CheckConsistent(const TTurtles& turtles) {
  Check(turtles.Count() <= kMaxProjectTurtles);
  Check(turtles.ItemCount() <= kMaxProjectItems);
  std::set<std::string> names{engine::FoldCase(kDrawLayer), engine::FoldCase(kTempLayer),
                              engine::FoldCase(kSelectLayer)};
  std::set<int32_t> numbers;
  for (const auto& t : turtles.List) {
    Check(!t->Name.empty() && names.insert(engine::FoldCase(t->Name)).second);
    Check(t->Number >= 1 && numbers.insert(t->Number).second);
    Check(t->Heading > -360 && t->Heading < 360);
    Check(t->Speed >= 0);
    Check(t->Costume != nullptr);
    Check(t->Costume->Zoom >= kMinZoom && t->Costume->Zoom <= kMaxZoom);
    const TLayer* layer = turtles.FindLayer(t->Name);
    Check(layer != nullptr && layer->Kind == TLayer::TKind::Rotating);
  }
  for (const auto& item : turtles.Items) {
    Check(!item->Name.empty() && names.insert(engine::FoldCase(item->Name)).second);
    const TLayer* layer = turtles.FindLayer(item->Name);
    Check(layer != nullptr && layer->Kind == TLayer::TKind::Plain);
    Check(item->Picture.width() <= kMaxItemSide && item->Picture.height() <= kMaxItemSide);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  EnsureApplication();
  TTurtles turtles;
  SmallPage(turtles);
  TaggedStream stream(
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  TProjectLoad result;
  const bool ok = LoadProject(turtles, stream, result);
  Check(ok == result.Error.isEmpty());
  Check(ok || !stream.Ok());
  CheckConsistent(turtles);
  const QImage page = turtles.ComposePage();
  Check(page.width() == turtles.PageWidth && page.height() == turtles.PageHeight);

  // What was read is a project of its own: it saves, reads back whole and
  // saves to the same bytes.
  const QByteArray first = Saved(turtles, result.ProgramText);
  TTurtles again;
  SmallPage(again);
  TaggedStream reread(first);
  TProjectLoad second;
  Check(LoadProject(again, reread, second));
  Check(second.ProgramText == result.ProgramText);
  CheckConsistent(again);
  Check(Saved(again, second.ProgramText) == first);
  return 0;
}
