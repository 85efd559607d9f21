// The installer wizard's pages and the rules that chain them. Each name is
// also the install.ini section of its texts:
//
//   START, EULA, PLACE, MODULES, DOCUMENTS, ASSOC, PROCESS, READY, CLOSE,
//   ABORT, CLOSE, VER_TOO_LOW, CLOSE, VER_TOO_HIGH, CLOSE, NOT_INSTALLED, CLOSE
//
// CLOSE is not a page: showing it closes the window. START, PLACE, EULA,
// MODULES, DOCUMENTS, ASSOC, PROCESS, READY and UNINSTALL_INFO are enabled
// when install.ini has a non-empty section of that name; ABORT, CLOSE and
// the version pages always are.
#pragma once

#include <QString>
#include <QStringList>

namespace vidoka::install {

class InstallIni;

namespace page {
inline const QString kStart = QStringLiteral("START");
inline const QString kEula = QStringLiteral("EULA");
inline const QString kPlace = QStringLiteral("PLACE");
inline const QString kModules = QStringLiteral("MODULES");
inline const QString kDocuments = QStringLiteral("DOCUMENTS");
inline const QString kAssoc = QStringLiteral("ASSOC");
inline const QString kProcess = QStringLiteral("PROCESS");
inline const QString kReady = QStringLiteral("READY");
inline const QString kClose = QStringLiteral("CLOSE");
inline const QString kAbort = QStringLiteral("ABORT");
inline const QString kVerTooLow = QStringLiteral("VER_TOO_LOW");
inline const QString kVerTooHigh = QStringLiteral("VER_TOO_HIGH");
inline const QString kNotInstalled = QStringLiteral("NOT_INSTALLED");
}  // namespace page

const QStringList& PageOrder();
// Index of the first occurrence of the page in the order, -1 if none.
int PageIndex(const QString& name);

bool PageEnabled(const QString& name, const InstallIni& ini);

// What decides whether MODULES, DOCUMENTS and ASSOC are shown.
struct PageConditions {
  bool haveModules = false;
  bool documentsFolderChoice = false;  // CONFIGURE_DOC_FOLDER on
  bool haveAssociations = false;
};

// The first enabled page after the first occurrence of `name` in the order
// (MODULES, DOCUMENTS and ASSOC only under their conditions); CLOSE when the
// order has nothing more.
QString NextPage(const QString& name, const InstallIni& ini, const PageConditions& conditions);

// The path box after the folder dialog chose `chosen` ("" for a node with
// no folder): with a trailing separator, and the group's folder added
// unless the path ends with it already (letter case ignored).
QString PathFromChosenFolder(const QString& chosen, const QString& group);
// Where the folder dialog opens for the path box's text: its folder part
// (to the last separator) without the trailing separator, or the deepest
// of its parents that exists.
QString FolderDialogStart(const QString& pathText);

}  // namespace vidoka::install
