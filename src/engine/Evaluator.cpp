// The expression evaluator of the engine control: GetNextValue and the
// reduction of item lists, reporters, conditions and colour arguments.
#include "engine/Logo.h"
#include "engine/ItemList.h"
#include "engine/EvalShortcut.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace vidoka::engine {

namespace {

// A fault inside a read or a reduction: a division by zero, a logarithm of
// zero, a value too large to round, an operand before the start of the
// list. The guard that catches it sounds the beep and abandons the read.
struct EvalFault {};

// Deeper nesting of reporters than this is refused as a fault instead of
// exhausting the host stack.
constexpr int kMaxReadDepth = 400;

// Beyond this magnitude the sine and cosine are reported as 0, as the
// processor's own instructions refuse such arguments.
constexpr double kTrigLimit = 9223372036854775808.0;  // 2^63

// Turns an infinite or NaN result into an EvalFault, so an overflowing product such as 1e308 * 10
// abandons the read instead of carrying infinity onward.
double Finite(double v) {
  if (!std::isfinite(v)) throw EvalFault{};
  return v;
}

// Rounds through RoundHalfEven; when that reports failure (its false return), the read is
// abandoned by an EvalFault rather than using a partial result.
int64_t RoundOrFault(double v) {
  int64_t r = 0;
  if (!RoundHalfEven(v, r)) throw EvalFault{};
  return r;
}

// Truncates toward zero, so -2.7 gives -2. NaN, infinity and anything outside the int64 range
// throw first, because casting such a double to int64_t is undefined. The lower bound -2^63 is
// itself representable, hence the inclusive test there and the exclusive one at 2^63.
int64_t TruncOrFault(double v) {
  if (!std::isfinite(v)) throw EvalFault{};
  const double t = std::trunc(v);
  if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) throw EvalFault{};
  return static_cast<int64_t>(t);
}

// Relies on the operator codes being numbered contiguously from cMinus to cNotEqual. Callers that
// treat cNot apart test for it separately.
bool IsOperatorCode(int32_t code) { return code >= cMinus && code <= cNotEqual; }

// The code argument is separate from the kind: the reporters pass 0 for computed results, while
// turtle values and pi pass cNumber.
TDataRec NumberItem(double value, int32_t code) {
  TDataRec r = NewDataRec();
  r.Kind = TDataKind::dkNumber;
  r.Code = code;
  r.Value = value;
  return r;
}

// One switch for the whole process, on by default. SetExpressionShortcut flips it, so every TLogo
// instance sees the change.
bool gExpressionShortcut = true;

// Ends a read after a complete value: the collector stops here instead of
// taking the token as part of the expression.
bool EndsExpression(int32_t code) {
  // A binary operator continues the expression, so the shortcut must not stop before it. For
  // example, in "2 + 3 * 4" the token after 3 is an operator, and the shortcut declines.
  if (IsOperatorCode(code) && code != cNot) return false;
  return code != cOpenParen && code != cCloseParen && code != cTime;
}

}  // namespace

void SetExpressionShortcut(bool enabled) { gExpressionShortcut = enabled; }

// Takes only the exact shape number-or-variable, one of + - * or a comparison, number-or-variable,
// followed by the list end or a token that ends the expression. On any mismatch it returns false
// with run.Pos untouched, so the general path reads the same tokens. Example: at "3 + 4 ]" it
// gives 7 and moves Pos past the three tokens.
bool TLogo::ReadNumberShortcut(const TDataRec*& first, double& value, bool& comparison) {
  if (!gExpressionShortcut) return false;
  TRun& run = *CurrentRun;
  const TTokenList& tokens = CurrentTokens();
  const int32_t pos = run.Pos;
  // Fewer than three tokens remain from pos, or pos is invalid.
  if (pos < 0 || pos + 3 > tokens.size()) return false;
  const int32_t ca = tokens.Code(pos);
  const int32_t cop = tokens.Code(pos + 1);
  const int32_t cb = tokens.Code(pos + 2);
  if ((ca != cNumber && ca != cVarRef) || (cb != cNumber && cb != cVarRef)) return false;
  const bool compare = cop >= cEqual && cop <= cNotEqual;
  if (cop != cPlus && cop != cMinus && cop != cTimes && !compare) return false;
  // Without this check, "2 + 3 * 4" would yield 5 and leave "* 4" behind for the caller.
  if (pos + 3 < tokens.size() && !EndsExpression(tokens.Code(pos + 3))) return false;
  const TDataRec* ea = nullptr;
  const TDataRec* eb = nullptr;
  // The assignment inside the test keeps the found record for later. An unknown variable, or one
  // not holding a number, is left to the general path, which reports it.
  if (ca == cVarRef && (!(ea = run.Variables->Find(tokens.Text(pos))) || ea->Code != cNumber)) return false;
  if (cb == cVarRef && (!(eb = run.Variables->Find(tokens.Text(pos + 2))) || eb->Code != cNumber)) return false;
  const double a = ea ? ea->Value : tokens.Number(pos);
  const double b = eb ? eb->Value : tokens.Number(pos + 2);
  double v = 0.0;
  switch (cop) {
    case cPlus: v = a + b; break;
    case cMinus: v = a - b; break;
    case cTimes: v = a * b; break;
    // Each comparison stores its bool as 1.0 or 0.0.
    case cEqual: v = a == b; break;
    case cLess: v = a < b; break;
    case cGreater: v = a > b; break;
    case cLessEqual: v = a <= b; break;
    case cGreaterEqual: v = a >= b; break;
    default: v = a != b; break;
  }
  // An overflow such as 1e308 + 1e308 is handed to the general reduction, where Finite turns it
  // into a fault and the beep.
  if (!std::isfinite(v)) return false;
  first = ea;
  value = v;
  comparison = compare;
  // Mirrors the reduction, which clears MissingName whenever it resolves a variable.
  if (ea || eb) MissingName.clear();
  // The reduction resets ErrorCode before each round; a successful shortcut leaves the same state.
  ErrorCode = 0;
  run.Pos += 3;
  return true;
}

// ---- Collecting ------------------------------------------------------------------

bool TLogo::GetNextValue(TDataRec& result) {
  // With no run there is nothing to read, and result is left as it was.
  if (!CurrentRun) return false;
  // depth_ counts the nested reads made by NOT and by reporters' arguments. At 400, the read beeps
  // and gives no value, and result is untouched.
  if (depth_ >= kMaxReadDepth) {
    Beep();
    return false;
  }
  // The shortcut reads no nested values, so it needs no list of its own.
  const TDataRec* first = nullptr;
  double shortcutValue = 0.0;
  bool comparison = false;
  // Tried before the pool and before depth_ is raised, so the fast path neither allocates nor
  // counts as a nesting level.
  if (ReadNumberShortcut(first, shortcutValue, comparison)) {
    // The first operand's item carries the value, as in the reduction; a
    // comparison turns it into a truth value without a name.
    if (first) {
      // Copying the variable's record keeps its other fields; only Value is replaced below.
      result = *first;
    } else {
      result = NewDataRec();
      result.Kind = TDataKind::dkNumber;
      result.Code = cNumber;
    }
    // Like ApplyOperator's comparison branch, the record becomes an unnamed boolean.
    if (comparison) {
      result.Kind = TDataKind::dkBoolean;
      result.Code = cBoolean;
      result.Name.clear();
    }
    result.Value = shortcutValue;
    return true;
  }
  // Each list lives on its own, so the outer lists stay in place while
  // nested reads add theirs.
  if (static_cast<std::size_t>(depth_) >= itemPool_.size()) {
    // The pool's vectors are reused across calls, so their capacity stays; each read clears its
    // own before use.
    itemPool_.push_back(std::make_unique<std::vector<TDataRec>>());
  }
  std::vector<TDataRec>& items = *itemPool_[static_cast<std::size_t>(depth_)];
  items.clear();
  // The guard restores depth_ on every way out, including the returns from the catch blocks.
  ++depth_;
  struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
  } guard{depth_};

  TRun& run = *CurrentRun;
  // afterValue records whether an operand was just taken. A value right after a value, or an
  // operator where an operand is expected, ends the read and leaves that token for the caller.
  // Example: in "2 + 3 5", the read stops at 5 with Pos on it.
  bool afterValue = false;
  try {
    // Reading never changes a token list.
    const TTokenList& tokens = CurrentTokens();
    const int32_t count = tokens.size();
    while (run.Pos < count) {
      const TTokenRef t = tokens[run.Pos];
      const int32_t code = t.Code();
      if (code == cNumber || code == cWord || code == cVarRef || code == cQuoted) {
        if (afterValue) break;
        AppendOperand(items, t);
        ++run.Pos;
        afterValue = true;
      } else if (IsOperatorCode(code) && code != cNot) {
        if (!afterValue) break;
        TDataRec item = NewDataRec();
        item.Kind = TDataKind::dkOperator;
        item.Code = code;
        items.push_back(std::move(item));
        ++run.Pos;
        afterValue = false;
      } else if (code == cNot) {
        if (afterValue) break;
        ++run.Pos;
        TDataRec value = NewDataRec();
        GetNextValue(value);
        if (value.Kind == TDataKind::dkBoolean) {
          value.Value = value.Value == 0.0 ? 1.0 : 0.0;
        } else if (value.Kind == TDataKind::dkNumber) {
          value.Value = static_cast<double>(~RoundOrFault(value.Value));
        }
        items.push_back(std::move(value));
        afterValue = true;
      } else if (code == cOpenBlock || code == cCloseBlock) {
        if (afterValue) break;
        ++run.Pos;
      } else if (code == cOpenParen || code == cCloseParen) {
        TDataRec item = NewDataRec();
        item.Kind = TDataKind::dkOperator;
        item.Code = code;
        items.push_back(std::move(item));
        ++run.Pos;
      } else if ((code >= cAbs && code <= cLessP && code != cAll && code != cAsk) || code == cFirst) {
        if (afterValue) break;
        ++run.Pos;
        TDataRec value = NewDataRec();
        bool stop = false;
        const bool add = ReadReporter(code, value, stop);
        if (add) items.push_back(std::move(value));
        afterValue = true;
        if (stop) break;
      } else if (code == cHeading || code == cHeadingQ || code == cRepCount || code == cXCor ||
                 code == cYCor) {
        if (afterValue) break;
        TDataRec value = NewDataRec();
        ValueWord(code, value);
        items.push_back(std::move(value));
        ++run.Pos;
        afterValue = true;
      } else if (code == cTime) {
        ++run.Pos;
      } else {
        break;
      }
    }
  } catch (...) {
    Beep();
    return false;
  }

  // A fault in the reduction still counts as a finished read. result then holds the fresh record
  // Evaluate assigned before reducing.
  try {
    Evaluate(items, result);
  } catch (...) {
    Beep();
  }
  // A single-item list is returned by Evaluate without reduction, so a lone variable reference
  // such as ":x" is resolved here.
  if (result.Kind == TDataKind::dkVarRef && result.Code == cVarRef) {
    result = run.Variables->Lookup(result.Name);
  }
  // Drops the items' strings now; the pool vector keeps its capacity.
  items.clear();
  return true;
}

void TLogo::AppendOperand(std::vector<TDataRec>& items, const TTokenRef t) const {
  // Built in place: this runs for every operand of every expression.
  TDataRec& item = items.emplace_back();
  switch (t.Code()) {
    case cNumber:
      item.Kind = TDataKind::dkNumber;
      item.Code = cNumber;
      item.Value = t.Number();
      return;
    case cVarRef:
      item.Kind = TDataKind::dkVarRef;
      item.Code = cVarRef;
      item.Name = t.Text();
      return;
    case cQuoted:
      item.Kind = TDataKind::dkWord;
      item.Code = cQuoted;
      item.Text = t.Text();
      return;
    default:
      break;
  }
  // A bare word: a procedure's name gives no value; otherwise a truth word
  // or the word itself.
  if (FindProc(t.Text()) >= 0) return;
  // BoolWord gives a non-negative truth value for a truth word and a negative one otherwise.
  const int truth = BoolWord(t.Text());
  if (truth >= 0) {
    item.Kind = TDataKind::dkBoolean;
    item.Code = cBoolean;
    item.Value = truth;
  } else {
    item.Kind = TDataKind::dkWord;
    item.Code = cWord;
    item.Text = t.Text();
  }
}

// The turtle values come from the first turtle addressed by the run's filter. The return value
// tells whether out was set.
bool TLogo::ValueWord(int32_t code, TDataRec& out) const {
  TTurtleState turtle;
  const bool hasTurtle = Turtles && CurrentRun && Turtles->FirstAddressed(CurrentRun->Filter, turtle);
  switch (code) {
    case cHeading:
    case cHeadingQ:
      if (hasTurtle) out = NumberItem(turtle.Heading, cNumber);
      return hasTurtle;
    case cXCor:
      out = hasTurtle ? NumberItem(turtle.X, cNumber) : NumberItem(0.0, 0);
      return hasTurtle;
    case cYCor:
      if (hasTurtle) out = NumberItem(turtle.Y, cNumber);
      return hasTurtle;
    case cRepCount:
      if (CurrentRun && !CurrentRun->Frames.empty()) {
        const TRangeFrame& f = CurrentRun->Frames.back();
        // Counts the current repetition of the innermost frame. With InitialCount 4, a Count of 4
        // gives 1 and a Count of 1 gives 4.
        out = NumberItem(static_cast<double>(f.InitialCount) - f.Count + 1, cNumber);
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Both reads run even when the first fails, so the position moves past both arguments.
bool TLogo::ReadTwoValues(TDataRec& a, TDataRec& b) {
  const bool okA = GetNextValue(a);
  const bool okB = GetNextValue(b);
  return okA && okB;
}

// Returns whether out is to be added to the caller's item list. stopCollecting ends the caller's
// collecting after an error has been raised here.
bool TLogo::ReadReporter(int32_t code, TDataRec& out, bool& stopCollecting) {
  stopCollecting = false;
  auto both_numbers = [](const TDataRec& a, const TDataRec& b) {
    return a.Kind == TDataKind::dkNumber && b.Kind == TDataKind::dkNumber;
  };
  // A one-argument numeric reporter: the record read, with its value
  // replaced and its kind a number; the code stays the argument's.
  auto unary = [&](auto fn) {
    // The nested read's success is not checked; the record read is transformed whatever it holds.
    GetNextValue(out);
    out.Value = fn(out.Value);
    out.Kind = TDataKind::dkNumber;
    return true;
  };

  switch (code) {
    case cPi:
      out = NumberItem(3.141592653589793, cNumber);
      out.Name = "PI";
      return true;
    case cAbs:
      if (GetNextValue(out)) {
        out.Value = std::fabs(out.Value);
        out.Kind = TDataKind::dkNumber;
      }
      return true;
    case cSin:
      return unary([](double v) { return std::fabs(v) >= kTrigLimit ? 0.0 : std::sin(v); });
    case cCos:
      return unary([](double v) { return std::fabs(v) >= kTrigLimit ? 0.0 : std::cos(v); });
    case cTan:
      return unary([](double v) { return Finite(std::tan(v)); });
    case cArcTan:
      return unary([](double v) { return std::atan(v); });
    case cLog:
      return unary([](double v) {
        // The negated test also sends NaN to the fault, as every comparison with NaN is false.
        if (!(v > 0.0)) throw EvalFault{};
        return std::log10(v);
      });
    case cLn:
      return unary([](double v) {
        if (!(v > 0.0)) throw EvalFault{};
        return std::log(v);
      });
    case cInt:
      return unary([](double v) { return std::trunc(v); });
    case cFrac:
      return unary([](double v) { return v - std::trunc(v); });
    case cRound:
      return unary([](double v) { return static_cast<double>(RoundOrFault(v)); });
    case cExp: {
      // exp(1000) is infinite, so it gives value 0 and eExponent. The error is raised, collecting
      // stops, and nothing is added. A code already left in ErrorCode by the nested read is raised
      // here too.
      GetNextValue(out);
      const double r = std::exp(out.Value);
      out.Kind = TDataKind::dkNumber;
      if (std::isfinite(r)) {
        out.Value = r;
      } else {
        out.Value = 0.0;
        ErrorCode = eExponent;
      }
      if (ErrorCode != 0) {
        RaiseError(ErrorCode);
        stopCollecting = true;
        return false;
      }
      return true;
    }
    case cSqrt: {
      GetNextValue(out);
      out.Kind = TDataKind::dkNumber;
      // A negative argument gives 0 with eNegativeSqrt, handled like the exponent overflow above.
      if (out.Value < 0.0) {
        out.Value = 0.0;
        ErrorCode = eNegativeSqrt;
      } else {
        out.Value = std::sqrt(out.Value);
      }
      if (ErrorCode != 0) {
        RaiseError(ErrorCode);
        stopCollecting = true;
        return false;
      }
      return true;
    }
    case cRandom:
    case cReRandom: {
      if (code == cReRandom) {
        // Reseeds from the steady clock before drawing.
        random_.seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
      }
      if (GetNextValue(out)) {
        const int64_t n = RoundOrFault(out.Value);
        // RANDOM 6 draws uniformly from 0 to 5. A bound of 0 or less gives 0 instead of an empty
        // range.
        out.Value = n <= 0 ? 0.0
                           : static_cast<double>(std::uniform_int_distribution<int64_t>(0, n - 1)(random_));
        out.Kind = TDataKind::dkNumber;
      }
      return true;
    }
    case cSum:
    case cDifference:
    case cProduct: {
      TDataRec a = NewDataRec(), b = NewDataRec();
      ReadTwoValues(a, b);
      out = NewDataRec();
      // Operands that are not both numbers leave the fresh record as the result, and it is still
      // added.
      if (both_numbers(a, b)) {
        const double r = code == cSum ? a.Value + b.Value
                         : code == cDifference ? a.Value - b.Value
                                               : a.Value * b.Value;
        out = NumberItem(Finite(r), 0);
      }
      return true;
    }
    case cQuotient: {
      TDataRec a = NewDataRec(), b = NewDataRec();
      ReadTwoValues(a, b);
      out = NewDataRec();
      if (both_numbers(a, b)) {
        // Zero is tested exactly; any other divisor gives the real quotient, so 7 / 2 is 3.5,
        // unlike the truncating division operator.
        if (b.Value == 0.0) {
          ErrorCode = eDivByZero;
          RaiseError(ErrorCode);
          stopCollecting = true;
          return true;  // the empty item is added
        }
        out = NumberItem(Finite(a.Value / b.Value), 0);
      }
      return true;
    }
    case cRemainder: {
      TDataRec a = NewDataRec(), b = NewDataRec();
      ReadTwoValues(a, b);
      // Integer parts are taken on 64 bits so that large operands give the
      // true remainder rather than a wrapped one.
      const int64_t d = TruncOrFault(b.Value);
      // A divisor whose integer part is 0 (for example 0.4) gives a 0 item with ErrorCode set.
      if (d == 0) {
        out = NumberItem(0.0, 0);
        ErrorCode = eDivByZero;
        return true;
      }
      out = NewDataRec();
      if (both_numbers(a, b)) {
        const int64_t ta = TruncOrFault(a.Value);
        // ta / -1 could overflow; its product with -1 is ta itself.
        const int64_t qd = d == -1 ? ta : (ta / d) * d;
        // The sign follows a, and a's fraction is kept. For a = -7 and b = 2: ta / d = -3, qd =
        // -6, result -1. For 7.5 and 2: qd = 6, result 1.5.
        out = NumberItem(a.Value - static_cast<double>(qd), 0);
      }
      return true;
    }
    case cEqualP:
    case cGreaterP:
    case cLessP: {
      TDataRec a = NewDataRec(), b = NewDataRec();
      // A failed read gives a fresh record, not a boolean. Operands that are not both numbers
      // compare as false.
      if (!ReadTwoValues(a, b)) {
        out = NewDataRec();
        return true;
      }
      out = NewDataRec();
      out.Kind = TDataKind::dkBoolean;
      out.Code = 0;
      bool truth = false;
      if (both_numbers(a, b)) {
        truth = code == cEqualP ? a.Value == b.Value : code == cGreaterP ? a.Value > b.Value : a.Value < b.Value;
      }
      out.Value = truth ? 1.0 : 0.0;
      return true;
    }
    case cFirst: {
      GetNextValue(out);
      out.Value = std::fabs(out.Value);
      out.Kind = TDataKind::dkNumber;
      if (CurrentRun->Pos > 0) --CurrentRun->Pos;
      return true;
    }
    default:
      // Codes of the reporter range that have no spelling never reach here
      // from the reader; treat them as giving nothing.
      return true;
  }
}

// ---- Reduction ---------------------------------------------------------------------

struct TLogo::ReduceState {
  // first is the list index where the range starts. k is the scan offset from first. span is the
  // offset of the range's last item; it is moved as items are inserted or erased.
  std::size_t first;
  std::ptrdiff_t k;
  std::ptrdiff_t span;
};

// After a balance check (only the counts of parentheses are compared, not their order), each round
// reduces the range from the last "(" to the first ")" after it, or else the whole list. Example
// "2 * ( 3 + 4 )": the first round folds 3 + 4 and strips "( 7 )", and the second folds 2 * 7 to
// 14.
void TLogo::Evaluate(std::vector<TDataRec>& list, TDataRec& result) {
  result = NewDataRec();
  if (list.empty()) {
    ErrorCode = eCalculator;
    return;
  }
  int balance = 0;
  for (const TDataRec& item : list) {
    if (item.Code == cOpenParen) ++balance;
    else if (item.Code == cCloseParen) --balance;
  }
  if (balance > 0) {
    ErrorCode = eMissingClose;
    return;
  }
  if (balance < 0) {
    ErrorCode = eMissingOpen;
    return;
  }

  TItemList items(list);
  // No `(` lies after the one a round worked on: rounds only delete items
  // (or put an empty one at the front of their range), so the next search
  // for the last `(` starts there instead of at the end.
  std::size_t searchFrom = items.size();
  for (;;) {
    // A single remaining item is the result, unreduced; GetNextValue resolves a lone variable
    // reference.
    if (items.size() == 1) {
      result = std::move(items.front());
      return;
    }
    if (items.empty()) {
      ErrorCode = eCalculator;
      return;
    }
    const std::size_t before = items.size();
    std::size_t first = 0;
    std::size_t last = items.size() - 1;
    // From the second-to-last item.
    for (std::size_t i = std::min(searchFrom, items.size() - 1); i-- > 0;) {
      if (items[i].Code == cOpenParen) {
        first = i;
        last = items.size() - 1;
        // Being the last "(", it has no nested "(" after it, so the first ")" found closes it.
        // With none, the range runs to the list end.
        for (std::size_t j = i; j < items.size(); ++j) {
          if (items[j].Code == cCloseParen) {
            last = j;
            break;
          }
        }
        break;
      }
    }
    searchFrom = first + 1;
    // Reset each round, so failed reflects only this ReduceRange call.
    ErrorCode = 0;
    ReduceRange(items, first, last);
    const bool failed = ErrorCode != 0;

    // The parentheses are dropped only when exactly one item lies between them. Otherwise they
    // stay for a later round.
    if (first < items.size() && items[first].Code == cOpenParen) {
      int depth = 0;
      for (std::size_t j = first; j < items.size(); ++j) {
        if (items[j].Code == cOpenParen) ++depth;
        else if (items[j].Code == cCloseParen && --depth == 0) {
          if (j == first + 2) {
            items.Erase(first + 2, 1);
            items.Erase(first, 1);
          }
          break;
        }
      }
    }
    // On failure the caller gets the fresh record set at the start, with ErrorCode telling why.
    if (failed) return;
    // A round that shortens nothing would repeat forever: the expression
    // cannot be reduced (mixed precedence without parentheses, operands
    // an operator cannot combine).
    if (items.size() >= before) {
      ErrorCode = eCalculator;
      return;
    }
  }
}

// Walks the range item by item: a leading sign is turned into a negation of the next number,
// variable references are replaced by their values in place, and at operator boundaries
// ApplyOperator folds the three items before the current one.
void TLogo::ReduceRange(TItemList& items, std::size_t first, std::size_t last) {
  ReduceState st{first, 0, static_cast<std::ptrdiff_t>(last) - static_cast<std::ptrdiff_t>(first)};
  int sign = 1;
  bool seen = false;
  bool done = false;
  // Any offset outside the list becomes an EvalFault, which GetNextValue catches and answers with
  // a beep.
  auto at = [&](std::ptrdiff_t offset) -> TDataRec& {
    const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(st.first) + offset;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) throw EvalFault{};
    return items[static_cast<std::size_t>(index)];
  };

  while (!done && static_cast<std::ptrdiff_t>(st.first) + st.k < static_cast<std::ptrdiff_t>(items.size())) {
    TDataRec& x = at(st.k);
    int32_t xcode = x.Code;
    switch (x.Code) {
      case 0:
        // An item with code 0 ends the walk.
        done = true;
        ++st.k;
        break;
      case cNumber:
        if (sign == -1) x.Value = -x.Value;
        seen = true;
        sign = 1;
        break;
      case cBoolean:
        seen = true;
        break;
      case cWord:
        // A bare word cannot be combined, so the walk stops with eGeneric.
        ErrorCode = eGeneric;
        Beep();
        done = true;
        break;
      case cVarRef: {
        const TDataRec* found = CurrentRun->Variables->Find(x.Name);
        // A missing variable, or one whose code is 0, ends the range at once with
        // eVariableNotFound and the name kept for the message.
        if (!found || found->Code == 0) {
          MissingName = x.Name;
          ErrorCode = eVariableNotFound;
          return;
        }
        x = *found;
        xcode = x.Code;
        seen = true;
        MissingName.clear();
        break;
      }
      case cOpenParen:
      case cCloseParen:
        break;
      default:
        if (IsOperatorCode(x.Code)) {
          // A sign before any operand. At k 0, an item is inserted in front, and ApplyOperator's
          // minus branch for a left item with code 0 copies the right one. Later in the range, for
          // example after "(", the sign item is erased instead, and sign negates the next number.
          if (!seen) {
            sign = x.Code == cMinus ? -1 : 1;
            if (st.k == 0) {
              items.Insert(st.first, NewDataRec());
              xcode = 0;
              ++st.span;
              ++st.k;
            } else {
              items.Erase(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(st.first) + st.k), 1);
              --st.span;
              --st.k;
            }
          }
        } else {
          Beep();
        }
        break;
    }

    // Folding waits until three items lie behind the scan or the range ends. "2 + 3 + 4" folds at
    // the second "+", then at the end. "2 * 3 * 4" folds because "*" lies two back. "2 + 3 * 4"
    // folds nothing, and Evaluate reports eCalculator.
    if (st.k >= 3 || st.k == st.span) {
      switch (xcode) {
        case cEndCommand:
        case cMinus:
        case cPlus:
        case cCloseParen:
          ApplyOperator(items, st);
          break;
        case cTimes:
        case cDiv: {
          const int32_t prev = at(st.k - 2).Code;
          if (prev == cTimes || prev == cDiv) ApplyOperator(items, st);
          break;
        }
        default:
          // A range of exactly three ends with the scan on its last item, so k is moved to 3 to
          // make ApplyOperator address items 0 to 2.
          if (st.k == st.span && st.k == 2) {
            st.k = 3;
            ApplyOperator(items, st);
          }
          break;
      }
    }

    // Stops once one item remains or the range end is reached.
    if (items.size() == 1 || st.k >= st.span) done = true;
    ++st.k;
  }
}

void TLogo::ApplyOperator(TItemList& items, ReduceState& st) {
  // With fewer than three items nothing can be combined, so the list is cut to its first item.
  if (items.size() < 3) {
    items.Truncate(1);
    st.span = 1;
    return;
  }
  // ia is the left operand, three places before the scan offset. On success the operator and right
  // operand are erased, and k and span drop by 2, so the walk resumes on the same item. When the
  // left operand's code does not fit the operator, nothing changes, and Evaluate sees a round that
  // shortened nothing.
  const std::ptrdiff_t ia = static_cast<std::ptrdiff_t>(st.first) + st.k - 3;
  if (ia < 0 || static_cast<std::size_t>(ia) + 2 >= items.size()) throw EvalFault{};
  TDataRec& a = items[static_cast<std::size_t>(ia)];
  const TDataRec& op = items[static_cast<std::size_t>(ia) + 1];
  const TDataRec& b = items[static_cast<std::size_t>(ia) + 2];

  bool ok = false;
  switch (op.Code) {
    case cPlus:
      if (a.Code == cNumber) {
        a.Value = Finite(a.Value + b.Value);
        ok = true;
      }
      break;
    case cMinus:
      if (a.Code == 0) {
        a = b;
        ok = true;
      } else if (a.Code == cNumber) {
        a.Value = Finite(a.Value - b.Value);
        ok = true;
      }
      break;
    case cTimes:
      if (a.Code == cNumber) {
        a.Value = Finite(a.Value * b.Value);
        ok = true;
      }
      break;
    case cDiv:
      if (a.Code == cNumber) {
        // Division truncates toward zero: 7 / 2 gives 3, and -7 / 2 gives -3. A zero divisor
        // faults.
        if (b.Value == 0.0) throw EvalFault{};
        a.Value = static_cast<double>(TruncOrFault(a.Value / b.Value));
        ok = true;
      }
      break;
    case cMod:
      if (a.Code == cNumber) {
        const int64_t x = RoundOrFault(a.Value);
        const int64_t y = RoundOrFault(b.Value);
        if (y == 0) throw EvalFault{};
        // The operands are rounded first; the sign follows x, so -7 mod 3 gives -1. A divisor of
        // -1 yields 0 directly, because INT64_MIN % -1 is undefined.
        a.Value = static_cast<double>(y == -1 ? 0 : x % y);
        ok = true;
      }
      break;
    case cAnd:
    case cOr:
    case cXor:
      // Both operands must share the code. Booleans hold 1 or 0, so the bitwise results act
      // logically: 1 AND 0 gives 0.
      if (a.Code == b.Code && (a.Code == cNumber || a.Code == cBoolean)) {
        const int64_t x = RoundOrFault(a.Value);
        const int64_t y = RoundOrFault(b.Value);
        const int64_t r = op.Code == cAnd ? (x & y) : op.Code == cOr ? (x | y) : (x ^ y);
        a.Value = static_cast<double>(r);
        ok = true;
      }
      break;
    case cEqual:
    case cLess:
    case cGreater:
    case cLessEqual:
    case cGreaterEqual:
    case cNotEqual:
      if (a.Code == b.Code) {
        int cmp = 0;
        bool comparable = true;
        if (a.Code == cNumber || a.Code == cBoolean) {
          cmp = a.Value < b.Value ? -1 : (a.Value > b.Value ? 1 : 0);
        } else if (a.Code == cQuoted) {
          const int c = a.Text.compare(b.Text);  // byte by byte
          cmp = c < 0 ? -1 : (c > 0 ? 1 : 0);
        } else {
          comparable = false;
        }
        bool truth = false;
        if (comparable) {
          switch (op.Code) {
            case cEqual: truth = cmp == 0; break;
            case cLess: truth = cmp < 0; break;
            case cGreater: truth = cmp > 0; break;
            case cLessEqual: truth = cmp <= 0; break;
            case cGreaterEqual: truth = cmp >= 0; break;
            default: truth = cmp != 0; break;
          }
        }
        a.Code = cBoolean;
        a.Kind = TDataKind::dkBoolean;
        a.Value = truth ? 1.0 : 0.0;
        a.Name.clear();
        ok = comparable;
      }
      break;
    default:
      break;
  }
  if (!ok) return;
  items.Erase(static_cast<std::size_t>(ia) + 1, 2);
  st.k -= 2;
  st.span -= 2;
}

// ---- Conditions and colours ------------------------------------------------------------

bool TLogo::ReadCondition() {
  // Only a boolean holding exactly 1.0 is true; any number, 1 included, counts as false.
  TDataRec value = NewDataRec();
  GetNextValue(value);
  return value.Kind == TDataKind::dkBoolean && value.Value == 1.0;
}

uint32_t TLogo::ReadColour() {
  if (!CurrentRun) return 0;
  if (AtOpenBracket()) {
    // Bracketed components are packed red in the low byte, then green, then blue, each masked to 8
    // bits: [255 128 0] gives 0x0080FF, and 300 contributes 44. Any failed component, or a missing
    // close bracket, gives 0.
    Advance();
    int32_t rgb[3] = {0, 0, 0};
    for (int32_t& component : rgb) {
      TDataRec value = NewDataRec();
      if (!GetNextValue(value) || !ValueToInt(value, component)) return 0;
    }
    if (!AtCloseBracket()) return 0;
    return static_cast<uint32_t>(rgb[0] & 0xFF) | (static_cast<uint32_t>(rgb[1] & 0xFF) << 8) |
           (static_cast<uint32_t>(rgb[2] & 0xFF) << 16);
  }
  TDataRec value = NewDataRec();
  if (!GetNextValue(value)) return 0;
  if (value.Code == cNumber) {
    int64_t n = 0;
    // A number is rounded and mapped by ColourOfNumber; one that cannot be rounded gives 0.
    return RoundHalfEven(value.Value, n) ? engine::ColourOfNumber(n) : 0;
  }
  if (value.Code == cQuoted) {
    uint32_t colour = 0;
    // An unknown colour name falls back to colour number 0. A value of any other code gives 0.
    return ColourOfName(value.Text, colour) ? colour : engine::ColourOfNumber(0);
  }
  return 0;
}

}  // namespace vidoka::engine
