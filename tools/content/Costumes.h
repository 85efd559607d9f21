// The costumes shipped in the Clothes folder: what each one is called, its
// size, how many phases its strip holds, and the drawing of one phase.
//
// A costume file is a 24-bit Windows bitmap whose corner colour is the
// transparent one. Ours use white for it, as a costume a pupil draws on the
// Animator's white page does; every white of the drawings themselves is a
// step off pure white, so it stays visible. Several phases lie side by side
// in one strip, each phase the same size.
//
// Creatures that move along their heading (fish, bird, car, rocket, ...)
// are drawn from above with their nose at the top: the turtle's picture
// turns with its heading, so they always face the way they go. Figures
// that stand (cat, dog, robot, ghost, ...) are drawn from the front.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

#include "Art.h"

namespace vidoka::content {

// The transparent corner colour of our costumes.
inline constexpr QRgb kCostumeKey = 0xFFFFFFFFu;

struct TCostume {
  QString Name;  // the file is Name + ".bmp"
  int Width;     // of one phase
  int Height;
  int Phases;
  // Draws phase `phase` (0-based) into a picture of one phase's size.
  std::function<void(TArt& art, int phase)> Draw;
};

// Every costume, in file name order.
const std::vector<TCostume>& Costumes();

// The whole strip of a costume: its phases side by side, on the key colour.
QImage DrawCostume(const TCostume& costume);

// ---- Shared by the drawings (Costumes*.cpp) -----------------------------------------------

// The outline colour and width of the cartoon style.
extern const TColour kInk;
inline constexpr double kLine = 1.3;
// White as the drawings use it; the key colour is kept for transparency.
extern const TColour kWhite;

// A thick line with an ink border: a tail, an arm, a stalk.
void Tube(TArt& art, const QPainterPath& path, double width, const TColour& colour);
// A round eye looking ahead: white, a pupil and a small highlight.
void Eye(TArt& art, double cx, double cy, double r, double pupil);
// A shiny black dot with a highlight (small eyes, noses).
void Bead(TArt& art, double cx, double cy, double rx, double ry);

// Drawings, one per file.
void DrawCat(TArt& art, int phase);
void DrawDog(TArt& art, int phase);
void DrawFish(TArt& art, int phase);
void DrawBlueFish(TArt& art, int phase);
void DrawBird(TArt& art, int phase);
void DrawButterfly(TArt& art, int phase);
void DrawLadybug(TArt& art, int phase);
void DrawBee(TArt& art, int phase);
void DrawCrab(TArt& art, int phase);
void DrawJellyfish(TArt& art, int phase);
void DrawTurtle(TArt& art, int phase);
void DrawCar(TArt& art, int phase);
void DrawRocket(TArt& art, int phase);
void DrawBall(TArt& art, int phase);
void DrawStar(TArt& art, int phase);
void DrawFlower(TArt& art, int phase);
void DrawRobot(TArt& art, int phase);
void DrawGhost(TArt& art, int phase);
void DrawUfo(TArt& art, int phase);
void DrawHouse(TArt& art, int phase);

}  // namespace vidoka::content
