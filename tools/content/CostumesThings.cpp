// The costumes that are not animals: vehicles, toys and friendly figures.
#include <cmath>

#include "Costumes.h"

namespace vidoka::content {

namespace {

// Draws the non-animal costumes as vector art into a TArt, one Draw function per costume, each
// taking the art and a phase. Only the star and the robot use the phase; they cycle through four
// frames by phase % 4, and the rest ignore it. Shapes are painted back to front, so later fills
// cover earlier ones, and outlines are often stroked last to sit on top. kCheek and kGlass are
// reused across costumes, and Smile draws the star's mouth.
const TColour kCheek = Rgb(0xFF7FA0, 0.45f);
const TColour kGlass = Rgb(0xA9DDF7);

void Smile(TArt& art, double cx, double cy, double w, double depth) {
  QPainterPath smile;
  smile.moveTo(cx - w, cy);
  smile.quadTo(cx, cy + depth * 2, cx + w, cy);
  art.Stroke(smile, 1.0, kInk);
}

}  // namespace

// A red sports car from above, bonnet up.
void DrawCar(TArt& art, int) {
  const TColour red = Rgb(0xE8383D);
  // Wheels come first so the body drawn over them hides their inner halves: a wheel spans x 10 to
  // 15 and the body starts at 12.5.
  for (const QRectF& wheel : {QRectF(10, 8.5, 5, 10), QRectF(33, 8.5, 5, 10), QRectF(10, 31, 5, 10),
                              QRectF(33, 31, 5, 10)}) {
    art.Fill(RoundedRect(wheel.x(), wheel.y(), wheel.width(), wheel.height(), 1.6), Rgb(0x30303A));
  }
  const QPainterPath body = RoundedRect(12.5, 3, 23, 42, 8);
  art.Fill(body, LinearGradient({12.5, 0}, Shade(red, -0.15), {35.5, 0}, Shade(red, -0.15)));
  // A lighter inner panel goes over the body, then a flat red panel over its right half from x 24,
  // so only the left side shows the gradient.
  art.Fill(RoundedRect(14.5, 4, 19, 40, 7), LinearGradient({14, 0}, red, {24, 0}, Shade(red, 0.2)));
  art.Fill(RoundedRect(24, 4, 9.5, 40, 6), red);
  // Racing stripes on the bonnet and the boot.
  for (const double x : {21.0, 25.5}) {
    art.Fill(RoundedRect(x, 4.5, 1.6, 9, 0.8), kWhite);
    art.Fill(RoundedRect(x, 38.5, 1.6, 5.5, 0.8), kWhite);
  }
  // Windscreen and rear window are thinly outlined trapezoids; the darker roof between them spans
  // y 21.5 to 32, meeting the inner edge of each.
  art.FillOutlined(Polygon({{16, 15.5}, {32, 15.5}, {30.5, 21.5}, {17.5, 21.5}}), kGlass, kLine * 0.7, kInk);
  art.Fill(RoundedRect(17.5, 21.5, 13, 10.5, 2.5), Shade(red, -0.2));
  art.FillOutlined(Polygon({{17.5, 32}, {30.5, 32}, {31.5, 36.5}, {16.5, 36.5}}), kGlass, kLine * 0.7, kInk);
  art.Fill(Polygon({{18, 16.5}, {21, 16.5}, {19.5, 20.5}, {18.6, 20.5}}), Rgb(0xFFFFFF, 0.6f));
  // Headlights sit at the top end (y 5.5) and the dark red tail lights at the bottom (y 42.6),
  // which makes the top the front.
  art.FillOutlined(Ellipse(17.5, 5.5, 2.6, 1.7), Rgb(0xFFF3A0), kLine * 0.6, kInk);
  art.FillOutlined(Ellipse(30.5, 5.5, 2.6, 1.7), Rgb(0xFFF3A0), kLine * 0.6, kInk);
  art.Fill(RoundedRect(15, 42.6, 4, 1.8, 0.8), Rgb(0x9C0F16));
  art.Fill(RoundedRect(29, 42.6, 4, 1.8, 0.8), Rgb(0x9C0F16));
  // The body outline is stroked last so it lies over the wheels, panels and stripes.
  art.Stroke(body, kLine, kInk);
}

// A rocket pointing up, with a flame.
void DrawRocket(TArt& art, int) {
  const TColour red = Rgb(0xE53935);
  // The flame and its yellow core start at y 37, under the nozzle, and are drawn first so the
  // nozzle drawn later hides their top edge.
  QPainterPath flame;
  flame.moveTo(19.5, 37);
  flame.cubicTo(19, 42, 22, 44, 24, 47.5);
  flame.cubicTo(26, 44, 29, 42, 28.5, 37);
  flame.closeSubpath();
  art.Fill(flame, Rgb(0xFF8A1F));
  QPainterPath core;
  core.moveTo(21.5, 37);
  core.cubicTo(21.5, 40.5, 23, 42, 24, 44);
  core.cubicTo(25, 42, 26.5, 40.5, 26.5, 37);
  core.closeSubpath();
  art.Fill(core, Rgb(0xFFE45C));
  // One fin on the left, then its MirroredX copy about x = 24, the rocket's centre line; both come
  // before the body, which overlaps their inner edges.
  const QPainterPath fin = Polygon({{17.5, 23}, {9, 34.5}, {9.5, 38}, {17.5, 34}});
  art.FillOutlined(fin, red, kLine, kInk);
  art.FillOutlined(MirroredX(fin, 24), red, kLine, kInk);
  art.FillOutlined(Polygon({{19.5, 33.5}, {28.5, 33.5}, {27.2, 38}, {20.8, 38}}), Rgb(0x6B7080), kLine * 0.8, kInk);
  QPainterPath body;
  body.moveTo(24, 2);
  body.cubicTo(29.5, 5, 31.5, 11, 31.5, 17);
  body.lineTo(31, 34.5);
  body.lineTo(17, 34.5);
  body.lineTo(16.5, 17);
  body.cubicTo(16.5, 11, 18.5, 5, 24, 2);
  body.closeSubpath();
  art.Fill(body, LinearGradient({16, 0}, Rgb(0xDADFEA), {31, 0}, Rgb(0xA9B0C2)));
  art.Fill(Ellipse(20.5, 20, 1.6, 9), Rgb(0xFFFFFF, 0.7f));
  QPainterPath cap;
  // Intersecting the body with the band y 0 to 11.5 gives a red nose that follows the body's
  // curved outline exactly; the outline is stroked right after, over it.
  cap.addRect(0, 0, 48, 11.5);
  art.Fill(body.intersected(cap), red);
  art.Stroke(body, kLine, kInk);
  // Porthole as a grey ring, bluish glass and a white glint, all drawn after the outline so
  // nothing covers them.
  art.FillOutlined(Circle(24, 19.5, 4.6), Rgb(0x8A93A8), kLine * 0.8, kInk);
  art.Fill(Circle(24, 19.5, 3.2), RadialGradient({23, 18.5}, 4, Rgb(0x9FE0FF), Rgb(0x2F7ED8)));
  art.Fill(Circle(22.8, 18.3, 0.9), kWhite);
  QPainterPath seam;
  seam.moveTo(17, 29);
  seam.lineTo(31, 29);
  art.Stroke(seam, 1.0, Rgb(0x8A93A8));
}

// A beach ball.
void DrawBall(TArt& art, int) {
  // The ball is centred at (16, 16) with radius 14 and cut into six 60 degree slices, starting at
  // the top and going clockwise on screen.
  const double c = 16;
  const double r = 14;
  const TColour colours[] = {Rgb(0xE53935), kWhite, Rgb(0x1E88E5), Rgb(0xFFD23F), Rgb(0x43A047), kWhite};
  for (int i = 0; i < 6; ++i) {
    // A curved slice: each boundary bends like a seam on a sphere.
    const double a0 = (i * 60 - 90) * M_PI / 180;
    const double a1 = ((i + 1) * 60 - 90) * M_PI / 180;
    QPainterPath slice;
    slice.moveTo(c, c);
    // Each edge bends through a control point at 0.55 r, turned 0.35 rad past its edge angle;
    // slice i closes along a1 and slice i + 1 opens along the same angle as its a0, so neighbours
    // share one curve and leave no gap.
    slice.quadTo(c + r * 0.55 * std::cos(a0 + 0.35), c + r * 0.55 * std::sin(a0 + 0.35), c + r * std::cos(a0),
                 c + r * std::sin(a0));
    // QPainterPath angles are in degrees counter-clockwise on screen, the reverse of the y-down
    // radians, hence the negated start: for i = 0 the arc starts at 90 (the top) and sweeps -60 to
    // 30, the point at a1 = -30 degrees.
    slice.arcTo(QRectF(c - r, c - r, 2 * r, 2 * r), -(i * 60 - 90), -60);
    slice.quadTo(c + r * 0.55 * std::cos(a1 + 0.35), c + r * 0.55 * std::sin(a1 + 0.35), c, c);
    slice.closeSubpath();
    art.Fill(slice, colours[i]);
  }
  // The white hub hides where the six curves meet at the centre; the rim is stroked last, over
  // every slice.
  art.FillOutlined(Circle(c, c, 2.6), kWhite, kLine * 0.7, kInk);
  art.Fill(Ellipse(10.5, 9.5, 4, 2.4), Rgb(0xFFFFFF, 0.55f));
  art.Stroke(Circle(c, c, r), kLine, kInk);
}

// A smiling star; the strip makes it twinkle.
void DrawStar(TArt& art, int phase) {
  // Frames repeat every four phases: the star shrinks from 1.0 to 0.86 and back while turn swings
  // 0, 4, 0, -4; e.g. phase 5 uses k = 0.93 and turn 4.
  static const double size[] = {1.0, 0.93, 0.86, 0.93};
  static const double turn[] = {0.0, 4.0, 0.0, -4.0};
  const double k = size[phase % 4];
  const QPainterPath star = Star(20, 21.5, 16.5 * k, 7.6 * k, 5, turn[phase % 4]);
  // Round tips: the star grown by a round-joined band of its own colour.
  art.Stroke(star, 2.4 + 2 * kLine, kInk, Qt::RoundCap, Qt::RoundJoin);
  // The yellow band is 2 * kLine narrower than the ink band, so an ink rim kLine wide shows
  // outside it; the fill then covers both bands' inner halves.
  art.Stroke(star, 2.4, Rgb(0xFFD23F), Qt::RoundCap, Qt::RoundJoin);
  art.Fill(star, RadialGradient({18, 18}, 16, Rgb(0xFFF6A8), Rgb(0xFFC21F)));
  art.Fill(Ellipse(16.5, 20.5, 1.3, 1.8), kInk);
  art.Fill(Ellipse(23.5, 20.5, 1.3, 1.8), kInk);
  art.Fill(Circle(16.1, 19.9, 0.5), kWhite);
  art.Fill(Circle(23.1, 19.9, 0.5), kWhite);
  Smile(art, 20, 24, 2.6, 1.2);
  art.Fill(Ellipse(13.5, 24, 2, 1.2), kCheek);
  art.Fill(Ellipse(26.5, 24, 2, 1.2), kCheek);
  // Sparkles that come and go.
  if (phase % 2 == 1) {
    // Odd phases show one small sparkle, upper right when phase % 4 is 1 and upper left when it is
    // 3; phase % 4 == 2 shows a larger one at lower right, and phase % 4 == 0 shows none.
    const QPointF at = phase % 4 == 1 ? QPointF(34.5, 6) : QPointF(5.5, 7);
    art.Fill(Star(at.x(), at.y(), 4, 1.1, 4), Rgb(0xFFE45C));
    art.Stroke(Star(at.x(), at.y(), 4, 1.1, 4), 0.6, Rgb(0xE0A000));
  }
  if (phase % 4 == 2) {
    art.Fill(Star(34, 34, 4.5, 1.2, 4), Rgb(0xFFE45C));
    art.Stroke(Star(34, 34, 4.5, 1.2, 4), 0.6, Rgb(0xE0A000));
  }
}

// A pink flower on its stem.
void DrawFlower(TArt& art, int) {
  const TColour green = Rgb(0x4CAF50);
  QPainterPath stem;
  // The stem starts at y 24, inside the head, so the lowest petal drawn later hides its top.
  stem.moveTo(24, 24);
  stem.quadTo(25.5, 36, 24, 47);
  Tube(art, stem, 2.4, green);
  // The first leaf is tilted about its own centre; the second is tilted the same way, then
  // mirrored about x = 24.5 to the right side, higher up.
  const QPainterPath leaf = Rotated(Ellipse(17.5, 38, 6, 2.6), -30, {17.5, 38});
  art.FillOutlined(leaf, Shade(green, 0.1), kLine * 0.8, kInk);
  art.FillOutlined(MirroredX(Rotated(Ellipse(17.5, 33, 5.5, 2.4), -25, {17.5, 33}), 24.5), Shade(green, 0.1),
                   kLine * 0.8, kInk);
  const QPointF centre(24, 17);
  for (int i = 0; i < 8; ++i) {
    // Each petal is an ellipse 8.5 above the centre, rotated by i * 45 degrees about the centre,
    // so eight of them ring it evenly; the gradient is centred on the flower, not the petal, so
    // every petal darkens outwards alike.
    const QPainterPath petal = Rotated(Ellipse(centre.x(), centre.y() - 8.5, 4.2, 7.2), i * 45.0, centre);
    art.Fill(petal, RadialGradient(centre, 15, Rgb(0xFFC1DC), Rgb(0xF0609C)));
    art.Stroke(petal, kLine * 0.8, kInk);
  }
  // The yellow middle covers the petals' inner ends and outlines.
  art.FillOutlined(Circle(centre.x(), centre.y(), 5.2), Rgb(0xFFD23F), kLine * 0.8, kInk);
  for (const QPointF& dot : {QPointF(22.5, 15.5), QPointF(25.8, 16), QPointF(23.5, 18.8), QPointF(26, 18.6)}) {
    art.Fill(Circle(dot.x(), dot.y(), 0.8), Rgb(0xE08A00));
  }
}

// A friendly robot; the strip waves its arms in turn.
void DrawRobot(TArt& art, int phase) {
  const TColour steel = Rgb(0xB9C6D8);
  const TColour body = Rgb(0x7E97B8);
  const TColour dark = Rgb(0x55657E);
  // Arm angles (degrees from hanging down, outwards positive) per phase.
  static const double leftArm[] = {20, 120, 20, 60};
  // Phases 0 and 2 hold both arms low, phase 1 raises the left arm and phase 3 the right.
  static const double rightArm[] = {20, 60, 20, 120};
  for (const double side : {-1.0, 1.0}) {
    const double degrees = side < 0 ? leftArm[phase % 4] : rightArm[phase % 4];
    const double a = degrees * M_PI / 180;
    const QPointF shoulder(24 + side * 11, 28);
    // The hand lies 9 from the shoulder: 0 degrees hangs straight down, 90 points sideways and 120
    // rises above the shoulder, e.g. the left arm at 120 puts the hand at (13 - 7.79, 28 - 4.5) =
    // (5.21, 23.5).
    const QPointF hand(shoulder.x() + side * 9 * std::sin(a), shoulder.y() + 9 * std::cos(a));
    QPainterPath arm;
    arm.moveTo(shoulder);
    arm.lineTo(hand);
    // Arms are drawn before the torso so it covers their shoulder ends.
    Tube(art, arm, 3.0, dark);
    art.FillOutlined(Circle(hand.x(), hand.y(), 2.6), steel, kLine * 0.8, kInk);
  }
  art.FillOutlined(RoundedRect(16.5, 39, 5.5, 6, 1), dark, kLine * 0.8, kInk);
  art.FillOutlined(RoundedRect(26, 39, 5.5, 6, 1), dark, kLine * 0.8, kInk);
  art.FillOutlined(RoundedRect(14.5, 44, 9, 3.2, 1.5), steel, kLine * 0.8, kInk);
  art.FillOutlined(RoundedRect(24.5, 44, 9, 3.2, 1.5), steel, kLine * 0.8, kInk);
  art.FillOutlined(RoundedRect(13, 25, 22, 15.5, 3.5), LinearGradient({13, 0}, Shade(body, 0.2), {35, 0}, body),
                   kLine, kInk);
  art.FillOutlined(RoundedRect(17, 28, 14, 8.5, 2), Rgb(0x2B3A55), kLine * 0.7, kInk);
  const TColour lights[] = {Rgb(0xFF5A5A), Rgb(0xFFD23F), Rgb(0x5AE07A)};
  // Chest lights shift one colour per phase: phase 0 shows red, yellow, green and phase 1 shows
  // yellow, green, red.
  for (int i = 0; i < 3; ++i) art.Fill(Circle(20 + i * 4, 32.2, 1.5), lights[(i + phase) % 3]);
  art.FillOutlined(RoundedRect(21, 22.5, 6, 3.5, 1), dark, kLine * 0.7, kInk);
  QPainterPath antenna;
  // The antenna runs down to y 8.5 and the head, drawn after it, starts at y 8 and hides its base.
  antenna.moveTo(24, 8.5);
  antenna.lineTo(24, 4.5);
  art.Stroke(antenna, 1.4, kInk);
  art.FillOutlined(Circle(24, 3.4, 2.2), Rgb(0xFF5A5A), kLine * 0.7, kInk);
  art.FillOutlined(RoundedRect(13.5, 8, 21, 15, 4), LinearGradient({0, 8}, Shade(steel, 0.3), {0, 23}, steel),
                   kLine, kInk);
  art.FillOutlined(RoundedRect(10.5, 12.5, 3, 6, 1.2), dark, kLine * 0.7, kInk);
  art.FillOutlined(RoundedRect(34.5, 12.5, 3, 6, 1.2), dark, kLine * 0.7, kInk);
  for (const double x : {19.5, 28.5}) {
    art.FillOutlined(Circle(x, 14.5, 3.1), Rgb(0x2B3A55), kLine * 0.6, kInk);
    art.Fill(Circle(x, 14.5, 1.9), Rgb(0x5EE6FF));
    art.Fill(Circle(x - 0.7, 13.8, 0.7), kWhite);
  }
  art.FillOutlined(RoundedRect(19, 19, 10, 2.6, 1.2), kWhite, kLine * 0.6, kInk);
  QPainterPath teeth;
  // Three vertical lines split the white mouth into four teeth.
  for (const double x : {21.5, 24.0, 26.5}) {
    teeth.moveTo(x, 19);
    teeth.lineTo(x, 21.6);
  }
  art.Stroke(teeth, 0.6, kInk);
}

// A little ghost, more shy than scary.
void DrawGhost(TArt& art, int) {
  QPainterPath ghost;
  ghost.moveTo(9.5, 40);
  ghost.lineTo(9.5, 21);
  ghost.cubicTo(9.5, 11, 16, 5, 24, 5);
  ghost.cubicTo(32, 5, 38.5, 11, 38.5, 21);
  ghost.lineTo(38.5, 40);
  // A wavy hem.
  for (int i = 0; i < 4; ++i) {
    // Four scallops 7.25 wide run right to left from x 38.5 and end at 38.5 - 4 * 7.25 = 9.5, the
    // path's start, so closeSubpath adds no extra edge; each dips towards a control at y 46.5,
    // rises through 42.5 and ends back at 40.
    const double x0 = 38.5 - i * 7.25;
    ghost.quadTo(x0 - 1.8, 46.5, x0 - 3.6, 42.5);
    ghost.quadTo(x0 - 5.4, 38.5, x0 - 7.25, 40);
  }
  ghost.closeSubpath();
  // Little arms.
  const QPainterPath arm = Rotated(Ellipse(8.5, 28, 3, 4.5), 35, {8.5, 28});
  art.FillOutlined(arm, Rgb(0xF4F6FF), kLine, kInk);
  art.FillOutlined(MirroredX(arm, 24), Rgb(0xF4F6FF), kLine, kInk);
  art.FillOutlined(ghost, LinearGradient({0, 5}, kWhite, {0, 44}, Rgb(0xD3DDF7)), kLine, Rgb(0x3B4060));
  art.Fill(Ellipse(19, 19.5, 2.4, 3.4), kInk);
  art.Fill(Ellipse(29, 19.5, 2.4, 3.4), kInk);
  art.Fill(Circle(18.2, 18.3, 0.9), kWhite);
  art.Fill(Circle(28.2, 18.3, 0.9), kWhite);
  art.Fill(Ellipse(24, 27, 2.1, 2.6), Rgb(0x4A3048));
  art.Fill(Ellipse(15.5, 24.5, 2.6, 1.5), kCheek);
  art.Fill(Ellipse(32.5, 24.5, 2.6, 1.5), kCheek);
}

// A flying saucer with a little green pilot.
void DrawUfo(TArt& art, int) {
  QPainterPath dome;
  // The dome is filled first; its base at y 25 is then hidden by the saucer rim, whose ellipse
  // reaches up to y 21.5.
  dome.moveTo(13.5, 25);
  dome.cubicTo(13.5, 12, 34.5, 12, 34.5, 25);
  dome.closeSubpath();
  art.Fill(dome, Rgb(0xC8F0FF, 0.95f));
  art.FillOutlined(Circle(24, 20, 4.6), Rgb(0x7ED957), kLine * 0.7, kInk);
  QPainterPath feelers;
  feelers.moveTo(22, 16);
  feelers.lineTo(20.5, 12.5);
  feelers.moveTo(26, 16);
  feelers.lineTo(27.5, 12.5);
  art.Stroke(feelers, 0.9, kInk);
  art.Fill(Circle(20.5, 12.5, 1.1), Rgb(0x7ED957));
  art.Fill(Circle(27.5, 12.5, 1.1), Rgb(0x7ED957));
  Bead(art, 22.3, 19.6, 1.0, 1.3);
  Bead(art, 25.7, 19.6, 1.0, 1.3);
  art.Fill(Ellipse(18.5, 18, 1.5, 3), Rgb(0xFFFFFF, 0.6f));
  // The dome outline is stroked after the pilot so it stays visible over the glass.
  art.Stroke(dome, kLine, kInk);
  art.FillOutlined(Ellipse(24, 32.5, 12, 4.5), Rgb(0x5E6A80), kLine, kInk);
  art.FillOutlined(Ellipse(24, 28, 21.5, 6.5), LinearGradient({0, 22}, Rgb(0xE3E8F0), {0, 34}, Rgb(0x8C97AB)), kLine,
                   kInk);
  const TColour lights[] = {Rgb(0xFFD23F), Rgb(0xFF6A6A), Rgb(0x6AE0FF), Rgb(0xFF6A6A), Rgb(0xFFD23F)};
  for (int i = 0; i < 5; ++i) {
    // Lights sit at x 10, 17, 24, 31 and 38; the outer two are raised 0.8 to follow the rim's
    // curve.
    const double x = 10 + i * 7;
    art.FillOutlined(Circle(x, 29.5 - (i == 0 || i == 4 ? 0.8 : 0), 1.7), lights[i], kLine * 0.6, kInk);
  }
  QPainterPath beam;
  // The beam starts at y 37, the saucer's underside, and widens downwards in translucent yellow.
  beam.moveTo(18, 37);
  beam.lineTo(13, 47);
  beam.lineTo(35, 47);
  beam.lineTo(30, 37);
  beam.closeSubpath();
  art.Fill(beam, Rgb(0xFFF3A0, 0.55f));
}

// A small house with a red roof.
void DrawHouse(TArt& art, int) {
  // The chimney comes first so the roof covers its lower part; the walls also come before the
  // roof, whose eaves at y 24.5 overlap the wall top at y 22.
  art.FillOutlined(RoundedRect(31, 7, 5, 10, 0.8), Rgb(0xA0522D), kLine, kInk);
  art.FillOutlined(RoundedRect(9, 22, 30, 23, 1), Rgb(0xFBE3A6), kLine, kInk);
  art.FillOutlined(Polygon({{5, 24.5}, {24, 5}, {43, 24.5}}), LinearGradient({0, 5}, Rgb(0xE85A4F), {0, 24}, Rgb(0xB83A32)),
                   kLine, kInk);
  QPainterPath door;
  door.moveTo(20, 45);
  door.lineTo(20, 35);
  door.cubicTo(20, 30, 28, 30, 28, 35);
  door.lineTo(28, 45);
  door.closeSubpath();
  art.FillOutlined(door, Rgb(0x8B5A2B), kLine, kInk);
  art.Fill(Circle(26, 39, 0.9), Rgb(0xFFD23F));
  // Two windows 6.5 square, each split into four panes by bars through its middle at +3.25.
  for (const double x : {11.5, 30.5}) {
    art.FillOutlined(RoundedRect(x, 28, 6.5, 6.5, 0.8), kGlass, kLine * 0.8, kInk);
    QPainterPath bars;
    bars.moveTo(x + 3.25, 28);
    bars.lineTo(x + 3.25, 34.5);
    bars.moveTo(x, 31.25);
    bars.lineTo(x + 6.5, 31.25);
    art.Stroke(bars, 0.8, kInk);
  }
  // A round attic window in the roof gable.
  art.Fill(Circle(24, 17, 2.6), Rgb(0xFFF3A0));
  art.Stroke(Circle(24, 17, 2.6), kLine * 0.7, kInk);
}

}  // namespace vidoka::content
