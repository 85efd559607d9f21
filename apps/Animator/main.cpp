// The Animator: the costume and phase-picture editor.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "animator/ui/AnimatorStart.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  return vidoka::animator::ui::RunAnimator(arguments, QStringLiteral(VIDOKA_VERSION));
}
