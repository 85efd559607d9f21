// One activation of Logo text: the command line, the program store, a
// turtle's own program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/IntStack.h"
#include "engine/LogoVar.h"
#include "engine/Procs.h"
#include "engine/Tokens.h"

namespace vidoka::engine {

class TLogo;

// Which token list a run's position indexes.
inline constexpr int32_t mCommand = 1;  // the command run's list
inline constexpr int32_t mOwn = 2;      // the run's own list
inline constexpr int32_t mStore = 3;    // the program store's list

// A block being executed (REPEAT, IF, the base range of a text).
struct TRangeFrame {
  int32_t Mode = 0;          // run mode while the frame executes
  int32_t CallerPos = 0;     // run position when the frame was made
  int32_t Start = 0;         // where the range begins
  int32_t EndPos = 0;        // where one pass is complete
  int32_t StartMode = 0;     // run mode when the frame was made
  int32_t ReturnPos = 0;     // position handed back when the frame ends
  int32_t Pos = 0;           // the frame's current position
  int32_t Count = 0;         // passes still to run; <= 0 does not count
  int32_t InitialCount = 0;  // the count given at creation
};

class TRun {
 public:
  explicit TRun(TLogo* logo = nullptr, int32_t mode = 0);
  TRun(const TRun&) = delete;
  TRun& operator=(const TRun&) = delete;

  TLogo* Logo;
  std::string Source;
  int32_t SourceLen = 0;
  int32_t Filter = 0;
  bool Stopped = false;
  bool Repeating = false;
  bool Running = false;
  int32_t Pos = 0;
  int32_t Level = 0;
  TIntStack CallStack;
  std::vector<TRangeFrame> Frames;
  // Shared so that a run made for a timer block can use the variables of
  // the run that made the timer.
  std::shared_ptr<TVariables> Variables;
  TTokenList Tokens;
  std::vector<TProc> Procs;  // filled only by CollectDefinitions
  int32_t Mode;

  // Stores the text, reads it into tokens and collects its definitions.
  void SetText(std::string text);

  // Counts restarts, so that the scheduler notices a run restarted by the
  // step it was executing.
  uint32_t Generation = 0;

  void ClearFrames() {
    Frames.clear();
    ++Generation;
  }
  // Counts changes of the token list.
  uint32_t TextVersion = 0;

  void ClearTokens() {
    Tokens.clear();
    ++TextVersion;
  }
  void ClearProcs() {
    Procs.clear();
    procIndex_.clear();
  }

  // Index of the first procedure with this (case-folded) name, or -1.
  int32_t FindProc(std::string_view name) const;

  // The `]` that closes the `[` at `open` (counting nested brackets), or -1
  // when it is not closed or `open` is not a `[`. The list pairs its
  // brackets when it is made, so deeply nested blocks cost no rescans.
  int32_t MatchingClose(int32_t open) const { return Tokens.MatchingClose(open); }

 private:
  friend void CollectDefinitions(TRun& run);
  // Name -> index of its first definition; calls look names up here.
  std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> procIndex_;
};

// Starts a run's own token list from its first token: one base frame that
// does not count passes, a fresh call stack, the given turtle filter. Used
// for turtles' own programs and for timer blocks. Nothing happens when the
// run has no tokens.
void StartOwnRun(TRun& run, int32_t filter, bool repeating);

// The definition pre-pass: records every TO ... END block of the run's
// tokens as a procedure and stores DDAT/DPIC entries in its variables.
void CollectDefinitions(TRun& run);

}  // namespace vidoka::engine
