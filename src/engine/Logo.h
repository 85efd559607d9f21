// The engine control: owns the runs and reads, evaluates and (later)
// executes Logo text.
#pragma once

#include <cstdint>
#include <deque>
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
  std::string PendingLoad;
  std::string FileArg;
  bool SlowTurtle = false;
  bool Idle = true;
  bool StopRequest = false;
  int64_t StepCount = 0;

  // ---- Tokens of the current run -----------------------------------------
  // The token list the current run's Mode selects.
  const std::vector<TWordRec>& CurrentTokens() const;
  int32_t TokenCount() const;
  // The token at an index of the current list, or null outside it.
  const TWordRec* TokenAt(int32_t index) const;
  // Moves the current position on by one while it is before the end.
  bool Advance();
  bool AtOpenBracket() const;
  bool AtCloseBracket() const;

  // ---- Procedures and variables --------------------------------------------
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

  // ---- Expressions ---------------------------------------------------------
  // Reads one expression at the current position into `result`. False only
  // when there is no current run or the read hit a fault (the beep sounds
  // and `result` is left as it was). Nothing to read gives dkNone and -1.
  bool GetNextValue(TDataRec& result);
  // Reduces an item list to one value.
  void Evaluate(std::vector<TDataRec>& items, TDataRec& result);
  // True only for a truth value equal to 1.0.
  bool ReadCondition();
  // A colour argument: [r g b], a colour number or a colour name.
  uint32_t ReadColour();
  uint32_t ColourOfNumber(int64_t number) const { return engine::ColourOfNumber(number); }

  // ---- Events ----------------------------------------------------------------
  void RaiseError(int32_t code);
  void RaisePrint(const std::string& text);
  void Beep();

 private:
  struct ReduceState;
  void ReduceRange(std::vector<TDataRec>& items, std::size_t first, std::size_t last);
  void ApplyOperator(std::vector<TDataRec>& items, ReduceState& st);
  // Reads the reporter whose token was just passed; its result goes to `out`.
  // False when the collecting loop must stop without adding an item.
  bool ReadReporter(int32_t code, TDataRec& out, bool& stopCollecting);
  bool ReadTwoValues(TDataRec& a, TDataRec& b);
  bool ValueWord(int32_t code, TDataRec& out) const;
  // The item of a number, word, variable reference or quoted word token.
  TDataRec OperandItem(const TWordRec& t) const;

  TLogoListener* listener_ = nullptr;
  char decimalSeparator_ = '.';
  std::mt19937_64 random_;
  // Reused item lists, one per nesting depth of GetNextValue, so that an
  // evaluation allocates nothing once the lists have grown.
  std::deque<std::vector<TDataRec>> itemPool_;
  int depth_ = 0;
};

}  // namespace vidoka::engine
