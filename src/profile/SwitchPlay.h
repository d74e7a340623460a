#pragma once
// Switch play as the player set it: the stored "switch_scan" (0 or 1) and "switch_scan_ms" (the
// scan's step), applied to the world's keyboard focus (eng::FocusNavigator). A step outside
// 250..10000 ms is kept within it; a stored value that is no number reads as the default.
#include <optional>

namespace eng {
class World;
}  // namespace eng

namespace switch_play {

inline constexpr int kDefaultStepMs = 1000;

// Applies what is stored; on, when given, switches it on or off for this start only.
void Apply(eng::World& world, std::optional<bool> on = std::nullopt);
// Stores the setting and applies it at once (for the settings panel).
void Store(eng::World& world, bool on, int stepMs);

}  // namespace switch_play
