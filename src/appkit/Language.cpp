/*
 * Loads an interface language from a code-page-1250 file of 'key=text' lines into a LanguageTable.
 * The table sorts its entries by line and indexes them by case-folded key, so lookups ignore
 * letter case. LoadLanguage records the code in AppConfig, refills the process-wide table or falls
 * back to the two-entry built-in one, and swaps Qt's own translator. ListLanguages scans the
 * System folder for the languages to offer. The presenting helpers convert the '\r' line breaks of
 * the texts for Qt labels and file-dialog filters.
 */
#include "appkit/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <string_view>

#include "platform/qt/Cp1250Qt.h"
#include "appkit/Config.h"

namespace vidoka::appkit {
namespace {

bool SameText(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool IsPlainCode(const QString& code) {
  for (const QChar c : code) {
    // A code that would add a path step, a drive or a NUL to the file name is refused, and
    // FindLanguageFile then returns an empty string.
    if (c == u'/' || c == u'\\' || c == u':' || c == QChar(0)) return false;
  }
  return true;
}

// The code in a language file's name: after the first "_", up to the next
// "_" or ".".
QString CodeOfFileName(const QString& name) {
  // indexOf gives -1 when the name has no '_', which makes start 0. The name 'vidokalogo_HUN.lng'
  // gives start 11 and the code 'HUN'.
  const qsizetype start = name.indexOf(u'_') + 1;
  qsizetype end = start;
  while (end < name.size() && name[end] != u'_' && name[end] != u'.') ++end;
  return name.mid(start, end - start);
}

}  // namespace

QString LanguageFileName(const QString& code) {
  return QStringLiteral("vidokalogo_") + code + QStringLiteral(".lng");
}

QString FindLanguageFile(const QString& systemFolder, const QString& code) {
  if (systemFolder.isEmpty() || !IsPlainCode(code)) return QString();
  const QDir dir(systemFolder);
  const QString name = LanguageFileName(code);
  // The exact name is tried first. The listing afterwards finds a file whose name differs only in
  // letter case, which matters on case-sensitive file systems.
  if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& entry : entries) {
    if (SameText(entry, name)) return dir.filePath(entry);
  }
  return QString();
}

std::optional<QStringList> ReadLanguageLines(const QString& path, QString* error) {
  auto fail = [&](const QString& reason) -> std::optional<QStringList> {
    if (error != nullptr) *error = reason;
    return std::nullopt;
  };
  const QString tooLarge = QStringLiteral("the file is too large for a language file");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return fail(QStringLiteral("cannot open the file: ") + file.errorString());
  }
  // The size is checked before reading and again after reading one byte beyond the limit, so the
  // bytes kept never exceed kMaxLanguageFileBytes, even if the reported size was wrong.
  if (file.size() > kMaxLanguageFileBytes) return fail(tooLarge);
  const QByteArray bytes = file.read(kMaxLanguageFileBytes + 1);
  if (bytes.size() > kMaxLanguageFileBytes) return fail(tooLarge);
  if (file.error() != QFileDevice::NoError) {
    return fail(QStringLiteral("cannot read the file: ") + file.errorString());
  }
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return TextLines(platform::FromCp1250(view));
}

// ---- LanguageTable ----------------------------------------------------------

LanguageTable::LanguageTable() { UseBuiltIn(); }

bool LanguageTable::Load(const QString& systemFolder, const QString& code) {
  if (!code.isEmpty()) {
    const QString path = FindLanguageFile(systemFolder, code);
    if (!path.isEmpty()) {
      if (const std::optional<QStringList> lines = ReadLanguageLines(path)) {
        SetLines(*lines, code);
        return true;
      }
    }
  }
  UseBuiltIn();
  return false;
}

void LanguageTable::SetLines(const QStringList& lines, const QString& code) {
  entries_.clear();
  for (const QString& line : lines) {
    // A line is split at its first '=', so 'A=b=c' gives the key 'A' and the text 'b=c'. Lines
    // without '=' are dropped.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString key = line.left(eq);
    if (SameText(key, QStringLiteral("LNG"))) continue;  // replaced by the code
    entries_.push_back(Entry{key, line.mid(eq + 1), line});
  }
  // Every LNG line from the file is skipped and this single one is added, so the table's LNG value
  // is always the code that was passed in.
  entries_.push_back(Entry{QStringLiteral("LNG"), code, QStringLiteral("LNG=") + code});
  Sort();
  bool ok = false;
  const int charSet = Value(QStringLiteral("CharSet")).trimmed().toInt(&ok, 10);
  // A CharSet that is missing, not a decimal number or outside 0..255 falls back to
  // kCentralEuropeanCharSet. A value of ' 5 ' is accepted after trimming.
  charSet_ = (ok && charSet >= 0 && charSet <= 255) ? charSet : kCentralEuropeanCharSet;
}

void LanguageTable::UseBuiltIn() {
  entries_ = {Entry{QStringLiteral("LNG"), QStringLiteral("ENG"), QStringLiteral("LNG=ENG")},
              Entry{QStringLiteral("CHARSET"), QStringLiteral("1"), QStringLiteral("CHARSET=1")}};
  Sort();
  charSet_ = kDefaultCharSet;
}

void LanguageTable::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    // Whole lines are sorted, not keys, so of two lines with the same key the one whose text sorts
    // first is used. stable_sort keeps file order for lines that differ only in case.
    return QString::compare(a.line, b.line, Qt::CaseInsensitive) < 0;
  });
  // Walking backwards leaves the first line of each key in the index.
  index_.clear();
  for (qsizetype i = static_cast<qsizetype>(entries_.size()) - 1; i >= 0; --i) {
    // Keys are case-folded, so 'CHARSET' and 'CharSet' share one slot. QHash::insert replaces the
    // value, so the lowest position, inserted last, is the one that stays.
    index_.insert(entries_[static_cast<std::size_t>(i)].key.toCaseFolded(), i);
  }
}

QString LanguageTable::Value(const QString& key) const {
  const auto it = index_.constFind(key.toCaseFolded());
  return it == index_.constEnd() ? QString() : entries_[static_cast<std::size_t>(*it)].text;
}

bool LanguageTable::Contains(const QString& key) const { return index_.contains(key.toCaseFolded()); }

QString LanguageTable::Text(const QString& key, const QString& defaultText) const {
  QString text = Value(key);
  if (text.isEmpty()) text = defaultText;
  // A '|' in a text stands for a line break and becomes '\r', which DisplayText later turns into
  // '\n'. The default is also used when the file gives a key an empty text.
  text.replace(u'|', u'\r');
  return text;
}

QStringList LanguageTable::Keys() const {
  QStringList keys;
  for (qsizetype i = 0; i < static_cast<qsizetype>(entries_.size()); ++i) {
    const QString& key = entries_[static_cast<std::size_t>(i)].key;
    // A key is listed only at the position the index holds for it, so each key appears once, in
    // sorted order, with the spelling of its first line.
    if (index_.value(key.toCaseFolded()) == i) keys.append(key);
  }
  return keys;
}

bool LanguageTable::IsCurrent(const QString& code) const { return SameText(code, Code()); }

// ---- Language list ------------------------------------------------------------

std::vector<LanguageChoice> ListLanguages(const QString& systemFolder) {
  std::vector<LanguageChoice> choices;
  if (systemFolder.isEmpty()) return choices;
  const QDir dir(systemFolder);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& entry : entries) {
    // Only names with the language-file prefix and the '.lng' ending, in any letter case, are
    // read. A code already offered, compared without case, is skipped, so the first name in the
    // sorted listing wins.
    if (!entry.startsWith(QStringLiteral("vidokalogo_"), Qt::CaseInsensitive) ||
        !entry.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive)) {
      continue;
    }
    const QString code = CodeOfFileName(entry);
    if (code.isEmpty()) continue;
    if (std::any_of(choices.begin(), choices.end(),
                    [&](const LanguageChoice& c) { return SameText(c.code, code); })) {
      continue;
    }
    const std::optional<QStringList> lines = ReadLanguageLines(dir.filePath(entry));
    if (!lines) continue;
    LanguageTable table;
    table.SetLines(*lines, code);
    // A throwaway table reads the file's Language value as the shown name; a file without one is
    // shown by its code.
    QString name = table.Value(QStringLiteral("Language"));
    if (name.isEmpty()) name = code;
    choices.push_back(LanguageChoice{name, code, dir.filePath(entry)});
  }
  std::stable_sort(choices.begin(), choices.end(), [](const LanguageChoice& a, const LanguageChoice& b) {
    // Sorting on name, '=' and code orders the files by name and breaks ties by code; two files
    // both named 'English' order as 'English=EN' before 'English=ENG'.
    return QString::compare(a.name + u'=' + a.code, b.name + u'=' + b.code, Qt::CaseInsensitive) < 0;
  });
  return choices;
}

// ---- Process-wide -----------------------------------------------------------------

LanguageTable& CurrentLanguage() {
  static LanguageTable table;
  return table;
}

QString QtLocaleOfLanguage(const QString& code) {
  struct Pair {
    const char* code;
    const char* locale;
  };
  static constexpr Pair kPairs[] = {{"HUN", "hu"}, {"ENG", "en"}, {"DEU", "de"}, {"GER", "de"}, {"FRA", "fr"},
                                    {"SLK", "sk"}, {"SVK", "sk"}, {"ROM", "ro"}, {"RON", "ro"}, {"POL", "pl"},
                                    {"CES", "cs"}, {"CZE", "cs"}, {"ITA", "it"}, {"SPA", "es"}, {"ESP", "es"}};
  for (const Pair& p : kPairs) {
    if (code.compare(QLatin1String(p.code), Qt::CaseInsensitive) == 0) return QLatin1String(p.locale);
  }
  return {};
}

void LoadQtTranslations(const QString& code) {
  // One translator for Qt's own texts, replaced at every switch.
  static QTranslator* current = nullptr;
  if (!QCoreApplication::instance()) return;
  // The previous translator is removed and deleted first, so switching to a code with no Qt
  // locale, or with no Qt translation file, returns Qt's texts to their untranslated form.
  if (current) {
    QCoreApplication::removeTranslator(current);
    delete current;
    current = nullptr;
  }
  const QString locale = QtLocaleOfLanguage(code);
  if (locale.isEmpty()) return;
  auto* translator = new QTranslator(QCoreApplication::instance());
  // Qt's own folder, then the System folder of an installed copy.
  const QString name = QStringLiteral("qtbase_") + locale;
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      !translator->load(name, AppConfig().SystemFolder)) {
    delete translator;
    return;
  }
  QCoreApplication::installTranslator(translator);
  current = translator;
}

void LoadLanguage(const QString& code) {
  AppConfig().LanguageCode = code;
  // The code is stored even when the file is missing or unreadable and the built-in table is used
  // instead.
  CurrentLanguage().Load(AppConfig().SystemFolder, code);
  LoadQtTranslations(code);
}

QString LangText(const QString& key, const QString& defaultText) {
  return CurrentLanguage().Text(key, defaultText);
}

QString LangText(const char* key, const char* defaultText) {
  return CurrentLanguage().Text(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

int InterfaceCharSet() { return CurrentLanguage().CharSet(); }

// ---- Presenting ---------------------------------------------------------------------

QStringList TextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    // A '\r' followed by '\n' counts as one break. 'a\r\nb\n' gives 'a' and 'b'; a trailing break
    // adds no empty last line, but empty lines between breaks are kept.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

QString DisplayText(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(u'\r', u'\n');
  return out;
}

QString FileDialogFilter(const QString& text) {
  QString bars = text;
  bars.replace(u'\r', u'|');
  const QStringList parts = bars.split(u'|');
  QStringList filters;
  // Parts are taken in description and pattern pairs, and an odd last part is ignored. 'Pictures
  // (*.bmp)|*.bmp;*.jpg' becomes 'Pictures (*.bmp *.jpg)': the old parenthesis is dropped and a
  // pair with no pattern is left out.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    if (description.endsWith(u')')) {
      const qsizetype open = description.lastIndexOf(u'(');
      if (open >= 0) description = description.left(open).trimmed();
    }
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(u';')) {
      if (!p.trimmed().isEmpty()) patterns.append(p.trimmed());
    }
    if (patterns.isEmpty()) continue;
    filters.append(description + QStringLiteral(" (") + patterns.join(u' ') + u')');
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace vidoka::appkit
