/*
 * Chooses between a live driver it owns and the renderer's driver, and hooks a set's host to one
 * MIDI output over that driver.
 */
#include "media/MediaKit.h"

namespace vidoka::media {

// Declaration order makes driver_ and out_ initialize after the driver they point to.
TMediaKit::TMediaKit()
    : liveDriver_(std::make_unique<TMidiDriver>()), driver_(liveDriver_.get()), out_(*driver_) {}

TMediaKit::TMediaKit(TFluidRenderPort::TSampleSink sink, const std::string& soundFont)
    : renderer_(std::make_unique<TMidiRenderer>(std::move(sink), soundFont)),
      driver_(&renderer_->Driver()),
      out_(*driver_) {}

TMediaKit::~TMediaKit() { driver_->Stop(); }

void TMediaKit::Connect(world::TItemHost& host) {
  if (Rendering()) {
    host.Midi = &out_;
    host.NewPlayer = nullptr;
  } else {
    ConnectMedia(host, out_);
  }
}

void TMediaKit::Disconnect(world::TItemHost& host) {
  host.Midi = nullptr;
  host.NewPlayer = nullptr;
}

}  // namespace vidoka::media
