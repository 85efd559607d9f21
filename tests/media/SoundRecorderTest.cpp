// The sound recorder's model: target and OK rules, recording into a private
// temporary folder, the replace rule, cancelling and the missing input.
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "media/SoundRecorder.h"

namespace vidoka::media::test {
namespace {

// Stands in for the microphone this machine lacks: on Start it writes a
// tone of the given length into the sink at once, in pieces.
class ToneInput : public TAudioInput {
 public:
  ToneInput(bool& available, int ms) : available_(available), ms_(ms) {}
  bool Available() const override { return available_; }
  bool Start(QIODevice* sink, QString& error) override {
    if (failStart) {
      error = QStringLiteral("busy");
      return false;
    }
    const std::vector<int16_t> tone = Tone(kRecordRate, ms_);
    const char* bytes = reinterpret_cast<const char*>(tone.data());
    const qint64 total = static_cast<qint64>(tone.size() * 2);
    for (qint64 at = 0; at < total; at += 1000) sink->write(bytes + at, std::min<qint64>(1000, total - at));
    running = true;
    return true;
  }
  void Stop() override { running = false; }

  bool failStart = false;
  bool running = false;

 private:
  bool& available_;
  int ms_;
};

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    auto tone = std::make_unique<ToneInput>(available, 1500);
    input = tone.get();
    recorder = std::make_unique<TSoundRecorder>(std::move(tone));
    recorder->SetSoundFolder(folder);
  }
  QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A new object's dialog with a recording made and the field set to name.
  void RecordAs(const QString& name) {
    recorder->Begin(0, QString());
    recorder->Activate();
    recorder->SetFileText(name);
    QString error;
    ASSERT_EQ(recorder->Record(error), TSoundRecorder::TRecordResult::Started) << error.toStdString();
    recorder->StopPressed();
    ASSERT_TRUE(recorder->Recorded());
  }

  QTemporaryDir dir;
  QString folder;
  bool available = true;
  ToneInput* input = nullptr;
  std::unique_ptr<TSoundRecorder> recorder;
};

TEST_F(Recorder, TargetFollowsTheFieldOnceActive) {
  recorder->Begin(0, QString());
  recorder->SetFileText(QStringLiteral("early"));
  EXPECT_TRUE(recorder->Target().isEmpty());  // not active yet
  EXPECT_EQ(recorder->Activate(), QString());
  recorder->SetFileText(QStringLiteral(" hang1 "));
  EXPECT_EQ(recorder->Target(), folder + QStringLiteral("hang1.wav"));
  recorder->SetFileText(QStringLiteral("/elsewhere/x.mp3"));
  EXPECT_EQ(recorder->Target(), QStringLiteral("/elsewhere/x.wav"));
  EXPECT_TRUE(recorder->RecordEnabled());
}

TEST_F(Recorder, OkRules) {
  ASSERT_TRUE(WriteToneFile(folder + QStringLiteral("old.wav"), 100));
  recorder->Begin(0, QString());
  recorder->Activate();
  struct Case {
    const char* text;
    bool ok;
  };
  // Without a recording OK needs an existing target in an existing folder.
  for (const Case& c : {Case{"", false}, Case{"   ", false}, Case{"new", false}, Case{"old", true},
                        Case{"old.mp3", true}, Case{"nofolder/old", false}}) {
    recorder->SetFileText(QString::fromUtf8(c.text));
    EXPECT_EQ(recorder->OkAvailable(), c.ok) << c.text;
  }
  // With one, a new name will do, but never one in a missing folder.
  QString error;
  recorder->SetFileText(QStringLiteral("new"));
  ASSERT_EQ(recorder->Record(error), TSoundRecorder::TRecordResult::Started);
  recorder->StopPressed();
  for (const Case& c : {Case{"new", true}, Case{"", false}, Case{"nofolder/new", false}}) {
    recorder->SetFileText(QString::fromUtf8(c.text));
    EXPECT_EQ(recorder->OkAvailable(), c.ok) << c.text;
  }
}

TEST_F(Recorder, RecordsIntoAPrivateTemporaryFolder) {
  recorder->Begin(0, QString());
  recorder->Activate();
  recorder->SetFileText(QStringLiteral("voice"));
  EXPECT_TRUE(recorder->TimeText().isEmpty());
  QString error;
  ASSERT_EQ(recorder->Record(error), TSoundRecorder::TRecordResult::Started);
  EXPECT_TRUE(recorder->IsRecording());
  EXPECT_TRUE(recorder->TemplateWritten());
  EXPECT_FALSE(recorder->RecordEnabled());
  EXPECT_FALSE(recorder->PlayEnabled());
  EXPECT_TRUE(recorder->StopEnabled());
  // 1.5 s have come in so far.
  EXPECT_EQ(recorder->TimeText(), QStringLiteral("1 mp"));

  const QString temp = recorder->TemporaryFile();
  EXPECT_TRUE(temp.endsWith(QStringLiteral("/LogoTemp.wav")));
  // Never at a fixed name in the shared temporary folder.
  EXPECT_NE(QFileInfo(temp).absolutePath(), QDir(QDir::tempPath()).absolutePath());

  recorder->StopPressed();
  EXPECT_FALSE(recorder->IsRecording());
  EXPECT_TRUE(recorder->Recorded());
  EXPECT_TRUE(recorder->PlayEnabled());
  EXPECT_TRUE(recorder->RecordEnabled());
  EXPECT_TRUE(recorder->OkAvailable());

  // The template's silent frame, then the sound, 16-bit mono at 22050 Hz.
  TWaveInfo info;
  std::vector<int16_t> samples;
  ASSERT_TRUE(ReadWavePcm16(temp, info, samples, error)) << error.toStdString();
  EXPECT_EQ(info.Channels, 1);
  EXPECT_EQ(info.SampleRate, 22050);
  const std::vector<int16_t> tone = Tone(kRecordRate, 1500);
  ASSERT_EQ(samples.size(), tone.size() + 1);
  EXPECT_EQ(samples[0], 0);
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), samples.begin() + 1));
  EXPECT_EQ(info.DurationMs(), 1500);
}

TEST_F(Recorder, OkMovesTheRecordingOntoTheTarget) {
  RecordAs(QStringLiteral("voice"));
  const QString temp = recorder->TemporaryFile();
  const QByteArray recorded = Bytes(temp);
  QString error;
  ASSERT_EQ(recorder->Accept(false, error), TSoundRecorder::TAcceptResult::Accepted) << error.toStdString();
  EXPECT_EQ(Bytes(folder + QStringLiteral("voice.wav")), recorded);
  EXPECT_FALSE(QFile::exists(temp));
  // Only the target in the sound folder: no temporary file left beside it.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("voice.wav")});
}

TEST_F(Recorder, AnExistingTargetIsReplacedOnlyWhenConfirmed) {
  ASSERT_TRUE(WriteToneFile(folder + QStringLiteral("old.wav"), 100));
  const QByteArray before = Bytes(folder + QStringLiteral("old.wav"));
  RecordAs(QStringLiteral("old"));
  const QByteArray recorded = Bytes(recorder->TemporaryFile());

  QString error;
  EXPECT_EQ(recorder->Accept(false, error), TSoundRecorder::TAcceptResult::TargetExists);
  // Nothing moved, nothing lost: the old file and the recording both stay.
  EXPECT_EQ(Bytes(folder + QStringLiteral("old.wav")), before);
  EXPECT_EQ(Bytes(recorder->TemporaryFile()), recorded);
  EXPECT_TRUE(recorder->Recorded());

  // The user picks another name instead ...
  recorder->SetFileText(QStringLiteral("other"));
  ASSERT_EQ(recorder->Accept(false, error), TSoundRecorder::TAcceptResult::Accepted);
  EXPECT_EQ(Bytes(folder + QStringLiteral("other.wav")), recorded);

  // ... or says yes.
  RecordAs(QStringLiteral("old"));
  ASSERT_EQ(recorder->Accept(true, error), TSoundRecorder::TAcceptResult::Accepted);
  EXPECT_EQ(Bytes(folder + QStringLiteral("old.wav")), recorded);
}

TEST_F(Recorder, AFailedMoveKeepsTheRecording) {
  RecordAs(QStringLiteral("x"));
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("x.wav")));  // a folder in the way
  QString error;
  EXPECT_EQ(recorder->Accept(true, error), TSoundRecorder::TAcceptResult::Failed);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFile::exists(recorder->TemporaryFile()));
  EXPECT_TRUE(recorder->Recorded());
}

TEST_F(Recorder, CancelAndClosingLeaveNoTemporaryFile) {
  RecordAs(QStringLiteral("x"));
  const QString temp = recorder->TemporaryFile();
  ASSERT_TRUE(QFile::exists(temp));
  recorder->Cancel();
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("x.wav")));

  RecordAs(QStringLiteral("x"));
  recorder->Closed();
  EXPECT_FALSE(QFile::exists(temp));

  // Closing while recording stops first.
  recorder->Begin(0, QString());
  recorder->Activate();
  QString error;
  ASSERT_EQ(recorder->Record(error), TSoundRecorder::TRecordResult::Started);
  const QString folderOfTemp = QFileInfo(recorder->TemporaryFile()).absolutePath();
  recorder->Closed();
  EXPECT_FALSE(input->running);
  EXPECT_FALSE(QFile::exists(temp));
  recorder.reset();
  EXPECT_FALSE(QDir(folderOfTemp).exists());
}

TEST_F(Recorder, EditModeKeepsTheObjectsFile) {
  const QString file = folder + QStringLiteral("mine.wav");
  ASSERT_TRUE(WriteToneFile(file, 100));
  const QByteArray before = Bytes(file);
  recorder->Begin(1, file);
  EXPECT_EQ(recorder->Activate(), QStringLiteral("mine"));
  EXPECT_FALSE(recorder->RecordEnabled());
  QString error;
  EXPECT_EQ(recorder->Record(error), TSoundRecorder::TRecordResult::Failed);
  EXPECT_FALSE(recorder->TemplateWritten());
  EXPECT_TRUE(recorder->OkAvailable());
  EXPECT_EQ(recorder->Accept(false, error), TSoundRecorder::TAcceptResult::Accepted);
  EXPECT_EQ(Bytes(file), before);
}

TEST_F(Recorder, NoSoundInputIsSaidAndChangesNothing) {
  available = false;
  recorder->Begin(0, QString());
  recorder->Activate();
  recorder->SetFileText(QStringLiteral("x"));
  EXPECT_FALSE(recorder->HasInput());
  QString error;
  EXPECT_EQ(recorder->Record(error), TSoundRecorder::TRecordResult::NoInput);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(recorder->IsRecording());
  EXPECT_FALSE(recorder->TemplateWritten());
  EXPECT_TRUE(recorder->TemporaryFile().isEmpty());
  EXPECT_TRUE(recorder->RecordEnabled());

  // An input that fails to start: said as well, and nothing is recording.
  available = true;
  input->failStart = true;
  EXPECT_EQ(recorder->Record(error), TSoundRecorder::TRecordResult::Failed);
  EXPECT_EQ(error, QStringLiteral("busy"));
  EXPECT_FALSE(recorder->IsRecording());
}

TEST_F(Recorder, TheSystemInputFollowsTheDevices) {
  // The real input: whether it is there is what Qt Multimedia says.
  TQtAudioInput real;
  EXPECT_EQ(real.Available(), !QMediaDevices::audioInputs().isEmpty());
  TSoundRecorder system;
  system.Begin(0, QString());
  system.Activate();
  if (!system.HasInput()) {
    QString error;
    EXPECT_EQ(system.Record(error), TSoundRecorder::TRecordResult::NoInput);
    EXPECT_FALSE(system.IsRecording());
  }
}

TEST_F(Recorder, PlayingATargetThatIsNoWaveSaysSo) {
  QFile bad(folder + QStringLiteral("bad.wav"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("RIFF....WAVEjunk");
  bad.close();
  recorder->Begin(1, bad.fileName());
  recorder->Activate();
  QString error;
  EXPECT_FALSE(recorder->PlayPressed(error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(recorder->Player().IsOpen());

  // A good one plays; its position is shown.
  ASSERT_TRUE(WriteToneFile(folder + QStringLiteral("good.wav"), 500));
  recorder->Begin(1, folder + QStringLiteral("good.wav"));
  recorder->Activate();
  EXPECT_TRUE(recorder->PlayEnabled());
  ASSERT_TRUE(recorder->PlayPressed(error)) << error.toStdString();
  EXPECT_EQ(recorder->TimeText(), QStringLiteral("0 mp"));
  recorder->StopPressed();
  // Editing the field before anything was recorded empties the display.
  recorder->SetFileText(QStringLiteral("other"));
  EXPECT_TRUE(recorder->TimeText().isEmpty());
}

}  // namespace
}  // namespace vidoka::media::test
