/*
 * Fills a combo box with the screen's font families and draws each entry in its own face. The
 * delegate lets the style paint the item's background and selection with the text blanked, then
 * writes the family name itself in that face. sizeHint measures with the same font.
 * FillScreenFonts rebuilds the list and keeps the current face through SelectFace, which adds any
 * face the list lacks.
 */
#include "world/ui/FontList.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QStyle>

namespace vidoka::world::ui {

QFont TFontItemDelegate::ItemFont(const QString& family, const QFont& base) {
  QFont font(base);
  // Only the family is replaced; the size and style of the list's font are kept.
  font.setFamilies({family});
  return font;
}

void TFontItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QString family = opt.text;
  // The text is cleared so the style paints only the background and selection, not the name in the
  // list's default font.
  opt.text.clear();
  const QWidget* widget = opt.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  painter->save();
  painter->setFont(ItemFont(family, option.font));
  painter->setPen(opt.palette.color(
      (opt.state & QStyle::State_Selected) != 0 ? QPalette::HighlightedText : QPalette::Text));
  // Insets of 4 pixels on the left and 2 on the right; sizeHint adds 8 pixels to the width to
  // leave room for them.
  painter->drawText(opt.rect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, family);
  painter->restore();
}

QSize TFontItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QString family = index.data(Qt::DisplayRole).toString();
  const QFontMetrics metrics(ItemFont(family, option.font));
  // The padding of 8 and 4 pixels keeps the inset text inside the item.
  return {metrics.horizontalAdvance(family) + 8, metrics.height() + 4};
}

TFontList::TFontList(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("cbFontname"));
  setItemDelegate(new TFontItemDelegate(this));
  setMaxVisibleItems(12);
}

void TFontList::FillScreenFonts() {
  // Read before clear(), which empties the current text.
  const QString current = currentText();
  QStringList families = QFontDatabase::families();
  families.removeDuplicates();
  families.sort(Qt::CaseInsensitive);
  clear();
  addItems(families);
  if (!current.isEmpty()) SelectFace(current);
}

void TFontList::SelectFace(const QString& family) {
  if (family.isEmpty()) return;
  // MatchFixedString compares whole strings without regard to case, so "arial" finds "Arial".
  int index = findText(family, Qt::MatchFixedString);
  if (index < 0) {
    addItem(family);
    index = count() - 1;
  }
  setCurrentIndex(index);
}

}  // namespace vidoka::world::ui
