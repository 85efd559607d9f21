// The spellings of every primitive by language, beside the primitive table:
// which of a primitive's spellings are Hungarian and which English, main
// spelling first. The user guides list them this way, and translating a
// program turns every keyword into the main spelling of one language.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vidoka::engine {

enum class TSpellingLanguage { Hungarian, English };

struct TPrimitiveSpellings {
  int32_t Code = 0;
  // Code-page-1250 spellings, main one first; a spelling both languages use
  // is in both lists, and a primitive with no spelling of its own in one
  // language has an empty list there.
  std::vector<std::string> Hungarian;
  std::vector<std::string> English;
};

// One row per primitive code, in ascending code order.
std::span<const TPrimitiveSpellings> SpellingTable();
// The row of a code, or null.
const TPrimitiveSpellings* SpellingsOf(int32_t code);
// The spelling to write for a code in a language: the language's main
// spelling, or the other language's when it has none. Null for a code the
// table does not know.
const std::string* MainSpelling(int32_t code, TSpellingLanguage language);

}  // namespace vidoka::engine
