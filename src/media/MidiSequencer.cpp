/*
 * Turns stream-event deltas into absolute due times: Start sums them into the round length, while
 * Restart and Take add one delta per event to dueUs_.
 */
#include "media/MidiSequencer.h"

#include <utility>

namespace vidoka::media {

void TMidiSequencer::Start(std::vector<TStreamEvent> events, int64_t startUs) {
  events_ = std::move(events);
  roundLength_ = 0;
  for (const TStreamEvent& e : events_) roundLength_ += int64_t{e.Delta} * kTickMicroseconds;
  Restart(startUs);
}

void TMidiSequencer::Restart(int64_t startUs) {
  next_ = 0;
  roundStart_ = startUs;
  // A first delta of 5 ticks from startUs 1000 is due at 51000.
  dueUs_ = startUs + (events_.empty() ? 0 : int64_t{events_[0].Delta} * kTickMicroseconds);
}

void TMidiSequencer::Clear() {
  events_.clear();
  next_ = 0;
  roundLength_ = 0;
}

const TStreamEvent& TMidiSequencer::Take() {
  const TStreamEvent& e = events_[next_++];
  if (next_ < events_.size()) dueUs_ += int64_t{events_[next_].Delta} * kTickMicroseconds;
  return e;
}

}  // namespace vidoka::media
