// A small engine fixture: a TLogo whose events are recorded, Logo text given
// as UTF-8 and read in code page 1250.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Logo.h"
#include "platform/core/Cp1250.h"
#include "../common/ScriptedTurtles.h"

namespace vidoka::engine::test {

inline std::string L(const std::string& utf8) { return vidoka::platform::Utf8ToCp1250(utf8); }

class RecordingListener : public TLogoListener {
 public:
  void OnError(TLogo& logo, int32_t code) override {
    errors.push_back(code);
    words.push_back(logo.CurrentWord);
  }
  void OnPrint(TLogo&, const std::string& text) override { prints.push_back(text); }
  void Beep(TLogo&) override { ++beeps; }
  // Whether the engine counted as busy at each wake.
  void OnWake(TLogo& logo) override { wakes.push_back(logo.Busy()); }

  std::vector<int32_t> errors;
  std::vector<std::string> words;  // the current word at each error
  std::vector<std::string> prints;
  std::vector<bool> wakes;
  int beeps = 0;
};

// The scripted turtle set, taking program texts as UTF-8.
class FixedTurtles : public ScriptedTurtles {
 public:
  Turtle& Add(int32_t number, std::string name, TLogo* logo = nullptr, const std::string& utf8 = {}) {
    return ScriptedTurtles::Add(number, std::move(name), logo, L(utf8));
  }
};

struct EvalResult {
  bool ok = false;
  TDataRec value;
  int32_t error = 0;
  int32_t pos = 0;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    logo.SetListener(&events);
    logo.SeedRandom(12345);
  }

  // Puts UTF-8 text into the program store (procedures are found there).
  void SetStore(const std::string& utf8) { logo.StoreRun->SetText(L(utf8)); }

  // Gives the command run a text and makes it current at position 0.
  TRun& Start(const std::string& utf8) {
    TRun& run = *logo.CommandRun;
    run.SetText(L(utf8));
    run.Pos = 0;
    run.Mode = mCommand;
    logo.CurrentRun = &run;
    logo.ErrorCode = 0;
    return run;
  }

  // Reads one expression from the start of the text.
  EvalResult Eval(const std::string& utf8) {
    TRun& run = Start(utf8);
    EvalResult r;
    r.ok = logo.GetNextValue(r.value);
    r.error = logo.ErrorCode;
    r.pos = run.Pos;
    return r;
  }

  // The display text of one expression with a point as separator.
  std::string Show(const std::string& utf8) {
    return vidoka::platform::Cp1250ToUtf8(DisplayText(Eval(utf8).value, '.'));
  }

  TLogo logo;
  RecordingListener events;
};

}  // namespace vidoka::engine::test
