// Procedures from a program file: calls, parameters, the scoping rule,
// recursion, and program files with any line ends.
#include "RunFixture.h"

namespace vidoka::run::test {
namespace {

const QString kProcedures = QStringLiteral(
    "TO KETSZER :X\n"
    "PRINT :X * 2\n"
    "END\n"
    "TO OSSZEAD :P :Q\n"
    "PRINT :P + :Q\n"
    "END\n"
    "TO ELSO\n"
    "PRINT 1\n"
    "MASODIK\n"
    "PRINT 3\n"
    "END\n"
    "TO MASODIK\n"
    "PRINT 2\n"
    "END\n"
    "TO NEGYZET :A\n"
    "REPEAT 4 [FD :A RT 90]\n"
    "END\n");

TEST_F(RunTest, ProceduresTakeParametersAndReturnToTheCaller) {
  const Result r = Run({QStringLiteral("KETSZER 21"), QStringLiteral("OSSZEAD 3 4"),
                        QStringLiteral("ELSO PRINT 4"), QStringLiteral("REPEAT 2 [ketszer 1]")},
                       kProcedures);
  EXPECT_EQ(r.out, Lines({"42", "7", "1", "2", "3", "4", "2", "2"})) << r;
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

TEST_F(RunTest, MissingArgumentFailsTheCall) {
  const Result r = Run({QStringLiteral("KETSZER"), QStringLiteral("PRINT 5")}, kProcedures);
  EXPECT_EQ(r.out, Lines({"5"})) << r;
  EXPECT_EQ(r.err, Lines({"A számológépem hibát talált!"})) << r;
  EXPECT_EQ(r.exit, 1) << r;
}

// Lookups find the earliest entry of a name and MAKE replaces only an entry
// of the same level: the level-1 parameter A of the earlier call hides the
// later top-level A, and a top-level X made before a call hides the
// parameter X inside it.
TEST_F(RunTest, ScopingRule) {
  const Result r = Run({QStringLiteral("NEGYZET 50"), QStringLiteral("MAKE \"A 10 PRINT :A"),
                        QStringLiteral("MAKE \"X 5 KETSZER 21")},
                       kProcedures);
  EXPECT_EQ(r.out, Lines({"50", "10"})) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

// Every depth sees N of the outermost call (3), so the recursion never ends:
// levels 1 to 10000 print, the call that makes the 10001st pending pair is
// stopped with -7, reported once. The next command line starts afresh.
TEST_F(RunTest, EndlessRecursionIsStoppedOnceAndTheNextLineRuns) {
  const Result r = Run({QStringLiteral("DOWN 3"), QStringLiteral("PRINT \"NEXT")},
                       QStringLiteral("TO DOWN :N\n"
                                      "PRINT :N\n"
                                      "IF :N > 1 [DOWN :N - 1]\n"
                                      "END\n"));
  QStringList lines = r.out.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.takeLast(), QString()) << "output ends with a line break";
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.takeLast(), QStringLiteral("NEXT"));
  EXPECT_EQ(lines.size(), 10000);
  EXPECT_EQ(lines.count(QStringLiteral("3")), lines.size()) << "every depth prints 3";
  EXPECT_EQ(r.err, Lines({"Végtelen rekurzió, a végrehajtás megszakítva!"})) << r.err.left(500).toStdString();
  EXPECT_EQ(r.exit, 1);
}

// While HI runs, the REPEAT frame follows positions in the program store.
// PU leaves the store position at 4, which is also the index of the
// command line's `]`; that must not count as a finished pass of the block.
TEST_F(RunTest, ProcedureCalledInsideABlockOfTheCommandLine) {
  const Result r = Run({QStringLiteral("REPEAT 2 [HI]")},
                       QStringLiteral("TO HI\r\nPU\r\nPRINT \"HI\r\nEND\r\n"));
  EXPECT_EQ(r.out, Lines({"HI", "HI"})) << r;
  EXPECT_EQ(r.err, QString()) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

// The reader needs CR LF: a lone LF would stick to the next word and a lone
// CR would swallow the next character.
TEST_F(RunTest, ProgramFilesWithAnyLineEnds) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(QByteArray(eol).toHex().toStdString());
    const QString end = QString::fromLatin1(eol);
    const Result r = Run({QStringLiteral("KET 4")},
                         QStringLiteral("TO KET :X") + end + QStringLiteral("PRINT :X") + end +
                             QStringLiteral("PRINT :X * 2") + end + QStringLiteral("END") + end);
    EXPECT_EQ(r.out, Lines({"4", "8"})) << r;
    EXPECT_EQ(r.exit, 0) << r;
  }
  // Mixed in one file.
  const Result r = Run({QStringLiteral("KET 4")},
                       QStringLiteral("TO KET :X\rPRINT :X\nPRINT :X * 2\r\nEND"));
  EXPECT_EQ(r.out, Lines({"4", "8"})) << r;
}

// The file is code page 1250 and the command line UTF-8; both meet in the
// engine's case-folded words.
TEST_F(RunTest, HungarianProgramFile) {
  const Result r = Run({QStringLiteral("köszön"), QStringLiteral("KÖSZÖN")},
                       QStringLiteral("TANULD KÖSZÖN\r\nKIÍR \"szia\r\nVÉGE\r\n"));
  EXPECT_EQ(r.out, Lines({"SZIA", "SZIA"})) << r;
  EXPECT_EQ(r.exit, 0) << r;
}

}  // namespace
}  // namespace vidoka::run::test
