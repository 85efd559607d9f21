/*
 * Paints the page-sized background scenes by layering filled and stroked paths, back to front,
 * onto a TArt at three samples a pixel. Each Draw function makes its own TArt and its own TRandom
 * with a fixed seed, so a scene comes out the same on every run. Every random value is taken from
 * that one generator in drawing order, so adding, removing or reordering a random call shifts
 * every later value in that scene. Each scene starts by painting an opaque sky over the whole
 * picture, then returns it through Opaque. Backgrounds() pairs each file name with its drawing
 * function.
 */
#include "Backgrounds.h"

#include <cmath>

#include "Art.h"

namespace vidoka::content {

namespace {

// Three samples a pixel in each direction, so nine samples are averaged into each output pixel.
constexpr int kScale = 3;
// Doubles, so picture coordinates such as W + 10 and H / 2 are worked out in floating point.
constexpr double W = kBackgroundWidth;
constexpr double H = kBackgroundHeight;

// A vertical gradient through several colour stops (y, colour), top down.
TShader VerticalStops(std::vector<std::pair<double, TColour>> stops) {
  // The stops are captured by value and must be non-empty and sorted by y, top down. Above the
  // first stop and below the last, the colour is held constant. The loop reaches stop i only when
  // y is below stop i - 1, so the divisor is positive. A repeated y is skipped and gives a hard
  // edge. Example: stops {0, A} and {190, B} at y = 95 give t = 0.5, halfway between A and B.
  return [stops](double, double y) {
    if (y <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
      if (y <= stops[i].first) {
        const double t = (y - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
        return Mix(stops[i - 1].second, stops[i].second, t);
      }
    }
    return stops.back().second;
  };
}

// The outline of rolling ground: a smooth curve through (x, y) points from
// the left edge to the right edge, closed along the bottom of the picture.
QPainterPath Ground(const std::vector<QPointF>& points) {
  QPainterPath path;
  // The outline starts 10 px left of and below the picture, and the flat runs at each end reach
  // past the side edges. This keeps the closing edges out of sight, so only the curved top shows.
  // The points must be non-empty and ordered from left to right.
  path.moveTo(-10, H + 10);
  path.lineTo(-10, points.front().y());
  path.lineTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    const QPointF& a = points[i - 1];
    const QPointF& b = points[i];
    const double mid = (a.x() + b.x()) / 2;
    // Both control points sit at the middle x, one at each end's height, so the curve leaves and
    // meets every point level. Each given point becomes a flat crest or dip. Example: (0, 205) to
    // (130, 178) uses controls (65, 205) and (65, 178).
    path.cubicTo(mid, a.y(), mid, b.y(), b.x(), b.y());
  }
  path.lineTo(W + 10, points.back().y());
  path.lineTo(W + 10, H + 10);
  path.closeSubpath();
  return path;
}

// A puffy cloud: a row of overlapping circles on a flat bottom.
QPainterPath Cloud(double x, double y, double size) {
  QPainterPath cloud;
  cloud.addEllipse(QPointF(x, y), size * 1.1, size * 0.75);
  cloud.addEllipse(QPointF(x + size * 1.2, y - size * 0.35), size, size * 0.95);
  cloud.addEllipse(QPointF(x + size * 2.3, y), size * 0.95, size * 0.7);
  cloud.addRoundedRect(QRectF(x - size * 0.6, y - size * 0.1, size * 3.6, size * 0.85), size * 0.4, size * 0.4);
  // QPainterPath fills by odd-even by default, which would leave the overlaps of the pieces
  // hollow. Winding fill counts them as inside, and simplified() then merges the pieces into one
  // outline.
  cloud.setFillRule(Qt::WindingFill);
  return cloud.simplified();
}

// A small flower of the meadow: five petals round a yellow heart.
void MeadowFlower(TArt& art, double x, double y, double r, const TColour& petal) {
  for (int i = 0; i < 5; ++i) {
    // The angle is measured from straight up: x uses sin and y uses minus cos, so the first petal
    // lies at (x, y - r). The petals are 72 degrees apart, and the heart drawn last covers their
    // inner ends.
    const double a = i * 72 * M_PI / 180;
    art.Fill(Circle(x + r * std::sin(a), y - r * std::cos(a), r * 0.75), petal);
  }
  art.Fill(Circle(x, y, r * 0.6), Rgb(0xFFD23F));
}

// A round tree crown made of leafy balls, with a trunk.
void MeadowTree(TArt& art, double x, double ground, double size, TRandom& random) {
  QPainterPath trunk;
  // The trunk is a trapezoid rising 1.1 × size from the ground. It is 0.24 × size wide at the foot
  // and 0.16 × size at the top.
  trunk.moveTo(x - size * 0.12, ground);
  trunk.lineTo(x - size * 0.08, ground - size * 1.1);
  trunk.lineTo(x + size * 0.08, ground - size * 1.1);
  trunk.lineTo(x + size * 0.12, ground);
  trunk.closeSubpath();
  art.Fill(trunk, Rgb(0x7A4E2A));
  // The crown centre is 0.45 × size above the trunk top. The dark base circle is filled first, so
  // gaps between the random balls show a darker green.
  const double cy = ground - size * 1.45;
  art.Fill(Circle(x, cy, size * 0.75), Rgb(0x2F8A3A));
  for (int i = 0; i < 9; ++i) {
    // Each leafy ball takes four random values (angle, distance, colour mix and radius), so one
    // tree uses 36. The vertical offset is squashed by 0.85 to make a slightly wide crown.
    const double a = random.Uniform(0, 2 * M_PI);
    const double d = random.Uniform(0.1, 0.5) * size;
    const TColour leaf = Mix(Rgb(0x3FA24A), Rgb(0x6CC85A), random.Uniform(0, 1));
    art.Fill(Circle(x + d * std::cos(a), cy + d * std::sin(a) * 0.85, size * random.Uniform(0.3, 0.45)), leaf);
  }
  // A translucent light spot at the upper left of the crown, drawn last so it lies over the balls.
  art.Fill(Circle(x - size * 0.25, cy - size * 0.3, size * 0.2), Rgb(0x9BE07A, 0.5f));
}

// Drops the alpha channel. The scenes begin with an opaque sky painted over the whole picture, so
// the colours are kept as drawn.
QImage Opaque(const TArt& art) { return art.Image().convertToFormat(QImage::Format_RGB32); }

}  // namespace

const std::vector<TBackground>& Backgrounds() {
  // Built on the first call and shared afterwards. Nothing here sorts the list, so a new entry
  // must be placed by hand in name order.
  static const std::vector<TBackground> backgrounds = {
      {QStringLiteral("meadow"), DrawMeadow},
      {QStringLiteral("night"), DrawNight},
      {QStringLiteral("sea"), DrawSea},
  };
  return backgrounds;
}

// A sunny meadow: sky, clouds, hills, a tree and flowers in the grass.
QImage DrawMeadow() {
  TArt art(kBackgroundWidth, kBackgroundHeight, kScale);
  // The fixed seed makes the grass, trees and flowers land in the same places on every run.
  TRandom random(20240601);
  // Below y = 190 the sky keeps its lightest colour; the hills cover that part.
  art.Paint(VerticalStops({{0, Rgb(0x5DB8F2)}, {190, Rgb(0xCDEEFF)}}));
  // The sun and its glow.
  art.Fill(Circle(525, 62, 80), RadialGradient({525, 62}, 80, Rgb(0xFFF6C0, 0.7f), Rgb(0xFFF6C0, 0.0f)));
  // The gradient centre (518, 55) is set up and left of the disc centre (525, 62), so the sun
  // looks lit from the upper left.
  art.Fill(Circle(525, 62, 30), RadialGradient({518, 55}, 32, Rgb(0xFFF7A8), Rgb(0xFFD23F)));
  art.Fill(Cloud(70, 70, 22), Rgb(0xFFFFFF, 0.95f));
  art.Fill(Cloud(300, 48, 17), Rgb(0xFFFFFF, 0.9f));
  art.Fill(Cloud(400, 110, 12), Rgb(0xFFFFFF, 0.85f));
  // Three ranges of hills, each lower and darker than the one behind, drawn back to front so the
  // nearer ones cover the farther ones.
  art.Fill(Ground({{0, 205}, {130, 178}, {260, 200}, {420, 172}, {600, 198}}), Rgb(0x9FD97E));
  art.Fill(Ground({{0, 232}, {180, 214}, {330, 234}, {480, 212}, {600, 226}}), Rgb(0x7CC65A));
  art.Fill(Ground({{0, 252}, {150, 244}, {300, 256}, {450, 246}, {600, 254}}),
           VerticalStops({{240, Rgb(0x62BC4C)}, {350, Rgb(0x3E9B38)}}));
  // Tufts of grass.
  for (int i = 0; i < 160; ++i) {
    const double x = random.Uniform(0, W);
    // The y range runs 4 px past the bottom edge, so some tufts are cut off by the frame and the
    // grass reaches the edge.
    const double y = random.Uniform(262, H + 4);
    QPainterPath blade;
    // Each tuft is three curved blades as separate subpaths, outlined in one stroke.
    blade.moveTo(x - 2, y);
    blade.quadTo(x - 1, y - 5, x - 3, y - 8);
    blade.moveTo(x, y);
    blade.quadTo(x + 0.5, y - 6, x + 1, y - 10);
    blade.moveTo(x + 2, y);
    blade.quadTo(x + 2, y - 5, x + 4, y - 7);
    art.Stroke(blade, 1.1, Rgb(0x2F8A30, 0.8f));
  }
  // The trees come after the grass and before the flowers, so flowers can lie in front of a trunk.
  MeadowTree(art, 62, 262, 70, random);
  MeadowTree(art, 560, 250, 48, random);
  const TColour petals[] = {Rgb(0xFFFFFF), Rgb(0xFF7EB6), Rgb(0xFFE45C), Rgb(0xE84A4A), Rgb(0xB58CF0)};
  for (int i = 0; i < 70; ++i) {
    // y is drawn before x, and this order is part of what the seed reproduces. The 8 px margin
    // keeps the flowers inside the frame.
    const double y = random.Uniform(262, H - 4);
    const double x = random.Uniform(8, W - 8);
    // Nearer flowers are larger.
    const double r = 1.6 + (y - 262) / 40.0;
    // Example radius: a flower at y = 262 gets r = 1.6, and one at y = 342 gets 1.6 + 80 / 40 =
    // 3.6. Between(0, 4) is inclusive, so it picks any of the five petal colours.
    MeadowFlower(art, x, y, r, petals[random.Between(0, 4)]);
  }
  return Opaque(art);
}

// A starry night: the moon, a ringed planet, the milky way and a quiet
// village on the hills.
QImage DrawNight() {
  TArt art(kBackgroundWidth, kBackgroundHeight, kScale);
  // A fixed seed, so the stars fall in the same places on every run.
  TRandom random(19690720);
  art.Paint(VerticalStops({{0, Rgb(0x080C26)}, {180, Rgb(0x18265A)}, {330, Rgb(0x3A3C7C)}}));
  // The milky way: a soft band across the sky.
  art.Paint([](double x, double y) {
    // d is the vertical distance from the line y = 250 - 0.42x, in units of 55 px. exp(-d²) makes
    // a soft band along that line. n ripples between 0 and 1 and varies the brightness between 0.7
    // and 1 of the peak. Example: at (0, 250), d = 0 and n = 0.5, so alpha = 0.13 × 0.85 ≈ 0.11.
    const double d = (y - (250 - x * 0.42)) / 55.0;
    const double n = 0.5 + 0.5 * std::sin(x * 0.05) * std::cos(y * 0.07);
    return Rgb(0xC8C8FF, static_cast<float>(0.13 * std::exp(-d * d) * (0.7 + 0.3 * n)));
  });
  for (int i = 0; i < 230; ++i) {
    const double x = random.Uniform(0, W);
    // Stars are kept in the top 300 px, above the hills. Each star takes five random values.
    const double y = random.Uniform(0, 300);
    const double r = random.Uniform(0.45, 1.25);
    // First the star is moved 60% from white toward either a cool blue or a warm yellow. Then it
    // is mixed back toward white by up to 60%.
    const TColour tint = Mix(Rgb(0xFFFFFF), random.Uniform(0, 1) < 0.5 ? Rgb(0xBFD4FF) : Rgb(0xFFE9B0), 0.6);
    art.Fill(Circle(x, y, r), Mix(tint, Rgb(0xFFFFFF), random.Uniform(0, 0.6)));
  }
  // A few bright stars that sparkle.
  for (const QPointF& at : {QPointF(200, 60), QPointF(382, 128), QPointF(60, 150), QPointF(290, 210),
                            QPointF(470, 200), QPointF(140, 28)}) {
    // A faint glow under each bright star, fading to nothing at 7 px, then a four-pointed sparkle
    // on top.
    art.Fill(Circle(at.x(), at.y(), 7), RadialGradient(at, 7, Rgb(0xFFFFFF, 0.35f), Rgb(0xFFFFFF, 0.0f)));
    art.Fill(Star(at.x(), at.y(), 5.5, 1.1, 4), Rgb(0xFFFBE0));
  }
  // The moon: a crescent with a glow.
  art.Fill(Circle(510, 70, 70), RadialGradient({510, 70}, 70, Rgb(0xFFF3C4, 0.3f), Rgb(0xFFF3C4, 0.0f)));
  // A crescent: the disc minus a slightly smaller circle set up and to the right of it.
  const QPainterPath moon = Circle(510, 70, 30).subtracted(Circle(524, 60, 27));
  art.Fill(moon, RadialGradient({498, 78}, 34, Rgb(0xFFF9DA), Rgb(0xF3D98A)));
  // A ringed planet far away.
  const QPointF planet(92, 86);
  // The ring is an ellipse tilted -18 degrees about the planet. The hole is subtracted from it to
  // leave a band.
  const QPainterPath ring = Rotated(Ellipse(planet.x(), planet.y(), 30, 8.5), -18, planet);
  QPainterPath back;
  // The rectangle above the planet's centre line is tilted with the ring. It selects the back half
  // of the ring, which is filled before the planet body so the body covers it.
  back.addRect(0, 0, W, planet.y());
  const QPainterPath hole = Rotated(Ellipse(planet.x(), planet.y(), 21, 4.6), -18, planet);
  art.Fill(ring.subtracted(hole).intersected(Rotated(back, -18, planet)), Rgb(0xE8C07A, 0.8f));
  art.Fill(Circle(planet.x(), planet.y(), 15), RadialGradient({86, 80}, 18, Rgb(0xF7C27A), Rgb(0xB8683A)));
  QPainterPath front;
  // The part below the centre line is the front half, filled after the body so it passes over it.
  // The rectangle is 3W wide so that it still covers the whole ring after the tilt.
  front.addRect(-W, planet.y(), 3 * W, H);
  art.Fill(ring.subtracted(hole).intersected(Rotated(front, -18, planet)), Rgb(0xF5DFA8, 0.95f));
  // Hills and a sleeping village.
  art.Fill(Ground({{0, 318}, {120, 300}, {260, 322}, {400, 306}, {600, 318}}), Rgb(0x1C2347));
  art.Fill(Ground({{0, 334}, {200, 326}, {380, 338}, {600, 328}}), Rgb(0x11162E));
  for (const QPointF& at : {QPointF(70, 300), QPointF(98, 303), QPointF(432, 305), QPointF(462, 307)}) {
    // Roofs and walls use the same colour as the nearer hill, so each house reads as part of the
    // hill's silhouette. Only the two lit windows stand out; the second is slightly dimmer.
    art.Fill(Polygon({{at.x() - 10, at.y()}, {at.x(), at.y() - 9}, {at.x() + 10, at.y()}}), Rgb(0x11162E));
    art.Fill(RoundedRect(at.x() - 8, at.y() - 1, 16, 12, 0.5), Rgb(0x11162E));
    art.Fill(RoundedRect(at.x() - 4, at.y() + 2.5, 3.5, 3.5, 0.4), Rgb(0xFFD66B));
    art.Fill(RoundedRect(at.x() + 1.5, at.y() + 2.5, 3.5, 3.5, 0.4), Rgb(0xFFD66B, 0.8f));
  }
  for (const double x : {30.0, 132.0, 160.0, 500.0, 560.0}) {
    const double base = 326;
    // Dark triangular trees standing on the hills, 24 px high from a common base.
    art.Fill(Polygon({{x - 7, base}, {x, base - 24}, {x + 7, base}}), Rgb(0x0B0F22));
  }
  return Opaque(art);
}

// Under the sea: light from the surface, sand, seaweed, a coral, shells and
// bubbles.
QImage DrawSea() {
  TArt art(kBackgroundWidth, kBackgroundHeight, kScale);
  // A fixed seed, so the beams, sand, seaweed and bubbles come out the same on every run.
  TRandom random(20000101);
  art.Paint(VerticalStops({{0, Rgb(0x8FDDF5)}, {120, Rgb(0x2F98D6)}, {350, Rgb(0x124C8E)}}));
  // The rippling surface.
  QPainterPath surface;
  surface.moveTo(0, 0);
  // The waterline is sampled every 20 px. Since 600 is a multiple of 20, the last point lands
  // exactly at x = W. Example: at x = 0 the waterline is at y = 9.
  for (double x = 0; x <= W; x += 20) surface.lineTo(x, 9 + 4 * std::sin(x / 23.0));
  surface.lineTo(W, 0);
  surface.closeSubpath();
  art.Fill(surface, Rgb(0xD8F6FF, 0.6f));
  // Beams of light that fade with depth.
  for (int i = 0; i < 6; ++i) {
    // Six beams about 105 px apart, each shifted by up to 20 px either way.
    const double x = 40 + i * 105 + random.Uniform(-20, 20);
    const double spread = random.Uniform(18, 34);
    // Each beam is 20 px wide at the surface. At y = 320 it has slanted 90 px to the right and
    // widened by spread.
    const QPainterPath beam = Polygon({{x - 10, 0}, {x + 10, 0}, {x + 10 + spread + 90, 320}, {x - 10 + 90, 320}});
    // Alpha falls linearly from 0.13 at the surface to 0 at y = 320, the bottom of the beam.
    art.Fill(beam, [](double, double y) { return Rgb(0xFFFFFF, static_cast<float>(0.13 * (1 - y / 320))); });
  }
  // Far rocks in the blue.
  art.Fill(Ground({{0, 270}, {90, 240}, {200, 275}, {380, 262}, {500, 236}, {600, 262}}), Rgb(0x1F5FA0, 0.6f));
  art.Fill(Ground({{0, 318}, {150, 306}, {300, 320}, {450, 304}, {600, 316}}),
           VerticalStops({{300, Rgb(0xF4DDA6)}, {350, Rgb(0xDDB777)}}));
  // 120 darker grains of sand, each using three random values, scattered from just above the sand
  // line down to the bottom.
  for (int i = 0; i < 120; ++i) {
    art.Fill(Circle(random.Uniform(0, W), random.Uniform(312, H), random.Uniform(0.5, 1.2)), Rgb(0xB8925A, 0.6f));
  }
  // Rocks.
  art.Fill(Ellipse(505, 316, 34, 18), Rgb(0x6E7C8C));
  art.Fill(Ellipse(540, 322, 22, 12), Rgb(0x5C6878));
  // A faint highlight on the top of the larger rock.
  art.Fill(Ellipse(498, 309, 14, 5), Rgb(0xFFFFFF, 0.15f));
  // Seaweed: green ribbons that sway.
  for (const double x0 : {22.0, 44.0, 62.0, 560.0, 582.0}) {
    // Each ribbon takes two random values for height and phase, and one more for its colour below.
    const double height = random.Uniform(110, 170);
    const double phase = random.Uniform(0, 6);
    QPainterPath weed;
    weed.moveTo(x0, 322);
    for (int k = 1; k <= 12; ++k) {
      const double y = 322 - height * k / 12.0;
      // Twelve segments, each rising height / 12. The x position sways 7 px either side, following
      // a sine wave offset by the ribbon's phase.
      weed.lineTo(x0 + 7 * std::sin(phase + k * 0.8), y);
    }
    const TColour green = Mix(Rgb(0x2E9E58), Rgb(0x5CC86A), random.Uniform(0, 1));
    // The wider, darker stroke under the narrower one leaves a 1 px border on each side: (7 - 5) /
    // 2.
    art.Stroke(weed, 7, Shade(green, -0.3));
    art.Stroke(weed, 5, green);
  }
  // A pink coral.
  QPainterPath coral;
  const QPointF root(118, 318);
  // Each branch is its own subpath starting from the root or from a point on another branch. The
  // whole coral is stroked together, using the same dark-under-light pattern as the seaweed.
  coral.moveTo(root);
  coral.quadTo(116, 295, 104, 280);
  coral.moveTo(110, 298);
  coral.quadTo(96, 292, 92, 276);
  coral.moveTo(root);
  coral.quadTo(124, 290, 136, 274);
  coral.moveTo(128, 292);
  coral.quadTo(142, 290, 148, 282);
  coral.moveTo(116, 300);
  coral.quadTo(118, 280, 120, 266);
  art.Stroke(coral, 8, Rgb(0xC0457A));
  art.Stroke(coral, 6, Rgb(0xFF7FA8));
  // A starfish and a shell on the sand.
  art.Fill(Rotated(Star(440, 334, 11, 4.5, 5), 15, {440, 334}), Rgb(0xFF8A3C));
  // The same rotated star is filled and then stroked, so the outline matches the fill exactly.
  art.Stroke(Rotated(Star(440, 334, 11, 4.5, 5), 15, {440, 334}), 1, Rgb(0xC85A20));
  QPainterPath shell;
  shell.moveTo(232, 332);
  shell.cubicTo(228, 318, 250, 318, 246, 332);
  shell.closeSubpath();
  art.Fill(shell, Rgb(0xFFE1D0));
  art.Stroke(shell, 1, Rgb(0xC89A88));
  for (const double x : {236.0, 239.0, 242.0}) {
    QPainterPath rib;
    // The ribs fan out from the shell's hinge at (239, 332) to three points across its top.
    rib.moveTo(239, 332);
    rib.lineTo(x, 322);
    art.Stroke(rib, 0.7, Rgb(0xC89A88));
  }
  // Bubbles rising by the seaweed.
  for (int i = 0; i < 16; ++i) {
    // Bubbles climb 17 px per step from y = 300, so the highest reaches about y = 37. They
    // alternate between the left seaweed (x = 48) and the right seaweed (x = 574).
    const double y = 300 - i * 17 - random.Uniform(0, 8);
    const double x = (i % 2 == 0 ? 48 : 574) + 6 * std::sin(i * 1.3) + random.Uniform(-3, 3);
    // Bubbles grow as they rise. At i = 0 the radius is between 2 and 5; at i = 15 it is between
    // 3.8 and 6.8.
    const double r = 2 + random.Uniform(0, 3) + i * 0.12;
    art.Fill(Circle(x, y, r), Rgb(0xFFFFFF, 0.18f));
    art.Stroke(Circle(x, y, r), 0.9, Rgb(0xFFFFFF, 0.6f));
    // The highlight is offset up and left by 0.35 r, giving each bubble the same light direction.
    art.Fill(Circle(x - r * 0.35, y - r * 0.35, r * 0.3), Rgb(0xFFFFFF, 0.7f));
  }
  return Opaque(art);
}

}  // namespace vidoka::content
