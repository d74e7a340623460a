#pragma once
#include <vector>

#include "platform/core/World.h"

// The build's scene list: scene 0 is the menu, every other scene one mini-game.
std::vector<eng::SceneDef> GameScenes();
