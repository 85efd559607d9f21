/*
 * Renders a text of one or more lines black on white. The picture is as wide as the widest line
 * and as high as one line's height times the line count, with both sides capped at kMaxPhaseSide.
 */
#include "animator/TextObject.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "animator/AnimatorTypes.h"

namespace vidoka::animator {

QImage RenderText(const QString& text, const QFont& font, Qt::Alignment alignment) {
  static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
  const QStringList lines = text.split(lineBreak);
  const QFontMetrics metrics(font);
  int width = 1;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int lineHeight = std::max(1, metrics.height());
  width = std::min(width, kMaxPhaseSide);
  const int height = std::clamp(lineHeight * static_cast<int>(lines.size()), 1, kMaxPhaseSide);
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(0xFFFFFFFFu);
  // An empty text still splits into one empty line, and a 1 x 1 copy is returned with nothing
  // drawn on it.
  if (text.isEmpty()) return out.copy(0, 0, 1, 1);
  QPainter p(&out);
  p.setFont(font);
  p.setPen(Qt::black);
  for (int i = 0; i < lines.size(); ++i) {
    const int w = metrics.horizontalAdvance(lines[i]);
    int x = 0;
    // Centring uses half the spare width. When AlignRight is also set, right alignment wins
    // because it is tested last.
    if ((alignment & Qt::AlignHCenter) != 0) x = (width - w) / 2;
    if ((alignment & Qt::AlignRight) != 0) x = width - w;
    p.drawText(x, i * lineHeight + metrics.ascent(), lines[i]);
  }
  return out;
}

}  // namespace vidoka::animator
