// The main window's self-drawn controls: the command history, the tab strip
// under the notebook and the status bar.
#pragma once

#include <QColor>
#include <QListWidget>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <optional>

namespace vidoka::shell::ui {

// ---- Command history ----------------------------------------------------------

// Kinds of history rows, told apart by the first character of the item.
inline constexpr QChar kCommandRow = u'.';
inline constexpr QChar kErrorRow = u'!';
// The whole item (kind character and text) is kept under this role; the
// display text is the text alone.
inline constexpr int kHistoryRole = Qt::UserRole;

// Fills a row (215, 215, 215 when selected, else 241, 241, 225) and draws
// its text at the top-left corner: red for error rows, black for commands.
class THistoryDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 16;

  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// `ListCommand`: bold, light grey, not a tab stop.
class TCommandList : public QListWidget {
  Q_OBJECT

 public:
  explicit TCommandList(QWidget* parent = nullptr);

  // Every item as stored (kind character first).
  QStringList Items() const;
  QString ItemAt(int row) const;
  // Appends an item as stored.
  void AppendItem(const QString& item);
  // Replaces the item of a row.
  void SetItem(int row, const QString& item);
};

// ---- Tab strip -----------------------------------------------------------------

// The notebook's pages, by the names the window uses to tell them apart.
enum class TNotebookPage { Command, Paint, Turtles };

inline constexpr int kTabStripWidth = 227;
inline constexpr int kTabStripHeight = 30;

// The page a click at x (in the strip) selects: 11..71 "Paint", 81..141
// "Turtles", 151..211 "Command"; none elsewhere.
std::optional<TNotebookPage> PageAtTabX(int x);

// The strip picture with `current` shown as the front tab. `names` holds the
// page names in strip order: Paint, Turtles, Command.
QPixmap RenderTabStrip(const std::array<QString, 3>& names, TNotebookPage current);

// `ImgKey`: shows one strip picture and reports clicks by x.
class TTabStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TTabStrip(QWidget* parent = nullptr);
  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }

 signals:
  void Clicked(int x);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
};

// ---- Status bar -------------------------------------------------------------------

// Four owner-drawn panels, 60, 60, 50 and 50 pixels wide: the brand mark,
// the "modified" text, and the pointer's x and y with their icons.
class TLogoStatusBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 19;
  static constexpr std::array<int, 4> kPanelWidths = {60, 60, 50, 50};

  explicit TLogoStatusBar(QWidget* parent = nullptr);

  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;
  QRect PanelRect(int panel) const;
  // The view zoom, in a panel of its own after the others that shows only
  // while the text is not empty.
  void SetZoomText(const QString& text);
  QString ZoomText() const { return zoomText_; }
  QRect ZoomPanelRect() const;

  // The status pictures, drawn once: "STBVIDOKA", "STBPOSX", "STBPOSY".
  static QPixmap BrandMark();
  static QPixmap PosXMark();
  static QPixmap PosYMark();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QString, 4> texts_;
  QString zoomText_;
  QPixmap brand_;
  QPixmap posX_;
  QPixmap posY_;
};

}  // namespace vidoka::shell::ui
