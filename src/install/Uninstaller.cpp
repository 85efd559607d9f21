/*
 * Finds a product's uninstall log and removes from the system what the log says that product alone
 * needs. Load splits the log into three lists that run parallel to its lines: the owners of each
 * line, whether the line is an entry, and whether it is one of the product's own header lines.
 * OwnedEntries, RemainingLog and Run index these lists by line, so Load must succeed first. Run
 * removes files, then registry values, then keys, then folders. It then either deletes the log and
 * the uninstaller or rewrites the log with what the remaining products still need.
 */
#include "install/Uninstaller.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "install/FileOps.h"
#include "install/InstallIni.h"
#include "install/InstallPaths.h"
#include "install/Macros.h"
#include "install/StepRunner.h"
#include "install/UninstallLog.h"
#include "platform/qt/Registry.h"

namespace vidoka::install {
namespace {

// The line that opens and closes every header's title line.
const QString kRule = QString(80, u'=');

// Only these four kinds count as entries; header fields, blank lines and anything else are not
// entries.
bool IsEntry(const QString& entry) {
  return entry.startsWith(QStringLiteral("FILE(")) || entry.startsWith(QStringLiteral("MAKEDIR(")) ||
         entry.startsWith(QStringLiteral("CREATEKEY(")) || entry.startsWith(QStringLiteral("SETKEY("));
}

// The text between the entry's brackets.
QString Inside(const QString& entry) {
  // Drops the kind and the last character: for "FILE(/a/b)" open is 4, so mid(5, 10 - 4 - 2) gives
  // "/a/b".
  const qsizetype open = entry.indexOf(u'(');
  return entry.mid(open + 1, entry.size() - open - 2);
}

// Only a value that is present and equal to the logged one is reported as the same, so a missing
// or changed value is never deleted. STR compares the text exactly, BOOL compares zero against
// non-zero, and any other type compares the value parsed as an integer.
bool SameValue(platform::Registry& registry, const QString& name, const QString& type,
               const QString& value) {
  if (!registry.ValueExists(name)) return false;
  if (type.compare(QStringLiteral("STR"), Qt::CaseInsensitive) == 0) {
    QString current;
    return registry.ReadString(name, current) == platform::RegistryStatus::Ok && current == value;
  }
  int32_t current = 0;
  if (registry.ReadInteger(name, current) != platform::RegistryStatus::Ok) return false;
  if (type.compare(QStringLiteral("BOOL"), Qt::CaseInsensitive) == 0) {
    // A logged "0" matches a current 0, and any other logged text matches any non-zero current
    // value.
    return (current != 0) == (value != QStringLiteral("0"));
  }
  const auto number = ParseIniInteger(value);
  return number && *number == current;
}

}  // namespace

// The copy beside the uninstaller wins. Otherwise the RootPath string of the product's key under
// the machine root is used, and only when it is absolute and its System folder holds the file.
QString FindUninstallLog(const UninstallRequest& request, const QString& uninstallerFolder) {
  const QString name = request.group + QStringLiteral(".ins");
  const QString beside = WithSeparator(DiskPath(uninstallerFolder)) + name;
  if (!uninstallerFolder.isEmpty() && QFileInfo(beside).isFile()) return beside;
  platform::Registry machine(platform::RegistryRoot::Machine, request.registryFolder);
  QString root;
  if (machine.OpenKeyReadOnly(ProjectKey(request.group, request.app, request.version)) &&
      machine.ReadString(QStringLiteral("RootPath"), root) == platform::RegistryStatus::Ok &&
      IsAbsolutePath(root)) {
    const QString logged = SystemFolderOf(root) + name;
    if (QFileInfo(logged).isFile()) return logged;
  }
  return QString();
}

// ReadLogFile gives an empty list for a missing file, so the isFile check below is what turns a
// missing log into an error.
bool Uninstaller::Load(const QString& logFile, QString* error) {
  logFile_ = DiskPath(logFile);
  if (!ReadLogFile(logFile_, &lines_, error)) return false;
  if (!QFileInfo(logFile_).isFile()) {
    if (error != nullptr) *error = QStringLiteral("the uninstall log %1 does not exist").arg(logFile_);
    return false;
  }
  // Upper-cased to match the block IDs, which are upper-cased when read.
  const QString app = request_.app.toUpper();
  owners_.clear();
  entry_.clear();
  ownHeader_.clear();
  QString block;       // ID of the header block the line is in
  bool patch = false;  // that block is a patch's
  // Each header pushes three elements, one for each of its three lines, so the lists stay aligned
  // with lines_.
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const QString& line = lines_[i];
    bool isHeader = false;
    // A header is recognised only as a rule, an INSTALL= or UPDATE= title, and a rule; a lone rule
    // line is an ordinary line.
    if (line == kRule && i + 2 < lines_.size() && lines_[i + 2] == kRule &&
        (lines_[i + 1].startsWith(QStringLiteral("INSTALL=")) ||
         lines_[i + 1].startsWith(QStringLiteral("UPDATE=")))) {
      const QString title = lines_[i + 1];
      patch = title.startsWith(QStringLiteral("UPDATE="));
      // The ID runs from after the first '=' to the first comma, trimmed and upper-cased:
      // "INSTALL=ab1, …" gives "AB1".
      block = title.mid(title.indexOf(u'=') + 1).section(u',', 0, 0).trimmed().toUpper();
      for (int k = 0; k < 3; ++k) {
        owners_ << QStringList();
        entry_ << false;
        ownHeader_ << (block == app);
      }
      i += 2;
      continue;
    }
    const QString entry = EntryOf(line);
    if (IsEntry(entry)) {
      entry_ << true;
      // An untagged entry in a patch block belongs to the block's product. An untagged entry in an
      // installation block, or before any header, has no owners and so is never removed.
      owners_ << (HasOwnerTag(line) ? OwnersOf(line) : (patch ? QStringList{block} : QStringList()));
      ownHeader_ << false;
    } else {
      // The non-empty non-entry lines of an installation block are its header fields
      // (PROJECT_NAME= and so on). They leave the log with the product's header, whereas a patch
      // block loses only its three title lines.
      isHeader = !line.isEmpty() && !patch;
      entry_ << false;
      owners_ << QStringList();
      ownHeader_ << (isHeader && block == app);
    }
  }
  // Loading fails when no line lists the product among its owners.
  const bool any = std::any_of(owners_.begin(), owners_.end(), [&](const QStringList& o) {
    return o.contains(app, Qt::CaseInsensitive);
  });
  if (!any) {
    if (error != nullptr) {
      *error = QStringLiteral("the uninstall log %1 lists nothing of %2").arg(logFile_, request_.app);
    }
    return false;
  }
  return true;
}

// Owned means an entry whose owners are all the product, case ignored: owners {A} for app "a"
// qualify, but {A,B} do not.
bool Uninstaller::IsOwned(qsizetype i) const {
  if (!entry_[i]) return false;
  const QStringList& o = owners_[i];
  return !o.isEmpty() && std::all_of(o.begin(), o.end(), [&](const QString& id) {
    return id.compare(request_.app, Qt::CaseInsensitive) == 0;
  });
}

// The first pass collects the entries that some other line gives to another product. The second
// pass emits the product's entries once each, in log order, skipping those shared ones. Comparison
// ignores letter case.
QStringList Uninstaller::OwnedEntries() const {
  QStringList out;
  QSet<QString> seen;
  // An entry another product still needs (tagged with it elsewhere) stays.
  QSet<QString> shared;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    if (entry_[i] && !IsOwned(i) && !owners_[i].isEmpty()) shared.insert(EntryOf(lines_[i]).toCaseFolded());
  }
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    if (!IsOwned(i)) continue;
    const QString entry = EntryOf(lines_[i]);
    const QString key = entry.toCaseFolded();
    if (shared.contains(key) || seen.contains(key)) continue;
    seen.insert(key);
    out << entry;
  }
  return out;
}

// The product's header lines and owned lines are dropped. Untagged lines stay as they are. Any
// other tagged line has an owner besides the product, so its owner list stays non-empty after the
// product is removed.
QStringList Uninstaller::RemainingLog() const {
  QStringList out;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    if (ownHeader_[i] || IsOwned(i)) continue;
    if (!entry_[i] || !HasOwnerTag(lines_[i])) {
      out << lines_[i];
      continue;
    }
    QStringList owners = owners_[i];
    owners.removeIf([&](const QString& id) { return id.compare(request_.app, Qt::CaseInsensitive) == 0; });
    out << EntryOf(lines_[i]) + QStringLiteral("->") + owners.join(u',');
  }
  return out;
}

// The caller's report is filled when one is given; otherwise a local one collects the results.
bool Uninstaller::Run(UninstallReport* report) {
  UninstallReport local;
  UninstallReport& r = report != nullptr ? *report : local;
  const QStringList owned = OwnedEntries();
  QStringList remaining = RemainingLog();
  const QString app = request_.app.toUpper();
  auto item = [&](const QString& text) {
    r.removed << text;
    if (onItem) onItem(text);
  };
  // Puts an entry back in the log tagged with the product alone, so the next run finds it owned
  // again.
  auto keepLine = [&](const QString& entry) { remaining << entry + QStringLiteral("->") + app; };
  const QString self = DiskPath(logFile_);
  QStringList lastFiles;  // the log, and the uninstaller beside it

  // 1. Files.
  for (qsizetype i = owned.size() - 1; i >= 0; --i) {
    if (!owned[i].startsWith(QStringLiteral("FILE("))) continue;
    const QString path = DiskPath(Inside(owned[i]));
    // The log itself, and the file named "uninstall" in the log's folder, are kept back for the
    // very end.
    if (path == self || (FolderOf(path) == FolderOf(self) && FileNameOf(path) == QStringLiteral("uninstall"))) {
      lastFiles << path;
      continue;
    }
    QString error;
    // A path that no longer exists is skipped, unless it is a dangling symbolic link, which
    // exists() does not see because it follows links.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) continue;
    if (RemoveFile(path, &error)) {
      item(path);
    } else {
      r.failures << error;
      keepLine(owned[i]);
    }
  }
  // 2. Registry values, 3. keys.
  for (qsizetype i = owned.size() - 1; i >= 0; --i) {
    if (!owned[i].startsWith(QStringLiteral("SETKEY("))) continue;
    // Fields are root|key|name|type|value. The value is rejoined from the fifth field on because
    // it may itself contain '|': "R|K|N|STR|a|b" gives "a|b".
    const QStringList f = Inside(owned[i]).split(u'|');
    platform::RegistryRoot root{};
    if (f.size() < 5 || !ParseRegistryRoot(f[0], &root)) continue;
    platform::Registry registry(root, request_.registryFolder);
    const QString value = QStringList(f.mid(4)).join(u'|');
    // Skipped when the key cannot be opened or the value no longer matches what was written.
    if (!registry.OpenKey(f[1], false) || !SameValue(registry, f[2], f[3], value)) continue;
    if (registry.DeleteValue(f[2])) {
      item(f[0] + u'\\' + f[1] + u'\\' + f[2]);
    } else {
      r.failures << QStringLiteral("cannot delete the registry value %1 of %2").arg(f[2], f[1]);
    }
  }
  QStringList keys;
  for (const QString& entry : owned) {
    if (entry.startsWith(QStringLiteral("CREATEKEY("))) keys << Inside(entry);
  }
  // Longer strings first, so a subkey is deleted before its parent. The stable sort keeps log
  // order among keys of equal length.
  std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& k : keys) {
    const qsizetype bar = k.indexOf(u'|');
    platform::RegistryRoot root{};
    if (bar < 0 || !ParseRegistryRoot(k.left(bar), &root)) continue;
    platform::Registry registry(root, request_.registryFolder);
    const QString key = k.mid(bar + 1);
    if (!registry.KeyExists(key)) continue;
    if (registry.DeleteKey(key)) {
      item(k.left(bar) + u'\\' + key);
    } else {
      r.failures << QStringLiteral("cannot delete the registry key %1").arg(key);
    }
  }
  // 4. Folders, the deepest first, only when empty.
  QStringList folders;
  for (const QString& entry : owned) {
    // Stored without a trailing separator, so the lengths compare consistently for the sort below.
    if (entry.startsWith(QStringLiteral("MAKEDIR("))) folders << WithoutSeparator(DiskPath(Inside(entry)));
  }
  std::stable_sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  // Folders that have vanished are dropped. Folders that are not empty, or that cannot be removed,
  // stay in the list for a later pass.
  auto removeFolders = [&](QStringList& list) {
    QStringList kept;
    for (const QString& folder : list) {
      if (!QFileInfo(folder).isDir()) continue;
      if (RemoveEmptyFolder(folder)) {
        item(folder);
      } else {
        kept << folder;
      }
    }
    list = kept;
  };
  removeFolders(folders);
  // A folder that is not empty is still needed by whoever is left in the
  // log; it goes with the last of them.
  QStringList others;
  // Tagged lines re-added by keepLine carry the product's own ID, so the product itself can appear
  // among these owners after a failure.
  for (const QString& line : remaining) {
    if (!HasOwnerTag(line)) continue;
    for (const QString& id : OwnersOf(line)) {
      if (!others.contains(id, Qt::CaseInsensitive)) others << id;
    }
  }
  if (!others.isEmpty()) {
    // Every folder still present is logged once more, jointly owned by all the products left.
    for (const QString& folder : folders) remaining << QStringLiteral("MAKEDIR(%1)->%2").arg(folder, others.join(u','));
  }
  // The log: what is left of the group, or nothing; then the uninstaller.
  if (others.isEmpty() && r.failures.isEmpty()) {
    for (const QString& path : lastFiles) {
      QString error;
      if (RemoveFile(path, &error)) {
        item(path);
      } else {
        r.failures << error;
      }
    }
    removeFolders(folders);
    r.kept = folders;
  } else {
    // True when every remaining owner is the product itself, that is, when only its failed lines
    // are left. It is also true when others is empty, because all_of on an empty range is true.
    const bool onlyFailuresLeft =
        std::all_of(others.begin(), others.end(), [&](const QString& id) { return id.compare(app, Qt::CaseInsensitive) == 0; });
    if (onlyFailuresLeft) {
      // Keep what a second run needs to finish the work.
      for (const QString& path : lastFiles) keepLine(QStringLiteral("FILE(%1)").arg(path));
      // Without other owners, the loop above added no MAKEDIR lines, so the folders are logged as
      // the product's own.
      if (others.isEmpty()) {
        for (const QString& folder : folders) keepLine(QStringLiteral("MAKEDIR(%1)").arg(folder));
      }
    }
    r.kept = folders;
    QString error;
    // The log is rewritten only in this branch; a failed write is reported like any other failure.
    if (!WriteLogFile(self, remaining, &error)) r.failures << error;
  }
  return r.failures.isEmpty();
}

}  // namespace vidoka::install
