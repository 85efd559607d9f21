#include "media/MidiRenderer.h"

#include <algorithm>

namespace vidoka::media {

TMidiRenderer::TMidiRenderer(TFluidRenderPort::TSampleSink sink, const std::string& soundFont)
    : port_(std::make_shared<TFluidRenderPort>(std::move(sink), soundFont)), driver_(port_) {
  driver_.SetClock([this] { return now_; }, false);
}

void TMidiRenderer::AdvanceTo(int64_t microseconds) {
  if (microseconds < now_) return;
  // Every pass sends an event or ends a round, and a new round lies at least
  // a tick later, so this comes to an end.
  for (std::optional<int64_t> next = driver_.NextEventUs(); next && *next <= microseconds;
       next = driver_.NextEventUs()) {
    now_ = std::max(now_, *next);
    driver_.Pump();
  }
  now_ = microseconds;
  driver_.Pump();
  port_->AdvanceTo(microseconds);
}

void TMidiRenderer::Finish(int64_t limitUs, int64_t tailUs) {
  const int64_t end = now_ + std::max<int64_t>(limitUs, 0);
  for (std::optional<int64_t> next = driver_.NextEventUs(); next && *next <= end;
       next = driver_.NextEventUs()) {
    AdvanceTo(std::max(*next, now_));
  }
  if (driver_.IsPlaying()) {
    AdvanceTo(end);
    driver_.Stop();
  }
  port_->RenderTail(tailUs);
  now_ = std::max(now_, port_->RenderedUs());
}

}  // namespace vidoka::media
