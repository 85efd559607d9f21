// The offline MIDI output: FluidSynth rendering into memory or a file on a
// virtual clock, with no sound device. Messages take effect at the time the
// sender schedules them (AdvanceTo), to the sample, whatever the pace at which
// the sender runs.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/FluidSynth.h"
#include "media/MidiPort.h"

namespace vidoka::media {

class TFluidRenderPort final : public TMidiPort {
 public:
  // Receives each rendered piece: frames of interleaved 16-bit stereo at
  // TFluidSynth::kSampleRate.
  using TSampleSink = std::function<void(const int16_t* stereo, std::size_t frames)>;

  // Time 0 of the clock is the first frame.
  explicit TFluidRenderPort(TSampleSink sink, const std::string& soundFont = {});
  ~TFluidRenderPort() override;

  // The SoundFont was loaded; otherwise Open fails and Error says why.
  bool Ready() const { return synth_ != nullptr; }
  QString Error() const { return error_; }

  bool Open() override { return Ready(); }
  void Close() override {}
  void SendShort(uint8_t status, uint8_t data1, uint8_t data2) override;
  void Reset() override;
  // Renders every frame before the time (never backwards).
  void AdvanceTo(int64_t microseconds) override;

  int64_t RenderedFrames() const { return frames_; }
  int64_t RenderedUs() const;
  // Renders on until no voice sounds and the last 10 ms were silent, or for
  // at most maxUs more.
  void RenderTail(int64_t maxUs);

 private:
  void RenderFrames(int64_t count);

  TSampleSink sink_;
  std::unique_ptr<TFluidSynth> synth_;
  QString error_;
  int64_t frames_ = 0;
  std::vector<int16_t> buffer_;
  int peak_ = 0;  // of the last rendered piece
};

// The frame at a time of the clock.
int64_t FrameAt(int64_t microseconds);

}  // namespace vidoka::media
