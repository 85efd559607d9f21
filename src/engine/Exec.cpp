// Step: one command of the current run, dispatched on its token code.
#include <exception>

#include "engine/Logo.h"
#include "platform/core/Paths.h"

namespace vidoka::engine {

namespace {

// Magnitude of a negated int32 argument (BACK, LEFT) without overflow.
int32_t Negated(int32_t n) { return n == INT32_MIN ? INT32_MAX : -n; }

}  // namespace

// Finds the block at the run's position without moving it. The matching `]` is looked up in the
// run that owns the indexed list (the command line, the program store, or the run itself), the
// same choice CurrentTokens makes. With no current run, TokenAt gives a null token, so this
// returns false before CurrentRun is used.
bool TLogo::FindBlock(int32_t& open, int32_t& close) const {
  const int32_t start = CurrentRun ? CurrentRun->Pos : 0;
  open = close = start;
  const TTokenRef first = TokenAt(start);
  if (!first || first.Code() != cOpenBlock) return false;
  // The run whose list the position indexes.
  const TRun* owner = CurrentRun->Mode == mCommand ? CommandRun.get()
                      : CurrentRun->Mode == mStore ? StoreRun.get()
                                                   : CurrentRun;
  // A negative result means the `[` has no matching `]`. Close then stays at the start position,
  // as the failure contract in the header says.
  const int32_t matched = owner->MatchingClose(start);
  if (matched < 0) return false;
  close = matched;
  return true;
}

// Opens a block as a range frame on the current run. The frame keeps the caller's position and
// mode, the block bounds, where to go on leaving, and the repeat count twice: a remaining count
// and the initial one. The run jumps to `start`, takes the filter, and is marked running again.
// Stopped, Idle and StopRequest are all cleared. A throw here, such as from push_back, only beeps,
// and the result is true in every case.
bool TLogo::DoRange(int32_t filter, int32_t start, int32_t end, int32_t returnPos, int32_t count) {
  try {
    TRun& run = *CurrentRun;
    TRangeFrame frame;
    frame.Mode = run.Mode;
    frame.StartMode = run.Mode;
    frame.CallerPos = run.Pos;
    frame.Start = start;
    frame.Pos = start;
    frame.EndPos = end;
    frame.ReturnPos = returnPos;
    frame.Count = count;
    frame.InitialCount = count;
    run.Pos = start;
    run.Filter = filter;
    run.Stopped = false;
    run.Frames.push_back(frame);
    Idle = false;
    StopRequest = false;
  } catch (...) {
    Beep();
  }
  return true;
}

// One expression converted to an integer. False if the read faults or the value does not convert.
bool TLogo::ReadInt(int32_t& out) {
  TDataRec value = NewDataRec();
  if (!GetNextValue(value)) return false;
  return ValueToInt(value, out);
}

// An empty text also counts as failure, so commands that take a name never receive "".
bool TLogo::ReadText(std::string& out) {
  TDataRec value = NewDataRec();
  if (!GetNextValue(value)) return false;
  return ValueToText(value, out) && !out.empty();
}

// "[a b]" after the command word: the two integers, the position left on
// the `]`. False when the form does not match.
bool TLogo::ReadPair(int32_t& a, int32_t& b) {
  Advance();
  if (!AtOpenBracket()) return false;
  Advance();
  return ReadInt(a) && ReadInt(b) && AtCloseBracket();
}

// Result codes follow StepRun. 2 means there is nothing to step: no run, a stopped run, or a
// position outside the starting list.
int32_t TLogo::Step() {
  CurrentWord.clear();
  TRun* run = CurrentRun;
  if (!run) return 2;
  if (run->Stopped) return 2;
  // The list the step starts in.
  const TRun* owner = run->Mode == mCommand ? CommandRun.get() : run->Mode == mStore ? StoreRun.get() : run;
  const int32_t start = run->Pos;
  if (start < 0 || start >= owner->Tokens.size()) return 2;
  const int32_t code = owner->Tokens.Code(start);
  // Line ends, brackets and the end token only move on.
  if ((code == cLineEnd || code == cEndCommand || code == cOpenBlock || code == cCloseBlock) && ErrorCode == 0) {
    run->Pos = start + 1;
    return 0;
  }
  // The word is shown only with an error, so it is fetched then, from the
  // list the step started in (unless a command replaced that list).
  const uint32_t version = owner->TextVersion;
  int32_t result = 0;
  try {
    result = Dispatch(code);
  } catch (...) {
    Beep();
  }
  // Dispatch can report 0 and still leave an error behind. For example, a FORWARD whose argument
  // set ErrorCode gives -1 here. A throw from Dispatch beeps, and the step then fails only if an
  // error code was set.
  if (result == 0 && ErrorCode != 0) result = -1;
  if (result == -1 && owner->TextVersion == version && start >= 0 && start < owner->Tokens.size()) {
    CurrentWord = owner->Tokens.Text(start);
  }
  return result;
}

// Runs the command whose code sits at the current position. Nearly every branch leaves the
// position past its arguments. Turtle commands act on the turtles selected by the run's filter,
// and do nothing while there is no turtle set.
int32_t TLogo::Dispatch(int32_t code) {
  TRun& run = *CurrentRun;
  TTurtleWorld* world = Turtles;
  const int32_t filter = run.Filter;
  int32_t n = 0;
  int32_t m = 0;
  std::string text;

  switch (code) {
    // Reached only while ErrorCode is set, since Step advances past these tokens itself otherwise.
    case cLineEnd:
    case cEndCommand:
    case cOpenBlock:
    case cCloseBlock:
      ++run.Pos;
      return 0;

    case cWord:
      return CallProcedure() ? 0 : -1;

    case cAsk:
      ExecAsk();
      return 0;

    case cForward:
    case cBack:
      Advance();
      // BACK and LEFT negate their argument through Negated. For example, BACK 10 moves by -10,
      // and BACK with INT32_MIN moves by INT32_MAX.
      if (ReadInt(n) && world) world->Forward(code == cBack ? Negated(n) : n, filter);
      return 0;

    case cBackground: {
      Advance();
      const uint32_t colour = ReadColour();
      if (world) world->FillBackground(colour);
      return 0;
    }

    case cClear:
      if (world) world->Clear();
      ++run.Pos;
      return 0;
    case cClearScreen:
      if (world) world->ClearScreen();
      ++run.Pos;
      return 0;
    case cClearCommand:
      if (listener_) listener_->OnClearCommand(*this);
      ++run.Pos;
      return 0;

    case cEnd:
      return ExecEnd(false);
    case cEndLoop:
      return ExecEnd(true);
    case cIf:
      return ExecIf(false);
    case cIfElse:
      return ExecIf(true);

    case cFill:
      if (world) world->Fill(filter);
      ++run.Pos;
      return 0;

    case cRight:
    case cLeft:
      Advance();
      if (ReadInt(n) && world) world->Turn(code == cLeft ? Negated(n) : n, filter);
      return 0;

    case cHideTurtle:
    case cShowTurtle:
      if (world) world->SetShown(code == cShowTurtle, filter);
      ++run.Pos;
      return 0;

    case cHome:
      if (world) world->Home(filter);
      ++run.Pos;
      return 0;

    case cLabel:
      Advance();
      if (ReadText(text) && world) world->Label(text, filter);
      return 0;

    case cMake:
      ExecMake();
      return 0;
    case cLocal:
      ExecLocal();
      return 0;

    case cPrint: {
      ErrorCode = 0;
      Advance();
      TDataRec value = NewDataRec();
      GetNextValue(value);
      RaisePrint(DisplayText(value, decimalSeparator_));
      return 0;
    }

    case cFastTurtle:
      SlowTurtle = false;
      ++run.Pos;
      return 0;
    case cSlowTurtle:
      SlowTurtle = true;
      ++run.Pos;
      return 0;

    case cRepeat:
      return ExecRepeat();

    case cPenErase:
    case cPenPaint:
    case cPenReverse:
      // Pen modes map as PENPAINT to 0, PENERASE to 1 and PENREVERSE to 2.
      if (world) world->SetPenMode(code == cPenPaint ? 0 : code == cPenErase ? 1 : 2, filter);
      ++run.Pos;
      return 0;
    case cPenDown:
    case cPenUp:
      if (world) world->SetPenDown(code == cPenDown, filter);
      ++run.Pos;
      return 0;

    case cSetHeading:
      ++run.Pos;
      // C++ % keeps the sign of the dividend. So 370 becomes 10, while -30 stays -30.
      if (ReadInt(n) && world) world->SetHeadingOf(n % 360, filter);
      return 0;

    case cPenSizeBlock:
      // Only the first number of the pair is used as the pen size.
      if (ReadPair(n, m) && world) world->SetPenSize(n, filter);
      return 0;

    case cSetPenColor: {
      Advance();
      const uint32_t colour = ReadColour();
      if (world) world->SetPenColor(colour, filter);
      return 0;
    }

    case cSetPenSize:
      Advance();
      if (ReadInt(n) && world) world->SetPenSize(n, filter);
      return 0;

    case cSetGraphicSize:
      if (ReadPair(n, m) && world) world->SetGraphicSize(n, m);
      return 0;

    case cNewTurtle:
      return ExecNewTurtle();

    case cNewWork:
      if (listener_) listener_->RequestNewWork(*this);
      SlowTurtle = false;
      ++run.Pos;
      return 0;

    case cSetShape:
      Advance();
      if (ReadText(text)) {
        // Costume names stay inside the Clothes folder.
        if (!platform::IsSafeRelativeName(text)) {
          ErrorCode = eLoadFile;
          return -1;
        }
        // A costume that would make the work too large to save is refused.
        if (world && !world->SetShape(platform::JoinPath(ClothesFolder, text + ".bmp"))) {
          ErrorCode = eLoadFile;
          return -1;
        }
      }
      return 0;

    case cPrevPhase:
    case cNextPhase:
    case cPhase:
      Beep();
      ++run.Pos;
      return 0;

    case cSetTimer:
      return ExecSetTimer();
    case cClearTimer:
      ExecClearTimer();
      return 0;

    case cSetX:
      ++run.Pos;
      if (ReadInt(n) && world) world->SetXOf(n, filter);
      return 0;
    case cSetY:
      ++run.Pos;
      if (ReadInt(n) && world) world->SetYOf(n, filter);
      return 0;
    case cSetXY: {
      ++run.Pos;
      // Both arguments are read before the test, so a failed first read still lets the second one
      // be read.
      const bool a = ReadInt(n);
      const bool b = ReadInt(m);
      if (a && b && world) world->SetXYOf(n, m, filter);
      return 0;
    }

    case cStamp:
      if (world) world->Stamp(filter);
      ++run.Pos;
      return 0;
    case cDot:
      if (world) world->Dot(filter);
      ++run.Pos;
      return 0;

    case cTo: {
      // Passes TO and the token after it, and opens one level. In the program store, the parameter
      // tokens that follow are passed as well.
      run.Pos += 2;
      ++run.Level;
      if (run.Mode == mStore) {
        while (const TTokenRef t = TokenAt(run.Pos)) {
          if (t.Code() != cVarRef) break;
          ++run.Pos;
        }
      }
      return 0;
    }

    case cPlay:
    case cWhist:
      Advance();
      if (ReadText(text) && world) {
        if (code == cPlay) world->PlayObject(text);
        else world->WhistObject(text);
      }
      return 0;

    case cLoad:
    case cSave:
    case cLoadPic:
    case cSavePic:
      return ExecFileCommand(code);

    case cRun:
      if (world) world->StartCommands();
      ++run.Pos;
      return 0;

    case cStop:
      StopAll();
      if (world) world->StopMedia();
      ++run.Pos;
      return 0;

    case cSetHome: {
      ++run.Pos;
      const bool a = ReadInt(n);
      const bool b = ReadInt(m);
      if (a && b && world) world->SetHomeOf(n, m, filter);
      return 0;
    }

    case cFullScreen:
    case cSplitScreen:
      if (listener_) listener_->RequestScreenMode(*this, code == cSplitScreen);
      ++run.Pos;
      return 0;

    case cEraseTurtle:
      Advance();
      if (ReadText(text) && world) {
        world->EraseTurtle(text);
        world->SetPageModified(true);
      }
      // Also fails on an error that an earlier read left set.
      return ErrorCode != 0 ? -1 : 0;

    case cTell:
    case cNoTell:
      ExecTell(code == cTell);
      return 0;

    // An unknown code still moves the position by one before failing.
    default:
      ++run.Pos;
      ErrorCode = eUnknownCommand;
      return -1;
  }
}

// Reads the condition, then the first block. Any block directly after it becomes the second
// branch, for IF as for IFELSE. With no block, IF fails silently and passes one token.
int32_t TLogo::ExecIf(bool inverted) {
  TRun& run = *CurrentRun;
  ++run.Pos;
  bool condition = ReadCondition();
  if (inverted) condition = !condition;
  int32_t open1 = 0;
  int32_t close1 = 0;
  if (!FindBlock(open1, close1)) {
    ++run.Pos;
    return 0;
  }
  // Looking for the second block requires the position past the first `]`.
  run.Pos = close1 + 1;
  int32_t open2 = 0;
  int32_t close2 = 0;
  const bool second = FindBlock(open2, close2);
  if (condition) {
    // When there is a second block, the true branch returns to its `]`, which skips the else
    // branch. DoRange puts the position on the `[`, and the increment enters the block.
    DoRange(run.Filter, open1, close1, second ? close2 : close1 + 1, 1);
    ++run.Pos;
  } else if (second) {
    DoRange(run.Filter, open2, close2, close2, 1);
    ++run.Pos;
  } else {
    run.Pos = close1 + 1;
  }
  return 0;
}

// The count is read first, then the block is found, and only then is the count's sign checked. So
// a missing block reports eBadRepeat even for a negative count.
int32_t TLogo::ExecRepeat() {
  TRun& run = *CurrentRun;
  ++run.Pos;
  int32_t count = 0;
  if (!ReadInt(count)) {
    ErrorCode = eBadRepeat;
    return -1;
  }
  int32_t open = 0;
  int32_t close = 0;
  if (!FindBlock(open, close)) {
    ErrorCode = eBadRepeat;
    return -1;
  }
  if (count < 0) {
    ErrorCode = eRepeatCount;
    return -1;
  }
  // For REPEAT 0, the position lands on the `]`, and the next step moves past it.
  if (count == 0) {
    run.Pos = close;
  } else {
    DoRange(run.Filter, open, close, close, count);
  }
  return ErrorCode != 0 ? -1 : 0;
}

// Closes one procedure level. Below level 0, the level is reset and the result is 1 (or 3 for
// END_LOOP). Otherwise the return pair pushed by CallProcedure is restored. On an empty call
// stack, the position and mode stay as they were.
int32_t TLogo::ExecEnd(bool loop) {
  TRun& run = *CurrentRun;
  --run.Level;
  if (run.Level < 0) {
    run.Level = 0;
    return loop ? 3 : 1;
  }
  int32_t pos = 0;
  int32_t mode = 0;
  if (run.CallStack.Pop(pos, mode)) {
    run.Pos = pos;
    run.Mode = mode;
  }
  return loop ? 3 : 0;
}

// Expects a name, then `[x y heading]`. A missing name or bracket gives eTurtleName, and a bad
// coordinate or missing `]` gives ePosition.
int32_t TLogo::ExecNewTurtle() {
  Advance();
  std::string name;
  if (!ReadText(name) || !AtOpenBracket()) {
    ErrorCode = eTurtleName;
    return -1;
  }
  int32_t x = 0;
  int32_t y = 0;
  int32_t heading = 0;
  if (!ReadInt(x) || !ReadInt(y) || !ReadInt(heading) || !AtCloseBracket()) {
    ErrorCode = ePosition;
    return -1;
  }
  if (ErrorCode != 0) return -1;
  if (Turtles) {
    // A set that is full takes no further turtle.
    if (!Turtles->CreateTurtle(name, x, y, heading)) {
      ErrorCode = eTurtleName;
      return -1;
    }
    Turtles->SetPageModified(true);
  }
  return 0;
}

// Accepts a single word, ALL, or a bracketed list of names. A single unknown word is ignored, and
// the position then stays on it.
void TLogo::ExecTell(bool active) {
  TRun& run = *CurrentRun;
  Advance();
  const TTokenRef t = TokenAt(run.Pos);
  if (!t) return;
  if (t.Code() == cWord) {
    if (Turtles && Turtles->SetActiveByName(t.Text(), active)) ++run.Pos;
    return;
  }
  if (t.Code() == cAll) {
    Advance();
    if (Turtles) Turtles->SetAllActive(active);
    return;
  }
  if (t.Code() != cOpenBlock) return;
  Advance();
  // Reads names until `]`. The first unknown name sets eUnknownTurtle and ends the loop, while
  // earlier names stay changed. A read that yields no text also ends it, without an error.
  for (;;) {
    std::string name;
    TDataRec value = NewDataRec();
    if (!GetNextValue(value)) break;
    if (!ValueToText(value, name)) break;
    if (!Turtles || !Turtles->SetActiveByName(name, active)) {
      ErrorCode = eUnknownTurtle;
      break;
    }
    if (AtCloseBracket()) {
      ++run.Pos;
      break;
    }
  }
}

// Takes a single number or a bracketed list of numbers. Each number read activates that turtle in
// turn. The list stops at the `]` or at the first value that is not an integer.
void TLogo::ExecAsk() {
  Advance();
  int32_t number = 0;
  if (AtOpenBracket()) {
    // The numbers up to the closing bracket, which is passed.
    Advance();
    while (!AtCloseBracket() && ReadInt(number)) {
      if (Turtles) Turtles->ActivateNumber(number);
    }
    if (AtCloseBracket()) Advance();
  } else if (ReadInt(number)) {
    if (Turtles) Turtles->ActivateNumber(number);
  }
}

// Expects SETTIMER id interval, then a block. Missing parts are ignored without an error. The
// limits kMaxTimers and kMaxTimerTokens are checked before anything is changed.
int32_t TLogo::ExecSetTimer() {
  TRun& run = *CurrentRun;
  ++run.Pos;
  int32_t id = 0;
  int32_t interval = 0;
  if (!ReadInt(id) || !ReadInt(interval)) return 0;
  int32_t open = 0;
  int32_t close = 0;
  if (!AtOpenBracket() || !FindBlock(open, close)) return 0;
  // The bound check uses close - open. The running total then grows by the actual size of the
  // timer's token list.
  const std::size_t blockTokens = static_cast<std::size_t>(close - open);
  if (Timers.size() >= kMaxTimers || timerTokens_ + blockTokens > kMaxTimerTokens) {
    ErrorCode = eInterrupted;
    return -1;
  }
  ++run.Pos;  // into the block: it runs once now, as part of this run
  auto timer = std::make_unique<TTimerRec>();
  timer->Id = id;
  timer->Interval = interval;
  // The interval is in 1/100 000 000 day. For example, an interval of 100 000 makes the first
  // firing due 0.001 day, about 86.4 s, after now.
  timer->NextTime = Clock() + interval / 100000000.0;
  timer->Start = open;
  timer->EndPos = close;
  // The block as a text of its own: its tokens and an end token, sharing
  // the variables of this run.
  timer->Run = std::make_unique<TRun>(this, mOwn);
  const auto& tokens = CurrentTokens();
  timer->Run->Tokens.AppendRangeAndEnd(tokens, open + 1, close);
  timer->Run->Variables = run.Variables;
  timerTokens_ += static_cast<std::size_t>(timer->Run->Tokens.size());
  Timers.push_back(std::move(timer));
  Wake();
  return 0;
}

// Marks the first live timer with the id as removed. The removal is deferred so that a pass
// stepping that timer's run is not disturbed. timersRemoved_ lets the pass's end sweep the list.
void TLogo::ExecClearTimer() {
  TRun& run = *CurrentRun;
  ++run.Pos;
  Advance();
  int32_t id = 0;
  if (!ReadInt(id)) return;
  ++run.Pos;
  for (auto& timer : Timers) {
    if (!timer->Removed && timer->Id == id) {
      timer->Removed = true;
      timersRemoved_ = true;
      break;
    }
  }
}

// Reads a file name that must be a relative name inside its folder. Save commands fail with
// eSaveFile and load commands with eLoadFile.
int32_t TLogo::ExecFileCommand(int32_t code) {
  TRun& run = *CurrentRun;
  ++run.Pos;
  std::string name;
  const int32_t failure = (code == cSave || code == cSavePic) ? eSaveFile : eLoadFile;
  // Names from Logo text stay inside their folder.
  if (!ReadText(name) || !platform::IsSafeRelativeName(name)) {
    ErrorCode = failure;
    return -1;
  }
  switch (code) {
    case cLoad:
      // The load is only recorded here. The engine timer later hands it to the listener.
      PendingLoad = name;
      Wake();
      break;
    case cSave:
      if (listener_) {
        listener_->RequestSaveProject(*this, platform::JoinPath(ProjectFolder, platform::ChangeFileExt(name, ".lgx")));
      }
      break;
    // The background is requested by its name without an extension, in the picture folder.
    case cLoadPic:
      if (listener_) {
        listener_->RequestOpenBackground(*this, platform::JoinPath(PictureFolder, platform::RemoveFileExt(name)));
      }
      break;
    case cSavePic:
      if (!Turtles || !Turtles->SavePicture(platform::JoinPath(PictureFolder, platform::ChangeFileExt(name, ".jpg")))) {
        ErrorCode = eSaveFile;
      }
      break;
    default:
      break;
  }
  return ErrorCode != 0 ? -1 : 0;
}

}  // namespace vidoka::engine
