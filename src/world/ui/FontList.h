// The face list of the label dialog (`cbFontname`): every font family of
// the screen, each item drawn in its own face.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QStyledItemDelegate>

namespace vidoka::world::ui {

// Draws each item's text in the face the item names.
class TFontItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The font an item is drawn in: its face at the list's own size.
  static QFont ItemFont(const QString& family, const QFont& base);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TFontList : public QComboBox {
  Q_OBJECT

 public:
  explicit TFontList(QWidget* parent = nullptr);
  // Fills the list with the screen's font families, sorted; the current
  // face stays chosen when it is among them.
  void FillScreenFonts();
  // Chooses the face; when the list lacks it, the face is added first, so
  // that the face of an edited label always shows.
  void SelectFace(const QString& family);
  QString Face() const { return currentText(); }
};

}  // namespace vidoka::world::ui
