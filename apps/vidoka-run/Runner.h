// The headless runner: a workspace without a window. It shows what the
// workspace reports on the standard streams and drives the scheduler
// itself, either back to back on a virtual clock or at the window's pace.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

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
