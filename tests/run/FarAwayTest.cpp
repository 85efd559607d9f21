// Turtles at the far ends of the coordinates: composing and stamping a
// turtle two thousand million pixels off the page leaves the page as it
// was. (The sanitizer build runs these to show that no conversion or sum on
// the way overflows.)
#include <QDir>

#include "RunFixture.h"
#include "world/Project.h"

namespace vidoka::run::test {
namespace {

int CountNotWhite(const QImage& page) {
  int n = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) n += page.pixel(x, y) != kWhite;
  }
  return n;
}

TEST_F(RunTest, TurtlesFarOffThePageLeaveItWhite) {
  for (const char* line : {"SETX 2147483647 STAMP", "SETY -2147483648", "SETXY -2147483648 2147483647 RT 45 STAMP",
                           "SETXY 2147483647 -2147483648 LT 30 STAMP"}) {
    SCOPED_TRACE(line);
    Result r;
    const QImage page = RunPng({QString::fromUtf8(line)}, &r);
    EXPECT_EQ(r.err, QString()) << r;
    EXPECT_EQ(r.exit, 0) << r;
    EXPECT_EQ(CountNotWhite(page), 0) << r;
  }
}

// A project whose turtle stands at the largest coordinates a file holds.
TEST_F(RunTest, ProjectTurtleAtTheLargestCoordinates) {
  const QString file = dir.filePath(QStringLiteral("far.lgx"));
  {
    world::TTurtles turtles;
    turtles.NewTurtle("Messze", 2147483647.0, -2147483648.0, 45);
    QString error;
    ASSERT_TRUE(world::SaveProjectFile(turtles, "", file, &error)) << error.toStdString();
  }
  Result r;
  const QImage page = RunPng({QStringLiteral("--project"), file, QStringLiteral("STAMP PRINT XCOR PRINT YCOR")}, &r);
  EXPECT_EQ(r.out, Lines({"2147483647", "-2147483648"})) << r;
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(r.exit, 0) << r;
  EXPECT_EQ(CountNotWhite(page), 0) << r;
}

}  // namespace
}  // namespace vidoka::run::test
