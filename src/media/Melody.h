// A melody: the notes of a melody object, their song text, the melody file
// (.LGM) and the play string the MIDI driver plays.
//
// The song text is one line per note, "key_length" (format "%d_%d"), every
// line ended by CR LF; a rest has the key -1. A melody file holds exactly
// the song text as 8-bit text.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vidoka::media {

// One note or rest of a melody.
struct THang {
  int32_t Key = 0;     // 38 ... 66 from the keyboard, -1 for a rest
  int32_t Length = 0;  // length code: 132, 64, 48, 32 or 16

  friend bool operator==(const THang&, const THang&) = default;
};

using TSong = std::vector<THang>;

inline constexpr int32_t kRestKey = -1;
// A song holds at most this many entries; further additions are ignored.
inline constexpr std::size_t kMaxSongEntries = 65;
// The largest melody file that is read (a full song is under 2 KB).
inline constexpr qint64 kMaxMelodyFileBytes = 64 * 1024;

// Appends the entry unless the song is full; false when it was.
bool AddHang(TSong& song, const THang& hang);

// The song text of a song.
std::string SongToText(const TSong& song);
// One line of a song text: the decimal numbers before and after the first
// "_"; when either is not a number, both fields are 0.
THang ParseHangLine(std::string_view line);
// The entries of a song text, one per line (CR LF, LF or CR end a line; a
// text ending with a line end has no empty last line), at most
// kMaxSongEntries of them.
TSong SongFromText(std::string_view text);

// The play string of a song text with a program: "I" program ",", then for
// every note the delay since the previous note (its length plus the rests
// after it), ",N", the key and ",". The first note's delay is 0.
std::string SongToPlayString(std::string_view songText, int32_t program);

// Reads a melody file. False with a one-line reason when the file cannot be
// read or is larger than kMaxMelodyFileBytes; the song is then unchanged.
bool ReadMelodyFile(const QString& path, TSong& song, QString& error);
// Writes the song as a melody file through a temporary file in the same
// folder. False with a one-line reason; an earlier file then stays.
bool WriteMelodyFile(const QString& path, const TSong& song, QString& error);

}  // namespace vidoka::media
