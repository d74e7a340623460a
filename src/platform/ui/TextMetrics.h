#pragma once
// How wide a one-line label draws, worked out without a font library: the advance widths of the
// game's two faces (DejaVu Sans and Sans Bold) for printable ASCII, so layout that must fit boxes to
// their text runs the same headless, in tests and on screen. Kerning and hinting are left out: the
// estimate is within a few pixels of the drawn line, so leave that much room around it.
#include <string_view>

namespace eng {

// Width in design pixels of text on one line at fontSize. Markup is not parsed: pass plain text.
// A character outside printable ASCII counts as a wide letter, so foreign text is not squeezed.
float LineWidth(std::string_view text, int fontSize, bool bold);

}  // namespace eng
