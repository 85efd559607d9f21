// The program window's part in watching a run, without a main window: the
// red line of a failed step and what keeps or clears it, the mark timer's
// conditions, and the step button's request.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

#include "appkit/Config.h"
#include "engine/Logo.h"
#include "engine/RunPlace.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"

namespace vidoka::engine::ui {
namespace {

using TRowMark = TPrgEditor::TRowMark;

class ProgramRunWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRegistry_ = qgetenv("VIDOKA_REGISTRY_DIR");
    qputenv("VIDOKA_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toLocal8Bit());
    form = std::make_unique<TFormProgram>(logo);
    form->resize(600, 400);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form.reset();
    if (savedRegistry_.isNull()) {
      qunsetenv("VIDOKA_REGISTRY_DIR");
    } else {
      qputenv("VIDOKA_REGISTRY_DIR", savedRegistry_);
    }
  }

  // Marks the failure of the store's token at `index` as the main window
  // does when a step fails there.
  void FailAt(int32_t index) {
    TStorePlace place;
    ASSERT_TRUE(StorePlace(logo, index, place));
    form->ShowErrorPlace(place);
  }
  // The index of the first store token on `row`.
  int32_t FirstTokenOfRow(int row) const {
    for (const TTokenRef t : logo.StoreRun->Tokens) {
      if (t.Line() == row && t.Code() != cLineEnd) return t.Index();
    }
    return -1;
  }
  int ErrorMark() const { return form->Editor()->RowMark(TRowMark::Error); }

  QTemporaryDir dir;
  QByteArray savedRegistry_;
  TLogo logo;
  std::unique_ptr<TFormProgram> form;
};

TEST_F(ProgramRunWindowTest, TheRedLineBelongsToTheTextItFailedIn) {
  struct Case {
    const char* what;
    const char* storeAfter;  // the store's text when the window shows it again
    bool kept;
  };
  const Case cases[] = {
      {"the same text", "TO A\r\nFD 1\r\nXYZ\r\nEND\r\n", true},
      // A store read from a file may end its lines otherwise.
      {"the same lines with line feeds only", "TO A\nFD 1\nXYZ\nEND\n", true},
      {"the same lines without the last line end", "TO A\r\nFD 1\r\nXYZ\r\nEND", true},
      {"a line more before it", "TO A\r\n\r\nFD 1\r\nXYZ\r\nEND\r\n", false},
      {"the failed line changed", "TO A\r\nFD 1\r\nXYZ 2\r\nEND\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logo.StoreRun->SetText("TO A\r\nFD 1\r\nXYZ\r\nEND\r\n");
    form->ShowStoreText();
    FailAt(FirstTokenOfRow(2));
    ASSERT_EQ(ErrorMark(), 2);
    ASSERT_EQ(form->Editor()->Caret(), (TTextPoint{0, 2}));

    logo.StoreRun->SetText(c.storeAfter);
    form->ShowStoreText();
    EXPECT_EQ(ErrorMark(), c.kept ? 2 : -1);
    // Kept, it keeps the caret too.
    if (c.kept) {
      EXPECT_EQ(form->Editor()->Caret(), (TTextPoint{0, 2}));
    }
  }
}

TEST_F(ProgramRunWindowTest, TheCaretGoesToTheFailedWordAndTheLineIntoView) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "TO P" + std::to_string(i) + "\r\nFD 1   XYZ\r\nEND\r\n";
  logo.StoreRun->SetText(text);
  form->ShowStoreText();
  const int32_t word = FirstTokenOfRow(3 * 70 + 1) + 2;  // the XYZ of P70
  FailAt(word);
  EXPECT_EQ(ErrorMark(), 211);
  EXPECT_EQ(form->Editor()->Caret(), (TTextPoint{7, 211}));
  EXPECT_LE(form->Editor()->FirstRow(), 211);
  EXPECT_GT(form->Editor()->FirstRow() + form->Editor()->VisibleRows(), 211);
}

TEST_F(ProgramRunWindowTest, TheMarkTimerRunsOnlyWhileItHasSomethingToShow) {
  logo.StoreRun->SetText("TO A\r\nREPEAT 100000 [FD 1]\r\nEND\r\n");
  form->ShowStoreText();
  struct Case {
    const char* what;
    bool visible;
    bool running;
    bool stepping;
    bool started;
  };
  const Case cases[] = {
      {"visible, the command line runs", true, true, false, true},
      {"hidden", false, true, false, false},
      {"nothing runs", true, false, false, false},
      {"stepping: each step marks its line itself", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->setVisible(c.visible);
    form->SetStepping(c.stepping);
    if (c.running) {
      logo.RunCommand("A");
      for (int i = 0; i < 10; ++i) logo.DoRunStep();
    }
    form->FollowRun();
    EXPECT_EQ(form->MarkTimerActive(), c.started);
    EXPECT_EQ(form->Editor()->RowMark(TRowMark::Run), c.started ? 1 : -1);
    // Once the command line ends, the timer stops and the mark goes.
    logo.StopAll();
    logo.DoRunStep();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->MarkTimerActive(); }, 2000));
    EXPECT_EQ(form->Editor()->RowMark(TRowMark::Run), -1);
  }
}

TEST_F(ProgramRunWindowTest, TheStepButtonAsksTheOwnerAndShowsWhatItDecided) {
  QToolButton* step = form->Button("btnStep");
  ASSERT_NE(step, nullptr);
  QSignalSpy requests(form.get(), &TFormProgram::StepRequested);
  step->click();
  EXPECT_EQ(requests.count(), 1);
  // Nobody switched step mode on: the button does not stay down.
  EXPECT_FALSE(step->isChecked());

  auto* status = form->findChild<QStatusBar*>();
  form->SetStepping(true);
  EXPECT_TRUE(step->isChecked());
  EXPECT_FALSE(status->currentMessage().isEmpty());
  step->click();
  EXPECT_EQ(requests.count(), 2);
  EXPECT_TRUE(step->isChecked());
  form->SetStepping(false);
  EXPECT_FALSE(step->isChecked());
  EXPECT_TRUE(status->currentMessage().isEmpty());
}

}  // namespace
}  // namespace vidoka::engine::ui
