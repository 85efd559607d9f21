// Removing one product of a group with the uninstall log (UninstallLog.h).
//
// The uninstaller is started with /GROUP=, /APP=, /NAME= and /VER=. What the
// log lists as needed by that product alone is removed; what other products
// of the group need as well stays and only loses the product from its
// owners, so the others keep working:
//
// 1. files (FILE entries), the last written first; the log and the
//    uninstaller itself last of all, and only when nothing else of the group
//    is left in the log;
// 2. registry values (SETKEY), each only while it still holds the value that
//    was written (another program's later value stays);
// 3. registry keys (CREATEKEY), the deepest first, with what is left in them;
// 4. folders (MAKEDIR), the deepest first, each only when it is empty, so
//    the pupils' own work in the documents folders is never touched. A
//    folder that is not empty passes to the products still in the log (it
//    may hold their files), so the last of them removes it.
//
// A patch's entries (under an "UPDATE=" header, without owners) belong to
// the product the header names. The product's headers leave the log. A file
// that cannot be deleted keeps its line, and the failure is reported, so
// that running the uninstaller again finishes the work.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vidoka::install {

struct UninstallRequest {
  QString group;
  QString app;      // the product ID
  QString name;
  QString version;
  QString registryFolder;  // "" for the default
};

// The log of a request: the uninstaller's own folder + group + ".ins" when
// it exists, else the System folder below the RootPath value of the
// product's key. "" when neither exists.
QString FindUninstallLog(const UninstallRequest& request, const QString& uninstallerFolder);

struct UninstallReport {
  QStringList removed;   // what was removed, one item a line
  QStringList kept;      // folders left because they are not empty
  QStringList failures;  // what could not be removed, with the reason
};

class Uninstaller {
 public:
  explicit Uninstaller(UninstallRequest request) : request_(std::move(request)) {}

  // Reads the log. False, with a reason, when it cannot be read or names
  // nothing of the product.
  bool Load(const QString& logFile, QString* error);
  // The entries the product alone needs, in log order.
  QStringList OwnedEntries() const;
  // The log's lines once the product is removed.
  QStringList RemainingLog() const;

  // Removes everything (see above); true when nothing failed.
  bool Run(UninstallReport* report);

  // Called with each item as it is removed.
  std::function<void(const QString&)> onItem;

 private:
  bool IsOwned(qsizetype line) const;

  UninstallRequest request_;
  QString logFile_;
  QStringList lines_;
  QList<QStringList> owners_;   // per line: its owners (for patches the header's product)
  QList<bool> entry_;           // per line: a log entry (not a header line)
  QList<bool> ownHeader_;       // per line: a header line of the product
};

}  // namespace vidoka::install
