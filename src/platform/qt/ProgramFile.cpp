#include "platform/qt/ProgramFile.h"
#include "platform/qt/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace vidoka::platform {

bool ReadProgramFile(const QString& fileName, std::string& text, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (QFileInfo(fileName).isDir()) return fail(QStringLiteral("%1 is a folder").arg(fileName));
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
  // Read in pieces: a device that does not know its size (a pipe) must not
  // make the reader allocate without bound.
  std::string bytes;
  constexpr qint64 kChunk = 64 * 1024;
  std::string chunk(static_cast<std::size_t>(kChunk), '\0');
  for (;;) {
    const qint64 got = file.read(chunk.data(), kChunk);
    if (got < 0) return fail(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxProgramTextBytes) {
      return fail(QStringLiteral("%1 is larger than %2 bytes").arg(fileName).arg(kMaxProgramTextBytes));
    }
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  // The limit is on the program text as the store keeps it (CR LF line
  // ends), so that a project holding it can be read again.
  std::string joined = JoinTextLines(bytes);
  if (joined.size() > kMaxProgramTextBytes) {
    return fail(QStringLiteral("%1 makes a program text of %2 bytes, more than %3")
                    .arg(fileName)
                    .arg(joined.size())
                    .arg(kMaxProgramTextBytes));
  }
  text = std::move(joined);
  return true;
}

bool WriteProgramFile(const QString& fileName, std::string_view text, QString* error) {
  const std::string lines = JoinTextLines(text);
  return SaveWholeFile(fileName, QByteArrayView(lines.data(), static_cast<qsizetype>(lines.size())), error);
}

}  // namespace vidoka::platform
