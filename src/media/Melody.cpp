/*
 * Converts between songs, their CR LF song text, melody files and play strings. ForEachLine splits
 * on any line end and stops when the visitor returns false, which is how SongFromText stops at
 * kMaxSongEntries.
 */
#include "media/Melody.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

#include "media/Decimal.h"
#include "platform/qt/SafeSave.h"

namespace vidoka::media {

using platform::TSafeSave;
namespace {

// Calls the visitor with every line of the text.
template <typename Visitor>
void ForEachLine(std::string_view text, Visitor&& visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (!visit(text.substr(start, end - start))) return;
    start = end;
    // Skipping CR and then LF takes a CR LF pair as one line end, so "1_2\r\n3_4" gives two lines;
    // a trailing line end leaves no empty last line because the loop needs start < size.
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace

bool AddHang(TSong& song, const THang& hang) {
  if (song.size() >= kMaxSongEntries) return false;
  song.push_back(hang);
  return true;
}

std::string SongToText(const TSong& song) {
  std::string text;
  char line[32];
  for (const THang& h : song) {
    // The 32-byte buffer holds two 11-character ints, "_", CR LF and the terminator.
    std::snprintf(line, sizeof line, "%d_%d\r\n", static_cast<int>(h.Key), static_cast<int>(h.Length));
    text += line;
  }
  return text;
}

THang ParseHangLine(std::string_view line) {
  const std::size_t bar = line.find('_');
  const std::optional<int32_t> key = ParseInt32(line.substr(0, bar));
  // Without "_" there is no length, so "60" parses to {0, 0} like a line that is not a number.
  const std::optional<int32_t> length =
      bar == std::string_view::npos ? std::nullopt : ParseInt32(line.substr(bar + 1));
  if (!key || !length) return {0, 0};
  return {*key, *length};
}

TSong SongFromText(std::string_view text) {
  TSong song;
  // AddHang's false return ends the walk, so lines past the limit are never parsed; a blank line
  // between lines becomes the entry {0, 0}.
  ForEachLine(text, [&](std::string_view line) { return AddHang(song, ParseHangLine(line)); });
  return song;
}

std::string SongToPlayString(std::string_view songText, int32_t program) {
  std::string out;
  out.push_back('I');
  out.append(std::to_string(program));
  out.push_back(',');
  int64_t delay = 0;
  ForEachLine(songText, [&](std::string_view line) {
    const THang h = ParseHangLine(line);
    // Trace: "60_32\r\n-1_16\r\n62_32" with program 0 gives "I0,0,N60,48,N62,". The rest adds 16
    // to the note's 32, and the last note's length is not written.
    if (h.Key == kRestKey) {
      delay += h.Length;
    } else {
      out.append(std::to_string(delay));
      out.append(",N");
      out.append(std::to_string(h.Key));
      out.push_back(',');
      delay = h.Length;
    }
    return true;
  });
  return out;
}

bool ReadMelodyFile(const QString& path, TSong& song, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("The melody file %1 cannot be opened: %2").arg(path, file.errorString());
    return false;
  }
  // One byte more than the limit tells a file that is too large.
  const QByteArray bytes = file.read(kMaxMelodyFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    error = QStringLiteral("The melody file %1 cannot be read: %2").arg(path, file.errorString());
    return false;
  }
  if (bytes.size() > kMaxMelodyFileBytes) {
    error = QStringLiteral("The file %1 is too large for a melody.").arg(path);
    return false;
  }
  // The song is assigned only after every check, so a failed read leaves it as it was.
  song = SongFromText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return true;
}

bool WriteMelodyFile(const QString& path, const TSong& song, QString& error) {
  const std::string text = SongToText(song);
  TSafeSave file(path);
  // Write runs only after Open succeeds and Commit only after Write succeeds; any failure is
  // reported with the save's own error text.
  if (!file.Open() || !file.Write(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))) ||
      !file.Commit()) {
    error = QStringLiteral("The melody file cannot be written: %1").arg(file.Error());
    return false;
  }
  return true;
}

}  // namespace vidoka::media
