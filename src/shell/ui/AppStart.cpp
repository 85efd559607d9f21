#include "shell/ui/AppStart.h"

#include <QApplication>

#include <cstdio>

#include "engine/ui/frmProgram.h"
#include "media/SoundPlayer.h"
#include "appkit/Config.h"
#include "appkit/Language.h"
#include "shell/ui/frmLogoAbout.h"

namespace vidoka::shell::ui {

TStartUp::TStartUp() = default;

TStartUp::~TStartUp() {
  if (splash_) delete splash_.data();
}

void TStartUp::ReadSettings(const QString& programFolder) {
  appkit::AppConfig() = appkit::ReadConfig(programFolder);
  appkit::LoadLanguage(appkit::AppConfig().LanguageCode);
}

engine::ui::TFormProgram* TStartUp::ProgramWindow() const { return main_ ? main_->ProgramWindow() : nullptr; }

bool TStartUp::Start(const appkit::StartOptions& options, const TFormLogo::Hooks& hooks) {
  appkit::BeginLog(options.logFile, options.appendLog);
  appkit::WriteLog(QStringLiteral("Splash? "));
  if (options.splashOff) {
    appkit::WriteLog(QStringLiteral("No\r\n"));
  } else {
    appkit::WriteLog(QStringLiteral("Yes\r\n"));
    splash_ = new TFormLogoAbout();
    splash_->show();
    splash_->repaint();
    QCoreApplication::processEvents();
  }

  appkit::WriteLogLine(QStringLiteral("Creating: FormLogo"));
  main_ = std::make_unique<TFormLogo>(hooks);
  if (main_->InitFailed()) return false;
  // The main window showed itself above the splash: the splash comes back
  // to the front (window managers may ignore its stay-on-top hint).
  if (splash_) splash_->raise();
  appkit::WriteLogLine(QStringLiteral("Creating: FormProgram"));
  main_->SetProgramWindow(new engine::ui::TFormProgram(main_->Logo(), main_.get()));
  // The media and property dialogs come with their own windows.
  for (const char* form : {"FormMidi", "FormSound", "FormLabel", "FormMCI", "FormButton", "FormColor"}) {
    appkit::WriteLogLine(QStringLiteral("Creating: ") + QLatin1String(form));
  }
  appkit::WriteLogLine(QStringLiteral("Creating: FormDownload"));
  appkit::WriteLogLine(QStringLiteral("Running program"));

  if (!options.project.isEmpty()) main_->OpenProject(options.project, false);
  // Work that a crashed run left unsaved is offered after that project:
  // restoring it replaces a project that is safe on disk anyway. The splash
  // stays on top of everything: it goes before the question.
  main_->OfferRecovery([this] {
    if (splash_) splash_->close();
  });
  return true;
}

int RunVidokaLogo(int& argc, char** argv, const QString& version) {
  QStringList raw;
  for (int i = 1; i < argc; ++i) raw.append(QString::fromLocal8Bit(argv[i]));
  if (appkit::ParseCommandLine(raw, QString(), QString()).help) {
    std::fputs(appkit::CommandLineHelp().toLocal8Bit().constData(), stdout);
    return 0;
  }

  media::ChooseMediaBackend();
  QApplication app(argc, argv);
  app.setApplicationVersion(version);
  const QString programFolder = appkit::ExecutableFolder();
  TStartUp::ReadSettings(programFolder);
  const appkit::StartOptions options =
      appkit::ParseCommandLine(app.arguments().mid(1), programFolder, QCoreApplication::applicationFilePath());
  TStartUp start;
  if (!start.Start(options)) return 1;
  return app.exec();
}

}  // namespace vidoka::shell::ui
