// The on-screen keyboard of the melody editor: 29 keys over 17 white keys of
// 25 x 100 pixels, the 12 black keys of 20 x 55 drawn over them. The key
// numbers go to the synthesizer unchanged.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace vidoka::media {

struct TPianoKey {
  QRect Rect;  // left, top, width, height
  int Key;     // 38 ... 66
  bool Black;
};

inline constexpr int kPianoKeyCount = 29;
inline constexpr int kFirstPianoKey = 38;
inline constexpr int kLastPianoKey = 66;
inline constexpr QSize kPianoSize{425, 100};

// The white keys in order, then the black keys in order.
const std::array<TPianoKey, kPianoKeyCount>& PianoKeys();
// The key number under a point of the keyboard, the black keys tried first;
// -1 when the point is on no key.
int PianoKeyAt(QPoint point);
// The label of the white key at that position among the white keys: "C",
// "D", "E", "F", "G", "A", "H", repeating.
QString WhiteKeyLabel(int whiteIndex);
// The keyboard drawn into the picture (kPianoSize), the key of that number
// in red (none for -1): white keys as white rounded rectangles (corner 5)
// with their labels centred, the top of the text 15 pixels above the key's
// bottom edge, black keys as black rounded rectangles (corner 3).
void DrawPianoKeyboard(QImage& picture, int highlightedKey);

}  // namespace vidoka::media
