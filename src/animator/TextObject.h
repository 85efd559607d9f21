// Text objects of the editor: a text rendered black on white, as wide as
// its widest line and as high as its lines together, each line placed left,
// centred or right.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace vidoka::animator {

// An empty text gives a 1 x 1 white picture. Lines are split at CR, LF or
// CR LF. The picture is limited to kMaxPhaseSide on each side.
QImage RenderText(const QString& text, const QFont& font, Qt::Alignment alignment);

}  // namespace vidoka::animator
