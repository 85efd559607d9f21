// Running Logo: the command line, the turtles' own programs and the timer
// blocks, stepped one command at a time by scheduler passes.
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "engine/Logo.h"
#include "platform/core/Paths.h"

namespace vidoka::engine {

namespace {

// More pending procedure calls than this in one run is endless recursion.
constexpr int32_t kMaxCallDepth = 10000;

bool Ended(int32_t result) { return result >= 1 && result <= 3; }

}  // namespace

double TLogo::Now() {
  // Days since 1899-12-30, the epoch of the date-time values in files.
  using namespace std::chrono;
  const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  return 25569.0 + seconds / 86400.0;
}

void TLogo::RunCommand(std::string text) {
  if (text.empty()) return;
  TRun& run = *CommandRun;
  run.Stopped = true;
  run.ClearFrames();
  run.ClearTokens();
  run.ClearProcs();
  // Calls left pending by an earlier line that stopped are forgotten.
  run.Level = 0;
  run.CallStack.Clear();
  run.SetText(std::move(text));
  run.Filter = 0;
  run.Running = true;
  run.Pos = 0;
  run.Mode = mCommand;
  run.Repeating = false;
  CurrentRun = &run;
  ErrorCode = 0;
  const int32_t last = run.Tokens.size() - 1;
  DoRange(0, 0, last, last, 0);
  Wake();
}

int32_t TLogo::StepRun() {
  TRun* run = CurrentRun;
  if (!run || run->Frames.empty()) return -1;
  const std::size_t fi = run->Frames.size() - 1;
  const uint32_t generation = run->Generation;
  run->Pos = run->Frames[fi].Pos;
  run->Mode = run->Frames[fi].Mode;
  StepPos = run->Pos;
  StepMode = run->Mode;

  const int32_t r = Step();

  // A step that restarted its own run (RUN inside a turtle's program)
  // leaves the fresh frame alone.
  const bool frameKept = run->Generation == generation && fi < run->Frames.size();
  if (frameKept) {
    run->Frames[fi].Pos = run->Pos;
    run->Frames[fi].Mode = run->Mode;
  }

  if (r == -1) {
    RaiseError(ErrorCode);
    run->Stopped = true;
    return -1;
  }
  if (r == 0) {
    int32_t result = 0;
    if (run->CallStack.Count() > kMaxCallDepth) {
      ErrorCode = eRecursion;
      RaiseError(eRecursion);
      result = 2;
    }
    // One pass of the frame is complete when the run is back at its end
    // in the list the frame was made in.
    if (frameKept && fi + 1 == run->Frames.size()) {
      TRangeFrame& f = run->Frames[fi];
      if (f.Pos == f.EndPos && run->Mode == f.StartMode) {
        if (f.Count >= 1) {
          --f.Count;
          if (f.Count == 0) {
            const int32_t returnPos = f.ReturnPos;
            run->Frames.pop_back();
            if (!run->Frames.empty()) run->Frames.back().Pos = returnPos;
          } else {
            f.Pos = f.Start;
            run->Pos = f.Start;
          }
        } else if (run->Repeating) {
          f.Pos = f.Start;
          run->Pos = f.Start;
        }
      }
    }
    if (run->Mode == mOwn && !run->Frames.empty()) {
      TRangeFrame& inner = run->Frames.back();
      if (inner.Pos >= inner.EndPos) {
        if (!run->Repeating) {
          result = 2;
        } else {
          inner.Pos = inner.Start;
          run->Pos = inner.Start;
        }
      }
    }
    if (listener_) listener_->OnStep(*this);
    return run->Stopped ? -2 : result;
  }
  if (r == 1 || r == 2) {
    if (run->Repeating && frameKept) {
      run->Frames[fi].Pos = run->Frames[fi].Start;
      run->Pos = run->Frames[fi].Start;
    }
    return 2;
  }
  if (r == 3) {
    if (frameKept) {
      run->Frames[fi].Pos = run->Frames[fi].Start;
      run->Pos = run->Frames[fi].Start;
    }
    return 3;
  }
  return r;
}

void TLogo::DoRunStep() {
  stepping_ = true;
  if (CommandRun->Running) {
    try {
      CurrentRun = CommandRun.get();
      if (Ended(StepRun())) CommandRun->Running = false;
    } catch (...) {
      Beep();
    }
  }
  if (Turtles) {
    try {
      for (int32_t i = 0; i < Turtles->TurtleCount(); ++i) {
        TTurtlePacing turtle;
        if (!Turtles->TurtleAt(i, turtle) || !turtle.Run) continue;
        if (*turtle.StepDelay > 0) --*turtle.StepDelay;
        if (turtle.Run->Running && *turtle.StepDelay == 0) {
          // Speeds above 100 step on every pass, as 100 does.
          *turtle.StepDelay = std::max(0, 100 - turtle.Speed);
          CurrentRun = turtle.Run;
          if (Ended(StepRun()) || StopRequest) turtle.Run->Running = false;
        }
      }
    } catch (...) {
      Beep();
    }
  }
  // Timer blocks run like turtle programs, every pass, addressing every
  // active turtle. Firings append nothing here, so indexes stay valid.
  // Only the timers whose block runs are visited, in the order their
  // firings started.
  for (std::size_t i = 0; i < runningTimers_.size(); ++i) {
    TRun* run = runningTimers_[i]->Run.get();
    if (runningTimers_[i]->Removed || !run || !run->Running) continue;
    try {
      CurrentRun = run;
      if (Ended(StepRun())) run->Running = false;
    } catch (...) {
      Beep();
    }
  }
  if (!runningTimers_.empty()) {
    std::erase_if(runningTimers_, [](const TTimerRec* t) { return t->Removed || !t->Run || !t->Run->Running; });
  }
  if (Turtles && Turtles->PageModified() && listener_) listener_->OnChange(*this);
  ++StepCount;

  // What steps deleted goes now that nothing executes it any more.
  CurrentRun = StoreRun.get();
  StepMode = 0;
  stepping_ = false;
  if (timersRemoved_) {
    std::erase_if(Timers, [this](const auto& t) {
      if (t->Removed && t->Run) timerTokens_ -= static_cast<std::size_t>(t->Run->Tokens.size());
      return t->Removed;
    });
    timersRemoved_ = false;
  }
  if (Turtles) Turtles->ReleaseDeleted();
}

void TLogo::StopAll() {
  StopRequest = true;
  CommandRun->Stopped = true;
  StoreRun->Stopped = true;
  if (Turtles) {
    for (int32_t i = 0; i < Turtles->TurtleCount(); ++i) {
      TTurtlePacing turtle;
      if (Turtles->TurtleAt(i, turtle) && turtle.Run) turtle.Run->Stopped = true;
    }
  }
  for (const auto& timer : Timers) {
    if (timer->Run) timer->Run->Stopped = true;
  }
  StopRequest = false;
}

void TLogo::EngineTimerTick(double now) {
  for (std::size_t i = 0; i < Timers.size(); ++i) {
    TTimerRec& timer = *Timers[i];
    if (timer.Removed || !(timer.NextTime < now)) continue;
    timer.NextTime = now + timer.Interval / 100000000.0;
    timer.Fired = 1;
    // A firing is skipped while the previous one still runs.
    if (timer.Run && !timer.Run->Running) {
      StartOwnRun(*timer.Run, 0, false);
      if (timer.Run->Running) runningTimers_.push_back(&timer);
    }
  }
  if (!PendingLoad.empty()) {
    const std::string path = platform::JoinPath(ProjectFolder, platform::ChangeFileExt(PendingLoad, ".lgx"));
    PendingLoad.clear();
    // The turtles' own programs start only in a project that was opened.
    const bool opened = listener_ && listener_->RequestLoadProject(*this, path);
    if (opened && Turtles) Turtles->StartCommands();
  }
}

bool TLogo::Busy() const {
  for (const auto& timer : Timers) {
    if (!timer->Removed) return true;
  }
  return RunsBusy();
}

bool TLogo::RunsBusy() const {
  return CommandRun->Running || !PendingLoad.empty() || TurtleProgramRuns();
}

bool TLogo::StepsWaiting() const {
  if (CommandRun->Running) return true;
  for (const TTimerRec* timer : runningTimers_) {
    if (!timer->Removed && timer->Run && timer->Run->Running) return true;
  }
  return TurtleProgramRuns();
}

bool TLogo::TurtleProgramRuns() const {
  if (!Turtles) return false;
  for (int32_t i = 0; i < Turtles->TurtleCount(); ++i) {
    TTurtlePacing turtle;
    if (Turtles->TurtleAt(i, turtle) && turtle.Run && turtle.Run->Running) return true;
  }
  return false;
}

void TLogo::ClearTimers() {
  if (stepping_) {
    for (auto& timer : Timers) timer->Removed = true;
    timersRemoved_ = true;
  } else {
    Timers.clear();
    runningTimers_.clear();
    timerTokens_ = 0;
  }
}

}  // namespace vidoka::engine
