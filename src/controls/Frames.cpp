/*
 * Draws a one-pixel sunken border: the shadow colour along the top and left edges, the highlight
 * colour along the right and bottom.
 */
#include "controls/Frames.h"

#include <QPainter>

namespace vidoka::controls {

void DrawSunkenFrame(QPainter& p, const QRect& r) {
  p.setPen(kShadow);
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  p.setPen(kHighlight);
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

}  // namespace vidoka::controls
