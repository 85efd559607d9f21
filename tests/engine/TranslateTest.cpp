// Translating programs between the Hungarian and the English keywords.
#include "engine/Translate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/LogoVar.h"
#include "engine/Reader.h"
#include "engine/Run.h"

namespace vidoka::engine::test {
namespace {

using Lang = TSpellingLanguage;

const char* NameOf(Lang l) { return l == Lang::Hungarian ? "Hungarian" : "English"; }

// The translated text reads back to the original's tokens: the same codes,
// lines and numbers, and the same texts wherever the token is not a
// keyword; every keyword that changed is in the main spelling of the
// language.
void ExpectSameProgram(const std::string& original, const std::string& translated, Lang language) {
  std::vector<TWordRec> a;
  std::vector<TWordRec> b;
  ReadTokens(original, a);
  ReadTokens(translated, b);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(platform::Cp1250ToUtf8(a[i].Text) + " -> " + platform::Cp1250ToUtf8(b[i].Text));
    EXPECT_EQ(a[i].Code, b[i].Code);
    EXPECT_EQ(a[i].Line, b[i].Line);
    EXPECT_EQ(a[i].Number, b[i].Number);
    const bool keyword = SpellingsOf(a[i].Code) != nullptr && a[i].Text != "/";
    if (!keyword) {
      EXPECT_EQ(a[i].Text, b[i].Text);
    } else if (a[i].Text != b[i].Text) {
      EXPECT_EQ(b[i].Text, *MainSpelling(a[i].Code, language));
    }
  }
}

// ---- Fixtures that show what changes and what stays ------------------------------

TEST(TranslateProgram, RewritesOnlyKeywords) {
  struct Case {
    const char* name;
    const char* source;  // UTF-8
    Lang language;
    const char* want;
  };
  const Case cases[] = {
      {"keywords", "ISMÉTLÉS 4 [ELŐRE 100 JOBBRA 90]\r\n", Lang::English, "REPEAT 4 [FORWARD 100 RIGHT 90]\r\n"},
      {"abbreviations take the main spelling", "REPEAT 4 [FD 100 RT 90]", Lang::Hungarian,
       "ISMÉTLÉS 4 [ELŐRE 100 JOBBRA 90]"},
      {"lower case stays lower", "repeat 3 [fd 10 lt 120]", Lang::Hungarian, "ismétlés 3 [előre 10 balra 120]"},
      {"a capital stays a capital", "Repeat 3 [Fd 10]", Lang::Hungarian, "Ismétlés 3 [Előre 10]"},
      {"a mix becomes capitals", "rEPEAT 3 [fD 10]", Lang::Hungarian, "ISMÉTLÉS 3 [ELŐRE 10]"},
      {"layout and line joins", "  FD   10 ~\r\n   RT 90 ;turn FD\r\n\r\n", Lang::Hungarian,
       "  ELŐRE   10 ~\r\n   JOBBRA 90 ;turn FD\r\n\r\n"},
      {"comments, quoted words and variables", "MAKE \"fd :RT ; PRINT FD\r\nPR \"LEFT", Lang::Hungarian,
       "NEVEZ \"fd :RT ; PRINT FD\r\nKIÍR \"LEFT"},
      {"names and words that only contain a keyword", "TO SQUARE :FD\r\nFDX 1 FD2 3\r\nEND\r\n", Lang::Hungarian,
       "TANULD SQUARE :FD\r\nFDX 1 FD2 3\r\nVÉGE\r\n"},
      {"a tab glued to a word makes it no keyword", "\tFD 10", Lang::Hungarian, "\tFD 10"},
      {"operator words and operators", "PR (1 + 2) * 3 / 2 DIV 1 OR 0 XOR 1", Lang::Hungarian,
       "KIÍR (1 + 2) * 3 / 2 DIV 1 VAGY 0 KIZÁRÓVAGY 1"},
      {"numbers, hexadecimal words and signs", "FD -10 RT $1A BK 1,5e2", Lang::Hungarian,
       "ELŐRE -10 JOBBRA $1A HÁTRA 1,5e2"},
      {"a keyword without a spelling of the language stays", "IFELSE 1 = 1 [HEADING] [TOLLMÉRET [1 2]]",
       Lang::Hungarian, "IFELSE 1 = 1 [HEADING] [TOLLMÉRET [1 2]]"},
      {"value words", "SETXY X + 1 YCOR", Lang::Hungarian, "XYHELY! XHELY + 1 YHELY"},
      {"value words to English", "XY! X Y", Lang::English, "SETXY XCOR YCOR"},
      {"line feeds only", "FD 1\nRT 2\n", Lang::Hungarian, "ELŐRE 1\nJOBBRA 2\n"},
      {"empty text", "", Lang::English, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = L(c.source);
    const TTranslation t = TranslateProgram(source, c.language);
    EXPECT_TRUE(t.Verified);
    EXPECT_EQ(platform::Cp1250ToUtf8(t.Text), c.want);
    ExpectSameProgram(source, t.Text, c.language);
  }
}

TEST(TranslateProgram, CountsWhatItChangedAndWhatItKept) {
  const TTranslation t = TranslateProgram(L("FD 10 ELŐRE 20 fd 30"), Lang::Hungarian);
  EXPECT_EQ(platform::Cp1250ToUtf8(t.Text), "ELŐRE 10 ELŐRE 20 előre 30");
  EXPECT_EQ(t.Changed, 2);
  EXPECT_EQ(t.Kept, 0);
  // Translating again changes nothing.
  const TTranslation again = TranslateProgram(t.Text, Lang::Hungarian);
  EXPECT_EQ(again.Text, t.Text);
  EXPECT_EQ(again.Changed, 0);
}

// A keyword written right after a number would run into it in a spelling
// that begins with E: it keeps its spelling; other keywords there change.
TEST(TranslateProgram, KeepsAKeywordTheNewSpellingWouldJoinToTheNumberBeforeIt) {
  const std::string source = L("PR 1FD 10\r\nPR 1RT 10\r\nPR 1fd 10");
  const TTranslation t = TranslateProgram(source, Lang::Hungarian);
  EXPECT_TRUE(t.Verified);
  EXPECT_EQ(platform::Cp1250ToUtf8(t.Text), "KIÍR 1FD 10\r\nKIÍR 1JOBBRA 10\r\nKIÍR 1fd 10");
  EXPECT_EQ(t.Kept, 2);
  ExpectSameProgram(source, t.Text, Lang::Hungarian);
}

// The token after DDAT or DPIC and a name is the stored data: a keyword
// there keeps its spelling, while one after a DDAT without a name is an
// ordinary keyword.
TEST(TranslateProgram, KeepsTheDataOfDefinitions) {
  const std::string source = L("DDAT A FD\r\nDPIC KEP RT\r\nDDAT 5 FD\r\nTO P\r\nDDAT C LT\r\nEND");
  const TTranslation t = TranslateProgram(source, Lang::Hungarian);
  EXPECT_EQ(platform::Cp1250ToUtf8(t.Text), "DDAT A FD\r\nDPIC KEP RT\r\nDDAT 5 ELŐRE\r\nTANULD P\r\nDDAT C LT\r\nVÉGE");
  EXPECT_EQ(t.Kept, 3);

  TRun before;
  before.SetText(source);
  TRun after;
  after.SetText(t.Text);
  ASSERT_EQ(after.Variables->Count(), before.Variables->Count());
  for (int i = 0; i < before.Variables->Count(); ++i) {
    EXPECT_EQ(after.Variables->Entries()[static_cast<std::size_t>(i)].Text,
              before.Variables->Entries()[static_cast<std::size_t>(i)].Text);
  }
}

// A pupil may give a procedure the name of a keyword of the other language.
// Such a name reads as that keyword, so TO defines no procedure of it and a
// call runs the keyword: the translation keeps exactly that meaning. Names
// that are plain words stay names.
TEST(TranslateProgram, KeepsWhatProceduresAndCallsMean) {
  const std::string source = L(
      "TO HAZA\r\nFD 10\r\nEND\r\n"       // HAZA is HOME: no procedure
      "TO KÖR :R\r\nREPEAT 36 [FD :R RT 10]\r\nEND\r\n"
      "TO KÖRÖK\r\nKÖR 5 HAZA KÖR 10\r\nEND\r\n");
  for (const Lang language : {Lang::Hungarian, Lang::English}) {
    SCOPED_TRACE(NameOf(language));
    const TTranslation t = TranslateProgram(source, language);
    ExpectSameProgram(source, t.Text, language);
    TRun before(nullptr, mStore);
    before.SetText(source);
    TRun after(nullptr, mStore);
    after.SetText(t.Text);
    ASSERT_EQ(after.Procs.size(), before.Procs.size());
    for (std::size_t i = 0; i < before.Procs.size(); ++i) {
      EXPECT_EQ(after.Procs[i].Name, before.Procs[i].Name);
      EXPECT_EQ(after.Procs[i].Params, before.Procs[i].Params);
      EXPECT_EQ(after.Procs[i].TokenIndex, before.Procs[i].TokenIndex);
      EXPECT_EQ(after.Procs[i].Length, before.Procs[i].Length);
    }
  }
  EXPECT_EQ(platform::Cp1250ToUtf8(TranslateProgram(source, Lang::English).Text),
            "TO HOME\r\nFORWARD 10\r\nEND\r\nTO KÖR :R\r\nREPEAT 36 [FORWARD :R RIGHT 10]\r\nEND\r\n"
            "TO KÖRÖK\r\nKÖR 5 HOME KÖR 10\r\nEND\r\n");
}

// Both translations of one program run alike: the same prints, turtle
// commands and errors.
TEST(TranslateProgram, TranslatedProgramsRunAlike) {
  const std::string program = L(
      "TO ÖSSZEAD :A :B\r\nKIÍR ÖSSZEG :A :B\r\nHA :A > 1 [KI \"nagy] [PR \"small]\r\nEND\r\n"
      "TO LOOP :N\r\nREPEAT :N [PR REPCOUNT * 2 FD 10 LT 90]\r\nPRINT SQRT 16 + ABSZ -2 TOLLATFEL HOME\r\nEND\r\n");
  struct Outcome {
    std::vector<std::string> prints;
    std::vector<std::string> turtle;
    std::vector<int32_t> errors;
  };
  std::vector<Outcome> outcomes;
  for (const Lang language : {Lang::Hungarian, Lang::English}) {
    TLogo logo;
    RecordingListener events;
    FixedTurtles world;
    logo.SetListener(&events);
    logo.SetTurtles(&world);
    logo.StoreRun->SetText(TranslateProgram(program, language).Text);
    for (const char* line : {"ÖSSZEAD 2 3", "ÖSSZEAD 1 1", "LOOP 3"}) {
      logo.RunCommand(L(line));
      for (int i = 0; i < 10000 && logo.Busy(); ++i) logo.DoRunStep();
    }
    outcomes.push_back({events.prints, world.log, events.errors});
  }
  EXPECT_TRUE(outcomes[0].errors.empty());
  EXPECT_FALSE(outcomes[0].prints.empty());
  EXPECT_FALSE(outcomes[0].turtle.empty());
  EXPECT_EQ(outcomes[0].prints, outcomes[1].prints);
  EXPECT_EQ(outcomes[0].turtle, outcomes[1].turtle);
  EXPECT_EQ(outcomes[0].errors, outcomes[1].errors);
}

// ---- Every primitive ------------------------------------------------------------

// Every spelling of the table, in capitals and in lower case, between
// brackets, operators and on lines of their own.
std::string EverySpelling() {
  std::string text;
  int n = 0;
  for (const TCmdRec& row : PrimitiveTable()) {
    std::string lower = row.Name;
    for (char& c : lower) {
      const auto u = static_cast<unsigned char>(c);
      if ((u >= 'A' && u <= 'Z') || u == 0xC1 || u == 0xC9 || u == 0xCD || u == 0xD3 || u == 0xD5 || u == 0xD6 ||
          u == 0xDA || u == 0xDB || u == 0xDC)
        c = static_cast<char>(u + 0x20);
    }
    text += row.Name + " [" + lower + "] (1+" + row.Name + ")";
    text += ++n % 4 == 0 ? "\r\n" : " ";
  }
  return text;
}

TEST(TranslateProgram, EverySpellingOfTheTableReadsBackInBothDirections) {
  const std::string source = EverySpelling();
  for (const Lang language : {Lang::Hungarian, Lang::English}) {
    SCOPED_TRACE(NameOf(language));
    const TTranslation t = TranslateProgram(source, language);
    EXPECT_TRUE(t.Verified);
    EXPECT_GT(t.Changed, 0);
    EXPECT_EQ(t.Kept, 0);
    ExpectSameProgram(source, t.Text, language);

    // From there to the other language and back gives the same text.
    const Lang other = language == Lang::Hungarian ? Lang::English : Lang::Hungarian;
    const TTranslation there = TranslateProgram(t.Text, other);
    ExpectSameProgram(t.Text, there.Text, other);
    EXPECT_EQ(TranslateProgram(there.Text, language).Text, t.Text);

    // Every keyword is now in the main spelling of the language.
    std::vector<TWordRec> tokens;
    ReadTokens(t.Text, tokens);
    for (const TWordRec& tok : tokens) {
      if (const std::string* main = MainSpelling(tok.Code, language)) {
        EXPECT_EQ(tok.Text, *main);
      }
    }
  }
}

// ---- The sample programs ----------------------------------------------------------

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TranslateProgram, SampleProgramsReadBackInBothLanguages) {
  const std::filesystem::path folder = std::filesystem::path(VIDOKA_SOURCE_DIR) / "data" / "Logo";
  int programs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".LGO" && ext != ".lgo") continue;
    ++programs;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string source = ReadFile(entry.path());
    ASSERT_FALSE(source.empty());
    for (const Lang language : {Lang::Hungarian, Lang::English}) {
      SCOPED_TRACE(NameOf(language));
      const TTranslation t = TranslateProgram(source, language);
      EXPECT_TRUE(t.Verified);
      EXPECT_EQ(t.Kept, 0);
      ExpectSameProgram(source, t.Text, language);
    }
  }
  EXPECT_GT(programs, 0) << "no sample programs in " << folder;
}

}  // namespace
}  // namespace vidoka::engine::test
