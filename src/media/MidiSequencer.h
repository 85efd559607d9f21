// The timing of an encoded event buffer: which stream event is due when.
// Each event is due its delta (in 10 ms ticks) after the one before it; the
// first round starts at a given time on the sender's clock, and the buffer
// can be started again for a further round. Pure bookkeeping: the driver
// decides when to ask and where the events go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/MidiTypes.h"

namespace vidoka::media {

class TMidiSequencer {
 public:
  // Takes the buffer and starts its first round at startUs.
  void Start(std::vector<TStreamEvent> events, int64_t startUs);
  // Starts the same buffer again at startUs.
  void Restart(int64_t startUs);
  // Forgets the buffer.
  void Clear();

  bool Loaded() const { return !events_.empty(); }
  // Every event of the round has been taken (also when nothing is loaded).
  bool AtEnd() const { return next_ >= events_.size(); }
  // When the next event is due; at the end, when the last one was.
  int64_t DueUs() const { return dueUs_; }
  int64_t RoundStartUs() const { return roundStart_; }
  // The round's length: the due time of its last event after its start.
  int64_t RoundLengthUs() const { return roundLength_; }
  std::size_t EventCount() const { return events_.size(); }

  // The next event, which is due at DueUs(); the position moves on. Only
  // when !AtEnd().
  const TStreamEvent& Take();

 private:
  std::vector<TStreamEvent> events_;
  std::size_t next_ = 0;
  int64_t roundStart_ = 0;
  int64_t roundLength_ = 0;
  int64_t dueUs_ = 0;
};

}  // namespace vidoka::media
