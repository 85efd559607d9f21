// A main window on a private world: its own registry, data (recovery
// copies) and program folders (all temporary), the shipped language files, and recording
// stand-ins for the message dialog, the file dialogs, the help viewer and
// outside programs. The program and engine timers are held, so tests step the engine
// themselves.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "engine/Logo.h"
#include "engine/ui/frmProgram.h"
#include "appkit/Config.h"
#include "appkit/Language.h"
#include "shell/ui/frmLogo.h"

namespace vidoka::shell::ui::testing {
using namespace vidoka::appkit;
using namespace vidoka::controls;

struct MessageCall {
  QString text;
  QString title;
  unsigned style;
  QString buttons;
};

struct ProgramCall {
  QString program;
  QString arguments;
  int showMode;
};

class LogoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRegistry_ = qgetenv("VIDOKA_REGISTRY_DIR");
    qputenv("VIDOKA_REGISTRY_DIR", registry_.path().toLocal8Bit());
    savedData_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
    program_ = programDir_.path() + u'/';
    AppConfig() = DefaultConfig(program_);
    AppConfig().SystemFolder = QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/");
    LoadLanguage(QStringLiteral("HUN"));
  }

  void TearDown() override {
    form_.reset();
    if (savedRegistry_.isNull()) {
      qunsetenv("VIDOKA_REGISTRY_DIR");
    } else {
      qputenv("VIDOKA_REGISTRY_DIR", savedRegistry_);
    }
    if (savedData_.isNull()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", savedData_);
    }
    LoadLanguage(QStringLiteral("HUN"));
  }

  TFormLogo::Hooks RecordingHooks() {
    TFormLogo::Hooks hooks;
    hooks.msgDialog = [this](QWidget*, const QString& text, const QString& title, unsigned style, int, int,
                             const QString& buttons) {
      messages_.push_back({text, title, style, buttons});
      return messageAnswer_;
    };
    hooks.fileDialog = [this](QWidget*, TFormLogo::TFileDialog kind, const QString&, const QString& folder,
                              const QString&, const QString& preset) {
      dialogKinds_.push_back(kind);
      dialogFolders_.push_back(folder);
      dialogPresets_.push_back(preset);
      return fileAnswer_;
    };
    hooks.openUrl = [this](const QUrl& url) {
      openedUrls_.push_back(url);
      return openUrlResult_;
    };
    hooks.runProgram = [this](const QString& program, const QString& arguments, int showMode) {
      programs_.push_back({program, arguments, showMode});
      return true;
    };
    return hooks;
  }

  // The window, created on first use; its program and engine timers are held so
  // that nothing runs behind the test's back.
  TFormLogo& Form() {
    if (!form_) {
      form_ = std::make_unique<TFormLogo>(RecordingHooks());
      StopTimers();
    }
    return *form_;
  }
  void StopTimers() { form_->HoldTimers(true); }

  engine::TLogo& Logo() { return Form().Logo(); }

  // Types a line into the command line and presses Enter.
  void Type(const QString& line) {
    QLineEdit* e = Form().CommandLine();
    e->clear();
    QTest::keyClicks(e, line);
    QTest::keyClick(e, Qt::Key_Return);
  }

  // Program-timer ticks until the engine has nothing left to do.
  void RunUntilIdle(int maxTicks = 20000) {
    for (int i = 0; i < maxTicks && Logo().Busy(); ++i) Form().TimerProgramTimer();
    ASSERT_FALSE(Logo().Busy()) << "still running after " << maxTicks << " ticks";
  }

  void Touch(const QString& path, const QByteArray& bytes = QByteArray("x")) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QTemporaryDir registry_;
  QTemporaryDir data_;
  QTemporaryDir programDir_;
  QString program_;
  QByteArray savedRegistry_;
  QByteArray savedData_;
  std::unique_ptr<TFormLogo> form_;

  std::vector<MessageCall> messages_;
  int messageAnswer_ = 1;
  std::vector<TFormLogo::TFileDialog> dialogKinds_;
  QStringList dialogFolders_;
  QStringList dialogPresets_;
  QString fileAnswer_;
  std::vector<QUrl> openedUrls_;
  bool openUrlResult_ = true;
  std::vector<ProgramCall> programs_;
};

// The window with its program window open, as a pupil has it while writing
// procedures.
class ProgramWindowTest : public LogoWindowTest {
 protected:
  void SetUp() override {
    LogoWindowTest::SetUp();
    program = new engine::ui::TFormProgram(Logo(), &Form());
    Form().SetProgramWindow(program);
    program->show();
  }
  engine::ui::TFormProgram* program = nullptr;
};

}  // namespace vidoka::shell::ui::testing
