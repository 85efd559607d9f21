/*
 * Builds the key table once and uses it for both hit testing and drawing. White keys come first in
 * the table and black keys after, so drawing in table order paints the black keys over the white
 * ones. PianoKeyAt searches the black keys first because the two overlap.
 */
#include "media/PianoKeyboard.h"

#include <QFontMetrics>
#include <QPainter>

namespace vidoka::media {
namespace {

// White key i spans x 25*i ... 25*i+24, so the 17 keys fill the 425-pixel width.
constexpr std::array<int, 17> kWhiteKeys = {38, 40, 42, 43, 45, 47, 49, 50, 52,
                                            54, 55, 57, 59, 61, 62, 64, 66};
// Left edges of the black keys, by index of kBlackKeys; key 41 at 40 ... 59 straddles the edge at
// 50 between white keys 40 and 42.
constexpr std::array<int, 12> kBlackLefts = {15, 40, 90, 115, 140, 190, 215, 265, 290, 315, 365, 390};
constexpr std::array<int, 12> kBlackKeys = {39, 41, 44, 46, 48, 51, 53, 56, 58, 60, 63, 65};

std::array<TPianoKey, kPianoKeyCount> MakeKeys() {
  std::array<TPianoKey, kPianoKeyCount> keys{};
  for (std::size_t i = 0; i < kWhiteKeys.size(); ++i) {
    keys[i] = {QRect(static_cast<int>(i) * 25, 0, 25, 100), kWhiteKeys[i], false};
  }
  for (std::size_t i = 0; i < kBlackKeys.size(); ++i) {
    keys[kWhiteKeys.size() + i] = {QRect(kBlackLefts[i], 0, 20, 55), kBlackKeys[i], true};
  }
  return keys;
}

}  // namespace

const std::array<TPianoKey, kPianoKeyCount>& PianoKeys() {
  // Built on the first call and kept for the rest of the program's run.
  static const std::array<TPianoKey, kPianoKeyCount> keys = MakeKeys();
  return keys;
}

int PianoKeyAt(QPoint point) {
  for (bool black : {true, false}) {
    for (const TPianoKey& key : PianoKeys()) {
      if (key.Black == black && key.Rect.contains(point)) return key.Key;
    }
  }
  return -1;
}

QString WhiteKeyLabel(int whiteIndex) {
  static const char* const kLabels[7] = {"C", "D", "E", "F", "G", "A", "H"};
  // Negative indices wrap too: -1 gives ((-1 % 7) + 7) % 7 = 6, "H".
  return QString::fromLatin1(kLabels[((whiteIndex % 7) + 7) % 7]);
}

void DrawPianoKeyboard(QImage& picture, int highlightedKey) {
  if (picture.size() != kPianoSize) picture = QImage(kPianoSize, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, false);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  p.setFont(font);
  const QFontMetrics metrics(font);
  int whiteIndex = 0;
  for (const TPianoKey& key : PianoKeys()) {
    const QColor face = key.Key == highlightedKey ? QColor(Qt::red) : key.Black ? QColor(Qt::black)
                                                                                : QColor(Qt::white);
    p.setPen(QColor(Qt::black));
    p.setBrush(face);
    // The rectangle's outline lies inside the key.
    const QRect r = key.Rect.adjusted(0, 0, -1, -1);
    const int corner = key.Black ? 3 : 5;
    p.drawRoundedRect(r, corner, corner);
    if (!key.Black) {
      const QString label = WhiteKeyLabel(whiteIndex++);
      // A white key's bottom() is 99, so the text starts at y 85.
      const int top = key.Rect.bottom() + 1 - 15;
      p.setPen(key.Key == highlightedKey ? QColor(Qt::white) : QColor(Qt::black));
      p.drawText(QRect(key.Rect.left(), top, key.Rect.width(), metrics.height()),
                 Qt::AlignHCenter | Qt::AlignTop, label);
    }
  }
}

}  // namespace vidoka::media
