// The headless runner: a workspace without a window. It shows what the
// workspace reports on the standard streams and drives the scheduler
// itself, either back to back on a virtual clock or at the window's pace.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "media/MediaKit.h"
#include "media/mWave.h"
#include "world/Workspace.h"

namespace vidoka::run {

// Output of the runner: PRINT texts on standard output, everything else on
// standard error, one line each, UTF-8.
void WriteOutLine(std::string_view utf8);
void WriteErrLine(std::string_view utf8);
// A message of the runner itself: "vidoka-run: " + text.
void Complain(const QString& text);

class TRunner final : public world::TWorkspaceDriver {
 public:
  // Engine timer period and pass batch of the window's pace; on the virtual
  // clock a pass stands for 0.5 ms, so the timer ticks every 200 passes.
  static constexpr int kPassesPerTick = 200;
  static constexpr double kVirtualPassDays = 0.0005 / 86400.0;
  static constexpr int64_t kVirtualPassUs = 500;
  // The longest sound a wave file gets (10 minutes, about 100 MB).
  static constexpr int64_t kMaxWaveUs = int64_t{600} * 1000000;
  // How long the last sound may take to die away once the run has ended.
  static constexpr int64_t kWaveTailUs = int64_t{5} * 1000000;

  // The workspace as the window starts it, with the folders of the window's
  // configuration next to the executable (created when missing).
  TRunner(int64_t passLimit, bool paced);
  ~TRunner() override;
  TRunner(const TRunner&) = delete;
  TRunner& operator=(const TRunner&) = delete;

  world::TWorkspace& Workspace() { return *workspace_; }

  // Runs one command line (code page 1250) and keeps stepping until it and
  // the turtle programs it started have ended; SETTIMER timers go on. After
  // the last line (`last`) the timers are waited for too. False when the
  // pass limit ended it.
  bool RunLine(const std::string& text, bool last);
  // Writes the composed page as PNG through a temporary file.
  bool WritePng(const QString& file, QString& error) const;

  // ---- Sound -------------------------------------------------------------------
  // The melody objects play into a wave file from now on: FluidSynth renders
  // on the run's clock (the passes on the virtual clock, real time when
  // paced). The file must be a regular file or a new name; it is written
  // through a temporary file beside it. False with the reason when the file
  // or the SoundFont cannot be used.
  bool StartWave(const QString& file, QString& error);
  // Lets the last melody play to its end and die away, then writes the
  // file. True when no wave was started.
  bool FinishWave(QString& error);
  // The run's clock for the sound, in microseconds.
  int64_t SoundClockUs() const;

  int ErrorCount() const { return errors_; }
  int64_t Passes() const { return passes_; }
  int64_t PassLimit() const { return passLimit_; }

  // ---- TWorkspaceDriver ------------------------------------------------------
  void OnPrint(const std::string& text) override;
  void OnErrorRow(int32_t code, const std::string& row) override;
  void OnProjectOpened(const world::TProjectOutcome& outcome) override;
  void OnProjectSaved(const QString& file, const QString& error) override;
  void OnBackgroundOpened(const QString& file, const QString& error) override;

 private:
  // Whether the runner steps on: the runs, and after the last line the
  // timers too.
  bool Busy() const;
  bool RunVirtual();
  bool RunPaced();
  double VirtualNow() const { return clockStart_ + static_cast<double>(passes_) * kVirtualPassDays; }

  // The sound goes on with the run's clock.
  void AdvanceSound();

  // The wave file, then the media kit that renders into it: the kit goes
  // after the workspace that plays through it, the file after the kit.
  std::unique_ptr<media::TWaveWriter> wave_;
  std::unique_ptr<media::TMediaKit> media_;
  bool soundCapped_ = false;
  std::chrono::steady_clock::time_point started_;
  std::unique_ptr<world::TWorkspace> workspace_;
  int64_t passLimit_;
  bool paced_;
  int64_t passes_ = 0;
  int errors_ = 0;
  double clockStart_;
  bool tickScheduled_ = false;
  bool waitForTimers_ = true;
  std::chrono::steady_clock::time_point nextTick_;
};

}  // namespace vidoka::run
