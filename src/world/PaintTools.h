// The painting tools of the "Paint" page as model code: one class per tool
// over a shared press / drag / release base, working on the turtle set's
// drawing layer with the pixel kernels of world/PenStroke.h,
// world/F_FloodFill32.h and world/PaintShapes.h; previews go to the
// "TempLayer", a lifted selection floats on the "SelectLayer". The window
// only forwards the left button's press, drags and release in page pixels,
// and the keys.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>
#include <memory>

namespace vidoka::world {

class TLogoItem;
class TTurtle;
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

// The select tool's state (`SelectState`).
enum class TSelectState { None = 0, Defined = 1, Floating = 2 };

// What every tool reads and the press / drag / release move: the pen size
// and the two colours, the points of the gesture in page pixels, and the
// selection.
struct TPaintState {
  int PenSize = 5;
  QRgb PenColor = 0xFF000000u;   // drawing colour (opaque ARGB)
  QRgb FillColor = 0xFFFFFFFFu;  // background / fill colour
  QPoint PressPoint;
  QPoint LastPoint;
  QPoint CurrentPoint;
  bool Dragging = false;
  bool Ctrl = false;  // Ctrl was held at the press

  TSelectState SelectState = TSelectState::None;
  // The selection's corners as the pupil drags them (not normalised while
  // state 1 is being drawn); SelectRect() gives the normalised rectangle.
  QPoint SelectFirst;
  QPoint SelectSecond;
  QRect LiftRect;     // the selection when it was lifted
  QPoint GrabOffset;  // from the pointer to the selection's first corner
  int MarqueePhase = 0;

  // The normalised selection rectangle (both corners inside); empty when
  // there is none.
  QRect SelectRect() const;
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

// The tools, the one in use, the gesture, the selection and the one-level
// undo of the drawing. Every press first keeps a copy of the drawing layer
// for the undo (undo kind 3).
class TPaintSession {
 public:
  explicit TPaintSession(TTurtles& turtles);
  ~TPaintSession();
  TPaintSession(const TPaintSession&) = delete;
  TPaintSession& operator=(const TPaintSession&) = delete;

  TPaintState State;

  int Tool() const { return tool_; }
  // A number outside 0 .. kPaintToolCount - 1 is ignored. Choosing the
  // select tool drops a floating piece first and forgets the selection.
  void SetTool(int kind);

  // The left button's gesture, in page pixels. The release ends the gesture
  // where the last drag left it.
  void Press(QPoint page, bool ctrl);
  void Drag(QPoint page);
  void Release();

  // ---- The selection -----------------------------------------------------------
  // Ctrl+A: the whole page becomes the selection (state 1); a floating piece
  // is dropped first.
  void SelectAll();
  // Escape: a floating piece goes back to where it was lifted from and is
  // dropped there.
  void CancelSelection();
  // Delete: a floating piece is thrown away; a defined rectangle is cleared
  // on the drawing layer (undoable). False when there is no selection.
  bool DeleteSelection();
  // Drops a floating piece where it is (alpha-blended onto the drawing) and
  // forgets the selection.
  void DropSelection();
  // The next step of the selection frame's pattern (every 100 ms).
  void StepMarquee() { State.MarqueePhase = (State.MarqueePhase + 1) % 4; }

 private:
  TTurtles& turtles_;
  int tool_ = ptPencil;
  std::array<std::unique_ptr<TPaintTool>, kPaintToolCount> tools_;
};

// ---- The editing tools' own operations ---------------------------------------------

// The one-level undo (`btnUndo`): kind 1 brings the last deleted turtle
// back, 2 the last deleted object, 3 the drawing as it was at the last
// paint press; the kind then becomes 0. False when there was nothing to
// undo.
bool UndoLastChange(TTurtles& turtles);

// The cut tool: the turtle hit is deleted and kept for the undo (kind 1);
// with no turtle, the object hit (kind 2). False when both are null.
bool CutElement(TTurtles& turtles, TTurtle* turtle, TLogoItem* item);

// The turtle imprint: the turtle's picture, unrotated, alpha-blended into
// the drawing layer, stretched to round(Zoom * Width) x round(Zoom * Height)
// and centred on the turtle's page point; then the turtle moves by (+2, +2)
// in turtle coordinates so that the imprint shows beside it. Marks the page
// modified.
void ImprintTurtle(TTurtles& turtles, TTurtle& turtle);

// The 8 x 8 pattern of the selection frame for a phase: white cells of
// pattern 0 at x 0-3 in rows 0-1, 2-5 in rows 2-3, 4-7 in rows 4-5, 6-7 and
// 0-1 in rows 6-7, the others black; phase k moves the rows up by 2k. True
// for a white cell.
bool MarqueeCellWhite(int phase, int x, int y);

}  // namespace vidoka::world
