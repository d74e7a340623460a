#pragma once
// What --play and --practice do: once the menu has run its first frame, show the hidden run
// controller and start a run or a practice game, exactly as the menu's controls do. Until the scene
// it asked for is up, LaunchPending says so, and the front end draws nothing meanwhile: the first
// frame a player sees is the mini-game's, not a glimpse of the menu.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"

struct LaunchRequest {
  bool play = false;
  std::optional<int> practiceScene;
};

// A mini-game scene by name or number (1 .. count-1); nullopt for the menu or an unknown scene.
std::optional<int> MiniGameSceneIndex(const std::vector<eng::SceneDef>& scenes, const std::string& nameOrNumber);

// Adds a kept-alive object that carries out the request after the menu's first frame.
void ScheduleLaunch(eng::World& world, LaunchRequest request);

// Whether a scheduled launch has yet to bring up its scene (false once it has, or has given up).
bool LaunchPending(const eng::World& world);
