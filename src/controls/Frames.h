// The frame and face colours the self-drawn controls share.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace vidoka::controls {

inline const QColor kButtonFace(240, 240, 240);
inline const QColor kShadow(160, 160, 160);
inline const QColor kHighlight(255, 255, 255);

// A one-pixel sunken frame just inside the rectangle.
void DrawSunkenFrame(QPainter& p, const QRect& r);

}  // namespace vidoka::controls
