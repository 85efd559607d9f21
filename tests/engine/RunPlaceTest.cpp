// Where the command line stands in the program store, and where a failing
// step began, as the program window asks for them.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/RunPlace.h"

namespace vidoka::engine::test {
namespace {

class RunPlaceTest : public EngineTest {
 protected:
  RunPlaceTest() { logo.SetTurtles(&world); }

  void Passes(int n) {
    for (int i = 0; i < n; ++i) logo.DoRunStep();
  }

  FixedTurtles world;
};

TEST_F(RunPlaceTest, TheCommandLineIsFollowedIntoTheProcedureItRuns) {
  struct Case {
    const char* what;
    const char* store;
    const char* command;
    int passes;
    bool found;
    int row;
    int column;
    const char* proc;
    int procLine;
  };
  const Case cases[] = {
      {"a long REPEAT in a procedure", "TO NEGYZET\r\nREPEAT 100000 [FD 1 RT 1]\r\nEND\r\n", "NEGYZET", 50, true, 1,
       0, "NEGYZET", 2},
      // The name as the pupil wrote it, not as the reader folds it.
      {"a call from a called procedure", "to Egy\r\nKetto\r\nEND\r\nTO ketto\r\nPRINT 1 REPEAT 100000 [FD 1]\r\nEND\r\n",
       "EGY", 50, true, 4, 8, "ketto", 2},
      {"blank lines and comments count as lines",
       "TO A\r\n\r\n; a comment\r\n\r\n  REPEAT 100000 [FD 1]\r\nEND\r\n", "A", 50, true, 4, 2, "A", 5},
      {"from a block of the command line", "TO A\r\nREPEAT 100000 [FD 1]\r\nEND\r\n", "REPEAT 2 [A]", 50, true, 1,
       0, "A", 2},
      {"the command line in its own list", "TO A\r\nFD 1\r\nEND\r\n", "REPEAT 100000 [FD 1]", 50, false, 0, 0, "",
       0},
      {"the command line has ended", "TO A\r\nFD 1\r\nEND\r\n", "A", 500, false, 0, 0, "", 0},
      {"nothing started yet", "TO A\r\nREPEAT 100000 [FD 1]\r\nEND\r\n", "A", 0, false, 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetStore(c.store);
    logo.RunCommand(L(c.command));
    Passes(c.passes);
    TStorePlace place;
    ASSERT_EQ(CommandRunPlace(logo, place), c.found);
    // The marked line's short question agrees.
    EXPECT_EQ(CommandRunRow(logo), c.found ? c.row : -1);
    if (!c.found) continue;
    EXPECT_EQ(place.Row, c.row);
    EXPECT_EQ(place.ProcName, c.proc);
    EXPECT_EQ(place.ProcLine, c.procLine);
    // Inside the REPEAT's block: the row is the block's, columns move on.
    EXPECT_GE(place.Column, c.column);
    logo.StopAll();
    Passes(2);
  }
}

TEST_F(RunPlaceTest, AStoppedCommandLineHasNoPlace) {
  SetStore("TO A\r\nREPEAT 100000 [FD 1]\r\nEND\r\n");
  logo.RunCommand(L("A"));
  Passes(20);
  TStorePlace place;
  ASSERT_TRUE(CommandRunPlace(logo, place));
  logo.StopAll();
  // Still running until its next step notices the stop, but going nowhere.
  EXPECT_FALSE(CommandRunPlace(logo, place));
  EXPECT_EQ(CommandRunRow(logo), -1);
}

TEST_F(RunPlaceTest, ATokenOutsideTheStoreHasNoPlace) {
  SetStore("TO A\r\nFD 1\r\nEND\r\n");
  TStorePlace place;
  EXPECT_FALSE(StorePlace(logo, -1, place));
  EXPECT_FALSE(StorePlace(logo, logo.StoreRun->Tokens.size(), place));
  // Outside every procedure: a place, but no procedure.
  SetStore("FD 1\r\nTO A\r\nFD 1\r\nEND\r\n");
  ASSERT_TRUE(StorePlace(logo, 0, place));
  EXPECT_EQ(place.Proc, -1);
  EXPECT_EQ(place.Row, 0);
}

// Records where each failing step began, as the program window asks for it.
class PlaceRecorder : public RecordingListener {
 public:
  void OnError(TLogo& logo, int32_t code) override {
    RecordingListener::OnError(logo, code);
    TStorePlace place;
    found.push_back(FailedStepPlace(logo, place));
    places.push_back(place);
  }
  std::vector<bool> found;
  std::vector<TStorePlace> places;
};

TEST_F(RunPlaceTest, AFailingStepIsPlacedWhereItBegan) {
  struct Case {
    const char* what;
    const char* store;
    const char* command;
    int32_t error;
    bool inStore;
    int row;
    int column;
    int procLine;
  };
  const Case cases[] = {
      {"an unknown word in line 2", "TO NEGYZET\r\nFD 10 XYZ 5\r\nEND\r\n", "NEGYZET", eUnknownCommand, true, 1, 6,
       2},
      // The evaluator reports inside the step; the step's command is placed.
      {"a division by zero inside an expression", "TO A\r\nFD 1\r\n  PRINT QUOTIENT 1 0\r\nEND\r\n", "A", eDivByZero, true,
       2, 2, 3},
      {"a missing variable in a nested call", "TO EGY :N\r\nKETTO\r\nEND\r\nTO KETTO\r\n\r\nFD :X + 1\r\nEND\r\n", "EGY 1",
       eVariableNotFound, true, 5, 0, 3},
      {"a failure in the command line's own list", "TO A\r\nFD 1\r\nEND\r\n", "A XYZ", eUnknownCommand, false, 0, 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceRecorder recorder;
    logo.SetListener(&recorder);
    SetStore(c.store);
    logo.RunCommand(L(c.command));
    Passes(100);
    ASSERT_FALSE(recorder.errors.empty());
    EXPECT_EQ(recorder.errors.front(), c.error);
    ASSERT_EQ(recorder.found.front(), c.inStore);
    if (c.inStore) {
      EXPECT_EQ(recorder.places.front().Row, c.row);
      EXPECT_EQ(recorder.places.front().Column, c.column);
      EXPECT_EQ(recorder.places.front().ProcLine, c.procLine);
    }
    logo.SetListener(&events);
  }
  // Between passes no step is failing.
  TStorePlace place;
  EXPECT_FALSE(FailedStepPlace(logo, place));
}

TEST_F(RunPlaceTest, ATurtleProgramFailingInAProcedureIsPlacedToo) {
  PlaceRecorder recorder;
  logo.SetListener(&recorder);
  SetStore("TO JAR\r\nFD 1\r\nNOSUCH\r\nEND\r\n");
  world.Add(1, "A", &logo, "JAR");
  logo.RunCommand(L("RUN"));
  Passes(50);
  logo.SetListener(&events);
  ASSERT_EQ(recorder.found, std::vector<bool>{true});
  EXPECT_EQ(recorder.places.front().Row, 2);
  EXPECT_EQ(recorder.places.front().ProcName, "JAR");
}

}  // namespace
}  // namespace vidoka::engine::test
