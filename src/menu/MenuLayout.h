#pragma once
// The layout the menu's views share, in design pixels (1920x1080, y up). Each view keeps the places
// of its own controls in its own file.
#include "platform/core/Math.h"
#include "platform/gfx/Screen.h"

namespace menu_layout {

// The carousel's band on screen and its entries.
inline constexpr float kEntryWidth = 300;  // also the spacing of the carousel's entries
inline constexpr float kViewportBottom = 40;
inline constexpr float kViewportTop = 1000;
inline constexpr float kEntryHeight = kViewportTop - kViewportBottom;
inline constexpr float kStandScreenY = 380;  // where the characters stand, on screen
// Offsets from an entry's centre: the stand and the character above it.
inline constexpr float kStandY = kStandScreenY - (kViewportBottom + kViewportTop) / 2;
inline constexpr float kCharacterY = kStandY + 250;
inline constexpr float kFocusedScale = 0.9f;

inline constexpr float kFadeSeconds = 0.3f;
inline constexpr float kViewSlide = 40;  // how far the home and shop views slide as they change

// A screen point as an offset from the canvas centre, for boxes placed straight on the canvas.
constexpr eng::Vec2 At(float x, float y) { return {x - eng::kDesignWidth / 2.0f, y - eng::kDesignHeight / 2.0f}; }

// Both views have one, in the same place.
inline constexpr eng::Vec2 kFreeCoinsButtonAt{At(1700, 100)};

}  // namespace menu_layout
