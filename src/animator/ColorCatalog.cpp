/*
 * Reads colour catalogues and turns their CMYK fractions into screen colours. LoadCatalog opens a
 * file, checks its size and hands the bytes to ParseCatalog. ParseCatalog checks the header line,
 * takes the second line as the title and each later non-empty line as one colour. FindCatalogs
 * loads every .lct file under a folder and sorts the results. Rgb scales each fraction to 0..255
 * and passes it to CmykToRgb.
 */
#include "animator/ColorCatalog.h"

#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <cmath>

#include "animator/PhaseItem.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::animator {

QRgb CmykToRgb(int c, int m, int y, int k) {
  // Black ink is added to each colour ink and the sum is clamped before it is inverted. For
  // example, c = 100 and k = 200 clamp to 255, giving a channel of 0. A negative sum clamps to 0,
  // giving 255.
  const auto channel = [k](int v) { return 255 - std::clamp(v + k, 0, 255); };
  return qRgb(channel(c), channel(m), channel(y));
}

QRgb TCatalogColor::Rgb() const {
  const auto scale = [](double v) {
    // Bounding the product keeps huge or out-of-range fractions within integer range before
    // rounding.
    const double scaled = std::clamp(v * 255.0, -1e6, 1e6);
    return RoundHalfEven(scaled);
  };
  return CmykToRgb(scale(Cyan), scale(Magenta), scale(Yellow), scale(Black));
}

namespace {

double ParseFraction(QByteArray field) {
  field = field.trimmed();
  // A comma is accepted as the decimal point, so "0,5" reads as 0.5.
  field.replace(',', '.');
  bool ok = false;
  const double v = field.toDouble(&ok);
  // Unreadable, infinite or NaN fields all count as 0.
  return ok && std::isfinite(v) ? v : 0.0;
}

}  // namespace

bool LoadCatalog(const QString& path, TColorCatalog& catalog, QString* error) {
  const auto fail = [&](const QString& reason) {
    if (error != nullptr) *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
  };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
  if (file.size() > kMaxCatalogFileBytes) return fail(QStringLiteral("too large for a colour catalogue"));
  // At most one byte over the limit is read. A file that grew after the size check therefore still
  // fails ParseCatalog's own limit.
  const QByteArray data = file.read(kMaxCatalogFileBytes + 1);
  // ParseCatalog's reason is prefixed with the path. Without an error pointer nothing is reported.
  if (!ParseCatalog(data, catalog, error)) return fail(error != nullptr ? *error : QString());
  catalog.Path = path;
  return true;
}

bool ParseCatalog(QByteArrayView bytes, TColorCatalog& catalog, QString* error) {
  const auto fail = [&](const QString& reason) {
    if (error != nullptr) *error = reason;
    return false;
  };
  if (bytes.size() > kMaxCatalogFileBytes) return fail(QStringLiteral("too large for a colour catalogue"));
  const QByteArray data(bytes.data(), bytes.size());
  QList<QByteArray> lines = data.split('\n');
  for (QByteArray& line : lines) {
    // Chopping a trailing carriage return lets files with CRLF line ends parse like LF ones.
    if (line.endsWith('\r')) line.chop(1);
  }
  if (lines.isEmpty() || lines[0].trimmed().compare(kCatalogHeader, Qt::CaseInsensitive) != 0) {
    return fail(QStringLiteral("not a colour catalogue"));
  }
  TColorCatalog result;
  result.Title = lines.size() > 1 ? platform::FromCp1250(lines[1].toStdString()) : QString();
  // Lines past kMaxCatalogColors colours are ignored, not rejected.
  for (qsizetype i = 2; i < lines.size() && result.Colors.size() < kMaxCatalogColors; ++i) {
    if (lines[i].trimmed().isEmpty()) continue;
    const QList<QByteArray> fields = lines[i].split('^');
    TCatalogColor color;
    // split always yields at least one field, so the name exists. Missing values read as 0, so a
    // bare name gives white.
    color.Name = platform::FromCp1250(fields[0].toStdString());
    const auto value = [&](int k) { return k < fields.size() ? ParseFraction(fields[k]) : 0.0; };
    color.Cyan = value(1);
    color.Magenta = value(2);
    color.Yellow = value(3);
    color.Black = value(4);
    result.Colors.push_back(color);
  }
  // The caller's catalogue is replaced only on success and is left untouched on failure.
  catalog = std::move(result);
  return true;
}

QList<TColorCatalog> FindCatalogs(const QString& folder) {
  QList<TColorCatalog> catalogs;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!path.endsWith(QLatin1String(".lct"), Qt::CaseInsensitive)) continue;
    TColorCatalog catalog;
    // Unreadable catalogues are skipped silently, since no error pointer is passed.
    if (LoadCatalog(path, catalog)) catalogs.push_back(std::move(catalog));
  }
  std::sort(catalogs.begin(), catalogs.end(), [](const TColorCatalog& a, const TColorCatalog& b) {
    // Titles compare without regard to case. Equal titles fall back to the path, so the order does
    // not depend on the iteration order.
    const int byTitle = a.Title.compare(b.Title, Qt::CaseInsensitive);
    return byTitle != 0 ? byTitle < 0 : a.Path < b.Path;
  });
  return catalogs;
}

}  // namespace vidoka::animator
