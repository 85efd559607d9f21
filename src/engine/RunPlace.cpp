/*
 * Turns run positions into places in the program store text, worked out only when asked. TokenSpan
 * reads one token's line and extent; StorePlace adds its column and the procedure holding it;
 * CommandRunPlace and CommandRunRow read the command run's innermost frame, and FailedStepPlace
 * reads where the executing step began.
 */
#include "engine/RunPlace.h"

#include <algorithm>

#include "engine/Logo.h"

namespace vidoka::engine {

bool TokenSpan(const TRun& run, int32_t index, TTokenSpan& out) {
  const TTokenRef t = run.Tokens.At(index);
  if (!t) return false;
  out.Line = t.Line();
  out.Start = t.Start();
  out.Len = t.Len();
  out.LineEnd = t.Code() == cLineEnd;
  return true;
}

bool StorePlace(const TLogo& logo, int32_t index, TStorePlace& out) {
  const TRun& store = *logo.StoreRun;
  TTokenSpan span;
  if (!TokenSpan(store, index, span)) return false;
  out = TStorePlace{};
  out.Token = index;
  out.Row = span.Line;
  // A line end's own characters end the line before the one it counts.
  if (!span.LineEnd) {
    const std::string& text = store.Source;
    // Start is 1-based, so at is the token's 0-based index; the column is its distance past the
    // last \r or \n before it. Example: in "FD 10\nRT 90" the token RT has Start 7, so at is 6,
    // the newline is at 5 and the column is 0.
    const std::size_t at = std::min(static_cast<std::size_t>(span.Start > 0 ? span.Start - 1 : 0), text.size());
    const std::size_t lineEnd = at == 0 ? std::string::npos : text.find_last_of("\r\n", at - 1);
    out.Column = static_cast<int32_t>(lineEnd == std::string::npos ? at : at - lineEnd - 1);
  }
  // Procedures do not nest; the last one that begins at or before the token
  // and reaches it holds it.
  for (std::size_t i = store.Procs.size(); i-- > 0;) {
    const TProc& p = store.Procs[i];
    // A procedure covers TokenIndex through TokenIndex + Length, both ends included.
    if (p.TokenIndex > index || p.TokenIndex + p.Length < index) continue;
    TTokenSpan to;
    TTokenSpan name;
    // The name is the token right after TO; its source text keeps the name as written, with p.Name
    // used when that text is empty.
    if (!TokenSpan(store, p.TokenIndex, to) || !TokenSpan(store, p.TokenIndex + 1, name)) break;
    out.Proc = static_cast<int32_t>(i);
    const auto from = static_cast<std::size_t>(name.Start > 0 ? name.Start - 1 : 0);
    if (from < store.Source.size()) out.ProcName = store.Source.substr(from, static_cast<std::size_t>(name.Len));
    if (out.ProcName.empty()) out.ProcName = p.Name;
    // Example: TO on row 4 and the token on row 6 give ProcLine 3.
    out.ProcLine = out.Row - to.Line + 1;
    break;
  }
  return true;
}

bool CommandRunPlace(const TLogo& logo, TStorePlace& out) {
  const TRun& run = *logo.CommandRun;
  if (!run.Running || run.Stopped || run.Frames.empty()) return false;
  const TRangeFrame& f = run.Frames.back();
  return f.Mode == mStore && StorePlace(logo, f.Pos, out);
}

int32_t CommandRunRow(const TLogo& logo) {
  const TRun& run = *logo.CommandRun;
  if (!run.Running || run.Stopped || run.Frames.empty()) return -1;
  const TRangeFrame& f = run.Frames.back();
  TTokenSpan span;
  return f.Mode == mStore && TokenSpan(*logo.StoreRun, f.Pos, span) ? span.Line : -1;
}

bool FailedStepPlace(const TLogo& logo, TStorePlace& out) {
  return logo.StepMode == mStore && StorePlace(logo, logo.StepPos, out);
}

}  // namespace vidoka::engine
