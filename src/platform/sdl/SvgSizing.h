#pragma once
// SDL_image rasterises an SVG at a requested size but keeps its shape, so a sprite stretched over a
// box of another shape would come out too small and be stretched again, blurred. Rewriting the root
// element's size (and telling it not to keep its aspect) makes the reader draw exactly the box.
#include <string>
#include <string_view>

namespace eng {

// The document with its root <svg> sized width x height, content stretched to fill it. A document
// without a viewBox gets one from its old width and height, so its drawing still scales. Text that
// has no <svg> element comes back unchanged.
std::string SizedSvg(std::string_view svg, int width, int height);

}  // namespace eng
