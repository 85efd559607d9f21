// The sound player on Qt Multimedia and the media dialog's player model.
// This machine may have no sound output: the players then run silently.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "media/MciPlayer.h"
#include "media/SoundPlayer.h"

namespace vidoka::media::test {
namespace {

// Each test gets a fresh temporary folder, with its path ending in a slash so file names can be
// appended, holding a 1000 ms tone at "tone.wav"; the folder goes away with the fixture.
class Players : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(WriteToneFile(folder + QStringLiteral("tone.wav"), 1000));
  }
  QTemporaryDir dir;
  QString folder;
};

TEST_F(Players, SoundPlayerOpensPlaysAndCloses) {
  TSoundPlayer player;
  // With no file name set, Open fails and still leaves an error text.
  EXPECT_FALSE(player.Open());  // no file
  EXPECT_FALSE(player.Error().isEmpty());
  player.SetFileName(folder + QStringLiteral("missing.wav"));
  EXPECT_FALSE(player.Open());
  EXPECT_FALSE(player.IsOpen());

  player.SetFileName(folder + QStringLiteral("tone.wav"));
  ASSERT_TRUE(player.Open()) << player.Error().toStdString();
  // The duration arrives asynchronously from Qt Multimedia, so it is polled for up to 5 s and then
  // checked to within 50 ms of the written length.
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.Duration() > 0; }, 5000));
  EXPECT_NEAR(player.Duration(), 1000, 50);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  player.Pause();
  EXPECT_TRUE(player.IsPaused());
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  // Closing resets the duration to 0 but keeps the file name.
  player.Close();
  EXPECT_FALSE(player.IsOpen());
  EXPECT_EQ(player.Duration(), 0);
  EXPECT_EQ(player.FileName(), folder + QStringLiteral("tone.wav"));
}

TEST_F(Players, SoundPlayerReportsAFileItCannotPlay) {
  QFile bad(folder + QStringLiteral("bad.wav"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // Text under a .wav name: Open still succeeds, and the failure only shows once playing starts,
  // through the Failed signal.
  bad.write("this is no sound at all", 23);
  bad.close();
  TSoundPlayer player;
  QSignalSpy failed(&player, &TSoundPlayer::Failed);
  player.SetFileName(bad.fileName());
  ASSERT_TRUE(player.Open());
  player.Play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, 5000));
  EXPECT_FALSE(player.Error().isEmpty());
}

TEST_F(Players, MediaDialogEnablesTheControlsForAnExistingFile) {
  TMciPlayer mci;
  mci.SetSoundFolder(folder);
  // In mode 0 the given path is dropped: the field text comes back empty and no path is set.
  EXPECT_EQ(mci.Begin(0, QStringLiteral("/old/x.mp3")), QString());
  EXPECT_TRUE(mci.Path().isEmpty());
  EXPECT_FALSE(mci.ControlsEnabled());

  mci.SetFileText(QStringLiteral("missing"));
  // A bare name is put in the sound folder with ".wav" added; the controls are enabled only when
  // that file exists.
  EXPECT_EQ(mci.Path(), folder + QStringLiteral("missing.wav"));
  EXPECT_FALSE(mci.ControlsEnabled());
  mci.SetFileText(QStringLiteral("tone"));
  EXPECT_EQ(mci.Path(), folder + QStringLiteral("tone.wav"));
  EXPECT_TRUE(mci.ControlsEnabled());
  // An explicit extension is kept, so "tone.mp3" points to a file that is not there.
  mci.SetFileText(QStringLiteral("tone.mp3"));
  EXPECT_EQ(mci.Path(), folder + QStringLiteral("tone.mp3"));
  EXPECT_FALSE(mci.ControlsEnabled());

  // Edit mode keeps the object's file, whatever folder it is in.
  EXPECT_EQ(mci.Begin(1, folder + QStringLiteral("tone.wav")), QStringLiteral("tone"));
  EXPECT_TRUE(mci.ControlsEnabled());
  // A chosen file is taken whole.
  EXPECT_EQ(mci.ChooseFile(QStringLiteral("/music/a.mp3")), QStringLiteral("a"));
  EXPECT_EQ(mci.Path(), QStringLiteral("/music/a.mp3"));
  EXPECT_FALSE(mci.ControlsEnabled());
}

TEST_F(Players, MediaDialogPlayPauseStopAndTheBar) {
  TMciPlayer mci;
  mci.SetSoundFolder(folder);
  mci.Begin(0, QString());
  // A missing file: play does nothing.
  mci.SetFileText(QStringLiteral("missing"));
  // With the target file missing, Play leaves the model not playing.
  mci.Play();
  EXPECT_FALSE(mci.Playing());

  QSignalSpy length(&mci, &TMciPlayer::LengthChanged);
  mci.SetFileText(QStringLiteral("tone"));
  mci.Play();
  EXPECT_TRUE(mci.Playing());
  // The length is also learned asynchronously; the spy shows it was announced at least once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return mci.Length() > 0; }, 5000));
  EXPECT_GE(length.count(), 1);
  EXPECT_NEAR(mci.Length(), 1000, 50);

  mci.Pause();
  EXPECT_TRUE(mci.Player().IsPaused());
  // Pause toggles: a second call resumes playing.
  mci.Pause();
  EXPECT_TRUE(mci.Player().IsPlaying());

  // Moving the bar while playing plays on from there.
  mci.Seek(500);
  EXPECT_TRUE(mci.Player().IsPlaying());
  mci.Stop();
  EXPECT_FALSE(mci.Playing());
  EXPECT_FALSE(mci.Player().IsPlaying());
  // Moving it while stopped only seeks.
  mci.Seek(250);
  EXPECT_FALSE(mci.Player().IsPlaying());
  EXPECT_FALSE(mci.Playing());

  // Closing the dialog closes the player and clears the playing state.
  mci.Closed();
  EXPECT_FALSE(mci.Player().IsOpen());
  EXPECT_FALSE(mci.Playing());
}

}  // namespace
}  // namespace vidoka::media::test
