/*
 * Parses the argument lists of Install and uninstall into option structures and supplies their
 * usage texts. Each argument must be a help switch, /SILENT or one of the known NAME=value
 * switches, matched regardless of case. Anything else stops parsing with an error. Options are
 * reset first, and a switch given twice keeps its last value.
 */
#include "install/CommandLine.h"

namespace vidoka::install {
namespace {

QString Unquoted(const QString& value) {
  // Strips one enclosing pair only: "C:\a b" becomes C:\a b, while a lone quote or a value quoted
  // at one end stays as it is.
  if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') return value.mid(1, value.size() - 2);
  return value;
}

// True when `arg` is the switch `name` with "=" and a value.
bool ValueOf(const QString& arg, const QString& name, QString* value) {
  // The prefix includes "=", so /DIRX=a does not match /DIR and a bare /DIR is an unknown
  // argument.
  const QString prefix = name + u'=';
  if (!arg.startsWith(prefix, Qt::CaseInsensitive)) return false;
  *value = Unquoted(arg.mid(prefix.size()));
  return true;
}

bool IsHelp(const QString& arg) {
  // --help and /? must match exactly; only /HELP ignores case.
  return arg == QStringLiteral("--help") || arg == QStringLiteral("/?") ||
         arg.compare(QStringLiteral("/HELP"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool ParseInstallArguments(const QStringList& args, InstallOptions* options, QString* error) {
  *options = InstallOptions();
  for (const QString& arg : args) {
    QString value;
    if (IsHelp(arg)) {
      options->help = true;
    } else if (arg.compare(QStringLiteral("/SILENT"), Qt::CaseInsensitive) == 0) {
      options->silent = true;
    } else if (ValueOf(arg, QStringLiteral("/DIR"), &value)) {
      options->dir = value;
    } else if (ValueOf(arg, QStringLiteral("/LANG"), &value)) {
      options->language = value;
    } else if (ValueOf(arg, QStringLiteral("/MODULES"), &value)) {
      options->modulesGiven = true;
      // A later /MODULES replaces the list. Items are trimmed and upper-cased, and empty ones are
      // dropped: /MODULES=base,,Extra gives BASE and EXTRA. modulesGiven stays true even when the
      // list ends up empty.
      options->modules.clear();
      for (const QString& id : value.split(u',')) {
        if (!id.trimmed().isEmpty()) options->modules << id.trimmed().toUpper();
      }
    } else {
      *error = QStringLiteral("unknown argument: %1").arg(arg);
      return false;
    }
  }
  // Only a silent run rejects a /DIR value made of blanks; without /SILENT it is kept as given.
  if (options->silent && options->dir.isNull() == false && options->dir.trimmed().isEmpty()) {
    *error = QStringLiteral("/DIR= needs a folder");
    return false;
  }
  return true;
}

bool ParseUninstallArguments(const QStringList& args, UninstallOptions* options, QString* error) {
  *options = UninstallOptions();
  for (const QString& arg : args) {
    QString value;
    if (IsHelp(arg)) {
      options->help = true;
    } else if (arg.compare(QStringLiteral("/SILENT"), Qt::CaseInsensitive) == 0) {
      options->silent = true;
    } else if (ValueOf(arg, QStringLiteral("/GROUP"), &value)) {
      options->group = value;
    } else if (ValueOf(arg, QStringLiteral("/APP"), &value)) {
      options->app = value;
    } else if (ValueOf(arg, QStringLiteral("/NAME"), &value)) {
      options->name = value;
    } else if (ValueOf(arg, QStringLiteral("/VER"), &value)) {
      options->version = value;
    } else {
      *error = QStringLiteral("unknown argument: %1").arg(arg);
      return false;
    }
  }
  // Help needs no product, so uninstall /? succeeds without /GROUP or /APP.
  if (options->help) return true;
  // Both names must be present and plain, so /APP=..\x or /GROUP=a/b is refused.
  for (const QString& part : {options->group, options->app}) {
    if (part.isEmpty() || part.contains(u'/') || part.contains(u'\\') || part.contains(QStringLiteral(".."))) {
      *error = QStringLiteral("/GROUP= and /APP= must name the product (a plain name each)");
      return false;
    }
  }
  return true;
}

QString InstallUsage() {
  return QStringLiteral(
      "Usage: Install [/SILENT] [/DIR=folder] [/LANG=code] [/MODULES=ID,ID]\n"
      "  /SILENT         install without the wizard; exit status 0 on success\n"
      "  /DIR=folder     the destination folder (default: the one the wizard proposes)\n"
      "  /LANG=code      the installer language (default: the first one)\n"
      "  /MODULES=ID,ID  the modules to install (default: all)\n");
}

QString UninstallUsage() {
  return QStringLiteral(
      "Usage: uninstall /GROUP=group /APP=id [/NAME=name] [/VER=version] [/SILENT]\n"
      "  removes what the installation of the product left, keeping what other\n"
      "  products of the group still need; /SILENT asks nothing\n");
}

}  // namespace vidoka::install
