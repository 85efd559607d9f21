// PLAY, WHIST and STOP on the page objects reach the media model.
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "RecordingPort.h"
#include "SoundFiles.h"
#include "media/WorldMedia.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Turtle.h"

namespace vidoka::media::test {
namespace {

// Port messages are recorded, the driver sends through the port, and out wraps the driver. The
// driver's clock reads now. ConnectMedia ties the page objects to out.
class PageMedia : public ::testing::Test {
 protected:
  PageMedia() : port(std::make_shared<RecordingPort>()), driver(port), out(driver) {
    driver.SetClock([this] { return now; }, false);
    ConnectMedia(turtles, out);
  }
  template <typename Item>
  Item* Add(world::TItemKind kind, const char* name) {
    std::unique_ptr<world::TLogoItem> item = world::CreateItem(kind);
    item->Name = name;
    return static_cast<Item*>(turtles.AddItem(std::move(item)));
  }
  // now counts thousandths of a millisecond. Each pump moves it on by one millisecond, up to and
  // including ms.
  void RunTo(int64_t ms) {
    for (; now <= ms * 1000; now += 1000) driver.Pump();
  }

  // The members are built in declaration order, so port exists before driver and driver before
  // out, as the constructor's initialisers need.
  int64_t now = 0;
  std::shared_ptr<RecordingPort> port;
  TMidiDriver driver;
  TDriverMidiOut out;
  world::TTurtles turtles;
};

TEST_F(PageMedia, PlayRestartsTheMelodyOnItsChannel) {
  auto* melody = Add<world::TMidiItem>(world::TItemKind::Midi, "Dal");
  melody->Song = "50_32\r\n-1_16\r\n52_64\r\n";
  melody->Instrument = 73;
  melody->Channel = 2;

  EXPECT_TRUE(turtles.PlayObject("DAL"));  // names compare in upper case
  EXPECT_TRUE(driver.IsPlaying());
  EXPECT_EQ(driver.Channel(), 2);
  RunTo(300);
  // 0xC2 is a MIDI program change on channel 2; its first data byte is the instrument.
  EXPECT_EQ(port->With(0xC2).at(0).Data1, 73);
  // Restarting from the beginning.
  EXPECT_TRUE(turtles.PlayObject("Dal"));
  RunTo(2000);
  // The second PLAY at 300 ms restarts note 50 at 301. Note 52 comes 480 ms later, after the
  // 32-length note and the 16-length rest; the run then ends.
  EXPECT_EQ(port->Notes(true), "0:50 301:50 781:52 ");
  EXPECT_FALSE(driver.IsPlaying());

  ASSERT_TRUE(turtles.PlayObject("Dal"));
  EXPECT_TRUE(turtles.WhistObject("Dal"));
  EXPECT_FALSE(driver.IsPlaying());
  ASSERT_TRUE(turtles.PlayObject("Dal"));
  turtles.StopMedia();
  EXPECT_FALSE(driver.IsPlaying());
  // An unknown name plays nothing and returns false.
  EXPECT_FALSE(turtles.PlayObject("Nincs"));
}

TEST_F(PageMedia, SoundAndMediaObjectsGetPlayersThatPlayTheirFiles) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("hang.wav"));
  ASSERT_TRUE(WriteToneFile(file, 1000));
  auto* sound = Add<world::TSoundItem>(world::TItemKind::Sound, "Hang1");
  auto* film = Add<world::TMCIItem>(world::TItemKind::MCI, "Mci1");
  // The sound and media objects got their players when they were added, through ConnectMedia.
  ASSERT_TRUE(sound->Player);
  ASSERT_TRUE(film->Player);
  sound->FileName = platform::ToCp1250(file);
  film->FileName = platform::ToCp1250(file);

  // The cast reaches the inner player, whose state the test checks.
  auto& soundPlayer = static_cast<TPagePlayer&>(*sound->Player).Player();
  auto& filmPlayer = static_cast<TPagePlayer&>(*film->Player).Player();
  ASSERT_TRUE(turtles.PlayObject("Hang1"));
  EXPECT_EQ(sound->Player->FileName(), sound->FileName);
  EXPECT_TRUE(soundPlayer.IsPlaying());
  ASSERT_TRUE(turtles.PlayObject("Mci1"));
  EXPECT_TRUE(filmPlayer.IsPlaying());

  // WHIST: the sound stops, the media player closes.
  turtles.WhistObject("Hang1");
  EXPECT_FALSE(soundPlayer.IsPlaying());
  // WHIST stops the sound but keeps its file open; for the media object it closes the player.
  EXPECT_TRUE(soundPlayer.IsOpen());
  turtles.WhistObject("Mci1");
  EXPECT_FALSE(filmPlayer.IsOpen());

  // A missing file plays nothing.
  sound->FileName = platform::ToCp1250(dir.filePath(QStringLiteral("none.wav")));
  turtles.PlayObject("Hang1");
  // PLAY with a missing file leaves the sound player silent.
  EXPECT_FALSE(soundPlayer.IsPlaying());
}

}  // namespace
}  // namespace vidoka::media::test
