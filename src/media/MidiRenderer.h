// The MIDI driver on a virtual clock, rendered offline by FluidSynth: what a
// run's melodies play becomes samples, with no sound device and at any pace.
// The same driver and sequencer as live playing, so the events, their order
// and their tick times are the same; only the clock is the caller's.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "media/FluidRenderer.h"
#include "media/MidiDriver.h"

namespace vidoka::media {

class TMidiRenderer {
 public:
  // The samples go to the sink (see TFluidRenderPort). The clock starts at 0.
  explicit TMidiRenderer(TFluidRenderPort::TSampleSink sink, const std::string& soundFont = {});

  // The SoundFont was loaded; otherwise the driver plays nothing.
  bool Ready() const { return port_->Ready(); }
  QString Error() const { return port_->Error(); }
  TMidiDriver& Driver() { return driver_; }
  TFluidRenderPort& Port() { return *port_; }
  int64_t NowUs() const { return now_; }

  // The clock moves on to the time: every event due by then goes out at its
  // own time, and the sound is rendered up to the time. Never backwards.
  void AdvanceTo(int64_t microseconds);
  // Lets the current play run to its end (a play that loops for ever is
  // stopped limitUs from now), then renders until the sound has died away,
  // for at most tailUs.
  void Finish(int64_t limitUs, int64_t tailUs);

 private:
  std::shared_ptr<TFluidRenderPort> port_;
  TMidiDriver driver_;
  int64_t now_ = 0;
};

}  // namespace vidoka::media
