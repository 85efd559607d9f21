// FluidSynth with a General MIDI SoundFont: the synthesizer behind every MIDI
// port of the system. The same synthesizer renders into memory (offline) or
// plays through the sound device (live).
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace vidoka::media {

// The SoundFont to load: $VIDOKA_SOUNDFONT when it names a file, else the
// first of the General MIDI SoundFonts the set-up installs (TimGM6mb), the
// system's default and FluidR3 under /usr/share/sounds/sf2/ that exists.
// Empty when there is none.
std::string FindSoundFont();

class TFluidSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // A synthesizer at kSampleRate with the SoundFont loaded (FindSoundFont()
  // when none is named). Null, with the reason, when that fails.
  static std::unique_ptr<TFluidSynth> Create(QString& error, const std::string& soundFont = {});
  ~TFluidSynth();
  TFluidSynth(const TFluidSynth&) = delete;
  TFluidSynth& operator=(const TFluidSynth&) = delete;

  // One short MIDI message (note on and off, controllers, programs, pitch
  // bend, pressures); data bytes are taken modulo 128. Safe while the sound
  // device plays.
  void Send(uint8_t status, uint8_t data1, uint8_t data2);
  // The sustain pedal up and every note released on every channel.
  void Reset();
  // Renders the next frames as interleaved 16-bit stereo. Only while no
  // sound device plays this synthesizer.
  void Render(int16_t* stereo, int frames);
  // Voices still sounding (notes, and releases after note off).
  int ActiveVoices() const;

  // Starts playing through the sound device: the first of the system's
  // audio drivers (PulseAudio, PipeWire, ALSA, SDL2, OSS) that opens. False
  // when none does.
  bool StartAudio();
  bool AudioRunning() const;
  void StopAudio();

 private:
  struct TImpl;
  explicit TFluidSynth(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
};

}  // namespace vidoka::media
