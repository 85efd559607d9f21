/*
 * Implements the editing canvas over the current phase of a TPhaseList. Mouse presses, drags and
 * releases go to a tool object that MakeTool builds for the active tool code. Selection edits work
 * through an optional floating picture that sits above the phase picture until Merge draws it in.
 * Most edits call TakeSnapshot before changing pixels, so Undo can restore the picture, the
 * floating picture, the selection and the tool; whole-document turns also keep every phase.
 * Changed marks the list modified and calls OnChange, Repaint only calls OnRepaint, and Compose
 * layers the drag preview, floating picture, selection outline and hot-spot marks over a copy of
 * the picture.
 */
#include "animator/Editor.h"

#include <QPainter>
#include <algorithm>

#include "animator/PaintKernels.h"

namespace vidoka::animator {

// Count is checked before adding, so the deque never holds more than kMax: with 10 snapshots held,
// the oldest is dropped and the new one becomes the 10th.
void TUndoStack::Push(TUndoSnapshot snapshot) {
  if (Count() >= kMax) steps_.pop_front();
  steps_.push_back(std::move(snapshot));
}

// Pops the newest snapshot first; an empty stack gives nullopt, which Undo treats as nothing to
// undo.
std::optional<TUndoSnapshot> TUndoStack::Pop() {
  if (steps_.empty()) return std::nullopt;
  TUndoSnapshot s = std::move(steps_.back());
  steps_.pop_back();
  return s;
}

// The tool object starts as the Point tool, matching tool_'s default, so Press always has a tool
// to call into.
TEditor::TEditor(TPhaseList& list) : list_(list), toolObject_(MakeTool(TToolCode::Point)) {}

TEditor::~TEditor() = default;

// Returns a pointer into the current phase item, so edits through it change the phase directly; it
// is null whenever the list has no current phase, which most editing methods check first.
QImage* TEditor::Picture() const {
  TPhaseItem* current = list_.Current();
  return current == nullptr ? nullptr : &current->Picture;
}

void TEditor::SetTool(TToolCode code) {
  // A floating picture is drawn into the picture before switching, so it is not lost with the old
  // tool.
  if (Floating) Merge();
  // The earlier tool is remembered only when entering HotSpot from another tool, so choosing
  // HotSpot twice does not overwrite it; SetHotSpot returns to it.
  if (code == TToolCode::HotSpot && tool_ != TToolCode::HotSpot) toolBeforeHotSpot_ = tool_;
  // Only the Select tool keeps a selection rectangle.
  if (code != TToolCode::Select) Selection = {};
  tool_ = code;
  // A fresh tool object drops the old one's state, and clearing dragging_ makes a Drag or Release
  // after the switch do nothing until the next Press.
  toolObject_ = MakeTool(code);
  dragging_ = false;
  Repaint();
}

QRgb TEditor::ColorOf(int index) const {
  // Indices outside 0..Count-1, including the -1 of the transparent colour, give
  // kTransparentPixel; others are forced opaque, e.g. 0x00112233 becomes 0xFF112233.
  if (index < 0 || index >= Quick.Count) return kTransparentPixel;
  return Quick.Colors[static_cast<size_t>(index)] | 0xFF000000u;
}

void TEditor::SetColorsForDepth() {
  Quick.SetForDepth(list_.ColorDepth, list_.Palette);
  // When no black or white exists the index is -1, which ColorOf maps to the transparent pixel.
  Foreground = Quick.IndexOf(qRgb(0, 0, 0));
  Background = Quick.IndexOf(qRgb(255, 255, 255));
}

// ---- Mouse ------------------------------------------------------------------------------------

void TEditor::Press(QPoint point, TPaintButton button) {
  // Without a picture the press is dropped and dragging_ stays false, so the following Drag and
  // Release do nothing.
  if (Picture() == nullptr) return;
  // button_ is set before the tool sees the press, since StrokeColor and OtherColor read it.
  button_ = button;
  dragging_ = true;
  CurrentPoint = point;
  toolObject_->Press(*this, point);
}

void TEditor::Drag(QPoint point) {
  if (!dragging_ || Picture() == nullptr) return;
  toolObject_->Drag(*this, point);
}

void TEditor::Release(QPoint point) {
  // dragging_ is cleared before the picture check, so a release always ends the drag even when the
  // current phase vanished meanwhile.
  if (!dragging_) return;
  dragging_ = false;
  if (Picture() == nullptr) return;
  toolObject_->Release(*this, point);
}

// ---- Selection ----------------------------------------------------------------------------------

void TEditor::Lift() {
  const QImage* picture = Picture();
  // Nothing is lifted without an active, non-empty selection; the picture keeps its pixels, so
  // lifting duplicates rather than cuts.
  if (picture == nullptr || !Selection.active || Selection.rect.isEmpty()) return;
  TFloating f;
  // Converted to RGB32 so DrawFloating can read its scan lines as QRgb.
  f.picture = picture->copy(Selection.rect).convertToFormat(QImage::Format_RGB32);
  // Pixels of the current background colour become transparent when TransparentSelection is set.
  f.transparentColor = ColorOf(Background);
  f.transparent = TransparentSelection;
  Floating = std::move(f);
}

namespace {

// Draws a floating picture into `target` at `at` (in target coordinates).
// A text is blended: each channel becomes foreground * (255 - q) / 255 +
// beneath * q / 255 with q the pixel's blue value, where beneath is the
// picture's pixel when `transparent` is set and `background` otherwise.
void DrawFloating(QImage& target, const TFloating& f, QPoint at, QRgb foreground, QRgb background) {
  // Clipping to the target keeps src and dst indices in range: a 10x10 floating picture at (-3, 5)
  // covers only target columns 0..6.
  const QRect area = QRect(at, f.picture.size()).intersected(target.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(f.picture.constScanLine(y - at.y()));
    auto* dst = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      // Alpha is forced to 0xFF so the transparent-colour comparison ignores whatever alpha the
      // source held.
      const QRgb c = src[x - at.x()] | 0xFF000000u;
      if (f.text) {
        const int q = qBlue(c);
        const QRgb under = f.transparent ? dst[x] : background;
        // Example: q = 0 (black text) gives the foreground, q = 255 (white) gives what lies
        // beneath, and q = 128 with fore 255 and back 0 gives 255 * 127 / 255 = 127.
        const auto mix = [q](int fore, int back) { return (fore * (255 - q) + back * q) / 255; };
        dst[x] = qRgb(mix(qRed(foreground), qRed(under)), mix(qGreen(foreground), qGreen(under)),
                      mix(qBlue(foreground), qBlue(under)));
        continue;
      }
      // A non-text pixel equal to the transparent colour leaves the target pixel; every other
      // pixel replaces it.
      if (f.transparent && c == (f.transparentColor | 0xFF000000u)) continue;
      dst[x] = c;
    }
  }
}

}  // namespace

// With a floating picture it is drawn at the selection's top-left corner and dropped with the
// selection; without one, an active selection is only cleared and repainted, with no change
// reported.
void TEditor::Merge() {
  if (Floating) {
    QImage* picture = Picture();
    if (picture != nullptr) {
      DrawFloating(*picture, *Floating, Selection.rect.topLeft(), ColorOf(Foreground), ColorOf(Background));
    }
    Floating.reset();
    Selection = {};
    // The thumbnail is rebuilt because the phase pixels changed.
    Changed(true);
    return;
  }
  if (Selection.active) {
    Selection = {};
    Repaint();
  }
}

// No snapshot is taken: the floating picture is discarded, and Lift leaves the picture's own
// pixels in place.
void TEditor::Escape() {
  Floating.reset();
  Selection = {};
  Repaint();
}

void TEditor::DeleteSelection() {
  // While a selection moves or a picture floats, Delete only discards the floating picture, after
  // a snapshot so Undo brings it back; the picture's pixels stay, so only Repaint is needed.
  if (Selection.moving || Floating) {
    TakeSnapshot();
    Floating.reset();
    Selection = {};
    Repaint();
    return;
  }
  QImage* picture = Picture();
  if (picture == nullptr || !Selection.active || Selection.rect.isEmpty()) return;
  TakeSnapshot();
  // A background index of -1 fills with kTransparentPixel through ColorOf.
  QPainter(picture).fillRect(Selection.rect, QColor::fromRgb(ColorOf(Background)));
  Selection = {};
  Changed(true);
}

void TEditor::SelectWholePicture() {
  const QImage* picture = Picture();
  if (picture == nullptr) return;
  if (tool_ != TToolCode::Select) SetTool(TToolCode::Select);
  // SetTool already merges a floating picture; this check covers a Select tool that was already
  // active.
  if (Floating) Merge();
  Selection.active = true;
  Selection.moving = false;
  Selection.rect = picture->rect();
  Repaint();
}

QImage TEditor::CopyImage() const {
  const QImage* picture = Picture();
  if (picture == nullptr) return {};
  // Outside the Select tool, or without a non-empty active selection, the whole picture is copied.
  if (tool_ != TToolCode::Select || !Selection.active || Selection.rect.isEmpty()) return picture->copy();
  // A floating picture is copied as it floats, not the pixels under its rectangle.
  if (Floating) return Floating->picture.copy();
  return picture->copy(Selection.rect);
}

QImage TEditor::Cut() {
  // CopyImage runs before any clearing, and the area test below repeats its condition, so the
  // cleared region matches what was copied.
  QImage copied = CopyImage();
  QImage* picture = Picture();
  if (picture == nullptr) return copied;
  TakeSnapshot();
  const bool area = tool_ == TToolCode::Select && Selection.active && !Selection.rect.isEmpty();
  // A floating selection is simply dropped, which removes exactly what was copied; otherwise the
  // selection or the whole picture is filled with the background colour.
  if (area && Floating) {
    Floating.reset();
  } else {
    QPainter(picture).fillRect(area ? Selection.rect : picture->rect(), QColor::fromRgb(ColorOf(Background)));
  }
  if (area) Selection = {};
  Changed(true);
  return copied;
}

void TEditor::Paste(const QImage& image) {
  if (image.isNull() || Picture() == nullptr) return;
  TakeSnapshot();
  // Switching to Select merges any floating picture; the extra Merge covers a Select tool that was
  // already active.
  if (tool_ != TToolCode::Select) SetTool(TToolCode::Select);
  if (Floating) Merge();
  TFloating f;
  f.picture = image.convertToFormat(QImage::Format_RGB32);
  // The top-left pixel's colour becomes the transparent colour, so a picture on a uniform backdrop
  // floats without that backdrop.
  f.transparentColor = f.picture.pixel(0, 0) | 0xFF000000u;
  f.transparent = true;
  Floating = std::move(f);
  Selection.active = true;
  Selection.moving = false;
  Selection.rect = QRect(QPoint(0, 0), Floating->picture.size());
  // No thumbnail rebuild: the phase pixels do not change until Merge.
  Changed();
}

void TEditor::ApplyTurn(QImage (*turn)(const QImage&), bool swapsSize) {
  QImage* picture = Picture();
  if (picture == nullptr) return;
  TakeSnapshot();
  // With a non-empty selection under the Select tool only the floating picture turns, lifting the
  // selection first; the rectangle keeps its corner and takes the turned size, e.g. 20x10 at (5,
  // 5) becomes 10x20 at (5, 5).
  if (tool_ == TToolCode::Select && Selection.active && !Selection.rect.isEmpty()) {
    if (!Floating) Lift();
    Floating->picture = turn(Floating->picture);
    Selection.rect = QRect(Selection.rect.topLeft(), Floating->picture.size());
    Changed();
    return;
  }
  // The whole document turns, so that every phase keeps one size.
  if (TUndoSnapshot* top = UndoSteps.Top()) {
    for (int i = 0; i < list_.Count(); ++i) top->allPhases.push_back(list_.Phase(i).Picture.copy());
  }
  for (int i = 0; i < list_.Count(); ++i) {
    TPhaseItem& phase = list_.Phase(i);
    phase.Picture = turn(phase.Picture);
    // A size-swapping turn replaces each mask with a fresh one of the turned size.
    if (swapsSize) phase.Mask = QImage(phase.Picture.size(), QImage::Format_Mono);
    phase.BuildThumbnail();
  }
  // The list's size is swapped once, since every phase turned alike.
  if (swapsSize) std::swap(list_.PhaseWidth, list_.PhaseHeight);
  Changed(true);
}

// Rotate90 turns counter-clockwise and Rotate270 clockwise, hence left and right.
void TEditor::RotateLeft() { ApplyTurn(&Rotate90, true); }
void TEditor::RotateRight() { ApplyTurn(&Rotate270, true); }
void TEditor::FlipVertical() { ApplyTurn(&FlipRows, false); }
void TEditor::FlipHorizontal() { ApplyTurn(&FlipColumns, false); }

void TEditor::BeginText() {
  if (Picture() == nullptr) return;
  // A floating picture is merged before the snapshot, so Undo returns to the merged state.
  if (Floating) Merge();
  TakeSnapshot();
  if (tool_ != TToolCode::Select) SetTool(TToolCode::Select);
  TFloating f;
  // The text starts as one white pixel at (0, 0); the blend draws white as what lies beneath, or
  // as the background colour when not transparent.
  f.picture = QImage(1, 1, QImage::Format_RGB32);
  f.picture.fill(0xFFFFFFFFu);
  f.text = true;
  f.transparent = TransparentSelection;
  Floating = std::move(f);
  // Resetting first also clears moving and moveStart.
  Selection = {};
  Selection.active = true;
  Selection.rect = QRect(0, 0, 1, 1);
  Repaint();
}

void TEditor::SetText(const QImage& rendered) {
  // Only acts on a text float; the rectangle keeps its corner and takes the rendered size, and
  // TransparentSelection is read again so a change since BeginText applies.
  if (!Floating || !Floating->text || rendered.isNull()) return;
  Floating->picture = rendered.convertToFormat(QImage::Format_RGB32);
  Floating->transparent = TransparentSelection;
  Selection.active = true;
  Selection.rect = QRect(Selection.rect.topLeft(), Floating->picture.size());
  Repaint();
}

void TEditor::CancelText() {
  Floating.reset();
  Selection = {};
  // SetTool runs after the float is dropped, so its Merge finds nothing to draw.
  SetTool(TToolCode::Point);
}

QSize TEditor::CaptureSize() const {
  if (Floating) return Floating->picture.size();
  if (Selection.active && !Selection.rect.isEmpty()) return Selection.rect.size();
  const QImage* picture = Picture();
  return picture == nullptr ? QSize() : picture->size();
}

void TEditor::Capture(const QImage& area) {
  QImage* picture = Picture();
  // A grab of any size other than CaptureSize is ignored, so it always fits the floating picture,
  // the selection or the picture exactly.
  if (picture == nullptr || area.isNull() || area.size() != CaptureSize()) return;
  const QImage pixels = area.convertToFormat(QImage::Format_RGB32);
  // A grab into a floating picture replaces it and only repaints; otherwise it is painted at the
  // selection's corner or at (0, 0) and reported as a change.
  if (Floating) {
    Floating->picture = pixels;
    Repaint();
    return;
  }
  const QPoint at = Selection.active && !Selection.rect.isEmpty() ? Selection.rect.topLeft() : QPoint(0, 0);
  QPainter(picture).drawImage(at, pixels);
  Changed();
}

void TEditor::SetHotSpot(QPoint point) {
  list_.HotSpotX = point.x();
  list_.HotSpotY = point.y();
  // Returns to the tool used before HotSpot, with Point as the fallback.
  SetTool(toolBeforeHotSpot_ == TToolCode::HotSpot ? TToolCode::Point : toolBeforeHotSpot_);
  Changed();
}

// ---- Undo ----------------------------------------------------------------------------------------

void TEditor::TakeSnapshot() {
  const QImage* picture = Picture();
  if (picture == nullptr) return;
  TUndoSnapshot s;
  s.picture = picture->copy();
  s.floating = Floating;
  // copy() gives the snapshot its own pixel data rather than sharing Floating's.
  if (s.floating) s.floating->picture = s.floating->picture.copy();
  s.selectionActive = Selection.active;
  s.selectionRect = Selection.rect;
  s.tool = tool_;
  UndoSteps.Push(std::move(s));
}

bool TEditor::Undo() {
  QImage* picture = Picture();
  if (picture == nullptr) return false;
  std::optional<TUndoSnapshot> s = UndoSteps.Pop();
  if (!s) return false;
  // A snapshot from a whole-document turn restores every phase, each with a fresh mask and
  // thumbnail, and takes the phase size from its picture; a phase count that has changed since
  // skips this.
  if (!s->allPhases.empty() && static_cast<int>(s->allPhases.size()) == list_.Count()) {
    for (int i = 0; i < list_.Count(); ++i) {
      TPhaseItem& phase = list_.Phase(i);
      phase.Picture = s->allPhases[static_cast<size_t>(i)];
      phase.Mask = QImage(phase.Picture.size(), QImage::Format_Mono);
      phase.BuildThumbnail();
    }
    list_.PhaseWidth = s->picture.width();
    list_.PhaseHeight = s->picture.height();
  }
  if (s->picture.size() != picture->size()) return false;  // the document was replaced meanwhile
  *picture = s->picture;
  Floating = s->floating;
  Selection = {};
  Selection.active = s->selectionActive;
  Selection.rect = s->selectionRect;
  tool_ = s->tool;
  // A new tool object and a cleared dragging_ keep a half-finished drag from continuing with the
  // restored tool.
  toolObject_ = MakeTool(tool_);
  dragging_ = false;
  Changed(true);
  return true;
}

// ---- Changes ---------------------------------------------------------------------------------------

void TEditor::Changed(bool thumbnail) {
  list_.Modified = true;
  // Modified is set on every change; the thumbnail is rebuilt only when asked, as after pixel
  // edits, not for a float that is not yet drawn in.
  if (thumbnail && list_.Current() != nullptr) list_.Current()->BuildThumbnail();
  if (OnChange) OnChange();
}

void TEditor::Repaint() const {
  if (OnRepaint) OnRepaint();
}

void TEditor::ResetForDocument() {
  // The tool stays; the undo steps go because their pictures belong to the previous document.
  UndoSteps.Clear();
  Floating.reset();
  Selection = {};
  dragging_ = false;
  Repaint();
}

namespace {

// The outline's 8 x 8 pattern: black and white diagonal stripes of 2-pixel
// blocks, shifted by 2 pixels a step.
QImage OutlinePattern(int step) {
  QImage p(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Example: at step 0, (0,0) and (1,0) fall in band 0 (black) and (2,0) and (3,0) in band 1
      // (white); each step adds 2 to x + y, shifting the stripes by one 2-pixel block.
      const int band = ((x + y + 2 * step) / 2) % 2;
      p.setPixel(x, y, band != 0 ? 0xFFFFFFFFu : 0xFF000000u);
    }
  }
  return p;
}

}  // namespace

QImage TEditor::Compose(const QRect& area) const {
  const QImage* picture = Picture();
  if (picture == nullptr) return {};
  // Everything is drawn in the result's coordinates: with area (10, 10, 50, 50) the picture's
  // point (12, 14) lands at (2, 4).
  const QRect part = area.intersected(picture->rect());
  QImage out = picture->copy(part);
  // An area off the picture gives an empty image and skips the overlays.
  if (part.isEmpty()) return out;
  const QPoint origin = part.topLeft();
  // The drag preview is drawn first, so the floating picture and the outline lie over it.
  if (dragging_) toolObject_->Preview(*this, out, origin);
  if (Floating) DrawFloating(out, *Floating, Selection.rect.topLeft() - origin, ColorOf(Foreground), ColorOf(Background));
  if (tool_ == TToolCode::Select && Selection.active && !Selection.rect.isEmpty()) {
    QPainter p(&out);
    const QBrush brush(OutlinePattern(OutlineStep));
    const QRect r = Selection.rect.translated(-origin);
    // The outline is four one-pixel strips filled with the pattern brush; advancing OutlineStep
    // shifts the stripes, animating them.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), brush);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), brush);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), brush);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), brush);
  }
  if (tool_ == TToolCode::HotSpot) {
    const QPoint hot = QPoint(list_.HotSpotX, list_.HotSpotY) - origin;
    if (out.rect().contains(hot)) out.setPixel(hot, qRgb(255, 0, 0));
    const QPoint hover = Hover - origin;
    // The hover mark is drawn after the hot spot, so it covers it where they meet, and only when
    // the pointer lies in the composed area; the (-1, -1) default never does.
    if (part.contains(Hover) && out.rect().contains(hover)) out.setPixel(hover, qRgb(255, 128, 128));
  }
  return out;
}

}  // namespace vidoka::animator
