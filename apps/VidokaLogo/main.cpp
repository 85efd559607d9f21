// VidokaLogo, command-line edition: reads Logo expressions and MAKE lines
// from standard input and shows what the engine makes of them. The window
// replaces this front end once it exists.
#include <clocale>
#include <iostream>
#include <string>

#include "engine/Logo.h"
#include "platform/core/Cp1250.h"

using namespace vidoka::engine;
using vidoka::platform::Cp1250ToUtf8;
using vidoka::platform::Utf8ToCp1250;

namespace {

class ConsoleListener : public TLogoListener {
 public:
  void OnError(TLogo& logo, int32_t code) override {
    std::string row = "! " + ErrorText(code);
    if (code == eVariableNotFound) row += " (" + logo.MissingName + ")";
    if (code == eUnknownCommand) row += " (" + logo.CurrentWord + ")";
    std::cout << Cp1250ToUtf8(row) << "\n";
  }
  void Beep(TLogo&) override { std::cout << "(beep)\n"; }
};

// Runs one line: MAKE and LOCAL are carried out, anything else is read as
// one expression whose value is shown.
void RunLine(TLogo& logo, const std::string& line) {
  TRun& run = *logo.CommandRun;
  run.SetText(line);
  run.Pos = 0;
  logo.CurrentRun = &run;
  logo.ErrorCode = 0;
  while (run.Pos < logo.TokenCount() - 1) {  // the last token is the end token
    const TWordRec* t = logo.TokenAt(run.Pos);
    logo.CurrentWord = t->Text;
    if (t->Code == cLineEnd) {
      ++run.Pos;
      continue;
    }
    const int32_t before = run.Pos;
    if (t->Code == cMake) {
      logo.ExecMake();
    } else if (t->Code == cLocal) {
      logo.ExecLocal();
    } else {
      if (t->Code == cPrint) logo.Advance();
      TDataRec value = NewDataRec();
      logo.ErrorCode = 0;
      logo.GetNextValue(value);
      if (logo.ErrorCode == 0) std::cout << Cp1250ToUtf8(DisplayText(value, logo.DecimalSeparator())) << "\n";
    }
    // Commands other than MAKE and LOCAL are not carried out here: a word
    // that reads as no value is reported as unknown.
    if (run.Pos == before) logo.ErrorCode = eUnknownCommand;
    if (logo.ErrorCode != 0) {
      logo.RaiseError(logo.ErrorCode);
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  TLogo logo;
  ConsoleListener listener;
  logo.SetListener(&listener);

  // Lines given as arguments run first; without any, standard input is read.
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) RunLine(logo, Utf8ToCp1250(argv[i]));
    return 0;
  }
  std::cout << "VidokaLogo engine (command line). Type an expression such as 2 * 3 + 4,\n"
               "SQRT 2, \"ALMA or MAKE \"A 5 followed by :A * 2. An empty line or Ctrl+D ends.\n";
  std::string line;
  while (std::cout << "? " << std::flush, std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    RunLine(logo, Utf8ToCp1250(line));
  }
  return 0;
}
