// The media side of one program (the main window or the headless runner):
// the one MIDI driver that melody objects play through, and the players of
// sound and media objects. A driver of a workspace holds one kit and
// connects the turtle set to it with one call.
//
// Live, the driver plays on the shared synthesizer through the sound device
// and each sound or media object gets a player on Qt Multimedia. Rendering,
// the driver runs on a virtual clock that the owner moves (Renderer()) and
// FluidSynth turns what it plays into samples; sound and media objects stay
// silent then, as there is no device for them to play to.
//
// The kit must outlive the set it is connected to: a set calls its MIDI
// output and players until it is destroyed.
#pragma once

#include <memory>
#include <string>

#include "media/FluidRenderer.h"
#include "media/MidiDriver.h"
#include "media/MidiRenderer.h"
#include "media/WorldMedia.h"
#include "world/LogoItem.h"

namespace vidoka::media {

class TMediaKit {
 public:
  // Live.
  TMediaKit();
  // Rendering into the sink (frames of 16-bit stereo at
  // TFluidSynth::kSampleRate), with the SoundFont FindSoundFont() chooses
  // unless one is named.
  explicit TMediaKit(TFluidRenderPort::TSampleSink sink, const std::string& soundFont = {});
  ~TMediaKit();
  TMediaKit(const TMediaKit&) = delete;
  TMediaKit& operator=(const TMediaKit&) = delete;

  TMidiDriver& Driver() { return *driver_; }
  // The driver as the melody objects see it.
  world::TMidiOut& MidiOut() { return out_; }
  // The offline renderer and its clock; null for a live kit.
  TMidiRenderer* Renderer() { return renderer_.get(); }
  bool Rendering() const { return renderer_ != nullptr; }

  // Melody objects of the set play through the driver; live, its sound and
  // media objects get players.
  void Connect(world::TItemHost& host);
  // The set plays nothing through the kit any more.
  static void Disconnect(world::TItemHost& host);

 private:
  std::unique_ptr<TMidiRenderer> renderer_;
  std::unique_ptr<TMidiDriver> liveDriver_;
  TMidiDriver* driver_;
  TDriverMidiOut out_;
};

}  // namespace vidoka::media
