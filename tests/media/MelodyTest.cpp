// The melody format: song text, melody files and the play string of a song.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RecordingPort.h"
#include "media/Melody.h"
#include "media/MidiDriver.h"

namespace vidoka::media::test {
namespace {

TEST(SongText, OneKeyLengthLinePerEntry) {
  const TSong song = {{50, 32}, {kRestKey, 16}, {66, 132}};
  EXPECT_EQ(SongToText(song), "50_32\r\n-1_16\r\n66_132\r\n");
  EXPECT_EQ(SongToText({}), "");
  EXPECT_EQ(SongFromText(SongToText(song)), song);
}

TEST(SongText, ReadingALine) {
  const std::vector<std::pair<const char*, THang>> cases = {
      {"50_32", {50, 32}},  {"-1_16", {-1, 16}},   {"+7_+8", {7, 8}},    {"0_0", {0, 0}},
      {"abc", {0, 0}},      {"50", {0, 0}},        {"_32", {0, 0}},      {"50_", {0, 0}},
      {"50_32_7", {0, 0}},  {"50_ 32", {0, 0}},    {" 50_32", {0, 0}},   {"x_32", {0, 0}},
      {"99999999999_1", {0, 0}}, {"2147483647_-2147483648", {2147483647, -2147483647 - 1}},
  };
  for (const auto& [line, hang] : cases) EXPECT_EQ(ParseHangLine(line), hang) << line;
}

TEST(SongText, LinesAndLimits) {
  // Any line end; a final line end makes no empty line, an empty line in
  // between is an entry without sound.
  EXPECT_EQ(SongFromText("50_32\n52_16\r54_64"), (TSong{{50, 32}, {52, 16}, {54, 64}}));
  EXPECT_EQ(SongFromText("50_32\r\n\r\n52_16\r\n"), (TSong{{50, 32}, {0, 0}, {52, 16}}));
  EXPECT_EQ(SongFromText(""), TSong{});
  std::string many;
  for (int i = 0; i < 100; ++i) many += "40_16\r\n";
  EXPECT_EQ(SongFromText(many).size(), kMaxSongEntries);
}

TEST(SongText, AddingStopsAt65Entries) {
  TSong song;
  for (int i = 0; i < 65; ++i) EXPECT_TRUE(AddHang(song, {40 + i % 20, 16}));
  EXPECT_FALSE(AddHang(song, {50, 32}));
  EXPECT_EQ(song.size(), 65u);
  EXPECT_EQ(song.back(), (THang{40 + 64 % 20, 16}));
}

TEST(SongPlayString, FromSongText) {
  const std::vector<std::tuple<const char*, int, const char*>> cases = {
      // A single rest plays nothing.
      {"-1_32\r\n", 0, "I0,"},
      {"", 5, "I5,"},
      // The second note starts after the first one's length and the rest.
      {"50_32\r\n-1_16\r\n52_64\r\n", 0, "I0,0,N50,48,N52,"},
      {"-1_32\r\n50_16\r\n", 19, "I19,32,N50,"},
      {"50_132\r\n51_64\r\n52_48\r\n53_32\r\n54_16\r\n", 73,
       "I73,0,N50,132,N51,64,N52,48,N53,32,N54,"},
      // A line that is no entry is key 0.
      {"50_32\r\nrubbish\r\n", 0, "I0,0,N50,32,N0,"},
  };
  for (const auto& [text, program, expected] : cases) {
    EXPECT_EQ(SongToPlayString(text, program), expected) << text;
  }
}

TEST(SongPlayString, PlayedByTheDriver) {
  // Notes 50 (quarter), an eighth rest, 52 (half): the second note starts
  // 480 ms after the first, each sounds the driver's 500 ms.
  auto port = std::make_shared<RecordingPort>();
  TMidiDriver driver(port);
  int64_t now = 0;
  driver.SetClock([&] { return now; }, false);
  ASSERT_TRUE(driver.PlayString(SongToPlayString("50_32\r\n-1_16\r\n52_64\r\n", 0)));
  for (; now <= 2000000; now += 1000) driver.Pump();
  EXPECT_EQ(port->Notes(true), "0:50 480:52 ");
  EXPECT_EQ(port->Notes(false), "500:50 980:52 ");

  // The drum channel plays the keys as percussion sounds on channel 10.
  port->messages.clear();
  driver.SetChannel(mgCh10);
  ASSERT_TRUE(driver.PlayString(SongToPlayString("38_16\r\n42_16\r\n", 0)));
  for (; now <= 4000000; now += 1000) driver.Pump();
  EXPECT_EQ(port->With(0x99).size(), 4u);
  EXPECT_TRUE(port->With(0x90).empty());
}

class MelodyFile : public ::testing::Test {
 protected:
  QString Path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
};

TEST_F(MelodyFile, SavedAndReopenedKeepsEveryEntry) {
  const TSong song = {{38, 132}, {kRestKey, 64}, {66, 48}, {50, 32}, {45, 16}, {0, 0}};
  QString error;
  ASSERT_TRUE(WriteMelodyFile(Path("tune.LGM"), song, error)) << error.toStdString();
  QFile file(Path("tune.LGM"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), SongToText(song));

  TSong read = {{1, 1}};
  ASSERT_TRUE(ReadMelodyFile(Path("tune.LGM"), read, error));
  EXPECT_EQ(read, song);
  // Nothing but temporary-free output in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tune.LGM")});
}

TEST_F(MelodyFile, FilesThatCannotBeReadChangeNothing) {
  const TSong before = {{50, 32}};
  TSong song = before;
  QString error;
  EXPECT_FALSE(ReadMelodyFile(Path("missing.LGM"), song, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(song, before);

  QFile big(Path("big.LGM"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(QByteArray(kMaxMelodyFileBytes + 1, '1'));
  big.close();
  error.clear();
  EXPECT_FALSE(ReadMelodyFile(Path("big.LGM"), song, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(song, before);

  error.clear();
  EXPECT_FALSE(ReadMelodyFile(dir.path(), song, error));  // a folder
  EXPECT_EQ(song, before);

  // Bytes that are no song text are entries without sound, as in the
  // original format.
  QFile junk(Path("junk.LGM"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray("\x01\x02\xff\r\n50_32\r\n", 12));
  junk.close();
  ASSERT_TRUE(ReadMelodyFile(Path("junk.LGM"), song, error));
  EXPECT_EQ(song, (TSong{{0, 0}, {50, 32}}));
}

TEST_F(MelodyFile, AFailedSaveKeepsTheEarlierFile) {
  QString error;
  EXPECT_FALSE(WriteMelodyFile(Path("no/such/folder/x.LGM"), {{50, 32}}, error));
  EXPECT_FALSE(error.isEmpty());

  ASSERT_TRUE(WriteMelodyFile(Path("keep.LGM"), {{50, 32}}, error));
  // A folder of that name cannot be replaced by a file: the save fails and
  // leaves it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.LGM")));
  EXPECT_FALSE(WriteMelodyFile(Path("taken.LGM"), {{52, 16}}, error));
  TSong song;
  ASSERT_TRUE(ReadMelodyFile(Path("keep.LGM"), song, error));
  EXPECT_EQ(song, (TSong{{50, 32}}));
}

}  // namespace
}  // namespace vidoka::media::test
