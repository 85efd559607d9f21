// Value types shared by the MIDI driver, its play-string parser and encoder:
// notes, instruments, channels, the parsed events and the 12-byte stream
// events of the encoded buffer.
#pragma once

#include <cstdint>

namespace vidoka::media {

// A note of the octave for TMidiDriver::Play (0 ... 11).
enum class TMGNote : uint8_t {
  mgC, mgCsharp, mgD, mgDsharp, mgE, mgF, mgFsharp, mgG, mgGsharp, mgA, mgAsharp, mgB
};

// An instrument: the 128 General MIDI programs in their order (0 ... 127),
// then the 47 percussion sounds of the General MIDI drum map (128 ... 174,
// drum keys 35 ... 81). A value v >= 128 stands for drum key v - 93.
using TMGInstrument = int32_t;
inline constexpr TMGInstrument mgAcousticGrandPiano = 0;
inline constexpr TMGInstrument mgChurchOrgan = 19;
inline constexpr TMGInstrument mgGunshot = 127;
inline constexpr TMGInstrument mgAcousticBassDrum = 128;
inline constexpr TMGInstrument mgOpenTriangle = 174;
inline constexpr int32_t kPercussionOffset = 93;
inline constexpr int32_t kFirstDrumKey = 35;
inline constexpr int32_t kLastDrumKey = 81;

// A MIDI channel, 0 ... 15 (mgCh01 ... mgCh16); mgCh10 is the percussion channel.
using TMGChannel = uint8_t;
inline constexpr TMGChannel mgCh01 = 0;
inline constexpr TMGChannel mgCh10 = 9;
inline constexpr TMGChannel mgCh16 = 15;

// One tick of the event list is 10 ms.
inline constexpr int64_t kTickMicroseconds = 10000;

// One event of a parsed play string, before encoding.
struct TMidiEvent {
  enum class TKind : uint8_t { ProgramChange = 6, NoteOn = 8, NoteOff = 9 };
  int64_t Time = 0;  // absolute, in ticks
  TKind Kind = TKind::NoteOn;
  // The program, the key, or (for the notes after a percussion program) the
  // percussion number 128 ... 174.
  int32_t Value = 0;
  TMGChannel Channel = 0;

  friend bool operator==(const TMidiEvent&, const TMidiEvent&) = default;
};

// One event of the encoded buffer, 12 bytes there: the delta time in ticks
// since the previous event, the stream id (always 0), and the event word:
// status byte in bits 0-7, first data byte in bits 8-15, second in 16-23,
// and kCallbackFlag when the sender is to be told when it goes out.
struct TStreamEvent {
  uint32_t Delta = 0;
  uint32_t StreamId = 0;
  uint32_t Event = 0;

  static constexpr uint32_t kCallbackFlag = 0x40000000u;
  static constexpr int kBytes = 12;

  uint8_t Status() const { return static_cast<uint8_t>(Event & 0xFF); }
  uint8_t Data1() const { return static_cast<uint8_t>((Event >> 8) & 0xFF); }
  uint8_t Data2() const { return static_cast<uint8_t>((Event >> 16) & 0xFF); }
  bool Callback() const { return (Event & kCallbackFlag) != 0; }

  friend bool operator==(const TStreamEvent&, const TStreamEvent&) = default;
};

// The event word of a short message.
constexpr uint32_t ShortMessage(uint8_t status, uint8_t data1, uint8_t data2) {
  return static_cast<uint32_t>(status) | (static_cast<uint32_t>(data1) << 8) |
         (static_cast<uint32_t>(data2) << 16);
}

}  // namespace vidoka::media
