// The shell's pictures compiled into the program: tool-bar icons
// (":/icons/<control>.svg"), cursors (":/cursors/<CURSOR_NAME>.svg" with
// their hot spots in ":/cursors/hotspots.txt") and the splash picture
// (":/splash.svg"). Every loader answers "nothing" for a picture that is
// not there, so the windows work without them.
#pragma once

#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QString>

namespace vidoka::shell::ui {

// The icon of a control by its name ("btnNew"); a null icon when missing.
QIcon ToolIcon(const QString& controlName);

// An SVG resource drawn at the size (an invalid size: the picture's own);
// a null pixmap when missing.
QPixmap SvgPicture(const QString& resource, const QSize& size = QSize());

// The hot spots of a hot-spot list: one cursor a line, its name followed by
// x and y (separated by blanks, commas, '=' or ':'); lines beginning with
// '#' or "//" and lines that do not read are skipped.
QHash<QString, QPoint> ParseHotSpots(const QString& text);

// A cursor resource by name ("CURSOR_PENCIL"), 32 x 32 with its hot spot;
// nullopt-like: `found` tells whether the resource exists.
QCursor LoadCursorResource(const QString& name, bool* found = nullptr);

}  // namespace vidoka::shell::ui
