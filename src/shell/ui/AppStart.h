// The start of the VidokaLogo program: configuration and language, the
// command line, the start-up log, the splash picture, the windows in their
// order, the project named on the command line and the recovered work.
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

#include "appkit/StartUp.h"
#include "shell/ui/frmLogo.h"
#include "shell/ui/frmLogoAbout.h"

namespace vidoka::shell::ui {

class TStartUp {
 public:
  TStartUp();
  ~TStartUp();
  TStartUp(const TStartUp&) = delete;
  TStartUp& operator=(const TStartUp&) = delete;

  // The configuration of a program folder: folders and language code from
  // the registry, then the interface language.
  static void ReadSettings(const QString& programFolder);

  // The log, the splash and the windows, then the project of the command
  // line (a message when it cannot be read; the window stays), then the
  // offer of work that a crashed run left unsaved. False when the main
  // window could not be set up (its message has been shown).
  bool Start(const appkit::StartOptions& options, const TFormLogo::Hooks& hooks = {});

  TFormLogo* MainWindow() const { return main_.get(); }
  engine::ui::TFormProgram* ProgramWindow() const;
  TFormLogoAbout* Splash() const { return splash_.data(); }

 private:
  std::unique_ptr<TFormLogo> main_;
  QPointer<TFormLogoAbout> splash_;
};

// main() of VidokaLogo: "--help" prints the switches (no display needed),
// otherwise the program runs until its main window closes.
int RunVidokaLogo(int& argc, char** argv, const QString& version);

}  // namespace vidoka::shell::ui
