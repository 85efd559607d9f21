// The engine control: owns the runs and reads, evaluates and executes Logo
// text. Its methods are defined by concern:
//   Logo.cpp       construction, events, tokens, procedures and variables
//   Evaluator.cpp  expressions (GetNextValue and the reduction)
//   Exec.cpp       executing one command (Step) and blocks
//   Scheduler.cpp  running, stopping, the scheduler pass and the engine timer
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LogoListener.h"
#include "engine/LogoVar.h"
#include "engine/Run.h"
#include "engine/TurtleWorld.h"

namespace vidoka::engine {

class TItemList;

// A SETTIMER record. Its block runs as a run of its own that shares the
// variables of the run that made the timer, so a due timer never steps
// inside another run's token list.
struct TTimerRec {
  int32_t Id = 0;
  uint8_t Fired = 0;
  int32_t Interval = 0;  // in 1/100 000 000 day (about 0.864 ms)
  double NextTime = 0.0; // a date-time in days
  int32_t Start = 0;     // the block's `[` in the maker's list
  int32_t EndPos = 0;    // its `]`
  std::unique_ptr<TRun> Run;
  bool Removed = false;  // CLEARTIMER while its run is being stepped
};

// What the timers of one engine may hold: a SETTIMER beyond either bound
// fails (error -5, with the command word), so that timer blocks that make
// timers cannot use up memory.
inline constexpr std::size_t kMaxTimers = 4096;
inline constexpr std::size_t kMaxTimerTokens = std::size_t{1} << 20;

class TLogo {
 public:
  TLogo();
  ~TLogo();
  TLogo(const TLogo&) = delete;
  TLogo& operator=(const TLogo&) = delete;

  // ---- Owner, settings ----------------------------------------------------
  void SetListener(TLogoListener* listener) { listener_ = listener; }
  TLogoListener* Listener() const { return listener_; }
  // The turtle set; null while there is none (value words then report that
  // no turtle is addressed).
  void SetTurtles(TTurtleWorld* turtles) { Turtles = turtles; }
  // The decimal separator of the system locale, used by PRINT.
  void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }
  char DecimalSeparator() const { return decimalSeparator_; }
  // Reseeds the random generator (RERANDOM reseeds from the clock).
  void SeedRandom(uint64_t seed) { random_.seed(seed); }

  // ---- Fields -------------------------------------------------------------
  std::unique_ptr<TRun> CommandRun;  // Mode 1
  std::unique_ptr<TRun> StoreRun;    // Mode 3, never stepped itself
  TRun* CurrentRun = nullptr;
  TTurtleWorld* Turtles = nullptr;
  int32_t ErrorCode = 0;
  std::string CurrentWord;
  std::string MissingName;
  // Where the step being executed began: CurrentRun's position and mode
  // before it (mode 0 between passes). The windows read it when a step
  // fails (engine/RunPlace.h).
  int32_t StepPos = 0;
  int32_t StepMode = 0;
  std::string PendingLoad;
  bool SlowTurtle = false;
  bool Idle = true;
  bool StopRequest = false;
  int64_t StepCount = 0;
  std::vector<std::unique_ptr<TTimerRec>> Timers;
  // Configured folders (code page 1250, with a trailing separator): LOAD and
  // SAVE use the project folder, LOADPIC and SAVEPIC the picture folder,
  // SETSHAPE the clothes folder.
  std::string ProjectFolder;
  std::string PictureFolder;
  std::string ClothesFolder;

  // ---- Running (Scheduler.cpp; Step in Exec.cpp) ------------------------------
  // Starts a text as the command line; the previous command line stops.
  void RunCommand(std::string text);
  // One scheduler pass: one step of the command line, of every due turtle
  // program and of every running timer block.
  void DoRunStep();
  // One step of CurrentRun with its frame bookkeeping: -1 failed, 0 go on,
  // 1 top-level END, 2 finished, 3 END_LOOP, -2 stopped.
  int32_t StepRun();
  // Executes the command at the current run's position (see StepRun's codes).
  int32_t Step();
  void StopAll();
  void ClearError() { ErrorCode = 0; }
  // The engine timer (every 100 ms): fires due SETTIMER blocks and hands a
  // pending LOAD to the listener. `now` is the date-time in days.
  void EngineTimerTick(double now);
  // The current date-time in days.
  static double Now();
  // The clock SETTIMER reads; the headless runner replaces it with a
  // virtual one.
  std::function<double()> Clock = &TLogo::Now;
  // True while the command line, a turtle program or a timer block runs, or
  // a timer or a LOAD is waiting.
  bool Busy() const;
  // The same without the timers: the command line or a turtle program runs,
  // or a LOAD is waiting.
  bool RunsBusy() const;
  // A pass has something to step: the command line, a turtle program or a
  // timer block runs. (A timer waiting for its next firing, or a waiting
  // LOAD, needs only the engine timer.)
  bool StepsWaiting() const;
  // NEWWORK's part in the engine: every timer goes.
  void ClearTimers();

  // ---- Blocks (Exec.cpp) -----------------------------------------------------------
  // Pushes a range frame onto the current run and moves it to `start`.
  bool DoRange(int32_t filter, int32_t start, int32_t end, int32_t returnPos, int32_t count);
  // The `[` at the position and its matching `]`. On failure both are the
  // position.
  bool FindBlock(int32_t& open, int32_t& close) const;

  // ---- Tokens of the current run -----------------------------------------
  // The token list the current run's Mode selects.
  const TTokenList& CurrentTokens() const {
    switch (CurrentRun->Mode) {
      case mCommand: return CommandRun->Tokens;
      case mStore: return StoreRun->Tokens;
      default: return CurrentRun->Tokens;
    }
  }
  int32_t TokenCount() const {
    return CurrentRun ? CurrentTokens().size() : 0;
  }
  // The token at an index of the current list, or null outside it.
  TTokenRef TokenAt(int32_t index) const {
    if (!CurrentRun) return {};
    return CurrentTokens().At(index);
  }
  // Moves the current position on by one while it is before the end.
  bool Advance() {
    if (!CurrentRun || CurrentRun->Pos >= TokenCount()) return false;
    ++CurrentRun->Pos;
    return true;
  }
  bool AtOpenBracket() const;
  bool AtCloseBracket() const;

  // ---- Procedures and variables (Logo.cpp) ---------------------------------
  // Index of the first procedure of the program store with this name, or -1.
  int32_t FindProc(std::string_view name) const;
  void ClearStoreVariables();
  // MAKE at the current position (on the command word): stores the value
  // under the quoted name at the run's level. False when nothing was read.
  bool ExecMake();
  // LOCAL at the current position: an empty entry under the name read.
  void ExecLocal();
  // A call of the procedure named by the word at the current position:
  // binds the parameters one level deeper, pushes the return pair and jumps
  // to the TO token. Sets error -4 for an unknown word. False on failure.
  bool CallProcedure();

  // ---- Expressions (Evaluator.cpp) ----------------------------------------
  // Reads one expression at the current position into `result`. False only
  // when there is no current run or the read hit a fault (the beep sounds
  // and `result` is left as it was). Nothing to read gives dkNone and -1.
  bool GetNextValue(TDataRec& result);
  // Reduces an item list to one value; the list is used up.
  void Evaluate(std::vector<TDataRec>& items, TDataRec& result);
  // True only for a truth value equal to 1.0.
  bool ReadCondition();
  // A colour argument: [r g b], a colour number or a colour name.
  uint32_t ReadColour();
  uint32_t ColourOfNumber(int64_t number) const { return engine::ColourOfNumber(number); }

  // ---- Events (Logo.cpp) -----------------------------------------------------
  void RaiseError(int32_t code);
  void RaisePrint(const std::string& text);
  void Beep();
  // Tells the owner that the engine was given work (TLogoListener::OnWake).
  void Wake();

 private:
  // A turtle's own program runs (Scheduler.cpp).
  bool TurtleProgramRuns() const;
  // Evaluator.cpp.
  struct ReduceState;
  void ReduceRange(TItemList& items, std::size_t first, std::size_t last);
  void ApplyOperator(TItemList& items, ReduceState& st);
  // Reads the reporter whose token was just passed; its result goes to `out`.
  // False when the collecting loop must stop without adding an item.
  bool ReadReporter(int32_t code, TDataRec& out, bool& stopCollecting);
  bool ReadTwoValues(TDataRec& a, TDataRec& b);
  bool ValueWord(int32_t code, TDataRec& out) const;
  // Appends the item of a number, word, variable reference or quoted word
  // token.
  void AppendOperand(std::vector<TDataRec>& items, TTokenRef t) const;
  // "a op b" at the position, with a and b numbers or variables holding
  // numbers and op one of + - * or a comparison: its value (1 or 0 for a
  // comparison) and the variable entry of a (or null), the position moved
  // past it, exactly as the general read would leave everything. False, with
  // nothing changed, for any other shape, an unknown or non-numeric variable
  // or a result that is not finite.
  bool ReadNumberShortcut(const TDataRec*& first, double& value, bool& comparison);

  // Step helpers (Exec.cpp).
  int32_t Dispatch(int32_t code);
  bool ReadInt(int32_t& out);
  bool ReadText(std::string& out);
  int32_t ExecIf(bool inverted);
  int32_t ExecRepeat();
  int32_t ExecEnd(bool loop);
  int32_t ExecNewTurtle();
  void ExecTell(bool active);
  void ExecAsk();
  int32_t ExecSetTimer();
  void ExecClearTimer();
  int32_t ExecFileCommand(int32_t code);
  bool ReadPair(int32_t& a, int32_t& b);
  // Set while a scheduler pass runs: removals are then deferred to its end.
  bool stepping_ = false;
  // The timers whose block runs, so that a pass does not visit every timer;
  // an entry stays until a pass finds its run ended. Set when a timer was
  // marked Removed, so that the pass's end sweeps the list only then.
  std::vector<TTimerRec*> runningTimers_;
  bool timersRemoved_ = false;
  // The tokens the timers' blocks hold, removed ones included until the
  // pass's end sweeps them.
  std::size_t timerTokens_ = 0;

  TLogoListener* listener_ = nullptr;
  char decimalSeparator_ = '.';
  std::mt19937_64 random_;
  // Reused item lists, one per nesting depth of GetNextValue, so that an
  // evaluation allocates nothing once the lists have grown.
  std::vector<std::unique_ptr<std::vector<TDataRec>>> itemPool_;
  int depth_ = 0;
};

}  // namespace vidoka::engine
