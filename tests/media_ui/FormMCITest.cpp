// The media player dialog on real widgets: what the file field names and
// when the player's controls work, browsing, trying a file with the
// position bar, and the object filled in and read back.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "MediaUiFixture.h"
#include "media/ui/frmMCI.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/LogoItem.h"

namespace vidoka::media::ui::test {
namespace {

class FormMCITest : public MediaDialogTest {
 protected:
  void SetUp() override {
    MediaDialogTest::SetUp();
    form = std::make_unique<TFormMCI>();
    form->SetMsgDialogHook(messages.Hook());
    form->SetFileDialogHook(files.Hook());
  }
  void Open(int mode) {
    form->Prepare(mode);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void Type(const QString& text) {
    form->FileEdit()->selectAll();
    QTest::keyClick(form->FileEdit(), Qt::Key_Delete);
    QTest::keyClicks(form->FileEdit(), text);
  }
  bool ControlsEnabled() const {
    const bool play = form->Button("btnPlay")->isEnabled();
    EXPECT_EQ(form->Button("btnPause")->isEnabled(), play);
    EXPECT_EQ(form->Button("btnStop")->isEnabled(), play);
    EXPECT_EQ(form->PositionBar()->isEnabled(), play);
    return play;
  }

  std::unique_ptr<TFormMCI> form;
};

// A bare name means a wave file in the sound folder, another extension is
// kept, and play, pause, stop and the bar work exactly when the file exists.
TEST_F(FormMCITest, FileFieldEnablesThePlayer) {
  ASSERT_TRUE(WriteWave(soundFolder + QStringLiteral("dal.wav"), 300));
  ASSERT_TRUE(WriteBytes(soundFolder + QStringLiteral("zene.mp3"), "ID3"));
  const QString elsewhere = dir.filePath(QStringLiteral("mas/film.wma"));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("mas"))));
  ASSERT_TRUE(WriteBytes(elsewhere, "wma"));
  Open(0);
  EXPECT_FALSE(ControlsEnabled());
  struct Case {
    QString typed;
    QString path;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("dal"), soundFolder + QStringLiteral("dal.wav"), true},
      {QStringLiteral("zene.mp3"), soundFolder + QStringLiteral("zene.mp3"), true},
      {QStringLiteral("zene"), soundFolder + QStringLiteral("zene.wav"), false},
      {QStringLiteral("nincs"), soundFolder + QStringLiteral("nincs.wav"), false},
      {elsewhere, elsewhere, true},
      {QString(), soundFolder + QStringLiteral(".wav"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    Type(c.typed);
    EXPECT_EQ(QDir::cleanPath(form->Player().Path()), QDir::cleanPath(c.path));
    EXPECT_EQ(ControlsEnabled(), c.enabled);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Browsing opens a file of the sound kinds and takes it whole.
TEST_F(FormMCITest, BrowsedFileIsTakenWhole) {
  const QString chosen = dir.filePath(QStringLiteral("mas/dal.mp3"));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("mas"))));
  ASSERT_TRUE(WriteBytes(chosen, "ID3"));
  Open(0);
  files.answer = chosen;
  form->Button("btnBrowse")->click();
  EXPECT_FALSE(files.save);
  EXPECT_EQ(files.folder, soundFolder);
  EXPECT_EQ(appkit::FileDialogFilter(files.filter), QStringLiteral("Hangminta (*.wav *.mp3 *.wma)"));
  EXPECT_EQ(form->FileEdit()->text(), QStringLiteral("dal"));
  EXPECT_EQ(form->Player().Path(), chosen);
  EXPECT_TRUE(ControlsEnabled());
  // The next browse starts where the last one ended.
  files.answer.clear();
  form->Button("btnBrowse")->click();
  EXPECT_EQ(QDir::cleanPath(files.folder), dir.filePath(QStringLiteral("mas")));
  EXPECT_EQ(form->Player().Path(), chosen);
}

// The object goes in and comes back out on OK; Cancel and Escape return
// Rejected. A new object has no file and a visible player.
TEST_F(FormMCITest, FillEditAndReadBack) {
  const QString file = soundFolder + QStringLiteral("zeneszám.wav");
  ASSERT_TRUE(WriteWave(file, 300));
  world::TMCIItem item;
  item.Name = "Mci1";
  item.FileName = platform::ToCp1250(file);
  item.Visible = false;
  form->Fill(item);
  QTimer::singleShot(0, form.get(), [this] {
    EXPECT_EQ(form->FileEdit()->text(), QStringLiteral("zeneszám"));
    EXPECT_EQ(form->PositionBar()->value(), 0);
    EXPECT_TRUE(ControlsEnabled());
    form->NameEdit()->setText(QStringLiteral("Zenegép"));
    form->OkButton()->click();
  });
  ASSERT_EQ(form->Edit(1), QDialog::Accepted);
  world::TMCIItem out;
  form->ReadBack(out);
  EXPECT_EQ(out.Name, platform::ToCp1250(QStringLiteral("Zenegép")));
  EXPECT_EQ(out.FileName, item.FileName);
  EXPECT_FALSE(out.Visible);

  QTimer::singleShot(0, form.get(), [this] { form->CancelButton()->click(); });
  EXPECT_EQ(form->Edit(1), QDialog::Rejected);
  QTimer::singleShot(0, form.get(), [this] { QTest::keyClick(form.get(), Qt::Key_Escape); });
  EXPECT_EQ(form->Edit(1), QDialog::Rejected);

  world::TMCIItem fresh;
  fresh.Name = "Mci2";
  fresh.Visible = false;
  form->Fill(fresh);
  QTimer::singleShot(0, form.get(), [this] {
    EXPECT_EQ(form->FileEdit()->text(), QString());
    EXPECT_FALSE(ControlsEnabled());
    form->OkButton()->click();
  });
  ASSERT_EQ(form->Edit(0), QDialog::Accepted);
  form->ReadBack(out);
  EXPECT_EQ(out.Name, "Mci2");
  EXPECT_EQ(out.FileName, "");
  EXPECT_TRUE(out.Visible);
}

// Trying a file: play sets the bar's length, moving the bar while stopped
// only seeks, moving it while playing plays on from there; closing the
// dialog lets go of the file.
TEST_F(FormMCITest, PositionBarSeeksAndPlaysOn) {
  const QString file = soundFolder + QStringLiteral("hosszu.wav");
  ASSERT_TRUE(WriteWave(file, 3000));
  world::TMCIItem item;
  item.FileName = platform::ToCp1250(file);
  form->Fill(item);
  Open(1);
  QScrollBar* bar = form->PositionBar();

  form->Button("btnPlay")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 10000)) << "the length is read";
  EXPECT_NEAR(bar->maximum(), 3000, 50);
  EXPECT_TRUE(form->Player().Playing());
  form->Button("btnStop")->click();
  EXPECT_FALSE(form->Player().Playing());

  bar->setValue(1500);  // as the user's drag does
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(form->Player().Position() - 1500) < 100; }, 5000));
  EXPECT_FALSE(form->Player().Player().IsPlaying());

  form->Button("btnPlay")->click();
  bar->setValue(500);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Player().Player().IsPlaying(); }, 5000));
  EXPECT_TRUE(form->Player().Playing());

  form->CancelButton()->click();
  EXPECT_FALSE(form->Player().Player().IsOpen());
}

}  // namespace
}  // namespace vidoka::media::ui::test
