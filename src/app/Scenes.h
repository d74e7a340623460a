#pragma once
#include <memory>
#include <vector>

#include "menu/MenuData.h"
#include "platform/core/World.h"

// The build's scene list: scene 0 is the menu, every other scene one mini-game. Every visit of the
// menu is built from one MenuData: the one given, or, without one, the files read at the menu's
// first visit and kept for the later ones (copies of the list share it).
std::vector<eng::SceneDef> GameScenes(std::shared_ptr<const MenuData> menuData = nullptr);
