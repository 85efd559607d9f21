// A scripted session for end-to-end tests of the programs together: when
// the environment variable VIDOKA_ANIMATOR_SCRIPT is set, the Animator runs
// its commands after start-up through the window's own mouse and buttons,
// so a test of VidokaLogo can have a costume drawn and saved without a
// person. Commands, separated by ';':
//   tool N              choose the tool of code N (101 pencil, 109 filled rectangle ...)
//   color R,G,B         the foreground quick colour becomes R, G, B
//   width N             the pen width (1, 3, 5, 7, 9)
//   drag X,Y X,Y ...    a left-button drag through the picture points
//   save                the save button
// An unknown or malformed command is reported on standard error and
// skipped.
#pragma once

#include <QString>

namespace vidoka::animator::ui {

class TFormAnimator;

inline constexpr char kScriptVariable[] = "VIDOKA_ANIMATOR_SCRIPT";

// Runs the script on the window; returns the number of commands that
// could not be run.
int RunAnimatorScript(TFormAnimator& window, const QString& script);

}  // namespace vidoka::animator::ui
