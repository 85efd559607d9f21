/*
 * Connects the media layer to the page objects: melody objects play their song's play string
 * through the MIDI driver, and each sound or media object gets a new TPagePlayer.
 */
#include "media/WorldMedia.h"

#include "media/Melody.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::media {

void TDriverMidiOut::PlaySong(const std::string& song, int32_t instrument) {
  driver_.PlayString(SongToPlayString(song, instrument));
}

void TPagePlayer::SetFileName(const std::string& name) {
  fileName_ = name;
  player_.SetFileName(platform::FromCp1250(name));
}

void TPagePlayer::Open() { player_.Open(); }

void ConnectMedia(world::TItemHost& host, world::TMidiOut& midi) {
  host.Midi = &midi;
  host.NewPlayer = [](world::TItemKind) -> std::unique_ptr<world::TMediaPlayer> {
    return std::make_unique<TPagePlayer>();
  };
}

}  // namespace vidoka::media
