/*
 * Writes and reads film documents. FilmBytes lays down a zero-padded header and one "!PHAS"
 * section per phase through TaggedStream, and SaveFilm hands those bytes to the stream's file
 * saving. ReadFilm walks the sections after the header, skipping unknown ones field by field, and
 * checks each phase for a picture and for the first phase's size; its finish helper turns a
 * message into Partial or Failed by whether any phase was read. LoadFilmBytes reads into a fresh
 * list that copies the document's attributes, so a failed read leaves the caller's list untouched,
 * and LoadFilm adds only the file reading.
 */
#include "animator/FilmFile.h"

#include "animator/Document.h"
#include "platform/qt/F_Streams32.h"

namespace vidoka::animator {

QByteArray FilmBytes(const TPhaseList& list, QString* error) {
  platform::TaggedStream stream;
  QByteArray header(kFilmHeaderSize, '\0');
  // The header text goes in without its terminating null; the remaining bytes stay zero up to
  // kFilmHeaderSize.
  header.replace(0, sizeof(kFilmHeaderText) - 1, kFilmHeaderText);
  stream.WriteBytes(header);
  for (int i = 0; i < list.Count(); ++i) {
    stream.WriteSection("!PHAS");
    list.Phase(i).WriteFields(stream);
  }
  // Stream errors are checked once after all phases; an empty result is what SaveFilm takes as
  // failure.
  if (!stream.Ok()) {
    if (error != nullptr) *error = stream.Error();
    return {};
  }
  return stream.Data();
}

bool SaveFilm(const TPhaseList& list, const QString& path, QString* error) {
  const QByteArray bytes = FilmBytes(list, error);
  if (bytes.isEmpty()) return false;
  return platform::TaggedStream(bytes).SaveToFile(path, error);
}

TLoadStatus ReadFilm(QByteArrayView bytes, TPhaseList& into, QString* error) {
  into.Clear();
  // An empty message means Ok; any other gives Partial when phases were already read and Failed
  // when none were.
  const auto finish = [&](const QString& message) {
    if (error != nullptr) *error = message;
    if (message.isEmpty()) return TLoadStatus::Ok;
    return into.Count() > 0 ? TLoadStatus::Partial : TLoadStatus::Failed;
  };
  if (bytes.size() < kFilmHeaderSize) {
    return finish(QStringLiteral("not a film: %1 bytes, shorter than the %2-byte header")
                      .arg(bytes.size())
                      .arg(kFilmHeaderSize));
  }
  platform::TaggedStream stream(QByteArray(bytes.data(), bytes.size()));
  // The budget caps the pixels the pictures read from this stream may take together.
  stream.SetPictureBudget(kMaxDocumentPixels);
  stream.Skip(kFilmHeaderSize);
  std::string tag;
  while (stream.NextSection(tag)) {
    if (tag != "!PHAS") {
      // An unknown section: its fields carry their lengths.
      std::string field;
      // Fields are skipped until the section ends or a skip fails.
      while (stream.NextField(field) && stream.SkipValue()) {
      }
      continue;
    }
    const int number = into.Count() + 1;
    // The limit is checked before parsing, so the phase beyond kMaxPhases is reported without
    // being read.
    if (into.Count() >= kMaxPhases) {
      return finish(QStringLiteral("more than %1 phases").arg(kMaxPhases));
    }
    auto item = std::make_unique<TPhaseItem>();
    bool sawPicture = false;
    if (!item->ReadFields(stream, &sawPicture)) {
      return finish(QStringLiteral("phase %1: %2").arg(number).arg(stream.Error()));
    }
    if (!sawPicture) return finish(QStringLiteral("phase %1 has no picture").arg(number));
    // The first phase sets the size for the whole film; every later phase must match it exactly.
    if (into.Count() == 0) {
      into.PhaseWidth = item->Picture.width();
      into.PhaseHeight = item->Picture.height();
    } else if (item->Picture.width() != into.PhaseWidth || item->Picture.height() != into.PhaseHeight) {
      return finish(QStringLiteral("phase %1 is %2 x %3 pixels, not %4 x %5 like the first")
                        .arg(number)
                        .arg(item->Picture.width())
                        .arg(item->Picture.height())
                        .arg(into.PhaseWidth)
                        .arg(into.PhaseHeight));
    }
    into.AddPhase(std::move(item));
  }
  // DocType is set even when the loop ended on a stream error, so a Partial result is still a
  // film.
  into.DocType = TDocType::Film;
  // NextSection returning false may be a normal end or a failure; Ok() tells them apart.
  if (!stream.Ok()) return finish(stream.Error());
  return finish(QString());
}

TLoadStatus LoadFilmBytes(QByteArrayView bytes, const QString& path, TPhaseList& list, QString* message) {
  const auto failed = [&](const QString& reason) {
    if (message != nullptr) *message = QStringLiteral("cannot open %1: %2").arg(path, reason);
    return TLoadStatus::Failed;
  };
  // Reading into a separate list keeps `list` unchanged on failure; attributes the film does not
  // store are copied so they survive TakeDocument.
  TPhaseList fresh(list.PhaseWidth, list.PhaseHeight);
  fresh.DefaultDelay = list.DefaultDelay;
  fresh.HotSpotX = list.HotSpotX;
  fresh.HotSpotY = list.HotSpotY;
  fresh.ColorDepth = list.ColorDepth;
  fresh.Palette = list.Palette;
  QString reason;
  const TLoadStatus status = ReadFilm(bytes, fresh, &reason);
  if (status == TLoadStatus::Failed) return failed(reason);
  // A readable film with no phase sections is refused as well.
  if (fresh.Count() == 0) return failed(QStringLiteral("the film holds no phases"));
  fresh.SelectOnly(0);
  fresh.Modified = false;
  list.TakeDocument(fresh);
  if (status == TLoadStatus::Partial) {
    if (message != nullptr) {
      *message = QStringLiteral("film %1 is damaged: %2; the %3 phases before it were read")
                     .arg(path, reason)
                     .arg(list.Count());
    }
    return TLoadStatus::Partial;
  }
  if (message != nullptr) message->clear();
  return TLoadStatus::Ok;
}

TLoadStatus LoadFilm(TPhaseList& list, const QString& path, QString* message) {
  QByteArray bytes;
  QString reason;
  if (!ReadDocumentFile(path, bytes, reason)) {
    if (message != nullptr) *message = QStringLiteral("cannot open %1: %2").arg(path, reason);
    return TLoadStatus::Failed;
  }
  return LoadFilmBytes(bytes, path, list, message);
}

}  // namespace vidoka::animator
