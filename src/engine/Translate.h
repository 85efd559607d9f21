// Translating a program text between the Hungarian and the English
// keywords: every keyword is rewritten in the main spelling of the chosen
// language (MainSpelling); everything else - comments, quoted words,
// names, numbers, blanks, line ends and the letter case of the rest -
// stays byte for byte.
//
// Keywords are found with the reader itself, so a keyword is exactly what
// the engine would run as a primitive. A procedure name never is one: TO
// defines a procedure only when the name reads as a plain word, and the
// reader gives every spelling of both languages its primitive code. So
// names are never touched, and every rewritten keyword reads back with the
// code it had. Two kinds of keyword keep their spelling, since rewriting
// them would change what the program means:
//   - the data token of a DDAT or DPIC definition (its text is the stored
//     data);
//   - a keyword written directly after a token that the new spelling would
//     run into (5FD is 5 and FD, but 5ELŐRE would read as one number).
// The result is read back and compared with the original token by token
// before it is handed out; should they differ, the text stays unchanged.
#pragma once

#include <string>
#include <string_view>

#include "engine/Spellings.h"

namespace vidoka::engine {

struct TTranslation {
  // The translated text (the original text when it could not be translated
  // safely, see Verified).
  std::string Text;
  // Keywords rewritten, and keywords left in their spelling for one of the
  // reasons above (a keyword already in the target spelling counts in
  // neither).
  int Changed = 0;
  int Kept = 0;
  // False when the translated text would not have read back to the same
  // tokens; Text is then the original.
  bool Verified = true;
};

// The code-page-1250 program text with every keyword in `language`. A
// keyword keeps the letter case style of its source spelling: all lower
// case, a capital followed by lower case, or (any other mix) all capitals.
TTranslation TranslateProgram(std::string_view text, TSpellingLanguage language);

}  // namespace vidoka::engine
