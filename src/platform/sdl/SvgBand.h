#pragma once
// A large SVG (a full-screen background) is rasterised in horizontal bands, side by side on several
// threads and each straight into the picture's rows, so it costs a fraction of the time and never
// two whole copies of its pixels at once. A band is the same document with its root cut to those
// rows: the viewBox moved down and shortened to match, so every pixel lands where it would in one
// piece.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The rows [top, top + rows) of a document sized by SizedSvg to height rows: the root's height
// becomes rows and its viewBox covers just those rows. nullopt without a readable root viewBox.
std::optional<std::string> SvgBand(std::string_view sizedSvg, int height, int top, int rows);

}  // namespace eng
