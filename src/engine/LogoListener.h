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
  virtual void OnClearCommand(TLogo& /*sender*/) {}
  virtual void OnChange(TLogo& /*sender*/) {}
  virtual void OnStep(TLogo& /*sender*/) {}

  // The system's default beep (failed reads, faults inside a step).
  virtual void Beep(TLogo& /*sender*/) {}

  // Requests to the window: full or split screen (1), new work (2), a
  // project named in FileArg was loaded (3), save the project to FileArg
  // (4), open the background picture FileArg (5).
  virtual void RequestScreenMode(TLogo& /*sender*/, bool /*split*/) {}
  virtual void RequestNewWork(TLogo& /*sender*/) {}
  virtual void RequestProjectLoaded(TLogo& /*sender*/) {}
  virtual void RequestSaveProject(TLogo& /*sender*/) {}
  virtual void RequestOpenBackground(TLogo& /*sender*/) {}
};

}  // namespace vidoka::engine
