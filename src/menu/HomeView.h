#pragma once
// The menu's home view on the canvas: the logo, the player's profile card and the clock, the tip of
// the week, Play, Shop and Practice, and the bottom bar (how to play, leaderboard, achievements, free
// coins) with the terms of service. It fades and slides away as the shop opens (menu.storeI).
#include "menu/MenuArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;

// Returns the help button, which opens the help panel built later.
eng::Button& BuildHomeView(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art);
