#pragma once
// What --autoplay [SKILL] and --runs N do: the autoplayer starts with the menu, its hands pushing
// touches into SDL's event queue through the window's letterbox, as a player's finger would.
#include <optional>
#include <string>

#include "app/autoplay/Autoplayer.h"

namespace eng {
class Display;
class World;
}  // namespace eng

// A skill from 0 to 1; an empty text (the option given without a value) is 1. Nothing for any other
// text.
std::optional<float> ParseAutoplaySkill(const std::string& text);

// Starts the autoplayer in world; the display maps its design-pixel touches into the window.
autoplay::Autoplayer& StartAutoplay(eng::World& world, const eng::Display& display, autoplay::AutoplayOptions options);
