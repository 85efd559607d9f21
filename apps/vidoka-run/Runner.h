// The headless runner: an engine and a page without a window. It plays the
// main window's part towards the engine (prints, error rows, the five
// requests) and drives the scheduler itself, either back to back on a
// virtual clock or at the window's pace.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Logo.h"
#include "world/Turtle.h"

namespace vidoka::run {

// Output of the runner: PRINT texts on standard output, everything else on
// standard error, one line each, UTF-8.
void WriteOutLine(std::string_view utf8);
void WriteErrLine(std::string_view utf8);
// A message of the runner itself: "vidoka-run: " + text.
void Complain(const QString& text);

// Every line end of a program file (CR LF, LF alone, CR alone) as CR LF.
std::string ToCrLf(std::string_view bytes);

class TRunner final : public engine::TLogoListener {
 public:
  // Engine timer period and pass batch of the window's pace; on the virtual
  // clock a pass stands for 0.5 ms, so the timer ticks every 200 passes.
  static constexpr int kPassesPerTick = 200;
  static constexpr double kVirtualPassDays = 0.0005 / 86400.0;

  // The world as the window starts it: a 600 x 350 page with its fixed
  // layers, Teki1 at the centre heading up, the folders next to the
  // executable (created when missing).
  TRunner(int64_t passLimit, bool paced);
  ~TRunner() override;
  TRunner(const TRunner&) = delete;
  TRunner& operator=(const TRunner&) = delete;

  engine::TLogo& Logo() { return logo_; }
  world::TTurtles& Turtles() { return turtles_; }

  // Reads a program file into the program store. False with the reason when
  // the file cannot be read.
  bool LoadProgram(const QString& file, QString& error);
  // SETGRAPHICSIZE's clamping applies.
  void SetPageSize(int32_t width, int32_t height);
  // Runs one command line (code page 1250) and keeps stepping until it and
  // everything it started has ended. False when the pass limit ended it.
  bool RunLine(const std::string& text);
  // Writes the composed page as PNG through a temporary file.
  bool WritePng(const QString& file, QString& error) const;

  int ErrorCount() const { return errors_; }
  int64_t Passes() const { return passes_; }
  int64_t PassLimit() const { return passLimit_; }

  // The window's New command as it acts on the model.
  void NewWork();
  // The window's open-background command for the name in FileArg.
  void OpenBackground();

  // ---- TLogoListener --------------------------------------------------------
  void OnPrint(engine::TLogo& sender, const std::string& text) override;
  void OnError(engine::TLogo& sender, int32_t code) override;
  void RequestNewWork(engine::TLogo& sender) override;
  void RequestProjectLoaded(engine::TLogo& sender) override;
  void RequestSaveProject(engine::TLogo& sender) override;
  void RequestOpenBackground(engine::TLogo& sender) override;

 private:
  bool RunVirtual();
  bool RunPaced();
  double VirtualNow() const { return clockStart_ + static_cast<double>(passes_) * kVirtualPassDays; }

  engine::TLogo logo_;
  world::TTurtles turtles_;
  int64_t passLimit_;
  bool paced_;
  int64_t passes_ = 0;
  int errors_ = 0;
  double clockStart_;
  bool tickScheduled_ = false;
  std::chrono::steady_clock::time_point nextTick_;
};

}  // namespace vidoka::run
