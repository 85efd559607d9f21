/*
 * Shows the phase list as a vertical column of rows, one kStripRow-tall row per phase, scrolled
 * vertically only. Row geometry comes from TPhaseList's static helpers (StripRange, ScrollToShow,
 * StripRowAt), and each paint stores the current top offset in list_.StripTop. A left click goes
 * to list_.StripClick with its modifier, then the strip repaints and emits SelectionChanged. A
 * right click asks for a menu, and a double click asks for the phase time.
 */
#include "animator/ui/PhaseStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "animator/PhaseList.h"

namespace vidoka::animator::ui {

TPhaseStrip::TPhaseStrip(TPhaseList& list, QWidget* parent) : QAbstractScrollArea(parent), list_(list) {
  setObjectName(QStringLiteral("pbPhases"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFixedWidth(90);
  Refresh();
}

void TPhaseStrip::Refresh() {
  const int h = viewport()->height();
  // The range lets the end of the strip reach the bottom of the viewport.
  verticalScrollBar()->setRange(0, std::max(0, list_.StripRange() - h));
  verticalScrollBar()->setPageStep(h);
  verticalScrollBar()->setSingleStep(TPhaseList::kStripRow / 3);
  viewport()->update();
}

void TPhaseStrip::ShowRow(int row) {
  // Refresh comes first, so a newly added row lies within the range before it is scrolled to.
  Refresh();
  verticalScrollBar()->setValue(
      TPhaseList::ScrollToShow(row, verticalScrollBar()->value(), viewport()->height()));
}

QPoint TPhaseStrip::RowCentre(int row) const {
  return {viewport()->width() / 2, TPhaseList::kStripRow * row + 30 - verticalScrollBar()->value()};
}

void TPhaseStrip::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Refresh();
}

void TPhaseStrip::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), QColor::fromRgb(kBackColor));
  const int top = -verticalScrollBar()->value();
  // The list sees the scroll offset of the most recent paint.
  list_.StripTop = top;
  QFont font = p.font();
  font.setPixelSize(9);
  for (int i = 0; i < list_.Count(); ++i) {
    const TPhaseItem& item = list_.Phase(i);
    const int y = top + TPhaseList::kStripRow * i + 5;
    // Rows wholly above or below the viewport are skipped; a cell is 70 pixels tall.
    if (y > viewport()->height() || y + 70 < 0) continue;
    // Centres the 50-pixel-wide thumbnail in the viewport.
    const int x = (viewport()->width() - 50) / 2;
    const QRect cell(x - 3, y - 3, 57, 70);
    if (item.Selected) {
      p.setPen(Qt::white);
      p.setBrush(QColor(156, 187, 218));
      p.drawRect(cell.adjusted(0, 0, -1, -1));
    } else {
      p.fillRect(cell, QColor(131, 156, 156));
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x - 1, y - 1, 51, 51));
    p.drawImage(QPoint(x, y), item.Thumbnail);
    font.setBold(true);
    p.setFont(font);
    const QString number = QString::number(item.Number) + u'.';
    p.drawText(QPoint(x + 1, y + 62), number);
    // Drawing the number twice, one pixel apart, thickens it beyond what bold gives at 9 pixels.
    p.drawText(QPoint(x + 2, y + 62), number);
    font.setBold(false);
    p.setFont(font);
    const QString delay = QString::number(item.Delay);
    const int width = p.fontMetrics().horizontalAdvance(delay);
    // The delay is right-aligned to x+48; the clock is placed relative to its measured width.
    p.drawText(QPoint(x + 48 - width, y + 62), delay);
    // The timer glyph: a small clock face left of the time.
    const QRect clock(x + 48 - width - 9, y + 55, 7, 7);
    p.drawEllipse(clock);
    p.drawLine(clock.center(), clock.center() + QPoint(0, -2));
  }
}

void TPhaseStrip::mousePressEvent(QMouseEvent* event) {
  // The row is worked out before the button is checked; a right click asks for the menu wherever
  // it lands.
  const int row = TPhaseList::StripRowAt(event->position().toPoint().y(), verticalScrollBar()->value());
  if (event->button() == Qt::RightButton) {
    emit MenuRequested(event->globalPosition().toPoint());
    return;
  }
  // Clicks below the last row, and buttons other than left, change nothing.
  if (event->button() != Qt::LeftButton || row < 0 || row >= list_.Count()) return;
  TStripClick how = TStripClick::Plain;
  // When Ctrl and Shift are both held, Ctrl wins.
  if ((event->modifiers() & Qt::ControlModifier) != 0) {
    how = TStripClick::Ctrl;
  } else if ((event->modifiers() & Qt::ShiftModifier) != 0) {
    how = TStripClick::Shift;
  }
  list_.StripClick(row, how);
  viewport()->update();
  emit SelectionChanged();
}

void TPhaseStrip::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of the pair has already gone through mousePressEvent and set the selection.
  if (event->button() == Qt::LeftButton) emit PhaseTimeRequested();
}

}  // namespace vidoka::animator::ui
