/*
 * Keeps a store of keys and typed values for each root in one UTF-8 text file per root, with [key]
 * sections and name=TYPE:data lines. Nothing is cached: every query and every change reloads the
 * whole file through LoadStore, and each change rewrites the whole file through SaveStore.
 * Registry itself holds only the open key path and whether that key is read-only. OpenKey or
 * OpenKeyReadOnly must come before any value access; without an open key, reads report NoKey or
 * None and writes fail. Key paths and value names match without regard to letter case.
 */
#include "platform/qt/Registry.h"
#include "platform/qt/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <optional>
#include <vector>

namespace vidoka::platform {
namespace {

// One name=value line. Parsing sets only the member that its type uses, and Write sets text and
// number from its arguments, so the unused member stays empty or 0.
struct StoredValue {
  QString name;
  RegistryType type = RegistryType::None;
  QString text;        // RegistryType::String
  int32_t number = 0;  // RegistryType::Integer and RegistryType::Bool (0 or 1)
};

// A [path] section and its values in file order. The path is always normalised, so it has no
// leading, trailing or doubled backslashes.
struct StoredKey {
  QString path;
  std::vector<StoredValue> values;
};

// One root as read from its file.
struct Store {
  // Holds only keys that have a section of their own. A parent such as A, when only A\B is stored,
  // is not listed but still counts as existing in KeyExistsIn.
  std::vector<StoredKey> keys;
  bool exists = false;   // the file exists
  bool corrupt = false;  // ... but could not be read in full: keys is empty
};

// Every key path and value name is compared this way, so "Software\X" and "SOFTWARE\x" are the
// same key.
bool SameName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// "\A\\B\" -> "A\B".
QString NormalizeKey(const QString& key) {
  // A key made only of backslashes, or an empty key, normalises to the empty string, and every
  // caller refuses that.
  return key.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

// True when `path` lies strictly below `key` (both normalised).
bool IsBelow(const QString& path, const QString& key) {
  // The character right after the prefix must be a backslash. With key "A\B", "A\B\C" is below it
  // but "A\BC" is not, because "A\BC" has 'C' at index 3.
  return path.size() > key.size() && path.at(key.size()) == u'\\' &&
         SameName(path.left(key.size()), key);
}

// A key exists when it is stored itself or when any stored key lies below it, so a parent key
// needs no section of its own.
bool KeyExistsIn(const Store& store, const QString& key) {
  for (const StoredKey& k : store.keys) {
    if (SameName(k.path, key) || IsBelow(k.path, key)) return true;
  }
  return false;
}

// Only an exact match counts, so a key that exists only as a parent yields null.
StoredKey* FindKey(Store& store, const QString& key) {
  for (StoredKey& k : store.keys) {
    if (SameName(k.path, key)) return &k;
  }
  return nullptr;
}

// Null when no value matches, and also for a parent-only key, because such a key has no section of
// its own.
const StoredValue* FindValue(const Store& store, const QString& key, const QString& name) {
  for (const StoredKey& k : store.keys) {
    if (!SameName(k.path, key)) continue;
    for (const StoredValue& v : k.values) {
      if (SameName(v.name, name)) return &v;
    }
  }
  return nullptr;
}

// ---- File text ----------------------------------------------------------------

bool MustEscape(char16_t c, bool isName) {
  // Control characters, DEL and '%' are escaped everywhere. Names also escape '=', ';', '#' and
  // '[', which would otherwise split the line at the wrong '=' or, at the start of a line, begin a
  // comment or a section.
  if (c < 0x20 || c == 0x7F || c == u'%') return true;
  return isName && (c == u'=' || c == u';' || c == u'#' || c == u'[');
}

QString Escape(const QString& text, bool isName) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (MustEscape(c.unicode(), isName)) {
      // Each escaped character becomes '%' followed by two uppercase hex digits of its code, so a
      // newline (10) becomes "%0A" and '%' (37) becomes "%25". Every escaped character is below
      // 0x80, so two digits always suffice.
      out += u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

std::optional<QString> Unescape(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') {
      out += text[i];
      continue;
    }
    // A '%' needs two characters after it. In "ab%4", the '%' is at i = 2 and i + 2 = 4 is not
    // less than the size 4, so the text is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = HexDigit(text[i + 1]);
    const int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += QChar(static_cast<char16_t>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

// A signed decimal that fits in 32 bits, nothing else (no blanks, no '+').
std::optional<int32_t> ParseInt32(QStringView text) {
  // Allowing at most 10 digits keeps v within int64 before the range check. "-2147483648" is
  // accepted; "2147483648", "-" and "--5" are refused.
  const QStringView digits = text.startsWith(u'-') ? text.mid(1) : text;
  if (digits.isEmpty() || digits.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (const QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
  }
  if (text.startsWith(u'-')) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

std::optional<StoredValue> ParseValue(QStringView line) {
  // The name ends at the first '='. This is why Escape encodes '=' in names but can leave it
  // unescaped in data.
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) return std::nullopt;
  std::optional<QString> name = Unescape(line.left(eq));
  if (!name) return std::nullopt;
  StoredValue value;
  value.name = *name;
  const QStringView data = line.mid(eq + 1);
  if (data.startsWith(u"STR:")) {
    std::optional<QString> text = Unescape(data.mid(4));
    if (!text) return std::nullopt;
    value.type = RegistryType::String;
    value.text = *text;
  } else if (data.startsWith(u"INT:")) {
    const std::optional<int32_t> n = ParseInt32(data.mid(4));
    if (!n) return std::nullopt;
    value.type = RegistryType::Integer;
    value.number = *n;
  } else if (data == u"BOOL:0" || data == u"BOOL:1") {
    value.type = RegistryType::Bool;
    value.number = data.back() == u'1' ? 1 : 0;
  } else {
    return std::nullopt;
  }
  return value;
}

// The keys of the file's text, or nullopt when a line cannot be read.
std::optional<std::vector<StoredKey>> ParseText(const QString& text) {
  std::vector<StoredKey> keys;
  StoredKey* section = nullptr;
  // Lines are split on LF and a trailing CR is removed, so files with LF and with CR LF line ends
  // both read. A lone CR stays inside its line.
  const QStringList lines = text.split(u'\n');
  for (QStringView line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    // Only a line that starts directly with ';' or '#' is a comment. "  ;x" is not a comment and
    // must parse as a value.
    if (line.trimmed().isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      if (!line.endsWith(u']') || line.size() < 2) return std::nullopt;
      std::optional<QString> raw = Unescape(line.mid(1, line.size() - 2));
      if (!raw) return std::nullopt;
      const QString path = NormalizeKey(*raw);
      if (path.isEmpty()) return std::nullopt;
      // A repeated section, in any letter case, continues the earlier one, so its values merge
      // into the earlier section.
      section = nullptr;
      for (StoredKey& k : keys) {
        if (SameName(k.path, path)) section = &k;
      }
      if (section == nullptr) {
        keys.push_back(StoredKey{path, {}});
        section = &keys.back();
      }
      continue;
    }
    // A value line before the first section has no key to belong to, and it makes the whole file
    // unreadable.
    if (section == nullptr) return std::nullopt;
    std::optional<StoredValue> value = ParseValue(line);
    if (!value) return std::nullopt;
    bool replaced = false;
    for (StoredValue& v : section->values) {
      if (SameName(v.name, value->name)) {
        v = *value;  // a later line of the same name wins
        replaced = true;
      }
    }
    if (!replaced) section->values.push_back(*value);
  }
  return keys;
}

// Never fails outright. An empty name or a missing file gives an empty store that is not corrupt.
// A file that is not a regular file, is too large, cannot be read, is not valid UTF-8 or has a bad
// line gives an empty store marked corrupt.
Store LoadStore(const QString& fileName) {
  Store store;
  if (fileName.isEmpty()) return store;
  const QFileInfo info(fileName);
  if (!info.exists()) return store;
  store.exists = true;
  store.corrupt = true;  // until the whole file has been read
  if (!info.isFile() || info.size() > kMaxRegistryFileBytes) return store;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return store;
  // Reading one byte more than the limit catches a file that grew past the limit after the size
  // check.
  const QByteArray bytes = file.read(kMaxRegistryFileBytes + 1);
  if (bytes.size() > kMaxRegistryFileBytes || file.error() != QFileDevice::NoError) return store;
  // Invalid UTF-8 sets the decoder's error, and the file then counts as corrupt.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return store;
  // A leading byte-order mark is dropped, so it does not become part of the first line.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  std::optional<std::vector<StoredKey>> keys = ParseText(text);
  if (!keys) return store;
  store.keys = std::move(*keys);
  store.corrupt = false;
  return store;
}

// ParseText skips the header as a ';' line. Each key is written as one section after a blank line;
// paths and value names are escaped as names, and string data is escaped as data.
QByteArray StoreText(const Store& store, RegistryRoot root) {
  QString text = QStringLiteral("; Settings registry, root %1. Values are STR:text, INT:number or "
                                "BOOL:0/1; %XX stands for a special character.\n")
                     .arg(Registry::RootName(root));
  for (const StoredKey& key : store.keys) {
    text += u'\n';
    text += u'[' + Escape(key.path, true) + QLatin1String("]\n");
    for (const StoredValue& v : key.values) {
      text += Escape(v.name, true) + u'=';
      switch (v.type) {
        case RegistryType::String:
          text += QLatin1String("STR:") + Escape(v.text, false);
          break;
        case RegistryType::Integer:
          text += QLatin1String("INT:") + QString::number(v.number);
          break;
        case RegistryType::Bool:
        // A None value is written as BOOL, so it reads back as Bool.
        case RegistryType::None:
          text += QLatin1String(v.number != 0 ? "BOOL:1" : "BOOL:0");
          break;
      }
      text += u'\n';
    }
  }
  return text.toUtf8();
}

// Moves a corrupt file aside to the first free "<file>.corrupt[N]".
bool KeepCorruptFile(const QString& fileName) {
  for (int n = 0; n < 100; ++n) {
    const QString backup = fileName + QStringLiteral(".corrupt") + (n == 0 ? QString() : QString::number(n));
    if (QFileInfo::exists(backup)) continue;
    return QFile::rename(fileName, backup);
  }
  return false;
}

// Refuses when there is no folder or file name, when the text would exceed kMaxRegistryFileBytes
// (so that LoadStore can always read it back), or when the folder cannot be made. A corrupt file
// is moved aside first. Because a corrupt store's keys are empty, the new file then holds only the
// change being made.
bool SaveStore(const Store& store, const QString& folder, const QString& fileName, RegistryRoot root) {
  if (folder.isEmpty() || fileName.isEmpty()) return false;
  const QByteArray bytes = StoreText(store, root);
  if (bytes.size() > kMaxRegistryFileBytes) return false;
  if (!QDir().mkpath(folder)) return false;
  if (store.exists && store.corrupt && !KeepCorruptFile(fileName)) return false;
  return SaveWholeFile(fileName, bytes);
}

}  // namespace

// An empty folder means DefaultFolder(), which can itself be empty. Then FileName() is empty,
// every lookup sees an empty store and every change fails.
Registry::Registry(RegistryRoot root, const QString& folder)
    : root_(root), folder_(folder.isEmpty() ? DefaultFolder() : folder) {}

// VIDOKA_REGISTRY_DIR, when set and not empty, takes precedence. Otherwise a folder under the
// generic config location is used, or the empty string when Qt reports none.
QString Registry::DefaultFolder() {
  const QString env = qEnvironmentVariable("VIDOKA_REGISTRY_DIR");
  if (!env.isEmpty()) return env;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (config.isEmpty()) return QString();
  return config + QStringLiteral("/vidoka/registry");
}

QString Registry::RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::Machine:
      return QStringLiteral("MACHINE");
    case RegistryRoot::User:
      return QStringLiteral("USER");
    case RegistryRoot::Classes:
      return QStringLiteral("CLASSES");
  }
  return QString();
}

QString Registry::FileName() const {
  if (folder_.isEmpty()) return QString();
  return QDir(folder_).filePath(RootName(root_) + QStringLiteral(".ini"));
}

bool Registry::OpenKeyReadOnly(const QString& key) {
  // Any earlier key is closed first, so a failed open leaves no key open.
  CloseKey();
  const QString path = NormalizeKey(key);
  // The key must already exist, either stored or as a parent. Nothing is created, and the opened
  // key can only be read.
  if (path.isEmpty() || !KeyExistsIn(LoadStore(FileName()), path)) return false;
  current_ = path;
  readOnly_ = true;
  return true;
}

bool Registry::OpenKey(const QString& key, bool canCreate) {
  CloseKey();
  const QString path = NormalizeKey(key);
  if (path.isEmpty()) return false;
  Store store = LoadStore(FileName());
  if (!KeyExistsIn(store, path)) {
    if (!canCreate) return false;
    // The new key is saved at once, so it exists in the file before the open succeeds. If the save
    // fails, the key stays closed.
    store.keys.push_back(StoredKey{path, {}});
    if (!SaveStore(store, folder_, FileName(), root_)) return false;
  }
  current_ = path;
  readOnly_ = false;
  return true;
}

void Registry::CloseKey() {
  current_.clear();
  readOnly_ = true;
}

bool Registry::KeyExists(const QString& key) const {
  const QString path = NormalizeKey(key);
  return !path.isEmpty() && KeyExistsIn(LoadStore(FileName()), path);
}

bool Registry::DeleteKey(const QString& key) {
  const QString path = NormalizeKey(key);
  if (path.isEmpty()) return false;
  Store store = LoadStore(FileName());
  // Removes the key and every key below it. For a key that exists only as a parent, this removes
  // just its children.
  const auto gone = std::erase_if(store.keys, [&](const StoredKey& k) {
    return SameName(k.path, path) || IsBelow(k.path, path);
  });
  if (gone == 0) return false;
  if (!current_.isEmpty() && (SameName(current_, path) || IsBelow(current_, path))) CloseKey();
  return SaveStore(store, folder_, FileName(), root_);
}

bool Registry::ValueExists(const QString& name) const {
  return GetDataType(name) != RegistryType::None;
}

// Returns None both for a missing value and when no key is open.
RegistryType Registry::GetDataType(const QString& name) const {
  if (current_.isEmpty()) return RegistryType::None;
  const Store store = LoadStore(FileName());
  const StoredValue* v = FindValue(store, current_, name);
  return v != nullptr ? v->type : RegistryType::None;
}

QStringList Registry::GetValueNames() const {
  QStringList names;
  if (current_.isEmpty()) return names;
  Store store = LoadStore(FileName());
  // A parent-only key has no section and gives an empty list.
  if (const StoredKey* key = FindKey(store, current_)) {
    for (const StoredValue& v : key->values) names.append(v.name);
  }
  return names;
}

RegistryStatus Registry::ReadString(const QString& name, QString& value) const {
  if (current_.isEmpty()) return RegistryStatus::NoKey;
  const Store store = LoadStore(FileName());
  const StoredValue* v = FindValue(store, current_, name);
  if (v == nullptr) return RegistryStatus::NotFound;
  if (v->type != RegistryType::String) return RegistryStatus::WrongType;
  value = v->text;
  return RegistryStatus::Ok;
}

RegistryStatus Registry::ReadInteger(const QString& name, int32_t& value) const {
  if (current_.isEmpty()) return RegistryStatus::NoKey;
  const Store store = LoadStore(FileName());
  const StoredValue* v = FindValue(store, current_, name);
  if (v == nullptr) return RegistryStatus::NotFound;
  // Any type except String reads as a number, so a Bool reads as 0 or 1.
  if (v->type == RegistryType::String) return RegistryStatus::WrongType;
  value = v->number;
  return RegistryStatus::Ok;
}

// An Integer value also reads as a boolean, and any non-zero number is true. value is untouched
// unless the status is Ok.
RegistryStatus Registry::ReadBool(const QString& name, bool& value) const {
  int32_t number = 0;
  const RegistryStatus status = ReadInteger(name, number);
  if (status == RegistryStatus::Ok) value = number != 0;
  return status;
}

// Reloads the file, checks that the open key still exists, and gives a parent-only key a section
// of its own. It then replaces the value of that name, or appends a new one, and saves the whole
// store. A replaced entry keeps the letter case of its old name.
bool Registry::Write(const QString& name, RegistryType type, const QString& text, int32_t number) {
  if (current_.isEmpty() || readOnly_) return false;
  Store store = LoadStore(FileName());
  if (!KeyExistsIn(store, current_)) return false;  // deleted since it was opened
  StoredKey* key = FindKey(store, current_);
  if (key == nullptr) {  // it existed only as the parent of other keys
    store.keys.push_back(StoredKey{current_, {}});
    key = &store.keys.back();
  }
  StoredValue* target = nullptr;
  for (StoredValue& v : key->values) {
    if (SameName(v.name, name)) target = &v;
  }
  if (target == nullptr) {
    key->values.push_back(StoredValue{name, type, {}, 0});
    target = &key->values.back();
  }
  target->type = type;
  target->text = text;
  target->number = number;
  return SaveStore(store, folder_, FileName(), root_);
}

bool Registry::WriteString(const QString& name, const QString& value) {
  return Write(name, RegistryType::String, value, 0);
}

bool Registry::WriteInteger(const QString& name, int32_t value) {
  return Write(name, RegistryType::Integer, QString(), value);
}

bool Registry::WriteBool(const QString& name, bool value) {
  return Write(name, RegistryType::Bool, QString(), value ? 1 : 0);
}

// Fails without writing when the key has no section or no value of that name, so a missing file is
// not created.
bool Registry::DeleteValue(const QString& name) {
  if (current_.isEmpty() || readOnly_) return false;
  Store store = LoadStore(FileName());
  StoredKey* key = FindKey(store, current_);
  if (key == nullptr) return false;
  if (std::erase_if(key->values, [&](const StoredValue& v) { return SameName(v.name, name); }) == 0) {
    return false;
  }
  return SaveStore(store, folder_, FileName(), root_);
}

// Reads the file again. The result is true while the file exists but cannot be read, until the
// next successful change moves it aside.
bool Registry::IsCorrupt() const {
  return LoadStore(FileName()).corrupt;
}

}  // namespace vidoka::platform
