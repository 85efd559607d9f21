// Project files (.lgx) as the runner uses them: --project, --save, and the
// engine's requests after LOAD and SAVE. Projects do not exist yet, so every
// operation fails with the same message; this is the one place that changes
// when they arrive.
#pragma once

#include <QString>

namespace vidoka::engine {
class TLogo;
}
namespace vidoka::world {
class TTurtles;
}

namespace vidoka::run {

// Opens a project file (a path on disk) into the engine and the page.
bool OpenProject(engine::TLogo& logo, world::TTurtles& turtles, const QString& file,
                 QString& error);

// Saves the whole work as a project file (a path on disk).
bool SaveProject(engine::TLogo& logo, world::TTurtles& turtles, const QString& file,
                 QString& error);

// The engine's requests: LOAD has read the project named in FileArg (1250),
// SAVE wants the work saved to FileArg.
bool LoadRequestedProject(engine::TLogo& logo, world::TTurtles& turtles, QString& error);
bool SaveRequestedProject(engine::TLogo& logo, world::TTurtles& turtles, QString& error);

}  // namespace vidoka::run
