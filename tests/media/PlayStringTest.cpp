// The play-string parser and the encoded event buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/PlayString.h"

namespace vidoka::media::test {
namespace {

using TKind = TMidiEvent::TKind;
constexpr TKind PC = TKind::ProgramChange;
constexpr TKind On = TKind::NoteOn;
constexpr TKind Off = TKind::NoteOff;

std::string Describe(const std::vector<TMidiEvent>& events) {
  std::string out;
  for (const TMidiEvent& e : events) {
    out += std::to_string(e.Time) + (e.Kind == PC ? " I" : e.Kind == On ? " +" : " -") +
           std::to_string(e.Value) + "/" + std::to_string(e.Channel) + "; ";
  }
  return out;
}

struct ParseCase {
  const char* text;
  std::vector<TMidiEvent> events;
};

class ParsePlayStringTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsePlayStringTest, GivesTheEvents) {
  const ParseCase& c = GetParam();
  const TParsedPlay play = ParsePlayString(c.text, TMidiSettings{});
  EXPECT_EQ(Describe(play.Events), Describe(c.events)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Items, ParsePlayStringTest,
    ::testing::Values(
        // Program 19 and two notes 32 ticks apart, each of the default 50.
        ParseCase{"I19,0,N50,32,N52",
                  {{0, PC, 19, 0}, {0, On, 50, 0}, {32, On, 52, 0}, {50, Off, 50, 0}, {82, Off, 52, 0}}},
        // A chord in the default octave 4.
        ParseCase{"C,E,G",
                  {{0, On, 48, 0}, {0, On, 52, 0}, {0, On, 55, 0}, {50, Off, 48, 0}, {50, Off, 52, 0},
                   {50, Off, 55, 0}}},
        // Case and blanks do not matter.
        ParseCase{" c , e ,g ", {{0, On, 48, 0}, {0, On, 52, 0}, {0, On, 55, 0}, {50, Off, 48, 0},
                                 {50, Off, 52, 0}, {50, Off, 55, 0}}},
        // Sound and length without a delta: the last delta (0).
        ParseCase{"C5;100", {{0, On, 60, 0}, {100, Off, 60, 0}}},
        // Three fields; the length carries over to the next item.
        ParseCase{"10;D3;20,E", {{10, On, 38, 0}, {20, On, 40, 0}, {30, Off, 38, 0}, {40, Off, 40, 0}}},
        // A bare number sets the delta for every following item.
        ParseCase{"250", {}},
        ParseCase{"100,C,E", {{100, On, 48, 0}, {150, Off, 48, 0}, {200, On, 52, 0}, {250, Off, 52, 0}}},
        // An octave given once holds for the names after it.
        ParseCase{"C5,D,E2,F", {{0, On, 60, 0}, {0, On, 62, 0}, {0, On, 28, 0}, {0, On, 29, 0},
                                {50, Off, 60, 0}, {50, Off, 62, 0}, {50, Off, 28, 0}, {50, Off, 29, 0}}},
        // Sharps and flats, and the octave limits.
        ParseCase{"C#0,D-0,B-1,A+9", {{0, On, 1, 0}, {0, On, 1, 0}, {0, On, 22, 0}, {0, On, 118, 0},
                                      {50, Off, 1, 0}, {50, Off, 1, 0}, {50, Off, 22, 0},
                                      {50, Off, 118, 0}}},
        // Program changes come first at equal times.
        ParseCase{"C,I5", {{0, PC, 5, 0}, {0, On, 48, 0}, {50, Off, 48, 0}}},
        // A note ending where the same key begins again is released first.
        ParseCase{"C;10,10;C", {{0, On, 48, 0}, {10, Off, 48, 0}, {10, On, 48, 0}, {20, Off, 48, 0}}},
        // A length of 0 keeps the last length.
        ParseCase{"C;0", {{0, On, 48, 0}, {50, Off, 48, 0}}},
        // A percussion program: the following notes are that drum (key
        // 130 - 93 = 37) on channel 10; a melodic program ends that.
        ParseCase{"I130,C,I5,D",
                  {{0, PC, 130, 9}, {0, PC, 5, 0}, {0, On, 130, 9}, {0, On, 50, 0}, {50, Off, 130, 9},
                   {50, Off, 50, 0}}}));

// Items that produce nothing.
class BadItemTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadItemTest, ProducesNoEvent) {
  EXPECT_EQ(Describe(ParsePlayString(GetParam(), TMidiSettings{}).Events), "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Items, BadItemTest,
                         ::testing::Values("", ",,,", "N200", "N128", "N-1", "N", "NX", "N5X", "I175",
                                           "I-1", "I", "H", "E+", "C-", "X5", "C11", "C5X", "G#10",
                                           "C5;;100", "C;X", "C;-5", "5X;C", "-5;C", "99999999999;C",
                                           "C;99999999999"));

TEST(PlayString, KeyOfEveryNoteName) {
  const std::vector<std::pair<const char*, int>> names = {
      {"C", 0},  {"C+", 1}, {"C#", 1}, {"D", 2},  {"D-", 1},  {"D+", 3},  {"D#", 3}, {"E", 4},
      {"E-", 3}, {"F", 5},  {"F+", 6}, {"F#", 6}, {"G", 7},   {"G-", 6},  {"G+", 8}, {"G#", 8},
      {"A", 9},  {"A-", 8}, {"A+", 10}, {"A#", 10}, {"B", 11}, {"B-", 10}};
  for (const auto& [name, semitone] : names) {
    EXPECT_EQ(NoteSemitone(name), semitone) << name;
    const TParsedPlay play = ParsePlayString(std::string(name) + "3", TMidiSettings{});
    ASSERT_EQ(play.Events.size(), 2u) << name;
    EXPECT_EQ(play.Events[0].Value, 36 + semitone) << name;
  }
  EXPECT_EQ(NoteSemitone("H"), -1);
  EXPECT_EQ(NoteSemitone("c"), -1);  // the parser upper-cases first
  EXPECT_EQ(ParsePlayString("G10", TMidiSettings{}).Events.at(0).Value, 127);
}

TEST(PlayString, DriverSettingsAreTheStartingValues) {
  TMidiSettings s;
  s.Octave = 2;
  s.Duration = 7;
  s.Channel = 3;
  const TParsedPlay play = ParsePlayString("C,I4", s);
  EXPECT_EQ(Describe(play.Events), Describe({{0, PC, 4, 3}, {0, On, 24, 3}, {7, Off, 24, 3}}));

  // On the percussion channel programs change nothing: the keys are drums.
  s.Channel = mgCh10;
  EXPECT_EQ(Describe(ParsePlayString("I19,N40,I130,N41", s).Events),
            Describe({{0, On, 40, 9}, {0, On, 41, 9}, {7, Off, 40, 9}, {7, Off, 41, 9}}));

  // A percussion instrument makes every note that drum from the start.
  s.Channel = 0;
  s.Instrument = 140;
  EXPECT_EQ(Describe(ParsePlayString("C", s).Events), Describe({{0, On, 140, 9}, {7, Off, 140, 9}}));
}

TEST(PlayString, SingleChordFlag) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"C,E,G", true},     {"C;50", true},  {"0;C,0;E", true}, {"C,100,E", false},
      {"C;20", false},     {"10;C", false}, {"C,E;60", false}, {"250", false},
  };
  for (const auto& [text, single] : cases) {
    EXPECT_EQ(ParsePlayString(text, TMidiSettings{}).SingleChord, single) << text;
  }
}

// ---- Encoding ---------------------------------------------------------------------------

// The header every buffer begins with, for the default settings on channel 1.
std::vector<TStreamEvent> DefaultHeader() {
  auto cc = [](uint8_t status, uint8_t number, uint8_t value) {
    return TStreamEvent{0, 0, ShortMessage(status, number, value)};
  };
  return {
      {0, 0, ShortMessage(0xB0, 121, 0) | TStreamEvent::kCallbackFlag},
      cc(0xB9, 121, 0), cc(0xB0, 100, 0), cc(0xB0, 101, 0), cc(0xB0, 6, 12), cc(0xB0, 100, 127),
      cc(0xB0, 101, 127), cc(0xB0, 10, 64), cc(0xB9, 10, 64), cc(0xB0, 1, 0), cc(0xB0, 7, 127),
      cc(0xB9, 7, 127), cc(0xB0, 64, 0), cc(0xB0, 91, 0), cc(0xB0, 93, 0),
  };
}

TEST(EncodePlay, ShortTuneByteByByte) {
  const TMidiSettings settings;
  const std::vector<TStreamEvent> events =
      EncodePlay(ParsePlayString("I19,0,N50,32,N52", settings), settings);
  std::vector<TStreamEvent> expected = DefaultHeader();
  expected.push_back({0, 0, ShortMessage(0xC0, 19, 0)});
  expected.push_back({0, 0, ShortMessage(0x90, 50, 127)});
  expected.push_back({32, 0, ShortMessage(0x90, 52, 127)});
  expected.push_back({18, 0, ShortMessage(0x90, 50, 0)});
  expected.push_back({32, 0, ShortMessage(0x90, 52, 0)});
  EXPECT_EQ(events, expected);

  const std::vector<uint8_t> bytes = StreamBytes(events);
  ASSERT_EQ(bytes.size(), 20u * 12);
  // The first record: delta 0, stream 0, controller 121 with the callback flag.
  const std::vector<uint8_t> first = {0, 0, 0, 0, 0, 0, 0, 0, 0xB0, 121, 0, 0x40};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12), first);
  // The second note on: delta 32, then 0x90 52 127.
  const std::vector<uint8_t> note = {32, 0, 0, 0, 0, 0, 0, 0, 0x90, 52, 127, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 17 * 12, bytes.begin() + 18 * 12), note);
  // The last: delta 32, note on 52 at velocity 0.
  const std::vector<uint8_t> last = {32, 0, 0, 0, 0, 0, 0, 0, 0x90, 52, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 12, bytes.end()), last);
}

TEST(EncodePlay, HeaderFollowsTheSettings) {
  TMidiSettings s;
  s.Channel = 2;
  s.Pan = -100;
  s.Volume = 50;
  s.Modulation = 100;
  s.Sustain = true;
  s.Reverb = 40;
  s.Chorus = 99;
  s.Instrument = 33;
  const std::vector<TStreamEvent> e = EncodePlay(ParsePlayString("C", s), s);
  ASSERT_EQ(e.size(), 15u + 1 + 2);
  EXPECT_EQ(e[0].Event, ShortMessage(0xB2, 121, 0) | TStreamEvent::kCallbackFlag);
  EXPECT_EQ(e[7].Event, ShortMessage(0xB2, 10, 1));   // 64 - 63
  EXPECT_EQ(e[8].Event, ShortMessage(0xB9, 10, 1));
  EXPECT_EQ(e[9].Event, ShortMessage(0xB2, 1, 127));
  EXPECT_EQ(e[10].Event, ShortMessage(0xB2, 7, 63));  // 50 * 127 / 100
  EXPECT_EQ(e[11].Event, ShortMessage(0xB9, 7, 63));
  EXPECT_EQ(e[12].Event, ShortMessage(0xB2, 64, 127));
  EXPECT_EQ(e[13].Event, ShortMessage(0xB2, 91, 50));
  EXPECT_EQ(e[14].Event, ShortMessage(0xB2, 93, 125));
  // The events do not begin with a program: the instrument is chosen.
  EXPECT_EQ(e[15].Event, ShortMessage(0xC2, 33, 0));
  EXPECT_EQ(e[16].Event, ShortMessage(0x92, 48, 127));

  // A percussion instrument gives program 127 on the melodic channel.
  s.Instrument = 150;
  EXPECT_EQ(EncodePlay(ParsePlayString("C", s), s)[15].Event, ShortMessage(0xC2, 127, 0));
}

TEST(EncodePlay, PercussionBecomesDrumKeysOnChannel10) {
  const TMidiSettings s;
  const std::vector<TStreamEvent> e = EncodePlay(ParsePlayString("I130,C,30,I174,D", s), s);
  const std::vector<TStreamEvent> body(e.begin() + 15, e.end());
  // A percussion program is no MIDI message (the events begin with a
  // program, so no instrument is chosen either); the notes after it are its
  // drum keys, 130 - 93 = 37 and 174 - 93 = 81, on channel 10.
  const std::vector<TStreamEvent> expected = {
      {0, 0, ShortMessage(0x99, 37, 127)},
      {50, 0, ShortMessage(0x99, 37, 0)},
      {10, 0, ShortMessage(0x99, 81, 127)},
      {50, 0, ShortMessage(0x99, 81, 0)},
  };
  EXPECT_EQ(body, expected);
}

TEST(EncodePlay, PitchGlideInsideASingleChord) {
  TMidiSettings s;
  s.PitchBend = 120;
  s.PBDelay = 50;
  const std::vector<TStreamEvent> e = EncodePlay(ParsePlayString("C,E", s), s);
  // Header, program, two note ons, 25 bends, two note offs.
  ASSERT_EQ(e.size(), 15u + 1 + 2 + 25 + 2);
  const int d = 8191 / 25;
  for (int i = 0; i < 25; ++i) {
    const TStreamEvent& bend = e[18 + i];
    const int value = 8192 + (i + 1) * d;
    EXPECT_EQ(bend.Delta, i == 0 ? 26u : 1u) << i;
    EXPECT_EQ(bend.Event, ShortMessage(0xE0, value & 0x7F, value >> 7)) << i;
  }
  // The note off keeps its time: 25 + 25 = 50 ticks after the note on.
  EXPECT_EQ(e[43], (TStreamEvent{0, 0, ShortMessage(0x90, 48, 0)}));
  EXPECT_EQ(e[44], (TStreamEvent{0, 0, ShortMessage(0x90, 52, 0)}));

  // Downwards.
  s.PitchBend = -60;
  s.PBDelay = 0;
  s.PBDuration = 10;
  const std::vector<TStreamEvent> down = EncodePlay(ParsePlayString("C", s), s);
  ASSERT_EQ(down.size(), 15u + 1 + 1 + 5 + 1);
  EXPECT_EQ(down[17].Delta, 1u);
  const int step = (-60 * 8191 / 120) / 5;
  EXPECT_EQ(down[21].Event, ShortMessage(0xE0, (8192 + 5 * step) & 0x7F, (8192 + 5 * step) >> 7));
  EXPECT_EQ(down[22].Delta, 50u - 5);
}

TEST(EncodePlay, NoGlideWhereItDoesNotApply) {
  const std::vector<std::pair<const char*, TMidiSettings>> cases = [] {
    TMidiSettings glide;
    glide.PitchBend = 100;
    TMidiSettings late = glide;
    late.PBDelay = 100;
    TMidiSettings none = glide;
    none.PBDuration = 0;
    return std::vector<std::pair<const char*, TMidiSettings>>{
        {"C,10,E", glide}, {"C;20,E;30", glide}, {"C", late}, {"C", none}, {"C", TMidiSettings{}}};
  }();
  for (const auto& [text, settings] : cases) {
    for (const TStreamEvent& e : EncodePlay(ParsePlayString(text, settings), settings)) {
      EXPECT_NE(e.Status() & 0xF0, 0xE0) << text;
    }
  }
}

TEST(EncodePlay, BufferStaysBelow64K) {
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "N60,";
  const TMidiSettings s;
  const std::vector<TStreamEvent> e = EncodePlay(ParsePlayString(text, s), s);
  EXPECT_EQ(static_cast<int>(e.size()), kMaxStreamEvents);
  EXPECT_LT(StreamBytes(e).size(), 65536u);
  EXPECT_GE(StreamBytes(e).size() + 12, 65536u);
}

TEST(EncodePlay, SingleNote) {
  TMidiSettings s;
  s.Instrument = 40;
  s.Duration = 30;
  std::vector<TStreamEvent> e = EncodePlay(SingleNote(70, s), s);
  ASSERT_EQ(e.size(), 18u);
  EXPECT_EQ(e[15].Event, ShortMessage(0xC0, 40, 0));
  EXPECT_EQ(e[16].Event, ShortMessage(0x90, 70, 127));
  EXPECT_EQ(e[17], (TStreamEvent{30, 0, ShortMessage(0x90, 70, 0)}));
  // Keys above 127 are limited to 127.
  e = EncodePlay(SingleNote(131, s), s);
  EXPECT_EQ(e[16].Event, ShortMessage(0x90, 127, 127));
}

}  // namespace
}  // namespace vidoka::media::test
