// The settings registry: a small stand-in for the Windows registry with the
// three roots the programs use (MACHINE, USER, CLASSES), keys addressed by
// backslash paths ("Software\Vidoka\VidokaLogo\2.0") and typed values
// (string, 32-bit integer, bool).
//
// Names: key paths and value names are compared without regard to letter
// case; a name keeps the spelling it was first written with. A key path is
// split at '\'; empty parts are dropped, so "\A\\B\" is the key "A\B".
// Every key path names a key from the root (there are no relative paths).
// A key exists when it was created or when a key below it exists, so
// creating "A\B\C" makes "A" and "A\B" exist as well, as on Windows.
//
// Types: ReadString of a value that is not a string answers WrongType.
// Integers and bools are both numbers, as on Windows, where a bool is a
// 32-bit integer: ReadInteger of a bool gives 0 or 1 and ReadBool of an
// integer gives (value != 0).
//
// Storage: one file per root, <folder>/MACHINE.ini, USER.ini, CLASSES.ini,
// where <folder> is $VIDOKA_REGISTRY_DIR when set, else the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config) + "vidoka/registry".
// The file is UTF-8 text, one "[key path]" line per key followed by its
// values as name=TYPE:data with TYPE one of STR, INT, BOOL:
//
//   [Software\Vidoka\VidokaLogo\2.0]
//   pathSound=STR:/home/anna/Vidoka/Sound
//   PackageVersion=INT:3
//
// '%', control characters and (in value names) '=', ';', '#' and '[' are
// written as %XX. Lines beginning with ';' or '#' and blank lines are
// comments. Every operation reads the file afresh and every change rewrites
// it whole through QSaveFile (a temporary file renamed over the old one), so
// several Registry objects and processes see each other's changes and a
// failed write leaves the earlier file intact.
//
// A missing file is an empty root. A file that cannot be read or parsed in
// full (an unknown line, a bad %XX, an unknown type, an integer out of range,
// text that is not UTF-8, more than kMaxRegistryFileBytes bytes) is
// "corrupt": reading sees an empty root, and the first change moves the
// damaged file aside to "<file>.corrupt" (or ".corrupt1" ... ".corrupt99"
// when those are taken) before writing a new file, so nothing is silently
// overwritten. When no backup name is free the change fails.
// A change that would make the file larger than kMaxRegistryFileBytes fails.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vidoka::platform {

enum class RegistryRoot { Machine, User, Classes };

enum class RegistryType { None, String, Integer, Bool };

// The answer of a read: Ok (the value was set), NoKey (no key is open),
// NotFound (the key has no value of that name), WrongType (the value is a
// string read as a number, or a number read as a string).
enum class RegistryStatus { Ok, NoKey, NotFound, WrongType };

inline constexpr int64_t kMaxRegistryFileBytes = 4 * 1024 * 1024;

class Registry {
 public:
  // A registry root stored in `folder`; an empty folder means
  // DefaultFolder(). The folder is fixed at construction.
  explicit Registry(RegistryRoot root, const QString& folder = QString());

  // $VIDOKA_REGISTRY_DIR, else <configuration folder>/vidoka/registry.
  // Empty when neither can be determined (no change can then be saved).
  static QString DefaultFolder();
  // "MACHINE", "USER", "CLASSES".
  static QString RootName(RegistryRoot root);

  RegistryRoot Root() const { return root_; }
  // The file that holds this root.
  QString FileName() const;

  // Opens an existing key for reading only; false (and no key open) when it
  // does not exist or the path is empty.
  bool OpenKeyReadOnly(const QString& key);
  // Opens a key for reading and writing; when it does not exist and
  // canCreate is set, it is created (and saved). False, with no key open,
  // when the key is missing and may not be created, or cannot be saved.
  bool OpenKey(const QString& key, bool canCreate);
  void CloseKey();
  // The open key's path as normalised ("" when none is open).
  QString CurrentPath() const { return current_; }
  bool IsReadOnly() const { return readOnly_; }

  bool KeyExists(const QString& key) const;
  // Deletes the key with all keys below it and their values. Closes the
  // current key when it was among them. False when nothing was deleted or
  // the file cannot be saved.
  bool DeleteKey(const QString& key);

  // Values of the open key.
  bool ValueExists(const QString& name) const;
  RegistryType GetDataType(const QString& name) const;
  // The names in the order they were first written.
  QStringList GetValueNames() const;

  // `value` changes only when the answer is Ok.
  RegistryStatus ReadString(const QString& name, QString& value) const;
  RegistryStatus ReadInteger(const QString& name, int32_t& value) const;
  RegistryStatus ReadBool(const QString& name, bool& value) const;

  // False when no key is open for writing, the key has been deleted since
  // it was opened, or the file cannot be saved. An
  // existing value of the same name (in any letter case) is replaced, type
  // included, and keeps the spelling of its name.
  bool WriteString(const QString& name, const QString& value);
  bool WriteInteger(const QString& name, int32_t value);
  bool WriteBool(const QString& name, bool value);
  // False when no key is open for writing, the value does not exist, or the
  // file cannot be saved.
  bool DeleteValue(const QString& name);

  // True when the root's file exists but is corrupt (see above).
  bool IsCorrupt() const;

 private:
  bool Write(const QString& name, RegistryType type, const QString& text, int32_t number);

  RegistryRoot root_;
  QString folder_;
  QString current_;
  bool readOnly_ = true;
};

}  // namespace vidoka::platform
