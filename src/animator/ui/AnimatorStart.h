// The Animator's start: the command line, the splash, the main window and
// the event loop.
#pragma once

#include <QString>
#include <QStringList>

namespace vidoka::animator::ui {

// Runs the program with the arguments that follow its name; returns the
// exit status (0, or 2 for bad usage).
int RunAnimator(const QStringList& arguments, const QString& version);

}  // namespace vidoka::animator::ui
