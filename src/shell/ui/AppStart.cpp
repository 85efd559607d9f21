#include "shell/ui/AppStart.h"

#include <QApplication>

#include <cstdio>

#include "engine/ui/frmProgram.h"
#include "shell/Config.h"
#include "shell/Language.h"
#include "shell/ui/frmLogoAbout.h"

namespace vidoka::shell::ui {

TStartUp::TStartUp() = default;

TStartUp::~TStartUp() {
  if (splash_) delete splash_.data();
}

void TStartUp::ReadSettings(const QString& programFolder) {
  AppConfig() = ReadConfig(programFolder);
  LoadLanguage(AppConfig().LanguageCode);
}

engine::ui::TFormProgram* TStartUp::ProgramWindow() const { return main_ ? main_->ProgramWindow() : nullptr; }

bool TStartUp::Start(const StartOptions& options, const TFormLogo::Hooks& hooks) {
  BeginLog(options.logFile, options.appendLog);
  WriteLog(QStringLiteral("Splash? "));
  if (options.splashOff) {
    WriteLog(QStringLiteral("No\r\n"));
  } else {
    WriteLog(QStringLiteral("Yes\r\n"));
    splash_ = new TFormLogoAbout();
    splash_->show();
    splash_->repaint();
    QCoreApplication::processEvents();
  }

  WriteLogLine(QStringLiteral("Creating: FormLogo"));
  main_ = std::make_unique<TFormLogo>(hooks);
  if (main_->InitFailed()) return false;
  WriteLogLine(QStringLiteral("Creating: FormProgram"));
  main_->SetProgramWindow(new engine::ui::TFormProgram(main_->Logo(), main_.get()));
  // The media and property dialogs come with their own windows.
  for (const char* form : {"FormMidi", "FormSound", "FormLabel", "FormMCI", "FormButton", "FormColor"}) {
    WriteLogLine(QStringLiteral("Creating: ") + QLatin1String(form));
  }
  WriteLogLine(QStringLiteral("Creating: FormDownload"));
  WriteLogLine(QStringLiteral("Running program"));

  if (!options.project.isEmpty()) main_->OpenProject(options.project, false);
  return true;
}

int RunVidokaLogo(int& argc, char** argv, const QString& version) {
  QStringList raw;
  for (int i = 1; i < argc; ++i) raw.append(QString::fromLocal8Bit(argv[i]));
  if (ParseCommandLine(raw, QString(), QString()).help) {
    std::fputs(CommandLineHelp().toLocal8Bit().constData(), stdout);
    return 0;
  }

  QApplication app(argc, argv);
  app.setApplicationVersion(version);
  const QString programFolder = ExecutableFolder();
  TStartUp::ReadSettings(programFolder);
  const StartOptions options =
      ParseCommandLine(app.arguments().mid(1), programFolder, QCoreApplication::applicationFilePath());
  TStartUp start;
  if (!start.Start(options)) return 1;
  return app.exec();
}

}  // namespace vidoka::shell::ui
