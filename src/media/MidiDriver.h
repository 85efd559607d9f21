// The melody player: plays a play string (media/PlayString.h) on a MIDI
// port, once, several times or until stopped.
//
// A play turns the string into the encoded event buffer and starts it on the
// port; the sequencer then sends each event when it is due on the driver's
// clock. The driver paces itself with a precise timer on the thread that
// owns it, or, on a virtual clock, sends what is due whenever its owner
// calls Pump (the offline renderer does so). Both ways the same events go to
// the port in the same order at the same tick times.
//
// States: idle (no stream), playing (a stream is open: IsPlaying). A new play
// while one runs ends the old one first. When the last event of a round has
// gone out the round is done: with Loops 0, or while more rounds are due, the
// buffer starts again at once; otherwise the stream closes.
#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "media/MidiPort.h"
#include "media/MidiSequencer.h"
#include "media/MidiSettings.h"
#include "media/PlayString.h"

namespace vidoka::media {

class TMidiDriver {
 public:
  // Microseconds on a monotonic clock.
  using TClock = std::function<int64_t()>;

  // Plays on the port; without one, on the shared live synthesizer
  // (SharedLivePort). Paced by its own timer on a steady clock.
  explicit TMidiDriver(std::shared_ptr<TMidiPort> port = nullptr);
  // Stops and closes the stream.
  ~TMidiDriver();
  TMidiDriver(const TMidiDriver&) = delete;
  TMidiDriver& operator=(const TMidiDriver&) = delete;

  // ---- Properties (a value outside its range is moved to the nearer bound)
  const TMidiSettings& Settings() const { return settings_; }
  void SetSettings(const TMidiSettings& settings) { settings_ = settings.Clamped(); }
  int32_t Volume() const { return settings_.Volume; }
  void SetVolume(int32_t v) { Change([&](TMidiSettings& s) { s.Volume = v; }); }
  int32_t Pan() const { return settings_.Pan; }
  void SetPan(int32_t v) { Change([&](TMidiSettings& s) { s.Pan = v; }); }
  int32_t Reverb() const { return settings_.Reverb; }
  void SetReverb(int32_t v) { Change([&](TMidiSettings& s) { s.Reverb = v; }); }
  int32_t Chorus() const { return settings_.Chorus; }
  void SetChorus(int32_t v) { Change([&](TMidiSettings& s) { s.Chorus = v; }); }
  bool Sustain() const { return settings_.Sustain; }
  void SetSustain(bool v) { settings_.Sustain = v; }
  int32_t Modulation() const { return settings_.Modulation; }
  void SetModulation(int32_t v) { Change([&](TMidiSettings& s) { s.Modulation = v; }); }
  int32_t PitchBend() const { return settings_.PitchBend; }
  void SetPitchBend(int32_t v) { Change([&](TMidiSettings& s) { s.PitchBend = v; }); }
  int32_t PBDelay() const { return settings_.PBDelay; }
  void SetPBDelay(int32_t v) { Change([&](TMidiSettings& s) { s.PBDelay = v; }); }
  int32_t PBDuration() const { return settings_.PBDuration; }
  void SetPBDuration(int32_t v) { Change([&](TMidiSettings& s) { s.PBDuration = v; }); }
  int32_t Duration() const { return settings_.Duration; }
  void SetDuration(int32_t v) { settings_.Duration = v; }
  TMGNote Note() const { return settings_.Note; }
  void SetNote(TMGNote v) { Change([&](TMidiSettings& s) { s.Note = v; }); }
  int32_t Octave() const { return settings_.Octave; }
  void SetOctave(int32_t v) { Change([&](TMidiSettings& s) { s.Octave = v; }); }
  TMGInstrument Instrument() const { return settings_.Instrument; }
  void SetInstrument(TMGInstrument v) { Change([&](TMidiSettings& s) { s.Instrument = v; }); }
  TMGChannel Channel() const { return settings_.Channel; }
  void SetChannel(TMGChannel v) { Change([&](TMidiSettings& s) { s.Channel = v; }); }
  int32_t Loops() const { return settings_.Loops; }
  void SetLoops(int32_t v) { settings_.Loops = v; }
  // True from the opening of a stream to its closing.
  bool IsPlaying() const { return streamOpen_; }

  // ---- Operations -----------------------------------------------------------
  // Parses the string and starts playing it. False, with nothing sounding,
  // when the port cannot open or the string holds no note or program. A
  // play that starts nothing leaves the driver ready for the next one.
  bool PlayString(std::string_view text);
  // One note of Duration ticks on the key.
  bool PlayNote(int32_t key);
  // PlayNote (Note + 12 * Octave).
  bool Play();
  // Ends the play: no further rounds, every note released, the stream
  // closed.
  void Stop();
  // While a stream is open, true; otherwise whether the port opens (it is
  // closed again at once).
  bool MidiAvailable();
  // Keeps the device number; true when an output exists and the number is
  // below their count (the synthesizer is the one output: -1, the mapper,
  // and 0 name it).
  bool SetDevice(int32_t id);
  int32_t Device() const { return device_; }

  // ---- Pacing ---------------------------------------------------------------
  // Replaces the clock. With autoPump the driver's timer sends the events
  // when they are due; without it nothing goes out between the owner's
  // Pump calls (a virtual clock).
  void SetClock(TClock clock, bool autoPump);
  // Sends every event that is due by the clock, handling round ends.
  void Pump();
  // When the next event is due; none while nothing plays.
  std::optional<int64_t> NextEventUs() const;
  // The events of the current play as they were encoded (empty when idle).
  std::size_t BufferEventCount() const { return sequencer_.EventCount(); }

  TMidiPort& Port() { return *port_; }

 private:
  void Change(const std::function<void(TMidiSettings&)>& edit) {
    edit(settings_);
    settings_ = settings_.Clamped();
  }
  bool Start(const TParsedPlay& play);
  void CloseStream();
  void RoundDone(int64_t endUs);
  void Schedule();

  std::shared_ptr<TMidiPort> port_;
  TMidiSettings settings_;
  int32_t device_ = -1;
  bool streamOpen_ = false;
  bool ready_ = true;
  bool looping_ = false;
  int32_t loopsLeft_ = 0;
  TMidiSequencer sequencer_;
  TClock clock_;
  bool autoPump_ = true;
  QTimer timer_;
  bool pumping_ = false;
};

}  // namespace vidoka::media
