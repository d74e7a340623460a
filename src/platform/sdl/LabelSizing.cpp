/*
 * Turns a text's design sizes and its box into whole output pixels for the label painter,
 * enlarging the font by the player's text size and setting the floor it may shrink back to.
 */
#include "platform/sdl/LabelSizing.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"

namespace eng {
namespace {

// Never 0, which as minPixelSize would switch shrinking off: 20 at scale 0.01 rounds to 0 and
// gives 1.
int Pixels(float designSize, float outputScale) {
  return std::max(1, static_cast<int>(std::lround(designSize * outputScale)));
}

}  // namespace

LabelStyle LabelStyleFor(const Text& text, const Rect& box, Vec2 boxScale, float outputScale, float textScale) {
  const float scale = text.partOfPicture ? 1.0f : std::max(1.0f, textScale);
  LabelStyle style;
  style.pixelSize = Pixels(static_cast<float>(text.fontSize) * scale, outputScale);
  style.wrap = text.wrap;
  // Laid out at the unscaled box, then drawn scaled, so a scale animation does not re-render it.
  style.maxWidth = std::round(box.width / std::max(1e-3f, boxScale.x) * outputScale);
  style.maxHeight = std::round(box.height / std::max(1e-3f, boxScale.y) * outputScale);
  style.horizontal = DrawnHorizontal(HorizontalOf(text.alignment)) + 1;
  if (text.minFontSize > 0) {
    style.minPixelSize = Pixels(static_cast<float>(text.minFontSize), outputScale);
  } else if (scale > 1) {
    // A size of 40 at text scale 1.5 and output scale 1 starts at 60 and may shrink to 40.
    style.minPixelSize = Pixels(static_cast<float>(text.fontSize), outputScale);
  }
  return style;
}

}  // namespace eng
