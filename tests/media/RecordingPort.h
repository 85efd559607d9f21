// A MIDI port that records what reaches it, with the scheduled time of each
// message; optionally it forwards everything to a real port beside it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/MidiPort.h"

namespace vidoka::media::test {

class RecordingPort : public TMidiPort {
 public:
  struct Message {
    int64_t TimeUs;
    uint8_t Status, Data1, Data2;
  };

  explicit RecordingPort(std::shared_ptr<TMidiPort> forward = nullptr) : forward_(std::move(forward)) {}

  bool Open() override {
    log.push_back("open");
    if (!available || (forward_ && !forward_->Open())) return false;
    ++users;
    return true;
  }
  void Close() override {
    log.push_back("close");
    --users;
    if (forward_) forward_->Close();
  }
  void SendShort(uint8_t status, uint8_t data1, uint8_t data2) override {
    messages.push_back({time, status, data1, data2});
    if (forward_) forward_->SendShort(status, data1, data2);
  }
  void Reset() override {
    log.push_back("reset");
    if (forward_) forward_->Reset();
  }
  void AdvanceTo(int64_t us) override {
    if (us > time) time = us;
    if (forward_) forward_->AdvanceTo(us);
  }

  // The messages with one status (masked with the mask).
  std::vector<Message> With(uint8_t status, uint8_t mask = 0xFF) const {
    std::vector<Message> out;
    for (const Message& m : messages) {
      if ((m.Status & mask) == status) out.push_back(m);
    }
    return out;
  }
  // Note ons with a velocity, as "time(ms):key".
  std::string Notes(bool on) const {
    std::string out;
    for (const Message& m : messages) {
      if ((m.Status & 0xF0) == 0x90 && (m.Data2 > 0) == on) {
        out += std::to_string(m.TimeUs / 1000) + ":" + std::to_string(m.Data1) + " ";
      }
    }
    return out;
  }

  bool available = true;
  int users = 0;
  int64_t time = 0;
  std::vector<Message> messages;
  std::vector<std::string> log;

 private:
  std::shared_ptr<TMidiPort> forward_;
};

}  // namespace vidoka::media::test
