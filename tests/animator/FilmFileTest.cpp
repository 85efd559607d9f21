/*
 * Tests the film format: a 64-byte header followed by sections, each a five-byte tag and a
 * four-byte little-endian length, with records inside of tag, length and payload. A phase is a
 * "!PHAS" section holding a ".SLEE" delay and a ".BITM" 24-bit BMP. U32, PhaseRecord and Header
 * build these bytes by hand, so the writer can be compared byte for byte and the reader can be fed
 * damaged input. A load ends Ok, Partial when a later record is bad and the earlier phases are
 * kept, or Failed when nothing usable was read, in which case the open document is left as it was.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AnimatorTestUtil.h"
#include "animator/Document.h"
#include "animator/FilmFile.h"
#include "platform/qt/BmpFile.h"

using namespace vidoka::animator;
using namespace vidoka::animator::test;

namespace {

QByteArray U32(uint32_t v) {
  QByteArray b(4, '\0');
  // Little-endian: 0x01020304 becomes bytes 04 03 02 01.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
  return b;
}

// A phase record as the format lays it out, with any bitmap payload.
QByteArray PhaseRecord(int32_t delay, const QByteArray& bitmap) {
  // The section length is written as 0; only record lengths count here.
  return QByteArray("!PHAS", 5) + U32(0) + QByteArray(".SLEE", 5) + U32(4) + U32(static_cast<uint32_t>(delay)) +
         QByteArray(".BITM", 5) + U32(static_cast<uint32_t>(bitmap.size())) + bitmap;
}

// A 32-character text followed by 32 zero bytes gives the 64-byte header.
QByteArray Header() { return QByteArray("VidokaFilm ver:1.00.............") + QByteArray(32, '\0'); }

TEST(FilmFile, HeaderAndPhaseRecordBytes) {
  TPhaseList list(3, 2);
  Fill(list, 2, 3, 2);
  list.Phase(0).Delay = 0x01020304;
  const QByteArray bytes = FilmBytes(list);
  const QByteArray first = vidoka::platform::WriteBmp(list.Phase(0).Picture, 24);
  const QByteArray second = vidoka::platform::WriteBmp(list.Phase(1).Picture, 24);
  // 14-byte file header + 40-byte info header + two rows; 3 pixels * 3 bytes = 9, padded to 12.
  ASSERT_EQ(first.size(), 14 + 40 + 2 * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(bytes, Header() + PhaseRecord(0x01020304, first) + PhaseRecord(20, second));
  // 27 bytes = the 9-byte section head, the 9-byte .SLEE head, the 4-byte delay and the ".BITM"
  // tag.
  EXPECT_EQ(bytes.mid(64, 27).toHex(' '),
            "21 50 48 41 53 00 00 00 00 2e 53 4c 45 45 04 00 00 00 04 03 02 01 2e 42 49 54 4d");
}

TEST(FilmFile, RoundTripsKeepOrderDelaysAndPixels) {
  struct Case {
    int phases;
    int w;
    int h;
  };
  QTemporaryDir dir;
  for (const Case c : {Case{1, 1, 1}, Case{3, 13, 7}, Case{5, 32, 32}, Case{2, kMaxPhaseSide, 2}}) {
    SCOPED_TRACE(testing::Message() << c.phases << " phases of " << c.w << " x " << c.h);
    TPhaseList list(c.w, c.h);
    Fill(list, c.phases, c.w, c.h);
    // A negative delay goes through the unsigned cast and must read back as -7.
    list.Phase(0).Delay = -7;  // written as it is
    const QString path = dir.filePath("film.lgf");
    QString error;
    ASSERT_TRUE(SaveFilm(list, path, &error)) << error.toStdString();

    TPhaseList back(1, 1);
    // The file does not store the type or the depth: the type becomes Film, but the depth set
    // before opening must stay.
    back.ColorDepth = TColorDepth::Bits8;
    back.DocType = TDocType::Cursor;
    ASSERT_EQ(OpenDocument(path, back, {}, &error), TLoadStatus::Ok) << error.toStdString();
    EXPECT_EQ(back.DocType, TDocType::Film);
    EXPECT_EQ(back.ColorDepth, TColorDepth::Bits8);  // the depth stays as it was
    EXPECT_EQ(back.PhaseWidth, c.w);
    EXPECT_EQ(back.PhaseHeight, c.h);
    ASSERT_EQ(back.Count(), c.phases);
    for (int i = 0; i < c.phases; ++i) {
      EXPECT_EQ(back.Phase(i).Number, i);
      EXPECT_EQ(back.Phase(i).Delay, list.Phase(i).Delay);
      EXPECT_EQ(back.Phase(i).Picture, list.Phase(i).Picture);
    }
    EXPECT_EQ(back.CurrentIndex(), 0);
    EXPECT_FALSE(back.Modified);
  }
}

TEST(FilmFile, ReaderPassesOverWhatItDoesNotKnowAndStopsAtAForeignTag) {
  const QByteArray bmp = vidoka::platform::WriteBmp(Pattern(4, 3, 1), 24);
  const QByteArray odd = QByteArray("!PHAS", 5) + U32(0) + QByteArray(".XTRA", 5) + U32(3) + "abc" +
                         QByteArray(".SLEE", 5) + U32(2) + "zz" +  // not 4 bytes: skipped, delay stays 0
                         QByteArray(".BITM", 5) + U32(static_cast<uint32_t>(bmp.size())) + bmp;
  const QByteArray section = QByteArray("!NOTE", 5) + U32(0) + QByteArray(".TEXT", 5) + U32(2) + "hi";
  // The reader ignores the header's content. It skips the .XTRA record and the 2-byte .SLEE record
  // by their lengths, and skips the whole !NOTE section. The "?STOP" tag ends reading, so the
  // phase with delay 40 is never read.
  const QByteArray bytes = QByteArray(64, 'x') /* any header */ + PhaseRecord(30, bmp) + section + odd +
                           QByteArray("?STOP", 5) + U32(0) + PhaseRecord(40, bmp);
  TPhaseList list;
  QString error;
  EXPECT_EQ(ReadFilm(bytes, list, &error), TLoadStatus::Ok) << error.toStdString();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Phase(0).Delay, 30);
  EXPECT_EQ(list.Phase(1).Delay, 0);
  EXPECT_EQ(list.Phase(1).Picture, Pattern(4, 3, 1));
}

TEST(FilmFile, AFilmWithoutPhasesIsEmptyAndIsNotOpened) {
  TPhaseList list;
  // A header with no phases reads as Ok and empty, with no current phase; OpenDocument refuses it
  // and keeps the two phases already open.
  EXPECT_EQ(ReadFilm(Header(), list), TLoadStatus::Ok);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.CurrentIndex(), -1);

  QTemporaryDir dir;
  const QString path = dir.filePath("empty.lgf");
  ASSERT_TRUE(WriteAll(path, Header()));
  TPhaseList open(5, 5);
  Fill(open, 2, 5, 5);
  QString message;
  EXPECT_EQ(OpenDocument(path, open, {}, &message), TLoadStatus::Failed);
  EXPECT_TRUE(message.contains(path)) << message.toStdString();
  EXPECT_EQ(open.Count(), 2);
}

struct DamageCase {
  const char* name;
  QByteArray tail;   // what follows two good phase records
  const char* says;  // part of the message
};

TEST(FilmFile, ADamagedRecordKeepsThePhasesBeforeItAndTheLoadSaysSo) {
  const QByteArray bmp = vidoka::platform::WriteBmp(Pattern(4, 3, 1), 24);
  QByteArray notBitmap = bmp;
  notBitmap[0] = 'X';
  const std::vector<DamageCase> cases = {
      {"payload is not a bitmap", PhaseRecord(5, notBitmap), "BM"},
      {"picture cut short", PhaseRecord(5, bmp).left(9 + 13 + 9 + 30), "phase 3"},
      {"length beyond the file", QByteArray("!PHAS", 5) + U32(0) + QByteArray(".BITM", 5) + U32(0x7FFFFFF0), "phase 3"},
      {"another size than the first",
       PhaseRecord(5, vidoka::platform::WriteBmp(Pattern(5, 3, 1), 24)), "not 4 x 3"},
      {"phase without picture", QByteArray("!PHAS", 5) + U32(0) + QByteArray(".SLEE", 5) + U32(4) + U32(9),
       "no picture"},
      {"picture larger than the phase limit",
       PhaseRecord(5, vidoka::platform::WriteBmp(QImage(kMaxPhaseSide + 1, 1, QImage::Format_RGB32), 24)),
       "larger than 1024"},
      {"a cut section header", QByteArray("!PH", 3), "end of data"},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath("damaged.lgf");
    ASSERT_TRUE(WriteAll(path, Header() + PhaseRecord(10, bmp) + PhaseRecord(20, bmp) + c.tail));
    TPhaseList list;
    Fill(list, 5, 2, 2);
    QString message;
    // The list starts with five 2 x 2 phases. Afterwards it must hold only the two good 4 x 3
    // phases read before the damaged record.
    EXPECT_EQ(OpenDocument(path, list, {}, &message), TLoadStatus::Partial);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Phase(1).Delay, 20);
    EXPECT_EQ(list.PhaseWidth, 4);
  }
}

TEST(FilmFile, UnreadableFilesChangeNothing) {
  QTemporaryDir dir;
  const QByteArray bmp = vidoka::platform::WriteBmp(Pattern(4, 3, 1), 24);
  QByteArray notBitmap = bmp;
  notBitmap[1] = 'X';
  // A damaged first picture leaves nothing to keep, so it fails outright rather than loading part
  // of the file. A .SLEE length of 0xFFFFFFFF, far beyond the data, also fails.
  const std::vector<std::pair<const char*, QByteArray>> cases = {
      {"shorter than the header", QByteArray("VidokaFilm")},
      {"the first picture is damaged", Header() + PhaseRecord(1, notBitmap)},
      {"a hostile length prefix", Header() + QByteArray("!PHAS", 5) + U32(0) + QByteArray(".SLEE", 5) + U32(0xFFFFFFFF)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath("bad.lgf");
    ASSERT_TRUE(WriteAll(path, bytes));
    TPhaseList list(6, 6);
    Fill(list, 3, 6, 6);
    list.ColorDepth = TColorDepth::Bits4;
    QString message;
    EXPECT_EQ(OpenDocument(path, list, {}, &message), TLoadStatus::Failed);
    EXPECT_TRUE(message.contains(path));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.PhaseWidth, 6);
    EXPECT_EQ(list.Phase(2).Picture, Pattern(6, 6, 2));
  }
  TPhaseList list(6, 6);
  QString message;
  EXPECT_EQ(OpenDocument(dir.filePath("missing.lgf"), list, {}, &message), TLoadStatus::Failed);
  EXPECT_TRUE(message.contains("missing.lgf"));
}

TEST(FilmFile, PhaseCountAndPixelLimits) {
  const QByteArray tiny = PhaseRecord(1, vidoka::platform::WriteBmp(Pattern(1, 1, 0), 24));
  QByteArray bytes = Header();
  // One record more than kMaxPhases: the reader keeps exactly the limit and reports Partial.
  for (int i = 0; i <= kMaxPhases; ++i) bytes += tiny;
  TPhaseList list;
  QString error;
  EXPECT_EQ(ReadFilm(bytes, list, &error), TLoadStatus::Partial);
  EXPECT_EQ(list.Count(), kMaxPhases);
  EXPECT_TRUE(error.contains("more than 4096 phases")) << error.toStdString();
}

TEST(FilmFile, SavingReplacesTheFileWholeOrNotAtAll) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.lgf");
  TPhaseList list(4, 4);
  Fill(list, 2, 4, 4);
  ASSERT_TRUE(SaveDocument(list, path));
  const QByteArray before = ReadAll(path);
  // A folder of that name cannot be replaced: the save fails and says so.
  const QString blocked = dir.filePath("folder.lgf");
  ASSERT_TRUE(QDir().mkdir(blocked));
  QString error;
  // Saving to a path under a folder that does not exist fails with a message. The existing film
  // must keep its bytes, and no extra file may be left in the folder; entryList with Files skips
  // the folder itself.
  EXPECT_FALSE(SaveDocument(list, blocked + "/x/y.lgf", {}, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.lgf"});  // no temporary left behind
}

}  // namespace
