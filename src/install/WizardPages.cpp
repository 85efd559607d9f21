/*
 * Chains the wizard pages. A fixed order lists them, install.ini sections enable them, and
 * NextPage walks forward from a page's first occurrence, skipping disabled pages and pages whose
 * conditions are off. It also derives the install path from a folder the user chose and the folder
 * the folder dialog opens in.
 */
#include "install/WizardPages.h"

#include <QFileInfo>

#include "install/InstallIni.h"
#include "install/InstallPaths.h"

namespace vidoka::install {

const QStringList& PageOrder() {
  // CLOSE follows every final page, so the page after ABORT or after a version page is CLOSE.
  // PageIndex returns the first occurrence of a name.
  static const QStringList order = {page::kStart,     page::kEula,     page::kPlace,    page::kModules,
                                    page::kDocuments, page::kAssoc,    page::kProcess,  page::kReady,
                                    page::kClose,     page::kAbort,    page::kClose,    page::kVerTooLow,
                                    page::kClose,     page::kVerTooHigh, page::kClose,  page::kNotInstalled,
                                    page::kClose};
  return order;
}

int PageIndex(const QString& name) { return static_cast<int>(PageOrder().indexOf(name)); }

bool PageEnabled(const QString& name, const InstallIni& ini) {
  // UNINSTALL_INFO is tested here although it is not in the order.
  static const QStringList tested = {page::kStart,   page::kPlace, page::kEula,
                                     page::kModules, page::kDocuments, page::kAssoc,
                                     page::kProcess, page::kReady, QStringLiteral("UNINSTALL_INFO")};
  if (name == page::kAbort || name == page::kClose) return true;
  // Names outside the tested list, such as the version pages, are always enabled.
  if (!tested.contains(name)) return true;
  return ini.HasSection(name);
}

QString NextPage(const QString& name, const InstallIni& ini, const PageConditions& c) {
  const QStringList& order = PageOrder();
  // An unknown name gives -1, so the walk starts at START.
  const int from = PageIndex(name);
  for (int i = from + 1; i < order.size(); ++i) {
    const QString& candidate = order[i];
    if (!PageEnabled(candidate, ini)) continue;
    if (candidate == page::kModules && !c.haveModules) continue;
    if (candidate == page::kDocuments && !c.documentsFolderChoice) continue;
    if (candidate == page::kAssoc && !c.haveAssociations) continue;
    return candidate;
  }
  return page::kClose;
}

QString PathFromChosenFolder(const QString& chosen, const QString& group) {
  const QString folder = WithSeparator(chosen);
  const QString tail = u'/' + group + u'/';
  // Chosen "/opt/apps" with group "Grp" gives "/opt/apps/Grp/". Chosen "/opt/grp" already ends
  // with "/GRP/" ignoring case, so it gives "/opt/grp/".
  if (DiskPath(folder).toUpper().endsWith(tail.toUpper())) return folder;
  return folder + group + u'/';
}

QString FolderDialogStart(const QString& pathText) {
  QString folder = WithoutSeparator(DiskPath(FolderOf(pathText)));
  // Climbs to the nearest existing ancestor. The loop stops when the parent equals the folder, so
  // a root that does not exist cannot loop forever.
  while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
    const QString parent = WithoutSeparator(FolderOf(folder));
    if (parent == folder) break;
    folder = parent;
  }
  return folder;
}

}  // namespace vidoka::install
