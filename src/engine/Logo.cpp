// The engine control: construction, its events, the tokens of the current
// run, and procedures and variables (MAKE, LOCAL, calls). The evaluator is
// in Evaluator.cpp, the executor in Exec.cpp, the scheduler in Scheduler.cpp.
#include "engine/Logo.h"

#include <chrono>

namespace vidoka::engine {

// ---- Construction ------------------------------------------------------------

TLogo::TLogo()
    : CommandRun(std::make_unique<TRun>(this, mCommand)),
      StoreRun(std::make_unique<TRun>(this, mStore)),
      random_(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
  CurrentRun = StoreRun.get();
}

TLogo::~TLogo() = default;

// ---- Events ------------------------------------------------------------------

void TLogo::RaiseError(int32_t code) {
  if (listener_) listener_->OnError(*this, code);
}

void TLogo::RaisePrint(const std::string& text) {
  if (listener_) listener_->OnPrint(*this, text);
}

void TLogo::Beep() {
  if (listener_) listener_->Beep(*this);
}

void TLogo::Wake() {
  if (listener_) listener_->OnWake(*this);
}

// ---- Tokens --------------------------------------------------------------------

bool TLogo::AtOpenBracket() const {
  const TTokenRef t = TokenAt(CurrentRun ? CurrentRun->Pos : -1);
  return t && t.Code() == cOpenBlock;
}

bool TLogo::AtCloseBracket() const {
  const TTokenRef t = TokenAt(CurrentRun ? CurrentRun->Pos : -1);
  return t && t.Code() == cCloseBlock;
}

// ---- Procedures and variables ----------------------------------------------------

int32_t TLogo::FindProc(std::string_view name) const {
  return StoreRun->FindProc(name);
}

void TLogo::ClearStoreVariables() {
  try {
    StoreRun->Variables->Clear();
  } catch (...) {
    // Clearing is best effort.
  }
}

bool TLogo::ExecMake() {
  TRun& run = *CurrentRun;
  Advance();
  const TTokenRef t = TokenAt(run.Pos);
  if (!t || t.Code() != cQuoted) return true;  // the token runs as the next command
  std::string_view folded = t.Text();  // token texts are upper case
  if (!folded.empty() && folded.front() == ':') folded.remove_prefix(1);
  Advance();
  // A number computed by the shortcut goes straight into an entry the name
  // has at this level already, as storing a new record would leave it.
  const TDataRec* like = nullptr;
  double number = 0.0;
  bool comparison = false;
  const int32_t before = run.Pos;
  if (ReadNumberShortcut(like, number, comparison)) {
    if (!comparison && run.Variables->ReplaceNumber(folded, run.Level, like, number)) return true;
    run.Pos = before;  // read again below to store a new entry
  }
  std::string name(folded);
  TDataRec value = NewDataRec();
  GetNextValue(value);
  value.Name = std::move(name);
  value.Level = run.Level;
  run.Variables->Store(std::move(value));
  return ErrorCode == 0;
}

void TLogo::ExecLocal() {
  TRun& run = *CurrentRun;
  Advance();
  TDataRec value = NewDataRec();
  GetNextValue(value);
  std::string name;
  if (ValueToText(value, name)) {
    TDataRec entry = NewDataRec();
    entry.Name = std::move(name);
    entry.Level = run.Level;
    run.Variables->Store(entry);
  }
}

bool TLogo::CallProcedure() {
  TRun& run = *CurrentRun;
  const TTokenRef word = TokenAt(run.Pos);
  const int32_t index = word ? FindProc(word.Text()) : -1;
  if (index < 0) {
    ErrorCode = eUnknownCommand;
    Advance();
    return false;
  }
  Advance();
  // Reading the arguments never changes the program store's procedures.
  const TProc& proc = StoreRun->Procs[static_cast<std::size_t>(index)];
  for (const std::string& param : proc.Params) {
    TDataRec value = NewDataRec();
    GetNextValue(value);
    value.Name = param;
    value.Level = run.Level + 1;
    run.Variables->Store(value);
  }
  run.CallStack.Push(run.Pos, run.Mode);
  run.Pos = proc.TokenIndex;
  run.Mode = proc.Mode;
  return ErrorCode == 0;
}

}  // namespace vidoka::engine
