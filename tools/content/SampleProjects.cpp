// What the sample projects hold. Two use Hungarian keywords (akvarium,
// kutyaseta), three English ones (dogwalk, garden, space); kutyaseta and
// dogwalk are one game in the two languages.
//
// Things to keep in mind when changing them:
// - A command line or a button addresses every active turtle, so a
//   procedure that moves one turtle tells the others to wait (NOTELL ALL,
//   TELL name) and lets them all listen again at its end. The others'
//   own programs go on meanwhile, without moving them for those few steps.
// - Own programs end (no Repeat): a project opened and RUN must come to
//   rest, as the tests of the shipped content check.
// - Keep labels and buttons away from the page edges: an object is moved
//   onto the page by its size, and a label's size depends on the fonts of
//   the machine.
#include "Projects.h"

namespace vidoka::content {

namespace {

// The melody editor's keys: 38 C, 40 D, 42 E, 43 F, 45 G, 47 A, 49 H, then
// 50 C' and so on; sharps between them.
constexpr int G = 45, C1 = 50, D1 = 52, E1 = 54, F1 = 55, G1 = 57, A1 = 59, C2 = 62;
// Lengths: eighth, quarter, half, whole.
constexpr int L8 = 16, L4 = 32, L2 = 64, L1 = 132;

// "Frère Jacques" ("János bácsi").
std::vector<std::pair<int, int>> BrotherJohn() {
  // BrotherJohn builds the tune from four two-bar phrases, and each loop pushes its phrase twice,
  // so the order is AABBCCDD: 8 + 6 + 12 + 6 = 32 (key, length) pairs.
  std::vector<std::pair<int, int>> notes;
  for (int i = 0; i < 2; ++i) notes.insert(notes.end(), {{C1, L4}, {D1, L4}, {E1, L4}, {C1, L4}});
  for (int i = 0; i < 2; ++i) notes.insert(notes.end(), {{E1, L4}, {F1, L4}, {G1, L2}});
  for (int i = 0; i < 2; ++i) {
    // Four eighths and two quarters come to 4 × 16 + 2 × 32 = 128, the same length as the four
    // quarters of the first phrase.
    notes.insert(notes.end(), {{G1, L8}, {A1, L8}, {G1, L8}, {F1, L8}, {E1, L4}, {C1, L4}});
  }
  // G is the only key below C1 in these tunes and serves as the low note of the closing phrase.
  for (int i = 0; i < 2; ++i) notes.insert(notes.end(), {{C1, L4}, {G, L4}, {C1, L2}});
  return notes;
}

// "Twinkle, twinkle, little star".
std::vector<std::pair<int, int>> Twinkle() {
  // first and middle are each stored once and joined as first, middle, middle, first, giving 14 +
  // 7 + 7 + 14 = 42 notes, so an edit to either vector shows up in both places it is used.
  const std::vector<std::pair<int, int>> first = {{C1, L4}, {C1, L4}, {G1, L4}, {G1, L4}, {A1, L4}, {A1, L4},
                                                   {G1, L2}, {F1, L4}, {F1, L4}, {E1, L4}, {E1, L4}, {D1, L4},
                                                   {D1, L4}, {C1, L2}};
  const std::vector<std::pair<int, int>> middle = {{G1, L4}, {G1, L4}, {F1, L4}, {F1, L4},
                                                    {E1, L4}, {E1, L4}, {D1, L2}};
  std::vector<std::pair<int, int>> notes = first;
  notes.insert(notes.end(), middle.begin(), middle.end());
  notes.insert(notes.end(), middle.begin(), middle.end());
  notes.insert(notes.end(), first.begin(), first.end());
  return notes;
}

// "Mary had a little lamb".
std::vector<std::pair<int, int>> Mary() {
  // Mary is spelt out note by note: 26 pairs, all quarters or halves except the closing C1, which
  // takes the whole length L1.
  return {{E1, L4}, {D1, L4}, {C1, L4}, {D1, L4}, {E1, L4}, {E1, L4}, {E1, L2}, {D1, L4}, {D1, L4},
          {D1, L2}, {E1, L4}, {G1, L4}, {G1, L2}, {E1, L4}, {D1, L4}, {C1, L4}, {D1, L4}, {E1, L4},
          {E1, L4}, {E1, L4}, {E1, L4}, {D1, L4}, {D1, L4}, {E1, L4}, {D1, L4}, {C1, L1}};
}

// A short fanfare.
std::vector<std::pair<int, int>> Fanfare() {
  // The fanfare climbs C1, E1, G1 in eighths and ends on C2 held for a half; both dog-walk
  // projects use it under the name Tadaa.
  return {{C1, L8}, {E1, L8}, {G1, L8}, {-1, L8}, {G1, L8}, {C2, L2}};
}

// General MIDI programs.
constexpr int kCelesta = 8, kMusicBox = 10, kTrumpet = 56, kFlute = 73;

// Each builder fills one TSampleProject field by field and returns it by value; SampleProjects
// calls each builder only once.
TSampleProject Aquarium() {
  TSampleProject p;
  p.Name = QStringLiteral("akvarium");
  p.Background = QStringLiteral("sea");
  // ETETÉS draws 25 crumbs with x at -250 plus VÉLETLEN 500 and y at 40 plus VÉLETLEN 110. Each
  // crumb is a single ELŐRE 1 between TOLLATLE and TOLLATFEL at width 3, so it leaves a dot and
  // the jumps between crumbs draw nothing. In BUBORÉKOK, M starts at 1 and grows by 0.5, so the
  // eight rings have sides 1, 1.5 … 4.5. Each ring turns 12 × 30 = 360, so heading 0 returns
  // before the lift of 10 + 4 × M (14 after the first ring).
  p.Program =
      "; Akvárium\n"
      "; A gombok: Úszás - a halak, a rák, a medúza és a teknős útnak indul (RUN).\n"
      ";           Etetés - morzsát szórunk a vízbe.\n"
      ";           Buborékok - buborékok szállnak fel.\n"
      ";           Tiszta víz - letöröljük, amit rajzoltunk.\n"
      "; A hangjegyre kattintva szól a dal.\n"
      "\n"
      "TANULD ETETÉS\n"
      "; Az Etető teknőc szórja a morzsát, a többiek addig várnak.\n"
      "NEFIGYELJ MINDENKI FIGYELJ Etető\n"
      "TOLLATFEL TOLLVASTAGSÁG 3\n"
      "ISMÉTLÉS 25 [XYHELY! -250 + VÉLETLEN 500 40 + VÉLETLEN 110 ~\n"
      "  TOLLSZÍN [190 + VÉLETLEN 60 130 60] TOLLATLE ELŐRE 1 TOLLATFEL]\n"
      "FIGYELJ MINDENKI\n"
      "VÉGE\n"
      "\n"
      "TANULD BUBORÉKOK\n"
      "; Egyre nagyobb karikák egymás fölött.\n"
      "NEFIGYELJ MINDENKI FIGYELJ Etető\n"
      "TOLLATFEL XYHELY! -40 -110 IRÁNY 0\n"
      "TOLLSZÍN [235 250 255] TOLLVASTAGSÁG 1\n"
      "NÉV \"M 1\n"
      "ISMÉTLÉS 8 [TOLLATLE ISMÉTLÉS 12 [ELŐRE :M JOBBRA 30] TOLLATFEL ~\n"
      "  ELŐRE 10 + (4 * :M) NÉV \"M :M + 0.5]\n"
      "FIGYELJ MINDENKI\n"
      "VÉGE\n";
  // Every own program here ends. Teknős turns 120 × 3 = 360 degrees per pass. Ollós and Medúza go
  // 40 × 2 and 25 × 2 out and the same distance back, so they finish where they began. Etető has
  // no costume and an empty program; it is the pen that ETETÉS and BUBORÉKOK address by name.
  p.Turtles = {
      {"Pötty", QStringLiteral("fish"), -170, 70, 90, true, 70, true,
       "ISMÉTLÉS 6 [ISMÉTLÉS 50 [ELŐRE 4 JOBBRA 3] ISMÉTLÉS 50 [ELŐRE 4 BALRA 3]]"},
      {"Kékúszó", QStringLiteral("bluefish"), 150, -10, 270, true, 65, true,
       "ISMÉTLÉS 5 [ISMÉTLÉS 60 [ELŐRE 3 BALRA 3] ISMÉTLÉS 60 [ELŐRE 3 JOBBRA 3]]"},
      {"Teknős", QStringLiteral("turtle"), 40, -50, 45, true, 60, true,
       "ISMÉTLÉS 3 [ISMÉTLÉS 120 [ELŐRE 2 JOBBRA 3]]"},
      {"Ollós", QStringLiteral("crab"), -120, -112, 90, false, 60, true,
       "ISMÉTLÉS 4 [IRÁNY 90 ISMÉTLÉS 40 [ELŐRE 2] IRÁNY 270 ISMÉTLÉS 40 [ELŐRE 2]]"},
      {"Medúza", QStringLiteral("jellyfish"), 200, 80, 0, false, 50, true,
       "ISMÉTLÉS 4 [IRÁNY 0 ISMÉTLÉS 25 [ELŐRE 2] IRÁNY 180 ISMÉTLÉS 25 [ELŐRE 2]]"},
      {"Etető", QString(), 0, 150, 0, true, 100, false, ""},
  };
  p.Labels = {{"Akvárium", 20, 0x00FFFFFF, -285, 132}};
  // Each button starts 5 past the end of the one before it: -290 + 70 = -220, so the next is at
  // -215, and -140 + 80 = -60, so the next is at -55. Úszás sends RUN, and Tiszta víz sends two
  // commands on one line.
  p.Buttons = {
      {"Úszás", "RUN", -290, -168, 70, 24},
      {"Etetés", "ETETÉS", -215, -168, 70, 24},
      {"Buborékok", "BUBORÉKOK", -140, -168, 80, 24},
      {"Tiszta víz", "TÖRÖLRAJZLAP TÖRLÉS", -55, -168, 80, 24},
  };
  // The instrument numbers follow the zero-based General MIDI list: Celesta is program 9 when
  // counted from 1, so here it is 8.
  p.Melodies = {{"Dallam", BrotherJohn(), kCelesta, -150, 138}};
  return p;
}

TSampleProject DogWalk() {
  TSampleProject p;
  p.Name = QStringLiteral("kutyaseta");
  p.Background = QStringLiteral("meadow");
  // LÉPJ compares the squared distance from (210, 95) with 1000, a radius of about 31.6. Bodri
  // starts at (-230, -100) and moves in steps of 25. From there, (220, 100) gives 10² + 5² = 125
  // and counts as home, while (245, 100) gives 35² + 5² = 1250 and does not. HAZAÉRT runs while
  // only Bodri listens, so its moves are his; it hands control to Csillag only for MUTAT, and
  // LÉPJ's closing FIGYELJ MINDENKI restores everyone. ÚJJÁTÉK puts Bodri back at (-230, -100)
  // heading 0, matching his entry in Turtles.
  p.Program =
      "; Kutyaséta - játék\n"
      "; Vezesd haza Bodrit a házikóhoz a Fel, Le, Balra és Jobbra gombokkal!\n"
      "; Az Új játék gomb visszaküldi Bodrit a rét sarkába,\n"
      "; a Repüljetek! gomb elindítja a lepkét, a madarat és a katicát (RUN).\n"
      "\n"
      "TANULD LÉPJ :MERRE\n"
      "; Csak Bodri lép, a többiek addig várnak.\n"
      "NEFIGYELJ MINDENKI FIGYELJ Bodri\n"
      "IRÁNY :MERRE\n"
      "ELŐRE 25\n"
      "; Ha már közel van a házhoz (210, 95), hazaért.\n"
      "HA (((XHELY - 210) * (XHELY - 210)) + ((YHELY - 95) * (YHELY - 95))) < 1000 [HAZAÉRT]\n"
      "FIGYELJ MINDENKI\n"
      "VÉGE\n"
      "\n"
      "TANULD HAZAÉRT\n"
      "; Bodri felírja az égre, hogy hazaért, és leül a háza elé;\n"
      "; a ház fölött kigyúl a csillag, és szól a zene.\n"
      "XYHELY! -80 100 CÍMKE \"Hazaértél!\n"
      "XYHELY! 210 75\n"
      "NEFIGYELJ Bodri FIGYELJ Csillag MUTAT NEFIGYELJ Csillag FIGYELJ Bodri\n"
      "PLAY \"Tadaa\n"
      "VÉGE\n"
      "\n"
      "TANULD ÚJJÁTÉK\n"
      "TÖRLÉS\n"
      "NEFIGYELJ MINDENKI FIGYELJ Csillag REJT\n"
      "NEFIGYELJ Csillag FIGYELJ Bodri\n"
      "XYHELY! -230 -100 IRÁNY 0\n"
      "FIGYELJ MINDENKI\n"
      "VÉGE\n";
  // Ház stands at (210, 95), the point LÉPJ measures from, so moving the house also means changing
  // both numbers in LÉPJ and in the English copy. Lepke draws a figure eight five times (36 × 10
  // degrees right, then left), while Madár and Katica fly full circles (90 × 4 and 72 × 5
  // degrees).
  p.Turtles = {
      {"Ház", QStringLiteral("house"), 210, 95, 0, false, 100, true, ""},
      {"Csillag", QStringLiteral("star"), 160, 130, 0, false, 100, false, ""},
      {"Bodri", QStringLiteral("dog"), -230, -100, 0, false, 100, true, ""},
      {"Lepke", QStringLiteral("butterfly"), -40, 60, 45, true, 70, true,
       "ISMÉTLÉS 5 [ISMÉTLÉS 36 [ELŐRE 4 JOBBRA 10] ISMÉTLÉS 36 [ELŐRE 4 BALRA 10]]"},
      {"Madár", QStringLiteral("bird"), 100, 40, 0, true, 75, true, "ISMÉTLÉS 3 [ISMÉTLÉS 90 [ELŐRE 5 BALRA 4]]"},
      {"Katica", QStringLiteral("ladybug"), 40, -130, 90, true, 50, true, "ISMÉTLÉS 2 [ISMÉTLÉS 72 [ELŐRE 3 JOBBRA 5]]"},
  };
  p.Labels = {{"Vezesd haza Bodrit!", 14, 0x00803000, -285, 140}};
  // The arrow buttons form a cross. Balra, Le and Jobbra share y -170 with a gap of 2 between
  // 52-wide buttons (140 + 52 = 192, next at 194). Fel sits at Le's x, 28 higher. Each button
  // passes LÉPJ a heading: 0, 270, 180 or 90.
  p.Buttons = {
      {"Fel", "LÉPJ 0", 194, -142, 52, 24},
      {"Balra", "LÉPJ 270", 140, -170, 52, 24},
      {"Le", "LÉPJ 180", 194, -170, 52, 24},
      {"Jobbra", "LÉPJ 90", 248, -170, 52, 24},
      {"Új játék", "ÚJJÁTÉK", 215, 140, 80, 24},
      {"Repüljetek!", "RUN", 120, 140, 90, 24},
  };
  p.Melodies = {{"Tadaa", Fanfare(), kTrumpet, -285, 105}};
  return p;
}

// The same game with English keywords.
TSampleProject DogWalkEnglish() {
  TSampleProject p;
  p.Name = QStringLiteral("dogwalk");
  p.Background = QStringLiteral("meadow");
  // STEP, ATHOME and NEWGAME follow LÉPJ, HAZAÉRT and ÚJJÁTÉK line for line, with the same 25-step
  // move, the same (210, 95) and 1000 test and the same order of NOTELL and TELL, so a change to
  // one game's numbers belongs in both.
  p.Program =
      "; Dog walk - a game\n"
      "; Take Rex home to his house with the Up, Down, Left and Right buttons!\n"
      "; New game sends Rex back to the corner of the meadow,\n"
      "; Fly! starts the butterfly, the bird and the ladybird (RUN).\n"
      "\n"
      "TO STEP :WAY\n"
      "; Only Rex moves; the others wait.\n"
      "NOTELL ALL TELL REX\n"
      "SETH :WAY\n"
      "FD 25\n"
      "; Near the house (210, 95) he is home.\n"
      "IF (((XCOR - 210) * (XCOR - 210)) + ((YCOR - 95) * (YCOR - 95))) < 1000 [ATHOME]\n"
      "TELL ALL\n"
      "END\n"
      "\n"
      "TO ATHOME\n"
      "; Rex writes his cheer in the sky and sits down in front of his house;\n"
      "; the star above the house lights up and the music plays.\n"
      "SETXY -80 100 LABEL \"Hooray!\n"
      "SETXY 210 75\n"
      "NOTELL REX TELL STAR ST NOTELL STAR TELL REX\n"
      "PLAY \"Tadaa\n"
      "END\n"
      "\n"
      "TO NEWGAME\n"
      "CLEAR\n"
      "NOTELL ALL TELL STAR HT\n"
      "NOTELL STAR TELL REX\n"
      "SETXY -230 -100 SETH 0\n"
      "TELL ALL\n"
      "END\n";
  p.Turtles = {
      {"House", QStringLiteral("house"), 210, 95, 0, false, 100, true, ""},
      {"Star", QStringLiteral("star"), 160, 130, 0, false, 100, false, ""},
      {"Rex", QStringLiteral("dog"), -230, -100, 0, false, 100, true, ""},
      {"Butterfly", QStringLiteral("butterfly"), -40, 60, 45, true, 70, true,
       "REPEAT 5 [REPEAT 36 [FD 4 RT 10] REPEAT 36 [FD 4 LT 10]]"},
      {"Bird", QStringLiteral("bird"), 100, 40, 0, true, 75, true, "REPEAT 3 [REPEAT 90 [FD 5 LT 4]]"},
      {"Ladybird", QStringLiteral("ladybug"), 40, -130, 90, true, 50, true, "REPEAT 2 [REPEAT 72 [FD 3 RT 5]]"},
  };
  p.Labels = {{"Take Rex home!", 14, 0x00803000, -285, 140}};
  p.Buttons = {
      {"Up", "STEP 0", 194, -142, 52, 24},
      {"Left", "STEP 270", 140, -170, 52, 24},
      {"Down", "STEP 180", 194, -170, 52, 24},
      {"Right", "STEP 90", 248, -170, 52, 24},
      {"New game", "NEWGAME", 215, 140, 80, 24},
      {"Fly!", "RUN", 150, 140, 60, 24},
  };
  p.Melodies = {{"Tadaa", Fanfare(), kTrumpet, -285, 105}};
  return p;
}

TSampleProject Garden() {
  TSampleProject p;
  p.Name = QStringLiteral("garden");
  p.Background = QStringLiteral("meadow");
  // FLOWER draws the stem downward (SETH 180) and walks back up it with the pen raised, so the
  // petals start at the top. Each petal is two arcs of 9 × 10 = 90 degrees, each followed by RT
  // 90, which makes 360. Eight petals with RT 45 complete the circle and leave heading 0. The
  // middle is a width-8 dot from FD 1 BK 1.
  p.Program =
      "; My garden\n"
      "; Buttons: Grow flowers - the gardener plants five flowers.\n"
      ";          Fly! - the bee, the butterfly and the ladybird set off (RUN).\n"
      ";          Sing - the flute plays a song.\n"
      ";          Clean - wipes away what was drawn.\n"
      "\n"
      "TO FLOWER\n"
      "; One flower where the gardener stands: stem, petals, a yellow middle.\n"
      "PU SETH 180 SETPC [50 150 60] SETPS 4 PD FD 35 PU BK 35 SETH 0\n"
      "SETPC [210 + RANDOM 45 60 + RANDOM 110 120 + RANDOM 135] SETPS 3 PD\n"
      "REPEAT 8 [REPEAT 2 [REPEAT 9 [FD 2 RT 10] RT 90] RT 45]\n"
      "SETPC [255 210 60] SETPS 8 FD 1 BK 1\n"
      "PU\n"
      "END\n"
      "\n"
      "TO GROW\n"
      "; Only the gardener works; the others wait.\n"
      "NOTELL ALL TELL GARDENER\n"
      "PU SETXY -200 -100 FLOWER\n"
      "PU SETXY -110 -128 FLOWER\n"
      "PU SETXY -10 -105 FLOWER\n"
      "PU SETXY 100 -130 FLOWER\n"
      "PU SETXY 200 -110 FLOWER\n"
      "TELL ALL\n"
      "END\n";
  // During GROW only Gardener listens. Tulip and Daisy have empty programs, so RUN leaves them
  // where they stand, and Ladybird circles twice (90 × 4 = 360 degrees).
  p.Turtles = {
      {"Tulip", QStringLiteral("flower"), -250, -60, 0, false, 100, true, ""},
      {"Daisy", QStringLiteral("flower"), 250, -70, 0, false, 100, true, ""},
      {"Bee", QStringLiteral("bee"), -100, 40, 90, true, 75, true,
       "REPEAT 3 [REPEAT 36 [FD 5 RT 10] REPEAT 36 [FD 5 LT 10]]"},
      {"Butterfly", QStringLiteral("butterfly"), 120, 60, 300, true, 70, true,
       "REPEAT 4 [REPEAT 30 [FD 4 LT 6] REPEAT 30 [FD 4 RT 6]]"},
      {"Ladybird", QStringLiteral("ladybug"), 0, -40, 90, true, 55, true, "REPEAT 2 [REPEAT 90 [FD 2 RT 4]]"},
      {"Gardener", QString(), 0, -150, 0, true, 100, false, ""},
  };
  p.Labels = {{"My garden", 18, 0x00204080, -285, 140}};
  // The buttons sit in one row at y 142, each 5 past the end of the one before (-120 + 95 = -25,
  // next at -20). Sing's command plays the melody named Mary below.
  p.Buttons = {
      {"Grow flowers", "GROW", -120, 142, 95, 24},
      {"Fly!", "RUN", -20, 142, 60, 24},
      {"Sing", "PLAY \"MARY", 45, 142, 60, 24},
      {"Clean", "CLEARSCREEN CLEAR", 110, 142, 60, 24},
  };
  p.Melodies = {{"Mary", Mary(), kFlute, -285, 108}};
  return p;
}

TSampleProject Space() {
  TSampleProject p;
  p.Name = QStringLiteral("space");
  p.Background = QStringLiteral("night");
  // LAUNCH first moves the rocket back to its start (-200, -120) at heading 0, so every press
  // draws the same 50 × 5 = 250 trail up to y 130. Each of the 15 stars is five lines of 12
  // turning 144, which adds up to 720 degrees, so the star closes on itself. SETH 18 gives every
  // star the same tilt.
  p.Program =
      "; Space trip\n"
      "; Buttons: Launch! - the rocket takes off.\n"
      ";          Stars - the painter draws stars in the sky.\n"
      ";          Fly! - the rocket, the UFO, the star and the robot set off (RUN).\n"
      ";          Music - plays the tune; Clean - wipes away what was drawn.\n"
      "\n"
      "TO LAUNCH\n"
      "; Only the rocket moves; the others wait.\n"
      "NOTELL ALL TELL ROCKET\n"
      "PU SETXY -200 -120 SETH 0\n"
      "SETPC [255 190 80] SETPS 4 PD\n"
      "REPEAT 50 [FD 5]\n"
      "PU TELL ALL\n"
      "END\n"
      "\n"
      "TO STARS\n"
      "NOTELL ALL TELL PAINTER\n"
      "SETPS 1\n"
      "REPEAT 15 [PU SETXY -270 + RANDOM 540 -120 + RANDOM 280 SETH 18 ~\n"
      "  SETPC [255 230 + RANDOM 25 120 + RANDOM 120] PD REPEAT 5 [FD 12 RT 144]]\n"
      "PU TELL ALL\n"
      "END\n";
  // Star spins in place through 72 × 10 = 720 degrees and ends facing its starting way, while Ufo
  // and Robot walk out and back along one line. Painter has no costume and serves STARS.
  p.Turtles = {
      {"Rocket", QStringLiteral("rocket"), -200, -120, 0, true, 80, true,
       "REPEAT 2 [REPEAT 60 [FD 4 RT 3] REPEAT 60 [FD 4 LT 3]]"},
      {"Ufo", QStringLiteral("ufo"), 170, 80, 0, false, 70, true,
       "REPEAT 4 [SETH 100 REPEAT 25 [FD 3] SETH 260 REPEAT 25 [FD 3]]"},
      {"Star", QStringLiteral("star"), -40, 100, 0, true, 60, true, "REPEAT 72 [RT 10]"},
      {"Robot", QStringLiteral("robot"), 230, -100, 0, false, 55, true,
       "REPEAT 3 [SETH 0 REPEAT 20 [FD 2] SETH 180 REPEAT 20 [FD 2]]"},
      {"Painter", QString(), 0, 0, 0, true, 100, false, ""},
  };
  p.Labels = {{"Space trip", 18, 0x0000D7FF, -285, 140}};
  // The buttons sit in a row at y -168, each 5 past the end of the one before: -290 + 70 = -220,
  // next at -215, and so on up to -20 + 60 = 40.
  p.Buttons = {
      {"Launch!", "LAUNCH", -290, -168, 70, 24},
      {"Stars", "STARS", -215, -168, 60, 24},
      {"Fly!", "RUN", -150, -168, 60, 24},
      {"Music", "PLAY \"TWINKLE", -85, -168, 60, 24},
      {"Clean", "CLEARSCREEN CLEAR", -20, -168, 60, 24},
  };
  p.Melodies = {{"Twinkle", Twinkle(), kMusicBox, -140, 140}};
  return p;
}

}  // namespace

// The five projects are built once, on the first call, into a function-local static, which C++
// initialises only once even across threads. The returned reference stays valid until the program
// exits. The list is sorted by Name: akvarium, dogwalk, garden, kutyaseta, space.
const std::vector<TSampleProject>& SampleProjects() {
  static const std::vector<TSampleProject> projects = {Aquarium(), DogWalkEnglish(), Garden(), DogWalk(), Space()};
  return projects;
}

}  // namespace vidoka::content
