/*
 * Defines the shared cartoon helpers and assembles costume strips. Costumes() lists every costume
 * with its size, phase count and drawing function, sorted by name. DrawCostume calls a costume's
 * drawing once per phase, each time on a fresh TArt, turns each phase into a keyed image, and
 * copies it into its slot in a strip filled with the key colour.
 */
#include "Costumes.h"

#include <algorithm>

namespace vidoka::content {

namespace {

// Drawn at six samples a pixel in each direction.
constexpr int kScale = 6;

}  // namespace

const TColour kInk = Rgb(0x2A2A38);
// Slightly below pure white, so drawn white never equals the white key colour.
const TColour kWhite = Rgb(0xFDFDFD);

void Tube(TArt& art, const QPainterPath& path, double width, const TColour& colour) {
  // Ink is stroked wider first, then the colour on top, leaving a border kLine wide on each side.
  art.Stroke(path, width + 2 * kLine, kInk);
  art.Stroke(path, width, colour);
}

void Eye(TArt& art, double cx, double cy, double r, double pupil) {
  art.FillOutlined(Circle(cx, cy, r), kWhite, kLine * 0.8, kInk);
  // The pupil sits 0.15 r below the centre and the highlight up and to the left, so every eye
  // looks the same way.
  art.Fill(Circle(cx, cy + r * 0.15, pupil), kInk);
  art.Fill(Circle(cx - pupil * 0.35, cy - pupil * 0.2, pupil * 0.38), kWhite);
}

void Bead(TArt& art, double cx, double cy, double rx, double ry) {
  art.Fill(Ellipse(cx, cy, rx, ry), kInk);
  art.Fill(Ellipse(cx - rx * 0.35, cy - ry * 0.4, rx * 0.38, ry * 0.3), kWhite);
}

const std::vector<TCostume>& Costumes() {
  static const std::vector<TCostume> costumes = [] {
    std::vector<TCostume> list = {
        {QStringLiteral("ball"), 32, 32, 1, DrawBall},
        {QStringLiteral("bee"), 48, 48, 1, DrawBee},
        {QStringLiteral("bird"), 48, 48, 1, DrawBird},
        {QStringLiteral("birdflap"), 48, 48, 4, DrawBird},
        {QStringLiteral("bluefish"), 48, 48, 1, DrawBlueFish},
        {QStringLiteral("butterfly"), 48, 48, 1, DrawButterfly},
        {QStringLiteral("butterflyflap"), 48, 48, 4, DrawButterfly},
        {QStringLiteral("car"), 48, 48, 1, DrawCar},
        {QStringLiteral("cat"), 48, 48, 1, DrawCat},
        {QStringLiteral("crab"), 48, 48, 1, DrawCrab},
        {QStringLiteral("dog"), 48, 48, 1, DrawDog},
        {QStringLiteral("fish"), 48, 48, 1, DrawFish},
        {QStringLiteral("fishswim"), 48, 48, 4, DrawFish},
        {QStringLiteral("flower"), 48, 48, 1, DrawFlower},
        {QStringLiteral("ghost"), 48, 48, 1, DrawGhost},
        {QStringLiteral("house"), 48, 48, 1, DrawHouse},
        {QStringLiteral("jellyfish"), 48, 48, 1, DrawJellyfish},
        {QStringLiteral("ladybug"), 48, 48, 1, DrawLadybug},
        {QStringLiteral("robot"), 48, 48, 1, DrawRobot},
        {QStringLiteral("robotdance"), 48, 48, 4, DrawRobot},
        {QStringLiteral("rocket"), 48, 48, 1, DrawRocket},
        {QStringLiteral("star"), 40, 40, 1, DrawStar},
        {QStringLiteral("turtle"), 48, 48, 1, DrawTurtle},
        {QStringLiteral("twinkle"), 40, 40, 4, DrawStar},
        {QStringLiteral("ufo"), 48, 48, 1, DrawUfo},
    };
    // Sorted by QString's comparison, so the list matches file name order however the entries
    // above are written.
    std::sort(list.begin(), list.end(), [](const TCostume& a, const TCostume& b) { return a.Name < b.Name; });
    return list;
  }();
  return costumes;
}

QImage DrawCostume(const TCostume& costume) {
  // The strip is Width × Phases wide. Example: birdflap is 48 × 4 = 192 px, and phase 2 starts at
  // x = 96.
  QImage strip(costume.Width * costume.Phases, costume.Height, QImage::Format_RGB32);
  strip.fill(kCostumeKey);
  for (int phase = 0; phase < costume.Phases; ++phase) {
    // A fresh TArt for each phase, so no phase draws over the one before.
    TArt art(costume.Width, costume.Height, kScale);
    costume.Draw(art, phase);
    const QImage picture = art.KeyedImage(kCostumeKey);
    for (int y = 0; y < costume.Height; ++y) {
      const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      auto* to = reinterpret_cast<QRgb*>(strip.scanLine(y)) + phase * costume.Width;
      std::copy(from, from + costume.Width, to);
    }
  }
  return strip;
}

}  // namespace vidoka::content
