// Small documents and pictures for the Animator model tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include "animator/PhaseList.h"

namespace vidoka::animator::test {

// A picture whose every pixel is distinct and depends on `seed`; with
// `transparent` some pixels are the transparent colour.
inline QImage Pattern(int w, int h, int seed, bool transparent = false) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.setPixel(x, y, qRgb((x * 7 + seed * 31) & 0xFF, (y * 11 + seed * 17) & 0xFF, (x * y + seed) & 0xFF));
    }
  }
  if (transparent) {
    for (int x = 0; x < w; x += 3) image.setPixel(x, (x + seed) % h, kTransparentPixel);
  }
  return image;
}

// A picture of the given colours only, laid out in stripes.
inline QImage Stripes(int w, int h, const QList<QRgb>& colors) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, colors[(x + 2 * y) % colors.size()]);
  }
  return image;
}

// Replaces the document by `n` phases of w x h with the given pictures
// (Pattern by default) and delays 10, 20, ...
inline void Fill(TPhaseList& list, int n, int w, int h, bool transparent = false) {
  list.Clear();
  list.PhaseWidth = w;
  list.PhaseHeight = h;
  for (int i = 0; i < n; ++i) {
    TPhaseItem& phase = list.AddBlankPhase();
    phase.Picture = Pattern(w, h, i, transparent);
    phase.Delay = 10 * (i + 1);
  }
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace vidoka::animator::test
