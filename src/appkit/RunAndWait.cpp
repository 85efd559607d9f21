/*
 * Starts an outside program through QProcess, with its output and input forwarded to this
 * process's, and splits the argument text with QProcess::splitCommand. Without a QCoreApplication
 * the call blocks in waitForStarted and waitForFinished. With one, it runs a local QEventLoop,
 * first until the start succeeds or fails, then repeatedly until the process has ended.
 */
#include "appkit/RunAndWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace vidoka::appkit {

bool RunAndWait(const QString& program, const QString& arguments, int /*showMode*/,
                const std::function<void(bool)>& ownerVisible) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(QProcess::splitCommand(arguments));
  // For a bare program name, absolutePath gives the current folder.
  process.setWorkingDirectory(QFileInfo(program).absolutePath());
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);

  if (!QCoreApplication::instance()) {
    // Without an event loop to run, the caller simply blocks.
    process.start();
    if (!process.waitForStarted(-1)) return false;
    if (ownerVisible) ownerVisible(false);
    process.waitForFinished(-1);
    if (ownerVisible) ownerVisible(true);
    return true;
  }

  QEventLoop loop;
  bool failedToStart = false;
  QObject::connect(&process, &QProcess::started, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) failedToStart = true;
    loop.quit();
  });
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);

  process.start();
  // Once the state has left Starting, the signals have already come, and the loop would wait for
  // nothing.
  if (process.state() == QProcess::Starting) loop.exec();
  if (failedToStart) return false;
  if (ownerVisible) ownerVisible(false);
  while (process.state() != QProcess::NotRunning) loop.exec();
  if (ownerVisible) ownerVisible(true);
  // True even when the program crashed: only a failed start returns false.
  return true;
}

}  // namespace vidoka::appkit
