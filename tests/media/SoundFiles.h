// Small wave files for the player and recorder tests.
#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

#include "media/mWave.h"

namespace vidoka::media::test {

// The samples of a 440 Hz tone, 16-bit mono.
inline std::vector<int16_t> Tone(int rate, int ms) {
  std::vector<int16_t> s(static_cast<std::size_t>(rate) * ms / 1000);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / rate));
  }
  return s;
}

// Writes a mono tone of the length as a 16-bit wave file.
inline bool WriteToneFile(const QString& path, int ms, int rate = 22050) {
  const std::vector<int16_t> samples = Tone(rate, ms);
  TWaveWriter writer(path, 1, rate);
  QString error;
  if (!writer.Open(error)) return false;
  writer.Write(samples.data(), samples.size());
  return writer.Commit(error);
}

}  // namespace vidoka::media::test
