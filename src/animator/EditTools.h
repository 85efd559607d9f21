// The drawing tools of the editing canvas. Every tool is one class over the
// shared press / drag / release base; the editor hands it the picture point
// under the pointer and the button that started the drag.
#pragma once

#include <QImage>
#include <QPoint>
#include <memory>

namespace vidoka::animator {

class TEditor;

enum class TToolCode : int {
  Point = 100,
  Pen = 101,
  Brush = 102,
  Select = 103,
  Spray = 104,
  Fill = 105,
  Ellipse = 106,
  FilledEllipse = 107,
  Rectangle = 108,
  FilledRectangle = 109,
  Line = 111,
  HotSpot = 112,
};

enum class TPaintButton { Left, Right };

class TEditTool {
 public:
  virtual ~TEditTool() = default;
  virtual void Press(TEditor& editor, QPoint point) = 0;
  virtual void Drag(TEditor& editor, QPoint point) = 0;
  virtual void Release(TEditor& editor, QPoint point) = 0;
  // Draws what the drag shows before it is committed into `target`, a part
  // of the picture whose (0, 0) is the picture point `origin`.
  virtual void Preview(const TEditor& /*editor*/, QImage& /*target*/, QPoint /*origin*/) const {}
};

// The tool of a code (the rest position tool does nothing).
std::unique_ptr<TEditTool> MakeTool(TToolCode code);

}  // namespace vidoka::animator
