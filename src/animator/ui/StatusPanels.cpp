/*
 * Draws six sunken panels across a fixed 20-pixel bar and repaints only when a panel's text really
 * changes. Panels 0 to 4 take the widths in kWidths, and panel 5 takes what is left of the bar.
 * Panel 0 shows a drawn disc instead of its text.
 */
#include "animator/ui/StatusPanels.h"

#include <QPainter>

#include "controls/Frames.h"

namespace vidoka::animator::ui {

namespace {

// Panel widths; the last takes the rest.
constexpr int kWidths[] = {24, 80, 60, 60, 60};

}  // namespace

TStatusPanels::TStatusPanels(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  setFixedHeight(20);
}

void TStatusPanels::SetText(int panel, const QString& text) {
  // Out-of-range panels and unchanged text are ignored, so frequent pointer updates cost no
  // repaint.
  if (panel < 0 || panel >= kPanels || texts_[static_cast<size_t>(panel)] == text) return;
  texts_[static_cast<size_t>(panel)] = text;
  update();
}

void TStatusPanels::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), controls::kButtonFace);
  int x = 0;
  for (int i = 0; i < kPanels; ++i) {
    // With a 400-pixel bar, the first five panels take 284 pixels and the last gets 116; a bar
    // narrower than 284 gives it 0.
    const int w = i < kPanels - 1 ? kWidths[i] : std::max(0, width() - x);
    // Each panel is two pixels narrower than its slot, which leaves a gap between panels.
    const QRect r(x, 1, w - 2, height() - 2);
    controls::DrawSunkenFrame(p, r);
    p.setPen(Qt::black);
    if (i == 0) {
      // The program's glyph: a small turtle-green disc with a film frame.
      p.setBrush(QColor(0, 128, 0));
      p.drawEllipse(r.adjusted(5, 3, -5, -3));
      p.setBrush(Qt::NoBrush);
    } else {
      const Qt::Alignment align = i == 1 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
      p.drawText(r.adjusted(4, 0, -2, 0), align, texts_[static_cast<size_t>(i)]);
    }
    x += w;
  }
}

void TStatusPanels::mouseDoubleClickEvent(QMouseEvent*) { emit DoubleClicked(); }

}  // namespace vidoka::animator::ui
