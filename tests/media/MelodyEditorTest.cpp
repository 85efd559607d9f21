// The melody editor's model: keyboard, staff layout and drawing, editing,
// instruments and the playback on the 100 ms grid.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RecordingPort.h"
#include "media/Instruments.h"
#include "media/MelodyEditor.h"
#include "media/PianoKeyboard.h"
#include "media/Staff.h"

namespace vidoka::media::test {
namespace {

TEST(PianoKeyboard, KeyUnderThePointBlackKeysFirst) {
  const std::vector<std::pair<QPoint, int>> cases = {
      {{0, 0}, 38},    {{14, 99}, 38},  {{15, 0}, 39},   {{34, 54}, 39},  {{34, 55}, 40},
      {{20, 60}, 38},  {{30, 60}, 40},  {{39, 10}, 40},  {{40, 10}, 41},  {{60, 10}, 42},
      {{75, 10}, 43},  {{89, 10}, 43},  {{90, 10}, 44},  {{399, 99}, 64}, {{400, 0}, 65}, {{400, 60}, 66},
      {{409, 54}, 65}, {{410, 54}, 66}, {{424, 99}, 66}, {{425, 0}, -1},  {{-1, 5}, -1},
      {{5, 100}, -1},  {{200, -1}, -1},
  };
  for (const auto& [point, key] : cases) {
    EXPECT_EQ(PianoKeyAt(point), key) << point.x() << "," << point.y();
  }
  // Every key is reachable and the keys cover 38 ... 66 once each.
  std::vector<int> keys;
  for (const TPianoKey& k : PianoKeys()) {
    keys.push_back(k.Key);
    EXPECT_EQ(PianoKeyAt(k.Rect.topLeft() + QPoint(k.Rect.width() / 2, 5)), k.Key);
  }
  std::sort(keys.begin(), keys.end());
  for (int i = 0; i < kPianoKeyCount; ++i) EXPECT_EQ(keys[i], 38 + i);
}

TEST(PianoKeyboard, LabelsAndDrawing) {
  EXPECT_EQ(WhiteKeyLabel(0), QStringLiteral("C"));
  EXPECT_EQ(WhiteKeyLabel(6), QStringLiteral("H"));
  EXPECT_EQ(WhiteKeyLabel(7), QStringLiteral("C"));
  EXPECT_EQ(WhiteKeyLabel(16), QStringLiteral("E"));

  QImage picture;
  DrawPianoKeyboard(picture, 41);
  ASSERT_EQ(picture.size(), kPianoSize);
  EXPECT_EQ(picture.pixel(50, 20), qRgb(255, 0, 0));    // black key 41, highlighted
  EXPECT_EQ(picture.pixel(20, 20), qRgb(0, 0, 0));      // black key 39
  EXPECT_EQ(picture.pixel(12, 70), qRgb(255, 255, 255));  // white key 38, below the black ones
  DrawPianoKeyboard(picture, 38);
  EXPECT_EQ(picture.pixel(12, 70), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(50, 20), qRgb(0, 0, 0));
  // A label ink near the bottom of the first white key.
  bool ink = false;
  for (int y = 85; y < 99; ++y) {
    for (int x = 3; x < 22; ++x) ink = ink || qGray(picture.pixel(x, y)) < 160;
  }
  EXPECT_TRUE(ink);
}

TEST(Staff, GlyphCells) {
  EXPECT_EQ(RestCell(16), 11);
  EXPECT_EQ(RestCell(32), 10);
  EXPECT_EQ(RestCell(48), 10);
  EXPECT_EQ(RestCell(64), 9);
  EXPECT_EQ(RestCell(132), 8);
  EXPECT_EQ(RestCell(0), 0);
  EXPECT_EQ(NoteCell(50, 16), 7);
  EXPECT_EQ(NoteCell(50, 48), 6);
  EXPECT_EQ(NoteCell(66, 64), 5);
  EXPECT_EQ(NoteCell(49, 16), 4);
  EXPECT_EQ(NoteCell(38, 32), 3);
  EXPECT_EQ(NoteCell(38, 64), 2);
  EXPECT_EQ(NoteCell(60, 132), 1);
  EXPECT_EQ(NoteCell(40, 132), 1);
  EXPECT_EQ(NoteCell(0, 0), 0);
}

TEST(Staff, GlyphPositions) {
  // "#" 7 pixels wide, "." 4.
  const TSong song = {{38, 32}, {39, 16}, {50, 48}, {kRestKey, 64}, {62, 132}, {66, 32}, {51, 48}};
  const std::vector<TStaffGlyph> g = LayoutStaff(song, 7, 4);
  ASSERT_EQ(g.size(), song.size());

  // 38: step 0, octave 0, below the staff with a ledger line at 64.
  EXPECT_EQ(g[0].Cell, 3);
  EXPECT_EQ(g[0].At, QPoint(32, 43));
  EXPECT_FALSE(g[0].Sharp);
  EXPECT_EQ(g[0].LedgerYs, std::vector<int>{64});
  EXPECT_EQ(g[0].LedgerX1, 35);
  EXPECT_EQ(g[0].LedgerX2, 51);
  EXPECT_EQ(g[0].EndX, 47);

  // 39: the same step with a sharp before it, which moves the note on.
  EXPECT_EQ(g[1].Cell, 4);
  EXPECT_TRUE(g[1].Sharp);
  EXPECT_EQ(g[1].SharpAt, QPoint(51, 58));
  EXPECT_EQ(g[1].At, QPoint(54, 43));
  EXPECT_EQ(g[1].LedgerYs, std::vector<int>{64});
  EXPECT_EQ(g[1].EndX, 69);

  // 50: octave 1, dotted: the dot 3 pixels higher in odd octaves? No: in
  // even ones; octave 1 keeps it at 25 - 21 + 29.
  EXPECT_EQ(g[2].Cell, 6);
  EXPECT_EQ(g[2].At, QPoint(69, 22));
  EXPECT_TRUE(g[2].Dot);
  EXPECT_EQ(g[2].DotAt, QPoint(85, 33));
  EXPECT_EQ(g[2].EndX, 84 + 8);

  // A half rest on the staff.
  EXPECT_EQ(g[3].Cell, 9);
  EXPECT_EQ(g[3].At, QPoint(92, 25));
  EXPECT_EQ(g[3].EndX, 107);

  // 62: octave 2, step 0; above 58 and 61: two ledger lines.
  EXPECT_EQ(g[4].Cell, 1);
  EXPECT_EQ(g[4].At, QPoint(107, 25 - 42 + 18));
  EXPECT_EQ(g[4].LedgerYs, (std::vector<int>{28, 22}));

  // 66: step 2 of octave 2, three ledger lines.
  EXPECT_EQ(g[5].At, QPoint(122, 25 - 6 - 42 + 18));
  EXPECT_EQ(g[5].LedgerYs, (std::vector<int>{28, 22, 16}));

  // 51: sharp and dot in octave 1 (odd: the dot stays).
  EXPECT_TRUE(g[6].Sharp);
  EXPECT_EQ(g[6].SharpAt, QPoint(141, 25 - 21 + 33));
  EXPECT_EQ(g[6].At, QPoint(144, 22));
  EXPECT_EQ(g[6].DotAt, QPoint(160, 33));

  // A dotted note in an even octave: 3 pixels higher.
  const std::vector<TStaffGlyph> even = LayoutStaff({{40, 48}}, 7, 4);
  EXPECT_EQ(even[0].DotAt, QPoint(48, 25 - 3 + 29 - 3));
  // Keys no keyboard gives do not break the layout.
  EXPECT_EQ(LayoutStaff({{0, 0}, {-5, 32}, {127, 16}}, 7, 4).size(), 3u);
}

TEST(Staff, ScrollKeepsTheCurrentNoteInTheMiddle) {
  TSong song(40, THang{50, 32});
  const std::vector<TStaffGlyph> g = LayoutStaff(song, 7, 4);
  EXPECT_EQ(StaffScrollPosition(g, 0, 400), 0);
  EXPECT_EQ(StaffScrollPosition(g, 30, 400), 32 + 31 * 15 - 200);
  EXPECT_EQ(StaffScrollPosition(g, -1, 400), 32 + 40 * 15 - 200);
  EXPECT_EQ(StaffScrollPosition({}, -1, 400), 0);
}

TEST(Staff, Drawing) {
  QImage picture;
  DrawStaff(picture, {{38, 32}, {kRestKey, 16}, {66, 64}}, 0);
  ASSERT_EQ(picture.size(), kStaffSize);
  // The five lines, from x = 10 to the right edge.
  for (int y : {34, 40, 46, 52, 58}) {
    EXPECT_EQ(picture.pixel(10, y), qRgb(0, 0, 0)) << y;
    EXPECT_EQ(picture.pixel(999, y), qRgb(0, 0, 0)) << y;
    EXPECT_EQ(picture.pixel(9, y), qRgb(255, 255, 255)) << y;
  }
  EXPECT_EQ(picture.pixel(500, 37), qRgb(255, 255, 255));
  // The ledger line of the first note, and ink of its highlighted glyph.
  EXPECT_EQ(picture.pixel(36, 64), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(51, 64), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(52, 64), qRgb(255, 255, 255));
  auto inkIn = [&](QRect r, bool blue) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        const QRgb c = picture.pixel(x, y);
        if (blue ? (qBlue(c) > 200 && qRed(c) < 100) : qGray(c) < 100) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inkIn(QRect(QPoint(32, 43), kGlyphCell), true));
  EXPECT_TRUE(inkIn(QRect(QPoint(10, 25), kGlyphCell), false));  // the clef
  EXPECT_TRUE(inkIn(QRect(QPoint(62, 16), QSize(22, 20)), false));  // the rest
  // Nothing drawn beyond the song.
  EXPECT_FALSE(inkIn(QRect(100, 0, 50, 30), false));

  // The strips: 12 cells of 22 x 45, every cell with some ink.
  const QImage& strip = NoteGlyphStrip(false);
  ASSERT_EQ(strip.size(), QSize(22 * 12, 45));
  for (int cell = 0; cell < kGlyphCells; ++cell) {
    bool ink = false;
    for (int y = 0; y < 45 && !ink; ++y) {
      for (int x = 0; x < 22 && !ink; ++x) ink = qAlpha(strip.pixel(cell * 22 + x, y)) > 128;
    }
    EXPECT_TRUE(ink) << cell;
  }
  EXPECT_EQ(NoteGlyphStrip(true).size(), strip.size());
}

class Editor : public ::testing::Test {
 protected:
  Editor() : port(std::make_shared<RecordingPort>()), editor(port) { editor.Shown(); }
  // The step numbers at which each key was struck and released.
  std::string Steps(int count) {
    std::string out;
    for (int step = 0; step < count; ++step) {
      const std::size_t before = port->messages.size();
      editor.Step();
      for (std::size_t i = before; i < port->messages.size(); ++i) {
        const auto& m = port->messages[i];
        if ((m.Status & 0xF0) == 0x90) out += std::to_string(step) + "+" + std::to_string(m.Data1) + " ";
        if ((m.Status & 0xF0) == 0x80) out += std::to_string(step) + "-" + std::to_string(m.Data1) + " ";
      }
    }
    return out;
  }
  std::shared_ptr<RecordingPort> port;
  TMelodyEditor editor;
};

TEST_F(Editor, DraggingEntersEveryKeyThePointerEnters) {
  editor.SetLength(16);
  EXPECT_FALSE(editor.KeyboardMove({5, 70}));  // not pressed
  EXPECT_TRUE(editor.KeyboardDown({5, 70}));   // 38
  EXPECT_EQ(editor.HighlightedKey(), 38);
  EXPECT_FALSE(editor.KeyboardMove({10, 80}));  // still 38
  EXPECT_TRUE(editor.KeyboardMove({20, 20}));   // 39, black
  EXPECT_TRUE(editor.KeyboardMove({30, 80}));   // 40
  EXPECT_FALSE(editor.KeyboardMove({30, 150})); // off the keyboard
  EXPECT_FALSE(editor.KeyboardMove({31, 80}));  // 40 again: the last key
  editor.KeyboardUp();
  EXPECT_EQ(editor.HighlightedKey(), -1);
  EXPECT_TRUE(editor.KeyboardDown({30, 80}));   // 40 again after a release
  EXPECT_EQ(editor.Song(), (TSong{{38, 16}, {39, 16}, {40, 16}, {40, 16}}));
  // Each key sounds on the editor's channel and program for one step.
  EXPECT_EQ(port->With(0x90, 0xF0).size(), 4u);
  EXPECT_EQ(Steps(2), "0-38 0-39 0-40 0-40 ");
}

TEST_F(Editor, InstrumentsAndLengths) {
  editor.ChooseInstrument(TInstrumentButton::Flute);
  EXPECT_EQ(editor.Program(), 73);
  EXPECT_EQ(editor.Channel(), 0);
  editor.ChooseInstrument(TInstrumentButton::Drum);
  EXPECT_EQ(editor.Program(), 0);
  EXPECT_EQ(editor.Channel(), 9);
  // The list changes the program only.
  editor.ChooseProgram(40);
  EXPECT_EQ(editor.Program(), 40);
  EXPECT_EQ(editor.Channel(), 9);
  editor.ChooseProgram(128);
  EXPECT_EQ(editor.Program(), 40);
  EXPECT_EQ(kInstrumentNames[19], "ChrchOrg");
  EXPECT_EQ(kInstrumentNames[127], "Gunshot");
  EXPECT_EQ(InstrumentOf(TInstrumentButton::ChurchOrgan).Program, 19);
  EXPECT_EQ(InstrumentOf(TInstrumentButton::Guitar).Program, 24);
  EXPECT_EQ(InstrumentOf(TInstrumentButton::Piano).Program, 0);

  EXPECT_EQ(editor.Length(), 32);
  editor.SetLength(132);
  editor.SetLength(33);  // no such button
  EXPECT_EQ(editor.Length(), 132);
  EXPECT_TRUE(editor.AddRest());
  EXPECT_EQ(editor.Song(), (TSong{{kRestKey, 132}}));
  editor.KeyboardDown({12, 70});
  EXPECT_EQ(port->messages.at(0).Status, 0xC9);
  EXPECT_EQ(port->messages.at(1).Status, 0x99);
}

TEST_F(Editor, EditingCommands) {
  editor.Begin(1, "50_32\r\n-1_16\r\n52_64\r\n", 19, 9);
  EXPECT_EQ(editor.Program(), 19);
  EXPECT_EQ(editor.Channel(), 9);
  EXPECT_EQ(editor.Song().size(), 3u);
  editor.Undo();
  EXPECT_EQ(editor.SongText(), "50_32\r\n-1_16\r\n");
  editor.ClearAll();
  EXPECT_TRUE(editor.Song().empty());
  editor.Undo();  // nothing to undo
  EXPECT_TRUE(editor.Song().empty());

  for (int i = 0; i < 70; ++i) editor.AddRest();
  EXPECT_EQ(editor.Song().size(), kMaxSongEntries);
  EXPECT_TRUE(editor.KeyboardDown({12, 70}));  // sounds, but the song is full
  EXPECT_EQ(editor.Song().size(), kMaxSongEntries);

  QTemporaryDir dir;
  QString error;
  editor.Begin(1, "50_32\r\n", 0, 0);
  ASSERT_TRUE(editor.Save(dir.filePath(QStringLiteral("a.LGM")), error));
  editor.Begin(0);
  EXPECT_TRUE(editor.Song().empty());
  EXPECT_EQ(editor.Program(), 0);  // a new object keeps the editor's instrument
  EXPECT_FALSE(editor.Open(dir.filePath(QStringLiteral("missing.LGM")), error));
  EXPECT_TRUE(editor.Song().empty());
  ASSERT_TRUE(editor.Open(dir.filePath(QStringLiteral("a.LGM")), error));
  EXPECT_EQ(editor.Song(), (TSong{{50, 32}}));
}

TEST_F(Editor, PlaybackShowsTheCurrentEntry) {
  editor.Begin(1, "50_32\r\n-1_16\r\n", 0, 0);
  editor.Play();
  TMelodyEditor::TStep step = editor.Step();
  EXPECT_TRUE(step.StaffChanged);
  EXPECT_TRUE(step.KeyboardChanged);
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_EQ(editor.HighlightedKey(), 50);
  step = editor.Step();  // waiting
  EXPECT_FALSE(step.StaffChanged);
  EXPECT_EQ(editor.Current(), 0);
  editor.Step();
  editor.Step();  // the rest
  EXPECT_EQ(editor.Current(), 1);
  EXPECT_EQ(editor.HighlightedKey(), -1);
  EXPECT_TRUE(editor.Step().Ended);
}

TEST_F(Editor, PlaybackOnTheGrid) {
  // Quarter, dotted quarter, eighth rest, half, eighth, whole.
  editor.Begin(1, "50_32\r\n52_48\r\n-1_16\r\n54_64\r\n55_16\r\n57_132\r\n", 0, 0);
  editor.Play();
  EXPECT_FALSE(editor.EditEnabled());
  EXPECT_EQ(editor.Current(), -1);
  // Next notes after 300 and 400 ms, the rest one step, then 500 and 200
  // ms; each sounds length / 8 - 1 steps (quarter 300 ms, dotted 500, half
  // 700, eighth 100, whole 1500). Within a step the new note is struck
  // before the releases of the step's tick.
  EXPECT_EQ(Steps(32),
            "0+50 3+52 3-50 8+54 8-52 13+55 14-55 15+57 15-54 30-57 ");
  EXPECT_FALSE(editor.Playing());
  EXPECT_TRUE(editor.EditEnabled());
  EXPECT_EQ(editor.Current(), -1);
}

TEST_F(Editor, StopEndsPlaybackAndTheLastStepEndsIt) {
  editor.Begin(1, "50_16\r\n", 0, 0);
  editor.Play();
  EXPECT_FALSE(editor.Step().Ended);  // the note
  EXPECT_FALSE(editor.Step().Ended);  // its wait
  EXPECT_TRUE(editor.Step().Ended);   // past the end
  EXPECT_FALSE(editor.Step().Ended);  // nothing to end any more

  editor.Play();
  editor.Step();
  editor.Stop();
  EXPECT_EQ(editor.Current(), -1);
  EXPECT_TRUE(editor.EditEnabled());

  // A song of entries without sound (from a file that was no melody) plays
  // silently, one step each, and so does a negative length.
  editor.Begin(1, "junk\r\n50_-16\r\n", 0, 0);
  editor.Play();
  port->messages.clear();
  // (The note of the earlier play is released at the first step.)
  EXPECT_EQ(Steps(4), "0-50 1+50 1-50 ");
  EXPECT_FALSE(editor.Playing());
}

TEST_F(Editor, LiveOutputFollowsTheDialog) {
  EXPECT_TRUE(editor.Out().IsOpen());
  EXPECT_EQ(port->users, 1);
  editor.Hidden();
  EXPECT_EQ(port->users, 0);
  EXPECT_TRUE(editor.KeyboardDown({12, 70}));  // entered, but nothing sounds
  EXPECT_TRUE(port->messages.empty());
  editor.Shown();
  EXPECT_EQ(port->users, 1);
}

}  // namespace
}  // namespace vidoka::media::test
