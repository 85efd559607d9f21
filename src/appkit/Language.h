// Interface texts. Every text the user sees has a key (a text ID such as
// "406" or "404a", or one of the special keys below) and a built-in
// Hungarian default at the place of use; the current language file may
// replace it.
//
// Language file: System folder + "vidokalogo_" + code + ".lng", code page
// 1250, one entry per line (CR LF, CR or LF end a line). A line key "=" text
// defines a text; the key is everything before the first "=", the text
// everything after it (blanks included). Lines without "=" (empty lines,
// "//" comments) define nothing. In a text "|" stands for a line break.
// Special keys: "Language" (the language's own name, for the language
// menu), "CharSet" (the interface character set, a decimal 0..255; missing
// or not such a number means 238), "LNG" (set on loading to the code the
// file was loaded for), "MB_OK" and "MB_YESNO" (message dialog captions
// separated by "|").
//
// Keys compare without regard to letter case. The table keeps its lines
// sorted (case-insensitively, as whole lines); when a key occurs on several
// lines, the first line in that order answers.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vidoka::appkit {

inline constexpr int kCentralEuropeanCharSet = 238;
inline constexpr int kDefaultCharSet = 1;
// A language file is a few kilobytes; larger files are refused unread.
inline constexpr qint64 kMaxLanguageFileBytes = 1024 * 1024;

// "vidokalogo_" + code + ".lng".
QString LanguageFileName(const QString& code);

// The language file for a code in a folder: the exact name when it exists,
// else the first file (in name order) whose name matches without regard to
// case. Empty when there is none, and for codes holding a separator, ':'
// or NUL (which could name a file outside the folder).
QString FindLanguageFile(const QString& systemFolder, const QString& code);

// The lines of a language file, decoded from code page 1250. nullopt, with
// a one-line reason in `error`, when the file cannot be read or is larger
// than kMaxLanguageFileBytes.
std::optional<QStringList> ReadLanguageLines(const QString& path, QString* error = nullptr);

class LanguageTable {
 public:
  // A new table is the built-in one (see UseBuiltIn).
  LanguageTable();

  // Loads the file for the code from the folder. When the code is empty or
  // the file is missing or unreadable, the table becomes the built-in one.
  // True when a file was read.
  bool Load(const QString& systemFolder, const QString& code);
  // The table of a file's lines, loaded for the code: "LNG" becomes the
  // code (replacing any "LNG" line of the file), the character set is read.
  void SetLines(const QStringList& lines, const QString& code);
  // No file: only "LNG=ENG" and "CHARSET=1"; character set 1; every text
  // comes from the built-in defaults.
  void UseBuiltIn();

  // The text of the key, or defaultText when the key is missing or its text
  // is empty; in either case every "|" becomes a CR.
  QString Text(const QString& key, const QString& defaultText) const;
  // The text of the key as it stands in the file ("" when missing).
  QString Value(const QString& key) const;
  bool Contains(const QString& key) const;
  // Every key once, in the table's order, spelled as on its first line.
  QStringList Keys() const;

  int CharSet() const { return charSet_; }
  // The "LNG" entry: the code the table was loaded for ("ENG" without a file).
  QString Code() const { return Value(QStringLiteral("LNG")); }
  // True when the code names the loaded language (letter case ignored).
  bool IsCurrent(const QString& code) const;

 private:
  struct Entry {
    QString key;
    QString text;
    QString line;  // key "=" text, the sort key
  };
  void Sort();

  std::vector<Entry> entries_;
  QHash<QString, qsizetype> index_;  // case-folded key -> first entry
  int charSet_ = kDefaultCharSet;
};

// One installed language for the language menu.
struct LanguageChoice {
  QString name;  // the file's "Language" text, or the code when it has none
  QString code;  // from the file name, as written there
  QString path;
};

// The language files of the folder: every readable file whose name matches
// "vidokalogo_*.lng" without regard to case. The code is the part of the
// name after the first "_" up to the next "_" or "."; files with an empty
// code are left out, and of several files with one code (in any letter
// case) the first in name order counts. Sorted by "name=code", letter case
// ignored. The menu is shown only when there are two or more.
std::vector<LanguageChoice> ListLanguages(const QString& systemFolder);

// ---- The process-wide table ---------------------------------------------

LanguageTable& CurrentLanguage();
// Remembers the code as the program's language code (AppConfig), loads its
// file from AppConfig's System folder and Qt's own texts (file dialogs and
// the like) for it.
void LoadLanguage(const QString& code);
// The Qt locale name ("hu", "en") of a language code, or "" when unknown.
QString QtLocaleOfLanguage(const QString& code);
// Installs Qt's translation of its own texts for the language (from Qt's
// translations folder, else the System folder), replacing the one before;
// none when Qt has no translation for it.
void LoadQtTranslations(const QString& code);
// CurrentLanguage().Text(key, defaultText).
QString LangText(const QString& key, const QString& defaultText);
// The same for a text ID and a built-in text written in the source (UTF-8).
QString LangText(const char* key, const char* defaultText);
// The interface character set of the current table.
int InterfaceCharSet();

// ---- Presenting texts -----------------------------------------------------

// The lines of a text: CR LF, CR and LF each end a line; a line break at
// the very end starts no further line, so "" has no lines and "a\r\n" one.
QStringList TextLines(const QString& text);
// The text with each CR, LF or CR LF as "\n", for Qt widgets.
QString DisplayText(const QString& text);
// A file-dialog filter in the "description|patterns|description|patterns"
// form (where each "|" may have come back from LangText as a CR) as a Qt
// name filter: "Vidoka Logo Projekt (*.lgx)|*.lgx" -> "Vidoka Logo Projekt
// (*.lgx)", "All (*.a;*.b)|*.a;*.b|Metafájlok |*.emf;*.wmf" -> "All (*.a
// *.b);;Metafájlok (*.emf *.wmf)". A description's own "(...)" is replaced
// by the patterns; a description without patterns is dropped.
QString FileDialogFilter(const QString& text);

}  // namespace vidoka::appkit
