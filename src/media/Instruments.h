// The instruments of the melody editor: its five instrument buttons and the
// short names of the 128 General MIDI programs in its instrument list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vidoka::media {

// The short names, in program order (index = program).
extern const std::array<std::string_view, 128> kInstrumentNames;

enum class TInstrumentButton : uint8_t { Piano, Flute, Guitar, ChurchOrgan, Drum };

// What a button chooses: a program on a channel (9 is the percussion channel).
struct TInstrumentChoice {
  int32_t Program;
  uint8_t Channel;
};

constexpr TInstrumentChoice InstrumentOf(TInstrumentButton button) {
  switch (button) {
    case TInstrumentButton::Piano: return {0, 0};
    case TInstrumentButton::Flute: return {73, 0};
    case TInstrumentButton::Guitar: return {24, 0};
    case TInstrumentButton::ChurchOrgan: return {19, 0};
    case TInstrumentButton::Drum: return {0, 9};
  }
  return {0, 0};
}

}  // namespace vidoka::media
