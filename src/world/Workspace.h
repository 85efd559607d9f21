// The workspace: one engine (`TLogo`) wired to one turtle set (`TTurtles`),
// with the folders of the configuration and every rule about the files a
// work is made of: program files, projects (LOAD, SAVE, open and save),
// background pictures (LOADPIC) and new work (NEWWORK). The main window and
// the headless runner both drive one of these; neither handles the
// engine's requests or the file rules itself.
//
// The workspace answers the engine's listener calls and reports what a
// driver shows through TWorkspaceDriver. It never shows anything itself and
// never catches exceptions: each driver has its own boundary around the
// passes and ticks it runs.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

#include "engine/Logo.h"
#include "engine/LogoListener.h"
#include "world/Turtle.h"

namespace vidoka::appkit {
struct Config;
}

namespace vidoka::world {

// How opening a project went.
struct TProjectOutcome {
  // The file on disk that was opened (or that was meant).
  QString File;
  // Read completely: the work is now that project.
  bool Opened = false;
  // The work was replaced: by the whole project, or by the part of a
  // damaged file that was read before the fault.
  bool Replaced = false;
  // What the work holds of the file after a replacement (for a damaged file,
  // what was read before the fault).
  int KeptTurtles = 0;
  int KeptItems = 0;
  // Why opening failed (names the file); empty when it did not.
  QString Error;
};

// What the workspace reports to the program that drives it. Texts from the
// engine are code-page-1250 bytes.
class TWorkspaceDriver {
 public:
  virtual ~TWorkspaceDriver() = default;

  // PRINT.
  virtual void OnPrint(const std::string& /*text*/) {}
  // A failure of the Logo language: the error's row text (message, and the
  // missing name or unknown word in brackets where there is one).
  virtual void OnErrorRow(int32_t /*code*/, const std::string& /*row*/) {}
  // CLEARCOMMAND, new work, or a project that replaced the work: the
  // command history goes.
  virtual void OnClearCommand() {}
  // The page was changed by a step or by opening a project.
  virtual void OnChange() {}
  virtual void OnBeep() {}
  // FULLSCREEN (false) and SPLITSCREEN (true).
  virtual void OnScreenMode(bool /*split*/) {}
  // New work was made (the New command or NEWWORK).
  virtual void OnNewWork() {}
  // A project was opened, or opening it failed (the New command's and
  // LOAD's one report of it).
  virtual void OnProjectOpened(const TProjectOutcome& /*outcome*/) {}
  // A project was saved to `file`, or saving failed with `error`.
  virtual void OnProjectSaved(const QString& /*file*/, const QString& /*error*/) {}
  // A background picture was read from `file`, or reading it failed with
  // `error`.
  virtual void OnBackgroundOpened(const QString& /*file*/, const QString& /*error*/) {}
  // The program store is about to be used (a command line runs, the work is
  // saved or a project opened): a driver that edits the program elsewhere
  // hands over its pending edits now.
  virtual void FlushProgram() {}
  // The engine was given work (a run started, a timer was made or a LOAD
  // waits): a driver that paces the engine only while it is busy resumes.
  virtual void OnWake() {}
};

class TWorkspace final : public engine::TLogoListener {
 public:
  // An engine and a 600 x 350 white page with its fixed layers and the first
  // turtle, Teki1, at the centre heading up; the folders of `config`.
  explicit TWorkspace(const appkit::Config& config, TWorkspaceDriver* driver = nullptr);
  ~TWorkspace() override;
  TWorkspace(const TWorkspace&) = delete;
  TWorkspace& operator=(const TWorkspace&) = delete;

  engine::TLogo& Logo() { return logo_; }
  const engine::TLogo& Logo() const { return logo_; }
  TTurtles& Turtles() { return turtles_; }
  const TTurtles& Turtles() const { return turtles_; }
  void SetDriver(TWorkspaceDriver* driver) { driver_ = driver; }

  // The folders LOAD, SAVE, LOADPIC, SAVEPIC and SETSHAPE use, and those the
  // open and save commands start from.
  void SetFolders(const appkit::Config& config);
  const QString& ProjectFolder() const { return projectFolder_; }
  const QString& BackgroundFolder() const { return backgroundFolder_; }

  // ---- Running --------------------------------------------------------------
  // The Stop button and Esc: every run stops, every SETTIMER timer goes and
  // every page object stops playing.
  void StopEverything();
  // Starts a command line (code page 1250) after the program store has
  // taken what the driver is editing (FlushProgram).
  void RunCommand(std::string text);
  // One scheduler pass, and one tick of the engine timer (`now` in days).
  void Pass() { logo_.DoRunStep(); }
  void EngineTick(double now) { logo_.EngineTimerTick(now); }

  // ---- Program text -----------------------------------------------------------
  // Opens a program file into the program store, as the program window's
  // Open does: every run stops, the store's variables go and the store
  // takes the file's lines. A file that cannot be read changes nothing;
  // false with the reason (naming the file) in `error`.
  bool LoadProgramFile(const QString& file, QString& error);

  // ---- Projects -----------------------------------------------------------------
  // Opens a project. ".lgx" is added to a name without extension, a relative
  // name is taken in the project folder, and a name that does not exist as
  // given is looked up without regard to letter case (Logo upper-cases the
  // names it reads). Every run stops, and the program store first takes what
  // the driver is editing (FlushProgram).
  //
  // The whole file is read and checked before the work changes. A file that
  // cannot be read, or of which nothing can be read (not a project), leaves
  // the work as it was. Otherwise the page, turtles and objects are replaced
  // by what the file holds, the command history goes (OnClearCommand) and the
  // program store takes the project's program text (none: empty). A damaged
  // file replaces the work with what was read before the fault, leaves the
  // store as it was when the fault came before the program text, and never
  // leaves the page without a turtle: the first turtle is made when none was
  // read. OnChange and then OnProjectOpened follow.
  TProjectOutcome OpenProject(const QString& name);
  // Saves the whole work, with the program store's text, to `file` (a path
  // on disk); OnProjectSaved follows. False when it cannot be written.
  bool SaveProject(const QString& file);
  // The whole work as the bytes of a project file, exactly as SaveProject
  // writes it (the driver's pending program edits first), without a file
  // and without a report. False with the reason when a picture cannot be
  // written.
  bool ProjectBytes(QByteArray& bytes, QString* error = nullptr);

  // ---- Background pictures ------------------------------------------------------
  // Opens a background picture: the name (a relative one in the background
  // folder), then with its extension replaced by ".bmp", then by ".jpg"; the
  // first file that exists (looked up without regard to letter case) is
  // read, and OnBackgroundOpened reports it. False, with no report, when
  // none exists; false after the report when it cannot be read.
  bool OpenBackground(const QString& name);

  // ---- New work -------------------------------------------------------------------
  // The page is cleared, every object, turtle and timer goes, the first
  // turtle comes back and the program store is emptied (every run stops
  // first); OnClearCommand and OnNewWork follow. The background picture and the page size stay.
  void NewWork();

  // ---- TLogoListener ----------------------------------------------------------------
  void OnPrint(engine::TLogo& sender, const std::string& text) override;
  void OnError(engine::TLogo& sender, int32_t code) override;
  void OnClearCommand(engine::TLogo& sender) override;
  void OnChange(engine::TLogo& sender) override;
  void OnWake(engine::TLogo& sender) override;
  void Beep(engine::TLogo& sender) override;
  void RequestScreenMode(engine::TLogo& sender, bool split) override;
  void RequestNewWork(engine::TLogo& sender) override;
  bool RequestLoadProject(engine::TLogo& sender, const std::string& path) override;
  void RequestSaveProject(engine::TLogo& sender, const std::string& path) override;
  void RequestOpenBackground(engine::TLogo& sender, const std::string& path) override;

 private:
  // The engine goes last: the turtle set and the runs point to it.
  engine::TLogo logo_;
  TTurtles turtles_;
  TWorkspaceDriver* driver_ = nullptr;
  QString projectFolder_;
  QString backgroundFolder_;
};

// The file a name means: as given when it exists, else the one whose name
// differs only in letter case; empty when there is none.
QString ExistingFile(const QString& name);

}  // namespace vidoka::world
