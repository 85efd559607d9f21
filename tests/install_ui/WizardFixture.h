// The wizard window on real widgets: an installer of the small product of
// InstallFixture, loose or packed into a package built here, and helpers
// that press the buttons of the message dialogs the wizard opens.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "InstallFixture.h"
#include "controls/frmMsgBox.h"
#include "install/PackageBuilder.h"
#include "install/PackageWriter.h"
#include "install/ui/InstallPages.h"
#include "install/ui/frmGetPath.h"
#include "install/ui/frmInstall.h"

namespace vidoka::install::ui::test {

// One message dialog the wizard showed, and how it was answered.
struct Question {
  QString title;
  QString text;  // the dialog's lines joined with "\n"
  QStringList buttons;
};

class WizardFixture : public install::test::InstallFixture {
 protected:
  void TearDown() override {
    wizard_.reset();
    EXPECT_TRUE(pending_.empty()) << "an expected dialog was never shown";
  }

  // The wizard of a loose installer in `folder`, with short pauses.
  TFormVidokaInstall& Open(const QString& folder) { return OpenOptions(Options(QString(), folder)); }
  TFormVidokaInstall& OpenOptions(const SessionOptions& options) {
    wizard_ = std::make_unique<TFormVidokaInstall>(options);
    WizardPauses pauses;
    pauses.job = 0;
    pauses.step = 0;
    pauses.abortShow = 0;
    pauses.undo = 0;
    pauses.folderRetry = 0;
    wizard_->SetPauses(pauses);
    wizard_->show();
    return *wizard_;
  }

  // The small product of MakeInstaller packed into an installer built here
  // (the package carries the description, the files and the uninstaller);
  // answers the installer's path, alone in its folder.
  QString Packed(const QString& id = QStringLiteral("Alpha"), const QString* script = nullptr) {
    const QString description = MakeInstaller(QStringLiteral("desc-") + id, id, QString(), script);
    // The product's files move from the description folder into a tree.
    const QString tree = Path(QStringLiteral("tree-") + id);
    QDir().mkpath(tree);
    QDir().rename(description + QStringLiteral("/files"), tree + QStringLiteral("/files"));
    QDir().rename(description + QStringLiteral("/uninstall"), tree + QStringLiteral("/uninstall"));
    PackagePlan plan;
    QString error;
    EXPECT_TRUE(PlanPackage(description, tree, &plan, &error)) << error.toStdString();
    PackageWriter writer;
    for (const PackedFile& file : plan.files) {
      if (file.path.isEmpty()) {
        writer.AddData(file.name, plan.script);
      } else {
        writer.AddFile(file.name, file.path);
      }
    }
    const QString setup = Path(QStringLiteral("cd-") + id + QStringLiteral("/setup"));
    QDir().mkpath(QFileInfo(setup).absolutePath());
    const QString stub = WriteFile(QStringLiteral("stub"), install::test::kStubProgram);
    EXPECT_TRUE(writer.Write(stub, setup, &error)) << error.toStdString();
    return setup;
  }

  // The next message dialog is answered with the button at `index` (0: Yes
  // or OK, 1: No); what it showed is added to questions_.
  void Answer(int index) {
    pending_.push_back(index);
    if (pending_.size() == 1) Watch();
  }

  // Presses a button of the wizard as the user does.
  void Click(QPushButton* button) {
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Waits (handling events) until the condition holds; gives up after two
  // minutes so that a wizard that stops moving fails instead of hanging.
  bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 120000); }

  // Walks from START to the page `target` with `destination` on PLACE
  // (made when asked).
  void WalkTo(const QString& target, const QString& destination) {
    TFormVidokaInstall& w = *wizard_;
    for (int i = 0; i < 12 && w.PageShown() != target; ++i) {
      const QString page = w.PageShown();
      if (page == install::page::kEula) {
        static_cast<TEulaPage*>(w.Page(page))->cbLicence->setChecked(true);
      }
      if (page == install::page::kPlace) {
        static_cast<TPlacePage*>(w.Page(page))->ePath->setText(destination);
        if (!QFileInfo::exists(destination)) Answer(0);
      }
      Click(w.btnNext);
    }
    ASSERT_EQ(w.PageShown(), target);
  }

  std::unique_ptr<TFormVidokaInstall> wizard_;
  std::vector<Question> questions_;

 private:
  void Watch() {
    QTimer::singleShot(5, &watcher_, [this] {
      auto* dialog = qobject_cast<controls::TMsgDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || pending_.empty()) {
        if (!pending_.empty()) Watch();
        return;
      }
      Question q;
      q.title = dialog->windowTitle();
      QStringList lines;
      for (QLabel* label : dialog->Labels()) lines << label->text();
      q.text = lines.join(u'\n');
      for (QPushButton* b : dialog->Buttons()) q.buttons << b->text();
      questions_.push_back(q);
      const int index = pending_.front();
      pending_.erase(pending_.begin());
      dialog->Buttons().at(static_cast<size_t>(index))->click();
      if (!pending_.empty()) Watch();
    });
  }

  QObject watcher_;
  std::vector<int> pending_;
};

}  // namespace vidoka::install::ui::test
