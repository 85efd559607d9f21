/*
 * Renders MIDI offline on a clock kept as the count of frames rendered so far. Messages sent
 * between two AdvanceTo calls hit the synthesizer at the frame reached by the first, so they sound
 * at that time; RenderTail then extends the sound after the last message until it dies out.
 * Without a synthesizer the clock still advances but nothing reaches the sink.
 */
#include "media/FluidRenderer.h"

#include <algorithm>
#include <cstdlib>

namespace vidoka::media {
namespace {

// Pieces of at most 4096 frames bound the buffer whatever span is rendered.
constexpr int64_t kPieceFrames = 4096;
constexpr int64_t kRate = TFluidSynth::kSampleRate;
// Peak sample value of a piece that counts as silence (about -72 dB).
constexpr int kQuietPeak = 8;

}  // namespace

int64_t FrameAt(int64_t microseconds) {
  if (microseconds <= 0) return 0;
  // Whole seconds and the remainder are scaled apart so microseconds * 44100 is never formed; 1
  // 500 000 us gives 44100 + 500000 * 44100 / 1000000 = 66150 frames, with fractions dropped.
  return microseconds / 1000000 * kRate + microseconds % 1000000 * kRate / 1000000;
}

TFluidRenderPort::TFluidRenderPort(TSampleSink sink, const std::string& soundFont)
    : sink_(std::move(sink)) {
  synth_ = TFluidSynth::Create(error_, soundFont);
}

TFluidRenderPort::~TFluidRenderPort() = default;

void TFluidRenderPort::SendShort(uint8_t status, uint8_t data1, uint8_t data2) {
  if (synth_) synth_->Send(status, data1, data2);
}

void TFluidRenderPort::Reset() {
  if (synth_) synth_->Reset();
}

int64_t TFluidRenderPort::RenderedUs() const {
  // The inverse, truncating: 66150 frames give 1000000 + 22050 * 1000000 / 44100 = 1500000 us.
  return frames_ / kRate * 1000000 + frames_ % kRate * 1000000 / kRate;
}

void TFluidRenderPort::AdvanceTo(int64_t microseconds) {
  const int64_t target = FrameAt(microseconds);
  // A time at or before the frames already rendered renders nothing.
  if (target > frames_) RenderFrames(target - frames_);
}

void TFluidRenderPort::RenderFrames(int64_t count) {
  if (!synth_) {
    frames_ += count;
    return;
  }
  while (count > 0) {
    const int64_t piece = std::min(count, kPieceFrames);
    // Two zeroed samples per frame, one per channel; the peak below covers both channels of this
    // piece only.
    buffer_.assign(static_cast<std::size_t>(piece) * 2, 0);
    synth_->Render(buffer_.data(), static_cast<int>(piece));
    peak_ = 0;
    for (int16_t s : buffer_) peak_ = std::max(peak_, std::abs(static_cast<int>(s)));
    // The sink is told frames, not samples.
    if (sink_) sink_(buffer_.data(), static_cast<std::size_t>(piece));
    frames_ += piece;
    count -= piece;
  }
}

void TFluidRenderPort::RenderTail(int64_t maxUs) {
  if (!synth_) return;
  // maxUs counts from the current clock, not from time 0.
  const int64_t end = frames_ + FrameAt(maxUs);
  const int64_t step = kRate / 100;  // 10 ms
  while (frames_ < end) {
    RenderFrames(std::min(step, end - frames_));
    // Checked after each 441-frame step, so peak_ holds the last 10 ms (or the shorter final step)
    // when the loop stops early.
    if (synth_->ActiveVoices() == 0 && peak_ <= kQuietPeak) break;
  }
}

}  // namespace vidoka::media
