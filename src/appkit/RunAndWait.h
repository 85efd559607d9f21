// Run and wait: starts an outside program and waits until it ends. The
// caller waits in a local event loop, so timers and painting go on while
// the program runs.
#pragma once

#include <QString>

#include <functional>

namespace vidoka::appkit {

// How the started program's window should show (the values of the Windows
// show command; a hint that the platform's window manager may ignore).
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowNormal = 5;

// Starts `program` (a path, not quoted) with `arguments` (split like a
// command line: blanks separate, double quotes group) in the program's own
// folder. False when it cannot be started; nothing is reported then.
// Otherwise `ownerVisible` (when given) is called with false, the call
// waits without time limit until the program has ended, `ownerVisible` is
// called with true, and the result is true.
bool RunAndWait(const QString& program, const QString& arguments, int showMode,
                const std::function<void(bool)>& ownerVisible = {});

}  // namespace vidoka::appkit
