// The live MIDI output: FluidSynth playing through the sound device. The
// synthesizer and the device are opened by the first user and kept for the
// port's life, so a play does not wait for the SoundFont or the device
// again; the last user's Close releases every note.
#pragma once

#include <QString>

#include <chrono>
#include <memory>

#include "media/FluidSynth.h"
#include "media/MidiPort.h"

namespace vidoka::media {

class TFluidLivePort final : public TMidiPort {
 public:
  TFluidLivePort() = default;
  ~TFluidLivePort() override;

  // False when the SoundFont cannot be loaded or no sound device opens.
  // After a failure the device is tried again no sooner than kRetryAfter
  // later (a device plugged in meanwhile is found then).
  bool Open() override;
  void Close() override;
  void SendShort(uint8_t status, uint8_t data1, uint8_t data2) override;
  void Reset() override;

  int Users() const { return users_; }
  // Why the last Open failed; empty after a success.
  QString Error() const { return error_; }

  static constexpr std::chrono::seconds kRetryAfter{2};

 private:
  std::unique_ptr<TFluidSynth> synth_;
  int users_ = 0;
  QString error_;
  bool failed_ = false;
  std::chrono::steady_clock::time_point failedAt_;
};

// One live port for the whole program, made at the first call and kept while
// someone holds it, so the melody player and the melody editor share one
// synthesizer and one sound stream.
std::shared_ptr<TMidiPort> SharedLivePort();

}  // namespace vidoka::media
