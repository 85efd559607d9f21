/*
 * Plans a package from a description folder and a product tree. Collect gathers the files of both
 * folders into one map keyed by case-folded package name. PlanPackage then reads install.inf from
 * that map and goes through its jobs. Each line is kept as written, except a wildcard COPY or UPD
 * job taken from %SRCROOT%, which becomes MAKEDIR jobs and one job per matching file. The plan
 * lists every description file, the tree files the jobs take and the uninstaller, then install.inf
 * last, whose rewritten text is encoded in code page 1250 with CR LF line ends.
 */
#include "install/PackageBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "install/InstallPaths.h"
#include "install/InstallerFiles.h"
#include "install/Package.h"
#include "install/Script.h"
#include "install/UninstallInfo.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::install {
namespace {

const QString kSrcRoot = QStringLiteral("%SRCROOT%");
const QString kScript = QStringLiteral("install.inf");

// One found file: name is its path below the folder it was found in, path is where it lies on
// disk, and tree tells whether it came from the product tree rather than the description folder.
struct Source {
  QString name;  // with backslashes
  QString path;
  bool tree = false;
};

void SetError(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

// Every file below a folder (symbolic links to files followed, to folders
// not), by package name.
bool Collect(const QString& folder, bool tree, QMap<QString, Source>& sources, QString* error) {
  const QString root = QDir(folder).absolutePath();
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString name = QDir(root).relativeFilePath(path).replace(u'/', u'\\');
    if (!IsSafePackageName(name)) {
      SetError(error, QStringLiteral("not a name a package may hold: %1").arg(name));
      return false;
    }
    const QString key = name.toCaseFolded();
    if (sources.contains(key)) {
      SetError(error, QStringLiteral("%1 and %2 are one name in a package").arg(sources[key].path, path));
      return false;
    }
    sources.insert(key, Source{name, path, tree});
  }
  return true;
}

// Rebuilds the job's condition suffix: modules A and B give "->A,B", and no modules give an empty
// suffix. Generated jobs therefore run under the same condition as the job they replace.
QString Condition(const ScriptJob& job) {
  return job.modules.isEmpty() ? QString() : QStringLiteral("->") + job.modules.join(u',');
}

// A job's argument text ends at the first ')', and a field starting with '"' is read as quoted, so
// names holding either cannot be written into a job. '|' needs no check here because QuoteField
// quotes it.
bool Jobable(const QString& text) { return !text.contains(u')') && !text.contains(u'"'); }

}  // namespace

bool PlanPackage(const QString& descriptionFolder, const QString& treeFolder, PackagePlan* plan,
                 QString* error) {
  *plan = PackagePlan();
  QMap<QString, Source> sources;
  if (!QFileInfo(descriptionFolder).isDir() || !QFileInfo(treeFolder).isDir()) {
    SetError(error, QStringLiteral("no such folder: %1").arg(QFileInfo(descriptionFolder).isDir() ? treeFolder : descriptionFolder));
    return false;
  }
  // The description folder is collected first and the tree second, so a name found in both fails
  // as a duplicate.
  if (!Collect(descriptionFolder, false, sources, error) || !Collect(treeFolder, true, sources, error)) return false;
  const auto scriptSource = sources.constFind(kScript.toCaseFolded());
  // Both files must come from the description folder, not the tree.
  if (scriptSource == sources.constEnd() || scriptSource->tree ||
      !sources.contains(QStringLiteral("install.ini")) || sources[QStringLiteral("install.ini")].tree) {
    SetError(error, QStringLiteral("the description folder needs install.ini and install.inf"));
    return false;
  }
  QFile file(scriptSource->path);
  if (!file.open(QIODevice::ReadOnly)) {
    SetError(error, QStringLiteral("cannot read %1").arg(scriptSource->path));
    return false;
  }
  Script script;
  script.SetLines(DecodeLines(file.readAll()));

  QSet<QString> used;  // case-folded names of the tree's packed files
  QStringList lines;
  for (const ScriptJob& job : script.Jobs()) {
    const QString source = job.Argument(0).trimmed();
    const bool copy = job.command == QStringLiteral("COPY") || job.command == QStringLiteral("UPD");
    // Jobs other than COPY and UPD, and copies not taken from %SRCROOT%, are kept as written.
    if (!copy || !source.startsWith(kSrcRoot, Qt::CaseInsensitive)) {
      lines << job.text;
      continue;
    }
    QString relative = source.mid(kSrcRoot.size());
    if (!relative.isEmpty() && IsPathSeparator(relative[0])) relative = relative.mid(1);
    relative.replace(u'/', u'\\');
    if (!relative.contains(u'*')) {
      const auto found = sources.constFind(relative.toCaseFolded());
      if (found == sources.constEnd()) {
        plan->warnings << QStringLiteral("install.inf copies %1, which is not there: the job adds no step").arg(relative);
      } else {
        used.insert(found.key());
      }
      lines << job.text;
      continue;
    }
    const QString folder = FolderOf(relative);
    const QString pattern = relative.mid(folder.size());
    // For "Clothes\*.*" the pattern is "*.*", a folder copy, which takes every file below Clothes.
    // Any other pattern, such as "install_*.lng", matches only files directly in the folder.
    const bool folderCopy = pattern == QStringLiteral("*.*");
    QString destination = job.Argument(1).trimmed();
    // A destination ending in '%' gets a trailing '\' so that it is handled as a folder rather
    // than a file name.
    if (destination.endsWith(u'%')) destination += u'\\';
    const QString targetFolder = folderCopy ? WithSeparator(destination) : FolderOf(destination);
    const QRegularExpression re = QRegularExpression::fromWildcard(folderCopy ? QStringLiteral("*") : pattern,
                                                                   Qt::CaseInsensitive);
    QSet<QString> madeFolders;
    int matched = 0;
    for (const Source& s : sources) {
      // install.inf itself is never expanded into a job, since the package carries the rewritten
      // text instead.
      if (!s.name.startsWith(folder, Qt::CaseInsensitive) || s.name.compare(kScript, Qt::CaseInsensitive) == 0) continue;
      const QString below = s.name.mid(folder.size());
      if (!folderCopy && (below.contains(u'\\') || !re.match(below).hasMatch())) continue;
      if (!Jobable(s.name) || !Jobable(targetFolder + below)) {
        SetError(error, QStringLiteral("install.inf cannot name %1 (it holds a bracket or a quote)").arg(s.name));
        return false;
      }
      // The subfolders a folder copy creates, outermost first.
      const QString sub = FolderOf(below);
      QStringList parts = sub.split(u'\\', Qt::SkipEmptyParts);
      QString made;
      for (const QString& part : parts) {
        // made grows one part at a time: for below "a\b\f.txt" it is "a\" then "a\b\". Each gives
        // one MAKEDIR, without the trailing '\', the first time this job reaches it.
        made += part + u'\\';
        if (madeFolders.contains(made.toCaseFolded())) continue;
        madeFolders.insert(made.toCaseFolded());
        lines << QStringLiteral("MAKEDIR(%1)").arg(QuoteField(WithSeparator(destination) + made.chopped(1))) + Condition(job);
      }
      lines << QStringLiteral("%1(%2|%3)").arg(job.command, QuoteField(kSrcRoot + u'\\' + s.name),
                                               QuoteField(targetFolder + below)) +
                   Condition(job);
      // Only tree files are tracked; description files are packed whether or not a job copies
      // them.
      if (s.tree) used.insert(s.name.toCaseFolded());
      ++matched;
    }
    // A folder copy that finds nothing is not reported.
    if (matched == 0 && !folderCopy) plan->warnings << QStringLiteral("install.inf copies %1, which matches no file").arg(relative);
  }
  const QString uninstaller = QString::fromLatin1(kUninstallerName);
  if (sources.contains(uninstaller)) used.insert(uninstaller);

  // sources iterates in key order, so files are listed by case-folded name. install.inf is skipped
  // here and appended last with an empty path, its bytes being plan->script.
  for (const Source& s : sources) {
    if (s.name.compare(kScript, Qt::CaseInsensitive) == 0) continue;
    if (!s.tree || used.contains(s.name.toCaseFolded())) plan->files << PackedFile{s.name, s.path};
  }
  plan->files << PackedFile{kScript, QString()};
  const std::string bytes = platform::ToCp1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  plan->script = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return true;
}

}  // namespace vidoka::install
