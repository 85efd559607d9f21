/*
 * Turns one install-script job at a time into step lines appended to a StepList, choosing the
 * expansion by the job's command. Copy jobs look for a single file in the package through `files_`
 * first and otherwise take loose files from the installer's folder, one step per file. Every file
 * or folder a step would write passes through Allowed, which uses the context's macro values and
 * the job's unexpanded argument. `associations_` counts ASSOCIATE jobs across calls, so Expand
 * must see the jobs in script order for the association boxes to line up.
 */
#include "install/JobExpander.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "install/InstallPaths.h"
#include "install/InstallerFiles.h"
#include "platform/core/Paths.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::install {
namespace {

// Compared without regard to case, so "%srcroot%\x" counts as well; only such sources can name a
// file inside the package.
const QString kSrcRoot = QStringLiteral("%SRCROOT%");

void SetError(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

// The folder as it exists on the disk: the exact name, else the name found
// without regard to letter case; "" when there is none.
QString ExistingFolder(const QString& folder) {
  // The exact name is returned as given, while a name found by the case-insensitive search gets a
  // trailing separator; callers add a separator themselves where they need one.
  if (QFileInfo(folder).isDir()) return folder;
  const auto found = platform::FindFileNoCase(platform::ToCp1250(folder));
  if (!found) return QString();
  const QString path = platform::FromCp1250(*found);
  return QFileInfo(path).isDir() ? WithSeparator(path) : QString();
}

// The files of a folder whose names match a pattern with "*" and "?" (letter
// case ignored; "*.*" matches every file, as on Windows), in name order.
QStringList MatchingFiles(const QString& folder, const QString& pattern) {
  // Without this mapping "*.*" would need a dot in the name, so a file such as "README" would not
  // match.
  const QString wildcard = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
  const QRegularExpression re = QRegularExpression::fromWildcard(wildcard, Qt::CaseInsensitive);
  QStringList out;
  // Only files, hidden ones included, so folders never match; name order keeps the steps in a
  // stable order.
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& name : names) {
    if (re.match(name).hasMatch()) out << name;
  }
  return out;
}

bool IsPlainExtension(const QString& e) {
  // Between 1 and 32 characters from a-z, 0-9, '_', '-' and '+'. The caller lower-cases first, so
  // "TXT" passes as "txt", while "tar.gz" is refused because of its dot.
  if (e.isEmpty() || e.size() > 32) return false;
  return std::all_of(e.begin(), e.end(), [](QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'+';
  });
}

// Adds a backslash only when one is missing, so "Software\A" and "Software\A\" give the same key.
QString WithBackslash(const QString& key) {
  return key.endsWith(u'\\') ? key : key + u'\\';
}

}  // namespace

QString AssociationMimeType(const QString& extension) {
  // The extension is lower-cased, so "TXT" gives "application/x-vidoka-txt", the same type that
  // ExpandAssociate writes.
  return QStringLiteral("application/x-vidoka-") + extension.toLower();
}

bool JobExpander::Allowed(const QString& path, const QString& argument, QString* error) const {
  // The check is made on the DiskPath form, which is the form that the steps hold.
  const QString disk = DiskPath(path);
  bool ok = IsAbsolutePath(disk) && !HasParentPart(disk);
  if (ok) {
    // The leading macro is taken from the unexpanded argument, because the expanded path no longer
    // shows which macro it began with. An empty result adds no third folder.
    const QString lead = LeadingFolderMacro(argument, context_.macros);
    ok = IsInsideFolder(disk, context_.macros.dstRoot) ||
         IsInsideFolder(disk, context_.macros.docPath) ||
         (!lead.isEmpty() && IsInsideFolder(disk, lead));
  }
  // The error text is set only on refusal, so an earlier error text stays untouched when the path
  // is allowed.
  if (!ok) SetError(error, QStringLiteral("the script names a place outside the destination: %1").arg(path));
  return ok;
}

bool JobExpander::Expand(const ScriptJob& job, StepList& steps, QString* error) {
  const MacroValues& m = context_.macros;
  // ASSOCIATE comes before the module check, so ExpandAssociate still counts jobs whose modules
  // are not selected.
  if (job.command == QStringLiteral("ASSOCIATE")) return ExpandAssociate(job, steps, error);
  // A job for unselected modules is skipped with true, not refused.
  if (!ConditionHolds(job.modules, context_.selectedModules)) return true;
  if (job.command == QStringLiteral("COPY") || job.command == QStringLiteral("UPD")) {
    return ExpandCopy(job, steps, error);
  }
  if (job.command == QStringLiteral("MAKEDIR")) {
    QString argument = job.argumentText;
    // Quotes are dropped before expansion, so "\"%DSTROOT%\data\"" expands to a plain path that
    // Allowed can check.
    argument.remove(u'"');
    const QString folder = ExpandMacros(argument, m);
    if (!Allowed(folder, argument, error)) return false;
    steps.Add(MakeStep(QStringLiteral("MAKEDIR"), {DiskPath(folder), QStringLiteral("1")}), job.modules);
    return true;
  }
  if (job.command == QStringLiteral("CREATEKEY")) {
    // Registry keys go through no Allowed check: the root is trimmed and upper-cased, and the key
    // is expanded and given a trailing backslash.
    steps.Add(MakeStep(QStringLiteral("CREATEKEY"),
                       {job.Argument(0).trimmed().toUpper(),
                        WithBackslash(ExpandMacros(job.Argument(1), m)), QStringLiteral("1")}),
              job.modules);
    return true;
  }
  if (job.command == QStringLiteral("SETKEY")) {
    // The third and fifth arguments, the name and the value, are passed unexpanded; only the root
    // and the type are normalized.
    steps.Add(MakeStep(QStringLiteral("SETKEY"),
                       {job.Argument(0).trimmed().toUpper(),
                        WithBackslash(ExpandMacros(job.Argument(1), m)), job.Argument(2),
                        job.Argument(3).trimmed().toUpper(), job.Argument(4), QStringLiteral("1")}),
              job.modules);
    return true;
  }
  if (job.command == QStringLiteral("SHORTCUT")) {
    // Allowed is given the unexpanded first argument, so a folder that begins with a folder macro
    // such as %DESKTOP% can be accepted.
    const QString folder = WithSeparator(DiskPath(ExpandMacros(job.Argument(0), m)));
    const QString name = ExpandMacros(job.Argument(1), m);
    const QString target = ExpandMacros(job.Argument(2), m);
    if (!Allowed(folder, job.Argument(0), error)) return false;
    // The name must be a single path part: not empty, with no separator of either kind and no ".."
    // part.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || HasParentPart(name)) {
      SetError(error, QStringLiteral("not a shortcut name: %1").arg(name));
      return false;
    }
    steps.Add(MakeStep(QStringLiteral("SHORTCUT"), {folder, name, DiskPath(target), QStringLiteral("1")}),
              job.modules);
    return true;
  }
  // Carried out as nothing, so it must not read as another step: a command
  // that holds a field separator, a quote or a condition arrow (a line
  // without its bracket, such as "COPY|a|b" or "COPY->A") keeps them as '_'.
  QString command = job.command;
  // For example, command "FOO" with argument text "x" becomes the line "FOO|x|1".
  command.replace(u'|', u'_').replace(u'"', u'_').replace(QStringLiteral("->"), QStringLiteral("_>"));
  steps.Add(command + u'|' + job.argumentText + QStringLiteral("|1"), job.modules);
  return true;
}

bool JobExpander::ExpandCopy(const ScriptJob& job, StepList& steps, QString* error) {
  const MacroValues& m = context_.macros;
  // UPD differs from COPY only in skipping destinations that are not an existing file.
  const bool update = job.command == QStringLiteral("UPD");
  const QString sourceArgument = job.Argument(0).trimmed();
  const QString destinationArgument = job.Argument(1).trimmed();
  const QString source = ExpandMacros(sourceArgument, m);
  // Only a '*' makes a source match several files; a source with just '?' goes the single-file way
  // through LooseFile.
  const bool several = source.contains(u'*');
  QString packageName;
  // For "%SRCROOT%\SYSTEM\logo.ico" the package name is "SYSTEM\logo.ico": the macro and one
  // separator after it are cut off before the rest is expanded.
  if (sourceArgument.startsWith(kSrcRoot, Qt::CaseInsensitive)) {
    QString rest = sourceArgument.mid(kSrcRoot.size());
    if (!rest.isEmpty() && IsPathSeparator(rest[0])) rest = rest.mid(1);
    packageName = ExpandMacros(rest, m);
  }
  QString destination = ExpandMacros(destinationArgument, m);
  // A destination written as a bare macro such as "%DSTROOT%" expands without a trailing
  // separator, so one is added to make it a folder that receives the source's file name.
  if (destinationArgument.endsWith(u'%')) destination = WithSeparator(destination);
  destination = DiskPath(destination);

  // The package is consulted only for a single file named below %SRCROOT%. A name missing from the
  // package falls through to the loose files.
  if (files_.PackageOpen() && !several && !packageName.isEmpty()) {
    if (const PackageEntry* entry = files_.package().Find(packageName)) {
      QString target = destination;
      // The entry's backslashes become '/' before FileNameOf takes the last part, so
      // "SYSTEM\logo.ico" adds "logo.ico" to the folder.
      if (EndsWithSeparator(target)) target += FileNameOf(PackageName(entry->name).replace(u'\\', u'/'));
      if (!Allowed(target, destinationArgument, error)) return false;
      // Allowed runs before the UPD test, so a refused destination fails the job even when it
      // would have been skipped.
      if (update && !QFileInfo(target).isFile()) return true;
      // The size passed on is the record's data length taken from the index.
      steps.Add(MakeCopyStep(job.command, PackageName(packageName), target, entry->size), job.modules);
      return true;
    }
  }

  const QString srcRoot = WithSeparator(files_.InstallerFolder());
  // A relative source is taken below the installer's folder.
  const QString pattern = DiskPath(IsAbsolutePath(source) ? source : srcRoot + source);
  if (several) {
    const QString prefix = pattern.left(pattern.indexOf(u'*'));
    const QString folder = ExistingFolder(FolderOf(prefix));
    const QString filePattern = pattern.mid(FolderOf(prefix).size());
    // A source folder that does not exist, or a '*' before the last path part (a '/' left in the
    // file pattern), copies nothing and is not an error.
    if (folder.isEmpty() || filePattern.contains(u'/')) return true;
    // Each match goes into the destination's folder under its own name; any file name in the
    // destination is ignored.
    const QString targetFolder = FolderOf(destination);
    for (const QString& name : MatchingFiles(folder, filePattern)) {
      const QString target = targetFolder + name;
      if (!Allowed(target, destinationArgument, error)) return false;
      if (update && !QFileInfo(target).isFile()) continue;
      const QString file = WithSeparator(folder) + name;
      steps.Add(MakeCopyStep(job.command, file, target, QFileInfo(file).size()), job.modules);
    }
    return true;
  }
  const QString file = files_.LooseFile(pattern);
  // A loose file that cannot be found adds no step and is not an error.
  if (file.isEmpty()) return true;
  QString target = destination;
  if (EndsWithSeparator(target)) target += FileNameOf(file);
  if (!Allowed(target, destinationArgument, error)) return false;
  if (update && !QFileInfo(target).isFile()) return true;
  steps.Add(MakeCopyStep(job.command, file, target, QFileInfo(file).size()), job.modules);
  return true;
}

bool JobExpander::ExpandAssociate(const ScriptJob& job, StepList& steps, QString* error) {
  // Every ASSOCIATE job counts towards the four boxes, selected or not.
  const int number = associations_++;
  // The fifth and later ASSOCIATE jobs add nothing.
  if (number >= kMaxAssociations) return true;
  // A box number beyond the end of `associationsChecked` counts as checked; only an explicit false
  // skips the job.
  if (number < context_.associationsChecked.size() && !context_.associationsChecked[number]) return true;
  if (!ConditionHolds(job.modules, context_.selectedModules)) return true;
  const MacroValues& m = context_.macros;
  // For example, "\".TXT\"" becomes "txt": quotes are removed, the text is lower-cased, and one
  // leading dot is dropped.
  QString e = job.Argument(0).trimmed();
  e.remove(u'"');
  e = e.toLower();
  if (e.startsWith(u'.')) e = e.mid(1);
  if (!IsPlainExtension(e)) {
    SetError(error, QStringLiteral("not a file extension: %1").arg(job.Argument(0)));
    return false;
  }
  const QString E = e.toUpper();
  const QString description = ExpandMacros(job.Argument(1), m);
  const QString icon = ExpandMacros(job.Argument(2), m);
  const QString verb = ExpandMacros(job.Argument(3), m);
  const QString command = ExpandMacros(job.Argument(4), m);
  // The program class for "txt" is "VIDOKA_TXT", and its keys below CLASSES are built from it.
  const QString program = QStringLiteral("VIDOKA_") + E;
  const QString one = QStringLiteral("1");
  const QString classes = QStringLiteral("CLASSES");
  const QString str = QStringLiteral("STR");
  const QString createKey = QStringLiteral("CREATEKEY");
  const QString setKey = QStringLiteral("SETKEY");
  const QString shell = program + QStringLiteral("\\Shell");
  const QString verbKey = shell + u'\\' + verb;
  const QString commandKey = verbKey + QStringLiteral("\\Command");
  const QString iconKey = program + QStringLiteral("\\DefaultIcon");
  // Rows in order: the ".txt" key pointing at the program class, the class with its description,
  // DefaultIcon with the icon, then Shell, the verb key and its Command key holding the command.
  // Each key is created before its value is set.
  const QStringList list[] = {
      {createKey, classes, u'.' + e},
      {setKey, classes, u'.' + e, QString(), str, program},
      {createKey, classes, program},
      {setKey, classes, program, QString(), str, description},
      {createKey, classes, iconKey},
      {setKey, classes, iconKey, QString(), str, icon},
      {createKey, classes, shell},
      {createKey, classes, verbKey},
      {createKey, classes, commandKey},
      {setKey, classes, commandKey, QString(), str, command},
  };
  for (const QStringList& fields : list) {
    // The first field is the step's command; the other fields follow it, with "1" appended.
    steps.Add(MakeStep(fields.front(), fields.mid(1) << one), job.modules);
  }
  const QString mime = AssociationMimeType(e);
  const QString definition = context_.folders.mimePackages + QStringLiteral("/vidoka-") + e + QStringLiteral(".xml");
  const QString desktop = context_.folders.applications + QStringLiteral("/vidoka-") + e + QStringLiteral(".desktop");
  // Each line is the quoted file path followed by a step whose first field is the MIME type, for
  // example ".../vidoka-txt.xml" paired with "application/x-vidoka-txt".
  steps.Add(QStringLiteral("MIMETYPE|\"%1\"|").arg(definition) +
                MakeStep(mime, {e, description, one}),
            job.modules);
  steps.Add(QStringLiteral("MIMEAPP|\"%1\"|").arg(desktop) +
                MakeStep(mime, {description, icon, command, one}),
            job.modules);
  return true;
}

}  // namespace vidoka::install
