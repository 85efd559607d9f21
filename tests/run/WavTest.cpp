// vidoka-run --wav: what the melody objects play, rendered by FluidSynth on
// the run's virtual clock into a wave file.
#include <gmock/gmock.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "RunFixture.h"
#include "media/mWave.h"
#include "world/LogoItem.h"
#include "world/Project.h"

namespace vidoka::run::test {
namespace {

constexpr int kRate = 44100;

class WavRunTest : public RunTest {
 protected:
  // A project with one melody object: key 60 for 50 ticks at 0 s, a rest,
  // and key 67 at 1.5 s (each note sounds for 0.5 s).
  QString WriteMelodyProject() {
    const QString file = dir.filePath(QStringLiteral("dal.lgx"));
    world::TTurtles turtles;
    auto item = world::CreateItem(world::TItemKind::Midi);
    auto* midi = static_cast<world::TMidiItem*>(item.get());
    midi->Name = "Dallam";
    midi->Song = "60_50\r\n-1_100\r\n67_50\r\n";
    midi->Instrument = 0;
    turtles.AddItem(std::move(item));
    QString error;
    EXPECT_TRUE(world::SaveProjectFile(turtles, "", file, &error)) << error.toStdString();
    return file;
  }

  // The loudest sample (either channel) of the frames in [from, to) seconds.
  static int Peak(const std::vector<int16_t>& samples, double from, double to) {
    const std::size_t first = static_cast<std::size_t>(from * kRate) * 2;
    const std::size_t last = std::min(samples.size(), static_cast<std::size_t>(to * kRate) * 2);
    int peak = 0;
    for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
  }
};

// The melody started by PLAY sounds where its notes are, on the run's own
// clock, and the file ends once the last note has died away.
TEST_F(WavRunTest, PlayedMelodyIsRenderedWhereItsNotesAre) {
  const QString project = WriteMelodyProject();
  const QString wav = dir.filePath(QStringLiteral("dal.wav"));
  // The run ends at once; the tune plays on to its end before the file is
  // written.
  const Result r = Run({QStringLiteral("--project"), project, QStringLiteral("--wav"), wav,
                        QStringLiteral("PLAY \"Dallam")});
  ASSERT_EQ(r.exit, 0) << r;
  EXPECT_EQ(r.err, QString()) << r;

  media::TWaveInfo info;
  std::vector<int16_t> samples;
  QString error;
  ASSERT_TRUE(media::ReadWavePcm16(wav, info, samples, error)) << error.toStdString();
  EXPECT_EQ(info.FormatTag, 1);
  EXPECT_EQ(info.Channels, 2);
  EXPECT_EQ(info.SampleRate, kRate);
  EXPECT_EQ(info.BitsPerSample, 16);
  EXPECT_EQ(info.BlockAlign, 4);
  EXPECT_EQ(info.DataOffset, 44);
  EXPECT_EQ(QFileInfo(wav).size(), 44 + info.DataBytes);

  // Second note at 1.5 s for 0.5 s, then its release: the file ends within
  // a few seconds of it.
  const double seconds = static_cast<double>(info.DurationMs()) / 1000.0;
  EXPECT_GT(seconds, 2.0);
  EXPECT_LT(seconds, 7.5);

  // Loudness while each note sounds, in dB below full scale.
  auto rmsDb = [&](double from, double to) {
    const std::size_t first = static_cast<std::size_t>(from * kRate) * 2;
    const std::size_t last = std::min(samples.size(), static_cast<std::size_t>(to * kRate) * 2);
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
    const std::size_t n = last > first ? last - first : 0;
    return n ? 20 * std::log10(std::sqrt(sum / n) / 32768.0) : -200.0;
  };
  std::printf("wave: rms first note %.1f dBFS, second note %.1f dBFS\n", rmsDb(0.0, 0.5), rmsDb(1.5, 2.0));
  const int first = Peak(samples, 0.0, 0.5);
  const int gap = Peak(samples, 1.2, 1.48);
  const int second = Peak(samples, 1.52, 2.0);
  std::printf("wave: %.2f s, peaks: first note %d, gap %d, second note %d\n", seconds, first, gap, second);
  EXPECT_GT(first, 1000);
  EXPECT_GT(second, 1000);
  // Between the notes the first has died down well below either.
  EXPECT_LT(gap * 4, std::min(first, second));
  // Nothing before the first note: the tune starts with the run.
  EXPECT_GT(Peak(samples, 0.0, 0.05), 100);
}

// Without a melody that plays, the file is a valid wave of silence.
TEST_F(WavRunTest, RunWithoutMelodyWritesSilence) {
  const QString wav = dir.filePath(QStringLiteral("csend.wav"));
  const Result r = Run({QStringLiteral("--wav"), wav, QStringLiteral("REPEAT 100 [FD 1]")});
  ASSERT_EQ(r.exit, 0) << r;
  media::TWaveInfo info;
  std::vector<int16_t> samples;
  QString error;
  ASSERT_TRUE(media::ReadWavePcm16(wav, info, samples, error)) << error.toStdString();
  // FluidSynth's dither at most.
  EXPECT_LE(Peak(samples, 0.0, 1000.0), 2);
}

// The time of the first sample louder than the threshold, in seconds from
// `from`; -1 when there is none.
double Onset(const std::vector<int16_t>& samples, double from, int threshold) {
  for (std::size_t i = static_cast<std::size_t>(from * kRate) * 2; i < samples.size(); ++i) {
    if (std::abs(static_cast<int>(samples[i])) > threshold) return static_cast<double>(i / 2) / kRate;
  }
  return -1;
}

// The tune starts when the run reaches PLAY on its virtual clock (a pass is
// 0.5 ms): 3000 turns of a loop come first, and the notes keep their
// distance of 1.5 s.
TEST_F(WavRunTest, TuneStartsOnTheRunsClock) {
  const QString project = WriteMelodyProject();
  const QString wav = dir.filePath(QStringLiteral("kesobb.wav"));
  const Result r = Run({QStringLiteral("--project"), project, QStringLiteral("--wav"), wav,
                        QStringLiteral("REPEAT 3000 [FD 0] PLAY \"Dallam")});
  ASSERT_EQ(r.exit, 0) << r;
  media::TWaveInfo info;
  std::vector<int16_t> samples;
  QString error;
  ASSERT_TRUE(media::ReadWavePcm16(wav, info, samples, error)) << error.toStdString();
  const double first = Onset(samples, 0.0, 300);
  ASSERT_GE(first, 1.5) << "3000 passes are at least 1.5 s";
  EXPECT_LT(first, 4.0);
  const double second = Onset(samples, first + 1.4, 300);
  EXPECT_NEAR(second - first, 1.5, 0.02);
}

// A name that is not a regular file is refused before anything runs, and
// an existing file is replaced whole.
TEST_F(WavRunTest, WaveFileRules) {
  Result r = Run({QStringLiteral("--wav"), dir.path(), QStringLiteral("PRINT 1")});
  EXPECT_EQ(r.exit, 2) << r;
  EXPECT_TRUE(r.err.contains(dir.path())) << r;
  EXPECT_EQ(r.out, QString()) << r;

  const QString missingFolder = dir.filePath(QStringLiteral("nincs/dal.wav"));
  r = Run({QStringLiteral("--wav"), missingFolder, QStringLiteral("PRINT 1")});
  EXPECT_EQ(r.exit, 2) << r;
  EXPECT_TRUE(r.err.contains(missingFolder)) << r;

  const QString old = dir.filePath(QStringLiteral("regi.wav"));
  {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a wave");
  }
  r = Run({QStringLiteral("--wav"), old, QStringLiteral("PRINT 1")});
  EXPECT_EQ(r.exit, 0) << r;
  media::TWaveInfo info;
  QString error;
  EXPECT_TRUE(media::ReadWaveInfo(old, info, error)) << error.toStdString();
  // No temporary file is left beside it.
  EXPECT_THAT(QDir(dir.path()).entryList(QDir::Files), testing::UnorderedElementsAre(QStringLiteral("regi.wav")));
}

TEST_F(WavRunTest, HelpNamesTheWaveOption) {
  const Result r = Run({QStringLiteral("--help")});
  EXPECT_TRUE(r.out.contains(QStringLiteral("--wav FILE"))) << r;
  EXPECT_TRUE(r.out.contains(QStringLiteral("FluidSynth"))) << r;
}

}  // namespace
}  // namespace vidoka::run::test
