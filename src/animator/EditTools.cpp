/*
 * Implements the canvas tools over the press, drag, release protocol. MakeTool maps each tool code
 * to an object. Each tool keeps its working state in the editor's DragStart, Previous,
 * CurrentPoint and Selection fields, so a press must come before the drags and release that read
 * them. Freehand tools paint into the picture on every move, shape tools only preview until
 * release, and the select tool either moves a lifted selection or spans a new rectangle.
 */
#include "animator/EditTools.h"

#include <QRandomGenerator>

#include "animator/Editor.h"
#include "animator/PaintKernels.h"

namespace vidoka::animator {

namespace {

// The rest position: the pointer does nothing.
class TPointTool : public TEditTool {
 public:
  void Press(TEditor&, QPoint) override {}
  void Drag(TEditor&, QPoint) override {}
  void Release(TEditor&, QPoint) override {}
};

// Pencil, brush, spray and fill: a snapshot at the press, then one stroke
// from the previous point to each new point in the button's colour.
class TFreehandTool : public TEditTool {
 public:
  // The snapshot comes before the first stroke, so undo gives back the picture as it was before
  // the press. A from-to stroke at one point marks a single dot.
  void Press(TEditor& editor, QPoint point) override {
    editor.TakeSnapshot();
    editor.DragStart = editor.Previous = point;
    Stroke(editor, point, point);
  }
  // Previous moves only after the stroke, so each segment starts where the last one ended and a
  // fast drag leaves no gaps.
  void Drag(TEditor& editor, QPoint point) override {
    Stroke(editor, editor.Previous, point);
    editor.Previous = point;
  }
  void Release(TEditor& editor, QPoint) override { editor.Changed(true); }

 protected:
  // Places a stamp at points spaced Advance apart from `from` to `to`. Without a picture nothing
  // is drawn or reported.
  virtual void Stroke(TEditor& editor, QPoint from, QPoint to) {
    QImage* picture = editor.Picture();
    if (picture == nullptr) return;
    for (const QPoint& p : StrokePoints(from, to, Advance(editor))) {
      ApplyStamp(*picture, Stamp(editor), p, editor.StrokeColor());
    }
    editor.Changed();
  }
  virtual int Advance(const TEditor&) const { return 1; }
  virtual TStamp Stamp(const TEditor& editor) = 0;
};

class TPencilTool : public TFreehandTool {
  TStamp Stamp(const TEditor& editor) override { return PencilStamp(editor.PenWidth); }
};

class TBrushTool : public TFreehandTool {
  TStamp Stamp(const TEditor& editor) override { return BrushStamp(editor.PenWidth); }
};

class TSprayTool : public TFreehandTool {
  int Advance(const TEditor& editor) const override { return SprayAdvance(editor.PenWidth); }
  // Each point draws a fresh stamp from the global generator, so spray spots differ along one
  // stroke.
  TStamp Stamp(const TEditor& editor) override { return SprayStamp(editor.PenWidth, *QRandomGenerator::global()); }
};

class TFillTool : public TFreehandTool {
  TStamp Stamp(const TEditor&) override { return {}; }
  // Ignores `from` and the stamp. Every press and drag point floods from that point in the stroke
  // colour.
  void Stroke(TEditor& editor, QPoint, QPoint to) override {
    QImage* picture = editor.Picture();
    if (picture == nullptr) return;
    FloodFill(*picture, to, editor.StrokeColor());
    editor.Changed();
  }
};

// Ellipses, rectangles and the line: previewed while dragging, drawn into
// the picture on release.
class TShapeTool : public TEditTool {
 public:
  TShapeTool(TShapeKind kind, bool filled) : kind_(kind), filled_(filled) {}
  // A press only records points; the picture stays unchanged until release.
  void Press(TEditor& editor, QPoint point) override {
    editor.TakeSnapshot();
    editor.DragStart = editor.Previous = editor.CurrentPoint = point;
  }
  void Drag(TEditor& editor, QPoint point) override {
    editor.CurrentPoint = point;
    editor.Repaint();
  }
  void Release(TEditor& editor, QPoint point) override {
    editor.CurrentPoint = point;
    editor.TakeSnapshot();
    QImage* picture = editor.Picture();
    if (picture == nullptr) return;
    const std::optional<QRgb> fill =
        filled_ ? std::optional<QRgb>(editor.ColorOf(editor.Background)) : std::nullopt;
    DrawShape(*picture, kind_, editor.DragStart, point, editor.PenWidth, editor.ColorOf(editor.Foreground), fill);
    editor.Changed(true);
  }
  // `origin` shifts the drawing so the target's (0, 0) lands on that picture point.
  void Preview(const TEditor& editor, QImage& target, QPoint origin) const override {
    const std::optional<QRgb> fill = filled_ ? std::optional<QRgb>(editor.OtherColor()) : std::nullopt;
    DrawShape(target, kind_, editor.DragStart, editor.CurrentPoint, editor.PenWidth, editor.StrokeColor(), fill,
              origin);
  }

 private:
  TShapeKind kind_;
  bool filled_;
};

// Rectangular selections: a press inside the active selection starts a
// move, elsewhere merges what floats and starts a new rectangle.
class TSelectTool : public TEditTool {
 public:
  void Press(TEditor& editor, QPoint point) override {
    editor.TakeSnapshot();
    editor.DragStart = editor.Previous = editor.CurrentPoint = point;
    TSelection& s = editor.Selection;
    // A press inside an active, non-empty selection keeps it and remembers its rectangle as the
    // start of a move.
    if (s.active && !s.rect.isEmpty() && s.rect.contains(point)) {
      s.moving = true;
      s.moveStart = s.rect;
      return;
    }
    // Anything floating is merged before a new zero-size rectangle starts at the press point.
    editor.Merge();
    s.active = true;
    s.moving = false;
    s.rect = QRect(point, QSize(0, 0));
    editor.Repaint();
  }
  void Drag(TEditor& editor, QPoint point) override {
    editor.CurrentPoint = point;
    TSelection& s = editor.Selection;
    if (s.moving) {
      // The selection is lifted on the first move drag only, so a click inside it lifts nothing.
      if (!editor.Floating) editor.Lift();
      // Example: rect at (10,10), press at (12,12), drag to (20,15) moves it by (8,3) to (18,13).
      s.rect = s.moveStart.translated(point - editor.DragStart);
    } else {
      const QImage* picture = editor.Picture();
      // Normalised so any drag direction works. Example: start (5,5), point (2,8) gives (2,5) and
      // size 3x3, then clipped to the picture.
      const QPoint a = editor.DragStart;
      QRect r(QPoint(std::min(a.x(), point.x()), std::min(a.y(), point.y())),
              QSize(std::abs(point.x() - a.x()), std::abs(point.y() - a.y())));
      if (picture != nullptr) r = r.intersected(picture->rect());
      s.rect = r;
    }
    editor.Repaint();
  }
  void Release(TEditor& editor, QPoint point) override {
    // Applies the final point like a drag, then ends the move while the selection stays active.
    Drag(editor, point);
    editor.Selection.moving = false;
    editor.Repaint();
  }
};

// Cursor documents: a click sets the hot spot.
class THotSpotTool : public TEditTool {
 public:
  void Press(TEditor& editor, QPoint point) override { editor.SetHotSpot(point); }
  void Drag(TEditor&, QPoint) override {}
  void Release(TEditor&, QPoint) override {}
};

}  // namespace

// Point, and any value that matches no case, gets the do-nothing tool.
std::unique_ptr<TEditTool> MakeTool(TToolCode code) {
  switch (code) {
    case TToolCode::Pen:
      return std::make_unique<TPencilTool>();
    case TToolCode::Brush:
      return std::make_unique<TBrushTool>();
    case TToolCode::Spray:
      return std::make_unique<TSprayTool>();
    case TToolCode::Fill:
      return std::make_unique<TFillTool>();
    case TToolCode::Ellipse:
      return std::make_unique<TShapeTool>(TShapeKind::Ellipse, false);
    case TToolCode::FilledEllipse:
      return std::make_unique<TShapeTool>(TShapeKind::Ellipse, true);
    case TToolCode::Rectangle:
      return std::make_unique<TShapeTool>(TShapeKind::Rectangle, false);
    case TToolCode::FilledRectangle:
      return std::make_unique<TShapeTool>(TShapeKind::Rectangle, true);
    case TToolCode::Line:
      return std::make_unique<TShapeTool>(TShapeKind::Line, false);
    case TToolCode::Select:
      return std::make_unique<TSelectTool>();
    case TToolCode::HotSpot:
      return std::make_unique<THotSpotTool>();
    case TToolCode::Point:
      break;
  }
  return std::make_unique<TPointTool>();
}

}  // namespace vidoka::animator
