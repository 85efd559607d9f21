// How the engine talks to its owner (the main window, the headless runner).
#pragma once

#include <cstdint>
#include <string>

namespace vidoka::engine {

class TLogo;

class TLogoListener {
 public:
  virtual ~TLogoListener() = default;

  virtual void OnPrint(TLogo& /*sender*/, const std::string& /*text*/) {}
  virtual void OnError(TLogo& /*sender*/, int32_t /*code*/) {}
  // CLEARCOMMAND: the command history empties.
  virtual void OnClearCommand(TLogo& /*sender*/) {}
  virtual void OnChange(TLogo& /*sender*/) {}
  virtual void OnStep(TLogo& /*sender*/) {}
  // The engine was given work: a run started (the command line, a turtle's
  // own program, a timer block), a SETTIMER timer was made or a LOAD waits.
  // Busy() can turn true only through one of these, so an owner that stops
  // its pacing timers while the engine is idle starts them again here.
  virtual void OnWake(TLogo& /*sender*/) {}

  // The system's default beep (failed reads, faults inside a step).
  virtual void Beep(TLogo& /*sender*/) {}

  // Requests to the owner. File names are code-page-1250 paths that the
  // engine has already placed in their folder.
  // FULLSCREEN (split false) and SPLITSCREEN (split true).
  virtual void RequestScreenMode(TLogo& /*sender*/, bool /*split*/) {}
  // NEWWORK.
  virtual void RequestNewWork(TLogo& /*sender*/) {}
  // LOAD, from the engine timer after the command ran: open the project
  // file `path`. True when it was opened.
  virtual bool RequestLoadProject(TLogo& /*sender*/, const std::string& /*path*/) { return false; }
  // SAVE: save the whole work as the project file `path`.
  virtual void RequestSaveProject(TLogo& /*sender*/, const std::string& /*path*/) {}
  // LOADPIC: open the background picture `path` (its extension removed).
  virtual void RequestOpenBackground(TLogo& /*sender*/, const std::string& /*path*/) {}
};

}  // namespace vidoka::engine
