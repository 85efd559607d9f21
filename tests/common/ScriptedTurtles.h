// A turtle set without pictures for engine tests and the engine fuzzer: a
// list of turtles with their own runs and pacing, the addressing commands
// carried out, and every drawing command written to a log ("FD 10 @0":
// command, arguments, the run's turtle filter).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Logo.h"
#include "engine/TurtleWorld.h"

namespace vidoka::engine::test {

// Tests set turtles, recording, createOnNewTurtle, logo and savePictureWorks directly and read log
// and deleted; the overrides below act only on these public members.
class ScriptedTurtles : public TTurtleWorld {
 public:
  // One entry per turtle: number is what a run's filter matches, active decides whether the turtle
  // is addressed and started, and state is what FirstAddressed reports.
  struct Turtle {
    int32_t number = 1;
    bool active = true;
    bool repeat = false;  // its own program starts over at its end
    TTurtleState state;
    std::string name;
    int32_t speed = 100;
    int32_t stepDelay = 0;
    std::shared_ptr<TRun> run;
  };

  // A turtle with an own program text (code page 1250).
  Turtle& Add(int32_t number, std::string name, TLogo* logo = nullptr, std::string program = {}) {
    Turtle t;
    t.number = number;
    t.name = std::move(name);
    // Each turtle gets its own shared run, so EraseTurtle can keep the run alive after the turtle
    // is gone.
    t.run = std::make_shared<TRun>(logo, mOwn);
    if (!program.empty()) t.run->SetText(std::move(program));
    turtles.push_back(std::move(t));
    // The reference points into turtles and is invalidated by the next Add or EraseTurtle.
    return turtles.back();
  }

  // Takes the first active turtle in list order that the filter matches, where 0 matches every
  // number; with turtle 1 inactive and turtle 2 active, filter 0 gives turtle 2's state.
  bool FirstAddressed(int32_t filter, TTurtleState& out) const override {
    for (const Turtle& t : turtles) {
      if (t.active && (filter == 0 || t.number == filter)) {
        out = t.state;
        return true;
      }
    }
    return false;
  }
  int32_t TurtleCount() const override { return static_cast<int32_t>(turtles.size()); }
  // Hands out pointers into the turtle's entry, so they stay valid only until turtles next grows
  // or loses an entry.
  bool TurtleAt(int32_t index, TTurtlePacing& out) override {
    if (index < 0 || index >= TurtleCount()) return false;
    Turtle& t = turtles[static_cast<std::size_t>(index)];
    out.Run = t.run.get();
    out.StepDelay = &t.stepDelay;
    out.Speed = t.speed;
    return true;
  }
  void ReleaseDeleted() override { deleted.clear(); }
  bool PageModified() const override { return modified; }
  void SetPageModified(bool m) override { modified = m; }

  // The filter is passed first but written last: Forward(10, 0) logs "FD 10 @0".
  void Forward(int32_t n, int32_t f) override { Log("FD", f, n); }
  void Turn(int32_t n, int32_t f) override { Log("RT", f, n); }
  void SetHeadingOf(int32_t n, int32_t f) override { Log("SETH", f, n); }
  void SetXOf(int32_t n, int32_t f) override { Log("SETX", f, n); }
  void SetYOf(int32_t n, int32_t f) override { Log("SETY", f, n); }
  void SetXYOf(int32_t x, int32_t y, int32_t f) override { Log("SETXY", f, x, y); }
  void Home(int32_t f) override { Log("HOME", f); }
  void SetHomeOf(int32_t x, int32_t y, int32_t f) override { Log("SETHOME", f, x, y); }
  void SetPenDown(bool d, int32_t f) override { Log(d ? "PD" : "PU", f); }
  void SetPenMode(int32_t m, int32_t f) override { Log("PENMODE", f, m); }
  void SetPenColor(uint32_t c, int32_t f) override { Log("COLOR", f, static_cast<int64_t>(c)); }
  void SetPenSize(int32_t w, int32_t f) override { Log("PENSIZE", f, w); }
  void SetShown(bool v, int32_t f) override { Log(v ? "ST" : "HT", f); }
  void Stamp(int32_t f) override { Log("STAMP", f); }
  void Dot(int32_t f) override { Log("DOT", f); }
  void Fill(int32_t f) override { Log("FILL", f); }
  // The text goes into the command part, so it comes before the filter, as in "LABEL hi @2".
  void Label(std::string_view text, int32_t f) override { Log("LABEL " + std::string(text), f); }
  // Commands on the whole picture carry filter 0.
  void Clear() override { Log("CLEAR", 0); }
  void ClearScreen() override { Log("CS", 0); }
  void FillBackground(uint32_t c) override { Log("SETBG", 0, static_cast<int64_t>(c)); }
  void SetGraphicSize(int32_t w, int32_t h) override { Log("SIZE", 0, w, h); }
  // Coordinates and heading are logged truncated to whole numbers, and the call reports success
  // even when no turtle is added.
  bool CreateTurtle(std::string_view name, double x, double y, double h) override {
    Log("NEWTURTLE " + std::string(name), 0, static_cast<int64_t>(x), static_cast<int64_t>(y),
        static_cast<int64_t>(h));
    // A turtle is added only when createOnNewTurtle is set and there are fewer than 8. It is
    // numbered one past the current count and runs on the logo member.
    if (createOnNewTurtle && turtles.size() < 8) {
      Add(static_cast<int32_t>(turtles.size()) + 1, std::string(name), logo);
    }
    return true;
  }
  // Only the first turtle with this name is erased. The erase shifts the later entries, which
  // invalidates the pacing pointers handed out for them.
  bool EraseTurtle(std::string_view name) override {
    for (auto it = turtles.begin(); it != turtles.end(); ++it) {
      if (it->name == name) {
        deleted.push_back(it->run);  // kept alive until ReleaseDeleted
        turtles.erase(it);
        return true;
      }
    }
    return false;
  }
  // Changes only the first turtle with this name, and gives false if there is none.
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
  // Unlike the name lookups, this activates every turtle with the number; an unknown number
  // changes nothing.
  void ActivateNumber(int32_t number) override {
    for (Turtle& t : turtles) {
      if (t.number == number) t.active = true;
    }
  }
  // Only the turtles active at this moment start their own runs, each with its number and repeat
  // flag.
  void StartCommands() override {
    for (Turtle& t : turtles) {
      if (t.active) StartOwnRun(*t.run, t.number, t.repeat);
    }
  }
  bool SetShape(const std::string& path) override {
    Log("SHAPE " + path, 0);
    return true;
  }
  // Logged whether or not it succeeds; savePictureWorks lets a test make it fail.
  bool SavePicture(const std::string& path) override {
    Log("SAVEPIC " + path, 0);
    return savePictureWorks;
  }
  // Playing media always fails here and logs nothing.
  bool PlayObject(std::string_view) override { return false; }
  bool WhistObject(std::string_view) override { return false; }
  void StopMedia() override { Log("STOPMEDIA", 0); }

  std::vector<Turtle> turtles;
  std::vector<std::shared_ptr<TRun>> deleted;
  std::vector<std::string> log;
  bool recording = true;          // false: commands are not logged
  bool createOnNewTurtle = false;  // NEWTURTLE adds a turtle (at most 8)
  TLogo* logo = nullptr;           // the engine of turtles NEWTURTLE adds
  bool modified = false;
  bool savePictureWorks = true;

 private:
  // Each argument goes through std::to_string, so only numeric arguments compile. While recording
  // is false, entries are dropped entirely.
  template <typename... Args>
  void Log(const std::string& what, int32_t filter, Args... args) {
    if (!recording) return;
    std::string entry = what;
    ((entry += " " + std::to_string(args)), ...);
    entry += " @" + std::to_string(filter);
    log.push_back(entry);
  }
};

}  // namespace vidoka::engine::test
