// The page as a picture to keep or to print: composed from the model, not
// grabbed from the window, enlarged by whole factors pixel for pixel and
// written as a PNG file safely (temporary file renamed over the target).
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace vidoka::world {

class TTurtles;

// The enlargements offered for a picture of the page.
inline constexpr std::array<int, 3> kExportScales = {1, 2, 4};

// The page bitmap, the drawing and every shown page object and, with
// `withTurtles`, every shown turtle; never the editing marks (the paint
// tools' preview and the selection frame). Page-sized, Format_ARGB32,
// opaque.
QImage ExportPicture(const TTurtles& turtles, bool withTurtles);

// `picture` enlarged `scale` times, each pixel becoming a scale x scale
// square. A scale below 1 counts as 1.
QImage Enlarged(const QImage& picture, int scale);

// Writes `picture` as a PNG file; false with the reason (naming the file, in
// the system's words) in `error`. The earlier file stays on failure.
bool SavePngFile(const QString& path, const QImage& picture, QString* error = nullptr);

// The largest rectangle of `picture`'s proportions inside `area`, centred in
// it (for printing on a sheet). Empty when either is empty.
QRect FitInto(QSize picture, const QRect& area);

}  // namespace vidoka::world
