// The shipped Logo texts translated into the other language: every sample
// program and every text of the sample projects reads back to the same
// tokens with only the other language's keywords, and a translated sample
// draws exactly the page the original draws.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "RunFixture.h"
#include "engine/Reader.h"
#include "engine/Translate.h"
#include "platform/core/Cp1250.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/LogoItem.h"
#include "world/Project.h"
#include "world/Turtle.h"

namespace vidoka::content::test {
namespace {

using engine::TSpellingLanguage;

std::string Bytes(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }

TSpellingLanguage Spelling(TLanguage l) {
  return l == TLanguage::Hungarian ? TSpellingLanguage::Hungarian : TSpellingLanguage::English;
}
TLanguage Other(TLanguage l) { return l == TLanguage::Hungarian ? TLanguage::English : TLanguage::Hungarian; }

// `text` of `language` into the other language and back: the same tokens
// each way, and only keywords of the language it is in.
void ExpectTranslatesBothWays(const std::string& text, TLanguage language) {
  const TLanguage other = Other(language);
  const engine::TTranslation there = engine::TranslateProgram(text, Spelling(other));
  ASSERT_TRUE(there.Verified);
  EXPECT_EQ(there.Kept, 0);
  EXPECT_TRUE(ForeignKeywords(there.Text, other).isEmpty()) << Listed(ForeignKeywords(there.Text, other));

  std::vector<engine::TWordRec> before;
  std::vector<engine::TWordRec> after;
  engine::ReadTokens(text, before);
  engine::ReadTokens(there.Text, after);
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].Code, after[i].Code) << platform::Cp1250ToUtf8(before[i].Text);
    EXPECT_EQ(before[i].Line, after[i].Line);
    EXPECT_EQ(before[i].Number, after[i].Number);
  }

  const engine::TTranslation back = engine::TranslateProgram(there.Text, Spelling(language));
  EXPECT_TRUE(ForeignKeywords(back.Text, language).isEmpty()) << Listed(ForeignKeywords(back.Text, language));
  EXPECT_EQ(back.Text, engine::TranslateProgram(text, Spelling(language)).Text);
}

TEST(Translation, SampleProgramsTranslateBothWays) {
  for (const TSample& sample : Samples()) {
    SCOPED_TRACE(sample.File);
    const std::string text = Bytes(ReadBytes(kData + QStringLiteral("Logo/") + QLatin1String(sample.File)));
    ASSERT_FALSE(text.empty());
    ExpectTranslatesBothWays(text, sample.Language);
  }
}

// A project's program, its turtles' own programs and its buttons' texts.
TEST(Translation, ProjectTextsTranslateBothWays) {
  for (const TProjectCase& project : Projects()) {
    SCOPED_TRACE(project.File);
    world::TTurtles turtles;
    world::TProjectLoad load;
    ASSERT_TRUE(world::OpenProject(turtles, kData + QStringLiteral("Logo/") + QLatin1String(project.File), load))
        << load.Error.toStdString();
    {
      SCOPED_TRACE("program");
      ExpectTranslatesBothWays(load.ProgramText, project.Language);
    }
    for (const auto& turtle : turtles.List) {
      SCOPED_TRACE(turtle->Name);
      ExpectTranslatesBothWays(turtle->GetCommand(), project.Language);
    }
    for (const auto& item : turtles.Items) {
      if (const auto* button = dynamic_cast<const world::TButtonItem*>(item.get())) {
        SCOPED_TRACE(button->Caption);
        ExpectTranslatesBothWays(button->Procedure, project.Language);
      }
    }
  }
}

class TranslatedRunTest : public run::test::RunTest {};

// True when the text draws on RANDOM or RERANDOM: two runs differ anyway.
bool UsesRandom(const std::string& text) {
  std::vector<engine::TWordRec> tokens;
  engine::ReadTokens(text, tokens);
  for (const engine::TWordRec& t : tokens) {
    if (t.Code == engine::cRandom || t.Code == engine::cReRandom) return true;
  }
  return false;
}

// Each sample in the other language, run with the lines its header names,
// leaves exactly the page the original leaves; a sample that draws on
// chance runs cleanly and draws.
TEST_F(TranslatedRunTest, TranslatedSamplesDrawTheSamePage) {
  int compared = 0;
  for (const TSample& sample : Samples()) {
    SCOPED_TRACE(sample.File);
    const std::string text = Bytes(ReadBytes(kData + QStringLiteral("Logo/") + QLatin1String(sample.File)));
    const std::string translated = engine::TranslateProgram(text, Spelling(Other(sample.Language))).Text;
    ASSERT_NE(translated, text);
    QStringList lines;
    for (const char* line : sample.Lines) lines << QString::fromUtf8(line);
    const QImage other = RunPng(lines, nullptr, platform::FromCp1250(translated));
    ASSERT_FALSE(other.isNull());
    if (UsesRandom(text)) {
      EXPECT_NE(other, RunPng({})) << "the translated program drew nothing";
      continue;
    }
    ++compared;
    EXPECT_TRUE(RunPng(lines, nullptr, platform::FromCp1250(text)) == other)
        << "the translated program draws another page";
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace vidoka::content::test
