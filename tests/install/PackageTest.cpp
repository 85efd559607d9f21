// The package at the end of the installer: reading it back as the writer
// made it, the ways a damaged package is "no package", and the lookup that
// falls back to loose files.
#include "install/Package.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "install/Bzip2.h"
#include "install/InstallerFiles.h"
#include "install/PackageWriter.h"
#include "platform/qt/BmpFile.h"

namespace vidoka::install {
namespace {

// The literal is split after "\x7f" because E and F are hex digits and would otherwise join the
// escape. The stub's size is where the package starts in every installer these tests build, so
// later offsets are counted from kStub.size().
const QByteArray kStub("\x7f" "ELF pretend installer program\n", 30);

// Little-endian 32-bit encoding used to build or compare the package's length and offset fields,
// e.g. 0x1234 gives the bytes 34 12 00 00.
QByteArray Le32(quint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

// Makes a 4×3 picture in one colour. BMP goes through the platform writer at 24 bits per pixel;
// any other format is saved by Qt's image writer into memory.
QByteArray PictureBytes(const char* format) {
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(QColor(10, 200, 30));
  if (QByteArray(format) == "BMP") return platform::WriteBmp(image, 24);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

class PackageTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Creates missing parent folders first. A failed open is reported but the path is still
  // returned, so the test carries on and fails at its own checks.
  QString WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // A file that cannot be opened reads as empty, so comparing against it fails as a mismatch
  // rather than stopping the test.
  QByteArray ReadFile(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // A package of the writer, appended to the pretend program, as a file.
  QString Installer(const PackageWriter& writer, const QString& name = QStringLiteral("setup")) {
    // Build returns no bytes on failure and fills the error, which is printed with the failed
    // expectation.
    QString error;
    const QByteArray bytes = writer.Build(kStub, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
    return WriteFile(name, bytes);
  }

  QTemporaryDir dir_;
};

TEST_F(PackageTest, WhatTheWriterPacksIsReadBackForEveryRecordAndIndexKind) {
  struct Case {
    RecordKind kind;
    bool compressedIndex;
  };
  // All four combinations of record kind and index compression, each checked with the same
  // entries.
  const Case cases[] = {{RecordKind::Pack, true},
                        {RecordKind::Pack, false},
                        {RecordKind::File, true},
                        {RecordKind::File, false}};
  // Larger than the small entries and highly repetitive; the "tail" suffix makes a lost or shifted
  // end of the data show in the comparison.
  const QByteArray big = QByteArray(300000, 'x') + QByteArray("tail");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pack " << (c.kind == RecordKind::Pack) << " idxz "
                                    << c.compressedIndex);
    PackageWriter writer;
    writer.AddData(QStringLiteral("install.ini"), "[GENERAL]\r\n", c.kind);
    writer.AddData(QStringLiteral("SYSTEM/logo.ico"), big, c.kind);
    writer.AddData(QStringLiteral("empty.txt"), QByteArray(), c.kind);
    writer.AddData(QStringLiteral("!INSTALL\\Árvíz.txt"), "\xe1rv\xedz", c.kind);
    writer.SetIndexCompressed(c.compressedIndex);
    Package package;
    ASSERT_TRUE(package.Open(Installer(writer)));
    EXPECT_EQ(package.Entries().size(), 4u);
    EXPECT_EQ(package.RefusedLines(), 0);
    const QString names[] = {QStringLiteral("install.ini"), QStringLiteral("system\\LOGO.ICO"),
                             QStringLiteral("empty.txt"), QStringLiteral("!install/árvíz.txt")};
    const QByteArray contents[] = {"[GENERAL]\r\n", big, QByteArray(), "\xe1rv\xedz"};
    for (int i = 0; i < 4; ++i) {
      const PackageEntry* entry = package.Find(names[i]);
      ASSERT_NE(entry, nullptr) << names[i].toStdString();
      // The kind is preset to File, so only the Pack cases prove that ReadFile writes the kind
      // back.
      RecordKind kind = RecordKind::File;
      const auto bytes = package.ReadFile(*entry, kMaxMemoryFileBytes, &kind, nullptr);
      ASSERT_TRUE(bytes.has_value());
      EXPECT_EQ(*bytes, contents[i]);
      EXPECT_EQ(kind, c.kind);
    }
    // The index names the record's tag and its data length.
    const PackageEntry* logo = package.Find(QStringLiteral("SYSTEM\\logo.ico"));
    // File layout checked below: the stub, then the 14-byte "VIDOKA_PACKAGE" magic right after it,
    // records that each begin with a 4-byte tag and a 4-byte little-endian data length at the
    // entry's offset, and a last 4 bytes holding the magic's offset, which is the stub size.
    const QByteArray file = ReadFile(package.FileName());
    EXPECT_EQ(file.mid(logo->offset, 4), c.kind == RecordKind::Pack ? "PACK" : "FILE");
    EXPECT_EQ(file.mid(logo->offset + 4, 4), Le32(logo->size));
    EXPECT_EQ(file.left(kStub.size()), kStub);
    EXPECT_EQ(file.mid(kStub.size(), 14), "VIDOKA_PACKAGE");
    EXPECT_EQ(file.right(4), Le32(kStub.size()));
  }
}

TEST_F(PackageTest, ADamagedOrMissingPackageIsNoPackage) {
  PackageWriter writer;
  writer.AddData(QStringLiteral("a.txt"), "alpha");
  const QByteArray good = writer.Build(kStub);
  const qint64 size = good.size();
  const quint32 magicAt = kStub.size();
  // The index offset is the 4 bytes before the final 4. Only its low three bytes are assembled
  // here, which is enough for a package this small.
  const quint32 indexAt =
      static_cast<quint32>(static_cast<unsigned char>(good[size - 8])) |
      (static_cast<quint32>(static_cast<unsigned char>(good[size - 7])) << 8) |
      (static_cast<quint32>(static_cast<unsigned char>(good[size - 6])) << 16);
  // Keeps everything but the 8-byte trailer and writes a new index offset and magic offset in its
  // place.
  auto withTrailer = [&](quint32 index, quint32 magic) {
    return good.left(size - 8) + Le32(index) + Le32(magic);
  };
  // Overwrites bytes in a copy of the good package at the given position, leaving its length
  // unchanged.
  auto patched = [&](qint64 at, const QByteArray& bytes) {
    QByteArray b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // Each case breaks one check that Open makes. For example, magicAt + 14 points just past the
  // magic, at the first record, so the magic is not found there. An index offset of size − 6 falls
  // inside the trailer itself.
  const Case cases[] = {
      {"no bytes at all", QByteArray()},
      {"shorter than a trailer", QByteArray("abc")},
      {"the program alone", kStub},
      {"magic offset 0", withTrailer(indexAt, 0)},
      {"magic offset at the end", withTrailer(indexAt, static_cast<quint32>(size))},
      {"magic offset points at a record", withTrailer(indexAt, magicAt + 14)},
      {"magic offset near the end", withTrailer(indexAt, static_cast<quint32>(size - 4))},
      {"index offset 0", withTrailer(0, magicAt)},
      {"index offset past the end", withTrailer(0xFFFFFFF0u, magicAt)},
      {"index offset in the trailer", withTrailer(static_cast<quint32>(size - 6), magicAt)},
      {"magic misspelt", patched(magicAt, "VIDOKA_PACKAGF")},
      {"unknown index tag", patched(indexAt, "IDXQ")},
      {"index length past the end", patched(indexAt + 4, Le32(0x7FFFFFFF))},
      {"index stream damaged", patched(indexAt + 12, "\xff\xff\xff\xff")},
      {"cut before the trailer", good.left(size - 3)},
  };
  // Every case rewrites the same file. A refused package must stay closed, and lookups must find
  // nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = WriteFile(QStringLiteral("damaged"), c.bytes);
    Package package;
    EXPECT_FALSE(package.Open(path));
    EXPECT_FALSE(package.IsOpen());
    EXPECT_EQ(package.Find(QStringLiteral("a.txt")), nullptr);
  }
}

// A writer with no entries builds an index with nothing in it; Open refuses that, whether the
// index is compressed or not.
TEST_F(PackageTest, AnEmptyIndexLeavesThePackageClosed) {
  for (const bool compressed : {true, false}) {
    PackageWriter writer;
    writer.SetIndexCompressed(compressed);
    Package package;
    EXPECT_FALSE(package.Open(Installer(writer)));
  }
}

// Index lines take the form name=offset|size, checked against a package length of 1000. A name is
// refused when it could climb out (a whole ".." or "..." component), is rooted, carries a drive
// letter or a tab, or is empty. A line is also refused when it lacks "=" or "|", or its numbers
// are negative, too large or run past the end: 996 + 5 = 1001 > 1000. Thirteen lines are refused.
// The blank line is skipped without counting.
TEST_F(PackageTest, IndexLinesThatCouldLeaveTheDestinationOrDoNotParseAreRefused) {
  const QByteArray text =
      "good.txt=100|5\r\n"
      "..\\evil.txt=100|5\r\n"
      "sub\\..\\..\\evil2=100|5\r\n"
      "sub\\...\\evil3=100|5\r\n"
      "\\rooted=100|5\r\n"
      "/etc/passwd=100|5\r\n"
      "C:evil=100|5\r\n"
      "tab\tname=100|5\r\n"
      "=100|5\r\n"
      "no equals sign\r\n"
      "noBar=100\r\n"
      "neg=-1|5\r\n"
      "huge=99999999999|5\r\n"
      "pastEnd=996|5\r\n"
      "a..b.txt=100|5\n"
      "\r\n"
      "Last=7|0";
  int refused = 0;
  const auto entries = ParseIndexText(text, 1000, &refused);
  // "a..b.txt" survives because ".." is only part of a component. A bare LF line end and a last
  // line with no line end are both accepted, and a zero size is allowed.
  ASSERT_EQ(entries.size(), 3u);
  // The entries come back sorted by name without regard to case; a case-sensitive order would put
  // "Last" first.
  EXPECT_EQ(entries[0].name, QStringLiteral("a..b.txt"));
  EXPECT_EQ(entries[1].name, QStringLiteral("good.txt"));
  EXPECT_EQ(entries[2].name, QStringLiteral("Last"));
  EXPECT_EQ(entries[2].offset, 7u);
  EXPECT_EQ(refused, 13);
}

// The writer refuses the same names the reader would, plus the empty name. Two names that differ
// only in case and separator count as the same file, and the error says "twice".
TEST_F(PackageTest, TheWriterRefusesNamesTheReaderWouldRefuseAndTwins) {
  const QString bad[] = {QStringLiteral("../x"), QStringLiteral("/abs"), QStringLiteral("a\\..\\..\\b"),
                         QString()};
  for (const QString& name : bad) {
    PackageWriter writer;
    writer.AddData(name, "x");
    QString error;
    EXPECT_TRUE(writer.Build(kStub, &error).isEmpty()) << name.toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
  PackageWriter twins;
  twins.AddData(QStringLiteral("Dir/A.txt"), "1");
  twins.AddData(QStringLiteral("dir\\a.TXT"), "2");
  QString error;
  EXPECT_TRUE(twins.Build(kStub, &error).isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("twice")));
}

TEST_F(PackageTest, ADamagedRecordCannotBeReadButTheOthersCan) {
  PackageWriter writer;
  writer.AddData(QStringLiteral("a.txt"), QByteArray(5000, 'a'));
  writer.AddData(QStringLiteral("b.txt"), "bravo");
  QByteArray bytes = writer.Build(kStub);
  // The first record's data starts after the stub, the 14-byte magic and the 8-byte tag and
  // length. Flipping one byte 20 bytes into it damages a.txt's stream, not the index.
  const qint64 aData = kStub.size() + 14 + 8;
  bytes[aData + 20] = static_cast<char>(bytes[aData + 20] ^ 0x55);
  const QString path = WriteFile(QStringLiteral("setup"), bytes);
  InstallerFiles files;
  ASSERT_TRUE(files.Open(path));
  QStringList lines{QStringLiteral("left over")};
  // A failed read into lines must also empty the list, so no stale lines are left behind.
  EXPECT_FALSE(files.LoadPackagedFile(QStringLiteral("a.txt"), lines));
  EXPECT_TRUE(lines.isEmpty());
  QString target = Path(QStringLiteral("out/a.txt"));
  QDir().mkpath(Path(QStringLiteral("out")));
  WriteFile(QStringLiteral("out/a.txt"), "the earlier file");
  // A failed read to a path must leave an existing file untouched and leave no other file beside
  // it; the folder still holds exactly one file.
  EXPECT_FALSE(files.LoadPackagedFile(QStringLiteral("a.txt"), target));
  EXPECT_EQ(ReadFile(target), "the earlier file");
  EXPECT_EQ(QDir(Path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
  // The other record stays readable, found here through an upper-case name.
  EXPECT_TRUE(files.LoadPackagedFile(QStringLiteral("B.TXT"), lines));
  EXPECT_EQ(lines, QStringList{QStringLiteral("bravo")});
}

TEST_F(PackageTest, RecordsWhoseLengthPassesTheFileOrWhoseTagIsUnknownAreUnreadable) {
  PackageWriter writer;
  writer.AddData(QStringLiteral("a.txt"), "alpha", RecordKind::File);
  const QByteArray good = writer.Build(kStub);
  // Offset of the first record's tag. The patches put in an unknown tag, or a length of 0x10000000
  // that reaches far past the end of the file.
  const qint64 record = kStub.size() + 14;
  for (const auto& [at, patch] : {std::pair<qint64, QByteArray>{record, "WHAT"},
                                  std::pair<qint64, QByteArray>{record + 4, Le32(0x10000000)}}) {
    QByteArray bytes = good;
    bytes.replace(at, patch.size(), patch);
    Package package;
    // Open still succeeds because the index is intact; only reading or unpacking this record
    // fails, and Unpack creates nothing.
    ASSERT_TRUE(package.Open(WriteFile(QStringLiteral("setup"), bytes)));
    QString error;
    EXPECT_FALSE(package.ReadFile(*package.Find(QStringLiteral("a.txt")), 1000, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(package.Unpack(*package.Find(QStringLiteral("a.txt")), Path(QStringLiteral("x")), &error));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("x"))));
  }
}

TEST_F(PackageTest, UnpackingIsLimitedInSize) {
  const QByteArray zeros(1 << 20, '\0');
  const QByteArray packed = Bzip2Compress(zeros);
  // One MiB of zeros compresses to under 1000 bytes, so a limit of 1000 catches a small input that
  // would expand a lot.
  ASSERT_LT(packed.size(), 1000);
  QString error;
  EXPECT_TRUE(Bzip2Decompress(packed, 1000, &error).isNull());
  EXPECT_TRUE(error.contains(QStringLiteral("more than")));
  // A limit equal to the output size is accepted, so the limit is inclusive.
  EXPECT_EQ(Bzip2Decompress(packed, 1 << 20), zeros);
  // A stream followed by more bytes, and a stream cut short.
  EXPECT_TRUE(Bzip2Decompress(packed + "x", 1 << 20).isNull());
  EXPECT_TRUE(Bzip2Decompress(packed.left(packed.size() - 1), 1 << 20).isNull());
  EXPECT_TRUE(Bzip2Decompress(QByteArray(), 1 << 20).isNull());
}

TEST_F(PackageTest, LookingUpInstallIniFindsInstallIniWhateverTheCase) {
  PackageWriter writer;
  writer.AddData(QStringLiteral("Install.ini"), "[GENERAL]\r\nPROJECT_ID=X\r\n");
  InstallerFiles files;
  ASSERT_TRUE(files.Open(Installer(writer)));
  QStringList lines;
  ASSERT_TRUE(files.LoadPackagedFile(QStringLiteral("install.ini"), lines));
  // Text is split at CR LF with the line ends removed, and the final line end adds no empty line.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("[GENERAL]"), QStringLiteral("PROJECT_ID=X")}));
}

TEST_F(PackageTest, AFilePathTargetGetsPackedFilesWrittenAndStoredFilesNot) {
  PackageWriter writer;
  writer.AddData(QStringLiteral("packed.chm"), "packed help", RecordKind::Pack);
  writer.AddData(QStringLiteral("stored.chm"), "stored help", RecordKind::File);
  InstallerFiles files;
  ASSERT_TRUE(files.Open(Installer(writer)));
  QString packed = Path(QStringLiteral("packed-out.chm"));
  // A packed record is written to the path held by the target. A stored record is not written, and
  // its target file is never created.
  EXPECT_TRUE(files.LoadPackagedFile(QStringLiteral("PACKED.chm"), packed));
  EXPECT_EQ(ReadFile(packed), "packed help");
  QString stored = Path(QStringLiteral("stored-out.chm"));
  EXPECT_FALSE(files.LoadPackagedFile(QStringLiteral("stored.chm"), stored));
  EXPECT_FALSE(QFile::exists(stored));
  // Loose: the target receives the loose file's path.
  WriteFile(QStringLiteral("Loose.CHM"), "loose help");
  // The installer lies in dir_, so a loose file there is found case-insensitively. Instead of
  // copying it, the target is set to the loose file's own path.
  QString loose;
  EXPECT_TRUE(files.LoadPackagedFile(QStringLiteral("loose.chm"), loose));
  EXPECT_EQ(loose, Path(QStringLiteral("Loose.CHM")));
  QString none;
  EXPECT_FALSE(files.LoadPackagedFile(QStringLiteral("missing.chm"), none));
  EXPECT_FALSE(files.LoadPackagedFile(QString(), none));
}

TEST_F(PackageTest, PicturesComeFromThePackageOnlyAsBmpOrJpg) {
  PackageWriter writer;
  writer.AddData(QStringLiteral("!INSTALL\\start.jpg"), PictureBytes("JPG"));
  writer.AddData(QStringLiteral("!INSTALL\\logo.BMP"), PictureBytes("BMP"));
  writer.AddData(QStringLiteral("kep.png"), PictureBytes("PNG"));
  writer.AddData(QStringLiteral("broken.jpg"), "not a picture");
  InstallerFiles files;
  ASSERT_TRUE(files.Open(Installer(writer)));
  QImage picture;
  // Both the folder part and the file name are matched regardless of case and separator.
  EXPECT_TRUE(files.LoadPackagedFile(QStringLiteral("!install\\START.JPG"), picture));
  EXPECT_EQ(picture.size(), QSize(4, 3));
  picture = QImage();
  EXPECT_TRUE(files.LoadPackagedFile(QStringLiteral("!INSTALL/logo.bmp"), picture));
  EXPECT_EQ(picture.pixel(0, 0), QColor(10, 200, 30).rgb());
  picture = QImage();
  EXPECT_FALSE(files.LoadPackagedFile(QStringLiteral("kep.png"), picture));
  EXPECT_FALSE(files.LoadPackagedFile(QStringLiteral("broken.jpg"), picture));
  // A failed picture load leaves the image null.
  EXPECT_TRUE(picture.isNull());
  // The package's kep.png hides a loose one; without the package the same
  // picture loose on disk is loaded.
  WriteFile(QStringLiteral("kep.png"), PictureBytes("PNG"));
  // With the package open, its kep.png entry is the one consulted, and it is refused, so the loose
  // file beside it is not used.
  EXPECT_FALSE(files.LoadPackagedFile(QStringLiteral("kep.png"), picture));
  InstallerFiles loose;
  // With no package opened, only the installer folder is set, and lookups go to loose files.
  loose.SetInstallerFolder(dir_.path());
  EXPECT_TRUE(loose.LoadPackagedFile(QStringLiteral("KEP.png"), picture));
  EXPECT_EQ(picture.size(), QSize(4, 3));
}

TEST_F(PackageTest, WithoutAPackageLooseFilesAreRead) {
  // A trailer whose magic offset points elsewhere: no package, loose files.
  PackageWriter writer;
  writer.AddData(QStringLiteral("install.inf"), "from the package");
  QByteArray bytes = writer.Build(kStub);
  // A magic offset of 3 points inside the stub, where there is no magic, so the file counts as
  // having no package.
  bytes.replace(bytes.size() - 4, 4, Le32(3));
  const QString setup = WriteFile(QStringLiteral("cd/setup"), bytes);
  WriteFile(QStringLiteral("cd/INSTALL.INF"), "loose line 1\r\nloose line 2\r\n");
  InstallerFiles files;
  // Open fails, yet the installer's folder, with a trailing separator, is still recorded for loose
  // lookups.
  EXPECT_FALSE(files.Open(setup));
  EXPECT_EQ(files.InstallerFolder(), Path(QStringLiteral("cd/")));
  QStringList lines;
  ASSERT_TRUE(files.LoadPackagedFile(QStringLiteral("install.inf"), lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("loose line 1"), QStringLiteral("loose line 2")}));
  EXPECT_FALSE(files.LoadPackagedFile(QStringLiteral("missing.inf"), lines));
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(PackageTest, UnpackWritesToAFolderByFileNameAndMarksProgramsExecutable) {
  PackageWriter writer;
  writer.AddData(QStringLiteral("bin\\VidokaLogo"), kStub);
  writer.AddData(QStringLiteral("bin\\notes.txt"), "plain");
  Package package;
  ASSERT_TRUE(package.Open(Installer(writer)));
  // The destination folder is given with a trailing backslash. Each entry is written under its
  // base name only, so "bin\" is dropped.
  const QString folder = Path(QStringLiteral("dest")) + QStringLiteral("\\");
  QDir().mkpath(Path(QStringLiteral("dest")));
  QString error;
  ASSERT_TRUE(package.Unpack(*package.Find(QStringLiteral("bin/VidokaLogo")), folder, &error))
      << error.toStdString();
  ASSERT_TRUE(package.Unpack(*package.Find(QStringLiteral("bin/notes.txt")), folder, &error));
  const QFileInfo program(Path(QStringLiteral("dest/VidokaLogo")));
  const QFileInfo notes(Path(QStringLiteral("dest/notes.txt")));
  ASSERT_TRUE(program.isFile());
  // The entry whose bytes are the stub program becomes executable; the text entry does not.
  EXPECT_TRUE(program.isExecutable());
  EXPECT_FALSE(notes.isExecutable());
  EXPECT_EQ(ReadFile(notes.filePath()), "plain");
  // A destination folder that does not exist is a clear failure.
  EXPECT_FALSE(package.Unpack(*package.Find(QStringLiteral("bin/notes.txt")),
                              Path(QStringLiteral("nowhere/notes.txt")), &error));
  // The error names the missing folder.
  EXPECT_TRUE(error.contains(QStringLiteral("nowhere")));
}

}  // namespace
}  // namespace vidoka::install
