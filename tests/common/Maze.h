// A perfect maze of one-pixel corridors (randomised depth-first carving):
// black walls, white corridors. The kind of area that sends a scanline fill
// up, down and back many times; shared by the fill tests and benchmarks.
#pragma once

#include <QImage>

#include <random>
#include <utility>
#include <vector>

namespace vidoka::test {

inline QImage Maze(int width, int height, unsigned seed) {
  constexpr QRgb kWall = 0xFF000000u;
  constexpr QRgb kCorridor = 0xFFFFFFFFu;
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(kWall);
  const int cellsX = (width - 1) / 2, cellsY = (height - 1) / 2;
  if (cellsX <= 0 || cellsY <= 0) return image;
  std::vector<char> seen(static_cast<size_t>(cellsX * cellsY), 0);
  std::mt19937 random(seed);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0] = 1;
  image.setPixel(1, 1, kCorridor);
  while (!stack.empty()) {
    const auto [cx, cy] = stack.back();
    std::pair<int, int> next[4];
    int n = 0;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int nx = cx + dx, ny = cy + dy;
      if (nx >= 0 && ny >= 0 && nx < cellsX && ny < cellsY && !seen[static_cast<size_t>(ny * cellsX + nx)])
        next[n++] = {nx, ny};
    }
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    const auto [nx, ny] = next[std::uniform_int_distribution<int>(0, n - 1)(random)];
    seen[static_cast<size_t>(ny * cellsX + nx)] = 1;
    image.setPixel(cx + nx + 1, cy + ny + 1, kCorridor);  // the wall between the two cells
    image.setPixel(2 * nx + 1, 2 * ny + 1, kCorridor);
    stack.emplace_back(nx, ny);
  }
  return image;
}

}  // namespace vidoka::test
