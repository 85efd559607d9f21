// The state of the editing canvas and every edit of the current phase
// picture: the active tool, pen width, quick colours with the foreground
// and background choice, the selection with its floating picture, the
// ten-step undo, copy, cut, paste, rotate and flip, the hot spot. The
// window only turns mouse and keys into these calls and paints Compose().
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "animator/EditTools.h"
#include "animator/PaletteFile.h"
#include "animator/PhaseList.h"

namespace vidoka::animator {

// A picture held above the phase picture: a lifted selection, a pasted
// picture or a text.
struct TFloating {
  QImage picture;  // Format_RGB32
  QRgb transparentColor = 0xFFFFFFFFu;
  bool transparent = false;
  // A text object: black text on white, drawn by blending the foreground
  // colour over what lies beneath by each pixel's blue value.
  bool text = false;
};

struct TSelection {
  QRect rect;  // picture coordinates
  bool active = false;
  bool moving = false;
  QRect moveStart;  // the rectangle when the move began
};

struct TUndoSnapshot {
  QImage picture;
  std::optional<TFloating> floating;
  bool selectionActive = false;
  QRect selectionRect;
  TToolCode tool = TToolCode::Point;
  // Every phase's picture, kept only by a step that turns the whole
  // document (and so may change the size of every phase).
  std::vector<QImage> allPhases;
};

// At most kMax snapshots; pushing onto a full stack drops the oldest.
class TUndoStack {
 public:
  static constexpr int kMax = 10;
  void Push(TUndoSnapshot snapshot);
  std::optional<TUndoSnapshot> Pop();
  // The latest snapshot, or nullptr.
  TUndoSnapshot* Top() { return steps_.empty() ? nullptr : &steps_.back(); }
  int Count() const { return static_cast<int>(steps_.size()); }
  void Clear() { steps_.clear(); }

 private:
  std::deque<TUndoSnapshot> steps_;
};

class TEditor {
 public:
  static constexpr int kPenWidths[] = {1, 3, 5, 7, 9};

  explicit TEditor(TPhaseList& list);
  ~TEditor();

  TPhaseList& List() const { return list_; }
  // The current phase picture, or nullptr when there is no current phase.
  QImage* Picture() const;

  // --- Tool, pen and colours --------------------------------------------------
  TToolCode Tool() const { return tool_; }
  // Changing the tool merges a floating picture.
  void SetTool(TToolCode code);
  int PenWidth = 1;
  TQuickColors Quick = TQuickColors::BuiltIn();
  // Indexes into the quick colours; -1 is the transparent colour.
  int Foreground = 0;
  int Background = 5;
  QRgb ColorOf(int index) const;
  // The quick colours of the document's depth; the foreground becomes the
  // first black, the background the first white (-1 when none).
  void SetColorsForDepth();
  void SwapColors() { std::swap(Foreground, Background); }
  // "Átlátszó kijelölés": a lifted selection skips its background pixels.
  bool TransparentSelection = true;

  // --- Mouse --------------------------------------------------------------------
  void Press(QPoint point, TPaintButton button);
  void Drag(QPoint point);
  void Release(QPoint point);
  bool Dragging() const { return dragging_; }
  TPaintButton Button() const { return button_; }
  // The colour of the button that started the drag, and the other one.
  QRgb StrokeColor() const { return ColorOf(button_ == TPaintButton::Left ? Foreground : Background); }
  QRgb OtherColor() const { return ColorOf(button_ == TPaintButton::Left ? Background : Foreground); }
  QPoint DragStart;
  QPoint Previous;
  QPoint CurrentPoint;

  // --- Selection and floating picture -----------------------------------------
  TSelection Selection;
  std::optional<TFloating> Floating;
  // Copies the selected pixels into the floating picture (the picture keeps
  // them); its transparent colour is the background colour.
  void Lift();
  // Draws the floating picture into the picture at the rectangle's corner,
  // drops it and clears the selection.
  void Merge();
  // Escape: drops the floating picture and the selection.
  void Escape();
  // Delete: while moving drops the floating picture; else fills the
  // selection with the background colour and clears it.
  void DeleteSelection();
  // Ctrl+A / A: the select tool with the whole picture selected.
  void SelectWholePicture();
  // The selection's pixels, or the whole picture when the select tool is
  // not active or the rectangle is empty (a floating picture is copied as
  // it floats).
  QImage CopyImage() const;
  // Copy, then fill that area with the background colour.
  QImage Cut();
  // The picture floats at (0, 0), transparent in the colour of its top-left
  // pixel, with the select tool around it.
  void Paste(const QImage& image);
  // Rotation and flips act on the floating picture when the select tool
  // has a non-empty rectangle (lifting it first), else on every phase
  // (turning changes the size of every phase alike).
  void RotateLeft();
  void RotateRight();
  void FlipVertical();
  void FlipHorizontal();

  // --- Text objects -------------------------------------------------------------
  // Starts a text object: a snapshot, then text mode.
  void BeginText();
  // The rendered text becomes the floating picture (at the selection's
  // corner when a text already floats, else at (0, 0)) with the select
  // tool around it.
  void SetText(const QImage& rendered);
  // Cancel of the text dialog: the text goes, the rest position tool comes.
  void CancelText();
  bool TextMode() const { return Floating && Floating->text; }

  // --- Screen grab ------------------------------------------------------------------
  // The size a grab copies: the floating picture's, else the active
  // selection's, else the whole picture's.
  QSize CaptureSize() const;
  // Copies a grabbed screen area of CaptureSize() into the floating
  // picture, the selection area or the whole picture.
  void Capture(const QImage& area);

  // --- Hot spot -------------------------------------------------------------------
  // Sets the hot spot and returns to the tool before it.
  void SetHotSpot(QPoint point);

  // --- Undo -------------------------------------------------------------------------
  TUndoStack UndoSteps;
  void TakeSnapshot();
  bool Undo();

  // --- Changes ----------------------------------------------------------------------
  // Marks the document modified (optionally rebuilding the thumbnail) and
  // tells the window.
  void Changed(bool thumbnail = false);
  // Tells the window to repaint without a change of the document.
  void Repaint() const;
  std::function<void()> OnChange;
  std::function<void()> OnRepaint;

  // A new or opened document: undo emptied, nothing floats, nothing
  // selected.
  void ResetForDocument();

  // The part `area` of the current picture as the view shows it: the
  // preview of the drag, the floating picture, the selection outline or the
  // hot-spot marks.
  QImage Compose(const QRect& area) const;
  // The step (0..3) of the selection outline's moving stripes.
  int OutlineStep = 0;
  // The pointer over the picture (for the hot-spot mark), or (-1, -1).
  QPoint Hover{-1, -1};

 private:
  void ApplyTurn(QImage (*turn)(const QImage&), bool swapsSize);

  TPhaseList& list_;
  TToolCode tool_ = TToolCode::Point;
  TToolCode toolBeforeHotSpot_ = TToolCode::Point;
  std::unique_ptr<TEditTool> toolObject_;
  bool dragging_ = false;
  TPaintButton button_ = TPaintButton::Left;
};

}  // namespace vidoka::animator
