/*
 * Implements the paint tools as TPaintTool subclasses that act on the set's drawing layer.
 * TPaintSession owns one tool per kind and sends pointer events to the current one; each press
 * first saves an undo copy of the drawing. Shape tools draw into the preview layer while dragging
 * and into the drawing on release, after which the session clears the preview. The selection tool
 * lifts a piece into the selection layer, where it floats until it is blended back. Free functions
 * undo the recorded change, cut an element, stamp a turtle's costume and give the marquee pattern.
 */
#include "world/PaintTools.h"

#include <QPainter>

#include <cmath>

#include "world/F_FloodFill32.h"
#include "world/PaintShapes.h"
#include "world/LogoItem.h"
#include "world/PenStroke.h"
#include "world/Turtle.h"

namespace vidoka::world {

namespace {

QImage* Drawing(TTurtles& turtles) {
  TLayer* layer = turtles.DrawLayer();
  // Null when the set has no drawing layer; callers then skip their drawing.
  return layer ? &layer->Bitmap : nullptr;
}

// The preview layer cleared to fully transparent.
QImage* ClearedPreview(TTurtles& turtles) {
  TLayer* layer = turtles.TempLayer();
  if (!layer) return nullptr;
  // The preview is reallocated only when the page size changed. It is then cleared and placed at
  // the page origin, so its pixels line up with page pixels.
  if (layer->Bitmap.size() != QSize(turtles.PageWidth, turtles.PageHeight)) {
    layer->Bitmap = QImage(turtles.PageWidth, turtles.PageHeight, QImage::Format_ARGB32);
  }
  layer->Bitmap.fill(0);
  layer->X = 0;
  layer->Y = 0;
  return &layer->Bitmap;
}

// Pencil, brush and spray: a tip (or a spray stamp) at the press, a stroke
// from the last point to the pointer on every drag.
class TFreehandTool final : public TPaintTool {
 public:
  explicit TFreehandTool(int kind) : kind_(kind) {}

  void Press(TTurtles& turtles, TPaintState& state) override {
    QImage* drawing = Drawing(turtles);
    if (!drawing) return;
    // Spray stamps a fresh random pattern at the press. The other kinds stroke from LastPoint,
    // which equals PressPoint at this moment, so they leave a single tip.
    if (kind_ == pkSpray) {
      StampSpray(*drawing, MakeSprayPattern(state.PenSize, turtles.Random), state.PressPoint.x(),
                 state.PressPoint.y(), state.PenColor);
    } else {
      Stroke(turtles, state, state.PressPoint);
    }
    turtles.Modified = true;
  }
  void Drag(TTurtles& turtles, TPaintState& state) override { Stroke(turtles, state, state.CurrentPoint); }

 private:
  void Stroke(TTurtles& turtles, TPaintState& state, QPoint to) const {
    QImage* drawing = Drawing(turtles);
    if (!drawing) return;
    DrawPenLine(*drawing, state.LastPoint.x(), state.LastPoint.y(), to.x(), to.y(), kind_, state.PenSize,
                state.PenColor, TStrokeMode::Paint, &turtles.Random);
    // LastPoint advances, so the next drag continues from here and the segments join into one
    // stroke.
    state.LastPoint = to;
    turtles.Modified = true;
  }

  int kind_;
};

// The eraser: a brush of twice the pen size that makes the drawing
// transparent, so the page below shows again.
class TEraserTool final : public TPaintTool {
 public:
  void Press(TTurtles& turtles, TPaintState& state) override { Erase(turtles, state, state.PressPoint); }
  void Drag(TTurtles& turtles, TPaintState& state) override { Erase(turtles, state, state.CurrentPoint); }

 private:
  static void Erase(TTurtles& turtles, TPaintState& state, QPoint to) {
    QImage* drawing = Drawing(turtles);
    if (!drawing) return;
    // In erase mode the colour plays no part and pixels become transparent; the brush is twice the
    // pen size.
    DrawPenLine(*drawing, state.LastPoint.x(), state.LastPoint.y(), to.x(), to.y(), pkRoundBrush, 2 * state.PenSize,
                0, TStrokeMode::Erase, &turtles.Random);
    state.LastPoint = to;
    turtles.Modified = true;
  }
};

class TFillTool final : public TPaintTool {
 public:
  void Press(TTurtles& turtles, TPaintState& state) override {
    if (QImage* drawing = Drawing(turtles)) {
      FloodFillTolerant(*drawing, state.PressPoint, state.PenColor);
      turtles.Modified = true;
    }
  }
};

// Ellipses, rectangles and the straight line: a preview while dragging,
// the shape itself at the release.
class TShapeTool final : public TPaintTool {
 public:
  TShapeTool(TShapeKind kind, bool filled) : kind_(kind), filled_(filled) {}

  void Press(TTurtles& turtles, TPaintState& state) override {
    // The line tool leaves a dot of the pen size at once.
    if (kind_ != TShapeKind::Line) return;
    if (QImage* drawing = Drawing(turtles)) {
      DrawPenLine(*drawing, state.PressPoint.x(), state.PressPoint.y(), state.PressPoint.x(), state.PressPoint.y(),
                  pkRoundPen, state.PenSize, state.PenColor, TStrokeMode::Paint, &turtles.Random);
      turtles.Modified = true;
    }
  }
  void Drag(TTurtles& turtles, TPaintState& state) override {
    // Each drag clears the preview first, so only the shape for the current pointer shows, with no
    // trail.
    if (QImage* preview = ClearedPreview(turtles)) Draw(*preview, state);
  }
  void Release(TTurtles& turtles, TPaintState& state) override {
    if (QImage* drawing = Drawing(turtles)) {
      // The final shape runs from the press to the last drag point. The session clears the preview
      // after this returns.
      Draw(*drawing, state);
      turtles.Modified = true;
    }
  }

 private:
  void Draw(QImage& target, const TPaintState& state) const {
    DrawShape(target, kind_, state.PressPoint, state.CurrentPoint, state.PenSize, state.PenColor, filled_,
              state.FillColor);
  }

  TShapeKind kind_;
  bool filled_;
};

// The selection: a press outside the rectangle starts a new one, a press
// inside lifts it (cut, or copy with Ctrl) or grabs the floating piece, a
// drag draws the rectangle or moves the piece.
class TSelectTool final : public TPaintTool {
 public:
  explicit TSelectTool(TPaintSession& session) : session_(session) {}

  void Press(TTurtles& turtles, TPaintState& state) override {
    const QPoint p = state.PressPoint;
    const QRect rect = state.SelectRect();
    // On a press inside the rectangle, First and Second are set to its corners so that a move
    // keeps its size. The grab offset records the top-left relative to the pointer.
    if (state.SelectState != TSelectState::None && rect.contains(p)) {
      state.SelectFirst = rect.topLeft();
      state.SelectSecond = rect.topLeft() + QPoint(rect.width(), rect.height());
      state.GrabOffset = state.SelectFirst - p;
      // Only a defined rectangle is lifted; an already floating piece is just grabbed for moving.
      if (state.SelectState == TSelectState::Defined) Lift(turtles, state, rect);
      return;
    }
    // A press outside the rectangle blends a floating piece into the drawing before a new
    // rectangle starts at the pointer.
    if (state.SelectState == TSelectState::Floating) session_.DropSelection();
    state.SelectFirst = state.SelectSecond = p;
    state.SelectState = TSelectState::Defined;
  }

  void Drag(TTurtles& turtles, TPaintState& state) override {
    const QPoint p = state.CurrentPoint;
    if (state.SelectState == TSelectState::Floating) {
      // The piece keeps its size: First follows the pointer plus the grab offset, and Second
      // follows First.
      const QPoint size = state.SelectSecond - state.SelectFirst;
      state.SelectFirst = p + state.GrabOffset;
      state.SelectSecond = state.SelectFirst + size;
      if (TLayer* layer = turtles.SelectLayer()) {
        layer->X = state.SelectFirst.x();
        layer->Y = state.SelectFirst.y();
      }
      turtles.Modified = true;
    } else if (state.SelectState == TSelectState::Defined) {
      // While the rectangle is being defined, only its second corner follows the pointer; First
      // stays at the press.
      state.SelectSecond = p;
    }
  }

 private:
  static void Lift(TTurtles& turtles, TPaintState& state, const QRect& rect) {
    QImage* drawing = Drawing(turtles);
    TLayer* layer = turtles.SelectLayer();
    if (!drawing || !layer) return;
    state.LiftRect = rect;
    // The piece always has the rectangle's full size, and any part off the drawing stays
    // transparent. For example, a rectangle at (-5,0) of size 10x10 copies drawing columns 0..4
    // into piece columns 5..9.
    const QRect part = rect.intersected(drawing->rect());
    QImage piece(rect.size(), QImage::Format_ARGB32);
    piece.fill(0);
    if (!part.isEmpty()) {
      QPainter p(&piece);
      // Source mode copies pixels together with their alpha instead of blending them over the
      // transparent piece.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(part.topLeft() - rect.topLeft(), *drawing, part);
      p.end();
      // With Ctrl held the drawing keeps its pixels, so the lift is a copy.
      if (!state.Ctrl) {
        // Cut: the drawing is cleared where the piece was.
        QPainter d(drawing);
        d.setCompositionMode(QPainter::CompositionMode_Source);
        d.fillRect(part, Qt::transparent);
      }
    }
    layer->Bitmap = piece;
    layer->X = rect.left();
    layer->Y = rect.top();
    layer->Visible = true;
    state.SelectState = TSelectState::Floating;
    turtles.Modified = true;
  }

  TPaintSession& session_;
};

}  // namespace

QRect TPaintState::SelectRect() const {
  if (SelectState == TSelectState::None) return {};
  const int x0 = std::min(SelectFirst.x(), SelectSecond.x());
  const int x1 = std::max(SelectFirst.x(), SelectSecond.x());
  const int y0 = std::min(SelectFirst.y(), SelectSecond.y());
  const int y1 = std::max(SelectFirst.y(), SelectSecond.y());
  // The corners may come in either order. Width and height are plain differences, so First (10,10)
  // and Second (4,20) give (4,10) with size 6x10, and the corner at Second lies just outside the
  // rectangle.
  return {x0, y0, x1 - x0, y1 - y0};
}

TPaintSession::TPaintSession(TTurtles& turtles) : turtles_(turtles) {
  tools_[ptPencil] = std::make_unique<TFreehandTool>(pkRoundPen);
  tools_[ptBrush] = std::make_unique<TFreehandTool>(pkRoundBrush);
  tools_[ptSpray] = std::make_unique<TFreehandTool>(pkSpray);
  tools_[ptFill] = std::make_unique<TFillTool>();
  tools_[ptEllipse] = std::make_unique<TShapeTool>(TShapeKind::Ellipse, false);
  tools_[ptEllipseFill] = std::make_unique<TShapeTool>(TShapeKind::Ellipse, true);
  tools_[ptRectangle] = std::make_unique<TShapeTool>(TShapeKind::Rectangle, false);
  tools_[ptRectangleFill] = std::make_unique<TShapeTool>(TShapeKind::Rectangle, true);
  tools_[ptEraser] = std::make_unique<TEraserTool>();
  tools_[ptSelect] = std::make_unique<TSelectTool>(*this);
  tools_[ptLine] = std::make_unique<TShapeTool>(TShapeKind::Line, false);
}

TPaintSession::~TPaintSession() = default;

void TPaintSession::SetTool(int kind) {
  // An out-of-range tool kind is ignored and the current tool stays.
  if (kind < 0 || kind >= kPaintToolCount) return;
  if (kind == ptSelect) {
    // A floating piece is dropped, never lost.
    DropSelection();
    State.SelectState = TSelectState::None;
  }
  tool_ = kind;
}

void TPaintSession::Press(QPoint page, bool ctrl) {
  State.PressPoint = State.LastPoint = State.CurrentPoint = page;
  State.Dragging = true;
  State.Ctrl = ctrl;
  if (const TLayer* drawing = turtles_.DrawLayer()) {
    // The copy is taken before the tool acts, so undo kind 3 restores the drawing as it was before
    // this press. Each press replaces the previous undo.
    turtles_.UndoPicture = drawing->Bitmap.copy();
    turtles_.UndoKind = 3;
  }
  tools_[static_cast<std::size_t>(tool_)]->Press(turtles_, State);
}

void TPaintSession::Drag(QPoint page) {
  if (!State.Dragging) return;
  State.CurrentPoint = page;
  tools_[static_cast<std::size_t>(tool_)]->Drag(turtles_, State);
}

void TPaintSession::Release() {
  if (!State.Dragging) return;
  tools_[static_cast<std::size_t>(tool_)]->Release(turtles_, State);
  // The selection tool keeps its layer; every other tool clears the preview so no outline of a
  // shape stays on screen.
  if (tool_ != ptSelect) ClearedPreview(turtles_);
  State.Dragging = false;
}

void TPaintSession::SelectAll() {
  DropSelection();
  State.SelectFirst = {0, 0};
  // Because the second corner is exclusive, this gives a rectangle of exactly the page's size.
  State.SelectSecond = {turtles_.PageWidth, turtles_.PageHeight};
  State.SelectState = TSelectState::Defined;
}

void TPaintSession::CancelSelection() {
  if (State.SelectState != TSelectState::Floating) return;
  // The corners go back to where the piece was lifted, and the drop then blends the piece in at
  // that place.
  State.SelectFirst = State.LiftRect.topLeft();
  State.SelectSecond = State.LiftRect.topLeft() + QPoint(State.LiftRect.width(), State.LiftRect.height());
  DropSelection();
}

bool TPaintSession::DeleteSelection() {
  TLayer* layer = turtles_.SelectLayer();
  if (State.SelectState == TSelectState::Floating) {
    // The floating piece is discarded. A cut already cleared those pixels from the drawing at the
    // lift, and a copy left them in place.
    if (layer) layer->Bitmap = QImage();
  } else if (State.SelectState == TSelectState::Defined) {
    QImage* drawing = Drawing(turtles_);
    if (!drawing) return false;
    // No press comes before this deletion, so it records its own undo copy.
    turtles_.UndoPicture = drawing->copy();
    turtles_.UndoKind = 3;
    QPainter d(drawing);
    d.setCompositionMode(QPainter::CompositionMode_Source);
    d.fillRect(State.SelectRect().intersected(drawing->rect()), Qt::transparent);
  } else {
    return false;
  }
  State.SelectState = TSelectState::None;
  turtles_.Modified = true;
  return true;
}

void TPaintSession::DropSelection() {
  if (State.SelectState != TSelectState::Floating) return;
  TLayer* layer = turtles_.SelectLayer();
  QImage* drawing = Drawing(turtles_);
  if (layer && drawing && !layer->Bitmap.isNull()) {
    // The piece is blended in at the selection's current top-left, so its transparent pixels leave
    // the drawing beneath unchanged.
    BlendAt(*drawing, layer->Bitmap, State.SelectFirst.x(), State.SelectFirst.y());
  }
  if (layer) layer->Bitmap = QImage();
  State.SelectState = TSelectState::None;
  turtles_.Modified = true;
}

bool UndoLastChange(TTurtles& turtles) {
  const int kind = turtles.UndoKind;
  // UndoKind is reset before acting, so a second undo does nothing until another change records
  // one.
  turtles.UndoKind = 0;
  switch (kind) {
    case 1:
      return turtles.RestoreDeleted() != nullptr;
    case 2:
      return turtles.RestoreItem() != nullptr;
    case 3: {
      TLayer* layer = turtles.DrawLayer();
      if (!layer || turtles.UndoPicture.isNull()) return false;
      if (turtles.UndoPicture.size() == layer->Bitmap.size()) {
        layer->Bitmap = turtles.UndoPicture;
      } else {
        // The page was resized since: the picture keeps its top-left.
        layer->Bitmap.fill(0);
        QPainter p(&layer->Bitmap);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, turtles.UndoPicture);
      }
      turtles.Modified = true;
      return true;
    }
    default:
      return false;
  }
}

bool CutElement(TTurtles& turtles, TTurtle* turtle, TLogoItem* item) {
  if (turtle) {
    turtles.SaveDeleted(*turtle);
    turtles.DeleteTurtle(turtle);
    turtles.UndoKind = 1;
  } else if (item) {
    turtles.DeleteItem(item);
    turtles.UndoKind = 2;
  } else {
    return false;
  }
  turtles.Modified = true;
  return true;
}

void ImprintTurtle(TTurtles& turtles, TTurtle& turtle) {
  TLayer* drawing = turtles.DrawLayer();
  if (!drawing || !turtle.Costume) return;
  const QImage& picture = turtle.Costume->Picture;
  const double zoom = turtle.Costume->Zoom;
  // The zoomed size is clamped to 0..65536 before rounding, so a large zoom cannot overflow int. A
  // size of zero skips the stamp.
  const int w = static_cast<int>(std::lrint(std::clamp(zoom * turtle.Width, 0.0, 65536.0)));
  const int h = static_cast<int>(std::lrint(std::clamp(zoom * turtle.Height, 0.0, 65536.0)));
  if (w > 0 && h > 0 && !picture.isNull()) {
    QPainter p(&drawing->Bitmap);
    p.drawImage(QRect(turtle.PageX() - w / 2, turtle.PageY() - h / 2, w, h), picture);
  }
  turtles.Modified = true;
  // After the stamp, the turtle moves 2 units in x and y, so repeated imprints appear as a
  // staggered series.
  turtle.SetX(turtle.X + 2);
  turtle.SetY(turtle.Y + 2);
}

bool MarqueeCellWhite(int phase, int x, int y) {
  // The pattern repeats every 8 pixels: each pair of rows holds a run of 4 white columns that
  // moves right by 2 columns from pair to pair, wrapping round. Each phase step moves the rows by
  // 2. For example, phase 0 at y 0 gives white for x 0..3, while phase 1 at y 0 uses row 2 and
  // gives white for x 2..5.
  const int row = ((y & 7) + 2 * (phase & 3)) & 7;
  const int col = x & 7;
  switch (row / 2) {
    case 0:
      return col <= 3;
    case 1:
      return col >= 2 && col <= 5;
    case 2:
      return col >= 4;
    default:
      return col >= 6 || col <= 1;
  }
}

}  // namespace vidoka::world
