// What a project may hold is kept where the work is made: more turtles,
// larger costumes or more pictures than a project may hold are refused by
// the command that would make them, so every saved project opens again. The
// runner is copied into a temporary folder so that it finds its Clothes
// folder there.
#include <QDir>
#include <QFile>

#include <cstdint>

#include "RunFixture.h"

namespace vidoka::run::test {
namespace {

constexpr QRgb kRed = 0xFFFF0000u;

void PutLe(QByteArray& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A run-length (RLE8) bitmap of width x height pixels, a few kilobytes
// however large it declares itself: each row is one white pixel on the left
// (the corner colour, so it becomes transparent) and red after it.
QByteArray RedCostume(int width, int height) {
  QByteArray data;
  for (int y = 0; y < height; ++y) {
    data.append('\x01').append('\x00');
    for (int left = width - 1; left > 0; left -= 255) {
      data.append(static_cast<char>(left > 255 ? 255 : left)).append('\x01');
    }
    data.append('\x00').append('\x00');
  }
  data.append('\x00').append('\x01');
  QByteArray file("BM");
  const uint32_t offset = 14 + 40 + 8;
  PutLe(file, offset + static_cast<uint32_t>(data.size()), 4);
  PutLe(file, 0, 4);
  PutLe(file, offset, 4);
  PutLe(file, 40, 4);
  PutLe(file, static_cast<uint32_t>(width), 4);
  PutLe(file, static_cast<uint32_t>(height), 4);
  PutLe(file, 1, 2);
  PutLe(file, 8, 2);
  PutLe(file, 1, 4);  // BI_RLE8
  PutLe(file, static_cast<uint32_t>(data.size()), 4);
  PutLe(file, 2835, 4);
  PutLe(file, 2835, 4);
  PutLe(file, 2, 4);
  PutLe(file, 0, 4);
  PutLe(file, 0x00FFFFFFu, 4);  // white
  PutLe(file, 0x00FF0000u, 4);  // red (B, G, R, 0 in the file)
  return file + data;
}

class LimitsTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin + QStringLiteral("/Clothes")));
    exe = QDir(bin).filePath(QStringLiteral("vidoka-run"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VIDOKA_RUN_EXE), exe));
    QFile(exe).setPermissions(QFile::permissions(QStringLiteral(VIDOKA_RUN_EXE)));
    clothes = bin + QStringLiteral("/Clothes/");
  }

  void WriteCostume(const char* name, int width, int height) {
    QFile file(clothes + QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RedCostume(width, height));
  }

  Result RunCopy(QStringList args) { return Run(args, {}, exe); }

  QString exe;
  QString clothes;
};

// A costume may be as large as a page object (2048 pixels on a side) and no
// larger: a larger one is not read, and the turtle keeps its picture. All
// the turtles that put a costume on share one picture, but a saved project
// holds one for each: a SETSHAPE that would make the work's pictures more
// than a project may hold fails with the load error, and no turtle changes.
TEST_F(LimitsTest, CostumesStayWithinWhatAProjectHolds) {
  WriteCostume("BIG.bmp", 2048, 2048);
  WriteCostume("WIDE.bmp", 2049, 2);
  struct Case {
    const char* line;
    const char* err;
    int exit;
    QRgb page;  // at (10, 10): red when the costume is worn
  };
  const Case cases[] = {
      {"SETSHAPE \"BIG", "", 0, kRed},
      {"SETSHAPE \"WIDE", "", 0, kWhite},
      // 15 turtles wear it (the drawing and 15 costumes fit), 16 do not.
      {"REPEAT 14 [NEWTURTLE \"DRAWLAYER [0 0 0]] SETSHAPE \"BIG", "", 0, kRed},
      {"REPEAT 15 [NEWTURTLE \"DRAWLAYER [0 0 0]] SETSHAPE \"BIG PRINT 1", "Fájl betöltési hiba\n", 1,
       kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QFile::remove(png);
    const Result r = RunCopy({QStringLiteral("--png"), png, QString::fromUtf8(c.line)});
    EXPECT_EQ(r.out, QString()) << r;
    EXPECT_EQ(r.err, QString::fromUtf8(c.err)) << r;
    EXPECT_EQ(r.exit, c.exit) << r;
    const QImage page = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(page.isNull()) << r;
    EXPECT_EQ(page.pixel(10, 10), c.page) << r;
    EXPECT_EQ(page.pixel(10, 175), c.page) << r;
  }
}

// NEWTURTLE makes no turtle beyond the 4096 a project may hold (a name in
// use still moves its turtle), and the saved work opens again.
TEST_F(LimitsTest, TurtlesStayWithinWhatAProjectHolds) {
  const QString saved = dir.filePath(QStringLiteral("many.lgx"));
  Result r = RunCopy({QStringLiteral("--save"), saved,
                      QStringLiteral("REPEAT 4095 [NEWTURTLE \"DRAWLAYER [0 0 0]] NEWTURTLE \"TEKI5 [7 0 0]"),
                      QStringLiteral("NEWTURTLE \"DRAWLAYER [0 0 0] PRINT 1")});
  EXPECT_EQ(r.out, QString()) << r;
  EXPECT_EQ(r.err, Lines({"Nincs megadva a teknőc neve, vagy egyszerűen nem értem!"})) << r;
  EXPECT_EQ(r.exit, 1) << r;

  r = RunCopy({QStringLiteral("--project"), saved,
               QStringLiteral("NOTELL ALL TELL [TEKI5] PRINT XCOR NOTELL ALL TELL [TEKI4096] PRINT 4096")});
  EXPECT_EQ(r.out, Lines({"7", "4096"})) << r;
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

}  // namespace
}  // namespace vidoka::run::test
