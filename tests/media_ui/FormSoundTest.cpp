// The sound recorder dialog on real widgets: the file field and the OK
// rule, recording with a stand-in microphone, the replace question, the
// browsed file, edit mode, cancelling and the missing input.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "MediaUiFixture.h"
#include "media/ui/frmSound.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/LogoItem.h"

namespace vidoka::media::ui::test {
namespace {

class FormSoundTest : public MediaDialogTest {
 protected:
  void SetUp() override {
    MediaDialogTest::SetUp();
    Make(true);
  }
  void Make(bool inputAvailable) {
    form = std::make_unique<TFormSound>(nullptr, std::make_unique<TToneInput>(inputAvailable));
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
  void Record() {
    form->Button("btnRecord")->click();
    form->Button("btnStop")->click();
    ASSERT_TRUE(form->Recorder().Recorded());
  }
  // The messages other than the one about a missing sound device, which
  // depends on the machine.
  std::vector<TShownMessage> Messages() const {
    std::vector<TShownMessage> out;
    for (const TShownMessage& m : messages.shown) {
      if (!m.text.startsWith(QStringLiteral("Nincs hangeszköz"))) out.push_back(m);
    }
    return out;
  }

  std::unique_ptr<TFormSound> form;
};

// What the field names, and when OK is allowed: a name that is not blank,
// a folder that exists, and a recording or an existing file.
TEST_F(FormSoundTest, FileFieldAndOkRule) {
  ASSERT_TRUE(WriteWave(soundFolder + QStringLiteral("regi.wav"), 200));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("mas"))));
  Open(0);
  struct Case {
    QString typed;
    QString target;
    bool okBefore;  // before anything is recorded
    bool okAfter;   // once a recording was made
  };
  const std::vector<Case> cases = {
      {QStringLiteral("uj"), soundFolder + QStringLiteral("uj.wav"), false, true},
      {QStringLiteral("  regi "), soundFolder + QStringLiteral("regi.wav"), true, true},
      {QStringLiteral("regi.mp3"), soundFolder + QStringLiteral("regi.wav"), true, true},
      {dir.filePath(QStringLiteral("mas/dal.xyz")), dir.filePath(QStringLiteral("mas/dal.wav")), false, true},
      {QStringLiteral("nincs/dal"), soundFolder + QStringLiteral("nincs/dal.wav"), false, false},
      {QStringLiteral("   "), QString(), false, false},
  };
  for (bool recorded : {false, true}) {
    if (recorded) {
      Record();
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed.toStdString() + (recorded ? " (recorded)" : ""));
      Type(c.typed);
      if (!c.target.isEmpty()) {
        EXPECT_EQ(QDir::cleanPath(form->Recorder().Target()), c.target);
      }
      EXPECT_EQ(form->OkButton()->isEnabled(), recorded ? c.okAfter : c.okBefore);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

// A new object: record, stop, OK: the recording becomes the named file and
// the object refers to it; no temporary file is left.
TEST_F(FormSoundTest, RecordingBecomesTheFile) {
  world::TSoundItem item;
  item.Name = "Hang1";
  item.Visible = false;
  form->Fill(item);
  QString temporary;
  QTimer::singleShot(0, form.get(), [&] {
    Type(QStringLiteral("felvetel"));
    EXPECT_TRUE(form->Button("btnRecord")->isEnabled());
    form->Button("btnRecord")->click();
    EXPECT_FALSE(form->Button("btnRecord")->isEnabled());
    EXPECT_FALSE(form->Button("btnPlay")->isEnabled());
    EXPECT_TRUE(form->Button("btnStop")->isEnabled());
    EXPECT_EQ(form->TimeLabel()->text(), QStringLiteral("0 mp"));
    form->Button("btnStop")->click();
    temporary = form->Recorder().TemporaryFile();
    EXPECT_TRUE(QFileInfo::exists(temporary));
    EXPECT_TRUE(form->Button("btnPlay")->isEnabled());
    form->OkButton()->click();
  });
  ASSERT_EQ(form->Edit(0), QDialog::Accepted);
  EXPECT_TRUE(form->VisibleBox()->isChecked()) << "a new recorder is visible";
  const QString file = soundFolder + QStringLiteral("felvetel.wav");
  TWaveInfo info;
  QString error;
  ASSERT_TRUE(ReadWaveInfo(file, info, error)) << error.toStdString();
  EXPECT_EQ(info.SampleRate, 22050);
  EXPECT_EQ(info.Channels, 1);
  EXPECT_GE(info.DurationMs(), 790);
  EXPECT_FALSE(QFileInfo::exists(temporary));

  world::TSoundItem out;
  form->ReadBack(out);
  EXPECT_EQ(out.Name, "Hang1");
  EXPECT_TRUE(out.Visible);
  EXPECT_EQ(platform::FromCp1250(out.FileName), file);
  EXPECT_TRUE(Messages().empty());
}

// An existing file is replaced only when the pupil says so; saying no keeps
// the dialog open with the recording, to choose another name.
TEST_F(FormSoundTest, ExistingFileIsReplacedOnlyWhenConfirmed) {
  const QString file = soundFolder + QStringLiteral("regi.wav");
  ASSERT_TRUE(WriteBytes(file, "RIFF-old"));
  Open(0);
  Type(QStringLiteral("regi"));
  Record();

  messages.answer = controls::kIdNo;
  form->OkButton()->click();
  ASSERT_EQ(Messages().size(), 1u);
  const TShownMessage question = Messages()[0];
  EXPECT_EQ(question.text, QStringLiteral("A hangfájl már létezik. Felülírjuk a felvétellel?\r\n") +
                               form->Recorder().Target());
  EXPECT_EQ(question.style, controls::kMbYesNo | controls::kMbIconQuestion);
  EXPECT_EQ(question.buttons, QStringLiteral("&Igen\r&Nem"));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Bytes(file), QByteArray("RIFF-old"));
  EXPECT_TRUE(form->Recorder().Recorded());

  messages.answer = controls::kIdYes;
  form->OkButton()->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  TWaveInfo info;
  QString error;
  EXPECT_TRUE(ReadWaveInfo(file, info, error)) << error.toStdString();
}

// A file chosen with the browse button is the target whole, in its own
// folder; the save dialog already asked about replacing it.
TEST_F(FormSoundTest, BrowsedFileIsTakenWhole) {
  const QString other = dir.filePath(QStringLiteral("mas"));
  ASSERT_TRUE(QDir().mkpath(other));
  const QString chosen = other + QStringLiteral("/valasztott.wav");
  ASSERT_TRUE(WriteBytes(chosen, "old"));
  Open(0);
  files.answer = chosen;
  form->Button("btnBrowse")->click();
  EXPECT_TRUE(files.save);
  EXPECT_EQ(files.folder, soundFolder);
  EXPECT_EQ(files.filter, QStringLiteral("Hangminta|*.wav"));
  EXPECT_EQ(form->FileEdit()->text(), QStringLiteral("valasztott"));
  EXPECT_EQ(form->Recorder().Target(), chosen);
  Record();
  form->OkButton()->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_TRUE(Messages().empty());
  EXPECT_NE(Bytes(chosen), QByteArray("old"));
  world::TSoundItem out;
  form->ReadBack(out);
  EXPECT_EQ(platform::FromCp1250(out.FileName), chosen);
}

// Editing an existing object: recording is off, the field shows the file's
// bare name, and OK keeps the file.
TEST_F(FormSoundTest, EditModeKeepsTheFile) {
  const QString file = soundFolder + QStringLiteral("meglevo.wav");
  ASSERT_TRUE(WriteWave(file, 300));
  const QByteArray before = Bytes(file);
  world::TSoundItem item;
  item.Name = "Hang2";
  item.FileName = platform::ToCp1250(file);
  item.Visible = false;
  form->Fill(item);
  QTimer::singleShot(0, form.get(), [this] {
    EXPECT_EQ(form->FileEdit()->text(), QStringLiteral("meglevo"));
    EXPECT_FALSE(form->Button("btnRecord")->isEnabled());
    EXPECT_TRUE(form->Button("btnPlay")->isEnabled());
    EXPECT_TRUE(form->OkButton()->isEnabled());
    form->OkButton()->click();
  });
  ASSERT_EQ(form->Edit(1), QDialog::Accepted);
  world::TSoundItem out;
  form->ReadBack(out);
  EXPECT_EQ(out.FileName, item.FileName);
  EXPECT_FALSE(out.Visible);
  EXPECT_EQ(Bytes(file), before);

  // An emptied field leaves the object without a file (OK is then off, so
  // the dialog is read as it stands).
  Open(1);
  Type(QString());
  EXPECT_FALSE(form->OkButton()->isEnabled());
  form->ReadBack(out);
  EXPECT_EQ(out.FileName, "");
}

// Cancel after a recording leaves nothing behind: no temporary file and no
// target.
TEST_F(FormSoundTest, CancelLeavesNoFiles) {
  Open(0);
  Type(QStringLiteral("eldobott"));
  Record();
  const QString temporary = form->Recorder().TemporaryFile();
  ASSERT_TRUE(QFileInfo::exists(temporary));
  form->CancelButton()->click();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_FALSE(QFileInfo::exists(temporary));
  EXPECT_FALSE(QFileInfo::exists(soundFolder + QStringLiteral("eldobott.wav")));

  // Escape does the same.
  Open(0);
  Type(QStringLiteral("eldobott"));
  Record();
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(QFileInfo::exists(form->Recorder().TemporaryFile()));
}

// Failures the pupil is told about: no sound input, and a target that is
// not a wave file when played.
TEST_F(FormSoundTest, MissingInputAndUnreadableFile) {
  Make(false);
  Open(0);
  Type(QStringLiteral("semmi"));
  form->Button("btnRecord")->click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, QStringLiteral("Nincs hangbemenet, ezért a felvétel nem indítható."));
  EXPECT_EQ(Messages()[0].style, controls::kMbIconWarning);
  EXPECT_TRUE(form->Button("btnRecord")->isEnabled());
  EXPECT_FALSE(form->Recorder().IsRecording());
  form->hide();

  const QString bad = soundFolder + QStringLiteral("rossz.wav");
  ASSERT_TRUE(WriteBytes(bad, "this is no wave file at all, not even close"));
  world::TSoundItem item;
  item.FileName = platform::ToCp1250(bad);
  form->Fill(item);
  messages.shown.clear();
  Open(1);
  form->Button("btnPlay")->click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, QStringLiteral("A hangfájl nem olvasható, vagy nem hullámfájl:\r\n") + bad);
  EXPECT_EQ(Messages()[0].title, QStringLiteral("Hiba!"));
}

}  // namespace
}  // namespace vidoka::media::ui::test
