#pragma once
// The design canvas every screen position is given in: 1920x1080 pixels, origin at the bottom left,
// y up. The SDL layer letterboxes it into the window and hands input over in these pixels.

namespace eng {

inline constexpr int kDesignWidth = 1920;
inline constexpr int kDesignHeight = 1080;

}  // namespace eng
