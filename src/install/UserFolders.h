// The places of the user's desktop session that the installer writes to,
// on Linux as the freedesktop.org specifications name them. Every one
// follows the environment exactly, so tests and administrators can point
// them anywhere:
//
//   home          $HOME
//   dataHome      $XDG_DATA_HOME, else $HOME/.local/share
//   configHome    $XDG_CONFIG_HOME, else $HOME/.config
//   applications  dataHome/applications (the menu: the start menu's program
//                 folder)
//   desktop       $XDG_DESKTOP_DIR, else the XDG_DESKTOP_DIR line of
//                 configHome/user-dirs.dirs, else $HOME/Desktop
//   documents     likewise XDG_DOCUMENTS_DIR, else $HOME/Documents
//   publicShare   likewise XDG_PUBLICSHARE_DIR, else $HOME/Public (the
//                 shared documents folder)
//   programs      dataHome: where products are installed by default
//   mimePackages  dataHome/mime/packages (file type definitions)
//
// A relative value of an XDG variable is ignored, as the specification
// asks. Every folder is absolute, without a trailing separator.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace vidoka::install {

struct UserFolders {
  QString home;
  QString dataHome;
  QString configHome;
  QString applications;
  QString desktop;
  QString documents;
  QString publicShare;
  QString programs;
  QString mimePackages;
};

UserFolders UserFoldersOf(const QProcessEnvironment& environment);
UserFolders CurrentUserFolders();

}  // namespace vidoka::install
