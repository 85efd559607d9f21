// The desktop's side of shortcuts and file associations, as the
// freedesktop.org specifications define them:
//
// - a shortcut is a desktop entry (".desktop" file) that starts its target
//   in the target's folder; in the menu's applications folder it is a menu
//   entry, on the desktop a launcher;
// - an association is a MIME type definition (a shared-mime-info package:
//   the type, its description and the glob "*.ext") and a desktop entry that
//   is not shown in the menu and declares, with MimeType=, that its program
//   opens that type.
//
// Texts are UTF-8; Exec lines are quoted by the desktop entry rules.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vidoka::install {

// The arguments of a command line written for Windows: the executable path,
// then "%1" for the file. A path in double quotes may hold blanks; without
// quotes, a command ending in "%1" is the path, a blank and "%1".
QStringList CommandArguments(const QString& command);

// An Exec= value: each argument quoted where the rules ask; "%1" becomes
// the field code %f.
QString DesktopExec(const QStringList& arguments);

// The desktop entry of a shortcut.
QByteArray ShortcutEntry(const QString& name, const QString& target);
// The desktop entry that opens `mimeType` files with a command.
QByteArray AssociationEntry(const QString& name, const QString& command, const QString& icon,
                            const QString& mimeType);
// The shared-mime-info package that defines a type by its extension.
QByteArray MimeTypeDefinition(const QString& mimeType, const QString& extension,
                              const QString& description);

}  // namespace vidoka::install
