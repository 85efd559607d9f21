// Where MIDI messages go: the synthesizer behind the driver and the live
// note sender. One port may be shared by several users; each successful
// Open is matched by one Close.
#pragma once

#include <cstdint>

namespace vidoka::media {

class TMidiPort {
 public:
  virtual ~TMidiPort() = default;
  // Opens the output for one more user. False when there is no output (no
  // synthesizer, no sound device); nothing is open for the caller then.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // One short message: status, then its data bytes.
  virtual void SendShort(uint8_t status, uint8_t data1, uint8_t data2) = 0;
  // Every sounding note of every channel released, the sustain pedal up.
  virtual void Reset() = 0;
  // The scheduled time (microseconds on the sender's clock) of the messages
  // that follow. An output that renders offline renders up to that point
  // first; a live output plays at once and ignores it.
  virtual void AdvanceTo(int64_t /*microseconds*/) {}
};

}  // namespace vidoka::media
