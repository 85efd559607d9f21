// Melodies rendered offline through the real FluidSynth and SoundFont.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "media/FluidSynth.h"
#include "media/MidiRenderer.h"

namespace vidoka::media::test {
namespace {

constexpr int kRate = TFluidSynth::kSampleRate;

// The loudness (RMS of both channels, in sample units) of the stereo
// samples from..to milliseconds.
double Loudness(const std::vector<int16_t>& stereo, int fromMs, int toMs) {
  const std::size_t from = static_cast<std::size_t>(fromMs) * kRate / 1000 * 2;
  const std::size_t to = std::min(stereo.size(), static_cast<std::size_t>(toMs) * kRate / 1000 * 2);
  if (to <= from) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(stereo[i]) * stereo[i];
  return std::sqrt(sum / double(to - from));
}

// A renderer collecting its samples in memory.
struct MemoryRender {
  std::vector<int16_t> samples;
  std::unique_ptr<TMidiRenderer> renderer = std::make_unique<TMidiRenderer>(
      [this](const int16_t* s, std::size_t frames) { samples.insert(samples.end(), s, s + frames * 2); });
};

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    ASSERT_TRUE(render.renderer->Ready()) << render.renderer->Error().toStdString();
  }
  MemoryRender render;
};

TEST_F(Render, SoundWhereTheNotesAreAndSilenceAfter) {
  TMidiRenderer& renderer = *render.renderer;
  const std::vector<int16_t>& samples = render.samples;
  // Church organ: key 50 from 0 to 500 ms, key 52 from 320 to 820 ms.
  ASSERT_TRUE(renderer.Driver().PlayString("I19,0,N50,32,N52"));
  // As a run would: the clock moves in small steps.
  for (int64_t us = 0; us <= 3000000; us += 5000) renderer.AdvanceTo(us);
  EXPECT_FALSE(renderer.Driver().IsPlaying());
  ASSERT_EQ(samples.size(), std::size_t{3} * kRate * 2);

  // Sound all through the notes...
  for (int ms = 50; ms < 800; ms += 50) {
    EXPECT_GT(Loudness(samples, ms, ms + 50), 500.0) << ms;
  }
  // ... louder while both sound than while the first sounds alone...
  EXPECT_GT(Loudness(samples, 350, 480), 1.2 * Loudness(samples, 100, 300));
  // ... dying away after the last note off, near silence (about -90 dB)
  // once the release and the reverberation have ended.
  EXPECT_LT(Loudness(samples, 1000, 1100), Loudness(samples, 700, 800) / 10);
  EXPECT_LT(Loudness(samples, 2000, 3000), 2.0);
}

TEST_F(Render, ThePaceOfTheClockDoesNotChangeTheSound) {
  // Every message takes effect at its own time, however seldom the clock
  // is moved on: stepping by 5 ms and by 250 ms render the same samples.
  MemoryRender coarse;
  for (MemoryRender* r : {&render, &coarse}) {
    ASSERT_TRUE(r->renderer->Driver().PlayString("C,7,E,13,G;30,N70"));
  }
  for (int64_t us = 0; us <= 1500000; us += 5000) render.renderer->AdvanceTo(us);
  for (int64_t us = 0; us <= 1500000; us += 250000) coarse.renderer->AdvanceTo(us);
  ASSERT_EQ(render.samples.size(), coarse.samples.size());
  EXPECT_TRUE(render.samples == coarse.samples);
  EXPECT_GT(Loudness(render.samples, 0, 500), 500.0);
}

TEST_F(Render, FinishPlaysToTheEndAndRendersTheTail) {
  TMidiRenderer& renderer = *render.renderer;
  ASSERT_TRUE(renderer.Driver().PlayString("C;20,20;E;20"));
  renderer.Finish(60'000'000, 5'000'000);
  EXPECT_FALSE(renderer.Driver().IsPlaying());
  // The notes end at 400 ms; the sound dies away well before the 5 s limit.
  const double seconds = double(render.samples.size()) / 2 / kRate;
  EXPECT_GT(seconds, 0.5);
  EXPECT_LT(seconds, 4.0);
  EXPECT_GT(Loudness(render.samples, 0, 400), 500.0);

  // A play that loops for ever is stopped at the limit.
  MemoryRender loop;
  loop.renderer->Driver().SetLoops(0);
  ASSERT_TRUE(loop.renderer->Driver().PlayString("C;10"));
  loop.renderer->Finish(2'000'000, 1'000'000);
  EXPECT_FALSE(loop.renderer->Driver().IsPlaying());
  EXPECT_GE(loop.samples.size(), std::size_t{2} * kRate * 2);
  EXPECT_LE(loop.samples.size(), std::size_t{3} * kRate * 2 + 2 * 4096);
}

TEST(RenderPort, WithoutASoundFontNothingOpens) {
  TFluidRenderPort port(nullptr, "/nonexistent/none.sf2");
  EXPECT_FALSE(port.Ready());
  EXPECT_FALSE(port.Open());
  EXPECT_FALSE(port.Error().isEmpty());
  TMidiDriver driver(std::shared_ptr<TMidiPort>(&port, [](TMidiPort*) {}));
  EXPECT_FALSE(driver.MidiAvailable());
  EXPECT_FALSE(driver.PlayString("C"));
}

TEST(RenderPort, FramesFollowTheClock) {
  EXPECT_EQ(FrameAt(0), 0);
  EXPECT_EQ(FrameAt(-5), 0);
  EXPECT_EQ(FrameAt(1000000), kRate);
  EXPECT_EQ(FrameAt(10000), kRate / 100);
  // No overflow for a clock of days.
  EXPECT_EQ(FrameAt(int64_t{86400} * 1000000), int64_t{86400} * kRate);
}

}  // namespace
}  // namespace vidoka::media::test
