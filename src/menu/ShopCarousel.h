#pragma once
// The character shop's carousel on the menu canvas: a horizontal scroll view with one entry per skin
// offer (the character on its stand, and, while the shop is open, its name, badges and Buy, Wear and
// Sell buttons), and the scrollbar under it, which shows with the shop view.
#include "menu/MenuArt.h"
#include "menu/MenuData.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;

// Fills menu.characterCarouselContent and menu.scrollbar; the entries' shop animators are handed
// over once the views are built.
void BuildCarousel(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuContent& content,
                   const SkinSpriteSets& sets, const MenuArt& art);
