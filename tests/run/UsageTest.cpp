// The runner's own command line: bad usage, unreadable input and --help.
#include <QFileInfo>

#include <vector>

#include <sys/stat.h>

#include "RunFixture.h"

namespace vidoka::run::test {
namespace {

TEST_F(RunTest, HelpPrintsTheUsage) {
  const Result r = Run({QStringLiteral("PRINT 1"), QStringLiteral("--help")});
  EXPECT_EQ(r.exit, 0) << r;
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: vidoka-run"))) << r;
  EXPECT_TRUE(r.out.contains(QStringLiteral("--passes N"))) << r;
  EXPECT_EQ(r.err, QString()) << r;
}

// Every failure of usage or input: exit 2, a message that names the
// problem, and no Logo line run.
TEST_F(RunTest, BadUsageAndUnreadableInput) {
  const QString missing = dir.filePath(QStringLiteral("NINCS.LGO"));
  struct Case {
    QStringList args;
    QString message;
  };
  const std::vector<Case> cases = {
      {{QStringLiteral("--bogus"), QStringLiteral("PRINT 1")}, QStringLiteral("unknown option --bogus")},
      {{QStringLiteral("--size"), QStringLiteral("10"), QStringLiteral("PRINT 1")}, QStringLiteral("--size")},
      {{QStringLiteral("--size"), QStringLiteral("10x"), QStringLiteral("PRINT 1")}, QStringLiteral("--size")},
      {{QStringLiteral("--size"), QStringLiteral("-5x10"), QStringLiteral("PRINT 1")}, QStringLiteral("--size")},
      {{QStringLiteral("PRINT 1"), QStringLiteral("--size")}, QStringLiteral("--size")},
      {{QStringLiteral("--passes"), QStringLiteral("0"), QStringLiteral("PRINT 1")}, QStringLiteral("--passes")},
      {{QStringLiteral("--passes"), QStringLiteral("many"), QStringLiteral("PRINT 1")}, QStringLiteral("--passes")},
      {{QStringLiteral("--paced=yes"), QStringLiteral("PRINT 1")}, QStringLiteral("--paced")},
      {{QStringLiteral("--program"), missing, QStringLiteral("PRINT 1")}, missing},
      {{QStringLiteral("--program"), dir.path(), QStringLiteral("PRINT 1")}, dir.path()},
      {{QStringLiteral("--project"), dir.filePath(QStringLiteral("a.lgx")), QStringLiteral("PRINT 1")},
       dir.filePath(QStringLiteral("a.lgx"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const Result r = Run(c.args);
    EXPECT_EQ(r.exit, 2) << r;
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("vidoka-run: "))) << r;
    EXPECT_TRUE(r.err.contains(c.message)) << r;
    EXPECT_EQ(r.out, QString()) << r;
  }
}

// Output that cannot be written is a failure of the run as a whole.
TEST_F(RunTest, UnwritableOutputs) {
  const QString png = dir.filePath(QStringLiteral("no/such/folder/page.png"));
  Result r = Run({QStringLiteral("--png"), png, QStringLiteral("PRINT 1")});
  EXPECT_EQ(r.exit, 2) << r;
  EXPECT_TRUE(r.err.contains(png)) << r;

  // A folder where the project file should go.
  r = Run({QStringLiteral("--save"), dir.path(), QStringLiteral("PRINT 1")});
  EXPECT_EQ(r.exit, 2) << r;
  EXPECT_TRUE(r.err.contains(dir.path())) << r;

  // A pipe or a device is never replaced by a regular file.
  const QString fifo = dir.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const char* option : {"--png", "--save"}) {
    for (const QString& target : {fifo, QStringLiteral("/dev/null")}) {
      SCOPED_TRACE(std::string(option) + " " + target.toStdString());
      r = Run({QLatin1String(option), target, QStringLiteral("PRINT 1")});
      EXPECT_EQ(r.exit, 2) << r;
      EXPECT_TRUE(r.err.contains(QStringLiteral("not a regular file"))) << r;
    }
  }
  EXPECT_FALSE(QFileInfo(fifo).isFile());
}

// "--" ends the options; values may also follow "=".
TEST_F(RunTest, OptionForms) {
  const QString png = dir.filePath(QStringLiteral("p.png"));
  const Result r = Run({QStringLiteral("--png=") + png, QStringLiteral("PRINT 1"),
                        QStringLiteral("--size=200x100"), QStringLiteral("--"),
                        QStringLiteral("--size")});
  EXPECT_EQ(r.out, Lines({"1"})) << r;
  // "--size" after "--" is Logo text: a minus sign and a word.
  EXPECT_EQ(r.exit, 1) << r;
  EXPECT_EQ(QImage(png).size(), QSize(200, 100));
}

}  // namespace
}  // namespace vidoka::run::test
