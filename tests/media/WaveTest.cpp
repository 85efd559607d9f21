// Wave files: the recording template, the strict reader and the writer.
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "media/mWave.h"

namespace vidoka::media::test {
namespace {

// Each test gets its own temporary folder that is removed with the fixture. Path joins a name onto
// it, Bytes returns a file's whole content, and Write stores bytes under a name and returns the
// full path, so a case can go straight to the reader.
class WaveFile : public ::testing::Test {
 protected:
  QString Path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
  QByteArray Bytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares as zero
    // bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Write(const char* name, const QByteArray& bytes) {
    QFile f(Path(name));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  QTemporaryDir dir;
};

TEST_F(WaveFile, TemplateLayout) {
  ASSERT_TRUE(TmWave::WriteTemplate(Path("t.wav"), 1, 16, 22050));
  // 38 is the RIFF size, the 46-byte file less its first 8 bytes. The format chunk is 16 bytes:
  // tag 1, one channel, block align 2 and 16 bits. The data chunk holds 2 bytes, one silent
  // sample.
  const unsigned char expected[46] = {
      'R', 'I', 'F', 'F', 38, 0, 0, 0,  'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
      16,  0,   0,   0,   1,  0, 1, 0,  0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,  // 22050, 44100
      2,   0,   16,  0,   'd', 'a', 't', 'a', 2, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(Path("t.wav")), QByteArray(reinterpret_cast<const char*>(expected), 46));

  // Other formats: one block of silence of their size.
  ASSERT_TRUE(TmWave::WriteTemplate(Path("s.wav"), 2, 24, 48000));
  const QByteArray stereo = Bytes(Path("s.wav"));
  // At 24 bits in stereo a block is 2 × 3 = 6 bytes, so the file is the 44-byte header plus one
  // 6-byte block.
  ASSERT_EQ(stereo.size(), 44 + 6);
  // The RIFF size is 50 − 8 = 42; the byte rate at offset 28, the block align at 32 and the data
  // size at 40 all follow from the 6-byte block.
  EXPECT_EQ(qFromLittleEndian<quint32>(stereo.constData() + 4), 42u);
  EXPECT_EQ(qFromLittleEndian<quint32>(stereo.constData() + 28), 6u * 48000);
  EXPECT_EQ(qFromLittleEndian<quint16>(stereo.constData() + 32), 6u);
  EXPECT_EQ(qFromLittleEndian<quint32>(stereo.constData() + 40), 6u);

  // Overwrites.
  ASSERT_TRUE(TmWave::WriteTemplate(Path("s.wav"), 1, 16, 22050));
  // Writing the mono template over the 50-byte file leaves exactly 46 bytes, so the old content is
  // truncated, not overlaid.
  EXPECT_EQ(Bytes(Path("s.wav")).size(), 46);
}

TEST_F(WaveFile, TemplateRefusesFormatsThatAreNone) {
  // Each tuple spoils one field: zero channels, 12 bits, zero rate, 17 channels or a rate of
  // 800000.
  for (auto [channels, bits, rate] : {std::tuple{0, 16, 22050}, {1, 12, 22050}, {1, 16, 0},
                                      {17, 16, 22050}, {1, 16, 800000}}) {
    EXPECT_FALSE(TmWave::WriteTemplate(Path("bad.wav"), channels, bits, rate));
  }
  // A refused format creates no file at all.
  EXPECT_FALSE(QFile::exists(Path("bad.wav")));
  EXPECT_FALSE(TmWave::WriteTemplate(Path("no/folder/t.wav"), 1, 16, 22050));
}

TEST_F(WaveFile, ReadsTheLayout) {
  ASSERT_TRUE(TmWave::WriteTemplate(Path("t.wav"), 1, 16, 22050));
  TWaveInfo info;
  QString error;
  ASSERT_TRUE(ReadWaveInfo(Path("t.wav"), info, error)) << error.toStdString();
  EXPECT_EQ(info.FormatTag, 1);
  EXPECT_EQ(info.Channels, 1);
  EXPECT_EQ(info.SampleRate, 22050);
  EXPECT_EQ(info.BitsPerSample, 16);
  EXPECT_EQ(info.BlockAlign, 2);
  EXPECT_EQ(info.DataOffset, 44);
  EXPECT_EQ(info.DataBytes, 2);
  // One 2-byte frame at 22050 Hz lasts under a millisecond and comes out as 0.
  EXPECT_EQ(info.DurationMs(), 0);

  // Chunks before the data are skipped, odd ones with their pad byte.
  QByteArray file = Bytes(Path("t.wav"));
  // The length is given because the literal holds NUL bytes: an 8-byte header, 3 bytes of content
  // and 1 pad byte make 12.
  QByteArray list("LIST\x03\x00\x00\x00" "abc\x00", 12);
  // Offset 36 is the start of the data chunk header, so the LIST chunk sits between fmt and data.
  file.insert(36, list);
  // The RIFF size grows by the 12 inserted bytes.
  qToLittleEndian<quint32>(38 + 12, file.data() + 4);
  ASSERT_TRUE(ReadWaveInfo(Write("list.wav", file), info, error)) << error.toStdString();
  // The data moves by 12, not 11, which shows the pad byte was skipped.
  EXPECT_EQ(info.DataOffset, 44 + 12);
  EXPECT_EQ(info.DataBytes, 2);
}

TEST_F(WaveFile, DamagedFilesAreRefusedWithAReason) {
  ASSERT_TRUE(TmWave::WriteTemplate(Path("t.wav"), 1, 16, 22050));
  const QByteArray good = Bytes(Path("t.wav"));
  // Copies the good file and overwrites 4 or 2 little-endian bytes at the offset.
  auto patched = [&](int offset, quint32 value, int size = 4) {
    QByteArray b = good;
    if (size == 4) qToLittleEndian<quint32>(value, b.data() + offset);
    else qToLittleEndian<quint16>(static_cast<quint16>(value), b.data() + offset);
    return b;
  };
  // The offsets are the RIFF size (4), fmt size (16), channels (22), rate (24), block align (32)
  // and data size (40).
  const std::vector<std::pair<const char*, QByteArray>> cases = {
      {"empty", QByteArray()},
      {"short", good.left(11)},
      {"rifx", QByteArray("RIFX") + good.mid(4)},
      {"not wave", good.left(8) + "AVI " + good.mid(12)},
      {"riff longer than file", patched(4, 1000)},
      {"riff too small", patched(4, 2)},
      {"chunk past end", patched(40, 100)},
      {"huge chunk", patched(16, 0xFFFFFFF0u)},
      {"short format", patched(16, 8)},
      {"no channels", patched(22, 0, 2)},
      {"no rate", patched(24, 0)},
      {"no block", patched(32, 0, 2)},
      {"no data", good.left(36) + QByteArray("junk\x02\x00\x00\x00\x00\x00", 10)},
      {"data first", QByteArray("RIFF\x16\x00\x00\x00WAVEdata\x02\x00\x00\x00\x00\x00fmt ", 24)},
      {"truncated header", good.left(30)},
  };
  for (const auto& [name, bytes] : cases) {
    TWaveInfo info;
    // A marker value, to check that a failed read leaves the caller's info untouched.
    info.Channels = 99;
    QString error;
    EXPECT_FALSE(ReadWaveInfo(Write(name, bytes), info, error)) << name;
    EXPECT_FALSE(error.isEmpty()) << name;
    EXPECT_EQ(info.Channels, 99) << name;
  }
  TWaveInfo info;
  QString error;
  EXPECT_FALSE(ReadWaveInfo(Path("missing.wav"), info, error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(WaveFile, WriterStreamsSamplesAndWritesTheLengthsAtCommit) {
  std::vector<int16_t> written;
  // The values run from −18000 to 999 × 37 − 18000 = 18963, all within int16.
  for (int i = 0; i < 1000; ++i) written.push_back(static_cast<int16_t>(i * 37 - 18000));
  TWaveWriter writer(Path("out.wav"), 2, 44100);
  QString error;
  ASSERT_TRUE(writer.Open(error)) << error.toStdString();
  // The count is in frames: 300 stereo frames are samples 0–599, and the next 200 frames start at
  // sample 600, so all 1000 samples go out in order.
  writer.Write(written.data(), 300);
  writer.Write(written.data() + 600, 200);
  EXPECT_EQ(writer.Frames(), 500);
  // Nothing reaches the target before Commit.
  EXPECT_FALSE(QFile::exists(Path("out.wav")));
  ASSERT_TRUE(writer.Commit(error)) << error.toStdString();

  TWaveInfo info;
  std::vector<int16_t> read;
  ASSERT_TRUE(ReadWavePcm16(Path("out.wav"), info, read, error)) << error.toStdString();
  EXPECT_EQ(info.Channels, 2);
  EXPECT_EQ(info.SampleRate, 44100);
  // 500 frames × 2 channels × 2 bytes.
  EXPECT_EQ(info.DataBytes, 2000);
  EXPECT_EQ(read, written);
  EXPECT_EQ(Bytes(Path("out.wav")).size(), 44 + 2000);
}

TEST_F(WaveFile, AnUncommittedWriterLeavesTheEarlierFile) {
  ASSERT_TRUE(TmWave::WriteTemplate(Path("old.wav"), 1, 16, 22050));
  {
    TWaveWriter writer(Path("old.wav"), 2, 44100);
    QString error;
    ASSERT_TRUE(writer.Open(error));
    const int16_t s[2] = {1, 2};
    writer.Write(s, 1);
  }
  // The writer was dropped without Commit, so the earlier 46-byte template is still there.
  EXPECT_EQ(Bytes(Path("old.wav")).size(), 46);
  TWaveWriter bad(Path("no/folder/x.wav"), 2, 44100);
  QString error;
  EXPECT_FALSE(bad.Open(error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(WaveFile, Pcm16ReaderRefusesOtherFormatsAndLimits) {
  ASSERT_TRUE(TmWave::WriteTemplate(Path("eight.wav"), 1, 8, 8000));
  TWaveInfo info;
  std::vector<int16_t> samples = {7};
  QString error;
  // An 8-bit file is refused and the output vector keeps its old content.
  EXPECT_FALSE(ReadWavePcm16(Path("eight.wav"), info, samples, error));
  EXPECT_EQ(samples, std::vector<int16_t>{7});
  ASSERT_TRUE(TmWave::WriteTemplate(Path("t.wav"), 1, 16, 22050));
  // With the last argument at 1, even the one-sample template is refused.
  EXPECT_FALSE(ReadWavePcm16(Path("t.wav"), info, samples, error, 1));
  ASSERT_TRUE(ReadWavePcm16(Path("t.wav"), info, samples, error));
  // The template's silent block reads back as a single zero sample.
  EXPECT_EQ(samples, std::vector<int16_t>{0});
}

}  // namespace
}  // namespace vidoka::media::test
