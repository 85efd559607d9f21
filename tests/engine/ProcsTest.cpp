#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/IntStack.h"
#include "engine/Procs.h"

namespace vidoka::engine::test {
namespace {

using Kind = TDataKind;

TDataRec Num(const std::string& name, int32_t level, double value) {
  TDataRec r = NewDataRec();
  r.Name = name;
  r.Level = level;
  r.Kind = Kind::dkNumber;
  r.Code = cNumber;
  r.Value = value;
  return r;
}

// ---- The variable store ---------------------------------------------------------

TEST(VariablesTest, LookupFindsTheEarliestEntryWhateverItsLevel) {
  TVariables vars;
  vars.Store(Num("A", 1, 50));
  vars.Store(Num("A", 0, 10));
  vars.Store(Num("A", 2, 7));
  EXPECT_EQ(vars.Lookup("A").Value, 50);
  EXPECT_EQ(vars.Count(), 3);
}

TEST(VariablesTest, StoreReplacesOnlyTheSameNameAndLevelInPlace) {
  TVariables vars;
  vars.Store(Num("A", 0, 1));
  vars.Store(Num("B", 0, 2));
  vars.Store(Num("A", 1, 3));
  vars.Store(Num("A", 0, 4));  // replaces the first entry, keeps its place
  ASSERT_EQ(vars.Count(), 3);
  EXPECT_EQ(vars.Entries()[0].Value, 4);
  EXPECT_EQ(vars.Entries()[0].Level, 0);
  EXPECT_EQ(vars.Lookup("A").Value, 4);
}

TEST(VariablesTest, NamesAreUpperCasedAndOneColonIsDropped) {
  TVariables vars;
  vars.Store(Num(L("hossz"), 0, 5));
  vars.Store(Num(L("élő"), 0, 6));
  EXPECT_EQ(vars.Entries()[0].Name, "HOSSZ");
  for (const char* name : {"HOSSZ", "hossz", ":HOSSZ", ":hOsSz"}) {
    EXPECT_EQ(vars.Lookup(name).Value, 5) << name;
  }
  EXPECT_EQ(vars.Lookup(L(":ÉLŐ")).Value, 6);
  EXPECT_EQ(vars.Lookup(L("élő")).Value, 6);
  EXPECT_EQ(vars.Find("::HOSSZ"), nullptr);  // only one colon is dropped
}

TEST(VariablesTest, MissingNameGivesAFreshRecordAndClearEmptiesTheStore) {
  TVariables vars;
  TDataRec missing = vars.Lookup("NINCS");
  EXPECT_EQ(missing.Kind, Kind::dkNone);
  EXPECT_EQ(missing.Code, 0);
  EXPECT_EQ(missing.Level, -1);
  vars.Store(Num("A", 0, 1));
  vars.Clear();
  EXPECT_EQ(vars.Count(), 0);
  EXPECT_EQ(vars.Find("A"), nullptr);
  vars.Store(Num("A", 3, 9));  // indexes start over after a clear
  EXPECT_EQ(vars.Lookup("A").Value, 9);
}

TEST(IntStackTest, PopsInReverseOrderAndFailsWhenEmpty) {
  TIntStack stack;
  stack.Push(1, 2);
  stack.Push(3, 4);
  int32_t a = 0, b = 0;
  ASSERT_TRUE(stack.Pop(a, b));
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  ASSERT_TRUE(stack.Pop(a, b));
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(stack.Pop(a, b));
  EXPECT_EQ(stack.Count(), 0);
}

// ---- The definition pre-pass ----------------------------------------------------

TEST(CollectDefinitionsTest, RecordsNameParametersAndExtent) {
  TRun run(nullptr, mStore);
  run.SetText(L("TO NEGYZET :A :b\r\nREPEAT 4 [FD :A RT 90]\r\nEND\r\nTANULD kör\r\nVÉGE"));
  ASSERT_EQ(run.Procs.size(), 2u);
  const TProc& p = run.Procs[0];
  EXPECT_EQ(p.Name, "NEGYZET");
  EXPECT_EQ(p.Params, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(p.ParamCount, 2);
  EXPECT_EQ(p.TokenIndex, 0);
  EXPECT_EQ(p.NamePos, 4);
  EXPECT_EQ(run.Tokens.Code(p.TokenIndex + p.Length), cEnd);
  EXPECT_EQ(p.Mode, mStore);
  EXPECT_EQ(run.Procs[1].Name, L("KÖR"));
  EXPECT_EQ(run.Procs[1].ParamCount, 0);
}

TEST(CollectDefinitionsTest, EveryEndAppendsAProcedure) {
  TRun run(nullptr, mStore);
  run.SetText("END\r\nTO A\r\nEND\r\nEND");
  ASSERT_EQ(run.Procs.size(), 3u);
  EXPECT_EQ(run.Procs[0].Name, "");  // an END that follows no TO
  EXPECT_EQ(run.Procs[1].Name, "A");
  EXPECT_EQ(run.Procs[2].Name, "A");  // the same procedure again
  EXPECT_EQ(run.Procs[2].TokenIndex, run.Procs[1].TokenIndex);
  EXPECT_GT(run.Procs[2].Length, run.Procs[1].Length);
}

TEST(CollectDefinitionsTest, TokenAfterToOrDataThatIsNoWordIsNotExamined) {
  TRun run(nullptr, mStore);
  // "TO 5" and "DDAT 7": the number is skipped without being looked at.
  run.SetText("TO 5 :X\r\nEND\r\nDDAT 7 TO C\r\nEND");
  ASSERT_EQ(run.Procs.size(), 2u);
  EXPECT_EQ(run.Procs[0].Name, "");
  EXPECT_EQ(run.Procs[1].Name, "C");
}

TEST(CollectDefinitionsTest, DataDefinitionsAreStoredInTheRunsVariables) {
  TRun run(nullptr, mCommand);
  run.SetText("DDAT ADAT 123\r\nDPIC KEP ABC\r\nDDAT UTOLSO");
  const TDataRec* d = run.Variables->Find("ADAT");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Kind, Kind::dkData);
  EXPECT_EQ(d->Text, "123");
  EXPECT_EQ(d->Level, -1);
  const TDataRec* p = run.Variables->Find("KEP");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Kind, Kind::dkPicture);
  // The last name is followed only by the end token, which becomes its data.
  ASSERT_NE(run.Variables->Find("UTOLSO"), nullptr);
  EXPECT_EQ(run.Variables->Find("UTOLSO")->Text, "END_COMMAND");
  EXPECT_TRUE(run.Procs.empty());
}

TEST(CollectDefinitionsTest, RereadingReplacesTheProcedureList) {
  TRun run(nullptr, mStore);
  run.SetText("TO ELSO\r\nEND");
  run.SetText("TO MASIK\r\nEND\r\nTO HARMADIK\r\nEND");
  ASSERT_EQ(run.Procs.size(), 2u);
  EXPECT_EQ(run.Procs[0].Name, "MASIK");
  EXPECT_EQ(run.FindProc("ELSO"), -1);
  EXPECT_EQ(run.FindProc("HARMADIK"), 1);
}

// ---- Calls, MAKE and LOCAL through the engine -----------------------------------

TEST_F(EngineTest, FindProcSearchesTheProgramStoreOnlyAndTheFirstDefinitionWins) {
  SetStore("TO A\r\nFD 1\r\nEND\r\nTO A\r\nFD 2\r\nEND");
  Start("TO MASIK\r\nEND");  // the command run's own definitions are not searched
  EXPECT_EQ(logo.FindProc("A"), 0);
  EXPECT_EQ(logo.FindProc("MASIK"), -1);
  EXPECT_EQ(logo.FindProc("a"), -1);  // both sides are folded already
}

TEST_F(EngineTest, CallBindsParametersOneLevelDeeperAndJumpsToTheDefinition) {
  SetStore("TO NEGYZET :A\r\nREPEAT 4 [FD :A RT 90]\r\nEND");
  TRun& run = Start("NEGYZET 25 * 2 PRINT 1");
  ASSERT_TRUE(logo.CallProcedure());
  EXPECT_EQ(run.Pos, 0);         // the TO token of the store
  EXPECT_EQ(run.Mode, mStore);
  ASSERT_EQ(run.CallStack.Count(), 1);
  int32_t pos = 0, mode = 0;
  run.CallStack.Pop(pos, mode);
  EXPECT_EQ(pos, 4);             // after the argument, on PRINT
  EXPECT_EQ(mode, mCommand);
  const TDataRec* a = run.Variables->Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Value, 50);
  EXPECT_EQ(a->Level, 1);
}

TEST_F(EngineTest, CallWithAMissingArgumentStoresAnEmptyValueAndFails) {
  SetStore("TO KETTO :A :B\r\nEND");
  TRun& run = Start("KETTO 1");
  EXPECT_FALSE(logo.CallProcedure());
  EXPECT_EQ(logo.ErrorCode, eCalculator);
  ASSERT_NE(run.Variables->Find("B"), nullptr);
  EXPECT_EQ(run.Variables->Find("B")->Kind, Kind::dkNone);
  EXPECT_EQ(run.CallStack.Count(), 1);  // the call is set up all the same
}

TEST_F(EngineTest, UnknownWordReportsUnknownCommandAndMovesOn) {
  TRun& run = Start("ELOREMEGY 10");
  EXPECT_FALSE(logo.CallProcedure());
  EXPECT_EQ(logo.ErrorCode, eUnknownCommand);
  EXPECT_EQ(run.Pos, 1);
}

TEST_F(EngineTest, ScopingFindsTheOutermostBindingFirst) {
  SetStore("TO NEGYZET :A\r\nEND");
  // A call from the command line binds A at level 1 ...
  TRun& run = Start("NEGYZET 50");
  ASSERT_TRUE(logo.CallProcedure());
  // ... a later top-level MAKE adds a level-0 entry that lookups do not reach.
  Start("MAKE \"A 10");
  ASSERT_TRUE(logo.ExecMake());
  EXPECT_EQ(Show(":A"), "50");
  EXPECT_EQ(run.Variables->Count(), 2);
}

TEST_F(EngineTest, RecursiveCallsSeeTheFirstArgumentAtEveryDepth) {
  SetStore("TO LE :N\r\nEND");
  TRun& run = Start("LE 5");
  ASSERT_TRUE(logo.CallProcedure());
  // Inside the procedure (level 1) it calls itself with another value.
  run.Level = 1;
  run.SetText("LE 4");
  run.Pos = 0;
  run.Mode = mCommand;
  ASSERT_TRUE(logo.CallProcedure());
  EXPECT_EQ(Show(":N"), "5");
  // The level-2 binding exists but is unreachable.
  EXPECT_EQ(run.Variables->Count(), 2);
  EXPECT_EQ(run.Variables->Entries()[1].Value, 4);
}

TEST_F(EngineTest, TopLevelVariableMadeBeforeACallHidesTheParameter) {
  SetStore("TO NEGYZET :A\r\nEND");
  Start("MAKE \"A 7");
  ASSERT_TRUE(logo.ExecMake());
  Start("NEGYZET 50");
  ASSERT_TRUE(logo.CallProcedure());
  EXPECT_EQ(Show(":A"), "7");
}

TEST_F(EngineTest, MakeNeedsAQuotedNameAndStoresAtTheRunsLevel) {
  TRun& run = Start("MAKE \":X 1 + 2");
  run.Level = 2;
  ASSERT_TRUE(logo.ExecMake());
  const TDataRec* x = run.Variables->Find("X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Value, 3);
  EXPECT_EQ(x->Level, 2);
  EXPECT_EQ(run.Pos, 5);

  // Not a quoted word: nothing stored, the position stays on that token.
  TRun& again = Start(L("ÉRTÉK Y 5"));
  ASSERT_TRUE(logo.ExecMake());
  EXPECT_EQ(again.Pos, 1);
  EXPECT_EQ(again.Variables->Find("Y"), nullptr);

  // Nothing to read: an empty value is stored and the command fails.
  TRun& empty = Start("MAKE \"Z");
  EXPECT_FALSE(logo.ExecMake());
  EXPECT_EQ(logo.ErrorCode, eCalculator);
  ASSERT_NE(empty.Variables->Find("Z"), nullptr);
  EXPECT_EQ(empty.Variables->Find("Z")->Kind, Kind::dkNone);
}

TEST_F(EngineTest, MakeOfAWordKeepsItsTextForComparisons) {
  Start("MAKE \"GYUMOLCS \"alma");
  ASSERT_TRUE(logo.ExecMake());
  EXPECT_EQ(Show(":GYUMOLCS"), "ALMA");
  EXPECT_EQ(Show(":GYUMOLCS = \"ALMA"), "IGAZ");
}

TEST_F(EngineTest, LocalMakesAnEmptyEntry) {
  TRun& run = Start("LOCAL \"X");
  run.Level = 1;
  logo.ExecLocal();
  const TDataRec* x = run.Variables->Find("X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Kind, Kind::dkNone);
  EXPECT_EQ(x->Level, 1);
  EXPECT_EQ(Show(":X"), "");

  // A value without text (a truth value) makes nothing.
  TRun& none = Start(L("LOKÁLIS IGAZ"));
  logo.ExecLocal();
  EXPECT_EQ(none.Variables->Count(), 1);
}

TEST_F(EngineTest, ManyLevelsOfOneNameStillFindTheFirst) {
  // Deep recursion binds one parameter at thousands of levels; the first
  // binding stays the one every lookup finds.
  TVariables vars;
  for (int level = 1; level <= 20000; ++level) {
    vars.Store(Num("N", level, level));
    ASSERT_EQ(vars.Lookup("N").Value, 1);
  }
  EXPECT_EQ(vars.Count(), 20000);
}

}  // namespace
}  // namespace vidoka::engine::test
