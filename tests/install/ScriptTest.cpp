// install.inf: reading jobs, the fields of jobs and steps, and the folder
// copies prepared from the installer's loose files.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "install/Script.h"
#include "install/Steps.h"

namespace vidoka::install {
namespace {

// ParseJob cuts the command at the first "(" after trimming the line and upper-cases it, but keeps
// inner blanks, so "COPY (a|b)" gives the command "COPY ". Arguments end at the first ")" outside
// quotes, or at the end of the line when there is none. A bar inside quotes stays in its field,
// and a doubled quote becomes one quote. Modules follow "->" only after the ")"; they are trimmed,
// upper-cased and empty ones are dropped.
TEST(ScriptTest, JobsAreReadByTheirBracketsBarsQuotesAndConditions) {
  struct Case {
    const char* line;
    const char* command;
    QStringList arguments;
    QStringList modules;
  };
  // "COPY()" yields one empty argument, while a line without "(" such as "NOTHING" yields none.
  const Case cases[] = {
      {"COPY(a|b)", "COPY", {"a", "b"}, {}},
      {"  CreateKey(machine|x)  ", "CREATEKEY", {"machine", "x"}, {}},
      {"COPY (a|b)", "COPY ", {"a", "b"}, {}},                        // blanks make another command
      {"COPY(a|b)->base, extra ,", "COPY", {"a", "b"}, {"BASE", "EXTRA"}},
      {"COPY(a(1).txt|b)", "COPY", {"a(1"}, {}},                      // cut at the first ")"
      {"SETKEY(USER|k|n|STR|\"x|y\")", "SETKEY", {"USER", "k", "n", "STR", "x|y"}, {}},
      {"SETKEY(USER|k|n|STR|\"say \"\"hi\"\"|there\")", "SETKEY", {"USER", "k", "n", "STR", "say \"hi\"|there"}, {}},
      {"MAKEDIR(a|b", "MAKEDIR", {"a", "b"}, {}},                     // no ")": the rest of the line
      {"MAKEDIR(a->X", "MAKEDIR", {"a->X"}, {}},
      {"COPY()", "COPY", {""}, {}},
      {"NOTHING", "NOTHING", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptJob job = ParseJob(QString::fromUtf8(c.line));
    EXPECT_EQ(job.command, QString::fromUtf8(c.command));
    EXPECT_EQ(job.arguments, c.arguments);
    EXPECT_EQ(job.modules, c.modules);
  }
  // SetLines drops lines that are empty or only blanks, and it stores each job's text trimmed, so
  // " COPY(a|b) " becomes "COPY(a|b)" as the second of two jobs.
  Script script;
  script.SetLines({QStringLiteral(""), QStringLiteral("  "), QStringLiteral("MAKEDIR(x)"), QStringLiteral(" COPY(a|b) ")});
  ASSERT_EQ(script.Jobs().size(), 2u);
  EXPECT_EQ(script.Jobs()[1].text, QStringLiteral("COPY(a|b)"));
}

// QuoteField and SplitFields must round-trip every field kind here: one with a bar, one starting
// with a quote, one holding "->", and an empty one.
TEST(ScriptTest, FieldsSurviveQuotingAndStepsKeepTheirConditionApart) {
  const QStringList fields = {QStringLiteral("plain"), QStringLiteral("with|bar"), QStringLiteral("\"quoted\" start"),
                              QStringLiteral("a->b"), QString()};
  QStringList quoted;
  for (const QString& f : fields) quoted << QuoteField(f);
  EXPECT_EQ(SplitFields(quoted.join(u'|')), fields);
  // The "->A,b" condition sits outside the fields. ParseStep upper-cases it into the modules A and
  // B, and StepBody returns the step without it.
  const QString step = MakeStep(QStringLiteral("SETKEY"), fields) + QStringLiteral("->A,b");
  const StepFields parsed = ParseStep(step);
  EXPECT_EQ(parsed.command, QStringLiteral("SETKEY"));
  EXPECT_EQ(parsed.fields, fields);
  EXPECT_EQ(parsed.modules, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(StepBody(step), MakeStep(QStringLiteral("SETKEY"), fields));
  // Weight reads the last field, 12 here. When that field is not a number, as "z", the weight is
  // 1.
  EXPECT_EQ(ParseStep(QStringLiteral("COPY|\"a\"|\"b\"|12")).Weight(), 12);
  EXPECT_EQ(ParseStep(QStringLiteral("X|y|z")).Weight(), 1);
}

class FolderCopyTest : public test::InstallFixture {};

// In the Clothes tree, a.bmp and dog.bmp sit in folders that already have a wildcard copy or get
// one, so only subfolders add jobs.
TEST_F(FolderCopyTest, SubfoldersOfLooseFilesBecomeJobsDepthFirstWithTheCondition) {
  for (const char* file : {"cd/Clothes/a.bmp", "cd/Clothes/Zoo/z.bmp", "cd/Clothes/animals/cat/c.bmp",
                           "cd/Clothes/animals/dog.bmp", "cd/Other/o.txt"}) {
    WriteFile(QString::fromUtf8(file), "x");
  }
  Script script;
  script.SetLines({QStringLiteral("MAKEDIR(%DOCPATH%\\Clothes)"),
                   QStringLiteral("COPY(%SRCROOT%\\Clothes\\*.*|%DOCPATH%\\Clothes\\)->PICS"),
                   QStringLiteral("COPY(%SRCROOT%\\Other\\*.txt|%DOCPATH%\\)"),
                   QStringLiteral("COPY(%SRCROOT%\\Missing\\*.*|%DOCPATH%\\Missing\\)")});
  // For each "*.*" COPY whose source folder exists under `cd`, a MAKEDIR and COPY pair is added
  // right after it for every subfolder, depth first. The condition is copied onto each added job.
  // "animals" precedes "Zoo", so the order ignores case. Other has no subfolders, and Missing does
  // not exist, so neither gains jobs.
  script.PrepareFolderCopies(Path(QStringLiteral("cd")));
  QStringList texts;
  for (const ScriptJob& job : script.Jobs()) texts << job.text;
  EXPECT_EQ(texts, (QStringList{
                       QStringLiteral("MAKEDIR(%DOCPATH%\\Clothes)"),
                       QStringLiteral("COPY(%SRCROOT%\\Clothes\\*.*|%DOCPATH%\\Clothes\\)->PICS"),
                       QStringLiteral("MAKEDIR(%DOCPATH%\\Clothes\\animals)->PICS"),
                       QStringLiteral("COPY(%SRCROOT%\\Clothes\\animals\\*.*|%DOCPATH%\\Clothes\\animals\\)->PICS"),
                       QStringLiteral("MAKEDIR(%DOCPATH%\\Clothes\\animals\\cat)->PICS"),
                       QStringLiteral("COPY(%SRCROOT%\\Clothes\\animals\\cat\\*.*|%DOCPATH%\\Clothes\\animals\\cat\\)->PICS"),
                       QStringLiteral("MAKEDIR(%DOCPATH%\\Clothes\\Zoo)->PICS"),
                       QStringLiteral("COPY(%SRCROOT%\\Clothes\\Zoo\\*.*|%DOCPATH%\\Clothes\\Zoo\\)->PICS"),
                       QStringLiteral("COPY(%SRCROOT%\\Other\\*.txt|%DOCPATH%\\)"),
                       QStringLiteral("COPY(%SRCROOT%\\Missing\\*.*|%DOCPATH%\\Missing\\)"),
                   }));
}

}  // namespace
}  // namespace vidoka::install
