// Fuzz entry for the reader, the expression evaluator and the executor: any
// bytes are a Logo text (the part before the first NUL byte becomes the
// program store, the rest the command line). Every token position is read
// as an expression, a colour or a condition, and MAKE, LOCAL and procedure
// words are carried out, so the reader, the definition pre-pass, the
// variable store and every reduction path see the input. Then the command
// line runs for a bounded number of scheduler passes, next to two turtles
// whose own programs are the same text. Nothing may crash, hang or leave the
// position outside the token list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Logo.h"

using namespace vidoka::engine;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A turtle set without pictures: turtles with their own runs; commands that
// draw do nothing.
class NullWorld : public TTurtleWorld {
 public:
  struct Turtle {
    std::string name;
    int32_t number = 0;
    bool active = true;
    int32_t speed = 100;
    int32_t stepDelay = 0;
    std::unique_ptr<TRun> run;
  };
  explicit NullWorld(TLogo* logo) : logo_(logo) {}

  void Add(std::string name, int32_t number, int32_t speed) {
    if (turtles.size() >= 8) return;
    Turtle t;
    t.name = std::move(name);
    t.number = number;
    t.speed = speed;
    t.run = std::make_unique<TRun>(logo_, mOwn);
    turtles.push_back(std::move(t));
  }
  bool FirstAddressed(int32_t filter, TTurtleState& out) const override {
    for (const Turtle& t : turtles) {
      if (t.active && (filter == 0 || t.number == filter)) {
        out = TTurtleState{};
        return true;
      }
    }
    return false;
  }
  int32_t TurtleCount() const override { return static_cast<int32_t>(turtles.size()); }
  bool TurtleAt(int32_t index, TTurtlePacing& out) override {
    if (index < 0 || index >= TurtleCount()) return false;
    Turtle& t = turtles[static_cast<std::size_t>(index)];
    out.Run = t.run.get();
    out.StepDelay = &t.stepDelay;
    out.Speed = t.speed;
    return true;
  }
  void ReleaseDeleted() override { deleted.clear(); }
  bool PageModified() const override { return false; }
  void SetPageModified(bool) override {}
  void Forward(int32_t, int32_t) override {}
  void Turn(int32_t, int32_t) override {}
  void SetHeadingOf(int32_t, int32_t) override {}
  void SetXOf(int32_t, int32_t) override {}
  void SetYOf(int32_t, int32_t) override {}
  void SetXYOf(int32_t, int32_t, int32_t) override {}
  void Home(int32_t) override {}
  void SetHomeOf(int32_t, int32_t, int32_t) override {}
  void SetPenDown(bool, int32_t) override {}
  void SetPenMode(int32_t, int32_t) override {}
  void SetPenColor(uint32_t, int32_t) override {}
  void SetPenSize(int32_t, int32_t) override {}
  void SetShown(bool, int32_t) override {}
  void Stamp(int32_t) override {}
  void Dot(int32_t) override {}
  void Fill(int32_t) override {}
  void Label(std::string_view, int32_t) override {}
  void Clear() override {}
  void ClearScreen() override {}
  void FillBackground(uint32_t) override {}
  void SetGraphicSize(int32_t, int32_t) override {}
  void CreateTurtle(std::string_view name, double, double, double) override {
    Add(std::string(name), static_cast<int32_t>(turtles.size()) + 1, 100);
  }
  bool EraseTurtle(std::string_view name) override {
    for (auto it = turtles.begin(); it != turtles.end(); ++it) {
      if (it->name == name) {
        deleted.push_back(std::move(it->run));
        turtles.erase(it);
        return true;
      }
    }
    return false;
  }
  bool SetActiveByName(std::string_view name, bool active) override {
    for (Turtle& t : turtles) {
      if (t.name == name) {
        t.active = active;
        return true;
      }
    }
    return false;
  }
  void SetAllActive(bool active) override {
    for (Turtle& t : turtles) t.active = active;
  }
  void ActivateNumber(int32_t number) override {
    for (Turtle& t : turtles) {
      if (t.number == number) t.active = true;
    }
  }
  void StartCommands() override {
    for (Turtle& t : turtles) {
      if (t.active) StartOwnRun(*t.run, t.number, t.number == 1);
    }
  }
  void SetShape(const std::string&) override {}
  bool SavePicture(const std::string&) override { return false; }
  bool PlayObject(std::string_view) override { return false; }
  bool WhistObject(std::string_view) override { return false; }
  void StopMedia() override {}

  std::vector<Turtle> turtles;
  std::vector<std::unique_ptr<TRun>> deleted;

 private:
  TLogo* logo_;
};

// NEWWORK as the window does it: the program store empties and the
// timers go.
class Listener : public TLogoListener {
 public:
  void RequestNewWork(TLogo& logo) override {
    logo.StoreRun->SetText("");
    logo.ClearTimers();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Long inputs only slow the search down; the engine is linear in them.
  if (size > 8192) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string_view store;
  std::string_view command = bytes;
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    store = bytes.substr(0, nul);
    command = bytes.substr(nul + 1);
  }

  TLogo logo;
  logo.SeedRandom(1);
  logo.StoreRun->SetText(std::string(store));
  TRun& run = *logo.CommandRun;
  run.SetText(std::string(command));
  logo.CurrentRun = &run;

  const int32_t count = static_cast<int32_t>(run.Tokens.size());
  Check(count >= 1 && run.Tokens.back().Code == cEndCommand);
  for (int32_t i = 0; i < count; ++i) {
    run.Pos = i;
    run.Mode = mCommand;
    run.Level = i % 3;
    logo.ErrorCode = 0;
    const int32_t code = run.Tokens[static_cast<std::size_t>(i)].Code;
    if (code == cMake) {
      logo.ExecMake();
    } else if (code == cLocal) {
      logo.ExecLocal();
    } else if (code == cWord && i % 2 == 0) {
      logo.CallProcedure();
    } else if (i % 5 == 1) {
      logo.ReadColour();
    } else if (i % 5 == 2) {
      logo.ReadCondition();
    } else {
      TDataRec value = NewDataRec();
      logo.GetNextValue(value);
      (void)DisplayText(value, ',');
    }
    Check(run.Pos >= 0 && run.Pos <= logo.TokenCount());
  }

  // The whole text as a command line, with two turtles running it as their
  // own programs (one of them over and over) and a virtual clock.
  NullWorld world(&logo);
  Listener listener;
  logo.SetListener(&listener);
  logo.SetTurtles(&world);
  double now = 45000.0;
  logo.Clock = [&now] { return now; };
  world.Add("A", 1, 100);
  world.Add("B", 2, 60);
  for (auto& t : world.turtles) t.run->SetText(std::string(command));
  world.StartCommands();
  logo.ErrorCode = 0;
  logo.RunCommand(std::string(command));
  for (int pass = 0; pass < 3000 && logo.Busy(); ++pass) {
    logo.DoRunStep();
    now += 0.0005 / 86400.0;
    if (pass % 200 == 199) logo.EngineTimerTick(now);
  }
  logo.StopAll();
  for (int pass = 0; pass < 3; ++pass) logo.DoRunStep();
  Check(!logo.CommandRun->Running);
  return 0;
}
