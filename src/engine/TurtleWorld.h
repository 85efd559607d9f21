// What the engine needs of the turtle set. The page and the turtles live in
// the world library, which implements this interface; the engine itself
// knows nothing of pictures.
//
// `filter` is the running activation's turtle number: 0 addresses every
// turtle whose Active flag is set, another number only the active turtle
// with that Number. Names and texts are code-page-1250 bytes.
#pragma once

#include <cstdint>
#include <string>

namespace vidoka::engine {

class TRun;

struct TTurtleState {
  double X = 0.0;
  double Y = 0.0;
  int32_t Heading = 0;
};

// One turtle as the scheduler sees it: its own run and its pace.
struct TTurtlePacing {
  TRun* Run = nullptr;
  int32_t* StepDelay = nullptr;
  int32_t Speed = 100;
};

class TTurtleWorld {
 public:
  virtual ~TTurtleWorld() = default;

  // The first turtle in list order that `filter` addresses. False when there
  // is none.
  virtual bool FirstAddressed(int32_t filter, TTurtleState& out) const = 0;

  // ---- The scheduler's view of the turtle list ------------------------------
  virtual int32_t TurtleCount() const = 0;
  // False outside the list.
  virtual bool TurtleAt(int32_t index, TTurtlePacing& out) = 0;
  // Turtles deleted while a step ran stay allocated until this is called
  // between passes, so that a run may erase its own turtle.
  virtual void ReleaseDeleted() = 0;
  virtual bool PageModified() const = 0;
  virtual void SetPageModified(bool modified) = 0;

  // ---- Commands ---------------------------------------------------------------
  virtual void Forward(int32_t n, int32_t filter) = 0;
  virtual void Turn(int32_t degrees, int32_t filter) = 0;
  virtual void SetHeadingOf(int32_t degrees, int32_t filter) = 0;
  virtual void SetXOf(int32_t x, int32_t filter) = 0;
  virtual void SetYOf(int32_t y, int32_t filter) = 0;
  virtual void SetXYOf(int32_t x, int32_t y, int32_t filter) = 0;
  virtual void Home(int32_t filter) = 0;
  virtual void SetHomeOf(int32_t x, int32_t y, int32_t filter) = 0;
  virtual void SetPenDown(bool down, int32_t filter) = 0;
  virtual void SetPenMode(int32_t mode, int32_t filter) = 0;
  virtual void SetPenColor(uint32_t color, int32_t filter) = 0;
  virtual void SetPenSize(int32_t width, int32_t filter) = 0;
  virtual void SetShown(bool visible, int32_t filter) = 0;
  virtual void Stamp(int32_t filter) = 0;
  virtual void Dot(int32_t filter) = 0;
  virtual void Fill(int32_t filter) = 0;
  virtual void Label(std::string_view text, int32_t filter) = 0;
  virtual void Clear() = 0;
  virtual void ClearScreen() = 0;
  virtual void FillBackground(uint32_t color) = 0;
  virtual void SetGraphicSize(int32_t width, int32_t height) = 0;
  // NEWTURTLE: creates the turtle, or moves the one that has the name.
  // False when a new turtle does not fit into the set.
  virtual bool CreateTurtle(std::string_view name, double x, double y, double heading) = 0;
  // ERASETURTLE: false when no turtle has the name.
  virtual bool EraseTurtle(std::string_view name) = 0;
  // TELL / NOTELL of one name: false when no turtle has it.
  virtual bool SetActiveByName(std::string_view name, bool active) = 0;
  virtual void SetAllActive(bool active) = 0;
  // ASK: activates every turtle with this number.
  virtual void ActivateNumber(int32_t number) = 0;
  // RUN: every active turtle starts its own program.
  virtual void StartCommands() = 0;
  // SETSHAPE: every active turtle wears the costume file `path` (a file
  // name the engine has already checked and placed in the Clothes folder).
  virtual bool SetShape(const std::string& path) = 0;
  // SAVEPIC: writes the page as shown to `path` as JPEG. False on failure.
  virtual bool SavePicture(const std::string& path) = 0;
  // PLAY / WHIST / STOP on page objects; false when no object has the name.
  virtual bool PlayObject(std::string_view name) = 0;
  virtual bool WhistObject(std::string_view name) = 0;
  virtual void StopMedia() = 0;
};

}  // namespace vidoka::engine
