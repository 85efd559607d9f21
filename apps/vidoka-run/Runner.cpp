/*
 * Implements the headless runner: line writers for the standard streams, and TRunner, which owns a
 * TWorkspace and serves as its driver. RunLine hands one command to the workspace, then steps the
 * scheduler until Busy turns false. RunVirtual steps back to back on a virtual clock; RunPaced
 * sleeps to the window's pace. Both count passes against a limit shared by all lines, and both
 * advance any wave rendering. StartWave precedes the lines and FinishWave follows them. The driver
 * callbacks convert code page 1250 text to UTF-8 and count errors for main's exit status.
 */
#include "Runner.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "appkit/Config.h"
#include "platform/core/Cp1250.h"
#include "platform/qt/PictureFile.h"
#include "platform/qt/SafeSave.h"

namespace vidoka::run {

namespace {

void WriteLine(std::FILE* stream, std::string_view utf8) {
  // fwrite writes exactly size bytes, so an embedded NUL does not cut the line short.
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fputc('\n', stream);
}

}  // namespace

void WriteOutLine(std::string_view utf8) { WriteLine(stdout, utf8); }

void WriteErrLine(std::string_view utf8) {
  // Standard output is buffered; flushing it first keeps the two streams in
  // order when they go to the same terminal or file.
  std::fflush(stdout);
  WriteLine(stderr, utf8);
  std::fflush(stderr);
}

void Complain(const QString& text) { WriteErrLine((QStringLiteral("vidoka-run: ") + text).toStdString()); }

TRunner::TRunner(int64_t passLimit, bool paced)
    : started_(std::chrono::steady_clock::now()),
      passLimit_(passLimit),
      paced_(paced),
      clockStart_(engine::TLogo::Now()) {
  // The folders of the window's configuration, created as the window
  // creates them.
  const appkit::Config config = appkit::ReadConfig(appkit::ExecutableFolder());
  appkit::CreateFolders(config);
  // The runner passes itself as the driver, so the workspace's reports arrive in the On... methods
  // below.
  workspace_ = std::make_unique<world::TWorkspace>(config, this);
  // Unpaced, SETTIMER reads the same virtual clock the engine timer gets,
  // so timers fire after the same number of passes on every machine.
  if (!paced_) workspace_->Logo().Clock = [this] { return VirtualNow(); };
}

TRunner::~TRunner() {
  // The virtual clock lambda captures this runner, so the engine gets back its real clock before
  // the workspace goes.
  workspace_->Logo().Clock = &engine::TLogo::Now;
  // The workspace goes before the media kit it plays through, as the member order in the header
  // also ensures.
  workspace_.reset();
  media_.reset();
}

bool TRunner::RunLine(const std::string& text, bool last) {
  // Only the last line waits for SETTIMER timers; Busy ends earlier lines when their runs end.
  waitForTimers_ = last;
  workspace_->RunCommand(text);
  return paced_ ? RunPaced() : RunVirtual();
}

bool TRunner::Busy() const {
  const engine::TLogo& logo = workspace_->Logo();
  return waitForTimers_ ? logo.Busy() : logo.RunsBusy();
}

bool TRunner::RunVirtual() {
  while (Busy()) {
    // passes_ is never reset, so passLimit_ bounds the passes of all lines together; the check
    // comes before each pass.
    if (passes_ >= passLimit_) return false;
    workspace_->Pass();
    ++passes_;
    AdvanceSound();
    // Every 200th pass the engine timer gets the virtual time: 200 × 0.5 ms = 100 ms, the window's
    // timer period.
    if (passes_ % kPassesPerTick == 0) workspace_->EngineTick(VirtualNow());
  }
  return true;
}

bool TRunner::RunPaced() {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const Clock::time_point begin = Clock::now();
  // nextTick_ persists across lines, so the 100 ms cadence carries on from one line to the next
  // instead of restarting.
  if (!tickScheduled_) {
    nextTick_ = begin + milliseconds(100);
    tickScheduled_ = true;
  }
  Clock::time_point nextBatch = begin + milliseconds(5);
  while (Busy()) {
    std::this_thread::sleep_until(std::min(nextBatch, nextTick_));
    const Clock::time_point now = Clock::now();
    if (now >= nextTick_) {
      workspace_->EngineTick(engine::TLogo::Now());
      nextTick_ += milliseconds(100);
      // After a stall longer than a period, the schedule restarts from now instead of firing
      // catch-up ticks: a 350 ms stall gives one tick, and the next comes 100 ms later.
      if (nextTick_ <= now) nextTick_ = now + milliseconds(100);
    }
    if (now >= nextBatch) {
      // Busy is checked again before each pass, so a run that ends stops the batch early.
      for (int i = 0; i < 10 && Busy(); ++i) {
        if (passes_ >= passLimit_) return false;
        workspace_->Pass();
        ++passes_;
      }
      AdvanceSound();
      nextBatch += milliseconds(5);
      if (nextBatch <= now) nextBatch = now + milliseconds(5);
    }
  }
  return true;
}

bool TRunner::WritePng(const QString& file, QString& error) const {
  QByteArray bytes;
  QString reason;
  // Encoding happens in memory first, so an encoding failure never touches the file.
  if (!platform::EncodePicture(workspace_->Turtles().ComposePage(), "PNG", bytes, &reason)) {
    error = QStringLiteral("cannot write %1: %2").arg(file, reason);
    return false;
  }
  return platform::SaveWholeFile(file, bytes, &error);
}

// ---- Sound ------------------------------------------------------------------------

bool TRunner::StartWave(const QString& file, QString& error) {
  const QFileInfo info(file);
  // A missing name is accepted; an existing folder or other non-regular entry is refused.
  if (info.exists() && !info.isFile()) {
    error = QStringLiteral("cannot write %1: it is not a regular file").arg(file);
    return false;
  }
  auto wave = std::make_unique<media::TWaveWriter>(file, 2, media::TFluidSynth::kSampleRate);
  if (!wave->Open(error)) return false;
  media::TWaveWriter* out = wave.get();
  auto kit = std::make_unique<media::TMediaKit>(
      [out](const int16_t* stereo, std::size_t frames) { out->Write(stereo, frames); });
  if (!kit->Renderer()->Ready()) {
    error = QStringLiteral("cannot render sound: ") + kit->Renderer()->Error();
    return false;
  }
  // The clock starts where the run stands.
  kit->Renderer()->AdvanceTo(SoundClockUs());
  kit->Connect(workspace_->Turtles());
  wave_ = std::move(wave);
  media_ = std::move(kit);
  return true;
}

int64_t TRunner::SoundClockUs() const {
  // On the virtual clock each pass counts 500 µs, e.g. 2000 passes give 1000000 µs = 1 s. When
  // paced, it is the real time since the runner was built.
  if (!paced_) return passes_ * kVirtualPassUs;
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started_)
      .count();
}

void TRunner::AdvanceSound() {
  if (!media_ || soundCapped_) return;
  const int64_t now = SoundClockUs();
  // Past 600 s the sound is rendered up to the cap once, then stopped and disconnected;
  // soundCapped_ keeps later calls from doing anything.
  if (now <= kMaxWaveUs) {
    media_->Renderer()->AdvanceTo(now);
    return;
  }
  // The file is full: what plays from here on is not heard.
  media_->Renderer()->AdvanceTo(kMaxWaveUs);
  media_->Driver().Stop();
  media::TMediaKit::Disconnect(workspace_->Turtles());
  soundCapped_ = true;
  Complain(QStringLiteral("the wave file holds the first %1 seconds of sound only").arg(kMaxWaveUs / 1000000));
}

bool TRunner::FinishWave(QString& error) {
  if (!media_) return true;
  media::TMidiRenderer& renderer = *media_->Renderer();
  // The room still left in the file, never negative.
  const int64_t left = std::max<int64_t>(kMaxWaveUs - renderer.NowUs(), 0);
  // A capped wave gets zero for both; otherwise it gets the room left and the five-second tail.
  renderer.Finish(soundCapped_ ? 0 : left, soundCapped_ ? 0 : kWaveTailUs);
  media::TMediaKit::Disconnect(workspace_->Turtles());
  media_.reset();
  // The writer commits only after the kit is gone, so no more samples can arrive.
  const bool written = wave_->Commit(error);
  wave_.reset();
  return written;
}

void TRunner::OnPrint(const std::string& text) {
  WriteOutLine(platform::Cp1250ToUtf8(text));
  // When paced, each PRINT is flushed so output appears as the run goes.
  if (paced_) std::fflush(stdout);
}

void TRunner::OnErrorRow(int32_t, const std::string& row) {
  // Each error row counts; main turns a nonzero count into exit status 1.
  ++errors_;
  WriteErrLine(platform::Cp1250ToUtf8(row));
}

void TRunner::OnProjectOpened(const world::TProjectOutcome& outcome) {
  if (outcome.Opened) return;
  ++errors_;
  Complain(outcome.Error);
  // Replaced means the failed project still replaced the work with the part that could be read,
  // and the counts tell how much.
  if (outcome.Replaced) {
    Complain(QStringLiteral("what could be read was opened: %1 turtles, %2 objects")
                 .arg(outcome.KeptTurtles)
                 .arg(outcome.KeptItems));
  }
}

void TRunner::OnProjectSaved(const QString&, const QString& error) {
  if (error.isEmpty()) return;
  ++errors_;
  Complain(error);
}

void TRunner::OnBackgroundOpened(const QString&, const QString& error) {
  // A background failure is reported but not counted, so it leaves the exit status alone.
  if (!error.isEmpty()) Complain(QStringLiteral("cannot load the background picture: ") + error);
}

}  // namespace vidoka::run
