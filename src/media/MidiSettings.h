// The published properties of the MIDI driver (TMidiDriver), as one value:
// the parser and the encoder read them, the driver keeps them clamped.
#pragma once

#include <algorithm>
#include <cstdint>

#include "media/MidiTypes.h"

namespace vidoka::media {

struct TMidiSettings {
  int32_t Volume = 100;     // 0 ... 100: controller 7
  int32_t Pan = 0;          // -100 ... 100: controller 10
  int32_t Reverb = 0;       // 0 ... 100: controller 91
  int32_t Chorus = 0;       // 0 ... 100: controller 93
  bool Sustain = false;     // controller 64
  int32_t Modulation = 0;   // 0 ... 100: controller 1
  int32_t PitchBend = 0;    // -120 ... 120: glide amount, 0 for none
  int32_t PBDelay = 0;      // 0 ... 100: glide start, percent of the note
  int32_t PBDuration = 100; // 0 ... 100: glide length, percent of the rest
  int32_t Duration = 50;    // default note length in ticks
  TMGNote Note = TMGNote::mgC;
  int32_t Octave = 4;       // 0 ... 10
  TMGInstrument Instrument = mgAcousticGrandPiano;  // 0 ... 174
  TMGChannel Channel = mgCh01;                      // 0 ... 15
  int32_t Loops = 1;        // 1 once, n n times, 0 until stopped

  // Every ranged value moved to the nearer bound of its range.
  TMidiSettings Clamped() const {
    TMidiSettings s = *this;
    s.Volume = std::clamp(Volume, 0, 100);
    s.Pan = std::clamp(Pan, -100, 100);
    s.Reverb = std::clamp(Reverb, 0, 100);
    s.Chorus = std::clamp(Chorus, 0, 100);
    s.Modulation = std::clamp(Modulation, 0, 100);
    s.PitchBend = std::clamp(PitchBend, -120, 120);
    s.PBDelay = std::clamp(PBDelay, 0, 100);
    s.PBDuration = std::clamp(PBDuration, 0, 100);
    s.Note = static_cast<TMGNote>(std::min<int>(static_cast<int>(Note), 11));
    s.Octave = std::clamp(Octave, 0, 10);
    s.Instrument = std::clamp(Instrument, 0, mgOpenTriangle);
    s.Channel = std::min<TMGChannel>(Channel, mgCh16);
    return s;
  }
};

}  // namespace vidoka::media
