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

// What --fairness [--runs N] does: plays every level of every mini-game off screen with the
// human-limited player (N plays each, 20 by default), prints the table on the standard output and
// returns the exit code (0).
int PrintFairness(std::optional<int> runs);
