// Whole bzip2 streams, as the package keeps its files and its index: one
// stream per record, compressed and decompressed in pieces so that neither
// side needs the whole file in memory.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace vidoka::install {

// Compresses `length` bytes read from `in` into one bzip2 stream written to
// `out` (block size 900 k, the library's best). Answers the number of
// compressed bytes written, or -1 with a reason in `error` when reading,
// writing or the library fails.
qint64 Bzip2Compress(QIODevice& in, qint64 length, QIODevice& out, QString* error = nullptr);
QByteArray Bzip2Compress(QByteArrayView data);

// Decompresses exactly one bzip2 stream made of the next `length` bytes of
// `in` into `out`. Fails (false, with a reason in `error`) when the stream is
// damaged, ends before its last block, is followed by further bytes within
// `length`, or would give more than `limit` bytes; `out` may then hold a part.
bool Bzip2Decompress(QIODevice& in, qint64 length, QIODevice& out, qint64 limit,
                     QString* error = nullptr);
// The same for a stream held in memory; a null array (and the reason in
// `error`) on failure.
QByteArray Bzip2Decompress(QByteArrayView data, qint64 limit, QString* error = nullptr);

}  // namespace vidoka::install
