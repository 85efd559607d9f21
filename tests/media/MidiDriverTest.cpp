// The MIDI driver on a virtual clock and on its own timer, the live note
// sender, and the live FluidSynth output of this machine.
#include <QTest>

#include <gtest/gtest.h>

#include "RecordingPort.h"
#include "media/FluidPort.h"
#include "media/MidiDriver.h"
#include "media/Midiout.h"

namespace vidoka::media::test {
namespace {

// A driver on a clock the test moves.
class VirtualDriver : public ::testing::Test {
 protected:
  VirtualDriver() : port(std::make_shared<RecordingPort>()), driver(port) {
    driver.SetClock([this] { return now; }, false);
  }
  // Moves the clock in 1 ms steps, pumping at each.
  void RunTo(int64_t ms) {
    while (now < ms * 1000) {
      now += 1000;
      driver.Pump();
    }
  }

  int64_t now = 0;
  std::shared_ptr<RecordingPort> port;
  TMidiDriver driver;
};

TEST_F(VirtualDriver, PlaysTheTuneAtItsTickTimes) {
  ASSERT_TRUE(driver.PlayString("I19,0,N50,32,N52"));
  EXPECT_TRUE(driver.IsPlaying());
  // The header and what is due at once went out at the start.
  ASSERT_GE(port->messages.size(), 17u);
  EXPECT_EQ(port->messages[0].Status, 0xB0);
  EXPECT_EQ(port->messages[0].Data1, 121);
  EXPECT_EQ(port->With(0xC0).size(), 1u);
  EXPECT_EQ(port->With(0xC0)[0].Data1, 19);
  EXPECT_EQ(port->Notes(true), "0:50 ");

  RunTo(1000);
  // 320 ms apart, each sounding 500 ms.
  EXPECT_EQ(port->Notes(true), "0:50 320:52 ");
  EXPECT_EQ(port->Notes(false), "500:50 820:52 ");
  EXPECT_FALSE(driver.IsPlaying());
  EXPECT_EQ(port->users, 0);
  EXPECT_EQ(port->log.back(), "close");
}

TEST_F(VirtualDriver, EventsGoOutAtTheirOwnTimesWhateverThePace) {
  // Pumped only every 100 ms, the port still learns each message's time.
  ASSERT_TRUE(driver.PlayString("C,3,E,7,G"));
  for (now = 0; now <= 1000000; now += 100000) driver.Pump();
  EXPECT_EQ(port->Notes(true), "0:48 30:52 100:55 ");
  EXPECT_EQ(port->Notes(false), "500:48 530:52 600:55 ");
}

TEST_F(VirtualDriver, LoopsPlayTheBufferAgain) {
  driver.SetLoops(3);
  ASSERT_TRUE(driver.PlayString("C;20"));
  RunTo(2000);
  EXPECT_EQ(port->Notes(true), "0:48 200:48 400:48 ");
  EXPECT_FALSE(driver.IsPlaying());
  // Every round begins with the header again.
  EXPECT_EQ(port->With(0xB9).size(), 3u * 3);
}

TEST_F(VirtualDriver, LoopsZeroRepeatsUntilStopped) {
  driver.SetLoops(0);
  ASSERT_TRUE(driver.PlayString("C;10"));
  RunTo(1000);
  EXPECT_TRUE(driver.IsPlaying());
  // A round of 10 ticks: the eleventh has begun at 1000 ms.
  EXPECT_EQ(port->Notes(true), "0:48 100:48 200:48 300:48 400:48 500:48 600:48 700:48 800:48 900:48 1000:48 ");
  driver.Stop();
  EXPECT_FALSE(driver.IsPlaying());
  EXPECT_EQ(port->log.back(), "close");
  EXPECT_EQ(port->users, 0);
  const std::size_t sent = port->messages.size();
  RunTo(2000);
  EXPECT_EQ(port->messages.size(), sent);
}

TEST_F(VirtualDriver, ALoopOfNoLengthDoesNotHoldTheThread) {
  driver.SetLoops(0);
  // Only a program: every event is due at once, round after round.
  ASSERT_TRUE(driver.PlayString("I5"));
  RunTo(100);
  EXPECT_TRUE(driver.IsPlaying());
  // One round per tick.
  EXPECT_EQ(port->With(0xC0).size(), 11u);
  driver.Stop();
}

TEST_F(VirtualDriver, StopReleasesEveryNoteAndClosesTheStream) {
  ASSERT_TRUE(driver.PlayString("C;500,E"));
  RunTo(100);
  port->log.clear();
  driver.Stop();
  EXPECT_FALSE(driver.IsPlaying());
  EXPECT_EQ(port->log, (std::vector<std::string>{"reset", "close"}));
  EXPECT_FALSE(driver.NextEventUs().has_value());
  // Stopping again, or when idle, does nothing.
  driver.Stop();
  EXPECT_EQ(port->log.size(), 2u);
}

TEST_F(VirtualDriver, ANewPlayEndsTheOneBefore) {
  ASSERT_TRUE(driver.PlayString("C;500"));
  RunTo(100);
  ASSERT_TRUE(driver.PlayString("E"));
  EXPECT_EQ(port->users, 1);
  RunTo(1000);
  // The first note never got its own note off: the reset released it.
  EXPECT_EQ(port->Notes(true), "0:48 100:52 ");
  EXPECT_EQ(port->Notes(false), "600:52 ");
}

TEST_F(VirtualDriver, APlayThatStartsNothingLeavesTheDriverReady) {
  EXPECT_FALSE(driver.PlayString("N200"));
  EXPECT_FALSE(driver.PlayString(""));
  EXPECT_FALSE(driver.IsPlaying());
  EXPECT_TRUE(port->messages.empty());
  // The next play is not refused.
  EXPECT_TRUE(driver.PlayString("C"));

  // Nor after a port that would not open.
  driver.Stop();
  port->available = false;
  EXPECT_FALSE(driver.PlayString("C"));
  port->available = true;
  EXPECT_TRUE(driver.PlayString("C"));
}

TEST_F(VirtualDriver, WithoutAnOutputNothingElseChanges) {
  port->available = false;
  EXPECT_FALSE(driver.MidiAvailable());
  EXPECT_FALSE(driver.SetDevice(0));
  EXPECT_EQ(driver.Device(), 0);
  EXPECT_FALSE(driver.PlayString("C,E,G"));
  EXPECT_FALSE(driver.PlayNote(60));
  EXPECT_FALSE(driver.IsPlaying());
  EXPECT_TRUE(port->messages.empty());
  EXPECT_EQ(port->users, 0);
  EXPECT_EQ(driver.Channel(), 0);
}

TEST_F(VirtualDriver, MidiAvailableAndSetDevice) {
  EXPECT_TRUE(driver.MidiAvailable());
  EXPECT_EQ(port->users, 0);  // opened and closed again
  EXPECT_TRUE(driver.SetDevice(-1));
  EXPECT_TRUE(driver.SetDevice(0));
  EXPECT_FALSE(driver.SetDevice(1));
  ASSERT_TRUE(driver.PlayString("C"));
  port->available = false;
  EXPECT_TRUE(driver.MidiAvailable());  // a stream is open
}

TEST_F(VirtualDriver, PlayAndPlayNote) {
  driver.SetInstrument(24);
  driver.SetNote(TMGNote::mgGsharp);
  driver.SetOctave(5);
  driver.SetDuration(20);
  ASSERT_TRUE(driver.Play());
  RunTo(500);
  EXPECT_EQ(port->Notes(true), "0:68 ");
  EXPECT_EQ(port->Notes(false), "200:68 ");
  EXPECT_EQ(port->With(0xC0).at(0).Data1, 24);

  // On the percussion channel the note is not preceded by the instrument
  // (the buffer still begins with a program change: the encoder's).
  port->messages.clear();
  driver.SetChannel(mgCh10);
  ASSERT_TRUE(driver.PlayNote(40));
  RunTo(1000);
  EXPECT_EQ(port->With(0x99).size(), 2u);
}

TEST_F(VirtualDriver, PropertiesAreClampedToTheirRanges) {
  driver.SetVolume(150);
  driver.SetPan(-300);
  driver.SetReverb(-1);
  driver.SetChorus(101);
  driver.SetModulation(1000);
  driver.SetPitchBend(500);
  driver.SetPBDelay(-5);
  driver.SetPBDuration(200);
  driver.SetOctave(11);
  driver.SetInstrument(175);
  driver.SetChannel(16);
  driver.SetDuration(-7);  // any value
  driver.SetLoops(-2);
  EXPECT_EQ(driver.Volume(), 100);
  EXPECT_EQ(driver.Pan(), -100);
  EXPECT_EQ(driver.Reverb(), 0);
  EXPECT_EQ(driver.Chorus(), 100);
  EXPECT_EQ(driver.Modulation(), 100);
  EXPECT_EQ(driver.PitchBend(), 120);
  EXPECT_EQ(driver.PBDelay(), 0);
  EXPECT_EQ(driver.PBDuration(), 100);
  EXPECT_EQ(driver.Octave(), 10);
  EXPECT_EQ(driver.Instrument(), 174);
  EXPECT_EQ(driver.Channel(), 15);
  EXPECT_EQ(driver.Duration(), -7);
  EXPECT_EQ(driver.Loops(), -2);
}

TEST_F(VirtualDriver, NegativeLoopsPlayOnce) {
  driver.SetLoops(-2);
  ASSERT_TRUE(driver.PlayString("C;10"));
  RunTo(500);
  EXPECT_EQ(port->Notes(true), "0:48 ");
  EXPECT_FALSE(driver.IsPlaying());
}

TEST(MidiDriverTimer, PacesItselfOnTheSteadyClock) {
  auto port = std::make_shared<RecordingPort>();
  TMidiDriver driver(port);
  ASSERT_TRUE(driver.PlayString("C;5,5;E,5;G"));
  // Only what is due at once has gone out yet.
  EXPECT_EQ(port->With(0x90).size(), 1u);
  // The driver's own timer sends the rest while the event loop runs.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.IsPlaying(); }, 5000));
  EXPECT_EQ(port->With(0x90).size(), 6u);
  // Keys in the order of their times.
  std::string keys;
  for (const auto& m : port->With(0x90)) keys += std::to_string(m.Data1) + (m.Data2 ? "+ " : "- ");
  EXPECT_EQ(keys, "48+ 48- 52+ 52- 55+ 55- ");
}

// ---- The live note sender -------------------------------------------------------------

TEST(TmMidiOut, NotesAreReleasedAfterTheirTicks) {
  auto port = std::make_shared<RecordingPort>();
  TmMidiOut out(port);
  ASSERT_TRUE(out.OpenDefault());
  out.StartNote(9, 0, 3, 40);
  out.StartNote(0, 73, 1, 60);
  ASSERT_EQ(port->messages.size(), 4u);
  EXPECT_EQ(port->messages[0].Status, 0xC9);
  EXPECT_EQ(port->messages[1].Status, 0x99);
  EXPECT_EQ(port->messages[1].Data1, 40);
  EXPECT_EQ(port->messages[1].Data2, 127);

  out.Tick();  // 60 reaches 0
  ASSERT_EQ(port->messages.size(), 6u);
  EXPECT_EQ(port->messages[4].Status, 0xC0);
  EXPECT_EQ(port->messages[4].Data1, 73);
  EXPECT_EQ(port->messages[5].Status, 0x80);
  EXPECT_EQ(port->messages[5].Data1, 60);
  EXPECT_EQ(port->messages[5].Data2, 127);
  EXPECT_EQ(out.Pending().size(), 1u);

  out.Tick();
  EXPECT_EQ(port->messages.size(), 6u);
  out.Tick();
  EXPECT_EQ(port->messages.size(), 8u);
  EXPECT_EQ(port->messages[7].Status, 0x89);
  EXPECT_TRUE(out.Pending().empty());
}

TEST(TmMidiOut, EdgeCases) {
  auto port = std::make_shared<RecordingPort>();
  TmMidiOut out(port);
  // Not open: nothing is sent or kept.
  out.StartNote(0, 0, 1, 60);
  out.SendShort(0x90, 1, 1);
  EXPECT_TRUE(port->messages.empty());
  EXPECT_TRUE(out.Pending().empty());

  ASSERT_TRUE(out.OpenDefault());
  ASSERT_TRUE(out.OpenDefault());  // opening again closes first
  EXPECT_EQ(port->users, 1);
  // Zero and negative counts end at the next tick; bytes are masked.
  out.StartNote(17, 200, 0, 200);
  out.StartNote(0, 0, -4, 61);
  EXPECT_EQ(port->messages[0].Status, 0xC1);
  EXPECT_EQ(port->messages[0].Data1, 200 & 0x7F);
  EXPECT_EQ(port->messages[1].Data1, 200 & 0x7F);
  out.Tick();
  EXPECT_TRUE(out.Pending().empty());
  EXPECT_EQ(port->With(0x80, 0xF0).size(), 2u);

  out.StartNote(0, 0, 5, 62);
  out.ClearPending();
  const std::size_t sent = port->messages.size();
  out.Tick();
  EXPECT_EQ(port->messages.size(), sent);

  out.CloseOutput();
  EXPECT_EQ(port->users, 0);
  EXPECT_EQ(port->log.back(), "close");
  out.SendShort(0x90, 60, 100);
  EXPECT_EQ(port->messages.size(), sent);
}

// ---- FluidSynth through the sound device -----------------------------------------------

TEST(FluidLivePort, DriverAgreesWithTheDevice) {
  // This machine may or may not have a sound device; either way the driver
  // must follow the port: without one MidiAvailable is false and nothing
  // else changes.
  auto port = std::make_shared<TFluidLivePort>();
  const bool device = port->Open();
  if (device) port->Close();
  EXPECT_EQ(port->Users(), 0);
  if (!device) {
    EXPECT_FALSE(port->Error().isEmpty());
  }

  TMidiDriver driver(port);
  EXPECT_EQ(driver.MidiAvailable(), device);
  EXPECT_EQ(driver.PlayString("C,E,G"), device);
  EXPECT_EQ(driver.IsPlaying(), device);
  driver.Stop();
  EXPECT_FALSE(driver.IsPlaying());
  EXPECT_EQ(port->Users(), 0);

  TmMidiOut out(port);
  EXPECT_EQ(out.OpenDefault(), device);
  out.StartNote(0, 0, 1, 60);
  EXPECT_EQ(out.Pending().size(), device ? 1u : 0u);
}

TEST(FluidLivePort, SharedByEveryUserOfTheProgram) {
  const std::shared_ptr<TMidiPort> a = SharedLivePort();
  const std::shared_ptr<TMidiPort> b = SharedLivePort();
  EXPECT_EQ(a.get(), b.get());
}

}  // namespace
}  // namespace vidoka::media::test
