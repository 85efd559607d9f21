// The media model as the page objects see it (world/LogoItem.h): the MIDI
// driver behind melody objects, and players for sound and media objects.
// The only place in media/ that knows the world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/MidiDriver.h"
#include "media/SoundPlayer.h"
#include "world/LogoItem.h"

namespace vidoka::media {

// Melody objects play through the driver.
class TDriverMidiOut final : public world::TMidiOut {
 public:
  explicit TDriverMidiOut(TMidiDriver& driver) : driver_(driver) {}
  void Stop() override { driver_.Stop(); }
  // The driver finishes a stop before it returns: nothing is left pending.
  void ProcessPending() override {}
  void SetChannel(uint8_t channel) override { driver_.SetChannel(channel); }
  // Plays the song's play string (media/Melody.h) with the instrument.
  void PlaySong(const std::string& song, int32_t instrument) override;

 private:
  TMidiDriver& driver_;
};

// The player of one sound or media object. File names are code-page-1250.
class TPagePlayer final : public world::TMediaPlayer {
 public:
  TPagePlayer() = default;
  std::string FileName() const override { return fileName_; }
  void SetFileName(const std::string& name) override;
  void Open() override;
  void Play() override { player_.Play(); }
  void Stop() override { player_.Stop(); }
  void Close() override { player_.Close(); }

  TSoundPlayer& Player() { return player_; }

 private:
  TSoundPlayer player_;
  std::string fileName_;
};

// Gives the set that holds the page objects (the turtle set) the melody
// output and a maker of players for its sound and media objects. The output
// must outlive the set's use of it.
void ConnectMedia(world::TItemHost& host, world::TMidiOut& midi);

}  // namespace vidoka::media
