/*
 * Drives the installer wizard. Start loads install.ini and install.inf, and LoadLanguage fills the
 * texts, modules and macros. Next, Back and ShowPage then move through pages chosen by NextPage
 * from install.ini and the current conditions. Leaving START runs Prepare, which reads versions
 * and the destination and may send the wizard to a version page; going forward from PLACE checks
 * the destination and may ask to create it. The macros are recomputed whenever the destination or
 * language changes, since labels and steps read them.
 */
#include "install/InstallSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "install/FileOps.h"
#include "install/InstallPaths.h"
#include "install/JobExpander.h"
#include "install/UninstallInfo.h"
#include "platform/qt/Cp1250Qt.h"
#include "platform/qt/Registry.h"

namespace vidoka::install {
namespace {

const QString kGeneral = QStringLiteral("GENERAL");

// Every quote is removed, including quotes inside the text.
QString Unquoted(const QString& text) {
  QString t = text.trimmed();
  t.remove(u'"');
  return t;
}

// The first "%d" of the text replaced by the number.
void FillNumber(QString& text, int32_t number) {
  const qsizetype at = text.indexOf(QStringLiteral("%d"));
  if (at >= 0) text.replace(at, 2, QString::number(number));
}

// Built-in texts of the page keys, used when install.ini has none.
QString LabelDefault(const QString& page, const QString& key) {
  // Keys are "PAGE/KEY". Content uses these texts only when the page's own label is missing or
  // empty.
  static const QHash<QString, QString> defaults = {
      {QStringLiteral("EULA/LICENCE"), QStringLiteral("Accept")},
      {QStringLiteral("DOCUMENTS/RB1"), QStringLiteral("Program folder")},
      {QStringLiteral("DOCUMENTS/RB2"), QStringLiteral("My Documents")},
      {QStringLiteral("DOCUMENTS/RB3"), QStringLiteral("Shared documents")},
      {QStringLiteral("PROCESS/LabelCOPY"), QStringLiteral("Copying:")},
      {QStringLiteral("PROCESS/MAKEDIR"), QStringLiteral("Making directory:")},
      {QStringLiteral("PROCESS/REGISTRY"), QStringLiteral("Updating registry ...")},
      {QStringLiteral("PROCESS/LabelUnZIP"), QStringLiteral("Unzip data ...")},
      {QStringLiteral("REMOVE/LabelRemove"), QStringLiteral("Uninstall:")},
      {QStringLiteral("READY/BUTTON"), QStringLiteral("Finish")},
      {QStringLiteral("VER_TOO_LOW/BUTTON"), QStringLiteral("Close")},
      {QStringLiteral("VER_TOO_HIGH/BUTTON"), QStringLiteral("Close")},
      {QStringLiteral("NOT_INSTALLED/BUTTON"), QStringLiteral("Close")},
  };
  return defaults.value(page + u'/' + key);
}

}  // namespace

InstallSession::InstallSession(SessionOptions options) : options_(std::move(options)) {}

InstallSession::~InstallSession() = default;

QDateTime InstallSession::Now() const {
  // A clock in the options replaces the system time for every Now() call.
  return options_.clock ? options_.clock() : QDateTime::currentDateTime();
}

void InstallSession::Label(const QString& text) {
  if (onLabel) onLabel(text);
}

// ---- Start and languages --------------------------------------------------

void InstallSession::Start() {
  // Must run before anything else: files_ is opened from the executable and the installer folder,
  // and install.ini and install.inf are then read through it.
  folders_ = UserFoldersOf(options_.environment);
  if (!options_.executable.isEmpty()) files_.Open(options_.executable);
  if (!options_.installerFolder.isEmpty()) files_.SetInstallerFolder(options_.installerFolder);
  QStringList lines;
  files_.LoadPackagedFile(QStringLiteral("install.ini"), lines);
  ini_.SetLines(lines);
  files_.LoadPackagedFile(QStringLiteral("install.inf"), lines);
  script_.SetLines(lines);
  script_.PrepareFolderCopies(files_.InstallerFolder());
  const QString prefix = ini_.Value(kGeneral, QStringLiteral("PATH_PREFIX"));
  // A non-empty prefix gets a '\' appended unless it already ends with a separator: "Games" gives
  // "Games\".
  prefix_ = prefix.isEmpty() || EndsWithSeparator(prefix) ? prefix : prefix + u'\\';
  const QString entry = ini_.Value(kGeneral, QStringLiteral("REGENTRY"));
  const qsizetype bar = entry.indexOf(u'|');
  // REGENTRY is "ROOT|key": "user|Software\X" gives root "USER" and key "Software\X". Without a
  // '|', the root is MACHINE and the whole value is the key.
  regRoot_ = bar < 0 ? QStringLiteral("MACHINE") : entry.left(bar).trimmed().toUpper();
  regKey_ = bar < 0 ? entry.trimmed() : entry.mid(bar + 1).trimmed();
  languageCodes_.clear();
  languageNames_.clear();
  for (const QString& line : ini_.SectionLines(QStringLiteral("LANGUAGES"))) {
    const qsizetype eq = line.indexOf(u'=');
    // "en=English" gives code "en" and name "English"; a line without '=' serves as both.
    languageCodes_ << (eq < 0 ? line : line.left(eq)).trimmed();
    languageNames_ << (eq < 0 ? line : line.mid(eq + 1)).trimmed();
  }
  // The first listed language is loaded, or no language at all when LANGUAGES is empty.
  LoadLanguage(languageCodes_.isEmpty() ? QString() : languageCodes_.front());
}

// An exact code match wins. Otherwise a case-insensitive match is used, and the loop keeps the
// last one found. The call fails when the code is not listed, or when no languages are listed but
// a code is given.
bool InstallSession::LoadLanguage(const QString& code) {
  QString chosen = code;
  if (!languageCodes_.isEmpty()) {
    const qsizetype at = languageCodes_.indexOf(code, 0);
    qsizetype found = at;
    if (found < 0) {
      for (qsizetype i = 0; i < languageCodes_.size(); ++i) {
        if (languageCodes_[i].compare(code, Qt::CaseInsensitive) == 0) found = i;
      }
    }
    if (found < 0) return false;
    chosen = languageCodes_[found];
  } else if (!code.isEmpty()) {
    return false;
  }
  QStringList lines;
  files_.LoadPackagedFile(ResourceName(InstallLanguageFileName(chosen)), lines);
  language_.SetLines(lines, chosen);
  // ApplyGeneral comes after the texts are loaded because PROJECT_NAME is expanded through them.
  ApplyGeneral();
  ComputeMacros();
  modules_.clear();
  // Each ITEMn is "name|description|ID" with missing parts empty. Reading stops at the first
  // missing or empty ITEMn, so a gap hides the items after it.
  for (int i = 1;; ++i) {
    const QString item = ini_.Value(page::kModules, QStringLiteral("ITEM%1").arg(i));
    if (item.isEmpty()) break;
    const QStringList parts = item.split(u'|');
    ModuleItem module;
    module.name = language_.Expand(parts.value(0));
    module.description = language_.Expand(parts.value(1));
    // IDs are uppercased, so SelectedModules always reports uppercase IDs.
    module.id = parts.value(2).trimmed().toUpper();
    modules_ << module;
  }
  return true;
}

void InstallSession::ApplyGeneral() {
  // A missing or non-numeric key keeps the colour's previous value.
  colours_.page = ini_.Colour(kGeneral, QStringLiteral("COLOR"), colours_.page);
  for (int i = 0; i < 4; ++i) {
    colours_.strips[i] = ini_.Colour(kGeneral, QStringLiteral("COLOR_STRIP%1").arg(i + 1), colours_.strips[i]);
  }
  colours_.gaugeBack = ini_.Colour(kGeneral, QStringLiteral("COLOR_GAUGE_BACK"), colours_.gaugeBack);
  colours_.gauge = ini_.Colour(kGeneral, QStringLiteral("COLOR_GAUGE"), colours_.gauge);
  macros_.projectGroup = ini_.Value(kGeneral, QStringLiteral("PROJECT_GROUP"));
  macros_.projectId = ini_.Value(kGeneral, QStringLiteral("PROJECT_ID"));
  macros_.projectVer = ini_.Value(kGeneral, QStringLiteral("PROJECT_VER"));
  macros_.projectName = language_.Expand(ini_.Value(kGeneral, QStringLiteral("PROJECT_NAME")));
}

void InstallSession::ComputeMacros() {
  // Folder macros are stored without a trailing separator.
  macros_.dstRoot = WithoutSeparator(destination_);
  macros_.docPath = WithoutSeparator(DocumentsFolder());
  macros_.srcRoot = WithoutSeparator(files_.InstallerFolder());
  macros_.tempPath = temp_.isValid() ? temp_.path() : QString();
  macros_.startMenu = folders_.applications;
  macros_.desktop = folders_.desktop;
  macros_.language = language_.Code();
  // When text 1055 is missing, Expand leaves "#1055" as the value.
  macros_.open = language_.Expand(QStringLiteral("#1055"));
}

QString InstallSession::Text(const QString& id, const QString& defaultText) const {
  return language_.Text(id, defaultText);
}

QString InstallSession::Caption() const {
  // Every "%s" becomes the project name; with no text 1000 the caption is " " + the project name.
  QString format = Text(QStringLiteral("1000"), QStringLiteral("%s"));
  format.replace(QStringLiteral("%s"), macros_.projectName);
  return u' ' + format;
}

// Searched in order: the language's .chm, its .html, then install.chm and install.html.
QString InstallSession::HelpFile(const QString& code) const {
  const QStringList names = {QStringLiteral("install_") + code + QStringLiteral(".chm"),
                             QStringLiteral("install_") + code + QStringLiteral(".html"),
                             QStringLiteral("install.chm"), QStringLiteral("install.html")};
  for (const QString& name : names) {
    if (files_.HasFile(name)) return name;
  }
  return QString();
}

QString InstallSession::HelpPath(const QString& code) {
  const QString name = HelpFile(code);
  if (name.isEmpty()) return QString();
  // A packaged help file is unpacked into the temporary folder under a generic name, and needs a
  // valid temporary folder. A loose file is returned where it lies.
  if (const PackageEntry* entry = files_.PackageOpen() ? files_.package().Find(name) : nullptr) {
    if (!temp_.isValid()) return QString();
    const QString target = temp_.filePath(name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive)
                                              ? QStringLiteral("install.html")
                                              : QStringLiteral("install.chm"));
    return files_.package().Unpack(*entry, target, nullptr) ? target : QString();
  }
  return files_.LooseFile(name);
}

// ---- Pages ------------------------------------------------------------------

PageContent InstallSession::Content(const QString& name) {
  PageContent content;
  const QString caption = language_.Expand(ini_.Value(name, QStringLiteral("CAPTION")));
  // The caption is padded with a blank on both sides.
  if (!caption.isEmpty()) content.caption = u' ' + caption + u' ';
  QString img = ini_.Value(name, QStringLiteral("IMG"));
  if (img.isEmpty() && name == page::kStart) img = QStringLiteral("start.jpg");
  img = language_.Expand(img);
  if (!img.isEmpty()) files_.LoadPackagedFile(ResourceName(img), content.picture);
  const QString memo = language_.Expand(ini_.Value(name, QStringLiteral("MEMO")));
  // "$text" is inline text with '|' and CR turned into newlines; any other non-empty value names a
  // file whose lines become the memo.
  if (memo.startsWith(u'$')) {
    content.memo = memo.mid(1);
    content.memo.replace(u'|', u'\n');
    content.memo.replace(u'\r', u'\n');
  } else if (!memo.isEmpty()) {
    QStringList lines;
    files_.LoadPackagedFile(ResourceName(memo), lines);
    content.memo = lines.join(u'\n');
  }
  if (name == page::kVerTooLow || name == page::kVerTooHigh || name == page::kNotInstalled) {
    // Each call fills the next "%d": first the installed version, then the package version, then
    // the required version.
    FillNumber(content.memo, installedVersion_);
    FillNumber(content.memo, packVersion_);
    FillNumber(content.memo, requiredVersion_);
  }
  for (const QString& line : ini_.SectionLines(name)) {
    const qsizetype eq = line.indexOf(u'=');
    // Lines without a key, where '=' is first or missing, are skipped.
    if (eq <= 0) continue;
    const QString key = line.left(eq);
    if (key.compare(QStringLiteral("CAPTION"), Qt::CaseInsensitive) == 0 ||
        key.compare(QStringLiteral("IMG"), Qt::CaseInsensitive) == 0 ||
        key.compare(QStringLiteral("MEMO"), Qt::CaseInsensitive) == 0) {
      continue;
    }
    content.labels.insert(key, language_.Expand(ini_.Value(name, key)));
  }
  for (const QString& key : {QStringLiteral("LICENCE"), QStringLiteral("RB1"), QStringLiteral("RB2"),
                             QStringLiteral("RB3"), QStringLiteral("LabelCOPY"), QStringLiteral("MAKEDIR"),
                             QStringLiteral("REGISTRY"), QStringLiteral("LabelUnZIP"),
                             QStringLiteral("LabelRemove"), QStringLiteral("BUTTON")}) {
    const QString fallback = LabelDefault(name, key);
    // Built-in texts cover only the keys listed above, and only when the page's value is missing
    // or empty.
    if (!fallback.isEmpty() && content.labels.value(key).isEmpty()) content.labels.insert(key, fallback);
  }
  return content;
}

// When going forward from PLACE fails the destination check, an AskCreateFolder result keeps the
// target page for ConfirmCreateFolder. A page already in the history cuts the history back: with
// [START, EULA, PLACE], showing EULA gives [START, EULA] and back_ START.
NavResult InstallSession::ShowPage(const QString& page) {
  const QString name = page;  // a copy: callers pass next_ or back_, which change here
  if (CurrentPage() == page::kPlace && PageIndex(name) > PageIndex(page::kPlace)) {
    NavResult result = NavResult::Shown;
    if (!CheckDestination(&result)) {
      if (result == NavResult::AskCreateFolder) pendingPage_ = name;
      return result;
    }
  }
  if (name == page::kClose) return NavResult::Closed;
  const qsizetype seen = history_.indexOf(name);
  if (seen >= 0) history_ = history_.mid(0, seen);
  back_ = history_.isEmpty() ? QString() : history_.back();
  PageConditions conditions;
  conditions.haveModules = !modules_.isEmpty();
  // The documents choice is offered unless the key is exactly "0"; a missing key counts as
  // offered.
  conditions.documentsFolderChoice = ini_.Value(kGeneral, QStringLiteral("CONFIGURE_DOC_FOLDER")) != QStringLiteral("0");
  conditions.haveAssociations = !associations_.isEmpty();
  next_ = NextPage(name, ini_, conditions);
  if (name == page::kProcess || name == page::kReady || name == page::kAbort ||
      name == page::kVerTooLow || name == page::kVerTooHigh || name == page::kNotInstalled) {
    back_.clear();
  }
  if (name == page::kReady || name == page::kAbort || name == page::kVerTooLow ||
      name == page::kVerTooHigh || name == page::kNotInstalled) {
    next_ = page::kClose;
  }
  history_ << name;
  // From here the caller has to drive ProcessNext until it answers false.
  if (name == page::kProcess) BeginProcess();
  if (name == page::kAbort) {
    // Showing ABORT also starts the undo walk at the last step, with removal_ starting from the
    // progress made.
    undo_ = steps_.size() - 1;
    removal_ = progress_;
  }
  return NavResult::Shown;
}

NavResult InstallSession::Next() {
  const QString current = CurrentPage();
  // Next does nothing on EULA until the licence is accepted, and nothing on PROCESS or ABORT.
  if (current == page::kEula && !licenceAccepted_) return NavResult::Shown;
  if (current == page::kProcess || current == page::kAbort) return NavResult::Shown;
  if (current == page::kStart) {
    if (script_.IsEmpty()) return NavResult::ScriptMissing;
    // Prepare may overwrite next_ with a version page, replacing the page ShowPage chose for
    // START.
    Prepare();
  }
  return ShowPage(next_);
}

NavResult InstallSession::Back() {
  if (back_.isEmpty()) return NavResult::Shown;
  return ShowPage(back_);
}

NavResult InstallSession::Abort() {
  aborted_ = true;
  pendingFolder_.clear();
  // Leaving PLACE by Abort checks no folder, so ShowPage is not used.
  history_ << page::kAbort;
  back_.clear();
  next_ = page::kClose;
  undo_ = steps_.size() - 1;
  removal_ = progress_;
  return NavResult::Shown;
}

// Makes destination_ from the typed path. Relative paths, paths with ".." parts and names outside
// code page 1250 are refused, as is an existing non-folder. A missing folder asks to be created. A
// probe file is written and removed; if WriteTest.bin already exists the check fails, so an
// existing file is never overwritten or deleted.
bool InstallSession::CheckDestination(NavResult* result) {
  destination_ = WithSeparator(DiskPath(pathText_.trimmed()));
  if (!IsAbsolutePath(destination_) || HasParentPart(destination_) || !platform::FitsCp1250(destination_)) {
    *result = NavResult::FolderNotWritable;
    return false;
  }
  if (!QFileInfo(destination_).isDir()) {
    if (QFileInfo::exists(WithoutSeparator(destination_))) {
      *result = NavResult::FolderNotWritable;
      return false;
    }
    pendingFolder_ = destination_;
    *result = NavResult::AskCreateFolder;
    return false;
  }
  QFile test(destination_ + QStringLiteral("WriteTest.bin"));
  if (test.exists() || !test.open(QIODevice::WriteOnly)) {
    *result = NavResult::FolderNotWritable;
    return false;
  }
  test.close();
  test.remove();
  // The macros follow the destination, which may have just changed.
  ComputeMacros();
  return true;
}

// Uses up the pending folder and page whatever the answer.
NavResult InstallSession::ConfirmCreateFolder(bool yes) {
  const QString folder = pendingFolder_;
  const QString target = pendingPage_;
  pendingFolder_.clear();
  pendingPage_.clear();
  if (!yes || folder.isEmpty()) return NavResult::Shown;
  QStringList created;
  QString error;
  if (!CreateFolderChain(folder, &created, &error)) return NavResult::FolderNotWritable;
  for (const QString& f : created) {
    const QString step = MakeStep(QStringLiteral("MAKEDIR"), {f, QStringLiteral("1")});
    const qsizetype before = steps_.size();
    steps_.Add(step);
    // Add may add no step, hence the size check. Each created folder becomes a MAKEDIR step that
    // is already done and marked as created, so ProcessNext skips it and UndoNext has it to undo.
    if (steps_.size() > before) {
      steps_[before].undo.done = true;
      steps_[before].undo.createdFolder = true;
    }
  }
  return ShowPage(target);
}

void InstallSession::SetModuleChecked(int index, bool checked) {
  if (index >= 0 && index < modules_.size()) modules_[index].checked = checked;
}

// Each ID is followed by a comma, e.g. "BASE,MAPS,"; callers split with SkipEmptyParts.
QString InstallSession::SelectedModules() const {
  QString out;
  for (const ModuleItem& m : modules_) {
    if (m.checked) out += m.id + u',';
  }
  return out;
}

void InstallSession::SetAssociationChecked(int index, bool checked) {
  if (index >= 0 && index < associations_.size()) associations_[index].checked = checked;
}

QString InstallSession::DocumentsFolder() const {
  switch (documentsChoice_) {
    case DocumentsChoice::UserDocuments:
      return WithSeparator(userDocuments_);
    case DocumentsChoice::SharedDocuments:
      return WithSeparator(sharedDocuments_);
    case DocumentsChoice::ProgramFolder:
      break;
  }
  // The program folder choice gives destination_, which already ends with a separator.
  return destination_;
}

QString InstallSession::LogFile() const {
  return LogFileName(destination_, macros_.projectGroup);
}

// Builds one association item per ASSOCIATE job: '"TXT"' gives ".txt", and the item is marked
// taken when the extension already has a key under the classes root. It then reads the versions,
// patch flag and destination, and picks a version page when needed.
void InstallSession::Prepare() {
  associations_.clear();
  platform::Registry classes(platform::RegistryRoot::Classes, options_.registryFolder);
  for (const ScriptJob& job : script_.Jobs()) {
    if (job.command != QStringLiteral("ASSOCIATE")) continue;
    AssociationItem item;
    QString e = Unquoted(job.Argument(0)).toLower();
    if (e.startsWith(u'.')) e = e.mid(1);
    item.extension = u'.' + e;
    item.description = ExpandMacros(Unquoted(job.Argument(1)), macros_);
    item.taken = classes.KeyExists(item.extension);
    associations_ << item;
  }
  packVersion_ = ini_.Integer(kGeneral, QStringLiteral("PACK_VERSION"), 0);
  requiredVersion_ = ini_.Integer(kGeneral, QStringLiteral("REQ_PACK_VERSION"), 0);
  patch_ = ini_.Integer(kGeneral, QStringLiteral("ISPATCH"), 0) != 0;
  QString destination = language_.Expand(ini_.Value(kGeneral, QStringLiteral("DSTPATH")));
  // A relative DSTPATH is placed under the programs folder.
  if (!destination.isEmpty() && !IsAbsolutePath(DiskPath(destination))) {
    destination = folders_.programs + u'/' + destination;
  }
  platform::RegistryRoot root = platform::RegistryRoot::Machine;
  ParseRegistryRoot(regRoot_, &root);
  platform::Registry registry(root, options_.registryFolder);
  const bool keyOpen = !regKey_.isEmpty() && registry.OpenKeyReadOnly(regKey_);
  // A patch installs where the registry's RootPath says, when it has one.
  if (patch_ && keyOpen) {
    QString rootPath;
    if (registry.ReadString(QStringLiteral("RootPath"), rootPath) == platform::RegistryStatus::Ok &&
        !rootPath.isEmpty()) {
      destination = rootPath;
    }
  }
  if (destination.isEmpty()) destination = folders_.programs + u'/' + macros_.projectGroup + u'/';
  destination_ = WithSeparator(DiskPath(destination));
  pathText_ = destination_;
  userDocuments_ = WithSeparator(folders_.documents);
  sharedDocuments_ = WithSeparator(folders_.publicShare);
  // An open key alone is not enough; it must hold an "installed" value.
  installed_ = keyOpen && registry.ValueExists(QStringLiteral("installed"));
  installedVersion_ = 0;
  if (keyOpen) {
    int32_t version = 0;
    if (registry.ReadInteger(QStringLiteral("PackageVersion"), version) == platform::RegistryStatus::Ok) {
      installedVersion_ = version;
    }
  }
  // With pack 5 and installed 7, the wizard goes to VER_TOO_LOW. With required 3 and installed 2,
  // or nothing installed, it goes to VER_TOO_HIGH. A patch with nothing installed goes to
  // NOT_INSTALLED.
  if (installed_ || !patch_) {
    if (installedVersion_ > 0 && installedVersion_ > packVersion_) {
      next_ = page::kVerTooLow;
    } else if (installedVersion_ < requiredVersion_) {
      next_ = page::kVerTooHigh;
    }
  } else {
    next_ = page::kNotInstalled;
  }
  ComputeMacros();
  prepared_ = true;
}

}  // namespace vidoka::install
