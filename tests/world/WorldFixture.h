// A turtle set on a fresh page, with helpers to look at its bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <utility>

#include "world/Turtle.h"

namespace vidoka::world::test {

using Points = std::set<std::pair<int, int>>;

// Every pixel of a bitmap whose alpha is not 0.
inline Points OpaquePixels(const QImage& image) {
  Points points;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) points.insert({x, y});
    }
  }
  return points;
}

// Every pixel of a bitmap that differs from `colour` (alpha ignored).
inline Points PixelsNot(const QImage& image, QRgb colour) {
  Points points;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFFu) != (colour & 0xFFFFFFu)) points.insert({x, y});
    }
  }
  return points;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    turtles.Random.seed(7);
    first = turtles.NewTurtle("", 0, 0, 0);
    turtles.Modified = false;
  }

  QImage& Drawing() { return turtles.DrawLayer()->Bitmap; }
  QImage& Page() { return turtles.View.Page; }

  TTurtles turtles;
  TTurtle* first = nullptr;
};

}  // namespace vidoka::world::test
