#pragma once
// The profile panel of the main menu: the player's picture and name over the four bars of
// ProfileStats with their reward buttons. One of the menu's closable panels (Back closes it),
// opened by every profile button.
#include "platform/ui/UiBuilder.h"

class MenuManager;
struct MenuArt;

// Builds the panel on the menu canvas, hidden; the menu's profile buttons and shop entries must be
// built already.
eng::Object& BuildProfilePanel(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art);
