// What the names typed in the sound and media dialogs refer to.
#include <gtest/gtest.h>

#include "media/MediaFiles.h"

namespace vidoka::media::test {
namespace {

// The folder ends with a slash, and relative names are joined straight onto it, so "x" becomes
// "/snd/x.wav".
const QString kFolder = QStringLiteral("/snd/");

TEST(MediaFiles, RecordingTarget) {
  // Any typed extension is replaced by ".wav", and surrounding spaces are trimmed. A name with a
  // drive, a double-backslash share or a leading slash stays where it is. A dot in a folder part,
  // as in "dir.d\\x", is no extension.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"felvetel", "/snd/felvetel.wav"},
      {"  dal.mp3 ", "/snd/dal.wav"},
      {"a.b.c", "/snd/a.b.wav"},
      {"sub\\x", "/snd/sub\\x.wav"},
      {"C:\\Hang\\x", "C:\\Hang\\x.wav"},
      {"C:x.wav", "C:x.wav"},
      {"\\\\server\\share\\x", "\\\\server\\share\\x.wav"},
      {"/home/a/x.WAV", "/home/a/x.wav"},
      {"dir.d\\x", "/snd/dir.d\\x.wav"},
      {"x", "/snd/x.wav"},
  };
  for (const auto& [text, target] : cases) {
    EXPECT_EQ(RecordingTarget(QString::fromUtf8(text), kFolder), QString::fromUtf8(target)) << text;
  }
  // A folder without the final slash still gets one separator. An empty folder leaves the name
  // relative.
  EXPECT_EQ(RecordingTarget(QStringLiteral("x"), QStringLiteral("/snd")), QStringLiteral("/snd/x.wav"));
  EXPECT_EQ(RecordingTarget(QStringLiteral("x"), QString()), QStringLiteral("x.wav"));
}

TEST(MediaFiles, MediaFileFromText) {
  // Here an existing extension is kept as typed, case included. Only a name without one gets
  // ".wav", so even empty text yields "/snd/.wav".
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"zene", "/snd/zene.wav"},
      {"zene.mp3", "/snd/zene.mp3"},
      {"zene.WMA", "/snd/zene.WMA"},
      {"C:\\Zene\\a", "C:\\Zene\\a.wav"},
      {"\\\\server\\a.mp3", "\\\\server\\a.mp3"},
      {"/music/a.mp3", "/music/a.mp3"},
      {"", "/snd/.wav"},
  };
  for (const auto& [text, file] : cases) {
    EXPECT_EQ(MediaFileFromText(QString::fromUtf8(text), kFolder), QString::fromUtf8(file)) << text;
  }
}

TEST(MediaFiles, BareNames) {
  EXPECT_EQ(BareFileName(QStringLiteral("C:\\a\\b.wav")), QStringLiteral("b"));
  // Only the last extension is dropped.
  EXPECT_EQ(BareFileName(QStringLiteral("/x/y.tar.gz")), QStringLiteral("y.tar"));
  EXPECT_EQ(BareFileName(QStringLiteral("a.b/c")), QStringLiteral("c"));
  // A drive prefix with no slash after it is stripped too.
  EXPECT_EQ(BareFileName(QStringLiteral("C:d.mp3")), QStringLiteral("d"));
  EXPECT_EQ(BareFileName(QString()), QString());
  EXPECT_TRUE(HasFileExtension(QStringLiteral("a.b")));
  EXPECT_FALSE(HasFileExtension(QStringLiteral("a.b/c")));
  EXPECT_EQ(ChangeFileExtension(QStringLiteral("a.b/c"), QStringLiteral(".wav")), QStringLiteral("a.b/c.wav"));
  EXPECT_TRUE(IsAbsoluteFileName(QStringLiteral("/x")));
  // A drive letter and colon alone count as absolute.
  EXPECT_TRUE(IsAbsoluteFileName(QStringLiteral("D:")));
  EXPECT_FALSE(IsAbsoluteFileName(QStringLiteral("x")));
}

}  // namespace
}  // namespace vidoka::media::test
