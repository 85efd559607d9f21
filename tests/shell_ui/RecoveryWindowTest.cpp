// Unsaved work is copied to the recovery folder while it is modified; what
// makes the work safe removes the copy, and a copy that a dead run left
// behind is offered at the next start.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include "LogoWindowFixture.h"
#include "appkit/Recovery.h"
#include "appkit/StartUp.h"
#include "controls/frmMsgBox.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"
#include "shell/ui/AppStart.h"
#include "shell/ui/frmLogoAbout.h"
#include "world/Project.h"
#include "world/Turtle.h"

namespace vidoka::shell::ui::testing {
namespace {

class RecoveryWindowTest : public LogoWindowTest {
 protected:
  // A window with its program window, as start-up makes it.
  std::unique_ptr<TFormLogo> NewWindow() {
    auto form = std::make_unique<TFormLogo>(RecordingHooks());
    form->HoldTimers(true);
    form->SetProgramWindow(new engine::ui::TFormProgram(form->Logo(), form.get()));
    return form;
  }
  static void TypeInto(TFormLogo& form, const QString& line) {
    QTest::keyClicks(form.CommandLine(), line);
    QTest::keyClick(form.CommandLine(), Qt::Key_Return);
    for (int i = 0; i < 20000 && form.Logo().Busy(); ++i) form.TimerProgramTimer();
  }
  // One tick of the recovery timer, and the write it queued.
  static void Tick(TFormLogo& form) {
    form.TimerRecoveryTimer();
    form.Recovery()->WaitIdle();
  }
  static bool HasCopy(TFormLogo& form) { return QFileInfo::exists(form.Recovery()->ProjectPath()); }
  // The copy of a window that died: the window goes without closing.
  QString LeaveCopyOf(std::unique_ptr<TFormLogo> form) {
    Tick(*form);
    EXPECT_TRUE(HasCopy(*form));
    const QString copy = form->Recovery()->ProjectPath();
    form.reset();
    return copy;
  }
};

TEST_F(RecoveryWindowTest, TheConfiguredIntervalDrivesTheTimer) {
  struct Case {
    int seconds;
    bool active;
  };
  for (const Case c : {Case{120, true}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.seconds);
    AppConfig().RecoveryInterval = c.seconds;
    std::unique_ptr<TFormLogo> form = NewWindow();
    auto* timer = form->findChild<QTimer*>(QStringLiteral("TimerRecovery"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->isActive(), c.active);
    if (c.active) {
      EXPECT_EQ(timer->interval(), c.seconds * 1000);
    }
  }
}

TEST_F(RecoveryWindowTest, ModifiedWorkAppearsInTheRecoveryFolderAfterTheInterval) {
  AppConfig().RecoveryInterval = 1;
  TFormLogo& f = Form();
  // Work as it was opened or made new is not copied.
  Tick(f);
  EXPECT_FALSE(HasCopy(f));
  EXPECT_FALSE(QFileInfo::exists(f.Recovery()->Folder()));

  Type(QStringLiteral("RT 30 FD 40"));
  RunUntilIdle();
  ASSERT_TRUE(f.WorkModified());
  EXPECT_TRUE(QTest::qWaitFor([&] { return HasCopy(f); }, 10000));
  EXPECT_TRUE(f.Recovery()->ProjectPath().startsWith(data_.path()));
}

// The copy is the whole work, the program text the pupil is still typing
// included, exactly as Save writes it.
TEST_F(RecoveryWindowTest, TheCopyHoldsTheWholeWorkWithThePendingProgramEdit) {
  std::unique_ptr<TFormLogo> form = NewWindow();
  TypeInto(*form, QStringLiteral("RT 90 FD 70"));
  engine::ui::TFormProgram* program = form->ProgramWindow();
  program->show();
  program->Editor()->setFocus();
  QTest::keyClicks(program->Editor(), QStringLiteral("TO NEGY\rPRINT 4\rEND\r"));
  ASSERT_GT(program->EditCountdown(), 0);
  Tick(*form);

  world::TTurtles read;
  world::TProjectLoad result;
  ASSERT_TRUE(world::OpenProject(read, form->Recovery()->ProjectPath(), result)) << result.Error.toStdString();
  ASSERT_EQ(read.List.size(), 1u);
  EXPECT_DOUBLE_EQ(read.List[0]->X, 70.0);
  EXPECT_EQ(read.List[0]->Heading, 90);
  EXPECT_NE(result.ProgramText.find("PRINT 4"), std::string::npos);
  // Edits in the program window alone make the work modified.
  std::unique_ptr<TFormLogo> other = NewWindow();
  other->ProgramWindow()->show();
  other->ProgramWindow()->Editor()->setFocus();
  QTest::keyClicks(other->ProgramWindow()->Editor(), QStringLiteral("TO KET\rEND\r"));
  Tick(*other);
  EXPECT_TRUE(HasCopy(*other));
}

// Save, New with the work given up, a project opened in its place, and a
// normal exit each remove the copy.
TEST_F(RecoveryWindowTest, WhatMakesTheWorkSafeRemovesTheCopy) {
  struct Case {
    const char* what;
    std::function<void(TFormLogo&)> act;
  };
  const QString saved = program_ + QStringLiteral("masik.lgx");
  {
    std::unique_ptr<TFormLogo> form = NewWindow();
    ASSERT_TRUE(form->SaveProject(saved));
    form->close();
  }
  const Case cases[] = {
      {"save", [](TFormLogo& f) { ASSERT_TRUE(f.SaveProject(QStringLiteral("mentett"))); }},
      {"Ctrl+S after a save", [](TFormLogo& f) {
         ASSERT_TRUE(f.SaveProject(QStringLiteral("mentett")));
         TypeInto(f, QStringLiteral("FD 5"));
         Tick(f);
         ASSERT_TRUE(HasCopy(f));
         QTest::keyClick(f.CommandLine(), Qt::Key_S, Qt::ControlModifier);
       }},
      {"New, answering No", [this](TFormLogo& f) {
         messageAnswer_ = controls::kIdNo;
         f.Button(QStringLiteral("btnNew"))->click();
       }},
      {"NEWWORK", [](TFormLogo& f) { TypeInto(f, QStringLiteral("NEWWORK")); }},
      {"open, answering No", [this, saved](TFormLogo& f) {
         messageAnswer_ = controls::kIdNo;
         fileAnswer_ = saved;
         f.Button(QStringLiteral("btnOpen"))->click();
         ASSERT_EQ(f.ProjectFile(), saved);
       }},
      {"exit, answering No", [this](TFormLogo& f) {
         messageAnswer_ = controls::kIdNo;
         ASSERT_TRUE(f.close());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TFormLogo> form = NewWindow();
    TypeInto(*form, QStringLiteral("FD 10"));
    Tick(*form);
    ASSERT_TRUE(HasCopy(*form));
    c.act(*form);
    form->Recovery()->WaitIdle();
    EXPECT_FALSE(HasCopy(*form));
    EXPECT_FALSE(QFileInfo::exists(form->Recovery()->NamePath()));
  }
  // Leaving is cancelled: the work and its copy stay.
  std::unique_ptr<TFormLogo> form = NewWindow();
  TypeInto(*form, QStringLiteral("FD 10"));
  Tick(*form);
  messageAnswer_ = controls::kIdCancel;
  EXPECT_FALSE(form->close());
  form->Recovery()->WaitIdle();
  EXPECT_TRUE(HasCopy(*form));
}

TEST_F(RecoveryWindowTest, YesRestoresTheWorkUnderItsNameAsModified) {
  struct Case {
    const char* what;
    QString project;  // empty: untitled work
  };
  for (const Case& c : {Case{"titled", QStringLiteral("kert")}, Case{"untitled", QString()}}) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TFormLogo> crashed = NewWindow();
    QString original;
    if (!c.project.isEmpty()) {
      ASSERT_TRUE(crashed->SaveProject(c.project));
      original = crashed->ProjectFile();
    }
    TypeInto(*crashed, QStringLiteral("RT 90 FD 30 LT 45"));
    const double x = crashed->Turtles().List[0]->X;
    const QString oldCopy = LeaveCopyOf(std::move(crashed));

    messages_.clear();
    messageAnswer_ = controls::kIdYes;
    std::unique_ptr<TFormLogo> form = NewWindow();
    form->OfferRecovery();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.startsWith(QStringLiteral("A legutóbbi munka nem lett elmentve. Visszaállítsuk?")));
    EXPECT_TRUE(messages_[0].text.contains(c.project.isEmpty() ? QStringLiteral("névtelen") : c.project + ".lgx"));
    // The time of the copy, in digits that read the same in both languages.
    EXPECT_TRUE(messages_[0].text.contains(
        QRegularExpression(QStringLiteral("Az automatikus mentés ideje: \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"))))
        << messages_[0].text.toStdString();
    EXPECT_EQ(messages_[0].buttons, QStringLiteral("&Igen\r&Nem"));  // "|" is a line break

    EXPECT_DOUBLE_EQ(form->Turtles().List[0]->X, x);
    EXPECT_EQ(form->Turtles().List[0]->Heading, 45);
    EXPECT_EQ(form->ProjectFile(), original);
    EXPECT_TRUE(form->WorkModified());
    EXPECT_TRUE(form->windowTitle().contains(c.project.isEmpty() ? QStringLiteral("névtelen") : c.project));
    // The old copy has become this window's own.
    EXPECT_FALSE(QFileInfo::exists(oldCopy));
    EXPECT_TRUE(HasCopy(*form));
    // Leaving without saving asks first.
    messages_.clear();
    messageAnswer_ = controls::kIdCancel;
    EXPECT_FALSE(form->close());
    EXPECT_EQ(messages_.size(), 1u);
    messageAnswer_ = controls::kIdNo;
    EXPECT_TRUE(form->close());
  }
}

TEST_F(RecoveryWindowTest, NoDeletesTheCopyAndLeavesNewWork) {
  std::unique_ptr<TFormLogo> crashed = NewWindow();
  TypeInto(*crashed, QStringLiteral("FD 30"));
  const QString oldCopy = LeaveCopyOf(std::move(crashed));

  messageAnswer_ = controls::kIdNo;
  std::unique_ptr<TFormLogo> form = NewWindow();
  form->OfferRecovery();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(oldCopy));
  EXPECT_DOUBLE_EQ(form->Turtles().List[0]->Y, 0.0);
  EXPECT_FALSE(form->WorkModified());
  // Nothing is asked again.
  messages_.clear();
  std::unique_ptr<TFormLogo> later = NewWindow();
  later->OfferRecovery();
  EXPECT_TRUE(messages_.empty());
}

// One work is restored per start; the other copies wait for a later one.
TEST_F(RecoveryWindowTest, AfterARestoreTheOtherCopiesWaitForTheNextStart) {
  QStringList left;
  for (const char* line : {"FD 11", "FD 22"}) {
    std::unique_ptr<TFormLogo> crashed = NewWindow();
    TypeInto(*crashed, QLatin1String(line));
    left << LeaveCopyOf(std::move(crashed));
  }
  messageAnswer_ = controls::kIdYes;
  std::unique_ptr<TFormLogo> form = NewWindow();
  form->OfferRecovery();
  ASSERT_EQ(messages_.size(), 1u);
  const bool firstWasRestored = form->Turtles().List[0]->Y == 11.0;
  const QString waiting = left[firstWasRestored ? 1 : 0];
  EXPECT_TRUE(QFileInfo::exists(waiting));
  EXPECT_FALSE(QFileInfo::exists(left[firstWasRestored ? 0 : 1]));

  messages_.clear();
  std::unique_ptr<TFormLogo> next = NewWindow();
  next->OfferRecovery();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(next->Turtles().List[0]->Y, firstWasRestored ? 22.0 : 11.0);
  EXPECT_FALSE(QFileInfo::exists(waiting));
}

// Start-up opens the project of its command line first and asks about the
// copy after it; the splash picture, which stays on top, goes first.
TEST_F(RecoveryWindowTest, StartUpAsksAfterTheCommandLineProjectWithTheSplashClosed) {
  {
    std::unique_ptr<TFormLogo> earlier = NewWindow();
    ASSERT_TRUE(earlier->SaveProject(QStringLiteral("minta")));
    earlier->close();
  }
  std::unique_ptr<TFormLogo> crashed = NewWindow();
  TypeInto(*crashed, QStringLiteral("FD 11"));
  LeaveCopyOf(std::move(crashed));

  struct Asked {
    bool splashVisible = true;
    QString project;
    int count = 0;
  };
  const auto startWith = [this](TStartUp& start, Asked& asked) {
    TFormLogo::Hooks hooks = RecordingHooks();
    hooks.msgDialog = [&start, &asked](QWidget*, const QString&, const QString&, unsigned, int, int,
                                       const QString&) {
      ++asked.count;
      asked.splashVisible = start.Splash() && start.Splash()->isVisible();
      asked.project = start.MainWindow()->ProjectFile();
      return controls::kIdYes;
    };
    return start.Start(ParseCommandLine({QStringLiteral("minta")}, program_, QString()), hooks);
  };
  TStartUp start;
  Asked asked;
  ASSERT_TRUE(startWith(start, asked));
  EXPECT_EQ(asked.count, 1);
  EXPECT_FALSE(asked.splashVisible);
  EXPECT_TRUE(asked.project.endsWith(QStringLiteral("minta.lgx")));
  EXPECT_EQ(start.MainWindow()->Turtles().List[0]->Y, 11.0);
  EXPECT_EQ(start.MainWindow()->ProjectFile(), QString());
  // Nothing to offer: the splash stays for its time.
  start.MainWindow()->SaveProject(QStringLiteral("kesz"));
  TStartUp next;
  Asked none;
  ASSERT_TRUE(startWith(next, none));
  EXPECT_EQ(none.count, 0);
  ASSERT_NE(next.Splash(), nullptr);
  EXPECT_TRUE(next.Splash()->isVisible());
}

// Two windows open at once keep their own copies; a copy that cannot be
// read is reported and given up, and the next copy is offered.
TEST_F(RecoveryWindowTest, ALiveWindowsCopyIsNotOfferedAndAnUnreadableOneIsGivenUp) {
  std::unique_ptr<TFormLogo> running = NewWindow();
  TypeInto(*running, QStringLiteral("FD 30"));
  Tick(*running);

  std::unique_ptr<TFormLogo> second = NewWindow();
  second->OfferRecovery();
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(HasCopy(*running));

  std::unique_ptr<TFormLogo> crashedA = NewWindow();
  TypeInto(*crashedA, QStringLiteral("FD 11"));
  const QString readable = LeaveCopyOf(std::move(crashedA));
  std::unique_ptr<TFormLogo> crashedB = NewWindow();
  TypeInto(*crashedB, QStringLiteral("FD 22"));
  const QString broken = LeaveCopyOf(std::move(crashedB));
  Touch(broken, "not a project");  // the newer one

  messages_.clear();
  messageAnswer_ = controls::kIdYes;
  std::unique_ptr<TFormLogo> form = NewWindow();
  form->OfferRecovery();
  // Asked about the broken copy (the failure is reported), then the other.
  ASSERT_EQ(messages_.size(), 3u);
  EXPECT_TRUE(messages_[1].text.contains(QStringLiteral("nem olvasható")));
  EXPECT_TRUE(messages_[2].text.startsWith(QStringLiteral("A legutóbbi munka")));
  EXPECT_DOUBLE_EQ(form->Turtles().List[0]->Y, 11.0);
  EXPECT_FALSE(QFileInfo::exists(broken));
  EXPECT_FALSE(QFileInfo::exists(readable));
  EXPECT_TRUE(HasCopy(*running));
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
