/*
 * Draws the shell's small widgets: a command history list, a tab strip and a status bar. Each
 * stored history item starts with one marker character that picks the text colour and is never
 * shown. The tab strip is a pixmap built by RenderTabStrip from the fixed tab places in kTabs.
 * TTabStrip only shows that picture and emits the x of a left click, which PageAtTabX turns into a
 * page. The status bar has four panels laid out from kPanelWidths with 2-pixel gaps, plus a zoom
 * panel, and repaints only the panel whose text changed.
 */
#include "shell/ui/LogoWidgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

#include "controls/Frames.h"
#include "shell/ui/ShellResources.h"

namespace vidoka::shell::ui {

using controls::DrawSunkenFrame;
using controls::kButtonFace;
using controls::kHighlight;
using controls::kShadow;

// ---- Command history ----------------------------------------------------------

void THistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  painter->save();
  painter->fillRect(option.rect, selected ? QColor(215, 215, 215) : QColor(241, 241, 225));
  // The full stored string is read: its first character is compared with kErrorRow (red for
  // errors, black otherwise) and only the text from index 1 is drawn. An empty item gets just the
  // background.
  const QString item = index.data(kHistoryRole).toString();
  if (!item.isEmpty()) {
    painter->setFont(option.font);
    painter->setPen(item.front() == kErrorRow ? QColor(Qt::red) : QColor(Qt::black));
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.mid(1));
  }
  painter->restore();
}

QSize THistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Every row is kRowHeight tall whatever the font; only the width comes from the base delegate.
  return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

TCommandList::TCommandList(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new THistoryDelegate(this));
  setUniformItemSizes(true);
  setFocusPolicy(Qt::ClickFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, QColor(241, 241, 241));
  setPalette(pal);
}

// The strings come back with their marker characters, not as they are displayed.
QStringList TCommandList::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items.append(ItemAt(i));
  return items;
}

QString TCommandList::ItemAt(int row) const {
  const QListWidgetItem* it = item(row);
  // A row out of range gives an empty string.
  return it ? it->data(kHistoryRole).toString() : QString();
}

void TCommandList::AppendItem(const QString& text) {
  auto* it = new QListWidgetItem(this);
  it->setData(kHistoryRole, text);
  // The item's own text also leaves out the marker, so it matches what the delegate draws.
  it->setText(text.mid(1));
}

void TCommandList::SetItem(int row, const QString& text) {
  QListWidgetItem* it = item(row);
  // A missing row is ignored: SetItem never appends.
  if (!it) return;
  it->setData(kHistoryRole, text);
  it->setText(text.mid(1));
}

// ---- Tab strip -----------------------------------------------------------------

namespace {

struct TabPlace {
  TNotebookPage page;
  int left;
  int right;
};
// The x ranges of the three tabs in strip pixels, 10 pixels apart. PageAtTabX includes both ends,
// so x = 71 is Paint and x = 75 is no tab. The drawn outlines reach 6 pixels beyond each range, so
// a click on a slanted edge hits nothing.
constexpr TabPlace kTabs[] = {
    {TNotebookPage::Paint, 11, 71},
    {TNotebookPage::Turtles, 81, 141},
    {TNotebookPage::Command, 151, 211},
};

}  // namespace

std::optional<TNotebookPage> PageAtTabX(int x) {
  for (const TabPlace& tab : kTabs) {
    if (x >= tab.left && x <= tab.right) return tab.page;
  }
  return std::nullopt;
}

QPixmap RenderTabStrip(const std::array<QString, 3>& names, TNotebookPage current) {
  QPixmap pixmap(kTabStripWidth, kTabStripHeight);
  pixmap.fill(kButtonFace);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  QFont font = p.font();
  font.setPixelSize(11);
  // The front tab last, so that it lies over its neighbours.
  int order[3] = {0, 1, 2};
  // Only one tab can match, and order[i] still equals i when it does. For Paint the swap gives {2,
  // 1, 0}: Command is drawn first and Paint last.
  for (int i = 0; i < 3; ++i) {
    if (kTabs[i].page == current) std::swap(order[i], order[2]);
  }
  for (int k : order) {
    const TabPlace& tab = kTabs[k];
    const bool front = tab.page == current;
    // A tab hangs from the top edge, slanted at both sides.
    QPainterPath path;
    // The top corners sit 6 pixels outside the tab's range at y = 0 and the bottom corners at the
    // range ends. For Paint that is x from 5 to 77 at the top. The front tab hangs 3 pixels lower.
    const double l = tab.left - 6;
    const double r = tab.right + 6;
    const double bottom = front ? 27 : 24;
    path.moveTo(l, 0);
    path.lineTo(tab.left, bottom);
    path.lineTo(tab.right, bottom);
    path.lineTo(r, 0);
    path.closeSubpath();
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(front ? QColor(255, 255, 255) : QColor(212, 212, 212));
    p.drawPath(path);
    if (front) {
      // The front tab is open towards the page above it.
      p.setPen(QPen(QColor(255, 255, 255), 2));
      // A 2-pixel white line over the outline's top edge, 1 pixel in from each corner, hides the
      // border there.
      p.drawLine(QPointF(l + 1, 0.5), QPointF(r - 1, 0.5));
    }
    font.setBold(front);
    p.setFont(font);
    p.setPen(front ? QColor(0, 0, 0) : QColor(64, 64, 64));
    // The text box is 4 pixels wider than the range on each side and spans from y = 1 down to the
    // tab's bottom.
    p.drawText(QRectF(tab.left - 4, 1, tab.right - tab.left + 8, bottom - 1), Qt::AlignCenter,
               names[static_cast<std::size_t>(k)]);
  }
  // The line the tabs hang from.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(96, 96, 96));
  // The top line is drawn only left and right of the front tab, leaving a gap above it. When
  // current names none of the three tabs, no line is drawn at all.
  for (const TabPlace& tab : kTabs) {
    if (tab.page == current) {
      p.drawLine(0, 0, tab.left - 6, 0);
      p.drawLine(tab.right + 6, 0, kTabStripWidth - 1, 0);
    }
  }
  return pixmap;
}

TTabStrip::TTabStrip(QWidget* parent) : QWidget(parent) {
  setFixedSize(kTabStripWidth, kTabStripHeight);
  setCursor(Qt::PointingHandCursor);
}

void TTabStrip::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void TTabStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

void TTabStrip::mousePressEvent(QMouseEvent* event) {
  // Only the left button emits, with the x position rounded to whole pixels in widget coordinates.
  if (event->button() == Qt::LeftButton) emit Clicked(event->position().toPoint().x());
}

// ---- Status bar -------------------------------------------------------------------

TLogoStatusBar::TLogoStatusBar(QWidget* parent)
    : QWidget(parent), brand_(BrandMark()), posX_(PosXMark()), posY_(PosYMark()) {
  setFixedHeight(kHeight);
}

void TLogoStatusBar::SetPanelText(int panel, const QString& text) {
  // Only panels 0 to 3 are accepted, and text equal to what is already stored causes no repaint.
  if (panel < 0 || panel >= 4 || texts_[static_cast<std::size_t>(panel)] == text) return;
  texts_[static_cast<std::size_t>(panel)] = text;
  update(PanelRect(panel));
}

QString TLogoStatusBar::PanelText(int panel) const {
  return panel >= 0 && panel < 4 ? texts_[static_cast<std::size_t>(panel)] : QString();
}

QRect TLogoStatusBar::PanelRect(int panel) const {
  int left = 0;
  // Each earlier panel adds its width plus a 2-pixel gap: panel 2 starts at width0 + 2 + width1 +
  // 2. The panel index itself is not checked here.
  for (int i = 0; i < panel; ++i) left += kPanelWidths[static_cast<std::size_t>(i)] + 2;
  return {left, 0, kPanelWidths[static_cast<std::size_t>(panel)], height()};
}

void TLogoStatusBar::SetZoomText(const QString& text) {
  if (text == zoomText_) return;
  zoomText_ = text;
  update(ZoomPanelRect());
}

QRect TLogoStatusBar::ZoomPanelRect() const {
  const QRect last = PanelRect(3);
  // QRect::right() is left + width - 1, so the zoom panel starts 3 pixels past it, leaving a
  // 2-pixel gap like the other panels. Its width is 110.
  return {last.right() + 3, 0, 110, height()};
}

QPixmap TLogoStatusBar::BrandMark() {
  const QPixmap resource = SvgPicture(QStringLiteral(":/icons/STBVIDOKA.svg"));
  // The SVG resource is used when it loads; otherwise the turtle below is painted.
  if (!resource.isNull()) return resource;
  // A small green turtle seen from above.
  QPixmap pm(22, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 140, 60));
  p.drawEllipse(QRectF(15, 4, 6, 6));   // head
  p.drawEllipse(QRectF(3, 0.5, 4, 4));  // legs
  p.drawEllipse(QRectF(11, 0.5, 4, 4));
  p.drawEllipse(QRectF(3, 9.5, 4, 4));
  p.drawEllipse(QRectF(11, 9.5, 4, 4));
  p.setBrush(QColor(120, 190, 70));
  p.setPen(QPen(QColor(30, 100, 40), 1));
  p.drawEllipse(QRectF(1.5, 2, 15, 10));  // shell
  p.setPen(QPen(QColor(30, 100, 40), 0.8));
  p.drawLine(QPointF(9, 2.5), QPointF(9, 11.5));
  p.drawLine(QPointF(2, 7), QPointF(16, 7));
  return pm;
}

namespace {

QPixmap AxisMark(bool horizontal) {
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(0, 90, 160), 1.6));
  QPainterPath arrow;
  if (horizontal) {
    p.drawLine(QPointF(1, 6), QPointF(10, 6));
    arrow.moveTo(11.5, 6);
    arrow.lineTo(7.5, 3);
    arrow.lineTo(7.5, 9);
  } else {
    p.drawLine(QPointF(6, 11), QPointF(6, 2));
    arrow.moveTo(6, 0.5);
    arrow.lineTo(3, 4.5);
    arrow.lineTo(9, 4.5);
  }
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 90, 160));
  p.drawPath(arrow);
  return pm;
}

}  // namespace

QPixmap TLogoStatusBar::PosXMark() {
  const QPixmap resource = SvgPicture(QStringLiteral(":/icons/STBPOSX.svg"));
  // As with the brand mark, the drawn arrow is used only when the SVG resource does not load.
  return resource.isNull() ? AxisMark(true) : resource;
}

QPixmap TLogoStatusBar::PosYMark() {
  const QPixmap resource = SvgPicture(QStringLiteral(":/icons/STBPOSY.svg"));
  return resource.isNull() ? AxisMark(false) : resource;
}

void TLogoStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kButtonFace);
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  const QFontMetrics fm(font);
  for (int panel = 0; panel < 4; ++panel) {
    const QRect r = PanelRect(panel);
    DrawSunkenFrame(p, r);
    const QString& text = texts_[static_cast<std::size_t>(panel)];
    p.setPen(Qt::black);
    switch (panel) {
      case 0:
        // Panel 0 shows only the brand mark, centred horizontally; any text stored for it is never
        // drawn.
        p.drawPixmap(r.left() + (r.width() - brand_.width()) / 2, r.top() + 3, brand_);
        break;
      case 1: {
        const int w = fm.horizontalAdvance(text);
        // The text is centred horizontally, with its baseline one ascent below a point 2 pixels
        // under the panel's top.
        p.drawText(r.left() + (r.width() - w) / 2, r.top() + 2 + fm.ascent(), text);
        // Separator lines inside the panel.
        p.setPen(kShadow);
        p.drawLine(r.left(), r.top() + 1, r.left(), r.bottom() - 1);
        p.drawLine(r.right() - 2, r.top() + 1, r.right() - 2, r.bottom() - 1);
        p.setPen(kHighlight);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
        break;
      }
      default:
        // In panels 2 and 3, an empty text hides the axis mark too, but the sunken frame is still
        // drawn.
        if (!text.isEmpty()) {
          const QPixmap& mark = panel == 2 ? posX_ : posY_;
          p.drawPixmap(r.left() + 1, r.top() + 3, mark);
          p.drawText(r.left() + 1 + mark.width() + 4, r.top() + 2 + fm.ascent(), text);
        }
        break;
    }
  }
  // Unlike the four panels, the zoom panel gets no frame at all while its text is empty.
  if (!zoomText_.isEmpty()) {
    const QRect r = ZoomPanelRect();
    DrawSunkenFrame(p, r);
    p.setPen(Qt::black);
    p.drawText(r.left() + 4, r.top() + 2 + fm.ascent(), zoomText_);
  }
}

}  // namespace vidoka::shell::ui
