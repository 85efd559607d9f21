// The background pictures shipped in the Background folder: page-sized
// scenes that LOADPIC and the open-background button put behind the
// drawing. Each keeps its middle calm, so what the turtles draw stays easy
// to see.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace vidoka::content {

// The size of the page at start-up.
inline constexpr int kBackgroundWidth = 600;
inline constexpr int kBackgroundHeight = 350;

struct TBackground {
  QString Name;  // the file is Name + ".jpg"
  std::function<QImage()> Draw;
};

// Every background, in file name order.
const std::vector<TBackground>& Backgrounds();

// The scenes (Format_RGB32, kBackgroundWidth x kBackgroundHeight).
QImage DrawMeadow();
QImage DrawNight();
QImage DrawSea();

}  // namespace vidoka::content
