// The command lines of Install and uninstall. Switches are compared without
// regard to letter case; a value may stand in double quotes.
//
//   Install [/SILENT] [/DIR=folder] [/LANG=code] [/MODULES=ID,ID]
//   uninstall /GROUP=group /APP=id [/NAME=name] [/VER=version] [/SILENT]
//
// /SILENT runs without the wizard: the installation goes to /DIR (else the
// folder the wizard would propose) in the language /LANG (else the first),
// with the modules /MODULES (else all), every association, and the
// documents in the destination.
#pragma once

#include <QString>
#include <QStringList>

namespace vidoka::install {

struct InstallOptions {
  bool silent = false;
  bool help = false;
  QString dir;
  QString language;
  bool modulesGiven = false;
  QStringList modules;  // upper case
};

struct UninstallOptions {
  bool silent = false;
  bool help = false;
  QString group;
  QString app;
  QString name;
  QString version;
};

// The arguments after the program's name. False, with a one-line reason,
// for an unknown switch or a missing value.
bool ParseInstallArguments(const QStringList& args, InstallOptions* options, QString* error);
bool ParseUninstallArguments(const QStringList& args, UninstallOptions* options, QString* error);

QString InstallUsage();
QString UninstallUsage();

}  // namespace vidoka::install
