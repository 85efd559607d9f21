// The play string of the MIDI driver and the event buffer made from it.
//
// A play string is a list of items separated by ","; an item has up to three
// fields separated by ";": delta ; sound ; length. The delta (in 10 ms ticks)
// is added to the running time before the sound, the length is how long a
// note sounds. Missing fields repeat the last delta and the last length, so
// "C,E,G" is a chord and "I19,0,N50,32,N52" is program 19 and two notes 32
// ticks apart. A sound is "I" and a program (0 ... 174, 128 and above are the
// percussion sounds), "N" and a key (0 ... 127), or a note name with an
// optional octave (C, C#, C+, D-, ... B, B-; octave 0 ... 10, kept for the
// following names). A bare number only sets the delta.
//
// ParsePlayString turns the text into timed events sorted by time (program
// changes first at equal times); EncodePlay turns those into the stream
// events that the sequencer sends: a fixed header of controllers, the
// instrument, the notes, and the optional pitch glide.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "media/MidiSettings.h"
#include "media/MidiTypes.h"

namespace vidoka::media {

// The buffer of stream events stays below this many bytes; an event that
// would make it reach this size is dropped.
inline constexpr int kMaxStreamBytes = 65536;
inline constexpr int kMaxStreamEvents = (kMaxStreamBytes - 1) / TStreamEvent::kBytes;

struct TParsedPlay {
  std::vector<TMidiEvent> Events;
  // No item moved the time on and no item changed the length: the events
  // form a single chord, the only case in which the pitch glide applies.
  bool SingleChord = true;
};

// Parses a play string with the driver's settings (Duration, Octave,
// Instrument and Channel are the starting values). Items that cannot be read
// produce no events; the parser never fails.
TParsedPlay ParsePlayString(std::string_view text, const TMidiSettings& settings);

// The events for one note of the settings' Duration on the given key,
// preceded by a program change to the instrument unless the channel is the
// percussion channel; a single chord.
TParsedPlay SingleNote(int32_t key, const TMidiSettings& settings);

// The stream events of a parsed play: the header controllers (the first one
// flagged for the callback), the instrument when the events do not begin
// with a program change, every event with delta times, and the pitch glide.
// At most kMaxStreamEvents events; later ones are dropped.
std::vector<TStreamEvent> EncodePlay(const TParsedPlay& play, const TMidiSettings& settings);

// The events as the 12-byte little-endian records of the buffer.
std::vector<uint8_t> StreamBytes(const std::vector<TStreamEvent>& events);

// The semitone (0 ... 11) of a note name of the play string ("C", "C#",
// "D-", ...), or -1 for a name that is not one.
int NoteSemitone(std::string_view name);

}  // namespace vidoka::media
