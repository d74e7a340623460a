#pragma once
// The one place a label's drawn size is worked out: its font size, the output's scale, and the
// player's text size. A label enlarged past its design size shrinks back to fit its box, down to
// the size it was designed at (or its own smaller floor), so a text that fit at 100 % still fits
// whole at any text size; it is never cut or left spilling out.
#include "platform/core/Math.h"
#include "platform/gfx/Rect.h"
#include "platform/sdl/LabelPainter.h"

namespace eng {

class Text;

// textScale: 1 as designed, 1.5 for 150 %. A text that is part of a picture keeps its size.
LabelStyle LabelStyleFor(const Text& text, const Rect& box, Vec2 boxScale, float outputScale, float textScale);

}  // namespace eng
