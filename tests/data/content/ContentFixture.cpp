/*
 * Implements the two Logo-text checks the content tests share. Each check feeds the text through
 * an engine::TRun, walks its tokens, and collects the offending token texts as UTF-8 converted
 * from code page 1250. ForeignKeywords judges keyword spellings against the spelling table.
 * UndefinedWords first loads a second run in store mode with the program, so that its procedures
 * can be looked up.
 */
#include "ContentFixture.h"

#include <algorithm>

#include "engine/Run.h"
#include "engine/Spellings.h"
#include "platform/core/Cp1250.h"

namespace vidoka::content::test {

namespace {

QString Utf8(std::string_view cp1250) { return QString::fromStdString(platform::Cp1250ToUtf8(cp1250)); }

bool Contains(const std::vector<std::string>& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

QStringList ForeignKeywords(const std::string& text, TLanguage language) {
  engine::TRun run(nullptr, engine::mCommand);
  run.SetText(text);
  QStringList foreign;
  for (const engine::TTokenRef token : run.Tokens) {
    const engine::TPrimitiveSpellings* row = engine::SpellingsOf(token.Code());
    if (!row) continue;
    // Tokens written in neither language's spelling of their primitive are skipped, so only
    // spelled-out keyword forms are judged.
    if (!Contains(row->Hungarian, token.Text()) && !Contains(row->English, token.Text())) continue;
    const std::vector<std::string>& own = language == TLanguage::Hungarian ? row->Hungarian : row->English;
    // A primitive with no spelling in the text's own language is never reported.
    if (!own.empty() && !Contains(own, token.Text())) foreign << Utf8(token.Text());
  }
  foreign.removeDuplicates();
  return foreign;
}

QStringList UndefinedWords(const std::string& text, const std::string& program, const QStringList& names) {
  engine::TRun store(nullptr, engine::mStore);
  store.SetText(program);
  engine::TRun run(nullptr, engine::mCommand);
  run.SetText(text);
  QStringList undefined;
  for (const engine::TTokenRef token : run.Tokens) {
    if (token.Code() != engine::cWord) continue;
    // Unlike ForeignKeywords, repeats are kept. A word counts as defined when the store run finds
    // a procedure of that name or it is a listed name.
    if (store.FindProc(token.Text()) >= 0 || names.contains(Utf8(token.Text()))) continue;
    undefined << Utf8(token.Text());
  }
  return undefined;
}

}  // namespace vidoka::content::test
