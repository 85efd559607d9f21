/*
 * Reads the command line, then either prints the help and returns, or optionally shows the splash,
 * builds and starts the main window, and runs the event loop. Closing the splash and running an
 * environment script are put on timers, so both happen inside the loop.
 */
#include "animator/ui/AnimatorStart.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "animator/StartOptions.h"
#include "animator/ui/AboutDialog.h"
#include "animator/ui/AnimatorScript.h"
#include "animator/ui/frmAnimator.h"
#include "appkit/Config.h"

namespace vidoka::animator::ui {

int RunAnimator(const QStringList& arguments, const QString& version) {
  const TAnimatorOptions options = ParseAnimatorArguments(arguments);
  if (options.help) {
    std::fputs(AnimatorHelpText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  TAnimatorPlace place;
  place.programFolder = appkit::ExecutableFolder();
  place.executablePath = QCoreApplication::applicationFilePath();
  place.version = version;

  TFormAnimatorAbout* splash = nullptr;
  if (options.splash) {
    splash = new TFormAnimatorAbout(version);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->PrepareSplash();
    splash->show();
    // Lets the splash paint before the window's construction keeps the thread busy.
    QCoreApplication::processEvents();
  }
  TFormAnimator window(options, place);
  window.Start();
  // The splash has no parent and deletes itself on close, so this timed close also frees it.
  if (splash != nullptr) QTimer::singleShot(2500, splash, &QWidget::close);
  const QString script = qEnvironmentVariable(kScriptVariable);
  if (!script.isEmpty()) {
    // A zero-delay timer runs the script once the loop is running. window stays on this stack
    // until exec returns, so capturing it by reference holds.
    QTimer::singleShot(0, &window, [&window, script] { RunAnimatorScript(window, script); });
  }
  return QApplication::exec();
}

}  // namespace vidoka::animator::ui
