// Project files (.lgx) as the runner uses them: --project, --save, and the
// window's part after the engine's LOAD and SAVE.
#pragma once

#include <QString>

namespace vidoka::engine {
class TLogo;
}
namespace vidoka::world {
class TTurtles;
}

namespace vidoka::run {

// Opens a project file (a path on disk, relative to the current folder) as
// the engine's LoadProject does: every run stops, the page and its turtles
// and objects are replaced, the program store takes the project's text.
bool OpenProject(engine::TLogo& logo, world::TTurtles& turtles, const QString& file,
                 QString& error);

// Saves the whole work, with the program store's text, as a project file
// (a path on disk).
bool SaveProject(engine::TLogo& logo, world::TTurtles& turtles, const QString& file,
                 QString& error);

// The engine's requests. LOAD: the project named in FileArg (code page
// 1250) is opened. SAVE: the work is saved to FileArg, or to the file whose
// name differs from it only in letter case when that one exists.
bool LoadRequestedProject(engine::TLogo& logo, world::TTurtles& turtles, QString& error);
bool SaveRequestedProject(engine::TLogo& logo, world::TTurtles& turtles, QString& error);

}  // namespace vidoka::run
