#pragma once
// The menu's top bar on the canvas, over both views: the player's coins and the mute switch.
#include "menu/MenuArt.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;

void BuildTopBar(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art);
