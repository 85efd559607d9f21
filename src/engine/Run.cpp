/*
 * Loads a run's source, turns it into tokens, collects its procedure definitions and data entries,
 * and starts a run over its own tokens. SetText replaces the text, rereads the tokens and calls
 * CollectDefinitions, which walks the token list once. There, DPIC or DDAT followed by a word
 * stores a variable at level -1, TO followed by a word opens a working procedure with its colon
 * parameters, and END or ENDLOOP appends a copy of it to Procs and procIndex_. StartOwnRun clears
 * frames, level and call stack and pushes one frame spanning the whole list.
 */
#include "engine/Run.h"

#include "engine/Logo.h"
#include "engine/Reader.h"

namespace vidoka::engine {

TRun::TRun(TLogo* logo, int32_t mode)
    : Logo(logo), Variables(std::make_shared<TVariables>()), Mode(mode) {}

void TRun::SetText(std::string text) {
  Source = std::move(text);
  SourceLen = static_cast<int32_t>(Source.size());
  Tokens.clear();
  ++TextVersion;
  ReadTokens(Source, Tokens);
  CollectDefinitions(*this);
}

int32_t TRun::FindProc(std::string_view name) const {
  const auto it = procIndex_.find(name);
  return it == procIndex_.end() ? -1 : it->second;
}

void CollectDefinitions(TRun& run) {
  run.ClearProcs();
  TProc working;
  const auto& tokens = run.Tokens;
  const int32_t n = tokens.size();
  int32_t i = 0;
  while (i < n) {
    const TTokenRef t = tokens[i];
    if (t.Code() == cDPic || t.Code() == cDDat) {
      if (i + 1 < n && tokens[i + 1].Code() == cWord) {
        TDataRec entry = NewDataRec();
        entry.Name = tokens[i + 1].Text();
        entry.Kind = t.Code() == cDPic ? TDataKind::dkPicture : TDataKind::dkData;
        entry.Level = -1;
        // When no token follows the name, nothing is stored and the loop ends.
        if (i + 2 < n) {
          entry.Text = tokens[i + 2].Text();
          run.Variables->Store(entry);
          i += 3;  // past the data token
        } else {
          i += 2;
        }
      } else {
        i += 2;  // the token after DPIC/DDAT is not examined
      }
      continue;
    }
    if (t.Code() == cTo) {
      if (i + 1 < n && tokens[i + 1].Code() == cWord) {
        working.Reset();
        working.Name = tokens[i + 1].Text();
        working.TokenIndex = i;
        working.NamePos = tokens[i + 1].Start();
        int32_t j = i + 2;
        while (j < n && tokens[j].Code() == cVarRef) {
          working.Params.push_back(StripColon(tokens[j].Text()));
          ++j;
        }
        working.ParamCount = static_cast<int32_t>(working.Params.size());
        i = j;
      } else {
        i += 2;  // the token after TO is not examined
      }
      continue;
    }
    if (t.Code() == cEnd || t.Code() == cEndLoop) {
      working.Length = i - working.TokenIndex;
      TProc copy = working;
      copy.Mode = run.Mode;
      // try_emplace keeps the first procedure of a name, so with two TO SQUARE definitions
      // FindProc returns the earlier one while both stay in Procs.
      run.procIndex_.try_emplace(copy.Name, static_cast<int32_t>(run.Procs.size()));
      run.Procs.push_back(std::move(copy));
    }
    ++i;
  }
}

}  // namespace vidoka::engine

namespace vidoka::engine {

void StartOwnRun(TRun& run, int32_t filter, bool repeating) {
  if (run.Tokens.empty()) return;
  run.ClearFrames();
  run.Repeating = repeating;
  run.Filter = filter;
  run.Mode = mOwn;
  // A new start leaves nothing of an earlier, stopped one behind.
  run.Level = 0;
  run.CallStack.Clear();
  TRangeFrame frame;
  frame.Mode = mOwn;
  frame.StartMode = mOwn;
  // EndPos is the index of the last token, so the single frame covers the whole list.
  frame.EndPos = run.Tokens.size() - 1;
  run.Frames.push_back(frame);
  run.Pos = 0;
  run.Stopped = false;
  run.Running = true;
  // Logo may be null, and then no wake is sent.
  if (run.Logo) run.Logo->Wake();
}

}  // namespace vidoka::engine
