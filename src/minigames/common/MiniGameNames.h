#pragma once
// Paths and animation parameters the mini-game scenes share, declared once.

namespace minigame_names {

// The player's character in a mini-game scene.
inline constexpr const char* kPlayerPath = "/Player";

}  // namespace minigame_names
