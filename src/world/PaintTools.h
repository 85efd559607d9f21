// The painting tools of the "Paint" page as model code: one class per tool
// over a shared press / drag / release base, working on the turtle set's
// drawing layer with the pixel kernels of world/PenStroke.h. The window only
// forwards the left button's press, drags and release in page pixels.
#pragma once

#include <QPoint>
#include <QRgb>

#include <array>
#include <memory>

namespace vidoka::world {

class TTurtles;

// The tool numbers (`PaintTool`).
enum TPaintToolKind : int {
  ptPencil = 0,
  ptBrush = 1,
  ptFill = 2,
  ptSpray = 3,
  ptEllipse = 4,
  ptEllipseFill = 5,
  ptRectangle = 6,
  ptRectangleFill = 7,
  ptEraser = 8,
  ptSelect = 9,
  ptLine = 10,
};
inline constexpr int kPaintToolCount = 11;

// What every tool reads and the press / drag / release move: the pen size
// and the two colours, and the points of the gesture in page pixels.
struct TPaintState {
  int PenSize = 5;
  QRgb PenColor = 0xFF000000u;   // drawing colour (opaque ARGB)
  QRgb FillColor = 0xFFFFFFFFu;  // background / fill colour
  QPoint PressPoint;
  QPoint LastPoint;
  QPoint CurrentPoint;
  bool Dragging = false;
  bool Ctrl = false;  // Ctrl was held at the press
};

// One tool. Press, Drag and Release receive the state with its points
// already updated (Press: all three points at the pointer; Drag: the
// pointer in CurrentPoint, LastPoint still the previous one); a tool
// changes LastPoint itself when its strokes need it.
class TPaintTool {
 public:
  virtual ~TPaintTool() = default;
  virtual void Press(TTurtles& /*turtles*/, TPaintState& /*state*/) {}
  virtual void Drag(TTurtles& /*turtles*/, TPaintState& /*state*/) {}
  virtual void Release(TTurtles& /*turtles*/, TPaintState& /*state*/) {}
};

// The tools, the one in use, and the gesture. Every press first keeps a
// copy of the drawing layer for the one-level undo.
class TPaintSession {
 public:
  explicit TPaintSession(TTurtles& turtles);
  ~TPaintSession();

  TPaintState State;

  int Tool() const { return tool_; }
  // A number outside 0 .. kPaintToolCount - 1 is ignored.
  void SetTool(int kind);

  // The left button's gesture, in page pixels. The release ends the gesture
  // where the last drag left it.
  void Press(QPoint page, bool ctrl);
  void Drag(QPoint page);
  void Release();

 private:
  TTurtles& turtles_;
  int tool_ = ptPencil;
  std::array<std::unique_ptr<TPaintTool>, kPaintToolCount> tools_;
};

}  // namespace vidoka::world
