// make_content: draws the costumes and backgrounds and builds the sample
// projects that ship in data/ (Clothes/, Background/ and the .lgx files of
// Logo/). The same sources always give the same bytes: no clock, fixed
// random seeds, our own blending.
//
//   make_content                 write the files into data/
//   make_content --check         exit 1 when data/ differs from what would be written
//   make_content --preview DIR   also write enlarged PNG previews of every picture to DIR
//   make_content --data DIR      use DIR instead of the source tree's data/
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

#include "Backgrounds.h"
#include "Costumes.h"
#include "Projects.h"
#include "platform/qt/BmpFile.h"

using namespace vidoka;
using namespace vidoka::content;

namespace {

// The generated files: path relative to data/ -> bytes.
using TFiles = std::map<QString, QByteArray>;

void Say(const QString& text) { std::fprintf(stderr, "make_content: %s\n", qPrintable(text)); }

// Qt's notes about the environment (no runtime folder on a build machine)
// are not the tool's output; real warnings still show.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (text.startsWith(QLatin1String("QStandardPaths:"))) return;
  std::fprintf(stderr, "make_content: Qt: %s\n", qPrintable(text));
}

QByteArray EncodeJpeg(QImage image) {
  // 72 dpi, as every picture the page saves.
  image.setDotsPerMeterX(2835);
  image.setDotsPerMeterY(2835);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(92);
  if (!writer.write(image)) return {};
  return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Say(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return false;
  }
  return true;
}

// A picture enlarged without smoothing on a checked ground, so the
// transparent key colour shows as such.
QImage Enlarged(const QImage& picture, int factor, bool keyed) {
  QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
  if (keyed) {
    const QRgb key = shown.pixel(0, 0);
    for (int y = 0; y < shown.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
      for (int x = 0; x < shown.width(); ++x) {
        if (row[x] == key) row[x] = 0;
      }
    }
  }
  QImage out(shown.width() * factor, shown.height() * factor, QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      out.setPixel(x, y, dark ? 0xFFB8C8D8u : 0xFFE8EEF4u);
    }
  }
  QPainter painter(&out);
  painter.drawImage(QRect(0, 0, out.width(), out.height()), shown);
  return out;
}

// Everything the generator makes. Projects read the costumes and
// backgrounds just made, from `scratch`.
bool Generate(const QString& scratch, const QString& preview, TFiles& files) {
  for (const TCostume& costume : Costumes()) {
    const QImage strip = DrawCostume(costume);
    QString error;
    const QByteArray bytes = platform::WriteBmp(strip, 24, &error);
    if (bytes.isEmpty()) {
      Say(QStringLiteral("costume %1: %2").arg(costume.Name, error));
      return false;
    }
    files[QStringLiteral("Clothes/") + costume.Name + QStringLiteral(".bmp")] = bytes;
    if (!preview.isEmpty()) Enlarged(strip, 4, true).save(preview + QStringLiteral("/clothes_") + costume.Name + ".png");
  }
  if (!preview.isEmpty()) {
    // All costumes on one sheet, enlarged three times, six to a row.
    std::vector<QImage> shown;
    for (const TCostume& costume : Costumes()) shown.push_back(Enlarged(DrawCostume(costume), 3, true));
    const int cell = 160;
    QImage sheet(cell * 4 * 2, cell * static_cast<int>((shown.size() + 3) / 4), QImage::Format_ARGB32);
    sheet.fill(0xFF808890u);
    QPainter painter(&sheet);
    int x = 0, y = 0;
    for (const QImage& image : shown) {
      if (x + image.width() > sheet.width()) {
        x = 0;
        y += cell;
      }
      painter.drawImage(x + 4, y + 4, image);
      x += image.width() + 8;
    }
    painter.end();
    sheet.save(preview + QStringLiteral("/sheet_clothes.png"));
  }
  for (const TBackground& background : Backgrounds()) {
    const QImage picture = background.Draw();
    const QByteArray bytes = EncodeJpeg(picture);
    if (bytes.isEmpty()) {
      Say(QStringLiteral("background %1 cannot be encoded").arg(background.Name));
      return false;
    }
    files[QStringLiteral("Background/") + background.Name + QStringLiteral(".jpg")] = bytes;
    if (!preview.isEmpty()) picture.save(preview + QStringLiteral("/background_") + background.Name + ".png");
  }
  for (const auto& [path, bytes] : files) {
    if (!WriteFile(scratch + QLatin1Char('/') + path, bytes)) return false;
  }
  for (const TSampleProject& project : SampleProjects()) {
    const QString path = QStringLiteral("Logo/") + project.Name + QStringLiteral(".lgx");
    QString error;
    const QByteArray bytes = BuildProject(project, scratch, error);
    if (bytes.isEmpty()) {
      Say(QStringLiteral("project %1: %2").arg(project.Name, error));
      return false;
    }
    files[path] = bytes;
  }
  return true;
}

// The files of data/ that the generator owns: every file of Clothes/ and
// Background/, and the projects of Logo/.
QStringList OwnedFiles(const QString& data) {
  QStringList owned;
  for (const QString& folder : {QStringLiteral("Clothes"), QStringLiteral("Background")}) {
    for (const QString& name : QDir(data + QLatin1Char('/') + folder).entryList(QDir::Files, QDir::Name)) {
      owned << folder + QLatin1Char('/') + name;
    }
  }
  for (const QString& name :
       QDir(data + QStringLiteral("/Logo")).entryList({QStringLiteral("*.lgx")}, QDir::Files, QDir::Name)) {
    owned << QStringLiteral("Logo/") + name;
  }
  return owned;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  // Labels and buttons of the projects measure their text: the offscreen
  // platform serves without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QtMessages);
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  bool check = false;
  QString data = QStringLiteral(VIDOKA_SOURCE_DIR "/data");
  QString preview;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--check")) {
      check = true;
    } else if (args[i] == QLatin1String("--data") && i + 1 < args.size()) {
      data = args[++i];
    } else if (args[i] == QLatin1String("--preview") && i + 1 < args.size()) {
      preview = args[++i];
      QDir().mkpath(preview);
    } else {
      Say(QStringLiteral("usage: make_content [--check] [--data DIR] [--preview DIR]"));
      return 2;
    }
  }

  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    Say(QStringLiteral("no temporary folder: %1").arg(scratch.errorString()));
    return 2;
  }
  TFiles files;
  if (!Generate(scratch.path(), preview, files)) return 2;

  QStringList stale;
  for (const auto& [path, bytes] : files) {
    const QString target = data + QLatin1Char('/') + path;
    if (ReadAll(target) == bytes) continue;
    if (check) {
      stale << path;
    } else if (!WriteFile(target, bytes)) {
      return 2;
    }
  }
  for (const QString& path : OwnedFiles(data)) {
    if (files.count(path) != 0) continue;
    if (check) {
      stale << path + QStringLiteral(" (not made by this generator)");
    } else if (!QFile::remove(data + QLatin1Char('/') + path)) {
      Say(QStringLiteral("cannot remove %1").arg(path));
      return 2;
    }
  }
  if (check && !stale.isEmpty()) {
    Say(QStringLiteral("out of date (run make_content): ") + stale.join(QStringLiteral(", ")));
    return 1;
  }
  return 0;
}
