#include "shell/ui/LogoWidgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

#include "shell/ui/ShellResources.h"
#include "world/Gallery.h"

namespace vidoka::shell::ui {

namespace {

const QColor kButtonFace(240, 240, 240);
const QColor kShadow(160, 160, 160);
const QColor kHighlight(255, 255, 255);

// A one-pixel sunken frame just inside the rectangle.
void DrawSunkenFrame(QPainter& p, const QRect& r) {
  p.setPen(kShadow);
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  p.setPen(kHighlight);
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

}  // namespace

// ---- Command history ----------------------------------------------------------

void THistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  painter->save();
  painter->fillRect(option.rect, selected ? QColor(215, 215, 215) : QColor(241, 241, 225));
  const QString item = index.data(kHistoryRole).toString();
  if (!item.isEmpty()) {
    painter->setFont(option.font);
    painter->setPen(item.front() == kErrorRow ? QColor(Qt::red) : QColor(Qt::black));
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.mid(1));
  }
  painter->restore();
}

QSize THistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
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

QStringList TCommandList::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items.append(ItemAt(i));
  return items;
}

QString TCommandList::ItemAt(int row) const {
  const QListWidgetItem* it = item(row);
  return it ? it->data(kHistoryRole).toString() : QString();
}

void TCommandList::AppendItem(const QString& text) {
  auto* it = new QListWidgetItem(this);
  it->setData(kHistoryRole, text);
  it->setText(text.mid(1));
}

void TCommandList::SetItem(int row, const QString& text) {
  QListWidgetItem* it = item(row);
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
  for (int i = 0; i < 3; ++i) {
    if (kTabs[i].page == current) std::swap(order[i], order[2]);
  }
  for (int k : order) {
    const TabPlace& tab = kTabs[k];
    const bool front = tab.page == current;
    // A tab hangs from the top edge, slanted at both sides.
    QPainterPath path;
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
      p.drawLine(QPointF(l + 1, 0.5), QPointF(r - 1, 0.5));
    }
    font.setBold(front);
    p.setFont(font);
    p.setPen(front ? QColor(0, 0, 0) : QColor(64, 64, 64));
    p.drawText(QRectF(tab.left - 4, 1, tab.right - tab.left + 8, bottom - 1), Qt::AlignCenter,
               names[static_cast<std::size_t>(k)]);
  }
  // The line the tabs hang from.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(96, 96, 96));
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
  if (event->button() == Qt::LeftButton) emit Clicked(event->position().toPoint().x());
}

// ---- Status bar -------------------------------------------------------------------

TLogoStatusBar::TLogoStatusBar(QWidget* parent)
    : QWidget(parent), brand_(BrandMark()), posX_(PosXMark()), posY_(PosYMark()) {
  setFixedHeight(kHeight);
}

void TLogoStatusBar::SetPanelText(int panel, const QString& text) {
  if (panel < 0 || panel >= 4 || texts_[static_cast<std::size_t>(panel)] == text) return;
  texts_[static_cast<std::size_t>(panel)] = text;
  update(PanelRect(panel));
}

QString TLogoStatusBar::PanelText(int panel) const {
  return panel >= 0 && panel < 4 ? texts_[static_cast<std::size_t>(panel)] : QString();
}

QRect TLogoStatusBar::PanelRect(int panel) const {
  int left = 0;
  for (int i = 0; i < panel; ++i) left += kPanelWidths[static_cast<std::size_t>(i)] + 2;
  return {left, 0, kPanelWidths[static_cast<std::size_t>(panel)], height()};
}

QPixmap TLogoStatusBar::BrandMark() {
  const QPixmap resource = SvgPicture(QStringLiteral(":/icons/STBVIDOKA.svg"));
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
        p.drawPixmap(r.left() + (r.width() - brand_.width()) / 2, r.top() + 3, brand_);
        break;
      case 1: {
        const int w = fm.horizontalAdvance(text);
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
        if (!text.isEmpty()) {
          const QPixmap& mark = panel == 2 ? posX_ : posY_;
          p.drawPixmap(r.left() + 1, r.top() + 3, mark);
          p.drawText(r.left() + 1 + mark.width() + 4, r.top() + 2 + fm.ascent(), text);
        }
        break;
    }
  }
}

// ---- "Paint" page pictures ----------------------------------------------------

const std::array<QRgb, 32>& PaintPalette() {
  static const std::array<QRgb, 32> palette = {
      qRgb(0, 0, 0),       qRgb(64, 64, 64),    qRgb(128, 128, 128), qRgb(192, 192, 192),
      qRgb(224, 224, 224), qRgb(255, 255, 255), qRgb(128, 0, 0),     qRgb(255, 0, 0),
      qRgb(255, 128, 0),   qRgb(255, 255, 0),   qRgb(0, 80, 32),     qRgb(0, 128, 0),
      qRgb(0, 160, 64),    qRgb(0, 255, 0),     qRgb(0, 0, 128),     qRgb(0, 0, 255),
      qRgb(0, 160, 255),   qRgb(0, 255, 255),   qRgb(128, 0, 128),   qRgb(255, 0, 255),
      qRgb(255, 160, 155), qRgb(255, 192, 192), qRgb(128, 64, 0),    qRgb(192, 112, 0),
      qRgb(224, 224, 192), qRgb(128, 128, 0),   qRgb(160, 192, 144), qRgb(128, 224, 180),
      qRgb(0, 128, 128),   qRgb(96, 160, 192),  qRgb(128, 64, 112),  qRgb(224, 0, 112),
  };
  return palette;
}

TPenSizePicker::TPenSizePicker(QWidget* parent) : QWidget(parent) {}

void TPenSizePicker::SetPenSize(int size) {
  penSize_ = size;
  update();
}

void TPenSizePicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kButtonFace);
  DrawSunkenFrame(p, rect());
  const int h = height();
  for (int n = 0; n < 5; ++n) {
    const int size = 1 + 2 * n;
    const int barHeight = 4 + 2 * n;
    const int centre = (2 * n + 1) * h / 10;
    const QRect bar(3, centre - barHeight / 2, width() - 4 - 3, barHeight);
    p.fillRect(bar, Qt::black);
    // A 2-pixel outline: yellow for the current size.
    p.setPen(QPen(size == penSize_ ? QColor(Qt::yellow) : kButtonFace, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar.adjusted(0, 0, -1, -1));
  }
}

TColorShape::TColorShape(QWidget* parent) : QWidget(parent) {}

void TColorShape::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void TColorShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), color_);
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TPaletteBox::TPaletteBox(QWidget* parent) : QWidget(parent) { setCursor(Qt::CrossCursor); }

void TPaletteBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = PaintPalette();
  const double w = width();
  const double h = height();
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 16; ++c) {
      const int x0 = static_cast<int>(std::lround(c * w / 16));
      const int x1 = static_cast<int>(std::lround((c + 1) * w / 16));
      const int y0 = static_cast<int>(std::lround(r * h / 2));
      const int y1 = static_cast<int>(std::lround((r + 1) * h / 2));
      const QRect cell(x0, y0, x1 - x0, y1 - y0);
      p.fillRect(cell, QColor::fromRgb(palette[static_cast<std::size_t>(r * 16 + c)]));
      p.setPen(Qt::white);
      p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
  }
  DrawSunkenFrame(p, rect());
}

// ---- "Turtles" page: the costume gallery ----------------------------------------

TClothesBox::TClothesBox(QWidget* parent) : QWidget(parent) {}

void TClothesBox::SetStart(int start) {
  start_ = start;
  update();
}

void TClothesBox::SetSelection(int selection) {
  selection_ = selection;
  update();
}

void TClothesBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const int count = gallery_ ? gallery_->Count() : 0;
  if (start_ < 0 || start_ >= count) return;
  for (int k = 0; start_ + k < count && world::kGalleryCell * k <= width(); ++k) {
    const int entry = start_ + k;
    const auto& item = gallery_->Entries[static_cast<std::size_t>(entry)];
    const int x = world::kGalleryCell * k;
    if (item && !item->Thumbnail.isNull()) p.drawImage(x, 5, item->Thumbnail);
    if (entry == selection_) {
      p.setPen(Qt::red);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(QPoint(x + 1, 1), QPoint(x + 39, height() - 1)));
    }
  }
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TClothesBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Pressed(event->position().toPoint().x());
}

void TClothesBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace vidoka::shell::ui
