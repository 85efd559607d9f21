// The folders next to the executable: LOADPIC and SAVEPIC through them. The
// runner is copied into a temporary folder so that it finds (and creates)
// its folders there instead of in the shared stage.
#include <QDir>
#include <QFileInfo>

#include "RunFixture.h"

namespace vidoka::run::test {
namespace {

constexpr QRgb kGreen = 0xFF00FF00u;

class FolderTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    exe = QDir(bin).filePath(QStringLiteral("vidoka-run"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VIDOKA_RUN_EXE), exe));
    QFile(exe).setPermissions(QFile::permissions(QStringLiteral(VIDOKA_RUN_EXE)));
  }

  QString Sub(const char* path) const { return QDir(bin).filePath(QString::fromUtf8(path)); }

  // Runs the copy with --png; returns the page.
  QImage RunCopy(const QStringList& lines, Result& r) {
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QFile::remove(png);
    r = Run(QStringList{QStringLiteral("--png"), png} + lines, {}, exe);
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
  }

  QString bin;
  QString exe;
};

TEST_F(FolderTest, FoldersAreCreatedWhenMissing) {
  const Result r = Run({QStringLiteral("PRINT 1")}, {}, exe);
  EXPECT_EQ(r.out, Lines({"1"})) << r;
  for (const char* folder : {"Logo", "Background", "Clothes"}) {
    EXPECT_TRUE(QFileInfo(Sub(folder)).isDir()) << folder;
  }
}

// LOADPIC drops the name's extension and tries the name, name.bmp and
// name.jpg in the Background folder, without regard to letter case (the
// reader has upper-cased the name). A 100 x 50 picture is drawn centred, at
// (250, 150) on the 600 x 350 page.
TEST_F(FolderTest, LoadPicture) {
  ASSERT_TRUE(QDir().mkpath(Sub("Background")));
  QImage picture(100, 50, QImage::Format_RGB32);
  picture.fill(kGreen);
  ASSERT_TRUE(picture.save(Sub("Background/Sea.bmp"), "BMP"));
  // Never loaded: the extension is dropped.
  QImage other(100, 50, QImage::Format_RGB32);
  other.fill(0xFFFF0000u);
  ASSERT_TRUE(other.save(Sub("Background/Sea.png"), "PNG"));

  for (const char* line : {"LOADPIC \"sea", "HÁTTÉR \"Sea.png"}) {
    SCOPED_TRACE(line);
    Result r;
    const QImage page = RunCopy({QString::fromUtf8(line)}, r);
    EXPECT_EQ(r.err, QString()) << r;
    EXPECT_EQ(r.exit, 0) << r;
    EXPECT_EQ(page.pixel(252, 152), kGreen);
    EXPECT_EQ(page.pixel(347, 197), kGreen);
    EXPECT_EQ(page.pixel(248, 152), kWhite);
    EXPECT_EQ(page.pixel(252, 201), kWhite);
  }

  // Nothing of that name: nothing happens.
  Result r;
  const QImage page = RunCopy({QStringLiteral("LOADPIC \"nowhere PRINT 1")}, r);
  EXPECT_EQ(r.out, Lines({"1"})) << r;
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(page.pixel(252, 152), kWhite);
}

// SAVEPIC writes the page as shown, as JPEG, into the Background folder
// under the upper-cased name with ".jpg".
TEST_F(FolderTest, SavePicture) {
  Result r;
  RunCopy({QStringLiteral("SETBG 12 SAVEPIC \"kep.bmp")}, r);
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(r.exit, 0) << r;
  const QString file = Sub("Background/KEP.jpg");
  QImage saved(file);
  ASSERT_FALSE(saved.isNull()) << file.toStdString();
  EXPECT_EQ(saved.size(), QSize(600, 350));
  // Blue, give or take the JPEG's rounding.
  const QRgb corner = saved.pixel(5, 5);
  EXPECT_LT(qRed(corner), 16);
  EXPECT_LT(qGreen(corner), 16);
  EXPECT_GT(qBlue(corner), 239);
}

}  // namespace
}  // namespace vidoka::run::test
