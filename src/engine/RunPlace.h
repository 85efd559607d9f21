// Where a run stands, told in terms of the program text the pupil sees: the
// program window marks the line the command line is executing and the line
// of a step that failed.
//
// Nothing here is kept up to date while the engine runs; the windows ask
// when they repaint. The scheduler's only part in it is to remember where
// the step it executes began (TLogo::StepPos, StepMode).
#pragma once

#include <cstdint>
#include <string>

namespace vidoka::engine {

class TLogo;
class TRun;

// Line and extent of one token of a run's own list.
struct TTokenSpan {
  int32_t Line = 0;      // 0-based line of the run's text
  int32_t Start = 0;     // 1-based position of the first character in the text
  int32_t Len = 0;       // characters of the text it covers
  bool LineEnd = false;  // a line end: it stands for the start of Line
};

// The span of token `index` of `run`'s own list; false outside the list.
// Every reader of token positions outside the reader goes through here.
bool TokenSpan(const TRun& run, int32_t index, TTokenSpan& out);

// A place in the program store.
struct TStorePlace {
  int32_t Token = -1;    // index in the store's token list
  int32_t Row = 0;       // 0-based line of the store text
  int32_t Column = 0;    // 0-based column of the token in that line
  int32_t Proc = -1;     // index in StoreRun->Procs of the procedure holding it; -1 outside every one
  std::string ProcName;  // that procedure's name as the text writes it (code page 1250)
  int32_t ProcLine = 0;  // 1-based line in the procedure, its TO line being line 1
};

// The place of token `index` of the program store; false outside its list.
bool StorePlace(const TLogo& logo, int32_t index, TStorePlace& out);

// Where the command line will execute next, when that is in the program
// store (inside a procedure it called) and the command line goes on; false
// otherwise.
bool CommandRunPlace(const TLogo& logo, TStorePlace& out);

// Only the row of CommandRunPlace, or -1: what the marked line needs, asked
// many times a second, so it looks at nothing else.
int32_t CommandRunRow(const TLogo& logo);

// Where the step that is failing began, when it began in the program store;
// false otherwise. Meant for the error report (TLogoListener::OnError),
// which runs inside that step.
bool FailedStepPlace(const TLogo& logo, TStorePlace& out);

}  // namespace vidoka::engine
