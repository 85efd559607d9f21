/*
 * Loads the shell's compiled-in SVG icons, pictures and cursors through the Qt resource system.
 * Each loader first calls EnsureResources, which registers the resource bundle once per process. A
 * missing or unreadable resource gives a null icon, pixmap or cursor instead of an error. Cursors
 * are drawn at 32 x 32 and take their hot spots from a text list that is parsed on the first
 * cursor load.
 */
#include "shell/ui/ShellResources.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

// The resources live in this static library; nothing else refers to them,
// so they are registered by hand before the first use.
static void InitShellResources() { Q_INIT_RESOURCE(shell); }

namespace vidoka::shell::ui {

namespace {

void EnsureResources() {
  // The initialiser of a function-local static runs exactly once, even when several threads arrive
  // at the same time.
  static const bool done = [] {
    InitShellResources();
    return true;
  }();
  (void)done;
}

constexpr int kCursorSize = 32;

}  // namespace

QIcon ToolIcon(const QString& controlName) {
  EnsureResources();
  const QString path = QStringLiteral(":/icons/") + controlName + QStringLiteral(".svg");
  // The file is checked first so that a missing icon comes back null and callers can test
  // isNull().
  if (!QFile::exists(path)) return QIcon();
  return QIcon(path);
}

QPixmap SvgPicture(const QString& resource, const QSize& size) {
  EnsureResources();
  if (!QFile::exists(resource)) return QPixmap();
  QSvgRenderer renderer(resource);
  if (!renderer.isValid()) return QPixmap();
  // An invalid or empty requested size falls back to the SVG's own size; when that is empty too,
  // the result is a null pixmap.
  const QSize pictureSize = size.isValid() && !size.isEmpty() ? size : renderer.defaultSize();
  if (pictureSize.isEmpty()) return QPixmap();
  QPixmap pixmap(pictureSize);
  // The transparent fill keeps the parts the SVG leaves unpainted clear.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pictureSize)));
  return pixmap;
}

QHash<QString, QPoint> ParseHotSpots(const QString& text) {
  QHash<QString, QPoint> spots;
  static const QRegularExpression separators(QStringLiteral("[\\s,=:;]+"));
  for (const QString& raw : text.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QLatin1String("//"))) continue;
    const QStringList parts = line.split(separators, Qt::SkipEmptyParts);
    // A line such as "cursor_pencil = 3, 28" splits into three parts and gives CURSOR_PENCIL at
    // (3, 28); any parts after the third are ignored.
    if (parts.size() < 3) continue;
    bool okX = false;
    bool okY = false;
    const int x = parts[1].toInt(&okX);
    const int y = parts[2].toInt(&okY);
    if (!okX || !okY) continue;
    // Names are upper-cased so that lookups ignore case; a later line for the same name replaces
    // the earlier one.
    spots.insert(parts[0].toUpper(), QPoint(x, y));
  }
  return spots;
}

QCursor LoadCursorResource(const QString& name, bool* found) {
  EnsureResources();
  // The list is read once per process; if it cannot be opened, every cursor gets its hot spot at
  // (0, 0).
  static const QHash<QString, QPoint> spots = [] {
    QFile file(QStringLiteral(":/cursors/hotspots.txt"));
    if (!file.open(QIODevice::ReadOnly)) return QHash<QString, QPoint>();
    return ParseHotSpots(QString::fromUtf8(file.readAll()));
  }();
  const QPixmap picture =
      SvgPicture(QStringLiteral(":/cursors/") + name + QStringLiteral(".svg"), QSize(kCursorSize, kCursorSize));
  if (found) *found = !picture.isNull();
  if (picture.isNull()) return QCursor();
  // The hot spot is in the 32 x 32 picture's pixels; a cursor missing from the list gets the
  // top-left corner.
  const QPoint spot = spots.value(name.toUpper(), QPoint(0, 0));
  return QCursor(picture, spot.x(), spot.y());
}

}  // namespace vidoka::shell::ui
