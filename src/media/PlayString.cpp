/*
 * Turns a play string into timed MIDI events, and those events into the stream-event buffer.
 * ParsePlayString splits the normalised text at commas. TParser completes each item from the
 * previous one, tracks octave and percussion, and appends events with absolute tick times, which
 * are then stably sorted. EncodePlay puts controller setup from the settings in front, turns the
 * times into deltas and, for a single chord, can insert a pitch-bend glide. StreamBytes writes the
 * buffer out byte by byte.
 */
#include "media/PlayString.h"

#include <algorithm>
#include <array>
#include <string>

#include "media/Decimal.h"

namespace vidoka::media {
namespace {

using TKind = TMidiEvent::TKind;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Trimmed, upper-cased, without any blank.
std::string Normalise(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return out;
}

// The parser's running state.
struct TParser {
  const TMidiSettings& settings;
  TParsedPlay play;
  int64_t time = 0;
  // Delta and length of the last accepted item, filling in what later items leave out; lastLength
  // starts at the settings' Duration.
  int32_t lastDelta = 0;
  int32_t lastLength;
  int32_t octave;
  // The percussion sound that the notes play as, or -1 for ordinary notes.
  int32_t percussion = -1;

  explicit TParser(const TMidiSettings& s)
      : settings(s), lastLength(s.Duration), octave(s.Octave) {
    // An instrument from 128 on makes every note a drum sound until a program changes it; on
    // channel 10 the keys already are drums, so percussion stays -1.
    if (s.Instrument >= mgAcousticBassDrum && s.Channel != mgCh10) percussion = s.Instrument;
  }

  // The key of a note name with or without its octave; -1 when it is none.
  // A valid octave becomes the current octave.
  int32_t NoteKey(std::string sound) {
    if (sound.empty()) return -1;
    if (!IsDigit(sound.back())) sound += std::to_string(octave);
    // A second character that is no digit belongs to the name, e.g. "C#5" gives name "C#" and
    // octave "5"; "E" with octave 4 first becomes "E4".
    const std::size_t nameLength = sound.size() >= 2 && !IsDigit(sound[1]) ? 2 : 1;
    // Only a note name sets the octave: the sound field of a bare number
    // ("250" reads as 250;50) must not.
    const int semitone = NoteSemitone(std::string_view(sound).substr(0, nameLength));
    if (semitone < 0) return -1;
    const std::optional<int32_t> newOctave = ParseInt32(std::string_view(sound).substr(nameLength));
    if (!newOctave || *newOctave < 0 || *newOctave > 10) return -1;
    octave = *newOctave;
    // C4 gives 12*4+0 = 48; in octave 10, G gives 127 and G# gives 128, which is rejected.
    const int32_t key = 12 * octave + semitone;
    return key <= 127 ? key : -1;
  }

  void Item(std::string_view given) {
    // Complete the item to "delta;sound;length".
    std::string item;
    // An empty item, or one starting with a letter, is only a sound; one starting with ';' omits
    // just the delta.
    const bool bare = given.empty() || (!IsDigit(given[0]) && given[0] != ';');
    if (bare || given[0] == ';') item.append(std::to_string(lastDelta));
    if (bare) item.push_back(';');
    item.append(given);
    // With lastDelta 0 and lastLength 50, "E" becomes "0;E;50" and "10;E" becomes "10;E;50".
    if (std::count(item.begin(), item.end(), ';') <= 1) item.push_back(';');
    if (item.back() == ';') item.append(std::to_string(lastLength));

    const std::size_t first = item.find(';');
    const std::size_t second = item.find(';', first + 1);
    const std::string_view whole(item);
    const std::string_view deltaText = whole.substr(0, first);
    const std::string_view sound = whole.substr(first + 1, second == std::string::npos
                                                              ? std::string::npos
                                                              : second - first - 1);
    const std::string_view lengthText =
        second == std::string::npos ? std::string_view() : whole.substr(second + 1);

    const int32_t delta = ParseInt32(deltaText).value_or(-1);
    if (delta >= 0) {
      lastDelta = delta;
      if (delta != 0) play.SingleChord = false;
    }
    const int32_t length = ParseInt32(lengthText).value_or(-1);
    // A length of 0 is no error: the item plays with the previous length.
    if (length > 0) {
      if (length != lastLength) play.SingleChord = false;
      lastLength = length;
    }

    int32_t program = -1;
    int32_t key = -1;
    // 'I' followed by a number is a program 0 ... 174, 'N' followed by a number is a raw key 0 ...
    // 127, and anything else is a note name.
    if (!sound.empty() && sound[0] == 'I') {
      const std::optional<int32_t> value = ParseInt32(sound.substr(1));
      if (value && *value >= 0 && *value <= mgOpenTriangle) program = *value;
    } else if (!sound.empty() && sound[0] == 'N') {
      const std::optional<int32_t> value = ParseInt32(sound.substr(1));
      if (value && *value >= 0 && *value <= 127) key = *value;
    } else {
      key = NoteKey(std::string(sound));
    }
    // A skipped item leaves time unchanged, though its delta and length were already remembered
    // above.
    if (delta < 0 || length < 0 || (program < 0 && key < 0)) return;

    time += lastDelta;
    if (key >= 0) {
      const bool drum = percussion >= 0;
      const int32_t value = drum ? percussion : key;
      // Drum notes carry the percussion number instead of a key and go to channel 10; EncodePlay
      // turns the number into a drum key.
      const TMGChannel channel = drum ? mgCh10 : settings.Channel;
      play.Events.push_back({time, TKind::NoteOn, value, channel});
      play.Events.push_back({time + lastLength, TKind::NoteOff, value, channel});
      return;
    }
    // On the percussion channel itself every key already is a drum sound:
    // programs change nothing there.
    if (settings.Channel == mgCh10) return;
    // A drum program switches the notes to percussion and is put on channel 10, where EncodePlay
    // drops it; any other program switches percussion off.
    percussion = program >= mgAcousticBassDrum ? program : -1;
    play.Events.push_back({time, TKind::ProgramChange, program,
                           percussion >= 0 ? mgCh10 : settings.Channel});
  }
};

void SortEvents(std::vector<TMidiEvent>& events) {
  // Stable, so that at equal times notes keep the order of the string: a
  // note ending where the next one on the same key begins is switched off
  // before it is struck again.
  std::stable_sort(events.begin(), events.end(), [](const TMidiEvent& a, const TMidiEvent& b) {
    if (a.Time != b.Time) return a.Time < b.Time;
    // At equal times a program change comes before the notes, so notes struck at that time already
    // use it.
    return a.Kind == TKind::ProgramChange && b.Kind != TKind::ProgramChange;
  });
}

uint8_t Byte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 127)); }

uint32_t Delta32(int64_t ticks) { return static_cast<uint32_t>(std::clamp<int64_t>(ticks, 0, UINT32_MAX)); }

}  // namespace

int NoteSemitone(std::string_view name) {
  struct TName {
    std::string_view name;
    int semitone;
  };
  // Sharps are written + or #, flats -; only the pairs listed count, so "E+" or "C-" is no note.
  static constexpr std::array<TName, 22> kNames = {{
      {"C", 0},  {"C+", 1}, {"C#", 1}, {"D", 2},  {"D-", 1},  {"D+", 3},  {"D#", 3}, {"E", 4},
      {"E-", 3}, {"F", 5},  {"F+", 6}, {"F#", 6}, {"G", 7},   {"G-", 6},  {"G+", 8}, {"G#", 8},
      {"A", 9},  {"A-", 8}, {"A+", 10}, {"A#", 10}, {"B", 11}, {"B-", 10},
  }};
  for (const TName& n : kNames) {
    if (n.name == name) return n.semitone;
  }
  return -1;
}

TParsedPlay ParsePlayString(std::string_view text, const TMidiSettings& settings) {
  TParser parser(settings);
  const std::string normal = Normalise(text);
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = normal.find(',', start);
    // Empty items between commas are parsed too but add no event.
    parser.Item(std::string_view(normal).substr(start, comma == std::string::npos ? std::string::npos
                                                                                  : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  SortEvents(parser.play.Events);
  return std::move(parser.play);
}

TParsedPlay SingleNote(int32_t key, const TMidiSettings& settings) {
  TParsedPlay play;
  // Octave 10 reaches key 131; values from 128 on would read as drums.
  key = std::clamp(key, 0, 127);
  if (settings.Channel != mgCh10) {
    play.Events.push_back({0, TKind::ProgramChange, settings.Instrument, settings.Channel});
  }
  play.Events.push_back({0, TKind::NoteOn, key, settings.Channel});
  play.Events.push_back({settings.Duration, TKind::NoteOff, key, settings.Channel});
  SortEvents(play.Events);
  return play;
}

std::vector<TStreamEvent> EncodePlay(const TParsedPlay& play, const TMidiSettings& settings) {
  std::vector<TStreamEvent> out;
  auto add = [&](uint32_t delta, uint32_t event) {
    if (static_cast<int>(out.size()) < kMaxStreamEvents) out.push_back({delta, 0, event});
  };
  const uint8_t channel = settings.Channel & 0x0F;
  auto controller = [&](uint8_t ch, uint8_t number, int32_t value, uint32_t flags = 0) {
    add(0, ShortMessage(static_cast<uint8_t>(0xB0 | ch), number, Byte(value)) | flags);
  };

  // The first event resets all controllers and carries the callback flag, so the sender hears when
  // a round's first event goes out.
  controller(channel, 121, 0, TStreamEvent::kCallbackFlag);
  controller(mgCh10, 121, 0);
  // RPN 0,0 is selected so that data entry 6 sets the pitch-bend range, then RPN 127,127 is
  // selected so that later data entries change nothing.
  controller(channel, 100, 0);
  controller(channel, 101, 0);
  controller(channel, 6, 12);  // pitch-bend range: 12 semitones
  controller(channel, 100, 127);
  controller(channel, 101, 127);
  // Pan -100 gives 64 - 63 = 1, 0 gives 64, and 50 gives 64 + 31 = 95.
  const int32_t pan = 64 + settings.Pan * 63 / 100;
  controller(channel, 10, pan);
  controller(mgCh10, 10, pan);
  controller(channel, 1, settings.Modulation * 127 / 100);
  const int32_t volume = settings.Volume * 127 / 100;
  controller(channel, 7, volume);
  controller(mgCh10, 7, volume);
  controller(channel, 64, settings.Sustain ? 127 : 0);
  controller(channel, 91, settings.Reverb * 127 / 100);
  controller(channel, 93, settings.Chorus * 127 / 100);

  // The settings' instrument is sent only when the play does not open with its own program change;
  // a drum instrument becomes program 127 here.
  if (play.Events.empty() || play.Events.front().Kind != TKind::ProgramChange) {
    const int32_t program = settings.Instrument >= 128 ? 127 : settings.Instrument;
    add(0, ShortMessage(static_cast<uint8_t>(0xC0 | channel), Byte(program), 0));
  }

  // The glide goes before the first note off, and only for a non-zero PitchBend in a play that is
  // a single chord.
  bool glideDone = settings.PitchBend == 0 || !play.SingleChord;
  int64_t previous = 0;
  for (const TMidiEvent& e : play.Events) {
    // The events are sorted, so no delta is negative.
    int64_t delta = e.Time - previous;
    uint8_t ch = e.Channel & 0x0F;
    if (e.Kind == TKind::ProgramChange) {
      // A percussion program is no MIDI program (its number does not fit a
      // data byte); the notes after it carry it instead.
      if (e.Value >= 128) continue;
      add(Delta32(delta), ShortMessage(static_cast<uint8_t>(0xC0 | ch), Byte(e.Value), 0));
      previous = e.Time;
      continue;
    }
    int32_t key = std::min(e.Value, 127);
    if (e.Value >= 128) {
      // Percussion 128 gives key 128 - 93 = 35, the first drum key, on channel 10.
      key = std::clamp(e.Value - kPercussionOffset, kFirstDrumKey, kLastDrumKey);
      ch = mgCh10;
    }
    const bool off = e.Kind == TKind::NoteOff;
    if (off && !glideDone) {
      glideDone = true;
      // The glide lies inside the chord: it starts PBDelay percent into the
      // note and takes PBDuration percent of the rest; the note off keeps
      // its time after it.
      const int64_t length = delta;
      // Example: a note off 100 ticks after the note on, with PBDelay 20, PBDuration 50 and
      // PitchBend 120, gives start 20, steps 40 and step 8191/40 = 204. The bends go out at ticks
      // 21 ... 60, then the note off 40 ticks later, at 100.
      const int64_t start = length * settings.PBDelay / 100;
      const int64_t steps = (length - start) * settings.PBDuration / 100;
      if (length > 0 && settings.PBDuration > 0 && settings.PBDelay < 100 && steps > 0 &&
          steps <= 8191) {
        // PitchBend 120 reaches 8191, the top of the 12-semitone range set above.
        const int64_t step = (static_cast<int64_t>(settings.PitchBend) * 8191 / 120) / steps;
        for (int64_t i = 1; i <= steps; ++i) {
          const int64_t value = std::clamp<int64_t>(8192 + i * step, 0, 16383);
          add(Delta32(i == 1 ? start + 1 : 1),
              ShortMessage(static_cast<uint8_t>(0xE0 | ch), static_cast<uint8_t>(value & 0x7F),
                           static_cast<uint8_t>(value >> 7)));
        }
        delta = length - (start + steps);
      }
    }
    add(Delta32(delta),
        ShortMessage(static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(key),
                     off ? 0 : 127));
    previous = e.Time;
  }
  return out;
}

std::vector<uint8_t> StreamBytes(const std::vector<TStreamEvent>& events) {
  std::vector<uint8_t> bytes;
  bytes.reserve(events.size() * TStreamEvent::kBytes);
  // Each word goes out least significant byte first, so N events take 12*N bytes.
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  for (const TStreamEvent& e : events) {
    put(e.Delta);
    put(e.StreamId);
    put(e.Event);
  }
  return bytes;
}

}  // namespace vidoka::media
