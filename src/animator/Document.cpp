/*
 * Opens and saves whole documents, with the file extension choosing the format. OpenDocument first
 * reads the file under a size limit. It then hands the bytes to the film loader, the strip reader
 * or the icon and cursor imports, and on success selects the first phase and clears the modified
 * flag. SaveDocument encodes the phases with the matching writer and hands the bytes to the
 * platform whole-file save. PNG is the exception: it is save-only and writes one file per phase.
 */
#include "animator/Document.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <algorithm>

#include "animator/CursorImport.h"
#include "animator/PictureUtil.h"
#include "platform/qt/SafeSave.h"
#include "platform/qt/PictureFile.h"

namespace vidoka::animator {

namespace {

bool Fail(QString* error, const QString& message) {
  if (error != nullptr) *error = message;
  return false;
}

}  // namespace

// The size is checked before reading and again after, because the file can grow while it is read.
// Reading stops once the limit is passed, so at most one 1 MiB piece is read beyond it.
bool ReadDocumentFile(const QString& path, QByteArray& bytes, QString& reason) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
    return false;
  }
  if (file.size() > kMaxDocumentBytes) {
    reason = QStringLiteral("the file is %1 bytes, more than %2").arg(file.size()).arg(kMaxDocumentBytes);
    return false;
  }
  bytes.clear();
  while (bytes.size() <= kMaxDocumentBytes) {
    const QByteArray piece = file.read(1 << 20);
    // An empty piece means end of file or a read error, and the error check below tells the two
    // apart.
    if (piece.isEmpty()) break;
    bytes.append(piece);
  }
  if (file.error() != QFileDevice::NoError) {
    reason = file.errorString();
    return false;
  }
  if (bytes.size() > kMaxDocumentBytes) {
    reason = QStringLiteral("the file is larger than %1 bytes").arg(kMaxDocumentBytes);
    return false;
  }
  return true;
}

namespace {

}  // namespace

// Only the text after the last dot counts, so "a.tar.bmp" is a strip, and a name with no extension
// is Unknown.
TFileKind KindOfPath(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toUpper();
  if (ext == QLatin1String("LGF")) return TFileKind::Film;
  if (ext == QLatin1String("BMP")) return TFileKind::Strip;
  if (ext == QLatin1String("ICO")) return TFileKind::Icon;
  if (ext == QLatin1String("CUR")) return TFileKind::Cursor;
  if (ext == QLatin1String("ANI")) return TFileKind::AnimatedCursor;
  if (ext == QLatin1String("PNG")) return TFileKind::Png;
  return TFileKind::Unknown;
}

// Examples: a switch of 0 gives 1, and a switch above kMaxPhases is clamped to kMaxPhases. With
// the series filter, a dialog count of 1 gives 0, so nothing is opened.
int StripPhaseCount(int switchPhases, bool seriesFilter, int dialogPhases) {
  if (switchPhases != kPhasesNotGiven) return std::clamp(switchPhases, 1, kMaxPhases);
  if (seriesFilter) return dialogPhases > 1 ? std::min(dialogPhases, kMaxPhases) : 0;
  return 1;
}

TLoadStatus OpenDocument(const QString& path, TPhaseList& list, const TOpenOptions& options, QString* message) {
  const auto failed = [&](const QString& reason) {
    if (message != nullptr) *message = QStringLiteral("cannot open %1: %2").arg(path, reason);
    return TLoadStatus::Failed;
  };
  const TFileKind kind = KindOfPath(path);
  // PNG can be written by SaveDocument but not opened here.
  if (kind == TFileKind::Unknown || kind == TFileKind::Png) {
    return failed(QStringLiteral("the Animator does not open files of this kind"));
  }
  QByteArray bytes;
  QString reason;
  if (!ReadDocumentFile(path, bytes, reason)) return failed(reason);

  switch (kind) {
    case TFileKind::Film:
      // Films return the loader's own status and message, so the selection, modified-flag and
      // message steps below do not run for them.
      return LoadFilmBytes(bytes, path, list, message);
    case TFileKind::Strip:
      if (!ReadStrip(bytes, options.phases, options.arrangement, list, &reason)) return failed(reason);
      break;
    case TFileKind::Icon:
      if (!ImportIconFile(bytes, list, &reason)) return failed(reason);
      break;
    case TFileKind::Cursor:
    case TFileKind::AnimatedCursor:
      if (!ImportCursorFile(bytes, list, &reason)) return failed(reason);
      break;
    default:
      return failed(QStringLiteral("the Animator does not open files of this kind"));
  }
  list.SelectOnly(0);
  list.Modified = false;
  // Cleared so the caller shows no stale text after success.
  if (message != nullptr) message->clear();
  return TLoadStatus::Ok;
}

QImage WithTransparency(const QImage& picture) {
  QImage out = ToPhasePicture(picture).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // Only pixels exactly equal to kTransparentPixel lose their alpha; their colour channels are
      // kept.
      if (line[x] == kTransparentPixel) line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 0);
    }
  }
  return out;
}

bool SaveDocument(const TPhaseList& list, const QString& path, const TStripOptions& strip, QString* error,
                  QStringList* written) {
  if (written != nullptr) written->clear();
  // An empty document is refused before any file is touched.
  if (list.Count() == 0) return Fail(error, QStringLiteral("cannot save %1: the document has no phases").arg(path));
  QString reason;
  QByteArray bytes;
  switch (KindOfPath(path)) {
    case TFileKind::Film:
      bytes = FilmBytes(list, &reason);
      break;
    case TFileKind::Strip:
      bytes = StripBytes(list, strip, &reason);
      break;
    case TFileKind::Icon:
      bytes = ExportAnimatedCursor(list, TCursorFile::Icon, &reason);
      break;
    case TFileKind::Cursor:
      bytes = ExportAnimatedCursor(list, TCursorFile::Cursor, &reason);
      break;
    case TFileKind::AnimatedCursor:
      bytes = ExportAnimatedCursor(list, TCursorFile::Animated, &reason);
      break;
    case TFileKind::Png: {
      const QFileInfo info(path);
      // Example: "dir/walk.png" writes "dir/walk_1.png", "dir/walk_2.png" and so on.
      const QString stem = info.dir().filePath(info.completeBaseName());
      for (int i = 0; i < list.Count(); ++i) {
        const QString name = QStringLiteral("%1_%2.png").arg(stem).arg(i + 1);
        QByteArray png;
        QString why;
        if (!platform::EncodePicture(WithTransparency(list.Phase(i).Picture), "PNG", png, &why)) {
          // A failure stops at that phase. Files already written stay on disk and stay listed in
          // `written`.
          return Fail(error, QStringLiteral("cannot write %1: %2").arg(name, why));
        }
        if (!platform::SaveWholeFile(name, png, error)) return false;
        if (written != nullptr) written->push_back(name);
      }
      return true;
    }
    case TFileKind::Unknown:
      return Fail(error, QStringLiteral("cannot save %1: unknown file kind (use .lgf, .bmp, .ico, .cur, .ani or .png)")
                             .arg(path));
  }
  // The writers signal failure with empty bytes plus a reason, and then nothing is saved.
  if (bytes.isEmpty()) return Fail(error, QStringLiteral("cannot save %1: %2").arg(path, reason));
  if (!platform::SaveWholeFile(path, bytes, error)) return false;
  if (written != nullptr) written->push_back(path);
  return true;
}

}  // namespace vidoka::animator
