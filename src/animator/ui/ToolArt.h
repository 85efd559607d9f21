// The Animator's own tool pictures: the glyph of each drawing tool, the
// tool-bar icon made of it, and the pointer shown over the canvas (a small
// cross at the hot spot with the tool's glyph beside it).
#pragma once

#include <QCursor>
#include <QIcon>
#include <QRect>

#include "animator/EditTools.h"

class QPainter;

namespace vidoka::animator::ui {

// Pointers beyond the tools.
enum class TPointerKind { Tool, Hand, Picker, Capture };

void DrawToolGlyph(QPainter& p, TToolCode code, const QRect& area);
QIcon ToolIcon(TToolCode code);
// The pointer of a tool over the canvas (the default arrow for the rest
// position), or of the other pointers.
QCursor ToolCursor(TToolCode code);
QCursor PointerCursor(TPointerKind kind);

}  // namespace vidoka::animator::ui
