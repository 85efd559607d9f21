// Fuzz entry for the media formats. The input is three parts separated by
// NUL bytes: a play string, a song text and the bytes of a wave file.
// - The play string is parsed and encoded with the default settings and
//   with a pitch glide on a percussion instrument; the events must be sorted
//   (program changes first at equal times), every value in range, and the
//   encoded buffer below 64 KB with valid MIDI bytes, its deltas adding up
//   to no more than the last event's time.
// - The song text must read back the same after writing it, and its play
//   string must parse.
// - The wave bytes are read by the strict reader; what it accepts must lie
//   inside the bytes.
// Nothing may crash, hang, read out of bounds or allocate without limit.
#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "media/Melody.h"
#include "media/PlayString.h"
#include "media/mWave.h"

using namespace vidoka::media;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckPlay(std::string_view text, const TMidiSettings& settings) {
  const TParsedPlay play = ParsePlayString(text, settings);
  for (std::size_t i = 0; i < play.Events.size(); ++i) {
    const TMidiEvent& e = play.Events[i];
    Check(e.Channel <= 15 && e.Time >= 0);
    if (e.Kind == TMidiEvent::TKind::ProgramChange) Check(e.Value >= 0 && e.Value <= 174);
    else Check(e.Value >= 0 && e.Value <= 174);
    if (i > 0) {
      const TMidiEvent& before = play.Events[i - 1];
      Check(before.Time <= e.Time);
      if (before.Time == e.Time && e.Kind == TMidiEvent::TKind::ProgramChange) {
        Check(before.Kind == TMidiEvent::TKind::ProgramChange);
      }
    }
  }
  const std::vector<TStreamEvent> encoded = EncodePlay(play, settings);
  Check(encoded.size() <= static_cast<std::size_t>(kMaxStreamEvents));
  Check(StreamBytes(encoded).size() < static_cast<std::size_t>(kMaxStreamBytes));
  int64_t ticks = 0;
  for (const TStreamEvent& e : encoded) {
    Check((e.Status() & 0x80) != 0 && e.Data1() <= 127 && e.Data2() <= 127 && e.StreamId == 0);
    ticks += e.Delta;
  }
  Check(ticks <= (play.Events.empty() ? 0 : play.Events.back().Time));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t first = input.find('\0');
  const std::string_view playText = input.substr(0, first);
  std::string_view songText;
  std::string_view wave;
  if (first != std::string_view::npos) {
    const std::size_t second = input.find('\0', first + 1);
    songText = input.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    if (second != std::string_view::npos) wave = input.substr(second + 1);
  }

  CheckPlay(playText, TMidiSettings{});
  TMidiSettings glide;
  glide.PitchBend = -77;
  glide.PBDelay = 30;
  glide.PBDuration = 90;
  glide.Instrument = 140;
  glide.Duration = 3;
  CheckPlay(playText, glide);

  const TSong song = SongFromText(songText);
  Check(song.size() <= kMaxSongEntries);
  Check(SongFromText(SongToText(song)) == song);
  CheckPlay(SongToPlayString(songText, 0), TMidiSettings{});

  QByteArray bytes(wave.data(), static_cast<qsizetype>(wave.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TWaveInfo info;
  QString error;
  if (ReadWaveInfo(buffer, QStringLiteral("fuzz"), info, error)) {
    Check(info.DataOffset >= 12 && info.DataOffset + info.DataBytes <= bytes.size());
    Check(info.Channels >= 1 && info.SampleRate >= 1 && info.BlockAlign >= info.Channels);
  } else {
    Check(!error.isEmpty());
  }
  return 0;
}
