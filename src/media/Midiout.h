// The live note sender of the melody editor: strikes single notes at once
// and releases each after a number of its owner's 100 ms ticks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "media/MidiPort.h"

namespace vidoka::media {

class TmMidiOut {
 public:
  // One note waiting for its release.
  struct TPendingNote {
    uint8_t Channel = 0;
    uint8_t Program = 0;
    uint8_t Key = 0;
    int32_t Ticks = 0;  // ticks left
  };

  // Sends to the port; without one, to the shared live synthesizer.
  explicit TmMidiOut(std::shared_ptr<TMidiPort> port = nullptr);
  // Closes the output.
  ~TmMidiOut();
  TmMidiOut(const TmMidiOut&) = delete;
  TmMidiOut& operator=(const TmMidiOut&) = delete;

  // Closes what is open and opens the output again; false when there is no
  // output, and then every operation below does nothing.
  bool OpenDefault();
  // Releases every note and closes the output, if it is open.
  void CloseOutput();
  bool IsOpen() const { return open_; }

  // One short message, when the output is open.
  void SendShort(uint8_t status, uint8_t data1, uint8_t data2);
  // Program change and note on (velocity 127) on the channel, and the note
  // waits ticks Tick calls for its release.
  void StartNote(uint8_t channel, uint8_t program, int32_t ticks, uint8_t key);
  // One tick: every waiting note's ticks above 0 go down by one; each note at
  // 0 then gets a program change to its program and a note off (velocity
  // 127) and stops waiting.
  void Tick();
  // Forgets the waiting notes without sending anything.
  void ClearPending() { pending_.clear(); }
  const std::vector<TPendingNote>& Pending() const { return pending_; }

 private:
  std::shared_ptr<TMidiPort> port_;
  bool open_ = false;
  std::vector<TPendingNote> pending_;
};

}  // namespace vidoka::media
