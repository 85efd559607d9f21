#include "world/PaintTools.h"

#include "world/PenStroke.h"
#include "world/Turtle.h"

namespace vidoka::world {

namespace {

// The freehand tools: a tip at the press, a stroke from the last point to
// the pointer on every drag.
class TFreehandTool : public TPaintTool {
 public:
  explicit TFreehandTool(int kind) : kind_(kind) {}

  void Press(TTurtles& turtles, TPaintState& state) override { StrokeTo(turtles, state, state.PressPoint); }
  void Drag(TTurtles& turtles, TPaintState& state) override { StrokeTo(turtles, state, state.CurrentPoint); }

 private:
  void StrokeTo(TTurtles& turtles, TPaintState& state, QPoint to) const {
    TLayer* drawing = turtles.DrawLayer();
    if (!drawing) return;
    DrawPenLine(drawing->Bitmap, state.LastPoint.x(), state.LastPoint.y(), to.x(), to.y(), kind_, state.PenSize,
                state.PenColor, TStrokeMode::Paint, &turtles.Random);
    state.LastPoint = to;
    turtles.Modified = true;
  }

  int kind_;
};

}  // namespace

TPaintSession::TPaintSession(TTurtles& turtles) : turtles_(turtles) {
  tools_[ptPencil] = std::make_unique<TFreehandTool>(pkRoundPen);
  tools_[ptBrush] = std::make_unique<TFreehandTool>(pkRoundBrush);
}

TPaintSession::~TPaintSession() = default;

void TPaintSession::SetTool(int kind) {
  if (kind >= 0 && kind < kPaintToolCount) tool_ = kind;
}

void TPaintSession::Press(QPoint page, bool ctrl) {
  State.PressPoint = State.LastPoint = State.CurrentPoint = page;
  State.Dragging = true;
  State.Ctrl = ctrl;
  if (const TLayer* drawing = turtles_.DrawLayer()) {
    turtles_.UndoPicture = drawing->Bitmap.copy();
    turtles_.UndoKind = 3;
  }
  if (TPaintTool* tool = tools_[static_cast<std::size_t>(tool_)].get()) tool->Press(turtles_, State);
}

void TPaintSession::Drag(QPoint page) {
  if (!State.Dragging) return;
  State.CurrentPoint = page;
  if (TPaintTool* tool = tools_[static_cast<std::size_t>(tool_)].get()) tool->Drag(turtles_, State);
}

void TPaintSession::Release() {
  if (!State.Dragging) return;
  if (TPaintTool* tool = tools_[static_cast<std::size_t>(tool_)].get()) tool->Release(turtles_, State);
  State.Dragging = false;
}

}  // namespace vidoka::world
