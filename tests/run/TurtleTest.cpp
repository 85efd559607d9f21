// Turtles from Logo text: creating and addressing them, and what they draw
// on the page as --png writes it.
#include <vector>

#include "RunFixture.h"

namespace vidoka::run::test {
namespace {

// ---- Addressing ---------------------------------------------------------------

class TurtleTest : public RunTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(TurtleTest, PrintsAndReports) { ExpectOutput(GetParam()); }

// Teki1 (number 1) stands at the centre heading up. XCOR, YCOR and HEADING
// read the first addressed turtle in list order; with none addressed YCOR
// is empty (an empty line). TELL and NOTELL take a bare name, a list or ALL
// and change only the turtles they name.
const OutputCase kTurtleCases[] = {
    {"NewTurtleIsAddressedAfterNotell",
     {"NEWTURTLE \"BELA [100 50 90]", "NOTELL TEKI1 PRINT XCOR PRINT YCOR PRINT HEADING",
      "TELL ALL PRINT XCOR", "NOTELL ALL ASK 2 PRINT XCOR"},
     "100\n50\n90\n0\n100\n", "", 0},
    // FD moves every addressed turtle.
    {"CommandsMoveEveryAddressedTurtle",
     {"NEWTURTLE \"ANNA [100 0 0] FD 10 PRINT YCOR", "NOTELL TEKI1 PRINT YCOR",
      "NOTELL ALL PRINT YCOR"},
     "10\n10\n\n", "", 0},
    // NEWTURTLE with an existing name moves that turtle.
    {"NewTurtleReusesAName", {"NEWTURTLE \"teki1 [30 40 0] PRINT XCOR PRINT YCOR"}, "30\n40\n", "", 0},
    // The names before the unknown one are activated.
    {"TellUnknownTurtleInAList",
     {"NEWTURTLE \"ANNA [5 7 0] NOTELL ALL TELL [ANNA XAVER] PRINT 1", "PRINT XCOR"},
     "5\n", "Ismeretlen teknőc!\n", 1},
    {"ErasedTurtleIsUnknown",
     {"ERASETURTLE \"NOBODY PRINT 1", "NEWTURTLE \"ANNA [5 7 0] ERASETURTLE \"anna TELL [ANNA]"},
     "1\n", "Ismeretlen teknőc!\n", 1},
    // ASK with a list activates the numbers in it and passes its `]`; the
    // line goes on.
    {"AskListActivatesItsNumbers",
     {"NEWTURTLE \"BELA [100 0 0] NOTELL ALL ASK [2] PRINT 1", "PRINT XCOR"},
     "1\n100\n", "", 0},
    // No name (the list's first number is taken as the name and no list
    // follows), no list, or a short list.
    {"NewTurtleErrors",
     {"NEWTURTLE [0 0 0]", "NEWTURTLE \"ANNA 1 2 3", "NEWTURTLE \"ANNA [1 2]"},
     "",
     "Nincs megadva a teknőc neve, vagy egyszerűen nem értem!\n"
     "Nincs megadva a teknőc neve, vagy egyszerűen nem értem!\n"
     "Hiányoznak pozíció adatok, vagy egyszerűen nem értem!\n",
     1},
};

INSTANTIATE_TEST_SUITE_P(Turtles, TurtleTest, ::testing::ValuesIn(kTurtleCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Drawing ----------------------------------------------------------------------

// On the 600 x 350 page Teki1 stands on page pixel (300, 175).
TEST_F(RunTest, RepeatDrawsASquare) {
  const QImage page = RunPng({QStringLiteral("PD REPEAT 4 [FD 100 RT 90]")});
  ASSERT_EQ(page.size(), QSize(600, 350));
  // Corners (300, 175), (300, 75), (400, 75), (400, 175).
  for (const QPoint p : {QPoint(300, 125), QPoint(350, 75), QPoint(400, 125), QPoint(350, 175)}) {
    EXPECT_EQ(page.pixel(p), kBlack) << p.x() << "," << p.y();
  }
  for (const QPoint p : {QPoint(350, 125), QPoint(305, 125), QPoint(350, 80), QPoint(395, 125),
                         QPoint(350, 170), QPoint(450, 125), QPoint(350, 30)}) {
    EXPECT_EQ(page.pixel(p), kWhite) << p.x() << "," << p.y();
  }
}

TEST_F(RunTest, PenUpDrawsNothing) {
  const QImage page = RunPng({QStringLiteral("FD 100 HT")});
  EXPECT_EQ(page.pixel(300, 125), kWhite);
}

// FD 200 upwards crosses the top edge at y = 175: (300, 175)-(300, 0) and,
// after wrapping, (300, 350)-(300, 325).
TEST_F(RunTest, LinesWrapAcrossTheEdge) {
  const QImage page = RunPng({QStringLiteral("PD FD 200 HT")});
  EXPECT_EQ(page.pixel(300, 10), kBlack);
  EXPECT_EQ(page.pixel(300, 100), kBlack);
  EXPECT_EQ(page.pixel(300, 340), kBlack);
  EXPECT_EQ(page.pixel(300, 250), kWhite);
  EXPECT_EQ(page.pixel(300, 200), kWhite);
}

// Colours are Windows values 0x00BBGGRR: by number, by name (any letter
// case) or as [r g b]; numbers outside 0..15 are black.
TEST_F(RunTest, SetBackgroundFillsThePage) {
  struct Case {
    const char* line;
    QRgb pixel;
  };
  const Case cases[] = {
      {"SETBG 9", 0xFFFF0000u},
      {"SETBG \"kék", 0xFF0000FFu},
      {"RAJZLAPSZÍN [0 128 255]", 0xFF0080FFu},
      {"SETBG 16", 0xFF000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const QImage page = RunPng({QString::fromUtf8(c.line)});
    for (const QPoint p : {QPoint(0, 0), QPoint(599, 349), QPoint(100, 300)}) {
      EXPECT_EQ(page.pixel(p), c.pixel) << p.x() << "," << p.y();
    }
  }
}

// The eraser clears the drawing layer back to the page underneath: the
// upper half of the line goes, the red background shows there.
TEST_F(RunTest, PenEraseRemovesALine) {
  const QImage page = RunPng({QStringLiteral("SETBG 9 PD FD 100 PE BK 50 HT")});
  EXPECT_EQ(page.pixel(300, 100), 0xFFFF0000u);
  EXPECT_EQ(page.pixel(300, 150), kBlack);
}

// LABEL writes with its top-left corner at the turtle's page point; the
// runner's application object provides the font.
TEST_F(RunTest, LabelWritesBelowAndRightOfTheTurtle) {
  const QImage page = RunPng({QStringLiteral("HT LABEL \"HELLO")});
  auto inkIn = [&page](const QRect& rect) {
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) ink += page.pixel(x, y) != kWhite;
    }
    return ink;
  };
  EXPECT_GT(inkIn(QRect(300, 175, 100, 30)), 20);
  EXPECT_EQ(inkIn(QRect(0, 0, 600, 174)), 0);
  EXPECT_EQ(inkIn(QRect(0, 0, 299, 350)), 0);
}

TEST_F(RunTest, PageSizeIsClamped) {
  struct Case {
    QStringList args;
    QSize size;
  };
  const Case cases[] = {
      {{QStringLiteral("SETGRAPHICSIZE [2000 50]")}, QSize(1024, 100)},
      {{QStringLiteral("RAJZLAPMÉRET [50 2000]")}, QSize(100, 768)},
      {{QStringLiteral("--size"), QStringLiteral("2000x50")}, QSize(1024, 100)},
      {{QStringLiteral("--size"), QStringLiteral("320x200")}, QSize(320, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(RunPng(c.args).size(), c.size);
  }
}

// The origin is the centre of the page given by --size.
TEST_F(RunTest, SizeMovesTheOrigin) {
  const QImage page = RunPng({QStringLiteral("--size"), QStringLiteral("320x200"),
                              QStringLiteral("PD FD 50 HT")});
  EXPECT_EQ(page.pixel(160, 75), kBlack);
  EXPECT_EQ(page.pixel(160, 40), kWhite);
}

// NEWWORK clears the page, recreates Teki1 alone, removes the timers and
// empties the program store; the New command stops every run first, so the
// rest of its line does not run. Command-line variables stay.
TEST_F(RunTest, NewWorkStartsAfresh) {
  Result r;
  const QImage page =
      RunPng({QStringLiteral("--passes"), QStringLiteral("20000"),
              QStringLiteral("PD FD 50 NEWTURTLE \"ANNA [100 0 0] MAKE \"V 1 "
                             "SETTIMER 1 100 [PRINT \"T] NEWWORK PRINT 1"),
              QStringLiteral("PRINT YCOR PRINT :V"), QStringLiteral("KET 2"),
              QStringLiteral("TELL [ANNA]")},
             &r, QStringLiteral("TO KET :X\r\nPRINT :X\r\nEND\r\n"));
  EXPECT_EQ(r.out, Lines({"T", "0", "1"})) << r;
  EXPECT_EQ(r.err, Lines({"A parancsot még nem ismerem! (KET)", "Ismeretlen teknőc!"})) << r;
  EXPECT_EQ(r.exit, 1) << r;
  EXPECT_EQ(page.pixel(300, 150), kWhite);
}

}  // namespace
}  // namespace vidoka::run::test
