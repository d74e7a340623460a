#pragma once
// The menu's shop view on the canvas, over the carousel: the headline, Back, the arrows that step
// the carousel, and Free coins. It fades and slides in as the shop opens (menu.storeC), and the
// carousel's scrollbar fades with it.
#include "menu/MenuArt.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;

// After the carousel, whose scrollbar it fades.
void BuildShopView(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art);
