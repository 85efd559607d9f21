/*
 * Wires one Logo engine to one turtle set and turns the engine's listener calls into reports to an
 * optional driver, so every driver call is skipped when there is none. The program, project and
 * background commands all follow the same order: the driver hands over pending program edits
 * first, runs stop, and only then are the store or the page replaced. A project is read twice,
 * first into a separate probe set to check it and then into the live set. The destructor stops
 * every run and detaches the engine from this listener and the turtle set before the members are
 * destroyed.
 */
#include "world/Workspace.h"

#include <QFileInfo>

#include <optional>

#include "appkit/Commands.h"
#include "appkit/Config.h"
#include "engine/LogoVar.h"
#include "platform/core/Paths.h"
#include "platform/qt/Cp1250Qt.h"
#include "platform/qt/F_Streams32.h"
#include "platform/qt/ProgramFile.h"
#include "world/Project.h"

namespace vidoka::world {

// A case-insensitive lookup is tried only when the name can be written in code page 1250, the form
// the lookup takes. Its result must itself be a file, so a match that is a folder gives an empty
// string.
QString ExistingFile(const QString& name) {
  if (QFileInfo(name).isFile()) return name;
  if (!platform::FitsCp1250(name)) return QString();
  const std::optional<std::string> found = platform::FindFileNoCase(platform::ToCp1250(name));
  if (!found) return QString();
  const QString path = platform::DiskPath(*found);
  return QFileInfo(path).isFile() ? path : QString();
}

TWorkspace::TWorkspace(const appkit::Config& config, TWorkspaceDriver* driver)
    : turtles_(&logo_), driver_(driver) {
  // Listener and turtle set are attached before the first turtle is made, so the engine can
  // already reach both.
  logo_.SetListener(this);
  logo_.SetTurtles(&turtles_);
  logo_.SetDecimalSeparator(platform::LocaleDecimalSeparator());
  SetFolders(config);
  // Beeps from the turtle set go through the engine, which reports them back through this
  // listener's Beep.
  turtles_.Beep = [this] { logo_.Beep(); };
  turtles_.NewTurtle("", 0, 0, 0);
}

TWorkspace::~TWorkspace() {
  // The turtle set goes first; the engine must not reach it or this
  // listener afterwards.
  logo_.StopAll();
  logo_.SetListener(nullptr);
  logo_.SetTurtles(nullptr);
  logo_.CurrentRun = logo_.StoreRun.get();
}

void TWorkspace::SetFolders(const appkit::Config& config) {
  projectFolder_ = config.ProjectFolder;
  backgroundFolder_ = config.BackgroundFolder;
  logo_.ProjectFolder = config.FolderCp1250(appkit::Folder::Project);
  logo_.PictureFolder = config.FolderCp1250(appkit::Folder::Background);
  logo_.ClothesFolder = config.FolderCp1250(appkit::Folder::Clothes);
}

// The driver's pending edits reach the program store before the command line can use it.
void TWorkspace::RunCommand(std::string text) {
  if (driver_) driver_->FlushProgram();
  logo_.RunCommand(std::move(text));
}

void TWorkspace::StopEverything() {
  logo_.StopAll();
  logo_.ClearTimers();
  turtles_.StopMedia();
}

// ---- Program text -------------------------------------------------------------------------

bool TWorkspace::LoadProgramFile(const QString& file, QString& error) {
  // The file is read into a local string first, so a failed read leaves runs, variables and the
  // store as they were.
  std::string text;
  if (!platform::ReadProgramFile(file, text, &error)) {
    error = QStringLiteral("cannot read program file %1").arg(error);
    return false;
  }
  logo_.StopAll();
  logo_.ClearStoreVariables();
  logo_.StoreRun->SetText(std::move(text));
  return true;
}

// ---- Projects --------------------------------------------------------------------------------

TProjectOutcome TWorkspace::OpenProject(const QString& name) {
  if (driver_) driver_->FlushProgram();
  logo_.StopAll();
  QString path = name;
  // For example "house" becomes "house.lgx" and then the project folder followed by "house.lgx";
  // the folder is joined without a separator, so it must end with one.
  if (appkit::FileExtension(path).isEmpty()) path += QStringLiteral(".lgx");
  if (!appkit::IsAbsoluteFileName(path)) path = projectFolder_ + path;
  if (const QString existing = ExistingFile(path); !existing.isEmpty()) path = existing;

  TProjectOutcome outcome;
  outcome.File = path;
  // Every outcome, failed or not, ends with OnChange and then OnProjectOpened.
  const auto finish = [&] {
    if (!driver_) return;
    driver_->OnChange();
    driver_->OnProjectOpened(outcome);
  };
  TaggedStream stream;
  if (!stream.LoadFromFile(path, &outcome.Error)) {
    finish();
    return outcome;
  }
  // Read and check the whole file on a page of its own first: the work is
  // replaced only by something that was really read.
  TTurtles probe(&logo_);
  // The probe gets the current page size, so it is checked on the same page the live set has.
  probe.SetPageSize(turtles_.PageWidth, turtles_.PageHeight);
  TProjectLoad checked;
  outcome.Opened = LoadProject(probe, stream, checked);
  if (!outcome.Opened) {
    outcome.Error = QStringLiteral("%1 is damaged: %2").arg(path, checked.Error);
    // A file that yielded nothing returns here with the work untouched; a partly read one goes on
    // to replace the work.
    if (!checked.ReadAnything) {
      finish();
      return outcome;
    }
  }
  // The same bytes again, into the work (the first stream may have stopped
  // at the fault).
  ClearForProject(turtles_);
  // A fresh stream over the same bytes starts again from the beginning for the live set.
  TaggedStream again(stream.Data());
  TProjectLoad read;
  LoadProject(turtles_, again, read);
  outcome.Replaced = true;
  outcome.KeptTurtles = turtles_.Count();
  outcome.KeptItems = turtles_.ItemCount();
  // Only a damaged file can leave the set empty here; the first turtle is made again so the page
  // always has one.
  if (!outcome.Opened && turtles_.Count() == 0) turtles_.NewTurtle("", 0, 0, 0);
  if (driver_) driver_->OnClearCommand();
  // A damaged file ends the read before its program section can replace
  // the store; a complete file always does, with "" when it has none.
  if (outcome.Opened || read.HasProgram) logo_.StoreRun->SetText(std::move(read.ProgramText));
  finish();
  return outcome;
}

bool TWorkspace::SaveProject(const QString& file) {
  if (driver_) driver_->FlushProgram();
  QString error;
  const bool ok = SaveProjectFile(turtles_, logo_.StoreRun->Source, file, &error);
  // The driver takes an empty error as success; a failure without a reason gets a message naming
  // the file.
  if (ok) error.clear();
  if (!ok && error.isEmpty()) error = QStringLiteral("cannot save %1").arg(file);
  if (driver_) driver_->OnProjectSaved(file, error);
  return ok;
}

bool TWorkspace::ProjectBytes(QByteArray& bytes, QString* error) {
  if (driver_) driver_->FlushProgram();
  TaggedStream stream;
  // The namespace qualification selects the stream writer, not this class's SaveProject member.
  if (!world::SaveProject(turtles_, logo_.StoreRun->Source, stream)) {
    if (error) *error = stream.Error();
    return false;
  }
  bytes = stream.Data();
  return true;
}

// ---- Background pictures --------------------------------------------------------------------

bool TWorkspace::OpenBackground(const QString& name) {
  if (name.isEmpty()) return false;
  // Only the first candidate that exists is read; when reading it fails, the later candidates are
  // not tried.
  for (const QString& candidate : appkit::BackgroundCandidates(name, backgroundFolder_)) {
    const QString file = ExistingFile(candidate);
    if (file.isEmpty()) continue;
    QString error;
    const bool ok = turtles_.LoadBackground(file, &error);
    if (ok) error.clear();
    if (driver_) driver_->OnBackgroundOpened(file, error);
    return ok;
  }
  return false;
}

// ---- New work ----------------------------------------------------------------------------------

void TWorkspace::NewWork() {
  turtles_.NewWork();
  logo_.ClearTimers();
  logo_.StopAll();
  logo_.ClearStoreVariables();
  logo_.StoreRun->SetText("");
  if (driver_) {
    driver_->OnClearCommand();
    driver_->OnNewWork();
  }
}

// ---- The engine's calls ------------------------------------------------------------------------

void TWorkspace::OnPrint(engine::TLogo&, const std::string& text) {
  if (driver_) driver_->OnPrint(text);
}

void TWorkspace::OnError(engine::TLogo& sender, int32_t code) {
  if (!driver_) return;
  std::string row = engine::ErrorText(code);
  // For example, a missing variable X gives the error's message followed by " (X)".
  if (code == engine::eVariableNotFound) row += " (" + sender.MissingName + ")";
  // A command that stopped at one of the engine's bounds is named too.
  if (code == engine::eUnknownCommand || code == engine::eInterrupted) {
    row += " (" + sender.CurrentWord + ")";
  }
  driver_->OnErrorRow(code, row);
}

void TWorkspace::OnClearCommand(engine::TLogo&) {
  if (driver_) driver_->OnClearCommand();
}

void TWorkspace::OnChange(engine::TLogo&) {
  if (driver_) driver_->OnChange();
}

void TWorkspace::OnWake(engine::TLogo&) {
  if (driver_) driver_->OnWake();
}

void TWorkspace::Beep(engine::TLogo&) {
  if (driver_) driver_->OnBeep();
}

void TWorkspace::RequestScreenMode(engine::TLogo&, bool split) {
  if (driver_) driver_->OnScreenMode(split);
}

void TWorkspace::RequestNewWork(engine::TLogo&) { NewWork(); }

bool TWorkspace::RequestLoadProject(engine::TLogo&, const std::string& path) {
  return OpenProject(platform::DiskPath(path)).Opened;
}

void TWorkspace::RequestSaveProject(engine::TLogo&, const std::string& path) {
  // The reader upper-cases names: an existing file that differs only in
  // letter case is the one saved over, as on the file systems the names
  // come from.
  const std::string name = platform::FindFileNoCase(path).value_or(path);
  SaveProject(platform::DiskPath(name));
}

void TWorkspace::RequestOpenBackground(engine::TLogo&, const std::string& path) {
  OpenBackground(platform::DiskPath(path));
}

}  // namespace vidoka::world
