// The paint pour: a flood fill with a tolerance of 7 in every channel,
// alpha included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <vector>

#include "world/F_FloodFill32.h"

namespace vidoka::world::test {
namespace {

// The fill as the pupil sees it described: a queue of pixels, each
// neighbour right, left, below and above taken when it is unvisited and
// close enough to the start pixel.
int ReferenceFill(QImage& image, QPoint seed, QRgb color) {
  const QRgb start = image.pixel(seed);
  auto near = [&](QRgb p) {
    return std::abs(qRed(p) - qRed(start)) <= 7.5 && std::abs(qGreen(p) - qGreen(start)) <= 7.5 &&
           std::abs(qBlue(p) - qBlue(start)) <= 7.5 && std::abs(qAlpha(p) - qAlpha(start)) <= 7.5;
  };
  std::vector<char> visited(static_cast<std::size_t>(image.width() * image.height()), 0);
  std::deque<QPoint> queue{seed};
  int count = 0;
  while (!queue.empty()) {
    const QPoint p = queue.front();
    queue.pop_front();
    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
      const QPoint n = p + d;
      if (!image.rect().contains(n)) continue;
      char& seen = visited[static_cast<std::size_t>(n.y() * image.width() + n.x())];
      if (seen || !near(image.pixel(n))) continue;
      image.setPixel(n, color);
      seen = 1;
      ++count;
      queue.push_back(n);
    }
  }
  return count;
}

QImage Blank(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// A row of two halves; the right half differs in one channel by `delta`.
TEST(FloodFillTest, EachChannelMayDifferBySevenButNotEight) {
  struct Case {
    const char* channel;
    int shift;  // bit position of the channel in 0xAARRGGBB
    int delta;
    int filled;
  };
  const Case cases[] = {
      {"alpha", 24, -7, 10}, {"alpha", 24, -8, 5}, {"red", 16, 7, 10}, {"red", 16, 8, 5},
      {"green", 8, -7, 10},  {"green", 8, 8, 5},   {"blue", 0, 7, 10}, {"blue", 0, -8, 5},
  };
  const QRgb base = qRgba(100, 100, 100, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channel << " " << c.delta);
    QImage image = Blank(10, 1, base);
    const int changed = ((base >> c.shift) & 0xFF) + c.delta;
    const QRgb other = (base & ~(0xFFu << c.shift)) | (static_cast<QRgb>(changed) << c.shift);
    for (int x = 5; x < 10; ++x) image.setPixel(x, 0, other);
    EXPECT_EQ(FloodFillTolerant(image, {0, 0}, 0xFF00FF00u), c.filled);
    EXPECT_EQ(image.pixel(c.filled - 1, 0), 0xFF00FF00u);
    if (c.filled < 10) {
      EXPECT_EQ(image.pixel(5, 0), other);
    }
  }
}

TEST(FloodFillTest, ALonePixelAndASeedOutsideChangeNothing) {
  QImage image = Blank(3, 3, 0xFF000000u);
  image.setPixel(1, 1, 0xFFFF0000u);
  const QImage before = image.copy();
  EXPECT_EQ(FloodFillTolerant(image, {1, 1}, 0xFF0000FFu), 0);
  EXPECT_EQ(FloodFillTolerant(image, {3, 0}, 0xFF0000FFu), 0);
  EXPECT_EQ(FloodFillTolerant(image, {-1, 1}, 0xFF0000FFu), 0);
  EXPECT_EQ(image, before);
}

// A fill colour close to the start colour does not make the fill run on
// into pixels that were not similar to the start.
TEST(FloodFillTest, AFillColourNearTheStartStopsAtTheSameBorder) {
  QImage image = Blank(20, 1, qRgb(100, 100, 100));
  for (int x = 10; x < 20; ++x) image.setPixel(x, 0, qRgb(112, 100, 100));
  EXPECT_EQ(FloodFillTolerant(image, {0, 0}, qRgb(106, 100, 100)), 10);
  EXPECT_EQ(image.pixel(10, 0), qRgb(112, 100, 100));
}

// The scanline fill colours exactly the pixels the queue fill colours, on
// pictures of a few close and far colours.
TEST(FloodFillTest, TheFastFillMatchesTheQueueFill) {
  std::mt19937 random(11);
  const QRgb colours[] = {qRgba(10, 10, 10, 255), qRgba(14, 12, 9, 255), qRgba(30, 10, 10, 255),
                          qRgba(10, 10, 10, 250), 0u};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const int w = 1 + static_cast<int>(random() % 40);
    const int h = 1 + static_cast<int>(random() % 40);
    QImage image(w, h, QImage::Format_ARGB32);
    // Blobs rather than noise: each pixel usually repeats its left or upper
    // neighbour.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const unsigned r = random() % 10;
        QRgb p = colours[random() % 5];
        if (r < 4 && x > 0) p = image.pixel(x - 1, y);
        if (r >= 4 && r < 8 && y > 0) p = image.pixel(x, y - 1);
        image.setPixel(x, y, p);
      }
    }
    const QPoint seed(static_cast<int>(random() % w), static_cast<int>(random() % h));
    QImage expected = image.copy();
    const int expectedCount = ReferenceFill(expected, seed, 0xFFFF00FFu);
    EXPECT_EQ(FloodFillTolerant(image, seed, 0xFFFF00FFu), expectedCount);
    ASSERT_EQ(image, expected);
  }
}

}  // namespace
}  // namespace vidoka::world::test
