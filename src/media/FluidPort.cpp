/*
 * Counts the users of one live synthesizer: each successful Open adds one, Close takes one away,
 * and SendShort and Reset act only while at least one user remains. The synthesizer and its audio
 * driver stay up from the first successful Open until the port is destroyed.
 */
#include "media/FluidPort.h"

#include <mutex>

namespace vidoka::media {

TFluidLivePort::~TFluidLivePort() {
  if (synth_) synth_->StopAudio();
}

bool TFluidLivePort::Open() {
  // Already playing: the new user is only counted.
  if (synth_ && synth_->AudioRunning()) {
    ++users_;
    return true;
  }
  const auto now = std::chrono::steady_clock::now();
  // Within kRetryAfter of a failure Open fails at once, keeping the earlier error.
  if (failed_ && now - failedAt_ < kRetryAfter) return false;
  if (!synth_) synth_ = TFluidSynth::Create(error_);
  if (synth_ && synth_->StartAudio()) {
    failed_ = false;
    error_.clear();
    ++users_;
    return true;
  }
  // Only when the synthesizer exists but no driver started; otherwise error_ keeps the reason
  // Create gave.
  if (synth_) error_ = QStringLiteral("No sound device can be opened.");
  failed_ = true;
  failedAt_ = now;
  return false;
}

void TFluidLivePort::Close() {
  if (users_ == 0) return;
  // The last user's Close releases notes and the pedal, while the sound stream keeps running.
  if (--users_ == 0 && synth_) synth_->Reset();
}

void TFluidLivePort::SendShort(uint8_t status, uint8_t data1, uint8_t data2) {
  if (users_ > 0 && synth_) synth_->Send(status, data1, data2);
}

void TFluidLivePort::Reset() {
  if (users_ > 0 && synth_) synth_->Reset();
}

// The weak pointer lets the port die with its last holder and a fresh one be made at the next
// call; the mutex makes concurrent first calls get the same port.
std::shared_ptr<TMidiPort> SharedLivePort() {
  static std::mutex mutex;
  static std::weak_ptr<TMidiPort> shared;
  std::lock_guard lock(mutex);
  std::shared_ptr<TMidiPort> port = shared.lock();
  if (!port) {
    port = std::make_shared<TFluidLivePort>();
    shared = port;
  }
  return port;
}

}  // namespace vidoka::media
