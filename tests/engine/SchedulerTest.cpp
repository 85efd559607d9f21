// Running Logo: Step's dispatch, range frames, procedures, the scheduler's
// passes over the command line, turtle programs and timer blocks.
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace vidoka::engine::test {
namespace {

using Strings = std::vector<std::string>;

class RunTest : public EngineTest {
 protected:
  RunTest() {
    logo.SetTurtles(&world);
    logo.Clock = [this] { return clock; };
  }

  // Passes until nothing runs any more (or the limit), with the engine
  // timer every 200 passes of a virtual 0.5 ms each.
  void Passes(int limit = 100000) {
    for (int i = 0; i < limit && logo.Busy(); ++i) Pass();
  }
  void Pass() {
    logo.DoRunStep();
    clock += 0.0005 / 86400.0;
    if (++passes % 200 == 0) logo.EngineTimerTick(clock);
  }
  void Run(const std::string& utf8, int limit = 100000) {
    logo.RunCommand(L(utf8));
    Passes(limit);
  }
  // The turtle commands given with the filter 0.
  Strings Log() const { return world.log; }
  Strings Prints() const {
    Strings out;
    for (const auto& p : events.prints) out.push_back(vidoka::platform::Cp1250ToUtf8(p));
    return out;
  }

  FixedTurtles world;
  double clock = 45000.0;
  int passes = 0;
};

TEST_F(RunTest, RepeatDrawsASquare) {
  Run("REPEAT 4 [FD 100 RT 90]");
  EXPECT_EQ(Log(), (Strings{"FD 100 @0", "RT 90 @0", "FD 100 @0", "RT 90 @0", "FD 100 @0",
                            "RT 90 @0", "FD 100 @0", "RT 90 @0"}));
  EXPECT_TRUE(events.errors.empty());
  EXPECT_FALSE(logo.CommandRun->Running);
}

TEST_F(RunTest, ControlFlowForms) {
  struct Case {
    const char* text;
    Strings prints;
    std::vector<int32_t> errors;
  };
  const Case cases[] = {
      {"REPEAT 3 [PRINT 1] PRINT 2", {"1", "1", "1", "2"}, {}},
      {"REPEAT 0 [PRINT 1] PRINT 2", {"2"}, {}},
      {"REPEAT -1 [PRINT 1] PRINT 2", {}, {eRepeatCount}},
      {"REPEAT 4 PRINT 1", {}, {eBadRepeat}},
      {"REPEAT [PRINT 1]", {}, {eBadRepeat}},
      {"REPEAT 2 [REPEAT 2 [PRINT 1] PRINT 2]", {"1", "1", "2", "1", "1", "2"}, {}},
      {"IF 1 = 1 [PRINT 1] [PRINT 2] PRINT 3", {"1", "3"}, {}},
      {"IF 1 = 2 [PRINT 1] [PRINT 2] PRINT 3", {"2", "3"}, {}},
      {"IFELSE 1 = 1 [PRINT 1] [PRINT 2]", {"2"}, {}},
      {"IFELSE 1 = 2 [PRINT 1] [PRINT 2]", {"1"}, {}},
      {"IF 1 = 2 [PRINT 1] PRINT 3", {"3"}, {}},
      {"IF 1 [PRINT 1] PRINT 3", {"3"}, {}},
      {"IF 1 = 1 [IF 2 = 2 [PRINT 1]] PRINT 2", {"1", "2"}, {}},
      {"REPEAT 2 [IF 1 = 1 [PRINT 1] [PRINT 2] PRINT 3]", {"1", "3", "1", "3"}, {}},
      {"PRINT 1 XYZ PRINT 2", {"1"}, {eUnknownCommand}},
      {"OUTPUT 1", {}, {eUnknownCommand}},
      {"XCOR", {}, {eUnknownCommand}},
      {"5", {}, {eUnknownCommand}},
      {"PHASE PRINT 1", {"1"}, {}},
      {"CLEARTIMER 1", {}, {eCalculator}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    events.prints.clear();
    events.errors.clear();
    Run(c.text);
    EXPECT_EQ(Prints(), c.prints);
    EXPECT_EQ(events.errors, c.errors);
    EXPECT_FALSE(logo.Busy());
  }
}

TEST_F(RunTest, UnknownWordShowsItselfAndPhaseBeeps) {
  Run("ELOREMEGY 10");
  EXPECT_EQ(events.errors, (std::vector<int32_t>{eUnknownCommand}));
  EXPECT_EQ(events.words, Strings{"ELOREMEGY"});
  Run("PHASE");
  EXPECT_EQ(events.beeps, 1);
}

TEST_F(RunTest, CommandsReachTheTurtleSet) {
  Run("PD PENERASE PENREVERSE PENPAINT PU SETPENSIZE 3 TOLLMÉRET [4 9] SETHEADING 370 "
      "SETX 5 SETY -6 SETXY 7 8 SETHOME 1 2 HOME LT 30 BK 20 HT ST STAMP DOT FILL "
      "LABEL \"SZIA CLEAR CS SETGRAPHICSIZE [2000 50] SETPENCOLOR [255 0 0]");
  EXPECT_EQ(Log(), (Strings{"PD @0", "PENMODE 1 @0", "PENMODE 2 @0", "PENMODE 0 @0", "PU @0",
                            "PENSIZE 3 @0", "PENSIZE 4 @0", "SETH 10 @0", "SETX 5 @0",
                            "SETY -6 @0", "SETXY 7 8 @0", "SETHOME 1 2 @0", "HOME @0",
                            "RT -30 @0", "FD -20 @0", "HT @0", "ST @0", "STAMP @0", "DOT @0",
                            "FILL @0", "LABEL SZIA @0", "CLEAR @0", "CS @0", "SIZE 2000 50 @0",
                            "COLOR 255 @0"}));
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(RunTest, NewTurtleAndItsErrors) {
  Run("NEWTURTLE \"BOB [10 20 90]");
  EXPECT_EQ(Log(), (Strings{"NEWTURTLE BOB 10 20 90 @0"}));
  EXPECT_TRUE(world.modified);
  struct Case {
    const char* text;
    int32_t error;
  };
  for (const Case c : {Case{"NEWTURTLE [1 2 3]", eTurtleName}, Case{"NEWTURTLE \"A 1 2 3", eTurtleName},
                       Case{"NEWTURTLE \"A [1 2]", ePosition},
                       Case{"NEWTURTLE \"A [1 2 3 4]", ePosition}}) {
    SCOPED_TRACE(c.text);
    events.errors.clear();
    Run(c.text);
    EXPECT_EQ(events.errors, std::vector<int32_t>{c.error});
  }
}

TEST_F(RunTest, TellNotellAndAsk) {
  world.Add(1, "ANNA");
  world.Add(2, "BELA");
  world.Add(3, "CILI");
  auto active = [&] {
    std::string flags;
    for (const auto& t : world.turtles) flags += t.active ? '1' : '0';
    return flags;
  };
  Run("NOTELL ALL TELL [ANNA CILI]");
  EXPECT_EQ(active(), "101");
  Run("NOTELL ANNA");
  EXPECT_EQ(active(), "001");
  // An unknown name in a list activates the names before it, then -17.
  Run("NOTELL ALL TELL [BELA ZORRO ANNA]");
  EXPECT_EQ(active(), "010");
  EXPECT_EQ(events.errors, std::vector<int32_t>{eUnknownTurtle});
  // A single unknown word stays to be executed as a command.
  events.errors.clear();
  Run("TELL ZORRO");
  EXPECT_EQ(events.errors, std::vector<int32_t>{eUnknownCommand});
  EXPECT_EQ(events.words.back(), "ZORRO");
  events.errors.clear();
  Run("NOTELL ALL ASK 2");
  EXPECT_EQ(active(), "010");
  Run("NOTELL ALL ASK [1 3] PRINT 9");
  EXPECT_EQ(active(), "101");
  EXPECT_EQ(Prints(), Strings{"9"});
  EXPECT_TRUE(events.errors.empty());
  // A word in the list ends the reading without an error.
  Run("NOTELL ALL ASK [2 ZORRO]");
  EXPECT_EQ(active(), "010");
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(RunTest, ProceduresParametersAndScoping) {
  SetStore("TO NEGYZET :A\r\nREPEAT 4 [FD :A RT 90]\r\nEND\r\nTO KETTO\r\nNEGYZET 5 NEGYZET 6\r\nEND\r\n");
  Run("NEGYZET 50");
  EXPECT_EQ(Log().size(), 8u);
  EXPECT_EQ(Log().front(), "FD 50 @0");
  // The level-1 entry of the earlier call is found first.
  Run("MAKE \"A 10 PRINT :A");
  EXPECT_EQ(Prints(), Strings{"50"});
  world.log.clear();
  // Procedures called inside a block of the command line, nested calls.
  Run("REPEAT 2 [KETTO]");
  EXPECT_EQ(Log().size(), 32u);
  EXPECT_EQ(logo.CommandRun->Level, 0);
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(RunTest, APassCompletesOnlyInTheListTheFrameWasMadeIn) {
  // The store position after PRINT 1 is 4, which is also the index of the
  // block's `]` in the command line: that must not count as a pass.
  SetStore("TO P PRINT 1 END");
  Run("REPEAT 2 [P]");
  EXPECT_EQ(Prints(), (Strings{"1", "1"}));
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(RunTest, EndlessRecursionReportsOnceAndTheNextLineRuns) {
  SetStore("TO R :N\r\nR :N + 1\r\nEND\r\n");
  Run("R 1", 200000);
  EXPECT_EQ(events.errors, std::vector<int32_t>{eRecursion});
  EXPECT_FALSE(logo.CommandRun->Running);
  Run("PRINT 5");
  EXPECT_EQ(Prints(), Strings{"5"});
  EXPECT_EQ(events.errors, std::vector<int32_t>{eRecursion});
}

TEST_F(RunTest, ANewCommandLineStopsTheRunningOne) {
  logo.RunCommand(L("REPEAT 1000 [PRINT 1]"));
  for (int i = 0; i < 10; ++i) Pass();
  Run("REPEAT 3 [PRINT 2]");
  const Strings prints = Prints();
  ASSERT_GE(prints.size(), 3u);
  EXPECT_EQ(Strings(prints.end() - 3, prints.end()), (Strings{"2", "2", "2"}));
  EXPECT_LT(prints.size(), 12u);
}

TEST_F(RunTest, TurtlesStepAtTheirSpeed) {
  world.Add(1, "A", &logo, "REPEAT 100000 [FD 1]").speed = 100;
  world.Add(2, "B", &logo, "REPEAT 100000 [FD 2]").speed = 50;
  // Above 100 a turtle steps on every pass, as at 100.
  world.Add(3, "C", &logo, "FD 3 FD 3").speed = 101;
  Run("RUN");
  for (int i = 0; i < 5000; ++i) Pass();
  int a = 0;
  int b = 0;
  int c = 0;
  for (const std::string& entry : Log()) {
    if (entry == "FD 1 @1") ++a;
    if (entry == "FD 2 @2") ++b;
    if (entry == "FD 3 @3") ++c;
  }
  EXPECT_EQ(c, 2);
  EXPECT_FALSE(world.turtles[2].run->Running);
  // A steps on every pass, B on every 50th; each FD takes two steps with
  // the block's `[` rewinding.
  EXPECT_NEAR(static_cast<double>(a) / b, 50.0, 3.0);
}

// Stop ends every run, whatever its turtle's pace.
TEST_F(RunTest, StopEndsTurtlesOfEveryPace) {
  for (int32_t speed : {0, 1, 50, 99, 100, 150, 100000}) {
    world.Add(speed + 1, "T" + std::to_string(speed), &logo, "REPEAT 100000 [FD 1]").speed = speed;
  }
  Run("RUN");
  for (int i = 0; i < 300; ++i) Pass();
  logo.StopAll();
  for (int i = 0; i < 101; ++i) Pass();
  for (const auto& t : world.turtles) EXPECT_FALSE(t.run->Running) << t.name;
  EXPECT_FALSE(logo.Busy());
}

TEST_F(RunTest, RepeatingTurtleProgramsStartOverUntilACommandFails) {
  world.Add(1, "A", &logo, "FD 1").repeat = true;
  Run("RUN", 1);
  for (int i = 0; i < 10; ++i) Pass();
  EXPECT_GE(Log().size(), 4u);
  EXPECT_TRUE(world.turtles[0].run->Running);

  world.turtles[0].run->SetText(L("FD 1 NOSUCH"));
  Run("RUN", 1);
  for (int i = 0; i < 10; ++i) Pass();
  EXPECT_FALSE(world.turtles[0].run->Running);
  EXPECT_EQ(events.errors, std::vector<int32_t>{eUnknownCommand});
}

TEST_F(RunTest, StopInATurtleProgramStopsEverything) {
  world.Add(1, "A", &logo, "REPEAT 10000 [FD 1]");
  world.Add(2, "B", &logo, "FD 2 FD 2 STOP FD 2");
  logo.RunCommand(L("RUN REPEAT 10000 [PRINT 1]"));
  Passes();
  EXPECT_FALSE(logo.Busy());
  int b = 0;
  for (const std::string& entry : Log()) b += entry == "FD 2 @2";
  EXPECT_EQ(b, 2);  // nothing after STOP
  EXPECT_LT(events.prints.size(), 10u);
}

TEST_F(RunTest, ErrorsStopTheirOwnRunAndTheSharedCodeCatchesOthers) {
  world.Add(1, "A", &logo, "REPEAT 100000 [FD 1]");
  std::string prints;
  for (int i = 0; i < 60; ++i) prints += "PRINT 1 ";
  world.Add(2, "B", &logo, prints);
  Run("RUN", 1);
  for (int i = 0; i < 20; ++i) Pass();
  logo.RunCommand(L("NOSUCH"));
  for (int i = 0; i < 20; ++i) Pass();
  EXPECT_FALSE(logo.CommandRun->Running);
  // A's FD does not clear the code and fails as well; B's PRINT clears it.
  EXPECT_FALSE(world.turtles[0].run->Running);
  EXPECT_TRUE(world.turtles[1].run->Running);
  EXPECT_EQ(events.errors, (std::vector<int32_t>{eUnknownCommand, eUnknownCommand}));
}

TEST_F(RunTest, ATurtleProgramMayEraseItsOwnTurtle) {
  world.Add(1, "A", &logo, "FD 1 ERASETURTLE \"A FD 1");
  Run("RUN");
  EXPECT_TRUE(world.turtles.empty());
  EXPECT_TRUE(world.deleted.empty());
}

TEST_F(RunTest, TimersFireWithTheMakersVariablesInARunOfTheirOwn) {
  Run("MAKE \"N 0 SETTIMER 1 100 [MAKE \"N :N + 1 PRINT :N IF :N = 3 [CLEARTIMER [1]]] PRINT \"X");
  EXPECT_EQ(Prints(), (Strings{"1", "X", "2", "3"}));
  EXPECT_TRUE(logo.Timers.empty());
  Run("PRINT :N");
  EXPECT_EQ(Prints().back(), "3");
}

TEST_F(RunTest, ATimerNeverStepsInANewCommandLine) {
  logo.RunCommand(L("SETTIMER 7 100 [PRINT \"T]"));
  for (int i = 0; i < 300; ++i) Pass();  // once at once, once at the first tick
  EXPECT_EQ(Prints(), (Strings{"T", "T"}));
  logo.RunCommand(L("PRINT \"A PRINT \"B PRINT \"C"));
  for (int i = 0; i < 250; ++i) Pass();
  EXPECT_EQ(Prints(), (Strings{"T", "T", "A", "B", "C", "T"}));
  Run("CLEARTIMER [7]");
  EXPECT_TRUE(logo.Timers.empty());
  Run("SETTIMER 1 100 [PRINT 1] SETTIMER 2 100 [PRINT 2]", 1);
  logo.ClearTimers();
  EXPECT_TRUE(logo.Timers.empty());
}

// An owner that sleeps while the engine is idle relies on a wake for every
// way work begins, given once the engine already counts as busy.
TEST_F(RunTest, EveryWayWorkBeginsWakesTheOwnerWithTheEngineBusy) {
  world.Add(1, "A", &logo, "FD 1");
  struct Case {
    const char* text;
    std::size_t wakes;
  } const cases[] = {
      {"", 0},                          // nothing to run
      {"PRINT 1", 1},                   // the command line
      {"RUN", 2},                       // and the turtle's own program
      {"SETTIMER 1 100 [PRINT 1]", 2},  // and the timer
      {"LOAD \"X", 2},                  // and the waiting LOAD
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    logo.ClearTimers();
    events.wakes.clear();
    logo.RunCommand(L(c.text));
    for (int i = 0; i < 100 && logo.CommandRun->Running; ++i) logo.DoRunStep();
    EXPECT_EQ(events.wakes.size(), c.wakes);
    for (bool busy : events.wakes) EXPECT_TRUE(busy);
  }
  // A timer's firing starts its block.
  logo.ClearTimers();
  Run("SETTIMER 1 100 [PRINT 1]", 1);
  for (int i = 0; i < 100 && logo.StepsWaiting(); ++i) logo.DoRunStep();
  // Between firings the engine is busy with nothing to step.
  EXPECT_TRUE(logo.Busy());
  EXPECT_FALSE(logo.StepsWaiting());
  events.wakes.clear();
  logo.EngineTimerTick(clock + 1.0);
  EXPECT_EQ(events.wakes, std::vector<bool>{true});
  EXPECT_TRUE(logo.StepsWaiting());
}

TEST_F(RunTest, FileNamesStayInTheirFolders) {
  struct RecordingRequests : RecordingListener {
    void RequestSaveProject(TLogo&, const std::string& path) override { requests.push_back("SAVE " + path); }
    void RequestOpenBackground(TLogo&, const std::string& path) override { requests.push_back("LOADPIC " + path); }
    bool RequestLoadProject(TLogo&, const std::string& path) override {
      requests.push_back("LOADED " + path);
      return true;
    }
    Strings requests;
  } listener;
  logo.SetListener(&listener);
  logo.ProjectFolder = "/p/Logo/";
  logo.PictureFolder = "/p/Background/";
  struct Case {
    const char* text;
    int32_t error;
  };
  const Case cases[] = {
      {"SAVE \"munka.txt", 0},       {"SAVE \"../munka", eSaveFile},
      {"SAVE \"/etc/x", eSaveFile},  {"SAVEPIC \"kep", 0},
      {"SAVEPIC \"a/../../b", eSaveFile}, {"LOADPIC \"tenger.png", 0},
      {"LOADPIC \"..\\\\x", eLoadFile},   {"LOAD \"C:\\\\x", eLoadFile},
      {"LOAD", eLoadFile},            {"SAVE", eSaveFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    listener.errors.clear();
    Run(c.text);
    EXPECT_EQ(listener.errors, c.error ? std::vector<int32_t>{c.error} : std::vector<int32_t>{});
  }
  EXPECT_EQ(listener.requests,
            (Strings{"SAVE /p/Logo/MUNKA.lgx", "LOADPIC /p/Background/TENGER"}));
  EXPECT_EQ(Log(), (Strings{"SAVEPIC /p/Background/KEP.jpg @0"}));
  world.savePictureWorks = false;
  listener.errors.clear();
  Run("SAVEPIC \"kep");
  EXPECT_EQ(listener.errors, std::vector<int32_t>{eSaveFile});

  // LOAD waits for the engine timer, then every active turtle starts.
  world.Add(1, "A", &logo, "FD 1");
  logo.RunCommand(L("LOAD \"minta"));
  EXPECT_TRUE(logo.Busy());
  Passes();
  EXPECT_EQ(listener.requests.back(), "LOADED /p/Logo/MINTA.lgx");
  EXPECT_EQ(Log().back(), "FD 1 @1");
  logo.SetListener(&events);
}

}  // namespace
}  // namespace vidoka::engine::test
