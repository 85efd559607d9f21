/*
 * Sends notes through a shared port and holds at most one of its opens. open_ records whether Open
 * succeeded, so Close and the destructor pair with it exactly once, and nothing is sent while
 * closed. StartNote strikes a note at once and queues its release; the owner's periodic Tick
 * counts the queue down and sends the note offs.
 */
#include "media/Midiout.h"

#include <algorithm>

#include "media/FluidPort.h"

namespace vidoka::media {

TmMidiOut::TmMidiOut(std::shared_ptr<TMidiPort> port)
    : port_(port ? std::move(port) : SharedLivePort()) {}

TmMidiOut::~TmMidiOut() { CloseOutput(); }

bool TmMidiOut::OpenDefault() {
  if (open_) {
    open_ = false;
    port_->Close();
  }
  // After a failed Open, open_ stays false, so no Close follows it.
  open_ = port_->Open();
  return open_;
}

void TmMidiOut::CloseOutput() {
  if (!open_) return;
  port_->Reset();
  port_->Close();
  open_ = false;
}

void TmMidiOut::SendShort(uint8_t status, uint8_t data1, uint8_t data2) {
  if (open_) port_->SendShort(status, data1, data2);
}

void TmMidiOut::StartNote(uint8_t channel, uint8_t program, int32_t ticks, uint8_t key) {
  if (!open_) return;
  channel &= 0x0F;
  program &= 0x7F;
  key &= 0x7F;
  SendShort(static_cast<uint8_t>(0xC0 | channel), program, 0);
  SendShort(static_cast<uint8_t>(0x90 | channel), key, 127);
  // A negative count would never reach 0 and leave the note sounding.
  pending_.push_back({channel, program, key, std::max(ticks, 0)});
}

void TmMidiOut::Tick() {
  for (TPendingNote& note : pending_) {
    if (note.Ticks > 0) --note.Ticks;
  }
  // Released in the order they were struck.
  for (const TPendingNote& note : pending_) {
    // A note started with 0 ticks goes out at the next Tick; one started with 2 goes out at the
    // second.
    if (note.Ticks != 0) continue;
    SendShort(static_cast<uint8_t>(0xC0 | note.Channel), note.Program, 0);
    SendShort(static_cast<uint8_t>(0x80 | note.Channel), note.Key, 127);
  }
  std::erase_if(pending_, [](const TPendingNote& note) { return note.Ticks == 0; });
}

}  // namespace vidoka::media
