// The animal costumes.
#include <QPainterPathStroker>

#include <cmath>
#include <utility>

#include "Costumes.h"

namespace vidoka::content {

namespace {

// Colours shared by several animals. The cheek is translucent so the fur shows through it.
const TColour kPink = Rgb(0xF58FB0);
const TColour kCheek = Rgb(0xFF7FA0, 0.45f);

// A rosy cheek on each side.
void Cheeks(TArt& art, double cx, double cy, double dx) {
  // Two cheeks placed dx either side of cx.
  art.Fill(Ellipse(cx - dx, cy, 2.4, 1.5), kCheek);
  art.Fill(Ellipse(cx + dx, cy, 2.4, 1.5), kCheek);
}

// A smile from (cx - w, cy) to (cx + w, cy) sagging by `depth`.
void Smile(TArt& art, double cx, double cy, double w, double depth, double width = 1.0) {
  QPainterPath smile;
  smile.moveTo(cx - w, cy);
  // A quadratic curve's middle lies halfway to its control point, so a control 2 × depth below
  // makes the smile sag exactly depth. Example: depth 1.6 puts the control 3.2 below and the
  // lowest point 1.6 below.
  smile.quadTo(cx, cy + depth * 2, cx + w, cy);
  art.Stroke(smile, width, kInk);
}

// The swing of a tail, wing or fin for a phase of a four-phase loop:
// 0, +1, 0, -1.
double Swing(int phase) {
  static const double swing[] = {0.0, 1.0, 0.0, -1.0};
  // phase % 4 repeats the loop for larger phases. The phase must not be negative.
  return swing[phase % 4];
}

}  // namespace

// A ginger cat sitting, seen from the front.
void DrawCat(TArt& art, int) {
  // Every phase is the same drawing, so the phase is ignored. Parts go back to front: tail, body,
  // belly, paws, ears, then the head, which covers the ears' bases.
  const TColour fur = Rgb(0xF4A23C);
  const TColour dark = Rgb(0xD9782A);
  const TColour cream = Rgb(0xFFEBCB);
  QPainterPath tail;
  tail.moveTo(33, 42);
  tail.cubicTo(45, 42, 45, 30, 40, 24);
  Tube(art, tail, 4.2, fur);
  art.FillOutlined(Ellipse(24, 35, 12, 10.5), fur, kLine, kInk);
  art.Fill(Ellipse(24, 37.5, 6, 6.5), cream);
  art.FillOutlined(Ellipse(18.5, 44.5, 4, 2.6), cream, kLine, kInk);
  art.FillOutlined(Ellipse(29.5, 44.5, 4, 2.6), cream, kLine, kInk);
  const QPainterPath ear = Polygon({{11.5, 15}, {12.5, 2.5}, {22, 9}});
  art.FillOutlined(ear, fur, kLine, kInk);
  // Mirrored about x = 24, the middle of the 48 px picture, to make the right ear.
  art.FillOutlined(MirroredX(ear, 24), fur, kLine, kInk);
  const QPainterPath inner = Polygon({{14, 12.5}, {14.5, 6}, {19.5, 9.5}});
  art.Fill(inner, kPink);
  art.Fill(MirroredX(inner, 24), kPink);
  art.FillOutlined(Ellipse(24, 19.5, 13, 11), fur, kLine, kInk);
  // Tabby stripes on the forehead.
  for (const double x : {20.5, 24.0, 27.5}) {
    QPainterPath stripe;
    stripe.moveTo(x, 9.5);
    // Outer stripes lean outward by 15% of their distance from the middle. Example: the stripe at
    // x = 20.5 ends at 19.975.
    stripe.lineTo(x + (x - 24) * 0.15, 13);
    art.Stroke(stripe, 1.6, dark);
  }
  art.Fill(Ellipse(24, 24.5, 6.5, 4.2), cream);
  for (const double x : {18.5, 29.5}) {
    art.FillOutlined(Ellipse(x, 18.5, 3.1, 3.6), Rgb(0x8BD35A), kLine * 0.8, kInk);
    // A tall narrow pupil, for a cat's slit eye.
    art.Fill(Ellipse(x, 18.8, 1.1, 2.8), kInk);
    art.Fill(Circle(x - 1.1, 17.2, 0.8), kWhite);
  }
  art.Fill(Polygon({{22.4, 22.6}, {25.6, 22.6}, {24, 24.4}}), kPink);
  QPainterPath mouth;
  mouth.moveTo(24, 24.2);
  mouth.lineTo(24, 25.6);
  mouth.moveTo(21.4, 25.6);
  // Two small arcs from the nose line form the cat's split upper lip.
  mouth.quadTo(22.7, 27.2, 24, 25.6);
  mouth.quadTo(25.3, 27.2, 26.6, 25.6);
  art.Stroke(mouth, 0.9, kInk);
  // side = -1 and +1 draw the two mirrored sets of whiskers. Each set has one whisker rising
  // outward and one falling.
  for (const double side : {-1.0, 1.0}) {
    QPainterPath whiskers;
    whiskers.moveTo(24 + side * 8.5, 23.5);
    whiskers.lineTo(24 + side * 16, 22);
    whiskers.moveTo(24 + side * 8.5, 25);
    whiskers.lineTo(24 + side * 16, 26);
    art.Stroke(whiskers, 0.7, kInk);
  }
  Cheeks(art, 24, 23.5, 9);
}

// A brown puppy sitting, seen from the front, with a red collar.
void DrawDog(TArt& art, int) {
  const TColour fur = Rgb(0xD7A062);
  const TColour ear = Rgb(0x8A5733);
  const TColour cream = Rgb(0xF8E6C8);
  QPainterPath tail;
  tail.moveTo(34, 41);
  tail.quadTo(42, 40, 41, 32);
  Tube(art, tail, 3.6, fur);
  art.FillOutlined(Ellipse(24, 36, 12, 10), fur, kLine, kInk);
  art.Fill(Ellipse(24, 38, 6, 6.5), cream);
  art.FillOutlined(Ellipse(18.5, 44.6, 4, 2.6), cream, kLine, kInk);
  art.FillOutlined(Ellipse(29.5, 44.6, 4, 2.6), cream, kLine, kInk);
  art.FillOutlined(Ellipse(24, 18.5, 12.5, 11.5), fur, kLine, kInk);
  // A dark patch round the right eye.
  art.Fill(Ellipse(29.5, 16, 4.6, 4.2), Rgb(0xA8703F));
  // The ear is rotated 18 degrees about its own centre, then mirrored for the right side. The ears
  // are drawn after the head so they hang over its sides.
  const QPainterPath leftEar = Rotated(Ellipse(11.5, 19, 4.6, 9.5), 18, {11.5, 19});
  art.FillOutlined(leftEar, ear, kLine, kInk);
  art.FillOutlined(MirroredX(leftEar, 24), ear, kLine, kInk);
  art.FillOutlined(Ellipse(24, 24.5, 7, 5.2), cream, kLine * 0.7, kInk);
  Bead(art, 19, 16.5, 1.8, 2.2);
  Bead(art, 29, 16.5, 1.8, 2.2);
  // The tongue is drawn before the mouth lines, so the lines cross over its top.
  art.Fill(Ellipse(24, 27.6, 2.2, 2.6), Rgb(0xF06C86));
  Bead(art, 24, 21.8, 2.8, 2.0);
  QPainterPath mouth;
  mouth.moveTo(24, 23.6);
  mouth.lineTo(24, 25.4);
  mouth.moveTo(20.8, 25);
  mouth.quadTo(22.4, 27, 24, 25.4);
  mouth.quadTo(25.6, 27, 27.2, 25);
  art.Stroke(mouth, 0.9, kInk);
  // The collar sits below the muzzle, and the round tag hangs from its middle.
  art.FillOutlined(RoundedRect(15.5, 28.6, 17, 3, 1.5), Rgb(0xE53B3B), kLine * 0.7, kInk);
  art.FillOutlined(Circle(24, 33, 1.9), Rgb(0xFFD23F), kLine * 0.6, kInk);
}

namespace {

// A fish from above, nose up: body, tail swinging with the phase, fins,
// bands across the back and eyes on both sides of the head.
void DrawFishOf(TArt& art, int phase, const TColour& body, const TColour& fin, const TColour& band) {
  // The tail turns 18 degrees per unit of swing, so the four phases are 0, 18, 0 and -18 degrees.
  const double swing = Swing(phase) * 18;
  QPainterPath tail;
  tail.moveTo(24, 33);
  tail.cubicTo(21, 37, 17, 41, 16.5, 45.5);
  tail.quadTo(21, 42, 24, 42.5);
  tail.quadTo(27, 42, 31.5, 45.5);
  tail.cubicTo(31, 41, 27, 37, 24, 33);
  // The tail pivots at (24, 34), next to where it meets the body at (24, 33). It is drawn first so
  // the body covers its root.
  art.FillOutlined(Rotated(tail, swing, {24, 34}), fin, kLine, kInk);
  const QPainterPath finLeft = Rotated(Ellipse(15, 23.5, 2.4, 5.2), 40, {16, 21});
  art.FillOutlined(finLeft, fin, kLine * 0.8, kInk);
  art.FillOutlined(MirroredX(finLeft, 24), fin, kLine * 0.8, kInk);
  QPainterPath fish;
  fish.moveTo(24, 3.5);
  fish.cubicTo(29.5, 4, 33.5, 10, 33.5, 17);
  fish.cubicTo(33, 25, 28, 32, 24, 37);
  fish.cubicTo(20, 32, 15, 25, 14.5, 17);
  fish.cubicTo(14.5, 10, 18.5, 4, 24, 3.5);
  fish.closeSubpath();
  // The body is filled now and outlined only after the bands and the spine shade, so the outline
  // sits over them. Its gradient runs lighter on the left to darker on the right.
  art.Fill(fish, LinearGradient({14, 0}, Shade(body, 0.25), {34, 0}, Shade(body, -0.1)));
  // Bands across the back, bent like the body.
  for (const double y : {15.0, 26.0}) {
    const double w = 2.8;
    QPainterPath across;
    across.moveTo(0, y);
    // The middle control point 3 px higher lifts the middle of the band by 1.5 px, bending it like
    // the body.
    across.quadTo(24, y - 3, 48, y);
    across.lineTo(48, y + w);
    across.quadTo(24, y + w - 3, 0, y + w);
    across.closeSubpath();
    // Clipping each band to the fish keeps it inside the body.
    art.Fill(fish.intersected(across), band);
    QPainterPath edges;
    edges.moveTo(0, y);
    edges.quadTo(24, y - 3, 48, y);
    edges.moveTo(0, y + w);
    edges.quadTo(24, y + w - 3, 48, y + w);
    QPainterPathStroker stroker;
    stroker.setWidth(0.7);
    // The band's edge lines are turned into a 0.7 px wide outline shape and clipped to the fish,
    // so they stop at the body's edge.
    art.Fill(stroker.createStroke(edges).intersected(fish), kInk);
  }
  // A faint 12% black shade down the spine.
  art.Fill(Ellipse(24, 21, 1.6, 10), Rgb(0x000000, 0.12f));
  art.Stroke(fish, kLine, kInk);
  Eye(art, 19.2, 9.8, 2.3, 1.3);
  Eye(art, 28.8, 9.8, 2.3, 1.3);
}

}  // namespace

// An orange clownfish; the strip swings its tail.
void DrawFish(TArt& art, int phase) {
  DrawFishOf(art, phase, Rgb(0xFF8A1F), Rgb(0xF06A10), kWhite);
}

// A blue fish with yellow fins.
void DrawBlueFish(TArt& art, int phase) {
  DrawFishOf(art, phase, Rgb(0x3F8FE8), Rgb(0xFFD23F), Rgb(0x1F4FA8));
}

// A bluebird from above, beak up; the strip beats its wings.
void DrawBird(TArt& art, int phase) {
  const TColour blue = Rgb(0x3C8DDE);
  const TColour wing = Rgb(0x2B6FC0);
  const TColour light = Rgb(0x9CCBF5);
  art.FillOutlined(Polygon({{21, 32}, {27, 32}, {31, 44}, {24, 41.5}, {17, 44}}), wing, kLine, kInk);
  // Phases 0 .. 3: wings spread, half down, down, half down.
  static const double lift[] = {0.0, 5.0, 9.0, 5.0};
  static const double reach[] = {0.0, 2.5, 5.5, 2.5};
  // Both tables are read with phase % 4. lift moves the wing tip down and reach moves it toward
  // the body. Example: at phase 2 the left tip is at (2.5 + 5.5, 15 + 9) = (8, 24).
  const double up = lift[phase % 4];
  const double in = reach[phase % 4];
  QPainterPath left;
  left.moveTo(20, 20);
  left.cubicTo(14, 15 + up, 7 + in, 12 + up, 2.5 + in, 15 + up);
  left.cubicTo(6 + in, 21 + up * 0.6, 11, 26, 20, 28);
  left.closeSubpath();
  art.FillOutlined(left, wing, kLine, kInk);
  art.FillOutlined(MirroredX(left, 24), wing, kLine, kInk);
  for (const double side : {-1.0, 1.0}) {
    QPainterPath feathers;
    feathers.moveTo(24 + side * 7, 21.5);
    // The feather tips follow the wing, moving down with up and inward by in.
    feathers.quadTo(24 + side * 12, 18 + up * 0.5, 24 + side * (17 - in), 17.5 + up * 0.8);
    feathers.moveTo(24 + side * 7, 24.5);
    feathers.quadTo(24 + side * 12, 22 + up * 0.5, 24 + side * (15 - in), 22 + up * 0.6);
    art.Stroke(feathers, 1.1, light);
  }
  art.FillOutlined(Ellipse(24, 25, 6, 10.5), blue, kLine, kInk);
  art.Fill(Ellipse(24, 26.5, 3, 6.5), Shade(blue, 0.25));
  // The beak is filled and outlined before the head, so the head covers its base.
  art.Fill(Polygon({{22, 9.5}, {26, 9.5}, {24, 3.5}}), Rgb(0xFFA726));
  art.Stroke(Polygon({{22, 9.5}, {26, 9.5}, {24, 3.5}}), kLine * 0.8, kInk);
  art.FillOutlined(Circle(24, 13.5, 5.6), blue, kLine, kInk);
  Bead(art, 21.6, 12.2, 1.2, 1.4);
  Bead(art, 26.4, 12.2, 1.2, 1.4);
}

// A butterfly from above, head up; the strip folds its wings.
void DrawButterfly(TArt& art, int phase) {
  static const double open[] = {1.0, 0.72, 0.42, 0.72};
  // f is how far the wings are open, from 1 (fully spread) to 0.42.
  const double f = open[phase % 4];
  const TColour upper = Rgb(0xFF8F3A);
  const TColour lower = Rgb(0xFFC94A);
  const TColour edge = Rgb(0x7A3FA0);
  auto wide = [f](double x) { return 24 - (24 - x) * f; };
  QPainterPath top;
  top.moveTo(23, 19);
  top.cubicTo(wide(16), 8, wide(6), 2, wide(3.5), 8);
  top.cubicTo(wide(1.5), 15, wide(8), 23, 23, 24);
  top.closeSubpath();
  QPainterPath bottom;
  bottom.moveTo(23, 25);
  bottom.cubicTo(wide(12), 25, wide(5), 31, wide(8), 39);
  bottom.cubicTo(wide(11), 44, wide(19), 38, 23, 30);
  bottom.closeSubpath();
  // The lower wings come first so the upper wings overlap them.
  const std::pair<QPainterPath, TColour> wings[] = {{bottom, lower}, {top, upper}};
  for (const auto& [wing, colour] : wings) {
    for (const QPainterPath& side : {wing, MirroredX(wing, 24)}) {
      art.Fill(side, colour);
      // Each wing and its mirror get a fill, a coloured border band inside the edge, and a thin
      // ink outline.
      art.StrokeInside(side, 1.8, edge);
      art.Stroke(side, kLine * 0.7, kInk);
    }
  }
  for (const double side : {-1.0, 1.0}) {
    // With side = -1 the expression gives wide(x) itself; with side = +1 it gives the mirrored
    // point. The radii shrink with f but keep a small minimum, so the spots stay visible when the
    // wings are folded.
    art.Fill(Circle(24 + side * (24 - wide(9)), 11, 2.3 * f + 0.4), kWhite);
    art.Fill(Circle(24 + side * (24 - wide(14.5)), 16, 1.6 * f + 0.3), edge);
    art.Fill(Circle(24 + side * (24 - wide(12)), 34.5, 1.8 * f + 0.3), upper);
  }
  QPainterPath feelers;
  feelers.moveTo(23, 12);
  feelers.quadTo(21, 6, 17.5, 3.5);
  feelers.moveTo(25, 12);
  feelers.quadTo(27, 6, 30.5, 3.5);
  art.Stroke(feelers, 0.9, kInk);
  art.Fill(Circle(17.5, 3.5, 1.3), kInk);
  art.Fill(Circle(30.5, 3.5, 1.3), kInk);
  art.Fill(Ellipse(24, 27, 2.3, 12), Rgb(0x3A2A48));
  art.Fill(Circle(24, 13.5, 2.9), Rgb(0x3A2A48));
  art.Fill(Circle(22.9, 12.6, 0.8), kWhite);
  art.Fill(Circle(25.1, 12.6, 0.8), kWhite);
}

// A ladybird from above, head up.
void DrawLadybug(TArt& art, int) {
  // Ignores the phase. All six legs are one path stroked once, drawn first so the shell covers
  // their inner ends.
  QPainterPath legs;
  for (const double y : {20.0, 27.0, 34.0}) {
    legs.moveTo(14, y);
    // The legs fan out: the top pair ends 1.5 px higher than it starts, and the bottom pair 4.5 px
    // lower.
    legs.lineTo(7, y + (y - 27) * 0.5 + 1);
    legs.moveTo(34, y);
    legs.lineTo(41, y + (y - 27) * 0.5 + 1);
  }
  art.Stroke(legs, 1.6, kInk);
  QPainterPath feelers;
  feelers.moveTo(21.5, 9);
  feelers.quadTo(19, 4, 16, 3);
  feelers.moveTo(26.5, 9);
  feelers.quadTo(29, 4, 32, 3);
  art.Stroke(feelers, 1.0, kInk);
  art.Fill(Circle(16, 3, 1.3), kInk);
  art.Fill(Circle(32, 3, 1.3), kInk);
  // The head is drawn before the shell, which covers its back half.
  art.Fill(Ellipse(24, 13, 7, 6), Rgb(0x262632));
  art.Fill(Circle(21.5, 11.5, 1.5), kWhite);
  art.Fill(Circle(26.5, 11.5, 1.5), kWhite);
  art.Fill(Circle(21.7, 11.8, 0.7), kInk);
  art.Fill(Circle(26.3, 11.8, 0.7), kInk);
  const QPainterPath shell = Ellipse(24, 28, 14, 15);
  art.Fill(shell, RadialGradient({19, 21}, 20, Rgb(0xFF6A5A), Rgb(0xD3222A)));
  QPainterPath middle;
  middle.moveTo(24, 14);
  middle.lineTo(24, 43);
  art.Stroke(middle, 1.3, kInk);
  for (const QPointF& spot : {QPointF(17.5, 22), QPointF(30.5, 22), QPointF(16, 31.5), QPointF(32, 31.5),
                               QPointF(20, 38.5), QPointF(28, 38.5)}) {
    art.Fill(Circle(spot.x(), spot.y(), 2.6), Rgb(0x262632));
  }
  art.Fill(Ellipse(19, 19, 3, 1.8), Rgb(0xFFFFFF, 0.45f));
  // The shell's outline is drawn last so it sits over the spots and the middle line.
  art.Stroke(shell, kLine, kInk);
}

// A honey bee from above, head up.
void DrawBee(TArt& art, int) {
  // Ignores the phase. The wings are translucent and drawn first, so the body covers their roots.
  const TColour wing = Rgb(0xCDEBFF, 0.85f);
  const QPainterPath leftWing = Rotated(Ellipse(14, 19, 6, 9.5), -35, {14, 19});
  for (const QPainterPath& w : {leftWing, MirroredX(leftWing, 24)}) {
    art.Fill(w, wing);
    art.Stroke(w, kLine * 0.8, Rgb(0x5A7A9A));
  }
  const QPainterPath body = Ellipse(24, 28, 8.5, 13.5);
  art.Fill(body, Rgb(0xFFC928));
  for (const double y : {22.0, 29.0, 36.0}) {
    QPainterPath band;
    band.addRect(0, y, 48, 3.4);
    // Full-width rectangles clipped to the body give stripes that follow its outline.
    art.Fill(body.intersected(band), Rgb(0x2B2530));
  }
  art.Fill(Polygon({{22.5, 41}, {25.5, 41}, {24, 46.5}}), Rgb(0x2B2530));
  // The body is outlined after the stripes and the sting, so the ink edge lies over both.
  art.Stroke(body, kLine, kInk);
  QPainterPath feelers;
  feelers.moveTo(22, 9);
  feelers.quadTo(20, 4, 17, 3.5);
  feelers.moveTo(26, 9);
  feelers.quadTo(28, 4, 31, 3.5);
  art.Stroke(feelers, 1.0, kInk);
  art.Fill(Circle(17, 3.5, 1.3), kInk);
  art.Fill(Circle(31, 3.5, 1.3), kInk);
  art.FillOutlined(Circle(24, 12.5, 5.5), Rgb(0x3A3340), kLine, kInk);
  art.Fill(Circle(21.4, 11.2, 1.6), kWhite);
  art.Fill(Circle(26.6, 11.2, 1.6), kWhite);
  art.Fill(Circle(21.6, 11.5, 0.8), kInk);
  art.Fill(Circle(26.4, 11.5, 0.8), kInk);
}

// A red crab, seen from the front, claws up.
void DrawCrab(TArt& art, int) {
  // Ignores the phase.
  const TColour shell = Rgb(0xF0603A);
  const TColour claw = Rgb(0xE24A2A);
  QPainterPath legs;
  for (const double k : {0.0, 1.0, 2.0}) {
    legs.moveTo(13, 31 + k * 2.5);
    legs.quadTo(6 - k, 33 + k * 3, 5 + k * 1.5, 40 + k * 2);
    legs.moveTo(35, 31 + k * 2.5);
    legs.quadTo(42 + k, 33 + k * 3, 43 - k * 1.5, 40 + k * 2);
  }
  // The same ink-then-colour pattern as Tube, applied to all six legs at once as one path.
  art.Stroke(legs, 2.0 + 2 * kLine, kInk);
  art.Stroke(legs, 2.0, claw);
  for (const double side : {-1.0, 1.0}) {
    QPainterPath arm;
    arm.moveTo(24 + side * 11, 27);
    arm.quadTo(24 + side * 17, 25, 24 + side * 16, 18);
    Tube(art, arm, 2.8, claw);
    // A claw: a round pincer with a notch at the top.
    QPainterPath pincer = Circle(24 + side * 16, 14, 6);
    QPainterPath notch;
    notch.moveTo(24 + side * 16, 14);
    notch.lineTo(24 + side * 13.5, 6);
    notch.lineTo(24 + side * 19.5, 6.5);
    notch.closeSubpath();
    pincer = pincer.subtracted(notch);
    art.FillOutlined(pincer, claw, kLine, kInk);
  }
  for (const double x : {19.0, 29.0}) {
    QPainterPath stalk;
    stalk.moveTo(x, 24);
    // The eye stalks lean outward. Example: the stalk at x = 19 ends at 18.25, where its eye is
    // drawn.
    stalk.lineTo(x + (x - 24) * 0.15, 16.5);
    Tube(art, stalk, 1.6, shell);
    Eye(art, x + (x - 24) * 0.15, 14.5, 3.1, 1.6);
  }
  // The body is drawn after the claws and stalks, so it covers where they join.
  art.FillOutlined(Ellipse(24, 30, 13.5, 9.5), shell, kLine, kInk);
  art.Fill(Ellipse(21, 26.5, 4, 2), Rgb(0xFFFFFF, 0.35f));
  Smile(art, 24, 31, 4, 1.6);
  Cheeks(art, 24, 31.5, 8);
}

// A pink jellyfish with a friendly face.
void DrawJellyfish(TArt& art, int) {
  // Ignores the phase.
  const TColour dome = Rgb(0xF6A3D0);
  const TColour deep = Rgb(0xC97BD6);
  for (int i = 0; i < 5; ++i) {
    // Five arms from x = 13 to x = 35, 5.5 px apart. Colour and the sway of the tip alternate from
    // one arm to the next.
    const double x = 13 + i * 5.5;
    QPainterPath arm;
    arm.moveTo(x, 26);
    arm.cubicTo(x - 3, 32, x + 3, 37, x - (i % 2 == 0 ? 1.5 : -1.5), 46);
    Tube(art, arm, 1.8, i % 2 == 0 ? deep : dome);
  }
  QPainterPath bell;
  bell.moveTo(7, 27);
  // The dome runs from (7, 27) over the top to (41, 27).
  bell.cubicTo(6, 12, 13, 5, 24, 5);
  bell.cubicTo(35, 5, 42, 12, 41, 27);
  // A scalloped rim.
  for (int i = 0; i < 5; ++i) {
    // Five scallops run right to left, each 6.8 px wide, ending back at x = 7 where the outline
    // began. Example: the first runs from 41 to 34.2 with its control at (37.6, 31).
    const double x0 = 41 - i * 6.8;
    bell.quadTo(x0 - 3.4, 31, x0 - 6.8, 27);
  }
  bell.closeSubpath();
  // A vertical gradient, lighter at the top of the dome (y = 5) and deeper at the rim (y = 30).
  art.FillOutlined(bell, LinearGradient({0, 5}, Shade(dome, 0.25), {0, 30}, deep), kLine, kInk);
  art.Fill(Ellipse(17, 11.5, 4, 2.3), Rgb(0xFFFFFF, 0.5f));
  for (const QPointF& spot : {QPointF(30, 10.5), QPointF(34.5, 15.5), QPointF(13, 19)}) {
    art.Fill(Circle(spot.x(), spot.y(), 1.3), Rgb(0xFFFFFF, 0.55f));
  }
  Bead(art, 19, 18.5, 1.7, 2.1);
  Bead(art, 29, 18.5, 1.7, 2.1);
  Smile(art, 24, 21.5, 3, 1.3);
  Cheeks(art, 24, 22, 8.5);
}

// A green turtle from above, head up: the Logo turtle in its best shell.
void DrawTurtle(TArt& art, int) {
  // Ignores the phase.
  const TColour skin = Rgb(0x7CC85A);
  const TColour shell = Rgb(0x2E8B57);
  const TColour plate = Rgb(0x4FB06E);
  for (const QPointF& leg : {QPointF(12.5, 16.5), QPointF(35.5, 16.5), QPointF(13.5, 36.5), QPointF(34.5, 36.5)}) {
    // The sign of the turn depends on the leg's quadrant: front-left -40, front-right 40,
    // back-left 40, back-right -40. This splays all four legs outward.
    const double turn = (leg.x() < 24 ? -1 : 1) * (leg.y() < 24 ? 40 : -40);
    art.FillOutlined(Rotated(Ellipse(leg.x(), leg.y(), 3.6, 5.4), turn, leg), skin, kLine, kInk);
  }
  art.FillOutlined(Polygon({{22, 39}, {26, 39}, {24, 46}}), skin, kLine, kInk);
  // The head and tail are drawn before the shell, so the shell covers the neck and the tail's
  // root.
  art.FillOutlined(Ellipse(24, 8.5, 5.6, 6.4), skin, kLine, kInk);
  Bead(art, 21.3, 7.5, 1.1, 1.4);
  Bead(art, 26.7, 7.5, 1.1, 1.4);
  const QPainterPath body = Ellipse(24, 26.5, 13, 15);
  art.FillOutlined(body, shell, kLine, kInk);
  // The plates: one in the middle, six around it.
  auto plateAt = [&](double cx, double cy, double r) {
    QPainterPath hex;
    for (int i = 0; i < 6; ++i) {
      // Corners at 30 + 60i degrees put one corner straight up and one straight down, so each
      // plate is a hexagon standing on a point.
      const double a = (30 + 60 * i) * M_PI / 180;
      const QPointF p(cx + r * std::cos(a), cy + r * std::sin(a));
      if (i == 0) {
        hex.moveTo(p);
      } else {
        hex.lineTo(p);
      }
    }
    hex.closeSubpath();
    art.Fill(hex, plate);
    art.Stroke(hex, 0.8, Shade(shell, -0.3));
  };
  plateAt(24, 26.5, 5);
  for (int i = 0; i < 6; ++i) {
    const double a = (90 + 60 * i) * M_PI / 180;
    // The ring of plates is spaced 9.2 px across and 10.3 px down, roughly the 13 : 15 shape of
    // the shell. The first plate is straight below the centre, because y grows downward.
    plateAt(24 + 9.2 * std::cos(a), 26.5 + 10.3 * std::sin(a), 3.6);
  }
  art.Fill(Ellipse(19, 18, 3.5, 2), Rgb(0xFFFFFF, 0.3f));
}

}  // namespace vidoka::content
