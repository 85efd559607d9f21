#include "media/MidiDriver.h"

#include <algorithm>
#include <chrono>

#include "media/FluidPort.h"

namespace vidoka::media {
namespace {

TMidiDriver::TClock SteadyClock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
}

}  // namespace

TMidiDriver::TMidiDriver(std::shared_ptr<TMidiPort> port)
    : port_(port ? std::move(port) : SharedLivePort()), clock_(SteadyClock()) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Pump(); });
}

TMidiDriver::~TMidiDriver() {
  looping_ = false;
  CloseStream();
}

bool TMidiDriver::MidiAvailable() {
  if (streamOpen_) return true;
  if (!port_->Open()) return false;
  port_->Close();
  return true;
}

bool TMidiDriver::SetDevice(int32_t id) {
  device_ = id;
  return MidiAvailable() && id < 1;
}

bool TMidiDriver::PlayString(std::string_view text) {
  if (!ready_ || !MidiAvailable()) return false;
  return Start(ParsePlayString(text, settings_));
}

bool TMidiDriver::PlayNote(int32_t key) {
  if (!ready_ || !MidiAvailable()) return false;
  return Start(SingleNote(key, settings_));
}

bool TMidiDriver::Play() {
  return PlayNote(static_cast<int32_t>(settings_.Note) + 12 * settings_.Octave);
}

bool TMidiDriver::Start(const TParsedPlay& play) {
  ready_ = false;
  looping_ = false;
  CloseStream();
  loopsLeft_ = settings_.Loops;
  // Nothing to play, or no output: the driver is ready again at once.
  if (play.Events.empty() || !port_->Open()) {
    ready_ = true;
    return false;
  }
  streamOpen_ = true;
  looping_ = true;
  loopsLeft_ = settings_.Loops;
  port_->Reset();
  sequencer_.Start(EncodePlay(play, settings_), clock_());
  // What is due at once (the header, the first notes) goes out now; this
  // also makes the driver ready again through the header's callback flag.
  Pump();
  return true;
}

void TMidiDriver::Stop() {
  looping_ = false;
  if (streamOpen_ && ready_) CloseStream();
}

void TMidiDriver::CloseStream() {
  timer_.stop();
  if (!streamOpen_) return;
  streamOpen_ = false;
  sequencer_.Clear();
  port_->Reset();
  port_->Close();
}

void TMidiDriver::SetClock(TClock clock, bool autoPump) {
  clock_ = clock ? std::move(clock) : SteadyClock();
  autoPump_ = autoPump;
  if (!autoPump_) timer_.stop();
  else Schedule();
}

std::optional<int64_t> TMidiDriver::NextEventUs() const {
  if (!streamOpen_) return std::nullopt;
  return sequencer_.DueUs();
}

void TMidiDriver::Pump() {
  // A port that lets messages run while it sends must not start a second pass.
  if (pumping_) return;
  pumping_ = true;
  const int64_t now = clock_();
  // At most one round end per pass, so a buffer that loops for ever cannot
  // hold the thread.
  bool roundEnded = false;
  while (streamOpen_) {
    if (sequencer_.AtEnd()) {
      if (roundEnded) break;
      roundEnded = true;
      RoundDone(sequencer_.DueUs());
      continue;
    }
    const int64_t due = sequencer_.DueUs();
    if (due > now) break;
    const TStreamEvent event = sequencer_.Take();
    port_->AdvanceTo(due);
    port_->SendShort(event.Status(), event.Data1(), event.Data2());
    if (event.Callback()) ready_ = true;
  }
  pumping_ = false;
  Schedule();
}

void TMidiDriver::RoundDone(int64_t endUs) {
  if (looping_ && (loopsLeft_ > 1 || loopsLeft_ == 0)) {
    if (loopsLeft_ > 1) --loopsLeft_;
    // A round takes at least one tick, even when every event is due at once.
    sequencer_.Restart(std::max(endUs, sequencer_.RoundStartUs() + kTickMicroseconds));
    return;
  }
  CloseStream();
}

void TMidiDriver::Schedule() {
  if (!autoPump_ || !streamOpen_) {
    timer_.stop();
    return;
  }
  const int64_t waitUs = std::max<int64_t>(sequencer_.DueUs() - clock_(), 0);
  timer_.start(static_cast<int>(std::min<int64_t>((waitUs + 999) / 1000, 60000)));
}

}  // namespace vidoka::media
